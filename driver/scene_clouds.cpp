/*
 * Fills each scene cloud with its builder in table order and returns 0 at the first builder that
 * fails, leaving the later clouds unbuilt. Only when every builder succeeds does it call
 * copy_cloud on the morph target and the lattice.
 */
#include "driver/timeline.h"

PointCloud scene_clouds[CLOUD_COUNT];

typedef int (*CloudBuilder)(PointCloud* cloud);

// In start-up order, one per SceneCloud.
static const CloudBuilder CLOUD_BUILDERS[CLOUD_COUNT] = {
    build_lattice_cloud,  build_plane_cloud,        build_cylinder_cloud,    build_sphere_cloud,
    build_torus_cloud,    build_warped_torus_cloud, build_double_cone_cloud, build_empty_cloud,
};

int build_scene_clouds() {
    for (int32_t k = 0; k < CLOUD_COUNT; k++)
        if (!CLOUD_BUILDERS[k](&scene_clouds[k])) return 0;
    copy_cloud(&scene_clouds[CLOUD_MORPH_TARGET], &scene_clouds[CLOUD_LATTICE]);
    return 1;
}
