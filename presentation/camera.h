// The camera: six globals that map world coordinates to window pixels, and the transform.
//
//   screen x = (x + camx - zoomcenterx) * zoomx + zoomcenterx    (y likewise)
//
// With the initial values (and the zoom centre anywhere) window and world coordinates coincide.
// The transform reaches the screen in three ways, each with its own truncation:
//   - image positions: the float result, unrounded (screenx, screeny);
//   - oval centres: the float result truncated toward zero (screenpixelx, screenpixely);
//   - line ends: the camera offset added and truncated first (offsetpixelx, offsetpixely),
//     then zoomed from that integer (zoomaboutx, zoomabouty), so a world fraction is lost.
#pragma once

namespace pondfall {

extern float camx;         // added to every world x before zooming
extern float camy;         // added to every world y before zooming
extern float zoomx;        // horizontal zoom; also scales images and oval radii
extern float zoomy;        // vertical zoom
extern float zoomcenterx;  // window x that the zoom leaves in place; set at start-up
extern float zoomcentery;  // window y that the zoom leaves in place; set at start-up

// Back to the initial values: no offset, zoom 1, zoom centre (0, 0).
void resetcamera();

// The zoom part alone: (v - zoomcenterx) * zoomx + zoomcenterx.
float zoomaboutx(float v);
float zoomabouty(float v);

// The full transform in float.
float screenx(float worldx);
float screeny(float worldy);

// The full transform truncated toward zero: oval centres.
int screenpixelx(float worldx);
int screenpixely(float worldy);

// The camera offset added and truncated toward zero, before any zoom: line ends.
int offsetpixelx(float worldx);
int offsetpixely(float worldy);

}  // namespace pondfall
