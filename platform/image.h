// Images: PNG files decoded to 8-bit RGBA, shared by every holder and released with the last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pondfall {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width x height x 4, row by row
  float anchorx = 0.0f;            // the point of the image that drawing places on the position
  float anchory = 0.0f;
  ~Image();
  struct Texture;                  // the drawing layer's copy, made on first draw
  mutable Texture* texture = nullptr;
};
using ImageHandle = std::shared_ptr<Image>;

// Every image loaded after this call with `on` gets its anchor at its centre
// (width * 0.5, height * 0.5, unrounded).
void setautocenteranchor(bool on);

// Loads a PNG file. flags -1 are the defaults: an image without an alpha channel has its black
// pixels made transparent, and drawing filters bilinearly. Needs no window. On any failure
// prints one line to stderr naming the file and the reason and returns an empty handle.
ImageHandle loadimage(const std::string& path, int flags);

// Writes 8-bit RGBA pixels (width x height x 4 bytes, row by row) to a PNG file.
// On failure prints one line to stderr naming the file and the reason and returns false.
bool savepng(const std::string& path, int width, int height, const std::uint8_t* rgba);

}  // namespace pondfall
