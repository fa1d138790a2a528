// Periods of the Amiga frequency table, with finetune.
#include <cmath>

#include "audio/voice_update.h"

// The single-precision 1/12 is intended: it lies a little above 1/12 and the
// truncated periods depend on it.
static const float r12 = 1.0f / 12.0f;

static int32_t base_period(int32_t note) {
    return static_cast<int32_t>(std::pow(2.0, static_cast<double>(132 - note) * static_cast<double>(r12)) *
                                13.375);
}

int32_t amiga_period(int32_t note, int32_t finetune) {
    // Notes beyond any relative note and cell note keep the products in 32 bits.
    if (note < -128) note = -128;
    if (note > 255) note = 255;
    if (finetune < -128) finetune = -128;
    if (finetune > 127) finetune = 127;
    int32_t period = base_period(note);
    if (finetune >= 0 || note == 0) return period + finetune * (period - base_period(note + 1)) / -128;
    return period + -finetune * (period - base_period(note - 1)) / -128;
}
