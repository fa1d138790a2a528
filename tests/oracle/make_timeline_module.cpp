// Writes a small XM module for timeline comparisons: two channels, no instruments,
// only effects whose timing independent players agree on (speed, BPM, B, D).
//   make_timeline_module OUT.xm
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

struct Command {
    int row, channel;
    uint8_t effect, parameter;
};

struct PatternSpec {
    int rows;
    std::vector<Command> commands;
};

// Row 12 of pattern 0 breaks alone; row 20 of pattern 1 has a break then a jump (the
// jump wins: row 0), row 5 of pattern 2 a jump then a break (the break keeps the jump's
// order). Pattern 3 runs to its end and the song goes on at its restart position.
static const PatternSpec patterns[] = {
    {16, {{0, 0, 0xF, 0x06}, {4, 1, 0xF, 0x03}, {8, 0, 0xF, 0x96}, {12, 1, 0xD, 0x08}}},
    {32, {{0, 0, 0xF, 0x04}, {10, 1, 0xF, 0xAF}, {20, 0, 0xD, 0x16}, {20, 1, 0xB, 0x02}}},
    {20, {{0, 1, 0xF, 0x7E}, {3, 0, 0xF, 0x02}, {5, 0, 0xB, 0x04}, {5, 1, 0xD, 0x04}}},
    {24, {{6, 0, 0xF, 0xD2}, {8, 1, 0xF, 0x05}, {20, 0, 0xF, 0x62}}},
};
static const uint8_t orders[] = {0, 1, 2, 1, 3};
static constexpr uint16_t RESTART_POSITION = 1;
static constexpr int CHANNELS = 2;

static void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(v & 255);
    out.push_back((v >> 8) & 255);
}

static void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

static void put_header(std::vector<uint8_t>& out) {
    const char* id = "Extended Module: timeline check";
    out.insert(out.end(), id, id + std::strlen(id));
    out.resize(37, ' ');
    out.push_back(0x1A);
    const char* tracker = "make_timeline_module";
    out.insert(out.end(), tracker, tracker + std::strlen(tracker));
    out.resize(58, ' ');
    put16(out, 0x0104);
    put32(out, 276);
    put16(out, sizeof orders);
    put16(out, RESTART_POSITION);
    put16(out, CHANNELS);
    put16(out, sizeof patterns / sizeof patterns[0]);
    put16(out, 0);  // instruments
    put16(out, 1);  // linear frequency table
    put16(out, 6);  // speed
    put16(out, 125);  // BPM
    for (int i = 0; i < 256; i++) out.push_back(i < (int)sizeof orders ? orders[i] : 0);
}

// Packed cells: 0x80 alone is empty, 0x98 carries an effect and its parameter.
static void put_pattern(std::vector<uint8_t>& out, const PatternSpec& pattern) {
    std::vector<uint8_t> data;
    for (int row = 0; row < pattern.rows; row++) {
        for (int c = 0; c < CHANNELS; c++) {
            const Command* found = nullptr;
            for (const Command& command : pattern.commands)
                if (command.row == row && command.channel == c) found = &command;
            if (!found) {
                data.push_back(0x80);
                continue;
            }
            data.push_back(0x98);
            data.push_back(found->effect);
            data.push_back(found->parameter);
        }
    }
    put32(out, 9);
    out.push_back(0);
    put16(out, pattern.rows);
    put16(out, data.size());
    out.insert(out.end(), data.begin(), data.end());
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_timeline_module OUT.xm\n");
        return 2;
    }
    std::vector<uint8_t> out;
    put_header(out);
    for (const PatternSpec& pattern : patterns) put_pattern(out, pattern);
    FILE* file = std::fopen(argv[1], "wb");
    if (!file) return 1;
    bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return std::fclose(file) == 0 && written ? 0 : 1;
}
