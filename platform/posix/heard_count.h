// The arithmetic of a heard count for a device that only tells when it takes sound:
// at each hand-over the device's thread works out when frame 0 was heard (its
// origin on the clock), and a reader turns the clock into frames heard, carried on
// smoothly between hand-overs, never backwards and never beyond what was handed over.
#pragma once
#include <cstdint>

struct HeardClock {
    int32_t rate;       // frames per second
    uint64_t frequency; // clock counts per second
};

// No hand-over yet: nothing has been heard.
constexpr int64_t HEARD_NO_ORIGIN = INT64_MIN;

// Frames that are handed over but not yet heard at the moment of a hand-over, for a
// device that takes device_frames at a time. SDL writes the buffer it has just filled
// to the sound server at once and asks for the next when the server is about to run
// short; a PulseAudio stream (and PipeWire's PulseAudio server) keeps its whole
// latency, queue and sink together, at about one such buffer. So one buffer.
int32_t held_frames_of(int32_t device_frames);

// The clock count at which frame 0 was heard, given that at count now handed_frames
// have been handed over of which held_frames are still to be heard. A hand-over that
// comes a little early or late moves the previous origin an eighth of the way; one
// more than held_frames off (the sound stalled, or the first hand-over) is taken as it is.
int64_t heard_origin(const HeardClock* clock, int64_t now, uint64_t handed_frames, int32_t held_frames,
                     int64_t previous_origin);

// Frames heard at count now: the clock since origin, kept within last_frames (what
// was reported before) and handed_frames.
uint64_t heard_frames(const HeardClock* clock, int64_t now, int64_t origin, uint64_t handed_frames,
                      uint64_t last_frames);
