// The voice table.
#include "audio/voice.h"

// Each voice starts at step 1.0 and is numbered by its table slot.
Voice voice_table[VOICE_COUNT];

void reset_voice_table() {
    for (int32_t i = 0; i < VOICE_COUNT; i++) {
        voice_table[i] = Voice{};
        voice_table[i].index = i;
        voice_table[i].step_int = 1;
    }
}
