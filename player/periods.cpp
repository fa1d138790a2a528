/*
 * Turns notes into periods and semitone offsets, using the linear formula or the Amiga table as
 * bit 0 of the song's flags selects.
 */
#include "player/periods.h"

#include "audio/voice_update.h"

static bool linear_table(const Song* song) { return (song->flags & 1) != 0; }

int32_t note_period(const Song* song, int32_t real_note, int32_t finetune) {
    // 64 units per semitone, finetune in half units; the division truncates.
    if (linear_table(song)) return 7680 - 64 * real_note - finetune / 2;
    return amiga_period(real_note, finetune);
}

int32_t semitone_delta(const Song* song, int32_t real_note, int32_t n, int32_t finetune) {
    if (n == 0) return 0;
    if (linear_table(song)) return 64 * n;
    return amiga_period(real_note + n, finetune) - amiga_period(real_note, finetune);
}
