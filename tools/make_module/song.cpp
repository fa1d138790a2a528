// A minor, 144 beats per minute: eight rows to the beat, so one pattern is two bars.
// Channels: drums, bass, lead, pads (the pad channel also carries the crash that
// opens a section). The sections follow the pictures: a quiet opening under the
// titles (orders 0-3), the beat with the point cloud (4-9), a break (10-11), a
// driving part for the tunnel (12-15), a half-time change for the rings (16-17), the
// peak under the torus (18-19), a warm part for the greetings (20-22) and an ending
// (23) that falls back into the opening, where the intro stops.
#include "tools/make_module/song.h"

#include "tools/make_module/score.h"

// Drums, sixteenths.
static const char* const BEAT = "k . h . s . h . k . h k s . h . | k . h . s . h . k . h . s . o .";
// Same as BEAT except for the last six steps of the second bar; it closes "lead high 2", the last
// pattern before the break.
static const char* const BEAT_FILL = "k . h . s . h . k . h k s . h . | k . h . s . h . k . t t u u l l";
// Both bars are the same sixteen tokens; "drive", "drive 2" and "riff" use it.
static const char* const DRIVE = "k . h . c . h h k . h . c . h o | k . h . c . h h k . h . c . h o";
// Differs from DRIVE only in the last three steps of the second bar, which ends "riff 2" before
// "change".
static const char* const DRIVE_FILL = "k . h . c . h h k . h . c . h o | k . h . c . h h k . h . c c c c";
static const char* const HALF = "k . h . h . h . s . h . h . h . | k . h . h . k . s . h . h . s .";
// Keeps HALF's first bar; from the fifth step the second bar changes, ending in eight s tokens
// before "peak".
static const char* const HALF_FILL = "k . h . h . h . s . h . h . h . | k . h . s . s . s s s s s s s s";
// Its two bars differ only in their last four steps.
static const char* const PEAK = "k . h h s . h k k . h h s . h . | k . h h s . h k k . h h s s s s";
static const char* const WARM =
    "k:44 . . . h:24 . . . c:36 . . . h:24 . . h:16 | k:44 . . . h:24 . k:32 . c:36 . . . h:24 . h:16 .";
// Same as WARM except for the last six steps of the second bar; it ends "warm 3".
static const char* const WARM_FILL =
    "k:44 . . . h:24 . . . c:36 . . . h:24 . . h:16 | k:44 . . . h:24 . k:32 . c:36 . t:32 . u:36 . l:40 .";
// The two literals join into one string. The number after each colon climbs by 2 over the h
// tokens, from 12 to 34, then faster over the closing s tokens, to 64.
static const char* const BUILD =
    "h:12 . h:14 . h:16 . h:18 . h:20 . h:22 . h:24 . h:26 . | "
    "h:28 . h:30 . h:32 . h:34 . s:20 s:26 s:32 s:38 s:44 s:50 s:56 s:64";
// The first bar holds only dots; the second repeats BUILD's rise on s tokens, 16 to 64, before
// "drive".
static const char* const BREAK_BUILD =
    ". . . . . . . . . . . . . . . . | "
    "s:16 . s:20 . s:24 . s:28 . s:32 s:36 s:40 s:44 s:48 s:54 s:58 s:64";

