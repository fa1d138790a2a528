// The packing side of the size-oriented programs' resources: writes the streams that
// platform/unpack.cpp expands. Runs on the build machine.
#pragma once
#include <cstddef>
#include <vector>

// The packed stream of size bytes at bytes (any size below 4 GiB, 0 included).
std::vector<unsigned char> pack_bytes(const unsigned char* bytes, size_t size);
