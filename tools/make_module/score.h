// The notation the song is written in, and its translation into pattern cells.
//
// A part is one channel of one pattern: a line of tokens spread evenly over the 64
// rows (32 tokens are sixteenth notes, two rows each; 16 are eighths; 4 are half
// bars). Bar lines "|" are for the eye only. Tokens:
//   .        nothing new: the last note goes on
//   =        release the note (key off)
//   a3 c#4 bb2   a note of the part's instrument (octaves as in the file, C-4 = C4)
//   Am F C#m     a chord on the pad: minor or major, root in octave 3
//   k s h o x c  a drum of the kit: kick, snare, closed and open hat, crash, clap;
//   r t u l      riser, and the tom at high, middle and low pitch
// Any note, chord or drum may end in ":NN", its volume 0..64.
#pragma once
#include <string>

#include "tools/make_module/module.h"

struct Part {
    int instrument;  // used by plain notes; 0 for parts of drums or chords only
    const char* tokens;
};

struct PatternScore {
    const char* name;
    Part parts[MODULE_CHANNELS];
};

// Writes the pattern's cells. 1 on success; 0 with a message in error otherwise.
int score_to_pattern(const PatternScore& score, XmPattern* pattern, std::string* error);
