// Turning a point cloud about three axes by whole degrees, from a table of the
// sines and cosines of the 360 degrees.
#pragma once
#include <cstdint>

#include "effects/cloud.h"

struct SineCosine {
    float sine, cosine;
};

extern SineCosine rotation_table[360];
extern int32_t camera_offset;  // added to z to give the depth; -102 once initialised

// Degrees to radians with the nine-decimal pi: degrees * 0.017453292522222223.
double deg_to_rad(float degrees);

// Sets camera_offset to -102 and fills rotation_table.
void init_rotation_tables();

// Writes the cloud's transformed vertices: its base vertices turned about x by a,
// then about z by b and about y by g, the last two only when their angle is above 0.
// Angles outside 0..359 are reduced into that range.
void rotate_cloud(PointCloud* cloud, int32_t a, int32_t b, int32_t g);
