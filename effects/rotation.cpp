#include "effects/rotation.h"

#include <cmath>

SineCosine rotation_table[360];
int32_t camera_offset;

double deg_to_rad(float degrees) { return degrees * 0.017453292522222223; }

void init_rotation_tables() {
    camera_offset = -102;
    // Built from 3.141592654, so the quarter turns hold tiny non-zero values
    // instead of exact zeros; the picture depends on them only invisibly.
    for (int32_t d = 0; d < 360; d++) {
        double r = deg_to_rad((float)d);
        rotation_table[d] = SineCosine{(float)std::sin(r), (float)std::cos(r)};
    }
}

static const SineCosine& table_entry(int32_t degrees) {
    int32_t d = degrees % 360;
    return rotation_table[d < 0 ? d + 360 : d];
}

void rotate_cloud(PointCloud* cloud, int32_t a, int32_t b, int32_t g) {
    const SineCosine& ra = table_entry(a);
    const SineCosine& rb = table_entry(b);
    const SineCosine& rg = table_entry(g);
    // Each step rounds its results to float before the next one reads them.
    for (int32_t k = 0; k < cloud->vertex_count; k++) {
        const Vertex& v = cloud->base_vertices[k];
        Vertex& t = cloud->transformed_vertices[k];
        float x = v.x;
        float y = (float)((double)v.y * ra.cosine - (double)ra.sine * v.z);
        float z = (float)((double)ra.sine * v.y + (double)v.z * ra.cosine);
        if (b > 0) {
            float nx = (float)((double)x * rb.cosine - (double)y * rb.sine);
            y = (float)((double)y * rb.cosine + (double)rb.sine * x);
            x = nx;
        }
        if (g > 0) {
            float nx = (float)((double)rg.sine * z + (double)x * rg.cosine);
            z = (float)((double)rg.cosine * z - (double)x * rg.sine);
            x = nx;
        }
        t = Vertex{x, y, z};
    }
}
