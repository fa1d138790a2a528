// Deterministic sound building blocks. Only exactly rounded operations are used
// (+, -, *, /, floor, ldexp; no library sine or exponential), so the
// samples come out bit-identical on every machine and compiler setting.
#pragma once
#include <cstdint>
#include <vector>

// sin(2 pi turns), by range reduction and a polynomial accurate to about 1e-9.
double sine_turns(double turns);
// 2 to the power x.
double power_of_two(double x);
// Amplitude that halves every half_life seconds, at time t seconds.
double decay(double t, double half_life);

// White noise in [-1, 1) from a fixed seed.
struct Noise {
    uint32_t state;
};
double noise_next(Noise* noise);

// One harmonic of a looped tone: cycles whole periods per loop.
struct Partial {
    int cycles;
    double amplitude;
};
// A loop of length frames holding the sum of the partials (cosine phase for the
// even-numbered ones gives a less spiky wave than all in sine phase).
std::vector<double> additive_loop(int length, const std::vector<Partial>& partials);

// Scales the signal so that its largest magnitude is peak (0..1).
void normalise(std::vector<double>* signal, double peak);
// Rounds a signal in [-1, 1] to signed 8-bit frames.
std::vector<int8_t> to_8bit(const std::vector<double>& signal);
