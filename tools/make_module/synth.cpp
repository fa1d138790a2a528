/*
 * Builds sound from exactly rounded arithmetic: a sine and a power of two from truncated series,
 * xorshift noise, additive looped tones, peak scaling and 8-bit rounding. A tone from
 * additive_loop can exceed 1 in magnitude, so it goes through normalise before to_8bit, which
 * clamps anything beyond ±127.
 */
#include "tools/make_module/synth.h"

#include <cmath>

static const double PI = 3.14159265358979323846;
static const double LN2 = 0.69314718055994530942;

double sine_turns(double turns) {
    double x = turns - std::floor(turns);  // 0 <= x < 1
    if (x > 0.5) x -= 1.0;                 // -0.5 < x <= 0.5
    // Folding leaves |x| <= 0.25, so |a| <= pi/2 and seven series terms after the first, up to
    // a^15, are enough.
    if (x > 0.25) x = 0.5 - x;             // sin is symmetric about a quarter turn
    if (x < -0.25) x = -0.5 - x;
    double a = 2.0 * PI * x, a2 = a * a;
    double term = a, sum = a;
    for (int n = 1; n <= 7; n++) {
        term = -term * a2 / ((2.0 * n) * (2.0 * n + 1.0));
        sum += term;
    }
    return sum;
}

double power_of_two(double x) {
    double whole = std::floor(x);
    // The fraction times ln 2 is below 0.7, so 18 terms of the exponential series converge; ldexp
    // then applies the whole part exactly. Example: x = -1.5 gives whole -2, sum about 1.4142,
    // result about 0.3536.
    double y = (x - whole) * LN2, term = 1.0, sum = 1.0;
    for (int n = 1; n <= 18; n++) {
        term = term * y / n;
        sum += term;
    }
    return std::ldexp(sum, (int)whole);
}

double decay(double t, double half_life) { return power_of_two(-t / half_life); }

double noise_next(Noise* noise) {
    uint32_t x = noise->state;  // xorshift32
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // A state of 0 stays 0 forever, so the seed must be nonzero.
    noise->state = x;
    return (double)x / 2147483648.0 - 1.0;
}

std::vector<double> additive_loop(int length, const std::vector<Partial>& partials) {
    std::vector<double> out(length, 0.0);
    for (const Partial& p : partials)
        for (int i = 0; i < length; i++) {
            // Even cycle counts get a quarter-turn offset, which puts them in cosine phase.
            double phase = (double)p.cycles * i / length + (p.cycles % 2 ? 0.0 : 0.25);
            out[i] += p.amplitude * sine_turns(phase);
        }
    return out;
}

void normalise(std::vector<double>* signal, double peak) {
    double largest = 0.0;
    for (double v : *signal) largest = std::fmax(largest, std::fabs(v));
    // An all-zero signal is left as it is instead of dividing by zero.
    if (largest == 0.0) return;
    for (double& v : *signal) v = v * peak / largest;
}

std::vector<int8_t> to_8bit(const std::vector<double>& signal) {
    std::vector<int8_t> out(signal.size());
    for (size_t i = 0; i < signal.size(); i++) {
        // Rounds half up and clamps to -127..127, so -128 is never produced.
        double v = std::floor(signal[i] * 127.0 + 0.5);
        out[i] = (int8_t)(v > 127.0 ? 127 : v < -127.0 ? -127 : v);
    }
    return out;
}
