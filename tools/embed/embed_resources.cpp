// Build-time tool: turns the files named by a resource list into a C++ source file
// holding their bytes, so the programs carry their assets inside them.
// Usage: embed_resources LIST OUT.cpp   (LIST lines: "NAME file", paths relative to LIST)
#include <cstdio>
#include <string>
#include <vector>

#include "tools/common/file_bytes.h"

// One list entry: the name written into the table, and the bytes of its file.
struct Resource {
    std::string name;
    std::vector<unsigned char> bytes;
};

static bool read_list(const std::string& list, std::vector<Resource>* resources) {
    // The list's directory, including its trailing slash. With no slash, find_last_of gives npos,
    // npos + 1 wraps to 0, and dir is empty, so paths are taken from the working directory.
    std::string dir = list.substr(0, list.find_last_of('/') + 1);
    FILE* in = std::fopen(list.c_str(), "r");
    if (!in) {
        std::fprintf(stderr, "embed_resources: cannot read %s\n", list.c_str());
        return false;
    }
    char line[1024], name[256], file[768];
    bool ok = true;
    while (ok && std::fgets(line, sizeof line, in)) {
        // Comment lines and lines without two words, blank ones included, are skipped. The field
        // widths keep each word inside its buffer with room for the terminator.
        if (line[0] == '#' || std::sscanf(line, "%255s %767s", name, file) != 2) continue;
        resources->push_back(Resource{name, {}});
        // The entry is pushed first so the bytes are appended straight into it. The first
        // unreadable file ends the loop and fails the whole run.
        ok = file_bytes_read((dir + file).c_str(), &resources->back().bytes);
        if (!ok) std::fprintf(stderr, "embed_resources: cannot read %s%s\n", dir.c_str(), file);
    }
    std::fclose(in);
    return ok;
}

static bool write_source(const char* path, const std::vector<Resource>& resources) {
    FILE* out = std::fopen(path, "w");
    if (!out) return false;
    std::fprintf(out, "#include \"platform/resource_table.h\"\n");
    for (size_t r = 0; r < resources.size(); r++) {
        const std::vector<unsigned char>& bytes = resources[r].bytes;
        std::fprintf(out, "static const unsigned char resource_%zu[] = {", r);
        // Each byte is written as a decimal literal. A newline comes before byte 0 and before
        // every 24th byte, and commas go between bytes. Bytes 0 to 24 come out as a newline,
        // "0,1,…,23", then ",\n24".
        for (size_t i = 0; i < bytes.size(); i++) std::fprintf(out, "%s%u", i % 24 ? "," : (i ? ",\n" : "\n"), bytes[i]);
        // An empty file still gets one 0 element, because C++ rejects an empty array initialiser.
        // The size written into the table stays 0.
        std::fprintf(out, "%s};\n", bytes.empty() ? "0" : "");
    }
    std::fprintf(out, "const EmbeddedResource embedded_resources[] = {\n");
    for (size_t r = 0; r < resources.size(); r++)
        std::fprintf(out, "    {\"%s\", resource_%zu, %zu},\n", resources[r].name.c_str(), r, resources[r].bytes.size());
    // A null entry ends the table, so readers find its end without a count.
    std::fprintf(out, "    {nullptr, nullptr, 0}};\n");
    return std::fclose(out) == 0;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: embed_resources LIST OUT.cpp\n");
        // Status 2 marks a usage error; 1 marks a read or write failure.
        return 2;
    }
    std::vector<Resource> resources;
    if (!read_list(argv[1], &resources)) return 1;
    if (!write_source(argv[2], resources)) {
        std::fprintf(stderr, "embed_resources: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
