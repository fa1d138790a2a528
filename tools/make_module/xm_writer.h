// Serialises a module into the bytes of an XM 1.04 file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/make_module/module.h"

// The whole file. Patterns are stored packed, samples 8-bit delta-coded.
std::vector<uint8_t> xm_file_bytes(const XmModule& module);

// 1 when the file can hold the module as it is: at most 255 patterns and 256 orders
// naming them, envelopes of at most 12 points with the sustain point among them, loops
// inside their samples. 0 with a message in error otherwise.
int module_fits_the_format(const XmModule& module, std::string* error);
