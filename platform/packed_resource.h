// Resources stored packed (platform/unpack.h) inside the size-oriented programs.
#pragma once
#include <cstdint>

// Expands a packed resource once: 1 and its bytes and size, the same pointer on every
// later call for the same packed bytes, the memory kept until the process ends.
// 0 for a damaged or empty stream, or when memory runs out.
int packed_resource_expand(const unsigned char* packed, uint32_t packed_size, const unsigned char** bytes,
                           uint32_t* size);