// Bass, sixteenths unless fewer tokens.
static const char* const BASS_A = "a1 . . a1 . . a2 . a1 . . a1 . . g2 . | f1 . . f1 . . f2 . f1 . . f1 . . e2 .";
// Each bar starts on c, then g, matching the "C G" pads of the patterns that pair it with BASS_A.
static const char* const BASS_B = "c2 . . c2 . . c3 . c2 . . c2 . . b2 . | g1 . . g1 . . g2 . g1 . . g1 . . d2 .";
// Sixteen tokens per bar, denser than BASS_A, over the same a then f bars; it is played with
// DRIVE_BASS, not BASS.
static const char* const DRIVE_A = "a1 . a2 a1 . a1 a2 . a1 . a2 a1 . a1 a2 a1 | f1 . f2 f1 . f1 f2 . f1 . f2 f1 . f1 f2 f1";
static const char* const DRIVE_B = "c2 . c3 c2 . c2 c3 . c2 . c3 c2 . c2 c3 c2 | g1 . g2 g1 . g1 g2 . g1 . g2 g1 . g1 g2 g1";
// A token every fourth step; its f then g bars match PADS_CRASH_F_G in "change".
static const char* const BASS_F_G = "f1 . . . f2 . . . f1 . . . c2 . . . | g1 . . . g2 . . . g1 . . . d2 . . .";
// Its e then a bars match the "Em Am" pads of "change 2".
static const char* const BASS_E_A = "e1 . . . e2 . . . e1 . . . b1 . . . | a1 . . . a2 . . . a1 . . . e2 . . .";
// The bass bars of the three warm patterns follow their pads: C G here, then Am F and Dm G below.
static const char* const WARM_C_G = "c2 . . c2 . . g1 . c2 . . . g1 . . . | g1 . . g1 . . d2 . g1 . . . b1 . . .";
static const char* const WARM_A_F = "a1 . . a1 . . e2 . a1 . . . e2 . . . | f1 . . f1 . . c2 . f1 . . . c2 . . .";
static const char* const WARM_D_G = "d2 . . d2 . . a1 . d2 . . . a1 . . . | g1 . . g1 . . d2 . g1 . . . b1 . . .";

// Lead lines.
static const char* const LEAD_A = "e5 . . c5 . . a4 . b4 . c5 . e5 . d5 . | c5 . . a4 . . f4 . a4 . c5 . a4 . = .";
// Pairs with BASS_B and "C G" in "lead 2".
static const char* const LEAD_B = "e5 . . g5 . . e5 . d5 . c5 . d5 . e5 . | d5 . . b4 . . g4 . b4 . d5 . . . = .";
// Played in "lead high", and again in "peak" over DRIVE_A.
static const char* const HIGH_A = "a5 . . g5 . . e5 . g5 . a5 . c6 . b5 . | a5 . . f5 . . c5 . f5 . a5 . g5 . f5 .";
static const char* const HIGH_B = "e5 . . g5 . . c6 . b5 . g5 . e5 . g5 . | b5 . . a5 . . g5 . d5 . . . = . . .";
// Every token carries a number after a colon. The first bar uses a, c and e tokens and the second
// f, a and c, over the a and f bars of DRIVE_A.
static const char* const RIFF_A =
    "a4:36 . c5:32 e5:32 . a4:36 c5:32 . e5:36 . a5:32 . e5:32 c5:32 . . | "
    "f4:36 . a4:32 c5:32 . f4:36 a4:32 . c5:36 . f5:32 . c5:32 a4:32 . .";
// The same rhythm and numbers as RIFF_A, with tokens moved to fit the c and g bars of DRIVE_B.
static const char* const RIFF_B =
    "g4:36 . c5:32 e5:32 . g4:36 c5:32 . e5:36 . g5:32 . e5:32 c5:32 . . | "
    "g4:36 . b4:32 d5:32 . g4:36 b4:32 . d5:36 . g5:32 . d5:32 b4:32 . .";
// Eight tokens per bar, half as many as the drum lines; played with STRINGS in "break".
static const char* const STRINGS_F_G = "c5 . . . a4 . . . | d5 . . . b4 . . .";
// Used in "break build" over the "Am E" pads.
static const char* const STRINGS_A_E = "c5 . . . e5 . . . | b4 . . . g#4 . . =";
// The two change lines keep one rhythm in all four bars, over "change" and "change 2".
static const char* const STRINGS_CHANGE_1 = "a4 . . c5 . . f5 . . . e5 . d5 . c5 . | b4 . . d5 . . g5 . . . f5 . e5 . d5 .";
static const char* const STRINGS_CHANGE_2 = "e5 . . g5 . . b5 . . . a5 . g5 . e5 . | c5 . . e5 . . a5 . . . . . = . . .";

