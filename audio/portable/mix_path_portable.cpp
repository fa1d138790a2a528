// The choice of mixing loop where the vector loops do not exist (builds for other
// than x86): the plain loop is the only path.
#include "audio/mix_span.h"

bool mix_path_supported(int32_t path) { return path == MIX_PATH_PLAIN; }

int32_t mix_path_best() { return MIX_PATH_PLAIN; }

bool mix_path_select(int32_t path) {
    if (!mix_path_supported(path)) return false;
    mix_span = mix_span_plain;
    return true;
}

MixSpanFunction mix_span = mix_span_plain;
