/*
 * Drives run_timeline one frame at a time with a FrameTime of time, song order, row and whole
 * seconds. It then checks the shared timeline state and the pixels on the global canvas. The
 * fixture zeroes the Timeline and the two rotated clouds before each test, and the canvas is
 * cleared before every frame, so ink() counts only the last frame. play() runs scripted steps
 * without any reset between them, so each step's fade counters build on the previous step's.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "driver/timeline.h"
#include "effects/canvas.h"
#include "effects/font.h"
#include "support/scene_tables.h"

namespace {

class TimelineRun : public ::testing::Test {
protected:
    void SetUp() override {
        prepare_scene_tables();
        timeline = Timeline{};
        // The clouds the scenes rotate start unrotated, as after start-up.
        for (SceneCloud k : {CLOUD_MORPH_TARGET, CLOUD_TORUS})
            std::memset(scene_clouds[k].transformed_vertices, 0, sizeof(Vertex) * scene_clouds[k].vertex_count);
    }

    // Runs frames at one position, each on a clear canvas.
    static void run(int32_t order, int32_t row, uint32_t seconds, int32_t frames = 1, float time_s = 1.0f) {
        for (int32_t f = 0; f < frames; f++) {
            std::memset(canvas, 0, CANVAS_SIZE);
            FrameTime t{time_s, order, row, seconds};
            run_timeline(&t);
        }
    }
    // Cues are numbered from 1 in these tests, so cue n is cues[n - 1].
    static int32_t fade(int32_t cue) { return timeline.cues[cue - 1].fade; }
    static int32_t ink() {
        int32_t n = 0;
        for (int32_t i = 0; i < CANVAS_SIZE; i++) n += canvas[i] != 0;
        return n;
    }
};

// One scripted stretch of frames and the fade counters of some cues after it.
struct Step {
    // order and row give the frame's position, seconds gives the song time, and frames gives how
    // many frames run before the fades are checked.
    int32_t order, row;
    uint32_t seconds;
    int32_t frames;
    std::vector<std::pair<int32_t, int32_t>> fades;  // cue, expected counter
};

void play(const std::vector<Step>& script) {
    for (size_t s = 0; s < script.size(); s++) {
        const Step& k = script[s];
        for (int32_t f = 0; f < k.frames; f++) {
            std::memset(canvas, 0, CANVAS_SIZE);
            FrameTime t{1.0f, k.order, k.row, k.seconds};
            run_timeline(&t);
        }
        for (auto [cue, expected] : k.fades)
            EXPECT_EQ(timeline.cues[cue - 1].fade, expected) << "step " << s << " cue " << cue;
    }
}

TEST_F(TimelineRun, OpeningTitlesEnterBySongTimeAndLeaveInOrder4) {
    // Cue 1 waits for second 2, then rises one a frame and holds at 255. In order 4, row 0 keeps
    // every title. From row 1, cue 1 falls one a frame, cue 2 has turned down by row 17, and cues
    // 3 and 4 have turned down by row 49.
    play({
        {0, 0, 1, 5, {{1, 0}, {2, 0}}},                 // not active until second 2
        {0, 5, 2, 1, {{1, 1}, {2, 0}}},                 // first active frame
        {0, 9, 2, 254, {{1, 255}}},                     // full after 255 frames
        {1, 0, 4, 3, {{1, 255}, {2, 3}, {3, 0}}},
        {2, 0, 8, 1, {{2, 4}, {3, 1}, {4, 1}}},
        {4, 0, 8, 1, {{1, 255}, {2, 5}, {3, 2}, {4, 2}}}, // row 0 leaves them in
        {4, 1, 8, 1, {{1, 254}, {2, 6}}},
        {4, 17, 8, 1, {{1, 253}, {2, 5}, {3, 4}, {4, 4}}},
        {4, 49, 8, 1, {{1, 252}, {2, 4}, {3, 3}, {4, 3}}},
        {4, 60, 9, 300, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}},
    });
}

TEST_F(TimelineRun, ACueDrawsFromItsSecondActiveFrame) {
    // The first active frame only raises the fade to 1; drawing starts on the second.
    run(0, 0, 2);
    EXPECT_EQ(ink(), 0);
    run(0, 0, 2);
    EXPECT_GT(ink(), 0);
    // Once they have left, the titles never come back, not even when the song wraps.
    run(4, 63, 9, 300);
    run(0, 60, 90);
    EXPECT_EQ(ink(), 0);
}

TEST_F(TimelineRun, CreditsAndTrousersLine) {
    // Credits move two a frame, so three frames give 6. Cue 7 falls two a frame once order 11 is
    // reached, and keeps falling after a return to order 10.
    play({
        {5, 0, 0, 3, {{5, 6}, {6, 0}}},
        {6, 0, 0, 1, {{5, 4}, {6, 2}}},  // both credits in order 6: one leaves, one enters
        {6, 1, 0, 1, {{5, 2}, {6, 4}}},
        {7, 0, 0, 1, {{5, 2}, {6, 2}}},  // the code credit is no longer active
        {7, 1, 0, 5, {{5, 2}, {6, 0}}},
        {10, 0, 0, 200, {{7, 255}}},
        {11, 0, 0, 1, {{7, 253}}},
        {10, 0, 0, 1, {{7, 251}}},  // the flag stays set
    });
}

TEST_F(TimelineRun, TorusWordsEnterByRowAndLeaveTogether) {
    // Cue 8 rises one a frame. Cues 9 to 12 rise six a frame, starting at rows 1, 17, 33 and 49.
    play({
        {18, 0, 0, 1, {{8, 1}, {9, 0}}},
        {18, 1, 0, 2, {{8, 3}, {9, 12}, {10, 0}}},
        {18, 17, 0, 1, {{8, 4}, {9, 18}, {10, 6}, {11, 0}}},
        {18, 33, 0, 1, {{8, 5}, {9, 24}, {10, 12}, {11, 6}, {12, 0}}},
        {18, 49, 0, 1, {{8, 6}, {9, 30}, {10, 18}, {11, 12}, {12, 6}}},
        // first frame of order 19: the illusion line still grows, the words shrink
        {19, 0, 0, 1, {{8, 7}, {9, 24}, {10, 12}, {11, 6}, {12, 0}}},
        {19, 0, 0, 1, {{8, 6}, {9, 18}, {10, 6}, {11, 0}, {12, 0}}},
    });
}

TEST_F(TimelineRun, HelixTextsStayAndTheFinalTitleIsAlone) {
    play({
        {20, 0, 0, 1, {{13, 1}, {14, 1}}},
        {22, 0, 0, 300, {{13, 255}, {14, 255}}},
        {23, 0, 0, 1, {{13, 255}, {14, 255}}},
    });
    // The expected canvas holds text_cues[14] alone at fade 255, so no other cue may draw in order
    // 23.
    std::vector<uint8_t> expected(CANVAS_SIZE, 0);
    const TextCue& c = text_cues[14];
    draw_text(expected.data(), c.x, c.y, c.text, c.chars_per_line, c.lines, 255, c.mode);
    EXPECT_GT(ink(), 0);
    EXPECT_EQ(std::memcmp(canvas, expected.data(), CANVAS_SIZE), 0);
}

TEST_F(TimelineRun, FirstFrameOfACloudSceneShowsOneCrossAtTheCentre) {
    for (int32_t order : {4, 18}) {
        // Calling SetUp again makes each order start from zeroed clouds and a fresh Timeline.
        SetUp();
        run(order, 0, 0);
        std::vector<uint8_t> expected(CANVAS_SIZE, 0);
        // With the transformed vertices zeroed, the expected first frame is a five-pixel cross at
        // (160, 100).
        for (auto [x, y] : {std::pair{160, 100}, {159, 100}, {161, 100}, {160, 99}, {160, 101}})
            expected[y * CANVAS_WIDTH + x] = 255;
        EXPECT_EQ(std::memcmp(canvas, expected.data(), CANVAS_SIZE), 0) << order;
        run(order, 0, 0);
        EXPECT_GT(ink(), 100) << order;  // the turned shape
    }
}

TEST_F(TimelineRun, MorphStagesTurnAndWrapGoingDown) {
    run(4, 0, 0, 3);  // order 4 turns the lattice but does not morph
    EXPECT_EQ(timeline.morph.t, 0.0f);
    EXPECT_EQ(timeline.morph.stage, 0);
    EXPECT_EQ(timeline.morph.direction, MORPH_UP);

    struct Turn {
        int32_t frame, stage, direction;
        float t;
    };
    // Stages turn about every 200 frames. An upward stage ends turned down with t at 0.995, and a
    // downward one ends turned up with t at 0. After stage 6 the stage wraps to 0 going down.
    const Turn turns[] = {
        {201, 1, MORPH_DOWN, 0.995f}, {401, 2, MORPH_UP, 0.0f},   {602, 3, MORPH_DOWN, 0.995f},
        {802, 4, MORPH_UP, 0.0f},     {1003, 5, MORPH_DOWN, 0.995f}, {1203, 6, MORPH_UP, 0.0f},
        {1404, 0, MORPH_DOWN, 0.995f},  // the wrap keeps the direction turning: down
    };
    int32_t frame = 0;
    for (const Turn& turn : turns) {
        int32_t stage = timeline.morph.stage;
        // The 2000 cap ends the loop if a stage never turns. The orders cycle from 5 to 9.
        while (timeline.morph.stage == stage && frame < 2000) {
            run(5 + frame % 5, 0, 0);
            frame++;
        }
        EXPECT_EQ(frame, turn.frame);
        EXPECT_EQ(timeline.morph.stage, turn.stage) << turn.frame;
        EXPECT_EQ(timeline.morph.direction, turn.direction) << turn.frame;
        EXPECT_EQ(timeline.morph.t, turn.t) << turn.frame;
    }
    // After the wrap the cloud jumps straight to the plane.
    const Vertex& v = scene_clouds[CLOUD_MORPH_TARGET].base_vertices[899];
    EXPECT_NEAR(v.x, 14.0f, 0.01f);
    EXPECT_NEAR(v.y, 0.0f, 0.01f);
    EXPECT_NEAR(v.z, 14.0f, 0.01f);
}

TEST_F(TimelineRun, AnglesWrapPast359) {
    struct Case {
        int32_t order;
        float a1, a2, a3;
        float after_1, after_2, after_3;
    };
    // Order 4 adds 1, 1.2 and 1.3, and order 18 adds 1.5, 1.7 and 1.8. A sum above 359 becomes
    // exactly 0 instead of losing 360: 358 + 1.3 gives 0, while 358 + 1 stays at 359.
    const Case cases[] = {
        {4, 358.0f, 358.8f, 1.0f, 359.0f, 0.0f, 2.3f},
        {4, 359.0f, 0.0f, 357.0f, 0.0f, 1.2f, 358.3f},
        {4, 1.0f, 2.0f, 358.0f, 2.0f, 3.2f, 0.0f},
        {18, 357.5f, 357.5f, 357.0f, 359.0f, 0.0f, 358.8f},
        {18, 359.0f, 1.0f, 358.0f, 0.0f, 2.7f, 0.0f},
    };
    for (const Case& k : cases) {
        timeline.angle_1 = k.a1;
        timeline.angle_2 = k.a2;
        timeline.angle_3 = k.a3;
        run(k.order, 10, 0);
        EXPECT_EQ(timeline.angle_1, k.after_1) << k.a1;
        EXPECT_EQ(timeline.angle_2, k.after_2) << k.a2;
        EXPECT_EQ(timeline.angle_3, k.after_3) << k.a3;
    }
}

TEST_F(TimelineRun, TunnelStepCyclesAndWobbleStartsInOrder14) {
    const float cycle[5] = {0.2f, 0.4f, 0.6f, 0.8f, 0.0f};
    for (int32_t f = 0; f < 12; f++) {
        run(12, 0, 0, 1, 3.0f);
        // The step rises 0.2 a frame and returns to 0 after 0.8, a five-frame cycle.
        EXPECT_EQ(timeline.tunnel_step, cycle[f % 5]) << f;
    }
    EXPECT_GT(ink(), 0);
    // In order 12, phase 1 follows the frame time and phase 2 stays 0. Order 14 sets both phases,
    // and order 16 leaves them unchanged.
    EXPECT_EQ(timeline.tunnel_phase_1, 3.0f);
    EXPECT_EQ(timeline.tunnel_phase_2, 0.0f);
    run(14, 0, 0, 1, 4.0f);
    EXPECT_EQ(timeline.tunnel_phase_2, 10.0f);
    run(16, 0, 0, 1, 5.0f);  // the phases keep their last values
    EXPECT_EQ(timeline.tunnel_phase_1, 4.0f);
}

TEST_F(TimelineRun, EmptyOrdersDrawNothing) {
    // At second 0 no title is active yet, so none of these orders may draw.
    for (int32_t order : {0, 1, 2, 3, 24, 255}) {
        run(order, 20, 0);
        EXPECT_EQ(ink(), 0) << order;
    }
}

}  // namespace
