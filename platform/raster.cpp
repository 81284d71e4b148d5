// Ovals and lines, rasterised here into spans and points rather than left to the renderer's
// triangles and lines, so that their pixels are the same on every renderer and the end-pixel
// rule holds.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/drawing.h"
#include "platform/internal.h"

namespace pondfall {

namespace {

// Where a local point (lx, ly), relative to a pivot at (px, py), lands on the screen.
SDL_FPoint place(float px, float py, float lx, float ly, float c, float s) {
  const float x = lx * currentstate().scalex;
  const float y = ly * currentstate().scaley;
  return SDL_FPoint{px + x * c - y * s, py + x * s + y * c};
}

// The pixels of a filled ellipse, one span per row: every pixel whose centre lies inside the
// ellipse with centre c and half-axis vectors a and b. Computed here, not left to triangles,
// because renderers differ in how they snap triangle corners (SDL's software renderer cuts
// them to whole pixels), and spans never overlap, so no pixel is blended twice.
std::vector<SDL_Rect> ellipsespans(SDL_FPoint c, SDL_FPoint a, SDL_FPoint b, int outw, int outh) {
  std::vector<SDL_Rect> spans;
  const float det = a.x * b.y - a.y * b.x;
  if (!(det != 0.0f)) return spans;  // flat, or not a number: nothing to fill
  // A point c + d is inside when |d x b|^2 + |a x d|^2 <= det^2; along a row that is a
  // quadratic in d.x whose half-width reduces to |det| sqrt(h^2 - d.y^2) / h^2, with h the
  // half-height sqrt(a.y^2 + b.y^2).
  const float heightsquared = a.y * a.y + b.y * b.y;
  const float slant = a.x * a.y + b.x * b.y;
  const float half = std::sqrt(heightsquared);
  const float top = std::max(std::ceil(c.y - half - 0.5f), 0.0f);
  const float bottom = std::min(std::floor(c.y + half - 0.5f), static_cast<float>(outh - 1));
  const float right = static_cast<float>(outw - 1);
  for (float row = top; row <= bottom; row += 1.0f) {
    const float dy = row + 0.5f - c.y;
    const float room = heightsquared - dy * dy;
    if (room < 0.0f) continue;
    const float middle = c.x + dy * slant / heightsquared;
    const float reach = std::fabs(det) * std::sqrt(room) / heightsquared;
    const float first = std::max(std::ceil(middle - reach - 0.5f), 0.0f);
    const float last = std::min(std::floor(middle + reach - 0.5f), right);
    if (first > last) continue;
    // All three are whole numbers within the output, so the conversions are exact.
    const int x = static_cast<int>(first);
    spans.push_back(SDL_Rect{x, static_cast<int>(row), static_cast<int>(last) - x + 1, 1});
  }
  return spans;
}

// Floor of a pixel coordinate, clamped so that the line arithmetic below cannot overflow.
std::int64_t pixelof(float v) {
  return static_cast<std::int64_t>(std::floor(std::clamp(v, -536870912.0f, 536870912.0f)));
}

std::int64_t floordiv(std::int64_t a, std::int64_t b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The pixels of a one-pixel line from pixel a to pixel b, stepping one pixel along the longer
// axis and rounding along the other; b itself only with lastpixel. Only the steps that land
// inside the output are visited, so far-away ends cost nothing.
std::vector<SDL_Point> linepixels(std::int64_t ax, std::int64_t ay, std::int64_t bx,
                                  std::int64_t by, bool lastpixel, int outw, int outh) {
  std::vector<SDL_Point> points;
  const std::int64_t dx = bx - ax;
  const std::int64_t dy = by - ay;
  const std::int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
  std::int64_t first = 0;
  std::int64_t last = lastpixel ? steps : steps - 1;
  const bool alongx = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t start = alongx ? ax : ay;
  const std::int64_t dir = (alongx ? dx : dy) >= 0 ? 1 : -1;
  const std::int64_t extent = alongx ? outw : outh;
  if (dir > 0) {
    first = std::max(first, -start);
    last = std::min(last, extent - 1 - start);
  } else {
    first = std::max(first, start - (extent - 1));
    last = std::min(last, start);
  }
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t major = start + dir * i;
    const std::int64_t minordelta = alongx ? dy : dx;
    const std::int64_t minor =
        (alongx ? ay : ax) + (steps == 0 ? 0 : floordiv(2 * i * minordelta + steps, 2 * steps));
    const std::int64_t x = alongx ? major : minor;
    const std::int64_t y = alongx ? minor : major;
    if (x < 0 || y < 0 || x >= outw || y >= outh) continue;
    points.push_back(SDL_Point{static_cast<int>(x), static_cast<int>(y)});
  }
  return points;
}

}  // namespace

void drawoval(float x, float y, float w, float h) {
  record(DrawCall::oval, x, y, w, h);
  const DrawState& state = currentstate();
  SDL_Renderer* renderer = activerenderer();
  if (!renderer) return;
  const Blend blend = currentblend();
  if (!blend.visible) return;
  const float turn = state.rotation * degreestoradians;
  const float c = std::cos(turn);
  const float s = std::sin(turn);
  const float rx = w * 0.5f;
  const float ry = h * 0.5f;
  const SDL_FPoint centre = place(x, y, rx, ry, c, s);
  // The half-axes as vectors: where their tips land with the pivot at the origin.
  const SDL_FPoint a = place(0.0f, 0.0f, rx, 0.0f, c, s);
  const SDL_FPoint b = place(0.0f, 0.0f, 0.0f, ry, c, s);
  for (const float v : {centre.x, centre.y, a.x, a.y, b.x, b.y}) {
    if (!inreach(v)) return;
  }
  int outw = 0;
  int outh = 0;
  SDL_GetRendererOutputSize(renderer, &outw, &outh);
  const std::vector<SDL_Rect> spans = ellipsespans(centre, a, b, outw, outh);
  if (spans.empty()) return;
  SDL_SetRenderDrawBlendMode(renderer, blend.mode);
  SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(state.r), static_cast<Uint8>(state.g),
                         static_cast<Uint8>(state.b), blend.alpha);
  SDL_RenderFillRects(renderer, spans.data(), static_cast<int>(spans.size()));
}

