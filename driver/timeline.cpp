#include "driver/timeline.h"

#include <cmath>

#include "effects/canvas.h"
#include "effects/font.h"
#include "effects/plot.h"
#include "effects/rings.h"
#include "effects/rotation.h"

Timeline timeline;

// Cue numbers as the timeline counts them, 1..15.
static const TextCue& cue(int32_t number) { return text_cues[number - 1]; }
static TextCueState& cue_state(int32_t number) { return timeline.cues[number - 1]; }

static void set_cue_flag(int32_t number) { cue_state(number).fading_out = 1; }

// One active frame of a cue: draw at the current fade, then step it toward 255 or 0.
static void update_cue(int32_t number) {
    const TextCue& c = cue(number);
    TextCueState& s = cue_state(number);
    if (s.fade > 0) draw_text(canvas, c.x, c.y, c.text, c.chars_per_line, c.lines, s.fade, c.mode);
    s.fade += s.fading_out ? -c.step : c.step;
    if (s.fade > 255) s.fade = 255;
    if (s.fade < 0) s.fade = 0;
}

// Angles are stored as floats after a double sum and wrap to 0 past 359.
static float advance_angle(float angle, double step) {
    float next = (float)(angle + step);
    return next > 359.0f ? 0.0f : next;
}

static void advance_angles(double step_1, double step_2, double step_3) {
    timeline.angle_1 = advance_angle(timeline.angle_1, step_1);
    timeline.angle_2 = advance_angle(timeline.angle_2, step_2);
    timeline.angle_3 = advance_angle(timeline.angle_3, step_3);
}

static void next_morph_stage(MorphState* m, int32_t direction, float t) {
    m->stage = m->stage + 1 > 6 ? 0 : m->stage + 1;
    m->direction = direction;
    m->t = t;
}

// The direction is not reset when the stage wraps, so the second pass runs the
// pairs the other way round and the shapes jump at each turn.
static void advance_morph(MorphState* m) {
    if (m->direction == MORPH_UP) m->t = (float)(m->t + 0.005);
    if (m->t > 1.0f) next_morph_stage(m, MORPH_DOWN, 1.0f);
    if (m->direction == MORPH_DOWN) m->t = (float)(m->t - 0.005);
    if (m->t < 0.0f) next_morph_stage(m, MORPH_UP, 0.0f);
}

// The pair of each stage: w = 0 shows the first, w = 1 the second.
static const SceneCloud MORPH_PAIRS[7][2] = {
    {CLOUD_LATTICE, CLOUD_PLANE},            // 0
    {CLOUD_CYLINDER, CLOUD_PLANE},           // 1
    {CLOUD_CYLINDER, CLOUD_SPHERE},          // 2
    {CLOUD_TORUS, CLOUD_SPHERE},             // 3
    {CLOUD_TORUS, CLOUD_WARPED_TORUS},       // 4
    {CLOUD_DOUBLE_CONE, CLOUD_WARPED_TORUS}, // 5
    {CLOUD_DOUBLE_CONE, CLOUD_LATTICE},      // 6
};

static void morphing_cloud_scene(const FrameTime* time) {
    MorphState* m = &timeline.morph;
    if (time->order >= 5) advance_morph(m);
    float w = (float)(0.5 - 0.5 * std::cos(m->t * 3.141592654));  // eases in and out
    PointCloud* target = &scene_clouds[CLOUD_MORPH_TARGET];
    morph_cloud(target, &scene_clouds[MORPH_PAIRS[m->stage][0]], &scene_clouds[MORPH_PAIRS[m->stage][1]], w);
    // The plot shows last frame's rotation; the first frame shows the zeroed vertices.
    plot_cloud(canvas, target, 255);
    rotate_cloud(target, (int32_t)timeline.angle_1, (int32_t)timeline.angle_2, (int32_t)timeline.angle_3);
    advance_angles(1.0, 1.2, 1.3);
}

