#include "effects/plot.h"

#include <cmath>

#include "effects/canvas.h"
#include "effects/rotation.h"

// Products and depths are formed in double, where a float times a small integer is
// exact, so every truncation below sees the exact value.

static bool fits_int32(double v) { return v > -2147483649.0 && v < 2147483648.0; }

struct CrossStep {
    int32_t dx, dy;
};
static const CrossStep CLOUD_CROSS[5] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
static const CrossStep POINT_CROSS[5] = {{0, 0}, {1, 0}, {-1, 0}, {0, -1}, {0, 1}};

// Centres more than one pixel off the canvas draw nothing, which also keeps the
// neighbour arithmetic inside 32 bits.
static void draw_cross(uint8_t* canvas, int64_t px, int64_t py, uint8_t colour, const CrossStep* steps) {
    if (px < -2 || px > CANVAS_WIDTH + 1 || py < -2 || py > CANVAS_HEIGHT + 1) return;
    for (int s = 0; s < 5; s++) {
        int32_t x = (int32_t)px + steps[s].dx;
        int32_t y = (int32_t)py + steps[s].dy;
        if (in_canvas(x, y)) canvas[y * CANVAS_WIDTH + x] = colour;
    }
}

// One projected coordinate of the cloud plotters: trunc(focal * v) divided by the
// truncated depth; false when the product does not fit 32 bits.
static bool project_integer(double product, int32_t depth, int64_t* quotient) {
    if (!fits_int32(product)) return false;
    *quotient = (int64_t)(int32_t)product / depth;  // 64 bits: INT32_MIN / -1 is fine
    return true;
}

static void plot_projected(uint8_t* canvas, const PointCloud* cloud, uint8_t colour, double focal, double offset) {
    for (int32_t k = 0; k < cloud->vertex_count; k++) {
        const Vertex& v = cloud->transformed_vertices[k];
        double e = offset + v.z;
        if (!(e < 0.0) || !fits_int32(e)) continue;
        int32_t d = (int32_t)e;
        if (d == 0) continue;  // depths between -1 and 0 cannot be divided by
        int64_t qx, qy;
        if (!project_integer(focal * v.x, d, &qx) || !project_integer(focal * v.y, d, &qy)) continue;
        draw_cross(canvas, 160 + qx, 100 + qy, colour, CLOUD_CROSS);
    }
}

void plot_cloud(uint8_t* canvas, const PointCloud* cloud, uint8_t colour) {
    // 160 - trunc(x * -356) / d is the same as 160 + trunc(356 * x) / d.
    plot_projected(canvas, cloud, colour, 356.0, (double)camera_offset);
}

void plot_cloud_zoom(uint8_t* canvas, const PointCloud* cloud, uint8_t colour, int32_t focal, int32_t offset) {
    plot_projected(canvas, cloud, colour, (double)focal, (double)(float)offset);
}

void plot_point(uint8_t* canvas, float x, float y, float z, uint8_t colour) {
    double e = (double)camera_offset + z;
    if (!(e < 0.0)) return;
    double kx = x * 356.0, ky = y * 356.0;
    if (!fits_int32(kx) || !fits_int32(ky)) return;
    double px = (int32_t)kx / e + 160.0;
    double py = (int32_t)ky / e + 100.0;
    if (!fits_int32(px) || !fits_int32(py)) return;
    draw_cross(canvas, (int32_t)px, (int32_t)py, colour, POINT_CROSS);
}
