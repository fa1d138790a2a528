/*
 * Tests the rotation table that init_rotation_tables fills, with camera_offset, and rotate_cloud,
 * which turns a cloud's base_vertices by three integer degree angles into transformed_vertices.
 * The radian conversion uses a pi of nine decimals, so the quarter turns show tiny nonzero values
 * where exact zeros would be expected. The Rotate fixture holds a three-vertex cloud that is freed
 * after each test.
 */
#include <gtest/gtest.h>

#include "effects/cloud.h"
#include "effects/rotation.h"

namespace {

TEST(RotationTable, QuarterTurnsCarryTheNineDecimalPi) {
    init_rotation_tables();
    EXPECT_EQ(camera_offset, -102);
    struct Case {
        int32_t degrees;
        float sine, cosine;
    };
    const Case cases[] = {
        {0, 0.0f, 1.0f}, {90, 1.0f, -2.051e-10f}, {180, -4.102e-10f, -1.0f}, {270, -1.0f, 6.153e-10f},
    };
    for (const Case& k : cases) {
        // The 1e-13 tolerance is fine enough to tell the expected -2.051e-10 at 90 degrees apart
        // from an exact 0.
        EXPECT_NEAR(rotation_table[k.degrees].sine, k.sine, 1e-13) << k.degrees;
        EXPECT_NEAR(rotation_table[k.degrees].cosine, k.cosine, 1e-13) << k.degrees;
    }
    // The quarter turns carry the rounding of the pi constant: not exact zeros.
    EXPECT_NE(rotation_table[90].cosine, 0.0f);
    EXPECT_EQ(rotation_table[0].sine, 0.0f);
    EXPECT_EQ(rotation_table[0].cosine, 1.0f);
    EXPECT_DOUBLE_EQ(deg_to_rad(180.0f), 3.141592654);
}

class Rotate : public ::testing::Test {
protected:
    PointCloud cloud;
    void SetUp() override {
        init_rotation_tables();
        ASSERT_TRUE(alloc_cloud(&cloud, 3, 0));
        // The unit y and unit z vectors show single turns. (3, -4, 5) has distinct components, so
        // it shows how the turns combine.
        cloud.base_vertices[0] = Vertex{0.0f, 1.0f, 0.0f};
        cloud.base_vertices[1] = Vertex{0.0f, 0.0f, 1.0f};
        cloud.base_vertices[2] = Vertex{3.0f, -4.0f, 5.0f};
    }
    void TearDown() override { free_cloud(&cloud); }
    // Each call rotates from base_vertices, not from the previous result, so successive calls
    // within one test do not accumulate.
    Vertex turned(int32_t a, int32_t b, int32_t g, int32_t k) {
        rotate_cloud(&cloud, a, b, g);
        return cloud.transformed_vertices[k];
    }
};

TEST_F(Rotate, QuarterTurnAboutX) {
    // About x by 90, (0, 1, 0) goes to (0, about 0, 1) and (0, 0, 1) goes to (0, -1, about 0).
    Vertex v = turned(90, 0, 0, 0);
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_NEAR(v.y, -2.051e-10f, 1e-13);
    EXPECT_EQ(v.z, 1.0f);
    v = cloud.transformed_vertices[1];
    EXPECT_EQ(v.y, -1.0f);
    EXPECT_NEAR(v.z, -2.051e-10f, 1e-13);
}

TEST_F(Rotate, ZeroAnglesCopyTheBase) {
    Vertex v = turned(0, 0, 0, 2);
    EXPECT_TRUE(v.x == 3.0f && v.y == -4.0f && v.z == 5.0f);
}

TEST_F(Rotate, AboutZThenAboutY) {
    // (3, -4, 5) about z by 90: (4, 3, 5) up to the table's tiny cosine; then about y by 90: (5, 3, -4).
    Vertex v = turned(0, 90, 0, 2);
    EXPECT_NEAR(v.x, 4.0f, 1e-6);
    EXPECT_NEAR(v.y, 3.0f, 1e-6);
    EXPECT_EQ(v.z, 5.0f);
    v = turned(0, 90, 90, 2);
    EXPECT_NEAR(v.x, 5.0f, 1e-6);
    EXPECT_NEAR(v.y, 3.0f, 1e-6);
    EXPECT_NEAR(v.z, -4.0f, 1e-6);
}

// Angles at or below 0 skip the second and third turn; others are reduced into 0..359.
TEST_F(Rotate, AnglesOutsideTheTable) {
    struct Case {
        int32_t a, b, g;
        int32_t same_a, same_b, same_g;
    };
    // Each out-of-range angle must give exactly the vertex of its in-range equivalent. For
    // example, -270 becomes 90, and INT32_MIN becomes 360 - 2147483648 % 360 = 360 - 128 = 232.
    const Case cases[] = {
        {0, -90, -45, 0, 0, 0},
        {450, 0, 0, 90, 0, 0},
        {-270, 0, 0, 90, 0, 0},
        {0, 720 + 30, 360 + 45, 0, 30, 45},
        {2147483647, 0, 0, 2147483647 % 360, 0, 0},
        {-2147483647 - 1, 0, 0, 360 - (int32_t)(2147483648LL % 360), 0, 0},
    };
    for (const Case& k : cases) {
        Vertex got = turned(k.a, k.b, k.g, 2);
        Vertex want = turned(k.same_a, k.same_b, k.same_g, 2);
        EXPECT_TRUE(got.x == want.x && got.y == want.y && got.z == want.z) << k.a << " " << k.b << " " << k.g;
    }
}

}  // namespace
