// The drawing state that applies to everything drawn after it, how it reaches SDL's renderer,
// and the record of calls that tests read instead of pixels.
#include <algorithm>
#include <cmath>

#include "platform/drawing.h"
#include "platform/internal.h"

namespace pondfall {

namespace {

DrawState state;
std::vector<DrawCall>* recording = nullptr;

// Alpha is clamped to 0..1 when set, so the byte is in range.
Uint8 tobyte(float unit) { return static_cast<Uint8>(unit * 255.0f + 0.5f); }

}  // namespace

void setcolor(int r, int g, int b) {
  state.r = std::clamp(r, 0, 255);
  state.g = std::clamp(g, 0, 255);
  state.b = std::clamp(b, 0, 255);
}

// NaN counts as 0: nothing drawn rather than an undefined byte.
void setalpha(float a) { state.alpha = a >= 0.0f ? std::min(a, 1.0f) : 0.0f; }

void setblend(int mode) { state.blend = mode; }
void setrotation(float degrees) { state.rotation = degrees; }

void setscale(float sx, float sy) {
  state.scalex = sx;
  state.scaley = sy;
}

const DrawState& drawstate() { return state; }
const DrawState& currentstate() { return state; }

void setdefaultdrawstate() { state = DrawState{}; }

// Mode 1 cuts at one half and draws the rest opaque: shapes and glyphs are all-or-nothing;
// images use a copy whose texel alpha has been cut (platform/textures.cpp). Values outside
// 1..5 blend like 3.
Blend currentblend() {
  Blend blend;
  blend.alpha = tobyte(state.alpha);
  switch (state.blend) {
    case 1:
      blend.alphatest = true;
      blend.visible = state.alpha >= 0.5f;
      blend.alpha = 255;
      break;
    case 2:
      blend.mode = SDL_BLENDMODE_NONE;
      break;
    case 4:
      blend.mode = SDL_BLENDMODE_ADD;
      break;
    case 5:
      blend.mode = SDL_BLENDMODE_MOD;
      break;
    default:
      break;
  }
  return blend;
}

void recorddrawing(std::vector<DrawCall>* log) { recording = log; }

DrawCall* record(DrawCall::Kind kind, float x, float y, float w, float h) {
  if (!recording) return nullptr;
  DrawCall call;
  call.kind = kind;
  call.x = x;
  call.y = y;
  call.w = w;
  call.h = h;
  call.state = state;
  recording->push_back(call);
  return &recording->back();
}

bool inreach(float v) { return std::isfinite(v) && std::fabs(v) <= farthest; }

}  // namespace pondfall
