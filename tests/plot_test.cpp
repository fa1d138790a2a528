#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "effects/canvas.h"
#include "effects/cloud.h"
#include "effects/plot.h"
#include "effects/rotation.h"

namespace {

enum Plotter { CLOUD, POINT, ZOOM };

struct Plotted {
    std::vector<uint8_t> image = std::vector<uint8_t>(CANVAS_SIZE, 0);
};

// Plots one transformed vertex (or point) with the chosen plotter on a clear canvas.
Plotted plot_one(Plotter plotter, float x, float y, float z, int32_t focal = 512, int32_t offset = -400) {
    init_rotation_tables();
    Plotted p;
    PointCloud cloud;
    alloc_cloud(&cloud, 1, 0);
    cloud.transformed_vertices[0] = Vertex{x, y, z};
    if (plotter == CLOUD) plot_cloud(p.image.data(), &cloud, 255);
    if (plotter == POINT) plot_point(p.image.data(), x, y, z, 255);
    if (plotter == ZOOM) plot_cloud_zoom(p.image.data(), &cloud, 255, focal, offset);
    free_cloud(&cloud);
    return p;
}

// A clear canvas with the five-pixel cross at (cx, cy), clipped.
std::vector<uint8_t> cross_at(int32_t cx, int32_t cy) {
    std::vector<uint8_t> image(CANVAS_SIZE, 0);
    const int32_t d[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& s : d)
        if (in_canvas(cx + s[0], cy + s[1])) image[(cy + s[1]) * CANVAS_WIDTH + cx + s[0]] = 255;
    return image;
}

TEST(Plot, ProjectionCases) {
    struct Case {
        Plotter plotter;
        float x, y, z;
        int32_t focal, offset;
        int32_t cx, cy;
    };
    const Case cases[] = {
        // the origin lands on the centre for all three
        {CLOUD, 0, 0, 0, 0, 0, 160, 100},
        {POINT, 0, 0, 0, 0, 0, 160, 100},
        {ZOOM, 0, 0, 0, 512, -400, 160, 100},
        {ZOOM, 0, 0, 0, 1520, -1, 160, 100},
        // integer division by the truncated depth against division by the real depth
        {CLOUD, 10, 0, 0, 0, 0, 126, 100},
        {POINT, 10, 0, 0, 0, 0, 125, 100},
        {CLOUD, -5.5f, 7.25f, -20, 0, 0, 176, 79},
        {POINT, -5.5f, 7.25f, -20, 0, 0, 176, 78},
        {ZOOM, 22.5f, 0, 0, 512, -400, 132, 100},
        // depth -0.5: the cloud plotters cannot divide by 0 and skip; plot_point can
        {POINT, 0, 0, 101.5f, 0, 0, 160, 100},
        // crosses at the corners are drawn in part
        {CLOUD, 45.927f, 28.79f, 0, 0, 0, 0, 0},
        {CLOUD, -45.70f, -28.51f, 0, 0, 0, 319, 199},
        {POINT, 45.7865f, 28.51f, 0, 0, 0, 0, 0},
        {POINT, -45.70f, -28.51f, 0, 0, 0, 319, 199},
        {ZOOM, 160, 100, 0, 1, -1, 0, 0},
        {ZOOM, -159, -99, 0, 1, -1, 319, 199},
        // just off the canvas: only the neighbour that reaches in
        {ZOOM, 161, 50, 0, 1, -1, -1, 50},
        {ZOOM, -160, 50, 0, 1, -1, 320, 50},
    };
    for (const Case& k : cases) {
        Plotted p = plot_one(k.plotter, k.x, k.y, k.z, k.focal, k.offset);
        EXPECT_TRUE(p.image == cross_at(k.cx, k.cy))
            << "plotter " << k.plotter << " at " << k.x << "," << k.y << "," << k.z << " expected " << k.cx << ","
            << k.cy;
    }
}

TEST(Plot, PointsThatCannotBeShownAreSkipped) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Plotter plotter;
        float x, y, z;
    };
    const Case cases[] = {
        {CLOUD, 0, 0, 102},      {POINT, 0, 0, 102},      {ZOOM, 0, 0, 400},  // depth exactly 0
        {CLOUD, 0, 0, 500},      {POINT, 0, 0, 500},      {ZOOM, 0, 0, 900},  // behind the camera
        {CLOUD, 0, 0, 101.5f},   {ZOOM, 0, 0, 399.5f},                        // depth truncates to 0
        {CLOUD, 1e9f, 0, 0},     {POINT, 0, 1e9f, 0},     {ZOOM, 1e9f, 0, 0}, // beyond 32 bits
        {CLOUD, 0, 0, -1e30f},   {POINT, inf, 0, 0},     {ZOOM, 0, 0, -1e30f},
        {CLOUD, nan, 0, 0},      {POINT, 0, nan, 0},      {ZOOM, 0, 0, nan},
        {POINT, 6e6f, 0, 101.9999f},  // fits 32 bits before the division, not after
    };
    const std::vector<uint8_t> clear(CANVAS_SIZE, 0);
    for (const Case& k : cases) {
        Plotted p = plot_one(k.plotter, k.x, k.y, k.z);
        EXPECT_TRUE(p.image == clear) << "plotter " << k.plotter << " at " << k.x << "," << k.y << "," << k.z;
    }
}

}  // namespace
