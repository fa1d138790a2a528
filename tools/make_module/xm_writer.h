// Serialises a module into the bytes of an XM 1.04 file.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/make_module/module.h"

// The whole file. Patterns are stored packed, samples 8-bit delta-coded.
std::vector<uint8_t> xm_file_bytes(const XmModule& module);
