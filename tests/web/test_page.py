"""The intro's page in headless Chromium: loading, the start control, the sound and
the music position, the picture following the music and in step with the sound (from
an audio worklet, and from the fallback where there is none), the end of the show
(by the end rule and by Escape) and playing again, and frames composed in the page
on the virtual clock against the native capture's, pixel for pixel.

usage: test_page.py WEB_DIR INTRO_CAPTURE"""
import base64
import os
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, PageError, Server  # noqa: E402
from png import read_rgb  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from sync_offsets import in_step, next_row, rows_of, spread  # noqa: E402

# Frames compared with the native capture at 60 fps: the noise alone (order 0), the
# titles and the clouds (3), the clouds morphing (9), the interference rings (16),
# the torus (18) and the helix (21).
COMPARED_FRAMES = [0, 600, 1800, 3300, 3600, 4200]
FPS = 60
RATE = 44100

# Summarises the canvas for the tests: the colours of the rows of the first title
# (40..55) and of the rows above it (0..35), with the music position of the moment.
CANVAS_FACTS = """(() => {
  const canvas = document.getElementById('canvas');
  const pixels = canvas.getContext('2d').getImageData(0, 0, 320, 200).data;
  const colours = (from, to) => {  // colour 0xRRGGBB -> pixels of rows from..to-1
    const seen = {};
    for (let i = from * 320 * 4; i < to * 320 * 4; i += 4) {
      const colour = (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
      seen[colour] = (seen[colour] || 0) + 1;
    }
    return seen;
  };
  return {position: introTest.position(), title: colours(40, 56), above: colours(0, 36),
          all: colours(0, 200), width: canvas.width, height: canvas.height};
})()"""


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def key(browser, name, code):
    for kind in ("keyDown", "keyUp"):
        browser.call("Input.dispatchKeyEvent", type=kind, key=name, code=name, windowsVirtualKeyCode=code)


def open_page(browser, server):
    browser.events.clear()
    browser.call("Page.navigate", url=server.url)
    browser.wait_for("window.introTest && introTest.state() === 'ready'", 60, "the page to be ready")


def test_before_the_start_nothing_plays(browser, server):
    open_page(browser, server)
    check(browser.evaluate("document.getElementById('notice').hidden") is False, "no start control shown")
    text = browser.evaluate("document.getElementById('notice').textContent")
    check("tarvek :: 64k @ kelvarund" in text, "the title is missing: %r" % text)
    check("click or press a key to start" in text, "the start control says %r" % text)
    time.sleep(1.0)
    check(browser.evaluate("introTest.audioState()") == "none", "sound before the start control")
    check(browser.evaluate("introTest.state()") == "ready", "the show began by itself")
    check(browser.errors() == [], "errors while loading: %s" % browser.errors())


# Whether the flashing warning is laid out on the page (not inside a hidden element).
WARNING_SHOWN = "document.getElementById('warning').getClientRects().length > 0"


def test_the_flashing_warning_comes_before_the_show(browser, server):
    open_page(browser, server)
    check(browser.evaluate(WARNING_SHOWN) is True, "no flashing warning on the start screen")
    text = browser.evaluate("document.getElementById('warning').textContent").lower()
    check("flashing" in text and "noise" in text, "the warning says %r" % text)
    browser.evaluate("document.getElementById('notice').click()")
    browser.wait_for("introTest.state() === 'playing'", 10, "the show to start")
    check(browser.evaluate(WARNING_SHOWN) is False, "the flashing warning stays over the running show")
    key(browser, "Escape", 27)
    browser.wait_for("introTest.state() === 'ready'", 10, "Escape to end the show")
    check(browser.evaluate(WARNING_SHOWN) is True, "no flashing warning before playing again")


def music_and_sound(browser):
    """The music's milliseconds, the seconds of sound the device has taken from the
    ring and the audio context's clock, read together."""
    return browser.evaluate("[introTest.position().ms, intro.web.sound.bytes / 4 / 44100, audioContext.currentTime]")


