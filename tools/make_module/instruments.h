// The fifteen instruments of the intro's music, synthesised from scratch.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/make_module/module.h"

// All instruments in file order. The crash cymbal is a one-shot whose length in
// frames is crash_length: the generator sizes it so the file has its fixed size.
std::vector<XmInstrument> build_instruments(uint32_t crash_length);
