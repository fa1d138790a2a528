// The size-oriented programs store their resources packed: the platform's own lookup
// is built under the name platform_find_stored_resource (cmake/flavours/small.cmake), and this
// one expands what it finds.
#include "platform/packed_resource.h"
#include "platform/platform.h"

int platform_find_stored_resource(const char* name, const unsigned char** bytes, uint32_t* size);

int platform_find_resource(const char* name, const unsigned char** bytes, uint32_t* size) {
    const unsigned char* packed = nullptr;
    uint32_t packed_size = 0;
    if (!platform_find_stored_resource(name, &packed, &packed_size)) return 0;
    return packed_resource_expand(packed, packed_size, bytes, size);
}