def start_logging_pictures(browser):
    """Has the next run log every picture that shows a new row (web/library_intro.js)."""
    browser.evaluate("window.pictureLog = intro.page.frameLog = []; true")


def picture_offsets(browser, timeline):  # timeline: (xm_render's --timeline file, the song's frames)
    """For every row change the page showed: the moment its picture was on the screen
    (the animation frame after the one that drew it) less the moment the row's first
    frame was heard (the context frame that rendered it, put on the page's clock by
    the output's timestamp), in ms; and the sound's modes seen."""
    log = browser.evaluate("pictureLog")
    rows = rows_of(*timeline)
    offsets, modes, at = [], set(), 0
    for entry in log[1:]:
        modes.add(entry["mode"])
        stamp = entry["stamp"]
        if entry["shown"] is None or entry["origin"] is None or not stamp or stamp["performanceTime"] <= 0:
            continue
        match = next_row(rows, at, entry["order"], entry["row"])
        if match is None:
            continue
        at = match + 1
        heard_context = (entry["origin"] + rows[match][2]) / RATE
        heard = stamp["performanceTime"] + (heard_context - stamp["contextTime"]) * 1000
        offsets.append(entry["shown"] - heard)
    return offsets, modes


def check_in_step(what, offsets):
    check(len(offsets) > 100, "%s: only %d row changes measured" % (what, len(offsets)))
    median, p5, p95 = spread(offsets)
    load = os.getloadavg()[0]
    print("  %s: %d rows, picture after sound by median %.1f ms, 5th percentile %.1f, 95th %.1f "
          "(min %.1f, max %.1f; load average %.1f)" % (what, len(offsets), median, p5, p95, min(offsets),
                                                         max(offsets), load), flush=True)
    check(in_step(median, p5, p95),
          "%s: the picture is out of step with the sound: median %.1f ms, 5th percentile %.1f, 95th %.1f"
          % (what, median, p5, p95))


