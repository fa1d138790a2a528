// Point clouds: the record, the seven shapes the scenes morph between, the
// blend of two shapes and the copy.
#pragma once
#include <cstdint>

struct Vertex {
    float x, y, z;
};
struct IndexTriple {
    int32_t a, b, c;  // vertex numbers
};

struct PointCloud {
    Vertex* base_vertices;         // the shape as built or blended
    Vertex* transformed_vertices;  // written only by rotate_cloud, read by the plotters
    IndexTriple* index_triples;    // only the sphere fills them; nothing draws faces
    int32_t vertex_count;
    int32_t triple_count;
};

constexpr int32_t CLOUD_VERTICES = 900;
constexpr int32_t CLOUD_TRIPLES = 900;

// Allocates the three arrays with every vertex at the origin and every triple
// (0, 0, 0), and sets both counts. Returns 1, or 0 when memory runs out or a count
// is negative (the cloud is then left empty).
int alloc_cloud(PointCloud* cloud, int32_t vertex_count, int32_t triple_count);

// Frees the three arrays and clears the record; tolerates null and a cleared cloud.
void free_cloud(PointCloud* cloud);

// Each builder allocates 900 vertices and 900 triples and fills the shape; 1, or 0
// when memory runs out.
int build_lattice_cloud(PointCloud* cloud);      // 7x7x7 lattice in vertices 0..342
int build_plane_cloud(PointCloud* cloud);        // 30x30 grid in the plane y = 0
int build_cylinder_cloud(PointCloud* cloud);     // 30 rings of radius 15
int build_sphere_cloud(PointCloud* cloud);       // 30 latitude rings, 841 triples
int build_torus_cloud(PointCloud* cloud);        // ring radius 15, tube 7.5
int build_warped_torus_cloud(PointCloud* cloud); // tube sine and cosine exchanged
int build_double_cone_cloud(PointCloud* cloud);  // x^2 + z^2 = y^2, y in -15..15
int build_empty_cloud(PointCloud* cloud);        // all at the origin

// result's base vertices = (1 - t) * from + t * to for from's vertex count, with t
// clamped to 0..1 (not a number counts as 0). to and result hold at least as many
// vertices as from.
void morph_cloud(PointCloud* result, const PointCloud* from, const PointCloud* to, float t);

// Copies the counts, base vertices and index triples (not the transformed vertices)
// into destination, whose arrays must be at least as large.
void copy_cloud(PointCloud* destination, const PointCloud* source);
