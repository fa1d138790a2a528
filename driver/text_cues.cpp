// The texts of the presentation. Their layout lives in their spaces: each line takes
// chars_per_line characters of the string in turn.
#include "driver/timeline.h"

const TextCue text_cues[TEXT_CUE_COUNT] = {
    // text, x, y, characters per line, lines, mode, step
    {"   kelvarund", 160, 40, 12, 1, 0, 1},                // 1: opening title
    {"sixty four k", 160, 60, 12, 1, 0, 1},                // 2
    {"       intro", 160, 80, 12, 1, 0, 1},                // 3
    {"   by tarvek", 160, 100, 12, 1, 0, 1},               // 4
    {"     code     trovimang     ", 5, 160, 14, 2, 0, 2}, // 5: code credit
    {"    music       morquen     ", 5, 160, 14, 2, 0, 2}, // 6: music credit
    {"no  we dont wear women trousers", 15, 93, 31, 1, 0, 2},       // 7
    {"                    this is an illusion ", 20, 160, 20, 2, 1, 1},  // 8: words on line 2
    {"wake up       ", 20, 40, 14, 1, 0, 6},               // 9
    {"for           ", 20, 60, 14, 1, 0, 6},               // 10
    {"gods          ", 20, 80, 14, 1, 0, 6},               // 11
    {"sake          ", 20, 100, 14, 1, 0, 6},              // 12
    {"we adore      ", 20, 40, 14, 1, 0, 1},               // 13: greeting heading
    // 14: five lines of 30, the names on lines 1, 3 and 5
    {"ombrel    trelmoka    vantolir                              sirkavent    qvo     dremholts"
     "                              yox    pelvra     glastovinder",
     20, 90, 30, 5, 1, 1},
    {"brumvald velkora        tarvek", 20, 90, 30, 1, 1, 0},  // 15: final title, fixed at full size
};
