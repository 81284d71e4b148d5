/*
 * Maps world coordinates to window pixels by adding the camera offset and then zooming about a
 * centre, working from six shared globals read at every call, so a change takes effect with the
 * next thing drawn.
 */
#include "presentation/camera.h"

#include "physics/truncate.h"

namespace pondfall {

float camx = 0.0f;
float camy = 0.0f;
float zoomx = 1.0f;
float zoomy = 1.0f;
float zoomcenterx = 0.0f;
float zoomcentery = 0.0f;

void resetcamera() {
  camx = 0.0f;
  camy = 0.0f;
  zoomx = 1.0f;
  zoomy = 1.0f;
  zoomcenterx = 0.0f;
  zoomcentery = 0.0f;
}

float zoomaboutx(float v) { return (v - zoomcenterx) * zoomx + zoomcenterx; }
float zoomabouty(float v) { return (v - zoomcentery) * zoomy + zoomcentery; }

// x + camx is formed first, so this is exactly (x + camx - zoomcenterx) * zoomx + zoomcenterx.
float screenx(float worldx) { return zoomaboutx(worldx + camx); }
float screeny(float worldy) { return zoomabouty(worldy + camy); }

int screenpixelx(float worldx) { return truncatetoint(screenx(worldx)); }
int screenpixely(float worldy) { return truncatetoint(screeny(worldy)); }

// World x 10.7 with no offset and zoom 2 about 0 gives 10 here, later zoomed to 20, where
// screenpixelx gives 21.
int offsetpixelx(float worldx) { return truncatetoint(worldx + camx); }
int offsetpixely(float worldy) { return truncatetoint(worldy + camy); }

}  // namespace pondfall