def test_the_show_follows_the_music_to_its_end(browser, server, timeline):
    open_page(browser, server)
    start_logging_pictures(browser)
    browser.evaluate("document.getElementById('notice').click()")
    browser.wait_for("introTest.state() === 'playing'", 10, "the show to start")
    check(browser.evaluate("introTest.audioState()") == "running", "the audio context is %s" %
          browser.evaluate("introTest.audioState()"))

    # The noise alone: the colours of the first two seconds of order 0.
    noise, title_frames, first = set(), 0, None
    deadline = time.time() + 40
    while time.time() < deadline:
        facts = browser.evaluate(CANVAS_FACTS)
        p = facts["position"]
        check((facts["width"], facts["height"]) == (320, 200), "canvas is %dx%d" % (facts["width"], facts["height"]))
        if first is None and p["ms"] > 0:
            first = music_and_sound(browser)
        if p["order"] == 0 and p["ms"] < 1900 and title_frames == 0:
            noise.update(int(c) for c in facts["all"])
        elif p["order"] in (2, 3) and 2 <= p["row"] <= 60:
            check(noise, "no frame of noise alone seen in order 0")
            ink = sum(n for c, n in facts["title"].items() if int(c) not in noise)
            above = sum(n for c, n in facts["above"].items() if int(c) not in noise)
            check(ink > 200, "order %d row %d: %d pixels of title ink in rows 40..55" % (p["order"], p["row"], ink))
            check(above == 0, "order %d row %d: %d pixels of ink above the title" % (p["order"], p["row"], above))
            title_frames += 1
        elif p["order"] > 3:
            break
        time.sleep(0.1)
    check(len(noise) > 8, "order 0 shows %d colours" % len(noise))
    check(title_frames > 10, "only %d frames seen in orders 2 and 3" % title_frames)

    # The position moves with the sound played: the song's milliseconds per second of
    # sound taken from the ring (they run about 4 % slow, as every piece of a block is
    # truncated to whole milliseconds). The audio context's clock runs on too, but
    # also through any gap in which the page's thread was too busy to feed it.
    ms0, played0, clock0 = first
    ms1, played1, clock1 = music_and_sound(browser)
    check(played1 - played0 > 5, "%.2f s of sound played in orders 0 to 3" % (played1 - played0))
    rate = (ms1 - ms0) / 1000.0 / (played1 - played0)
    check(0.93 < rate < 1.0, "the music ran %.3f s per second of sound played" % rate)
    check(clock1 - clock0 >= played1 - played0 - 0.2, "the audio clock ran %.2f s while %.2f s of sound played"
          % (clock1 - clock0, played1 - played0))

    # The end rule: the song plays through and 56 rows into order 0 again. 83 s of
    # song; a busy machine can make it late.
    last, deadline = None, time.time() + 300
    while browser.evaluate("introTest.status()") is None:
        check(time.time() < deadline, "no end by the end rule; the music was last at %s" % last)
        last = browser.evaluate("introTest.position()")
        time.sleep(0.2)
    check(last["order"] in (23, 0), "the show ended at %s, before the song's end" % last)
    check(browser.evaluate("introTest.status()") == 0, "the show ended with status %s" %
          browser.evaluate("introTest.status()"))
    # Every row change of the show, picture against sound.
    offsets, modes = picture_offsets(browser, timeline)
    check(modes == {"worklet"}, "the sound played through %s, not an audio worklet" % sorted(modes))
    check_in_step("audio worklet", offsets)
    browser.wait_for("introTest.state() === 'ready'", 30, "the offer to play again")
    text = browser.evaluate("document.getElementById('message').textContent")
    check("the show has ended" in text and "play again" in text, "the end says %r" % text)
    check(browser.errors() == [], "errors during the show: %s" % browser.errors())


def test_escape_ends_the_show_and_it_plays_again(browser, server):
    open_page(browser, server)
    key(browser, "Enter", 13)
    browser.wait_for("introTest.state() === 'playing' && introTest.position().ms > 500", 20, "a key to start")
    key(browser, "Escape", 27)
    browser.wait_for("introTest.state() === 'ready' && introTest.status() === 0", 10, "Escape to end the show")
    text = browser.evaluate("document.getElementById('message').textContent")
    check("the show has ended" in text, "after Escape the page says %r" % text)
    # A fresh run from the start, the music from its beginning.
    browser.evaluate("document.getElementById('notice').click()")
    browser.wait_for("introTest.state() === 'playing' && introTest.position().ms > 0", 20, "the second run to play")
    p = browser.evaluate("introTest.position()")
    check(p["order"] == 0 and p["ms"] < 3000, "the second run starts at %s" % p)
    check(browser.evaluate("introTest.audioState()") == "running", "no sound in the second run")
    key(browser, "Escape", 27)
    browser.wait_for("introTest.state() === 'ready'", 10, "Escape to end the second run")
    check(browser.errors() == [], "errors: %s" % browser.errors())


def test_without_worklets_the_sound_plays_in_step(browser, server, timeline):
    """A browser without AudioWorklet: the ScriptProcessor fallback plays, its count
    corrected for its buffer and the output's latency. Some 20 s of the show."""
    open_page(browser, server)
    start_logging_pictures(browser)
    browser.evaluate("intro.page.noWorklet = true")
    browser.evaluate("document.getElementById('notice').click()")
    browser.wait_for("introTest.state() === 'playing' && introTest.position().order >= 8", 60, "20 s of the show")
    offsets, modes = picture_offsets(browser, timeline)
    key(browser, "Escape", 27)
    browser.wait_for("introTest.state() === 'ready'", 10, "Escape to end the show")
    check(modes == {"script"}, "without worklets the sound played through %s" % sorted(modes))
    check_in_step("ScriptProcessor fallback", offsets)
    check(browser.errors() == [], "errors: %s" % browser.errors())