// Bells.
static const char* const BELLS_AM_F = "a4:20 . . e5:16 . . c5:20 . | f4:20 . . c5:16 . . a4:20 .";
// The same rhythm as BELLS_AM_F, with each number 2 higher: 22 and 18 instead of 20 and 16.
static const char* const BELLS_C_G = "g4:22 . . e5:18 . . c5:22 . | g4:22 . . d5:18 . . b4:22 .";
// BELLS_AM_F with each number raised by 8 (20 becomes 28) and an extra token on the last step of
// each bar.
static const char* const BELLS_AM_F_UP = "a4:28 . . e5:24 . . c5:28 e5:20 | f4:28 . . c5:24 . . a4:28 c5:20";
// The three warm bell lines follow the pads of "warm", "warm 2" and "warm 3" in turn.
static const char* const BELLS_WARM_1 = "e5 . . g5 . . c6 . . . b5 . g5 . . . | d5 . . g5 . . b5 . . . a5 . g5 . . .";
static const char* const BELLS_WARM_2 = "c5 . . e5 . . a5 . . . g5 . e5 . . . | a4 . . c5 . . f5 . . . e5 . c5 . . .";
static const char* const BELLS_WARM_3 = "d5 . . f5 . . a5 . . . g5 . f5 . . . | g5 . . f5 . . d5 . b4 . . . . . . .";
// The numbers fall from 40 to 16 over the two bars of the last pattern.
static const char* const BELLS_ENDING =
    "c6:40 . . a5:36 . . f5:32 . . . c5:28 . . . . . | b4:28 . . g4:24 . . d5:20 . . . b4:16 . . . . .";

// Pads: a chord per bar; "x" opens a section with the crash, the chord follows an
// eighth later.
static const char* const PADS_CRASH_AM_F = "x Am . . . . . . | F . . . . . . .";
// Same shape as PADS_CRASH_AM_F; it opens "change".
static const char* const PADS_CRASH_F_G = "x F . . . . . . | G . . . . . . .";
// Opens "peak 2" and "warm".
static const char* const PADS_CRASH_C_G = "x C . . . . . . | G . . . . . . .";

