// Projecting points onto the canvas as five-pixel crosses, centred on (160, 100).
#pragma once
#include <cstdint>

#include "effects/cloud.h"

// Draws every transformed vertex with depth camera_offset + z below 0 as a cross,
// focal factor 356. Points whose depth truncates to 0 or whose projection does not
// fit 32 bits are skipped; pixels outside the canvas are skipped one by one.
void plot_cloud(uint8_t* canvas, const PointCloud* cloud, uint8_t colour);

// Draws the point (x, y, z) as plot_cloud would, but divides by the unrounded depth
// and truncates afterwards, so it may land one pixel apart.
void plot_point(uint8_t* canvas, float x, float y, float z, uint8_t colour);

// As plot_cloud with the given focal factor and camera offset.
void plot_cloud_zoom(uint8_t* canvas, const PointCloud* cloud, uint8_t colour, int32_t focal, int32_t offset);
