#!/usr/bin/env python3
"""Finds the song in what a sound sink heard.

Usage: heard_song.py HEARD SONG [BYTES]

HEARD is the sink's recording and SONG the reference rendering, both raw 16-bit
stereo. The sink hears silence first; under load the first moments of playback can
also be lost or replaced by the ring's silence while the program starts. So the
check takes BYTES (default 4096) of the recording, starting at its first sound,
and looks for them, frame-aligned, in the reference; when they are not there it
moves on by BYTES and tries again (silent stretches prove nothing), for up to two seconds of recording. Prints
"RECORDING_OFFSET SONG_OFFSET" of the first stretch found and exits 0; exits 1
when the recording is silent or no stretch of it is in the reference."""
import sys

FRAME = 4
TRIES_SECONDS = 2
RATE = 44100


def first_sound(data):
    for at in range(0, len(data) - FRAME + 1, FRAME):
        if data[at:at + FRAME] != b"\0" * FRAME:
            return at
    return None


def aligned_find(haystack, needle):
    at = haystack.find(needle)
    while at >= 0 and at % FRAME:
        at = haystack.find(needle, at + 1)
    return at


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__.splitlines()[2], file=sys.stderr)
        return 2
    heard = open(sys.argv[1], "rb").read()
    song = open(sys.argv[2], "rb").read()
    size = int(sys.argv[3]) if len(sys.argv) == 4 else 4096
    start = first_sound(heard)
    if start is None:
        print("the recording is silent", file=sys.stderr)
        return 1
    end = min(len(heard) - size, start + TRIES_SECONDS * RATE * FRAME)
    for at in range(start, end + 1, size):
        stretch = heard[at:at + size]
        if stretch.count(0) == size:
            continue
        found = aligned_find(song, stretch)
        if found >= 0:
            print(at, found)
            return 0
    print(f"no {size}-byte stretch of the recording from byte {start} on is in the song", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