# Window size and device pixel ratio -> the canvas's size in CSS pixels: the largest
# whole number of device pixels per picture pixel that fits, at least one.
SCALES = [
    ((1000, 700, 1), (960, 600)),   # 3x; the height would allow 3.5
    ((700, 500, 1), (640, 400)),    # 2x; the width would allow 2.19
    ((1000, 700, 2), (960, 600)),   # 6 device pixels each way
    ((800, 600, 1.5), (640, 400)),  # 3 device pixels: 960 / 1.5
    ((300, 150, 1), (320, 200)),    # too small: one pixel each, cut off
]


def test_the_picture_scales_by_whole_pixels(browser, server):
    open_page(browser, server)
    browser.evaluate("document.getElementById('notice').click()")
    browser.wait_for("introTest.state() === 'playing'", 20, "the show to start")
    check(browser.evaluate("getComputedStyle(canvas).imageRendering") == "pixelated", "the canvas is smoothed")
    try:
        for (width, height, ratio), want in SCALES:
            browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=ratio,
                         mobile=False)
            # The page refits on the resize event, which comes with a later animation frame.
            size = "[canvas.style.width, canvas.style.height]"
            want_css = ["%dpx" % want[0], "%dpx" % want[1]]
            deadline = time.time() + 5
            while browser.evaluate(size) != want_css and time.time() < deadline:
                time.sleep(0.05)
            got = browser.evaluate(size)
            check(got == want_css, "%dx%d at %g: canvas %s, want %s" % (width, height, ratio, got, want_css))
    finally:
        browser.call("Emulation.clearDeviceMetricsOverride")
    key(browser, "Escape", 27)
    browser.wait_for("introTest.state() === 'ready'", 10, "Escape to end the show")


def test_a_hidden_tab_keeps_the_music_going(browser, server):
    open_page(browser, server)
    browser.evaluate("window.framesShown = 0; (function count() { framesShown++; requestAnimationFrame(count); })()")
    browser.evaluate("document.getElementById('notice').click()")
    browser.wait_for("introTest.state() === 'playing' && introTest.position().ms > 500", 20, "the show to start")
    # Another tab in front hides the page: no animation frames, timers slowed down.
    other = browser.call("Target.createTarget", url="about:blank")["targetId"]
    try:
        browser.call("Target.activateTarget", targetId=other)
        browser.wait_for("document.visibilityState === 'hidden'", 10, "the page to be hidden")
        frames0 = browser.evaluate("framesShown")
        ms0, played0, clock0 = music_and_sound(browser)
        time.sleep(4)
        frames1 = browser.evaluate("framesShown")
        ms1, played1, clock1 = music_and_sound(browser)
        check(frames1 - frames0 <= 2, "%d animation frames in a hidden tab" % (frames1 - frames0))
        check(ms1 - ms0 > 3000, "the music moved %d ms in 4 s of a hidden tab" % (ms1 - ms0))
        gap = (clock1 - clock0) - (played1 - played0)
        check(abs(gap) < 1.0, "in a hidden tab the audio clock ran %.2f s but %.2f s of sound was fed"
              % (clock1 - clock0, played1 - played0))
    finally:
        browser.call("Target.activateTarget", targetId=browser.target_id)
        browser.call("Target.closeTarget", targetId=other)
    browser.wait_for("document.visibilityState === 'visible'", 10, "the page to be shown again")
    frames2 = browser.evaluate("framesShown")
    time.sleep(0.5)
    check(browser.evaluate("framesShown") > frames2, "no animation frames once the page is shown again")
    key(browser, "Escape", 27)
    browser.wait_for("introTest.state() === 'ready'", 10, "Escape to end the show")
    check(browser.errors() == [], "errors: %s" % browser.errors())


