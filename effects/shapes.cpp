// The seven shapes. The roundings to float in the middle of each formula are
// deliberate: the vertices depend on exactly where single precision is taken.
#include <cmath>

#include "effects/cloud.h"

// This is the same nine-decimal pi that deg_to_rad in rotation.cpp uses.
static const double FULL_TURN = 6.283185307;
static const double HALF_TURN = 3.141592654;
static const double QUARTER_TURN = 1.570796327;

// The 30x30 shapes take their resolution from the vertex count.
struct Grid {
    float n;  // points per ring and rings: sqrt(900) = 30
    float s;  // 1/30 rounded to float, the angle step as a fraction of a turn
    float h;  // 15, the radius
};

// For 900 vertices n = 30, s = 1/30 as a float (so i * s is not exactly i/30) and h = 15. A
// fractional n makes the loops below run to the next whole number.
static Grid grid_of(const PointCloud* cloud) {
    Grid g;
    g.n = (float)std::sqrt((double)cloud->vertex_count);
    g.s = (float)(1.0 / (double)g.n);
    g.h = (float)((double)g.n * 0.5);
    return g;
}

// Rows are (int)n vertices long: for n = 30, (2, 5) is vertex 65.
static Vertex* grid_vertex(const PointCloud* cloud, const Grid& g, int32_t i, int32_t j) {
    return &cloud->base_vertices[(int32_t)g.n * i + j];
}

// Fills 7 by 7 by 7 = 343 vertices, each coordinate running from -12 to 12 in steps of 4, with z
// fastest; vertices after those are not written. Every builder returns 0 only when alloc_cloud
// fails.
int build_lattice_cloud(PointCloud* cloud) {
    if (!alloc_cloud(cloud, CLOUD_VERTICES, CLOUD_TRIPLES)) return 0;
    int32_t k = 0;
    for (int32_t x = -12; x < 16; x += 4)
        for (int32_t y = -12; y < 16; y += 4)
            for (int32_t z = -12; z < 16; z += 4) cloud->base_vertices[k++] = Vertex{(float)x, (float)y, (float)z};
    return 1;
}

int build_plane_cloud(PointCloud* cloud) {
    if (!alloc_cloud(cloud, CLOUD_VERTICES, CLOUD_TRIPLES)) return 0;
    Grid g = grid_of(cloud);
    double half = std::sqrt((double)cloud->vertex_count) * 0.5;
    for (int32_t i = 0; (float)i < g.n; i++)
        for (int32_t j = 0; (float)j < g.n; j++)
            *grid_vertex(cloud, g, i, j) = Vertex{(float)(j - half), 0.0f, (float)(i - half)};
    return 1;
}

int build_cylinder_cloud(PointCloud* cloud) {
    if (!alloc_cloud(cloud, CLOUD_VERTICES, CLOUD_TRIPLES)) return 0;
    Grid g = grid_of(cloud);
    for (int32_t i = 0; (float)i < g.n; i++) {
        for (int32_t j = 0; (float)j < g.n; j++) {
            // Column j sits j/30 of a turn round a ring of radius h, and the rows stack from
            // height -15 to 14.
            double t = j * (double)g.s * FULL_TURN;
            *grid_vertex(cloud, g, i, j) =
                Vertex{(float)(std::cos(t) * g.h), (float)(i - (double)g.h), (float)(std::sin(t) * g.h)};
        }
    }
    return 1;
}

static void fill_sphere_triples(PointCloud* cloud, const Grid& g) {
    // There is one triple per cell, (n-1)^2 = 841 for n = 30, which the cloud must hold. The
    // indices take j as the row and i as the column: cell (0, 0) gives 0, 30, 31.
    int32_t m = (int32_t)g.n - 1;
    for (int32_t i = 0; i < m; i++) {
        for (int32_t j = 0; j < m; j++) {
            IndexTriple& t = cloud->index_triples[m * i + j];
            t.a = (int32_t)(j * g.n + i);
            t.b = (int32_t)((j + 1) * g.n + i);
            t.c = (int32_t)((j + 1) * g.n + i + 1);
        }
    }
}

