// The page side of the web platform, linked into the module: the canvas, the
// keyboard, the animation frame, the sound device over Web Audio and the end of the
// show. The page hands in Module.page = {canvas, audioContext, ended(status)}; the
// state of one run lives in Module.web.

mergeInto(LibraryManager.library, {
  $introWeb: function() {
    if (!Module.web) {
      Module.web = {
        escape: false,
        ended: false,
        onKey: null,
        context2d: null,
        sound: null,   // the sound device, made by web_audio_open
        poll: function() {
          if (!Module.web.ended) Module['_web_mixing_poll']();
        },
      };
    }
    return Module.web;
  },

  web_canvas_open__deps: ['$introWeb'],
  web_canvas_open: function(title, width, height) {
    var web = introWeb();
    var canvas = Module.page && Module.page.canvas;
    var context = canvas && canvas.getContext('2d');
    if (!context) return 0;
    canvas.width = width;
    canvas.height = height;
    document.title = UTF8ToString(title);
    web.context2d = context;
    web.onKey = function(event) {
      if (event.key === 'Escape') web.escape = true;
    };
    window.addEventListener('keydown', web.onKey);
    return 1;
  },

  web_canvas_draw__deps: ['$introWeb', '$introFrameLog'],
  web_canvas_draw: function(rgba, width, height) {
    var web = introWeb();
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    web.context2d.putImageData(new ImageData(bytes, width, height), 0, 0);
    var log = Module.page && Module.page.frameLog;
    if (log) introFrameLog(web, log);
  },

  // For measuring picture against sound: a page that hands in Module.page.frameLog
  // (an array) gets one entry for every picture that shows an order and row other
  // than the picture before: the animation frame in which it was drawn and the next
  // one, when it is on the screen, on the page's clock; the sound's origin (the
  // context frame at which the ring's frame 0 was rendered) and the output's
  // timestamp, which relate the context's clock to the page's.
  $introFrameLog: function(web, log) {
    var order = Module['_web_music_order'](), row = Module['_web_music_row']();
    var last = log[log.length - 1];
    if (last && last.order === order && last.row === row) return;
    var sound = web.sound, stamp = null;
    if (sound && sound.context.getOutputTimestamp) {
      var s = sound.context.getOutputTimestamp();
      stamp = {contextTime: s.contextTime, performanceTime: s.performanceTime};
    }
    log.push({order: order, row: row, drawn: web.frameTime, shown: null, mode: sound ? sound.mode : 'none',
              origin: sound ? sound.origin : null, stamp: stamp,
              currentTime: sound ? sound.context.currentTime : 0, now: performance.now()});
  },

  web_canvas_close__deps: ['$introWeb'],
  web_canvas_close: function() {
    var web = introWeb();
    if (web.onKey) window.removeEventListener('keydown', web.onKey);
    web.onKey = null;
    web.context2d = null;
  },

  web_escape_requested__deps: ['$introWeb'],
  web_escape_requested: function() {
    return introWeb().escape ? 1 : 0;
  },

  web_wait_animation_frame__deps: ['$introWeb'],
  web_wait_animation_frame: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      requestAnimationFrame(function(time) {
        var web = introWeb(), log = Module.page && Module.page.frameLog;
        if (log && log.length && log[log.length - 1].shown === null) log[log.length - 1].shown = time;
        web.frameTime = time;
        web.poll();
        wakeUp();
      });
    });
  },

  // The sound device. Where the browser has AudioWorklet, a worklet plays its own
  // copy of the ring: play hands it the whole ring and every block mixed afterwards is
  // posted to it, so the page's thread never has to keep up with the sound. Elsewhere
  // (an old browser, or a page from file:, where no worklet loads) a ScriptProcessor
  // node reads the ring from memory on the page's thread. Either way the count the
  // engine reads is what has been heard: the frames the output has rendered by the
  // context's clock, less what is still on the way to the listener.
  //
  // The worklet runs in the audio thread: plays its ring copy from the start of each play and
  // reports the context frame at which it began, then that it goes on.
  $introSoundWorklet: function() {
    return "class IntroRing extends AudioWorkletProcessor {\n" +
      "  constructor() {\n" +
      "    super();\n" +
      "    this.ring = null; this.frames = 0; this.cursor = 0; this.play = 0; this.started = false; this.quanta = 0;\n" +
      "    this.port.onmessage = (event) => {\n" +
      "      const m = event.data;\n" +
      "      if (m.type === 'play') {\n" +
      "        this.ring = new Int16Array(m.samples); this.frames = m.frames; this.cursor = 0;\n" +
      "        this.play = m.play; this.started = false;\n" +
      "      } else if (m.type === 'write' && this.ring && m.play === this.play) {\n" +
      "        this.ring.set(new Int16Array(m.samples), m.frame * 2);\n" +
      "      } else if (m.type === 'halt') {\n" +
      "        this.ring = null;\n" +
      "      }\n" +
      "    };\n" +
      "  }\n" +
      "  process(inputs, outputs) {\n" +
      "    const left = outputs[0][0], right = outputs[0][1] || left;\n" +
      "    if (!this.ring) return true;\n" +
      "    if (!this.started) {\n" +
      "      this.started = true;\n" +
      "      this.port.postMessage({type: 'start', play: this.play, frame: currentFrame});\n" +
      "    }\n" +
      "    const ring = this.ring;\n" +
      "    for (let i = 0; i < left.length; i++) {\n" +
      "      const at = this.cursor * 2;\n" +
      "      left[i] = ring[at] / 32768;\n" +
      "      right[i] = ring[at + 1] / 32768;\n" +
      "      if (++this.cursor === this.frames) this.cursor = 0;\n" +
      "    }\n" +
      "    if (++this.quanta % 8 === 0) this.port.postMessage({type: 'played', play: this.play});\n" +
      "    return true;\n" +
      "  }\n" +
      "}\n" +
      "registerProcessor('intro-ring', IntroRing);\n";
  },

  // The context frame by the listener's ear: the output's own timestamp carried on
  // by the page's clock, or the context's clock less the output's latency.
  $introSoundHeardFrame: function(context) {
    var heard = -1;
    if (context.getOutputTimestamp) {
      var stamp = context.getOutputTimestamp();
      if (stamp.performanceTime > 0 && stamp.contextTime > 0)
        heard = stamp.contextTime + (performance.now() - stamp.performanceTime) / 1000;
    }
    if (heard < 0) heard = context.currentTime - (context.outputLatency || context.baseLatency || 0);
    return Math.floor(heard * context.sampleRate);
  },

  // Frames heard since play: never backwards, never beyond what the output has rendered.
  $introSoundHeard__deps: ['$introSoundHeardFrame'],
  $introSoundHeard: function(sound) {
    if (sound.origin === null) return sound.heard;
    var rendered = sound.mode === 'worklet'
      ? Math.floor(sound.context.currentTime * sound.context.sampleRate) - sound.origin
      : sound.handed;
    var frames = sound.handedOver ? sound.handed : introSoundHeardFrame(sound.context) - sound.origin;
    frames = Math.min(frames, rendered);
    if (frames > sound.heard) sound.heard = frames;
    return sound.heard;
  },

  $introSoundPost: function(sound, message, transfer) {
    if (sound.mode === 'worklet') sound.node.port.postMessage(message, transfer);
    else if (sound.mode === 'loading') sound.pending.push([message, transfer]);
  },

  $introSoundWorkletStart__deps: ['$introSoundWorklet', '$introSoundScriptStart'],
  $introSoundWorkletStart: function(sound, web) {
    // A processor's name can be registered once per context: a later run of the show
    // on the same context takes the module loaded for the first.
    var context = sound.context;
    if (!context.introRingLoaded) {
      var url = URL.createObjectURL(new Blob([introSoundWorklet()], {type: 'application/javascript'}));
      context.introRingLoaded = context.audioWorklet.addModule(url);
      context.introRingLoaded.then(function() { URL.revokeObjectURL(url); }, function() { URL.revokeObjectURL(url); });
    }
    context.introRingLoaded.then(function() {
      if (web.sound !== sound) return;
      sound.node = new AudioWorkletNode(sound.context, 'intro-ring', {numberOfInputs: 0, outputChannelCount: [2]});
      sound.node.port.onmessage = function(event) {
        var m = event.data;
        if (m.play !== sound.play) return;
        if (m.type === 'start') sound.origin = m.frame;
        // The reports keep the mixing going where the page's timers are slowed.
        web.poll();
      };
      sound.node.connect(sound.context.destination);
      sound.mode = 'worklet';
      sound.pending.forEach(function(m) { sound.node.port.postMessage(m[0], m[1]); });
      sound.pending = [];
    }).catch(function() {
      if (web.sound === sound) introSoundScriptStart(sound, web);
    });
  },

  $introSoundScriptStart: function(sound, web) {
    sound.pending = [];
    sound.mode = 'script';
    sound.node = sound.context.createScriptProcessor(2048, 0, 2);
    sound.node.onaudioprocess = function(event) {
      var left = event.outputBuffer.getChannelData(0);
      var right = event.outputBuffer.getChannelData(1);
      if (!sound.ring || web.ended) {
        left.fill(0);
        right.fill(0);
        return;
      }
      // The buffer filled now plays from playbackTime on.
      var origin = Math.round(event.playbackTime * sound.context.sampleRate) - sound.handed;
      if (sound.origin === null || origin > sound.origin) sound.origin = origin;
      var samples = HEAP16, base = sound.ring >> 1;
      for (var i = 0; i < left.length; i++) {
        var at = base + sound.cursor * 2;
        left[i] = samples[at] / 32768;
        right[i] = samples[at + 1] / 32768;
        if (++sound.cursor === sound.frames) sound.cursor = 0;
      }
      sound.handed += left.length;
      web.poll();
    };
    sound.node.connect(sound.context.destination);
  },

  web_audio_open__deps: ['$introWeb', '$introSoundWorkletStart', '$introSoundScriptStart'],
  web_audio_open: function(rate) {
    var web = introWeb();
    var context = Module.page && Module.page.audioContext;
    // The ring is played as it is: the context must run at the engine's rate.
    if (!context || context.sampleRate !== rate || context.state !== 'running') return 0;
    var sound = {
      context: context, mode: 'loading', node: null, pending: [], play: 0,
      ring: 0, frames: 0, cursor: 0, timer: 0,
      origin: null,  // the context frame at which the ring's frame 0 was rendered
      handed: 0,     // frames handed to the output (the ScriptProcessor's count)
      heard: 0,      // frames heard, as last reported
      bytes: 0,      // the same in bytes
      // For measurements only: the page may ask for the count as handed over (what
      // the ScriptProcessor counted before it was corrected) ...
      handedOver: !!Module.page.countHandedOver,
    };
    web.sound = sound;
    // ... and for the ScriptProcessor where the browser has worklets.
    var worklets = typeof AudioWorkletNode === 'function' && context.audioWorklet && !Module.page.noWorklet;
    if (worklets) {
      try { introSoundWorkletStart(sound, web); return 1; } catch (e) { /* below */ }
    }
    introSoundScriptStart(sound, web);
    return 1;
  },

  web_audio_halt__deps: ['$introWeb', '$introSoundPost'],
  web_audio_halt: function() {
    var sound = introWeb().sound;
    if (!sound) return;
    if (sound.timer) clearInterval(sound.timer);
    if (sound.ring) introSoundPost(sound, {type: 'halt'});
    sound.timer = 0;
    sound.ring = 0;
    sound.frames = 0;
    sound.cursor = 0;
    sound.origin = null;
    sound.handed = 0;
    sound.heard = 0;
    sound.bytes = 0;
  },

  web_audio_close__deps: ['$introWeb', 'web_audio_halt'],
  web_audio_close: function() {
    var web = introWeb();
    var sound = web.sound;
    if (!sound) return;
    _web_audio_halt();
    if (sound.node) {
      if (sound.mode === 'worklet') sound.node.port.onmessage = null;
      else sound.node.onaudioprocess = null;
      sound.node.disconnect();
    }
    web.sound = null;
  },

  web_audio_play__deps: ['$introWeb', '$introSoundPost', 'web_audio_halt'],
  web_audio_play: function(ring, frames) {
    var web = introWeb();
    var sound = web.sound;
    _web_audio_halt();
    sound.ring = ring;
    sound.frames = frames;
    sound.play++;
    var samples = HEAP16.slice(ring >> 1, (ring >> 1) + frames * 2);
    introSoundPost(sound, {type: 'play', play: sound.play, frames: frames, samples: samples.buffer}, [samples.buffer]);
    // The timer keeps the ring filled between animation frames and audio callbacks.
    sound.timer = setInterval(web.poll, 5);
  },

  web_audio_write__deps: ['$introWeb', '$introSoundPost'],
  web_audio_write: function(first, frames) {
    var sound = introWeb().sound;
    if (!sound || !sound.ring) return;
    var at = (sound.ring >> 1) + first * 2;
    var samples = HEAP16.slice(at, at + frames * 2);
    introSoundPost(sound, {type: 'write', play: sound.play, frame: first, samples: samples.buffer}, [samples.buffer]);
  },

  web_audio_bytes_played__deps: ['$introWeb', '$introSoundHeard'],
  web_audio_bytes_played: function() {
    var sound = introWeb().sound;
    if (!sound) return 0;
    sound.bytes = introSoundHeard(sound) * 4;
    return sound.bytes;
  },

  web_end_show__deps: ['$introWeb', 'web_audio_close', 'web_canvas_close'],
  web_end_show: function(status) {
    return Asyncify.handleSleep(function() {
      // Never woken: the show's stack is left behind with the module.
      var web = introWeb();
      _web_audio_close();
      _web_canvas_close();
      web.ended = true;
      if (Module.page && Module.page.ended) setTimeout(function() { Module.page.ended(status); }, 0);
    });
  },
});
