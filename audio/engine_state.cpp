// Output-rate values, preset for 44,100 Hz so the mixer works before a device opens.
#include "audio/engine_state.h"

int32_t output_rate = 44100;
float inverse_rate = 1.0f / 44100.0f;
int32_t ramp_frames = 128;
float inverse_ramp_frames = 1.0f / 128.0f;

bool set_output_rate(int32_t rate) {
    if (rate < 1) return false;
    output_rate = rate;
    inverse_rate = 1.0f / static_cast<float>(rate);
    ramp_frames = static_cast<int32_t>(int64_t{rate} * 128 / 44100);
    inverse_ramp_frames = ramp_frames > 0 ? 1.0f / static_cast<float>(ramp_frames) : 0.0f;
    return true;
}
