#!/usr/bin/env python3
"""Picture against sound: when each row is first shown, against when its first frame
is heard at a PulseAudio sink.

  sync_offsets.py record SOURCE RAW TIMES [CLOCK]
      records SOURCE (a sink's monitor) as raw 16-bit stereo at 44,100 Hz into RAW
      and, for every piece read, "BYTES NANOSECONDS" into TIMES: the bytes recorded
      so far and the clock when they arrived. CLOCK is the one the program logs
      with: monotonic (the default; a Linux program's) or monotonic_raw (a Windows
      program's under wine). Runs until killed.
  sync_offsets.py measure RAW TIMES SONG TIMELINE SHOWN [LABEL [--check]]
      SONG is the reference rendering (raw), TIMELINE xm_render's --timeline, SHOWN
      the program's log of its pictures ("shown ORDER ROW COUNT FREQUENCY" lines,
      other lines ignored). Prints the offsets' median and 5th and 95th percentiles in ms
      (positive: the picture comes after the sound) and writes them, with the rows
      measured, as "LABEL rows=N median=M p5=A p95=B ..."; with --check it fails
      unless the median is within +-20 ms and both percentiles within +-40 ms.

The recording's clock: the sink plays in real time, so recording frame r was heard
at r / 44,100 s after the recording's start, which the arrivals give up to the
delivery's delay; the smallest delay among the arrivals near r is taken. Each row's
first frame is found in the recording by the sound that starts there, so a stall
of the sound (silence inserted) moves the mapping with it; checkpoints every half
second give where to look, and stand in where a row starts in silence."""
import bisect
import itertools
import os
import signal
import statistics
import subprocess
import sys
import time

RATE = 44100
FRAME = 4
STRETCH = 2048  # bytes compared at a checkpoint
ROW_STRETCH = 1024  # bytes compared at a row's start
CHECK_EVERY = RATE // 2  # frames between checkpoints
ENVELOPE = 2 * RATE  # frames around a moment whose arrivals give its clock
MEDIAN_BOUND = 20  # ms
TAIL_BOUND = 40  # ms


CLOCKS = {"monotonic": time.CLOCK_MONOTONIC, "monotonic_raw": time.CLOCK_MONOTONIC_RAW}


def record(source, raw_path, times_path, clock_name="monotonic"):
    clock = CLOCKS[clock_name]
    parec = subprocess.Popen(["parec", "-d", source, "--raw", "--format=s16le", "--rate=%d" % RATE,
                              "--channels=2", "--latency-msec=5"], stdout=subprocess.PIPE)
    signal.signal(signal.SIGTERM, lambda *_: (parec.terminate(), sys.exit(0)))
    total = 0
    with open(raw_path, "wb") as raw, open(times_path, "w") as times:
        while True:
            data = os.read(parec.stdout.fileno(), 65536)
            now = time.clock_gettime_ns(clock)
            if not data:
                break
            raw.write(data)
            total += len(data)
            times.write("%d %d\n" % (total, now))
            raw.flush()
            times.flush()


