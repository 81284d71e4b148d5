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
  bool filtered = true;            // sampled bilinearly when drawn scaled or turned

  // The drawing layer's copy of the pixels, made on the first draw and released with the
  // image. The pixels are taken as fixed from then on. A copied Image starts without one.
  struct Texture;
  struct TextureSlot {
    Texture* texture = nullptr;  // owned
    TextureSlot() = default;
    TextureSlot(const TextureSlot&);
    TextureSlot& operator=(const TextureSlot&);
    ~TextureSlot();
  };
  mutable TextureSlot texture;
};
using ImageHandle = std::shared_ptr<Image>;

// Image flags: bit 1 filters bilinearly, bit 2 makes black transparent in an image without an
// alpha channel; -1 selects both, the defaults.
inline constexpr int imagefilter = 1;
inline constexpr int imagemask = 2;

// Every image loaded after this call with `on` gets its anchor at its centre
// (width * 0.5, height * 0.5, unrounded).
void setautocenteranchor(bool on);

// Loads a PNG file. flags -1 are the defaults: an image without an alpha channel (a tRNS chunk
// counts as one) has its black pixels made transparent, and drawing filters bilinearly.
// Needs no window. Images larger than 8192 on a side are refused. On any failure prints one
// line to stderr naming the file and the reason and returns an empty handle.
ImageHandle loadimage(const std::string& path, int flags);
// The same, silent: on failure the reason is in `error` instead.
ImageHandle loadimage(const std::string& path, int flags, std::string& error);
// The same from PNG bytes in memory; `name` stands for the file in the error line.
ImageHandle decodeimage(const std::uint8_t* bytes, std::size_t size, const std::string& name,
                        int flags);

// Writes 8-bit RGBA pixels (width x height x 4 bytes, row by row) to a PNG file.
// On failure prints one line to stderr naming the file and the reason and returns false.
bool savepng(const std::string& path, int width, int height, const std::uint8_t* rgba);

}  // namespace pondfall
