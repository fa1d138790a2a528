// The capture run from start-up over the embedded module: what each frame shows, how
// many frames there are, and the sound heard with them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "audio/block_ring.h"
#include "audio/voice.h"
#include "driver/capture.h"
#include "effects/canvas.h"
#include "player/loader.h"

namespace {

constexpr int32_t NOISE_MAX = 95;  // noise indices are 0..95; titles and clouds draw above

// What a test needs of one composed frame.
struct FrameFacts {
    FrameTime time;
    int32_t max_index;
    int32_t ink_in_first_title_rows;  // indices above the noise in rows 40..55
    int32_t ink_above_titles;         // indices above the noise in rows 0..35
    int32_t near_white;               // indices 224 and up
    double luma;                      // mean of the colours
};

struct RowStart {
    int32_t order, row;
    int64_t frame;
};

Song* song;
std::vector<FrameFacts> facts;
int64_t frames_made;

bool record(int64_t, const FrameTime* time, void*) {
    FrameFacts f{*time, 0, 0, 0, 0, 0.0};
    for (int32_t y = 0; y < CANVAS_HEIGHT; y++)
        for (int32_t x = 0; x < CANVAS_WIDTH; x++) {
            int32_t v = previous_frame[y * CANVAS_WIDTH + x];
            uint32_t p = frame_pixels[y * CANVAS_WIDTH + x];
            if (v > f.max_index) f.max_index = v;
            if (v > NOISE_MAX && y >= 40 && y < 56) f.ink_in_first_title_rows++;
            if (v > NOISE_MAX && y < 36) f.ink_above_titles++;
            if (v >= 224) f.near_white++;
            f.luma += 0.299 * (p >> 16 & 255) + 0.587 * (p >> 8 & 255) + 0.114 * (p & 255);
        }
    f.luma /= CANVAS_SIZE;
    facts.push_back(f);
    return true;
}

bool keep_sound(const int16_t* frames, int32_t n, void* context) {
    auto* samples = (std::vector<int16_t>*)context;
    samples->insert(samples->end(), frames, frames + (size_t)n * 2);
    return true;
}

// Where each row starts, in frames from the song's start, by ticking the sequencer
// alone for seconds of song time.
std::vector<RowStart> row_starts(int32_t seconds) {
    std::vector<RowStart> starts;
    engine_set_rate(CAPTURE_RATE);
    reset_voice_table();
    engine_start_song(song);
    for (int64_t frame = 0; frame < (int64_t)seconds * CAPTURE_RATE; frame += song->tick_frames) {
        bool row_tick = song->tick == 0;
        song->tick_handler(song);
        if (row_tick) starts.push_back({song->order, song->row, frame});
    }
    engine_release_song();
    return starts;
}

// The frame count worked out from the rows alone: frame k hears the 884-frame block
// its device frame falls in, and that block reports the row playing at its end.
int64_t expected_frames(const std::vector<RowStart>& starts, int32_t fps) {
    bool armed = false;
    size_t current = 0;
    for (int64_t k = 0;; k++) {
        int64_t block_end = ((int64_t)k * CAPTURE_RATE / fps / 884 + 1) * 884;
        while (current + 1 < starts.size() && starts[current + 1].frame < block_end) current++;
        const RowStart& heard = starts[current];
        if (armed && heard.order == 0 && heard.row > 55) return k + 1;
        if (heard.order == 23 && heard.row > 55) armed = true;
        if (current + 1 == starts.size()) return -1;
    }
}

class CaptureRun : public testing::Test {
protected:
    static void SetUpTestSuite() {
        song = capture_prepare();
        ASSERT_NE(song, nullptr);
        frames_made = capture_run(song, 60, 0, record, nullptr);
    }
    static void TearDownTestSuite() {
        song_free(song);
        song = nullptr;
    }
};

// The frames of one order, optionally only rows first..last.
std::vector<FrameFacts> frames_in(int32_t order, int32_t first = 0, int32_t last = 255) {
    std::vector<FrameFacts> chosen;
    for (const FrameFacts& f : facts)
        if (f.time.order == order && f.time.row >= first && f.time.row <= last) chosen.push_back(f);
    return chosen;
}

}  // namespace

TEST_F(CaptureRun, EndsWhereTheSongComesBackToItsFirstOrder) {
    ASSERT_GT(frames_made, 0);
    EXPECT_EQ((size_t)frames_made, facts.size());
    EXPECT_EQ(frames_made, expected_frames(row_starts(200), 60));
    const FrameFacts& last = facts.back();
    EXPECT_EQ(last.time.order, 0);
    EXPECT_EQ(last.time.row, 56);
}

TEST_F(CaptureRun, FramesFollowTheVirtualClock) {
    ASSERT_GT(facts.size(), 600u);
    for (int64_t k : {0, 1, 59, 60, 600}) EXPECT_EQ(facts[k].time.time_s, (float)((double)k / 60.0)) << k;
    // The device has played 735 frames per picture; a block of 884 is reported once heard.
    EXPECT_EQ(capture_device_frame(600, 60), 441000u);
    EXPECT_EQ(capture_device_frame(7, 144), 2143u);
}