def recording_clock(times_path):
    """Frame -> wall-clock nanoseconds at which the sink played it."""
    arrivals = []
    for line in open(times_path):
        b, t = line.split()
        arrivals.append((int(b) // FRAME, int(t)))
    ends = [frames for frames, _ in arrivals]
    base = [t - frames * 1e9 / RATE for frames, t in arrivals]

    def clock(frame):
        i = bisect.bisect_left(ends, frame)
        lo = bisect.bisect_left(ends, frame - ENVELOPE)
        hi = bisect.bisect_right(ends, frame + ENVELOPE)
        window = base[max(0, min(lo, i - 1)):max(hi, i + 1)]
        return frame * 1e9 / RATE + min(window)
    return clock


def aligned_find(haystack, needle, start, end):
    if end - start < len(needle):
        return -1  # also keeps a negative end from counting from the back
    at = haystack.find(needle, start, end)
    while at >= 0 and at % FRAME:
        at = haystack.find(needle, at + 1, end)
    return at


def checkpoints(heard, song):
    """(song frame, recording frame - song frame) where stretches of the song were heard."""
    found = []
    last_shift = None
    for at in range(0, len(heard) - STRETCH, CHECK_EVERY * FRAME):
        stretch = heard[at:at + STRETCH]
        if stretch.count(0) > STRETCH // 2:
            continue
        if last_shift is None:
            start, end = 0, len(song)
        else:
            # A stall only delays the song: it is between the last place found and
            # where it would be without one.
            start, end = found[-1][0] * FRAME, at - last_shift * FRAME + RATE // 10 * FRAME + STRETCH
        where = aligned_find(song, stretch, start, end)
        if where < 0:
            continue
        last_shift = (at - where) // FRAME
        found.append((where // FRAME, last_shift))
    return found


def locate(heard, song, frame, low, high):
    """Recording frame - song frame at the song's frame, found from the sound that
    starts there, between the shifts low and high (those of the checkpoints around
    it, as a stall only delays the sound); None where that sound is silent or not
    found."""
    stretch = song[frame * FRAME:frame * FRAME + ROW_STRETCH]
    if len(stretch) < ROW_STRETCH or stretch.count(0) > ROW_STRETCH // 2:
        return None
    slack = RATE // 10
    start = max(0, (frame + low - slack) * FRAME)
    at = aligned_find(heard, stretch, start, (frame + high + slack) * FRAME + ROW_STRETCH)
    return None if at < 0 else at // FRAME - frame


def rows_of(timeline_path, song_frames):
    """(order, row, song frame) of every row once through the song, and the rows of
    order 0 that follow when it wraps (the show ends within them)."""
    rows = []
    for line in open(timeline_path):
        parts = line.strip().split(",")
        if parts[0].isdigit():
            rows.append((int(parts[0]), int(parts[1]), int(parts[2])))
    first = [(o, r, f + song_frames) for o, r, f in itertools.takewhile(lambda x: x[0] == rows[0][0], rows)]
    return rows + first


def shown_of(path):
    shown = []
    for line in open(path, errors="replace"):
        parts = line.split()
        if len(parts) == 5 and parts[0] == "shown":
            shown.append((int(parts[1]), int(parts[2]), int(parts[3]) * 1000000000 // int(parts[4])))
    return shown


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))]


def next_row(rows, at, order, row):
    """The index of (order, row) among the 80 rows of rows_of from index at on: the
    row a picture shows, looked for just after the row matched last. None if absent."""
    return next((i for i in range(at, min(at + 80, len(rows))) if rows[i][:2] == (order, row)), None)


def spread(offsets):
    """The offsets' median, 5th and 95th percentiles."""
    return statistics.median(offsets), percentile(offsets, 5), percentile(offsets, 95)


def in_step(median, p5, p95):
    """The bounds: median within +-MEDIAN_BOUND ms, both percentiles within +-TAIL_BOUND."""
    return abs(median) <= MEDIAN_BOUND and abs(p5) <= TAIL_BOUND and abs(p95) <= TAIL_BOUND


def measure(raw_path, times_path, song_path, timeline_path, shown_path, label="offsets", check=None):
    heard = open(raw_path, "rb").read()
    song = open(song_path, "rb").read()
    clock = recording_clock(times_path)
    points = checkpoints(heard, song)
    if not points:
        print("the song was not found in the recording", file=sys.stderr)
        return 1
    point_frames = [f for f, _ in points]
    rows = rows_of(timeline_path, len(song) // FRAME)
    shown = shown_of(shown_path)
    offsets, at, last_shift = [], 0, points[0][1]
    # The first picture shows the song's start before any sound: no row change.
    for order, row, ns in shown[1:]:
        match = next_row(rows, at, order, row)
        if match is None:
            continue
        at = match + 1
        frame = rows[match][2]
        after = bisect.bisect_right(point_frames, frame)
        low = max(points[max(0, after - 1)][1], last_shift)
        high = max(points[min(after, len(points) - 1)][1], low)
        shift = locate(heard, song, frame, low, high)
        if shift is None:
            shift = low
        last_shift = shift
        if frame + shift < 0:
            continue  # heard before the recording began
        offsets.append((ns - clock(frame + shift)) / 1e6)
    if len(offsets) < 10:
        print("only %d rows measured" % len(offsets), file=sys.stderr)
        return 1
    median, p5, p95 = spread(offsets)
    print("%s rows=%d median=%.1f p5=%.1f p95=%.1f min=%.1f max=%.1f" %
          (label, len(offsets), median, p5, p95, min(offsets), max(offsets)))
    if check and not in_step(median, p5, p95):
        print("outside the bounds: median within +-%d ms, 5th and 95th percentiles within +-%d ms" %
              (MEDIAN_BOUND, TAIL_BOUND))
        return 1
    return 0


def main():
    if len(sys.argv) in (5, 6) and sys.argv[1] == "record":
        record(*sys.argv[2:])
        return 0
    if len(sys.argv) in (7, 8, 9) and sys.argv[1] == "measure":
        return measure(*sys.argv[2:])
    print(__doc__.split("\n\n")[1], file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
