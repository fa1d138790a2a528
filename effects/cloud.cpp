/*
 * Allocates, frees, blends and copies point clouds. alloc_cloud first clears the record, then
 * allocates three zeroed arrays, each one element longer than asked. If any allocation fails, it
 * hands the record to free_cloud and returns 0. A cloud must be allocated before morph_cloud or
 * copy_cloud touch it, and both of those read and write base vertices only.
 */
#include "effects/cloud.h"

#include <cstdlib>

int alloc_cloud(PointCloud* cloud, int32_t vertex_count, int32_t triple_count) {
    *cloud = PointCloud{};
    if (vertex_count < 0 || triple_count < 0) return 0;
    // calloc zeroes, which is exactly the origin and the (0, 0, 0) triple. One spare
    // element keeps a count of 0 from looking like a failed allocation.
    cloud->base_vertices = (Vertex*)std::calloc((size_t)vertex_count + 1, sizeof(Vertex));
    cloud->transformed_vertices = (Vertex*)std::calloc((size_t)vertex_count + 1, sizeof(Vertex));
    cloud->index_triples = (IndexTriple*)std::calloc((size_t)triple_count + 1, sizeof(IndexTriple));
    // If one allocation fails, free_cloud releases the others and clears the record. Freeing null
    // is harmless, so nothing half-built remains.
    if (!cloud->base_vertices || !cloud->transformed_vertices || !cloud->index_triples) {
        free_cloud(cloud);
        return 0;
    }
    // The counts are set only after every allocation succeeded, so a failed call leaves both at 0.
    cloud->vertex_count = vertex_count;
    cloud->triple_count = triple_count;
    return 1;
}

void free_cloud(PointCloud* cloud) {
    if (!cloud) return;
    std::free(cloud->base_vertices);
    std::free(cloud->transformed_vertices);
    std::free(cloud->index_triples);
    *cloud = PointCloud{};
}

int build_empty_cloud(PointCloud* cloud) { return alloc_cloud(cloud, CLOUD_VERTICES, CLOUD_TRIPLES); }

void morph_cloud(PointCloud* result, const PointCloud* from, const PointCloud* to, float t) {
    if (!(t >= 0.0f)) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    double u = 1.0 - (double)t;
    for (int32_t k = 0; k < from->vertex_count; k++) {
        const Vertex& a = from->base_vertices[k];
        const Vertex& b = to->base_vertices[k];
        Vertex& out = result->base_vertices[k];
        // With t = 0.25, a.x = 4 and b.x = 8, out.x = 0.25 * 8 + 0.75 * 4 = 5.
        out.x = (float)((double)t * b.x + u * a.x);
        out.y = (float)((double)t * b.y + u * a.y);
        out.z = (float)((double)t * b.z + u * a.z);
    }
}

void copy_cloud(PointCloud* destination, const PointCloud* source) {
    // The transformed vertices keep the old shape until rotate_cloud rewrites them.
    destination->vertex_count = source->vertex_count;
    for (int32_t k = 0; k < source->vertex_count; k++)
        destination->base_vertices[k] = source->base_vertices[k];
    destination->triple_count = source->triple_count;
    for (int32_t k = 0; k < source->triple_count; k++)
        destination->index_triples[k] = source->index_triples[k];
}