TEST_F(CaptureRun, NoiseAloneBeforeTheFirstTitle) {
    int32_t seen = 0;
    for (const FrameFacts& f : frames_in(0))
        if (f.time.whole_seconds <= 1 && &f - &facts[0] < 600) {
            EXPECT_LE(f.max_index, NOISE_MAX) << f.time.row;
            seen++;
        }
    EXPECT_GT(seen, 60);
}

TEST_F(CaptureRun, TheOpeningTitleStandsInItsRowsOnceUnrolled) {
    // From order 2 the first title has grown to full ink; nothing draws above it.
    for (int32_t order : {2, 3}) {
        std::vector<FrameFacts> chosen = frames_in(order);
        ASSERT_FALSE(chosen.empty()) << order;
        for (const FrameFacts& f : chosen) {
            EXPECT_GT(f.ink_in_first_title_rows, 200) << order << ":" << f.time.row;
            EXPECT_EQ(f.ink_above_titles, 0) << order << ":" << f.time.row;
            EXPECT_LT(f.near_white, 1) << order << ":" << f.time.row;
        }
    }
}

TEST_F(CaptureRun, TheCloudsCrossesAppearInOrderFour) {
    std::vector<FrameFacts> chosen = frames_in(4, 2);
    ASSERT_FALSE(chosen.empty());
    for (const FrameFacts& f : chosen) EXPECT_GT(f.near_white, 0) << f.time.row;
    for (int32_t order = 0; order < 4; order++)
        for (const FrameFacts& f : frames_in(order)) ASSERT_EQ(f.near_white, 0) << order << ":" << f.time.row;
}

TEST_F(CaptureRun, ThePaletteFoldsToItsInverseLateInOrderFive) {
    std::vector<FrameFacts> early = frames_in(5, 4, 16), late = frames_in(5, 58, 63);
    ASSERT_FALSE(early.empty());
    ASSERT_FALSE(late.empty());
    for (const FrameFacts& f : early) EXPECT_LT(f.luma, 50.0) << f.time.row;
    for (const FrameFacts& f : late) EXPECT_GT(f.luma, 140.0) << f.time.row;
}

TEST_F(CaptureRun, FrameCountsFollowTheHeardBlocksAtAnyRate) {
    // At one frame a second no frame may see the last rows of the song's final
    // order, so the presentation goes round the song again, as the intro would.
    std::vector<RowStart> starts = row_starts(1500);
    for (int32_t fps : {60, 1, 7, 25, 144, 1000}) {
        int64_t frames = capture_sound(song, fps, 0, nullptr, nullptr);
        EXPECT_EQ(frames, expected_frames(starts, fps)) << fps;
        if (fps == 60) {
            EXPECT_EQ(frames, frames_made);
        }
    }
}

TEST_F(CaptureRun, SoundIsTheSongAsRenderedHoweverFarEachFrameMoves) {
    std::vector<int16_t> whole;
    int64_t rendered = render_song(song, CAPTURE_RATE, CAPTURE_RATE * 100, false, keep_sound, &whole);
    ASSERT_EQ(rendered, CAPTURE_RATE * 100);
    // One frame a second moves the device about 50 blocks at a time, past the ring's end.
    struct Case { int32_t fps; int64_t max_frames; };
    for (const Case& c : {Case{60, 0}, Case{1, 99}, Case{7, 600}, Case{1000, 90000}}) {
        std::vector<int16_t> heard;
        int64_t frames = capture_sound(song, c.fps, c.max_frames, keep_sound, &heard);
        ASSERT_GT(frames, 0) << c.fps;
        ASSERT_EQ(heard.size(), capture_device_frame(frames, c.fps) * 2) << c.fps;
        ASSERT_LE(heard.size(), whole.size());
        EXPECT_EQ(0, std::memcmp(heard.data(), whole.data(), heard.size() * 2)) << c.fps;
    }
}

TEST_F(CaptureRun, LimitsAndRefusals) {
    std::vector<int16_t> heard;
    EXPECT_EQ(capture_sound(song, 60, 10, keep_sound, &heard), 10);
    EXPECT_EQ(heard.size(), 7350u * 2);
    EXPECT_EQ(capture_sound(song, 0, 0, nullptr, nullptr), -1);
    EXPECT_EQ(capture_sound(song, CAPTURE_MAX_FPS + 1, 0, nullptr, nullptr), -1);
    EXPECT_EQ(capture_sound(nullptr, 60, 0, nullptr, nullptr), -1);
    EXPECT_EQ(capture_run(nullptr, 60, 1, nullptr, nullptr), -1);
    auto refuse = [](const int16_t*, int32_t, void*) { return false; };
    EXPECT_EQ(capture_sound(song, 60, 0, refuse, nullptr), -1);
}
