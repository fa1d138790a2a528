// Prints every value the intro computes through the C library's math from a fixed,
// finite set of arguments: the pitch tables, the vibrato sines, the rotation table,
// the ring table and the point clouds. Built for Linux and for Windows, the two
// listings must agree; a difference names the function, the argument and both values.
// Each line: "name argument value", the value as the program uses it.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "audio/voice_update.h"
#include "effects/canvas.h"
#include "effects/cloud.h"
#include "effects/rings.h"
#include "effects/rotation.h"
#include "player/modulation.h"

static uint32_t float_bits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

static void print_pitch() {
    for (int32_t note = -128; note <= 255; note++)
        for (int32_t finetune = -128; finetune <= 127; finetune += 1)
            std::printf("amiga_period %d,%d %d\n", note, finetune, amiga_period(note, finetune));
    // The linear frequency: 8363 * 2^(k / 768) for every period distance k a song can reach.
    const float r768 = 1.0f / 768.0f;
    for (int32_t k = -12000; k <= 20000; k++) {
        double f = 8363.0 * std::pow(2.0, (double)k * (double)r768);
        std::printf("linear_frequency %d %d\n", k, f < 2147483647.0 ? (int32_t)f : 2147483647);
    }
}

static void print_vibrato() {
    for (int32_t position = -128; position <= 127; position++)
        std::printf("vibrato_sine %d %d\n", position, vibrato_sine(position));
    const double radians = (double)0.024543688f;
    for (int32_t position = 0; position < 256; position++)
        std::printf("auto_vibrato %d %d\n", position, (int32_t)(std::sin(position * radians) * 64));
}

static void print_rotation() {
    init_rotation_tables();
    for (int32_t d = 0; d < 360; d++)
        std::printf("rotation %d %08x,%08x\n", d, float_bits(rotation_table[d].sine),
                    float_bits(rotation_table[d].cosine));
}

// One line per row of the ring table, as a checksum of its bytes.
static void print_rings() {
    build_ring_table();
    const int32_t width = RING_TABLE_WIDTH, rows = RING_TABLE_HEIGHT;
    for (int32_t y = 0; y < rows; y++) {
        uint32_t sum = 2166136261u;
        for (int32_t x = 0; x < width; x++) sum = (sum ^ ring_table[y * width + x]) * 16777619u;
        std::printf("ring_row %d %08x\n", y, sum);
    }
}

static void print_clouds() {
    int (*const builders[])(PointCloud*) = {build_lattice_cloud, build_plane_cloud, build_cylinder_cloud,
                                            build_sphere_cloud, build_torus_cloud, build_warped_torus_cloud,
                                            build_double_cone_cloud};
    for (int32_t c = 0; c < 7; c++) {
        PointCloud cloud{};
        if (!alloc_cloud(&cloud, CLOUD_VERTICES, CLOUD_TRIPLES) || !builders[c](&cloud)) {
            std::printf("cloud %d failed\n", c);
            continue;
        }
        for (int32_t v = 0; v < cloud.vertex_count; v++) {
            const Vertex& p = cloud.base_vertices[v];
            std::printf("cloud_%d %d %08x,%08x,%08x\n", c, v, float_bits(p.x), float_bits(p.y), float_bits(p.z));
        }
        free_cloud(&cloud);
    }
}

int main() {
    if (!alloc_buffers()) return 1;
    print_pitch();
    print_vibrato();
    print_rotation();
    print_rings();
    print_clouds();
    return 0;
}
