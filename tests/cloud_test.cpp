/*
 * Tests the point-cloud shapes: each builder yields 900 vertices and 900 index triples. The checks
 * cover sample vertex positions and the sphere's faces, and they blend two shapes with
 * morph_cloud, copy one with copy_cloud and test alloc_cloud's refusal of a negative count. Built
 * shapes are shared through shape(), which builds each one on its first request and keeps it for
 * the whole run. Tests that write to a cloud build their own empty one and free it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "effects/cloud.h"

namespace {

typedef int (*Builder)(PointCloud*);

struct Built {
    const char* name;
    Builder build;
};
// Entry order matters: shape() keeps each built cloud at the same index, and the empty shape sits
// last, at index 7.
const Built SHAPES[] = {
    {"lattice", build_lattice_cloud},   {"plane", build_plane_cloud},
    {"cylinder", build_cylinder_cloud}, {"sphere", build_sphere_cloud},
    {"torus", build_torus_cloud},       {"warped torus", build_warped_torus_cloud},
    {"double cone", build_double_cone_cloud}, {"empty", build_empty_cloud},
};

// Built once; the shapes never change after start-up.
const PointCloud& shape(Builder build) {
    // Zero-initialised, so a null base_vertices marks a shape not yet built; the first request
    // builds it and later ones reuse it.
    static PointCloud clouds[8];
    for (int k = 0; k < 8; k++) {
        if (SHAPES[k].build != build) continue;
        if (!clouds[k].base_vertices) build(&clouds[k]);
        return clouds[k];
    }
    return clouds[7];
}

TEST(Shapes, EveryShapeHas900VerticesAnd900TriplesWithUntouchedTransforms) {
    for (const Built& b : SHAPES) {
        const PointCloud& c = shape(b.build);
        EXPECT_EQ(c.vertex_count, 900) << b.name;
        EXPECT_EQ(c.triple_count, 900) << b.name;
        // Building leaves every transformed vertex at zero.
        for (int32_t k = 0; k < 900; k++) {
            const Vertex& t = c.transformed_vertices[k];
            ASSERT_TRUE(t.x == 0.0f && t.y == 0.0f && t.z == 0.0f) << b.name << " " << k;
        }
    }
}

TEST(Shapes, ReferenceVertices) {
    struct Case {
        Builder build;
        int32_t vertex;
        float x, y, z;
        bool exact;  // else within three significant digits
    };
    // The lattice has 7 points per axis, from -12 to 12 in steps of 4, at index 49x+7y+z. So 342 =
    // 49·6+7·6+6 is the corner (12,12,12), and indices from 343 stay at the origin. The plane is a
    // 30 by 30 grid from -15 in steps of 1, so vertex 899 is (14,0,14).
    const Case cases[] = {
        {build_torus_cloud, 0, 22.5f, 0.0f, 0.0f, true},
        {build_torus_cloud, 1, 22.0f, 0.0f, 4.68f, false},
        {build_torus_cloud, 30, 22.3f, 1.56f, 0.0f, false},
        {build_torus_cloud, 59, 21.85f, 1.527f, -4.644f, false},  // height shrunk by cos(kappa)
        {build_warped_torus_cloud, 0, 15.0f, 0.0f, 0.0f, true},
        {build_warped_torus_cloud, 30, 16.6f, 1.53f, 0.0f, false},
        {build_warped_torus_cloud, 59, 16.20f, 1.525f, -4.644f, false},
        {build_sphere_cloud, 0, 0.0f, 15.0f, 0.0f, true},
        {build_sphere_cloud, 30, 1.57f, 14.9f, 0.0f, false},
        {build_sphere_cloud, 899, 1.53f, -14.9f, -0.326f, false},
        {build_cylinder_cloud, 1, 14.7f, -15.0f, 3.12f, false},
        {build_cylinder_cloud, 899, 14.67f, 14.0f, -3.12f, false},
        {build_plane_cloud, 0, -15.0f, 0.0f, -15.0f, true},
        {build_plane_cloud, 899, 14.0f, 0.0f, 14.0f, true},
        {build_double_cone_cloud, 30, 14.7f, 14.7f, 0.0f, false},
        {build_double_cone_cloud, 450, -15.0f, -15.0f, 0.0f, true},
        {build_double_cone_cloud, 213, 1.268f, 1.568f, 0.9216f, false},
        {build_lattice_cloud, 0, -12.0f, -12.0f, -12.0f, true},
        {build_lattice_cloud, 1, -12.0f, -12.0f, -8.0f, true},
        {build_lattice_cloud, 7, -12.0f, -8.0f, -12.0f, true},
        {build_lattice_cloud, 342, 12.0f, 12.0f, 12.0f, true},
        {build_lattice_cloud, 343, 0.0f, 0.0f, 0.0f, true},
        {build_lattice_cloud, 899, 0.0f, 0.0f, 0.0f, true},
        {build_empty_cloud, 450, 0.0f, 0.0f, 0.0f, true},
    };
    for (const Case& k : cases) {
        const Vertex& v = shape(k.build).base_vertices[k.vertex];
        const float got[3] = {v.x, v.y, v.z}, want[3] = {k.x, k.y, k.z};
        for (int a = 0; a < 3; a++) {
            // Inexact axes may be off by half a percent plus 0.003: for 4.68 that allows 0.0234 +
            // 0.003 = 0.0264.
            if (k.exact)
                EXPECT_EQ(got[a], want[a]) << "vertex " << k.vertex << " axis " << a;
            else
                EXPECT_NEAR(got[a], want[a], 0.005 * std::fabs(want[a]) + 0.003) << "vertex " << k.vertex << " axis " << a;
        }
    }
}

TEST(Shapes, SphereTriples) {
    const PointCloud& s = shape(build_sphere_cloud);
    struct Case {
        int32_t triple, a, b, c;
    };
    // Triple t starts at vertex a = 30·(t mod 29) + t/29 and joins a, a+30 and a+31. For t = 840,
    // 840 mod 29 = 28 and 840/29 = 28 give 868, 898 and 899. The 841 triples end there, and the
    // rest stay zero.
    const Case cases[] = {
        {0, 0, 30, 31}, {1, 30, 60, 61}, {29, 1, 31, 32}, {840, 868, 898, 899}, {841, 0, 0, 0}, {899, 0, 0, 0},
    };
    for (const Case& k : cases) {
        const IndexTriple& t = s.index_triples[k.triple];
        EXPECT_EQ(t.a, k.a) << k.triple;
        EXPECT_EQ(t.b, k.b) << k.triple;
        EXPECT_EQ(t.c, k.c) << k.triple;
    }
    // No other shape has faces.
    EXPECT_EQ(shape(build_torus_cloud).index_triples[0].b, 0);
}

TEST(Morph, BlendIsClampedToTheTwoShapes) {
    const PointCloud& from = shape(build_cylinder_cloud);
    const PointCloud& to = shape(build_sphere_cloud);
    PointCloud result;
    ASSERT_TRUE(build_empty_cloud(&result));
    result.transformed_vertices[5] = Vertex{1.0f, 2.0f, 3.0f};
    struct Case {
        float t;
        const char* what;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A negative or NaN blend gives the first shape, and any blend from 1 upward gives the second.
    const Case cases[] = {{-0.5f, "from"}, {nan, "from"}, {0.0f, "from"}, {2.0f, "to"}, {1.0f, "to"}, {0.5f, "mid"}};
    for (const Case& k : cases) {
        morph_cloud(&result, &from, &to, k.t);
        for (int32_t v = 0; v < 900; v++) {
            const Vertex &r = result.base_vertices[v], &a = from.base_vertices[v], &b = to.base_vertices[v];
            const Vertex& want = k.what[0] == 'f' ? a : b;
            if (k.what[0] == 'm') {
                // The comparison is exact, so the blend must round the same as this weighted sum
                // taken in double and narrowed to float.
                ASSERT_EQ(r.y, (float)(0.5 * b.y + 0.5 * a.y)) << v;
            } else {
                ASSERT_TRUE(r.x == want.x && r.y == want.y && r.z == want.z) << k.t << " " << v;
            }
        }
    }
    // Morphing rewrites only the base vertices, so the transformed vertex set before the loop
    // survives.
    EXPECT_EQ(result.transformed_vertices[5].z, 3.0f);
    EXPECT_EQ(result.triple_count, 900);
    free_cloud(&result);
}

TEST(Morph, LatticeBlendGrowsOutOfTheOrigin) {
    PointCloud result;
    ASSERT_TRUE(build_empty_cloud(&result));
    morph_cloud(&result, &shape(build_lattice_cloud), &shape(build_plane_cloud), 0.25f);
    // Lattice vertex 899 is the origin and plane vertex 899 is (14,0,14), so a quarter of the way
    // gives 3.5 on x and z.
    const Vertex& grown = result.base_vertices[899];
    EXPECT_EQ(grown.x, 0.25f * 14.0f);
    EXPECT_EQ(grown.z, 0.25f * 14.0f);
    free_cloud(&result);
}

TEST(Copy, CopiesShapeAndTriplesButNotTheTransform) {
    PointCloud destination;
    ASSERT_TRUE(build_empty_cloud(&destination));
    destination.transformed_vertices[31] = Vertex{7.0f, 8.0f, 9.0f};
    const PointCloud& sphere = shape(build_sphere_cloud);
    copy_cloud(&destination, &sphere);
    EXPECT_EQ(destination.base_vertices[899].z, sphere.base_vertices[899].z);
    EXPECT_EQ(destination.index_triples[840].c, 899);
    EXPECT_EQ(destination.transformed_vertices[31].y, 8.0f);
    free_cloud(&destination);
}

TEST(AllocCloud, RefusesNegativeCounts) {
    PointCloud c;
    // A negative vertex count gives 0 and leaves no vertices; free_cloud then accepts the cloud
    // twice and a null pointer.
    EXPECT_EQ(alloc_cloud(&c, -1, 900), 0);
    EXPECT_EQ(c.base_vertices, nullptr);
    EXPECT_EQ(c.vertex_count, 0);
    free_cloud(&c);
    free_cloud(&c);  // twice is fine
    free_cloud(nullptr);
}

}  // namespace