int build_sphere_cloud(PointCloud* cloud) {
    if (!alloc_cloud(cloud, CLOUD_VERTICES, CLOUD_TRIPLES)) return 0;
    Grid g = grid_of(cloud);
    for (int32_t i = 0; (float)i < g.n; i++) {
        for (int32_t j = 0; (float)j < g.n; j++) {
            // Row 0 has rho = 0 and a height of about h, so its 30 vertices meet at a pole. p
            // stops at 29/30 of a half turn, short of the other pole.
            double p = i * (double)g.s * HALF_TURN;
            double q = p + QUARTER_TURN;  // the height is sin(p + quarter), not cos(p)
            double t = j * (double)g.s * FULL_TURN;
            float rho = (float)(std::sin(p) * g.h);
            *grid_vertex(cloud, g, i, j) =
                Vertex{(float)(std::cos(t) * rho), (float)(std::sin(q) * g.h), (float)(std::sin(t) * rho)};
        }
    }
    fill_sphere_triples(cloud, g);
    return 1;
}

int build_torus_cloud(PointCloud* cloud) {
    if (!alloc_cloud(cloud, CLOUD_VERTICES, CLOUD_TRIPLES)) return 0;
    Grid g = grid_of(cloud);
    for (int32_t i = 0; (float)i < g.n; i++) {
        for (int32_t j = 0; (float)j < g.n; j++) {
            double a = i * (double)g.s * FULL_TURN;
            double b = j * (double)g.s * FULL_TURN;
            // The ring position taken times the step once more: the height shrinks
            // by cos(kappa), slightly, along every ring.
            double kappa = (double)(float)(j * (double)g.s) * g.s * FULL_TURN;
            // The tube's centre lies n from the axis and its radius is h, both halved, so the
            // radii run from 7.5 to 22.5. Column 29 has kappa = 29/900 of a turn, which gives it
            // about 0.98 of column 0's height.
            float r = (float)(std::cos(a) * g.h + g.n);
            *grid_vertex(cloud, g, i, j) = Vertex{(float)(std::cos(b) * r * 0.5),
                                                  (float)(std::sin(a) * std::cos(kappa) * g.h * 0.5),
                                                  (float)(std::sin(b) * r * 0.5)};
        }
    }
    return 1;
}

int build_warped_torus_cloud(PointCloud* cloud) {
    if (!alloc_cloud(cloud, CLOUD_VERTICES, CLOUD_TRIPLES)) return 0;
    Grid g = grid_of(cloud);
    for (int32_t i = 0; (float)i < g.n; i++) {
        for (int32_t j = 0; (float)j < g.n; j++) {
            double a = i * (double)g.s * FULL_TURN;
            double b = j * (double)g.s * FULL_TURN;
            // The rings are ellipses, with p the x radius and q the z radius: at i = 0, x reaches
            // 15 and z reaches 22.5, at height 0. The height equals sin(2a) * h / 4.
            float p = (float)(std::sin(a) * g.h + g.n);
            float q = (float)(std::cos(a) * g.h + g.n);
            *grid_vertex(cloud, g, i, j) = Vertex{(float)(std::cos(b) * p * 0.5),
                                                  (float)(std::cos(a) * std::sin(a) * g.h * 0.5),
                                                  (float)(std::sin(b) * q * 0.5)};
        }
    }
    return 1;
}

int build_double_cone_cloud(PointCloud* cloud) {
    if (!alloc_cloud(cloud, CLOUD_VERTICES, CLOUD_TRIPLES)) return 0;
    Grid g = grid_of(cloud);
    for (int32_t i = 0; (float)i < g.n; i++) {
        for (int32_t j = 0; (float)j < g.n; j++) {
            double a = i * (double)g.s * FULL_TURN;
            double t = j * (double)g.s * FULL_TURN;
            // rho turns negative in the middle rings, which then lie below the apex.
            float rho = (float)(std::cos(a) * g.h);
            *grid_vertex(cloud, g, i, j) = Vertex{(float)(std::cos(t) * rho), rho, (float)(std::sin(t) * rho)};
        }
    }
    return 1;
}
