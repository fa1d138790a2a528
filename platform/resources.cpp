// Embedded resources, looked up by name in the table the build generates.
#include <cstring>

#include "platform/platform.h"
#include "platform/resource_table.h"

int platform_find_resource(const char* name, const unsigned char** bytes, uint32_t* size) {
    for (const EmbeddedResource* r = embedded_resources; r->name; r++) {
        if (std::strcmp(r->name, name) != 0) continue;
        if (r->size == 0) return 0;
        *bytes = r->bytes;
        *size = r->size;
        return 1;
    }
    return 0;
}
