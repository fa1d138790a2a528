// The table of embedded resources that the build generates for each program.
#pragma once
#include <cstdint>

struct EmbeddedResource {
    const char* name;            // null ends the table
    const unsigned char* bytes;
    uint32_t size;
};

// Defined by the generated source linked into each program.
extern const EmbeddedResource embedded_resources[];