// Each entry is a name and four parts, in the channel order of the header comment; each part pairs
// an instrument value with a score string. An entry's place in this table is its pattern number in
// the module.
static const PatternScore patterns[] = {
    // name             drums              bass                       lead                       pads
    {"opening",        {{0, ""},          {0, ""},                   {BELL, BELLS_AM_F},        {0, "Am:28 F:28"}}},
    {"opening 2",      {{0, ""},          {0, ""},                   {BELL, BELLS_C_G},         {0, "C:32 G:32"}}},
    {"opening bass",   {{0, ""},          {BASS, "a1:40 f1:40"},     {BELL, BELLS_AM_F_UP},     {0, "Am:36 F:36"}}},
    {"build",          {{0, BUILD},       {BASS, "c2:44 g1:44"},     {0, "r . . ."},            {0, "C:40 G:40"}}},
    {"beat",           {{0, BEAT},        {BASS, BASS_A},            {0, ""},                   {0, PADS_CRASH_AM_F}}},
    {"beat 2",         {{0, BEAT},        {BASS, BASS_B},            {0, ""},                   {0, "C G"}}},
    {"lead",           {{0, BEAT},        {BASS, BASS_A},            {LEAD, LEAD_A},            {0, "Am F"}}},
    {"lead 2",         {{0, BEAT},        {BASS, BASS_B},            {LEAD, LEAD_B},            {0, "C G"}}},
    {"lead high",      {{0, BEAT},        {BASS, BASS_A},            {LEAD, HIGH_A},            {0, "Am F"}}},
    {"lead high 2",    {{0, BEAT_FILL},   {BASS, BASS_B},            {LEAD, HIGH_B},            {0, "C G"}}},
    {"break",          {{0, ""},          {BASS, "f1 . . . g1 . . ."}, {STRINGS, STRINGS_F_G},  {0, "F G"}}},
    {"break build",    {{0, BREAK_BUILD}, {BASS, "a1 . . . e1 . . ."}, {STRINGS, STRINGS_A_E},  {0, "Am E"}}},
    {"drive",          {{0, DRIVE},       {DRIVE_BASS, DRIVE_A},     {0, ""},                   {0, PADS_CRASH_AM_F}}},
    {"drive 2",        {{0, DRIVE},       {DRIVE_BASS, DRIVE_B},     {0, ""},                   {0, "C G"}}},
    {"riff",           {{0, DRIVE},       {DRIVE_BASS, DRIVE_A},     {LEAD, RIFF_A},            {0, "Am F"}}},
    {"riff 2",         {{0, DRIVE_FILL},  {DRIVE_BASS, DRIVE_B},     {LEAD, RIFF_B},            {0, "C G"}}},
    {"change",         {{0, HALF},        {BASS, BASS_F_G},          {STRINGS, STRINGS_CHANGE_1}, {0, PADS_CRASH_F_G}}},
    {"change 2",       {{0, HALF_FILL},   {BASS, BASS_E_A},          {STRINGS, STRINGS_CHANGE_2}, {0, "Em Am"}}},
    {"peak",           {{0, PEAK},        {DRIVE_BASS, DRIVE_A},     {LEAD, HIGH_A},            {0, PADS_CRASH_AM_F}}},
    {"peak 2",         {{0, PEAK},        {DRIVE_BASS, DRIVE_B},     {LEAD, HIGH_B},            {0, PADS_CRASH_C_G}}},
    {"warm",           {{0, WARM},        {BASS, WARM_C_G},          {BELL, BELLS_WARM_1},      {0, PADS_CRASH_C_G}}},
    {"warm 2",         {{0, WARM},        {BASS, WARM_A_F},          {BELL, BELLS_WARM_2},      {0, "Am F"}}},
    {"warm 3",         {{0, WARM_FILL},   {BASS, WARM_D_G},          {BELL, BELLS_WARM_3},      {0, "Dm G"}}},
    {"ending",         {{0, "k . . . . . . ."}, {BASS, "f1 . . . g1 . . ="}, {BELL, BELLS_ENDING}, {0, "F . . . G . . ="}}},
};

// One pattern per order, in playing order.
static const char* const order_list[] = {
    "opening", "opening 2", "opening bass", "build",                                   // titles
    "beat", "beat 2", "lead", "lead 2", "lead high", "lead high 2",                    // point cloud
    "break", "break build",                                                            // trousers line
    "drive", "drive 2", "riff", "riff 2",                                              // tunnel
    "change", "change 2",                                                              // rings
    "peak", "peak 2",                                                                  // torus
    "warm", "warm 2", "warm 3",                                                        // greetings
    "ending",                                                                          // title, then back to 0
};

// Converts every table entry in turn, then turns each order name into its table index. The first
// failure returns 0 at once, leaving the patterns converted so far and any orders resolved so far
// in the module.
int compose_song(XmModule* module, std::string* error) {
    const int pattern_count = (int)(sizeof patterns / sizeof patterns[0]);
    // Replaces any earlier patterns, so that index p in the module matches entry p of the table.
    module->patterns.assign(pattern_count, XmPattern{});
    for (int p = 0; p < pattern_count; p++)
        if (!score_to_pattern(patterns[p], &module->patterns[p], error)) return 0;
    // Cleared so that calling this again does not append to an old list.
    module->orders.clear();
    for (const char* name : order_list) {
        int found = -1;
        for (int p = 0; p < pattern_count; p++)
            if (std::string(patterns[p].name) == name) found = p;
        // A misspelt order name ends the song here, with that name in the message.
        if (found < 0) {
            *error = std::string("the order list names no pattern \"") + name + "\"";
            return 0;
        }
        // The index is below pattern_count, 24 here, so it fits a byte. The order list names the
        // table entries in table order, so the orders come out 0 to 23; "break", for example,
        // gives 10.
        module->orders.push_back((uint8_t)found);
    }
    return 1;
}