static void tunnel_scene(const FrameTime* time) {
    timeline.tunnel_phase_1 = time->time_s;
    if (time->order == 14 || time->order == 15) timeline.tunnel_phase_2 = (float)(time->time_s * 2.5);
    // The fifth float sum lies just above 1, so the step cycles through five values.
    double step = timeline.tunnel_step + 0.2;
    timeline.tunnel_step = step > 1.0 ? 0.0f : (float)step;
    double phase_1 = timeline.tunnel_phase_1, phase_2 = timeline.tunnel_phase_2;
    // The ring terms depend on i only, the wobble terms on j only.
    int32_t ring_x[30], ring_y[30];
    for (int32_t i = -15; i < 15; i++) {
        ring_x[i + 15] = (int32_t)(std::sin(i * 0.31415926540000005 + phase_1) * 16);
        ring_y[i + 15] = (int32_t)(std::cos(i * 0.31415926540000005 + phase_1) * 16);
    }
    for (int32_t j = -15; j < 15; j++) {
        double wobble_x = std::sin(j * 0.10461503537820001 + phase_2) * 12;
        double wobble_y = std::cos(j * 0.10461503537820001 + 2 * phase_2) * 9;
        float z = (float)(int32_t)((j + (double)timeline.tunnel_step) * -8);
        for (int32_t i = 0; i < 30; i++) {
            float x = (float)(int32_t)(wobble_x + ring_x[i]);
            float y = (float)(int32_t)(ring_y[i] + wobble_y);
            plot_point(canvas, x, y, z, 255);
        }
    }
}

static void opening_titles(const FrameTime* time) {
    if (time->order == 4) {
        static const int32_t LEAVE_AFTER_ROW[4] = {0, 16, 32, 48};
        for (int32_t k = 0; k < 4; k++)
            if (time->row > LEAVE_AFTER_ROW[k]) set_cue_flag(1 + k);
    }
    static const uint32_t ENTER_AFTER_SECOND[4] = {1, 3, 5, 7};
    for (int32_t k = 0; k < 4; k++)
        if (time->whole_seconds > ENTER_AFTER_SECOND[k]) update_cue(1 + k);
}

// A credit fades in over its first order and out over its second.
static void credit(const FrameTime* time, int32_t number, int32_t first_order) {
    if (time->order == first_order + 1) set_cue_flag(number);
    if (time->order == first_order || time->order == first_order + 1) update_cue(number);
}

static void torus_scene(const FrameTime* time) {
    update_cue(8);
    if (time->order == 19)
        for (int32_t number = 9; number <= 12; number++) set_cue_flag(number);
    static const int32_t ENTER_AFTER_ROW[4] = {0, 16, 32, 48};
    for (int32_t k = 0; k < 4; k++)
        if (time->row > ENTER_AFTER_ROW[k] || time->order == 19) update_cue(9 + k);
    advance_angles(1.5, 1.7, 1.8);
    PointCloud* torus = &scene_clouds[CLOUD_TORUS];
    // Zooms in across each pattern and snaps back when the next begins.
    plot_cloud_zoom(canvas, torus, 255, (time->row + 32) * 16, -400);
    int32_t a = (int32_t)(180 - 0.5 * timeline.angle_1);
    int32_t b = (int32_t)(0.2 * (int32_t)timeline.angle_2 + 90);
    rotate_cloud(torus, a, b, (int32_t)timeline.angle_3);
}

static void helix_scene(const FrameTime* time) {
    float p = time->time_s * 5.0f;
    for (int32_t i = -15; i < 15; i++) {
        double a = i * 0.31415926540000005 + p;
        plot_point(canvas, (float)(int32_t)(std::cos(a) * 16), (float)i, (float)(int32_t)(std::sin(a) * 16), 255);
    }
    update_cue(13);
    update_cue(14);
}

static void final_title() {
    const TextCue& c = cue(15);
    draw_text(canvas, c.x, c.y, c.text, c.chars_per_line, c.lines, 255, c.mode);
}

void run_timeline(const FrameTime* time) {
    int32_t order = time->order;
    if (order == 16 || order == 17) draw_rings(time->time_s);
    if (order >= 4 && order <= 9) morphing_cloud_scene(time);
    if (order >= 12 && order <= 15) tunnel_scene(time);
    opening_titles(time);
    credit(time, 5, 5);
    credit(time, 6, 6);
    credit(time, 7, 10);
    if (order == 18 || order == 19) torus_scene(time);
    // After the torus scene, so the illusion line still grows in order 19's first frame.
    if (order == 19) set_cue_flag(8);
    if (order >= 20 && order <= 22) helix_scene(time);
    if (order == 23) final_title();
}
