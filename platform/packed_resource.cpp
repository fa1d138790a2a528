/*
 * Expands each packed resource on its first request into one of eight slots, keyed by the packed
 * pointer and not by its contents. Slots fill in order and are never freed, so a matching slot
 * always comes before an empty one. Once eight other pointers are cached, expansion fails.
 */
#include "platform/packed_resource.h"

#include <cstdlib>

#include "platform/unpack.h"

struct ExpandedResource {
    const unsigned char* packed;
    unsigned char* bytes;
    uint32_t size;
};

// A program has two resources; a few more slots keep the tests' lookups cached too.
static constexpr int EXPANDED_SLOTS = 8;
static ExpandedResource expanded[EXPANDED_SLOTS];

static ExpandedResource* find_slot(const unsigned char* packed) {
    for (ExpandedResource& e : expanded)
        if (e.packed == packed || !e.packed) return &e;
    return nullptr;
}

int packed_resource_expand(const unsigned char* packed, uint32_t packed_size, const unsigned char** bytes,
                           uint32_t* size) {
    ExpandedResource* slot = find_slot(packed);
    if (!packed || !slot) return 0;
    if (!slot->packed) {
        uint32_t length = unpack_size(packed, packed_size);
        unsigned char* out = length ? (unsigned char*)std::malloc(length) : nullptr;
        // A zero length or a failed allocation leaves the slot empty, so a later call tries again.
        if (!out) return 0;
        if (!unpack(packed, packed_size, out, length)) {
            std::free(out);
            return 0;
        }
        *slot = ExpandedResource{packed, out, length};
    }
    *bytes = slot->bytes;
    *size = slot->size;
    return 1;
}