void drawline(float x1, float y1, float x2, float y2, int lastpixel) {
  if (DrawCall* call = record(DrawCall::line, x1, y1, x2, y2)) call->lastpixel = lastpixel;
  const DrawState& state = currentstate();
  SDL_Renderer* renderer = activerenderer();
  if (!renderer) return;
  const Blend blend = currentblend();
  if (!blend.visible) return;
  float ex = x2;
  float ey = y2;
  if (state.rotation != 0.0f || state.scalex != 1.0f || state.scaley != 1.0f) {
    const float turn = state.rotation * degreestoradians;
    const SDL_FPoint end = place(x1, y1, x2 - x1, y2 - y1, std::cos(turn), std::sin(turn));
    ex = end.x;
    ey = end.y;
  }
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(ex) || !std::isfinite(ey)) return;
  int outw = 0;
  int outh = 0;
  SDL_GetRendererOutputSize(renderer, &outw, &outh);
  const std::vector<SDL_Point> points =
      linepixels(pixelof(x1), pixelof(y1), pixelof(ex), pixelof(ey), lastpixel == 1, outw, outh);
  if (points.empty()) return;
  SDL_SetRenderDrawBlendMode(renderer, blend.mode);
  SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(state.r), static_cast<Uint8>(state.g),
                         static_cast<Uint8>(state.b), blend.alpha);
  SDL_RenderDrawPoints(renderer, points.data(), static_cast<int>(points.size()));
}

}  // namespace pondfall