def native_frames(intro_capture, directory):
    pictures = {}
    for n in COMPARED_FRAMES:
        path = os.path.join(directory, "frame%d.png" % n)
        subprocess.run([intro_capture, "--frame", str(n), "--fps", str(FPS), "--scale", "1", "-o", path], check=True,
                       stdout=subprocess.DEVNULL)
        width, height, rgb = read_rgb(path)
        check((width, height) == (320, 200), "native frame %d is %dx%d" % (n, width, height))
        pictures[n] = rgb
    return pictures


def differences(words, rgb):
    """Pixels whose 0x00RRGGBB word (little-endian bytes B, G, R, 0) differs from the RGB bytes."""
    found = []
    for i in range(320 * 200):
        mine = (words[4 * i + 2], words[4 * i + 1], words[4 * i])
        theirs = tuple(rgb[3 * i:3 * i + 3])
        if mine != theirs:
            found.append((i % 320, i // 320, mine, theirs))
    return found


def test_frames_equal_the_native_capture(browser, server, intro_capture):
    with tempfile.TemporaryDirectory() as directory:
        native = native_frames(intro_capture, directory)
    open_page(browser, server)
    result = browser.evaluate("introTest.capture(%d, %s)" % (FPS, COMPARED_FRAMES))
    check(result["kept"] == len(COMPARED_FRAMES), "the page composed %s of %d frames" %
          (result["kept"], len(COMPARED_FRAMES)))
    report = []
    for n, encoded in zip(COMPARED_FRAMES, result["pictures"]):
        found = differences(base64.b64decode(encoded), native[n])
        if found:
            report.append("frame %d: %d pixels differ, first %s" % (n, len(found), found[:3]))
    check(not report, "; ".join(report))
    check(browser.errors() == [], "errors: %s" % browser.errors())


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1])
        return 2
    web_dir, intro_capture = sys.argv[1], sys.argv[2]
    # The rows' first frames, from the native build beside intro_capture.
    xm_render = os.path.join(os.path.dirname(os.path.abspath(intro_capture)), "xm_render")
    module = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "module.xm")
    timeline_file = tempfile.NamedTemporaryFile("w", suffix=".csv", delete=False)
    subprocess.run([xm_render, "--timeline", module], check=True, stdout=timeline_file)
    timeline_file.close()
    with tempfile.TemporaryDirectory() as directory:
        song = os.path.join(directory, "song.wav")
        subprocess.run([xm_render, module, "-o", song], check=True, stdout=subprocess.DEVNULL)
        timeline = (timeline_file.name, (os.path.getsize(song) - 44) // 4)
    tests = [
        (test_before_the_start_nothing_plays, ()),
        (test_the_flashing_warning_comes_before_the_show, ()),
        (test_the_show_follows_the_music_to_its_end, (timeline,)),
        (test_without_worklets_the_sound_plays_in_step, (timeline,)),
        (test_escape_ends_the_show_and_it_plays_again, ()),
        (test_the_picture_scales_by_whole_pixels, ()),
        (test_a_hidden_tab_keeps_the_music_going, ()),
        (test_frames_equal_the_native_capture, (intro_capture,)),
    ]
    server = Server(web_dir)
    browser = Browser()
    failed = 0
    try:
        for test, extra in tests:
            start = time.time()
            try:
                test(browser, server, *extra)
                print("PASS %s (%.1f s)" % (test.__name__, time.time() - start), flush=True)
            except (Failure, PageError, subprocess.CalledProcessError) as error:
                failed += 1
                print("FAIL %s: %s" % (test.__name__, error), flush=True)
            except Exception:
                failed += 1
                print("FAIL %s:\n%s" % (test.__name__, traceback.format_exc()), flush=True)
    finally:
        browser.close()
        server.close()
        os.unlink(timeline[0])
    print("%d passed, %d failed" % (len(tests) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
