// Build-time tool: packs one file for the size-oriented programs and checks that it
// expands back to the same bytes.   Usage: pack_file IN OUT
#include <cstdio>
#include <vector>

#include "platform/unpack.h"
#include "tools/pack/pack.h"

static bool read_file(const char* path, std::vector<unsigned char>* bytes) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    unsigned char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes->insert(bytes->end(), buffer, buffer + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

static bool write_file(const char* path, const std::vector<unsigned char>& bytes) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pack_file IN OUT\n");
        return 2;
    }
    std::vector<unsigned char> bytes;
    if (!read_file(argv[1], &bytes)) {
        std::fprintf(stderr, "pack_file: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<unsigned char> packed = pack_bytes(bytes.data(), bytes.size());
    std::vector<unsigned char> back(bytes.size());
    if (!unpack(packed.data(), packed.size(), back.data(), back.size()) || back != bytes) {
        std::fprintf(stderr, "pack_file: %s does not expand back to itself\n", argv[1]);
        return 1;
    }
    if (!write_file(argv[2], packed)) {
        std::fprintf(stderr, "pack_file: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
