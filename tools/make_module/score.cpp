/*
 * Translates the song's text notation into XM pattern cells. score_to_pattern splits each
 * channel's text into tokens, places them at evenly spaced rows and hands each one to parse_token.
 * parse_token tries, in turn, a rest or key off, a pad chord, a kit drum letter, and finally a
 * plain note of the part's instrument. parse_note turns note names into the file's note byte, and
 * both chords and drums reuse it.
 */
#include "tools/make_module/score.h"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

// A kit entry: the drum's letter in the score, its instrument number, and the note name it always
// plays at.
struct KitDrum {
    char letter;
    int instrument;
    const char* note;
};

// The drum kit: each letter plays one instrument at a fixed note.
static const KitDrum kit[] = {
    {'k', KICK, "c4"},       {'s', SNARE, "c5"},  {'h', CLOSED_HAT, "c5"}, {'o', OPEN_HAT, "c5"},
    {'x', CRASH, "c5"},      {'c', CLAP, "c5"},   {'r', RISER, "c5"},      {'t', TOM, "a4"},
    {'u', TOM, "e4"},        {'l', TOM, "c4"},
};

// "c#4" -> 50 (the file's note byte); 0 when the text is not a note.
static int parse_note(const std::string& text) {
    // Semitones above C for each letter, indexed from 'a'.
    static const int semitones[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (text.size() < 2 || text[0] < 'a' || text[0] > 'g') return 0;
    int semitone = semitones[text[0] - 'a'];
    size_t i = 1;
    // A 'b' after the letter counts as a flat only when something follows it, so "bb3" is B flat
    // 3.
    if (text[i] == '#') semitone++, i++;
    else if (text[i] == 'b' && i + 1 < text.size()) semitone--, i++;
    if (i + 1 != text.size() || text[i] < '0' || text[i] > '7') return 0;
    // Note 1 is C-0, so "c#4" gives 4 × 12 + 1 + 1 = 50. "cb0" gives 0 and "b#7" gives 97, and the
    // range check rejects both.
    int note = (text[i] - '0') * 12 + semitone + 1;
    return note >= 1 && note <= 96 ? note : 0;
}

// "Am" -> the minor pad at A3; "Bb" -> the major pad at Bb3.
static int parse_chord(const std::string& text, XmCell* cell) {
    if (text.empty() || text[0] < 'A' || text[0] > 'G') return 0;
    // The root is lowercased and given octave 3 so that parse_note can read it.
    std::string root(1, (char)(text[0] - 'A' + 'a'));
    size_t i = 1;
    if (i < text.size() && (text[i] == '#' || text[i] == 'b')) root += text[i++];
    // An 'm' after the root marks minor. Any other text left over means the token is not a chord.
    bool minor = i < text.size() && text[i] == 'm';
    if (minor) i++;
    if (i != text.size()) return 0;
    cell->note = (uint8_t)parse_note(root + "3");
    cell->instrument = minor ? PAD_MINOR : PAD_MAJOR;
    return cell->note != 0;
}

static int parse_token(const std::string& token, int instrument, XmCell* cell) {
    std::string body = token;
    size_t colon = token.find(':');
    if (colon != std::string::npos) {
        body = token.substr(0, colon);
        std::string digits = token.substr(colon + 1);
        // The volume must be one or two digits, 0 to 64. It is stored as 0x10 plus the volume, so
        // ":40" gives 0x38.
        if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
        int volume = std::atoi(digits.c_str());
        if (volume > 64) return 0;
        cell->volume = (uint8_t)(0x10 + volume);
    }
    // A rest or key off is refused when it carries a volume suffix.
    if (body == ".") return colon == std::string::npos;
    if (body == "=") {
        cell->note = KEY_OFF;
        return colon == std::string::npos;
    }
    // Chords are tried first. They start with an uppercase letter, which drums and notes never do.
    if (parse_chord(body, cell)) return 1;
    // Single-letter tokens are drums. Notes such as "a3" have at least two characters, so the two
    // never clash.
    if (body.size() == 1)
        for (const KitDrum& drum : kit)
            if (drum.letter == body[0]) {
                cell->instrument = (uint8_t)drum.instrument;
                cell->note = (uint8_t)parse_note(drum.note);
                return 1;
            }
    cell->note = (uint8_t)parse_note(body);
    cell->instrument = (uint8_t)instrument;
    // A plain note needs the part's instrument, so in a drum-only part (instrument 0) it fails.
    return cell->note != 0 && instrument != 0;
}

static std::vector<std::string> split_tokens(const char* text) {
    std::vector<std::string> tokens;
    std::istringstream in(text);
    std::string token;
    while (in >> token)
        if (token != "|") tokens.push_back(token);
    return tokens;
}

int score_to_pattern(const PatternScore& score, XmPattern* pattern, std::string* error) {
    // Every cell starts empty, so rows between tokens and channels without a part carry nothing.
    pattern->cells.assign(MODULE_ROWS * MODULE_CHANNELS, XmCell{});
    for (int channel = 0; channel < MODULE_CHANNELS; channel++) {
        const Part& part = score.parts[channel];
        // A null token string counts as empty and leaves the channel silent.
        std::vector<std::string> tokens = split_tokens(part.tokens ? part.tokens : "");
        if (tokens.empty()) continue;
        std::string where = std::string(score.name) + ", channel " + std::to_string(channel + 1);
        // The token count must divide 64. With 32 tokens each gets two rows; 3 tokens would be
        // refused.
        if (MODULE_ROWS % tokens.size() != 0) {
            *error = where + ": " + std::to_string(tokens.size()) + " tokens do not divide 64 rows";
            return 0;
        }
        int rows_per_token = MODULE_ROWS / (int)tokens.size();
        for (size_t i = 0; i < tokens.size(); i++) {
            // Token i lands on row i × rows_per_token. The rows in between keep their empty cells,
            // so the earlier note goes on.
            XmCell* cell = &pattern->cells[i * rows_per_token * MODULE_CHANNELS + channel];
            if (!parse_token(tokens[i], part.instrument, cell)) {
                *error = where + ": cannot read \"" + tokens[i] + "\"";
                return 0;
            }
        }
    }
    return 1;
}
