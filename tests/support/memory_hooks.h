// File hooks over a byte buffer, so tests and the fuzzer need no files. Every open gives a
// new reader over the bytes last given to memory_hooks_install; the path is ignored.
#pragma once
#include <cstddef>
#include <cstdint>

// Installs the five memory hooks over bytes (not copied: keep them alive while loading).
void memory_hooks_install(const uint8_t* bytes, size_t size);
// Files opened and not yet closed, to check that the loader closes what it opens.
int32_t memory_hooks_open_files();
