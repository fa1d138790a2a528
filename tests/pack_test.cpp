// The packed resources of the size-oriented programs: what the packer writes expands
// to the same bytes, for the real assets and for inputs that stress the coder; damaged
// streams are refused without reading or writing out of bounds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/packed_resource.h"
#include "platform/platform.h"
#include "platform/unpack.h"
#include "tools/pack/pack.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes expand(const Bytes& packed) {
    Bytes out(unpack_size(packed.data(), packed.size()));
    EXPECT_EQ(unpack(packed.data(), packed.size(), out.data(), out.size()), 1);
    return out;
}

Bytes run(size_t length, unsigned char value) { return Bytes(length, value); }

Bytes noise(size_t length, uint32_t seed) {
    Bytes out(length);
    for (unsigned char& b : out) {
        seed = seed * 1664525u + 1013904223u;
        b = (unsigned char)(seed >> 24);
    }
    return out;
}

Bytes join(std::vector<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes text(const char* s) { return Bytes(s, s + std::strlen(s)); }

struct RoundTrip {
    const char* name;
    Bytes input;
};

TEST(Pack, RoundTripsAwkwardInputs) {
    const Bytes block = noise(3000, 7);
    const RoundTrip cases[] = {
        {"empty", {}},
        {"one byte", {0x5a}},
        {"two equal bytes", {9, 9}},
        {"long run of zeros", run(200000, 0)},
        {"long run of 0xff", run(70000, 0xff)},
        {"incompressible", noise(50000, 1)},
        {"every byte value", [] { Bytes b; for (int i = 0; i < 256; i++) b.push_back((unsigned char)i); return b; }()},
        {"a repeat far back", join({block, noise(40000, 2), block})},
        {"repeats across block edges", join({block, block, block, block, block})},
        {"period-2 pattern", [] { Bytes b(9999); for (size_t i = 0; i < b.size(); i++) b[i] = i & 1 ? 0x80 : 0x7f; return b; }()},
        {"runs between noise", join({noise(100, 3), run(5000, 1), noise(1, 4), run(3, 1), noise(300, 5), run(97, 2)})},
        {"short words", text("abracadabra abracadabra cadabra abra a b ra ab")},
    };
    for (const RoundTrip& c : cases) {
        Bytes packed = pack_bytes(c.input.data(), c.input.size());
        EXPECT_EQ(unpack_size(packed.data(), packed.size()), c.input.size()) << c.name;
        EXPECT_TRUE(expand(packed) == c.input) << c.name;
    }
}

TEST(Pack, ShrinksWhatRepeatsAndBarelyGrowsNoise) {
    Bytes zeros = run(65536, 0);
    EXPECT_LT(pack_bytes(zeros.data(), zeros.size()).size(), 64u);
    Bytes random = noise(65536, 11);
    EXPECT_LT(pack_bytes(random.data(), random.size()).size(), random.size() + random.size() / 50);
}

// What the size-oriented programs store and expand: each asset, byte for byte.
TEST(Pack, ResourcesExpandToTheAssets) {
    const char* names[] = {"XM_MODULE", "TGA_IMAGE"};
    for (const char* name : names) {
        const unsigned char* bytes = nullptr;
        uint32_t size = 0;
        ASSERT_EQ(platform_find_resource(name, &bytes, &size), 1) << name;
        Bytes asset(bytes, bytes + size);
        // Kept to the end, as a program's resources are: the expander knows a resource by
        // the address of its packed bytes, which a later test's buffer could reuse.
        static std::vector<Bytes> kept;
        kept.push_back(pack_bytes(asset.data(), asset.size()));
        const Bytes& packed = kept.back();
        EXPECT_LT(packed.size(), asset.size() / 2) << name;
        const unsigned char* expanded = nullptr;
        uint32_t expanded_size = 0;
        ASSERT_EQ(packed_resource_expand(packed.data(), (uint32_t)packed.size(), &expanded, &expanded_size), 1) << name;
        ASSERT_EQ(expanded_size, asset.size()) << name;
        EXPECT_EQ(std::memcmp(expanded, asset.data(), asset.size()), 0) << name;
        // Expanded once: a second lookup gives the same memory.
        const unsigned char* again = nullptr;
        ASSERT_EQ(packed_resource_expand(packed.data(), (uint32_t)packed.size(), &again, &expanded_size), 1) << name;
        EXPECT_EQ(again, expanded) << name;
    }
}

TEST(Pack, RefusesDamagedStreams) {
    Bytes input = join({text("a header, then "), noise(2000, 9), run(3000, 4), noise(500, 9)});
    Bytes good = pack_bytes(input.data(), input.size());
    Bytes out(input.size() + 64);

    struct Damage {
        const char* name;
        Bytes stream;
        size_t capacity;
    };
    Bytes truncated(good.begin(), good.begin() + good.size() / 2);
    Bytes longer_claim = good;
    longer_claim[0] += 16;  // announces more bytes than the tokens hold
    Bytes too_big = good;
    const Damage cases[] = {
        {"no header", Bytes{1, 2}, out.size()},
        {"cut in half", truncated, out.size()},
        {"size above capacity", too_big, input.size() - 1},
        {"announces more than it holds", longer_claim, out.size()},
    };
    for (const Damage& c : cases)
        EXPECT_EQ(unpack(c.stream.data(), c.stream.size(), out.data(), c.capacity), 0) << c.name;

    // Flipped bits anywhere decode to something or are refused, never past the bounds
    // (AddressSanitizer watches the exact-size buffer).
    for (size_t at = UNPACK_HEADER_SIZE; at < good.size(); at += 7) {
        Bytes flipped = good;
        flipped[at] ^= 0x24;
        Bytes exact(input.size());
        unpack(flipped.data(), flipped.size(), exact.data(), exact.size());
    }
    const unsigned char* bytes = nullptr;
    uint32_t size = 0;
    EXPECT_EQ(packed_resource_expand(truncated.data(), (uint32_t)truncated.size(), &bytes, &size), 0);
}

}  // namespace
