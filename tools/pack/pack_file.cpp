// Build-time tool: packs one file for the size-oriented programs and checks that it
// expands back to the same bytes.   Usage: pack_file IN OUT
#include <cstdio>
#include <vector>

#include "platform/unpack.h"
#include "tools/common/file_bytes.h"
#include "tools/pack/pack.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pack_file IN OUT\n");
        return 2;
    }
    std::vector<unsigned char> bytes;
    if (!file_bytes_read(argv[1], &bytes)) {
        std::fprintf(stderr, "pack_file: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<unsigned char> packed = pack_bytes(bytes.data(), bytes.size());
    std::vector<unsigned char> back(bytes.size());
    if (!unpack(packed.data(), packed.size(), back.data(), back.size()) || back != bytes) {
        std::fprintf(stderr, "pack_file: %s does not expand back to itself\n", argv[1]);
        return 1;
    }
    if (!file_bytes_write(argv[2], packed)) {
        std::fprintf(stderr, "pack_file: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
