// Whole files as bytes, for the build-time tools. Header-only: each tool is one
// program over its own sources, and some are built by the build machine's compiler
// alone.
#pragma once
#include <cstdio>
#include <vector>

// Appends the bytes of the file at path; false when it cannot be opened or read.
inline bool file_bytes_read(const char* path, std::vector<unsigned char>* bytes) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    unsigned char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes->insert(bytes->end(), buffer, buffer + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Writes bytes as the whole file at path; false when any of it did not reach the file.
inline bool file_bytes_write(const char* path, const std::vector<unsigned char>& bytes) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}
