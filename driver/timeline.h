// The scene timeline: what each frame draws over the noise, keyed to the music
// position, and the small state it keeps from frame to frame.
#pragma once
#include <cstdint>

#include "driver/frame.h"
#include "effects/cloud.h"

// The clouds of the point-cloud scenes, built once at start-up.
enum SceneCloud {
    CLOUD_LATTICE,
    CLOUD_PLANE,
    CLOUD_CYLINDER,
    CLOUD_SPHERE,
    CLOUD_TORUS,
    CLOUD_WARPED_TORUS,
    CLOUD_DOUBLE_CONE,
    CLOUD_MORPH_TARGET,  // receives each morph result; starts as the lattice
    CLOUD_COUNT
};
extern PointCloud scene_clouds[CLOUD_COUNT];

// The constant part of one text entry.
struct TextCue {
    const char* text;
    int32_t x, y;
    int32_t chars_per_line;
    int32_t lines;
    int32_t mode;  // 0 scales columns toward the left edge, 1 does not
    int32_t step;  // fade change per active frame
};
constexpr int32_t TEXT_CUE_COUNT = 15;
extern const TextCue text_cues[TEXT_CUE_COUNT];  // cue n of the timeline is entry n - 1

// A text's fade: it grows by its step each active frame until the flag is set, then
// shrinks back to 0.
struct TextCueState {
    int32_t fade = 0;         // 0..255
    uint8_t fading_out = 0;   // set once, never cleared
};

constexpr int32_t MORPH_UP = 1;
constexpr int32_t MORPH_DOWN = -1;

struct MorphState {
    float t = 0.0f;             // 0..1 through the current pair
    int32_t stage = 0;          // 0..6, the pair of shapes
    int32_t direction = MORPH_UP;
};

struct Timeline {
    MorphState morph;
    // Degrees, shared by the point-cloud scene and the torus scene.
    float angle_1 = 0.0f, angle_2 = 0.0f, angle_3 = 0.0f;
    float tunnel_phase_1 = 0.0f, tunnel_phase_2 = 0.0f;
    float tunnel_step = 0.0f;  // cycles 0.2, 0.4, 0.6, 0.8, 0.0
    TextCueState cues[TEXT_CUE_COUNT];
};
extern Timeline timeline;  // "timeline = Timeline{};" starts it afresh

// Builds the seven shapes and the morph target, then copies the lattice into the
// target. Returns 1, or 0 when memory runs out.
int build_scene_clouds();

// Draws into canvas whatever the position selects and advances the timeline state.
// Needs the clouds, the glyphs and the rotation table built.
void run_timeline(const FrameTime* time);
