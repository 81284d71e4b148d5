// Wireframe views: the point view (every shown point with its own appearance) and the line
// views of constraints and wall segments, all through the camera. Each leaves the default
// drawing state behind: rotation 0, scale 1 x 1, colour white, alpha 1, blend mode 3.
#pragma once

namespace pondfall {

// Every shown point (Verlet::hidden not 0): its image at its position, or else an oval of its
// radius. The point's colour, alpha, blend mode and angle apply to both; its scale only to
// the image.
int drawpoints();

// One white line per constraint whose hidden is 0.
int drawconstraints();

// One white line per wall segment; segments have no hidden flag.
int drawwalls();

// A line between two world positions that already carry the camera offset, zoomed about the
// zoom centre; drawn in the current state, with the end pixel set.
int camline(int x1, int y1, int x2, int y2);

// A filled oval centred on (x, y) in window pixels with radii rx and ry. It turns about the
// top-left corner of its box, as every oval of the drawing layer does.
int centeroval(int x, int y, int rx, int ry);

}  // namespace pondfall
