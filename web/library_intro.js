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
        sound: null,   // {node, ring, frames, cursor, bytes, timer}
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

  web_canvas_draw__deps: ['$introWeb'],
  web_canvas_draw: function(rgba, width, height) {
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    introWeb().context2d.putImageData(new ImageData(bytes, width, height), 0, 0);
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
      requestAnimationFrame(function() {
        introWeb().poll();
        wakeUp();
      });
    });
  },

  web_audio_open__deps: ['$introWeb'],
  web_audio_open: function(rate) {
    var web = introWeb();
    var context = Module.page && Module.page.audioContext;
    // The ring is played as it is: the context must run at the engine's rate.
    if (!context || context.sampleRate !== rate || context.state !== 'running') return 0;
    var sound = {node: null, ring: 0, frames: 0, cursor: 0, bytes: 0, timer: 0};
    // The callback runs on the page's thread and reads the ring straight from memory.
    sound.node = context.createScriptProcessor(2048, 0, 2);
    sound.node.onaudioprocess = function(event) {
      var left = event.outputBuffer.getChannelData(0);
      var right = event.outputBuffer.getChannelData(1);
      if (!sound.ring || web.ended) {
        left.fill(0);
        right.fill(0);
        return;
      }
      var samples = HEAP16, base = sound.ring >> 1;
      for (var i = 0; i < left.length; i++) {
        var at = base + sound.cursor * 2;
        left[i] = samples[at] / 32768;
        right[i] = samples[at + 1] / 32768;
        if (++sound.cursor === sound.frames) sound.cursor = 0;
      }
      sound.bytes += left.length * 4;
      web.poll();
    };
    sound.node.connect(context.destination);
    web.sound = sound;
    return 1;
  },

  web_audio_halt__deps: ['$introWeb'],
  web_audio_halt: function() {
    var sound = introWeb().sound;
    if (!sound) return;
    if (sound.timer) clearInterval(sound.timer);
    sound.timer = 0;
    sound.ring = 0;
    sound.frames = 0;
    sound.cursor = 0;
    sound.bytes = 0;
  },

  web_audio_close__deps: ['$introWeb', 'web_audio_halt'],
  web_audio_close: function() {
    var web = introWeb();
    if (!web.sound) return;
    _web_audio_halt();
    web.sound.node.onaudioprocess = null;
    web.sound.node.disconnect();
    web.sound = null;
  },

  web_audio_play__deps: ['$introWeb', 'web_audio_halt'],
  web_audio_play: function(ring, frames) {
    var web = introWeb();
    _web_audio_halt();
    web.sound.ring = ring;
    web.sound.frames = frames;
    // The timer keeps the ring filled between animation frames and audio callbacks.
    web.sound.timer = setInterval(web.poll, 5);
  },

  web_audio_bytes_played__deps: ['$introWeb'],
  web_audio_bytes_played: function() {
    var sound = introWeb().sound;
    return sound ? sound.bytes : 0;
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
