// Sample rates: a sample played at C-4 runs at 8363 frames per second, at C-5 at
// 16726. Drums are made at the rate of the note the drum kit plays them at. Tones are
// single loops whose period is 32 frames at their true pitch (C-4 gives C4), longer
// periods being brought back with the relative note, so note names sound as written.
#include "tools/make_module/instruments.h"

#include "tools/make_module/synth.h"

static const double RATE_C4 = 8363.0;
static const double RATE_C5 = 16726.0;

static XmInstrument one_shot(const char* name, const std::vector<double>& signal, uint8_t volume) {
    XmInstrument in{};
    in.name = name;
    in.data = to_8bit(signal);
    in.volume = volume;
    in.panning = 128;
    in.volume_envelope.sustain = -1;
    return in;
}

static XmInstrument looped(const char* name, const std::vector<double>& loop, uint8_t volume, int8_t relative_note,
                           XmEnvelope envelope, uint16_t fadeout) {
    XmInstrument in = one_shot(name, loop, volume);
    in.looped = true;
    in.loop_length = (uint32_t)loop.size();
    in.relative_note = relative_note;
    in.volume_envelope = envelope;
    in.fadeout = fadeout;
    return in;
}

// A falling sine: the pitch glides from start_hz + end_hz down to end_hz.
static std::vector<double> pitched_drum(int frames, double rate, double start_hz, double end_hz, double glide,
                                        double half_life) {
    std::vector<double> out(frames);
    double phase = 0.0;
    for (int i = 0; i < frames; i++) {
        double t = i / rate, tail = (double)(frames - i) / frames;
        out[i] = sine_turns(phase) * decay(t, half_life) * (tail < 0.1 ? tail * 10.0 : 1.0);
        phase += (end_hz + start_hz * decay(t, glide)) / rate;
    }
    return out;
}

// Noise with its low end removed by a first difference, then softened by a one-pole
// low-pass of the given weight (1 = no softening).
static std::vector<double> hiss(int frames, uint32_t seed, double smooth) {
    std::vector<double> out(frames);
    Noise noise{seed};
    double last = 0.0, low = 0.0;
    for (int i = 0; i < frames; i++) {
        double x = noise_next(&noise), high = x - last;
        last = x;
        low += (high - low) * smooth;
        out[i] = low;
    }
    return out;
}

static XmInstrument kick() {
    std::vector<double> body = pitched_drum(1300, RATE_C4, 130.0, 45.0, 0.018, 0.07);
    Noise click{7};
    for (int i = 0; i < 40; i++) body[i] += 0.3 * noise_next(&click) * (40 - i) / 40.0;
    normalise(&body, 1.0);
    return one_shot("kick", body, 64);
}

static XmInstrument snare() {
    std::vector<double> out = hiss(1500, 11, 0.6);
    for (int i = 0; i < 1500; i++) {
        double t = i / RATE_C5;
        double tone = 0.5 * (sine_turns(180.0 * t) + 0.6 * sine_turns(280.0 * t)) * decay(t, 0.015);
        out[i] = out[i] * 0.8 * decay(t, 0.03) + tone;
    }
    normalise(&out, 1.0);
    return one_shot("snare", out, 52);
}

static XmInstrument closed_hat() {
    std::vector<double> out = hiss(500, 23, 1.0);
    for (int i = 0; i < 500; i++) out[i] *= decay(i / RATE_C5, 0.008);
    normalise(&out, 1.0);
    return one_shot("closed hat", out, 34);
}

static XmInstrument open_hat() {
    std::vector<double> loop = hiss(768, 29, 0.9);
    normalise(&loop, 1.0);
    return looped("open hat", loop, 30, 0, {{{0, 64}, {3, 40}, {12, 14}, {20, 0}}, -1}, 0);
}

static XmInstrument crash(uint32_t frames) {
    std::vector<double> out = hiss((int)frames, 31, 0.75);
    double length_s = frames / RATE_C5;
    for (uint32_t i = 0; i < frames; i++) {
        double tail = (double)(frames - i) / frames;
        out[i] *= decay(i / RATE_C5, length_s / 4.0) * (tail < 0.2 ? tail * 5.0 : 1.0);
    }
    normalise(&out, 1.0);
    return one_shot("crash", out, 40);
}

// Three quick bursts and a short tail, like hands clapping together.
static XmInstrument clap() {
    std::vector<double> out = hiss(1200, 37, 0.5);
    for (int i = 0; i < 1200; i++) {
        double t = i / RATE_C5, burst = 0.0;
        for (int b = 0; b < 3; b++)
            if (t >= b * 0.008) burst = decay(t - b * 0.008, 0.003);
        if (t >= 0.024) burst = 0.7 * decay(t - 0.024, 0.025);
        out[i] *= burst;
    }
    normalise(&out, 1.0);
    return one_shot("clap", out, 46);
}

