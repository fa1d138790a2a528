// The plain inner loops: the reference every vector loop must match bit for bit.
#include "audio/mix_span.h"

// Linear interpolation with the top 31 bits of the fraction; exact in double.
static inline double interpolate(const int16_t* data, uint64_t position) {
    int64_t i = static_cast<int32_t>(position >> 32);  // -1 after a ping-pong turn at frame 0
    double s0 = data[i];
    double s1 = data[i + 1];
    double w = static_cast<double>(static_cast<uint32_t>(position) >> 1) * 0x1p-31;
    return s0 + w * (s1 - s0);
}

uint64_t mix_span_plain(const int16_t* data, uint64_t position, uint64_t delta, double gain_left,
                        double gain_right, float* out, uint32_t n, int64_t) {
    for (uint32_t f = 0; f < n; f++, out += 2) {
        double v = interpolate(data, position);
        out[0] = static_cast<float>(static_cast<double>(out[0]) + v * gain_left);
        out[1] = static_cast<float>(static_cast<double>(out[1]) + v * gain_right);
        position += delta;
    }
    return position;
}

uint64_t mix_span_ramp(const int16_t* data, uint64_t position, uint64_t delta, double* gain_left,
                       double* gain_right, double change_left, double change_right, float* out,
                       uint32_t n) {
    double left = *gain_left, right = *gain_right;
    for (uint32_t f = 0; f < n; f++, out += 2) {
        double v = interpolate(data, position);
        out[0] = static_cast<float>(static_cast<double>(out[0]) + v * left);
        out[1] = static_cast<float>(static_cast<double>(out[1]) + v * right);
        left += change_left;
        right += change_right;
        position += delta;
    }
    *gain_left = left;
    *gain_right = right;
    return position;
}
