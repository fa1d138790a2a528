// The choice of mixing loop on x86: the vector loops where this CPU has them.
#include "audio/mix_span.h"

// True for plain; the AVX-512 path needs all three feature sets its loop is built for; any other
// number gives false.
bool mix_path_supported(int32_t path) {
    // Needed because mix_span below runs this during static initialization, possibly before the
    // CPU feature data is set up.
    __builtin_cpu_init();
    switch (path) {
    case MIX_PATH_PLAIN: return true;
    case MIX_PATH_AVX2: return __builtin_cpu_supports("avx2");
    case MIX_PATH_AVX512:
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vl");
    default: return false;
    }
}

static MixSpanFunction path_function(int32_t path) {
    if (path == MIX_PATH_AVX512) return mix_span_avx512;
    if (path == MIX_PATH_AVX2) return mix_span_avx2;
    return mix_span_plain;
}

int32_t mix_path_best() {
    if (mix_path_supported(MIX_PATH_AVX512)) return MIX_PATH_AVX512;
    if (mix_path_supported(MIX_PATH_AVX2)) return MIX_PATH_AVX2;
    return MIX_PATH_PLAIN;
}

bool mix_path_select(int32_t path) {
    if (!mix_path_supported(path)) return false;
    mix_span = path_function(path);
    return true;
}

// Chosen once at start-up, AVX-512 before AVX2 before plain; mix_path_select may replace it.
MixSpanFunction mix_span = path_function(mix_path_best());