// Noise that swells over two bars (192 ticks at speed 3) and stops at the downbeat.
static XmInstrument riser() {
    std::vector<double> loop = hiss(768, 41, 0.35);
    normalise(&loop, 1.0);
    return looped("riser", loop, 36, 0, {{{0, 0}, {150, 30}, {188, 64}, {191, 0}}, -1}, 0);
}

static XmInstrument tom() {
    std::vector<double> out = pitched_drum(1100, RATE_C4, 90.0, 90.0, 0.04, 0.06);
    normalise(&out, 1.0);
    return one_shot("tom", out, 50);
}

// A saw with its upper harmonics rolled off; period 128 frames, so two octaves up.
static XmInstrument bass() {
    std::vector<Partial> partials;
    for (int k = 1; k <= 20; k++) partials.push_back({k, (k == 1 ? 1.6 : 1.0) / k / (1.0 + (k / 8.0) * (k / 8.0))});
    std::vector<double> loop = additive_loop(128, partials);
    normalise(&loop, 1.0);
    return looped("bass", loop, 54, 24, {{{0, 64}, {6, 46}, {24, 38}}, 2}, 1024);
}

// A narrow pulse (a quarter of the period high) for the driving parts.
static XmInstrument drive_bass() {
    std::vector<Partial> partials;
    for (int k = 1; k <= 24; k++) {
        double shape = sine_turns(k * 0.125);  // sin(pi k / 4): the pulse's spectrum
        partials.push_back({k, (k == 1 ? 1.5 : 1.0) * shape / k / (1.0 + (k / 10.0) * (k / 10.0))});
    }
    std::vector<double> loop = additive_loop(128, partials);
    normalise(&loop, 1.0);
    return looped("drive bass", loop, 62, 24, {{{0, 64}, {4, 40}, {12, 30}}, 2}, 2048);
}

// Half saw, half square: bright but hollow. Period 64 frames.
static XmInstrument lead() {
    std::vector<Partial> partials;
    for (int k = 1; k <= 16; k++) partials.push_back({k, (k % 2 ? 1.0 : 0.45) / k});
    std::vector<double> loop = additive_loop(64, partials);
    normalise(&loop, 1.0);
    XmInstrument in = looped("lead", loop, 42, 12, {{{0, 48}, {2, 64}, {14, 46}}, 2}, 700);
    in.vibrato_sweep = 48, in.vibrato_depth = 3, in.vibrato_rate = 12;
    return in;
}

static XmInstrument bell() {
    std::vector<double> loop = additive_loop(32, {{1, 1.0}, {2, 0.35}, {3, 0.08}, {4, 0.22}, {6, 0.06}});
    normalise(&loop, 1.0);
    return looped("bell", loop, 40, 0, {{{0, 64}, {3, 44}, {30, 18}, {90, 0}}, -1}, 0);
}

// A just-intoned chord in one loop: each tone has whole periods in the loop, the
// root 32 frames long. Soft harmonics give a mellow organ-like pad.
static std::vector<double> chord_loop(int length, const std::vector<int>& tone_cycles) {
    std::vector<Partial> partials;
    for (int cycles : tone_cycles)
        for (int h = 1; h <= 4 && h * cycles < length / 2; h++) partials.push_back({h * cycles, 1.0 / (h * h)});
    std::vector<double> loop = additive_loop(length, partials);
    normalise(&loop, 1.0);
    return loop;
}

static const XmEnvelope PAD_ENVELOPE = {{{0, 0}, {30, 50}, {60, 44}}, 2};

static XmInstrument pad_minor() {
    // 10:12:15 is root, minor third and fifth; 5 and 20 add the octaves below and above.
    return looped("pad minor", chord_loop(320, {5, 10, 12, 15, 20}), 36, 0, PAD_ENVELOPE, 300);
}

static XmInstrument pad_major() {
    // 4:5:6 is root, major third and fifth, with the octaves at 2 and 8.
    return looped("pad major", chord_loop(128, {2, 4, 5, 6, 8}), 36, 0, PAD_ENVELOPE, 300);
}

static XmInstrument strings() {
    std::vector<Partial> partials;
    for (int k = 1; k <= 14; k++) partials.push_back({k, 1.0 / k / (1.0 + k / 5.0)});
    std::vector<double> loop = additive_loop(64, partials);
    normalise(&loop, 1.0);
    XmInstrument in = looped("strings", loop, 44, 12, {{{0, 12}, {18, 56}, {40, 50}}, 2}, 400);
    in.vibrato_sweep = 60, in.vibrato_depth = 2, in.vibrato_rate = 10;
    return in;
}

std::vector<XmInstrument> build_instruments(uint32_t crash_length) {
    return {kick(),  snare(),      closed_hat(), open_hat(),  crash(crash_length),
            clap(),  riser(),      bass(),       drive_bass(), lead(),
            bell(),  pad_minor(),  pad_major(),  strings(),   tom()};
}
