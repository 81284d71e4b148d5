// Hand-made PNG files for the loader's tests: any header, valid chunk checksums, and pixel
// rows compressed with zlib, so that one field at a time can be made wrong.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pondfall::pngtest {

using Bytes = std::vector<std::uint8_t>;

inline void putbigendian(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

inline void putchunk(Bytes& out, const std::string& type, const Bytes& data) {
  putbigendian(out, static_cast<std::uint32_t>(data.size()));
  Bytes typed(type.begin(), type.end());
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  putbigendian(out,
               static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

inline Bytes pngsignature() { return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}; }

inline Bytes ihdr(std::uint32_t width, std::uint32_t height, int depth, int colourtype) {
  Bytes data;
  putbigendian(data, width);
  putbigendian(data, height);
  data.insert(data.end(),
              {static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(colourtype), 0, 0, 0});
  return data;
}

// An 8-bit image of the given colour type; `rows` holds the raw samples, row after row, and
// every row gets filter type 0.
inline Bytes makepng(std::uint32_t width, std::uint32_t height, int colourtype,
                     const Bytes& samples,
                     const std::vector<std::pair<std::string, Bytes>>& extrachunks = {}) {
  const int channels = colourtype == 2 ? 3 : colourtype == 4 ? 2 : colourtype == 6 ? 4 : 1;
  const std::size_t rowsize = static_cast<std::size_t>(width) * channels;
  Bytes raw;
  for (std::uint32_t y = 0; y < height; ++y) {
    raw.push_back(0);
    for (std::size_t x = 0; x < rowsize; ++x) {
      const std::size_t i = y * rowsize + x;
      raw.push_back(i < samples.size() ? samples[i] : 0);
    }
  }
  uLongf packedsize = compressBound(static_cast<uLong>(raw.size()));
  Bytes packed(packedsize);
  compress(packed.data(), &packedsize, raw.data(), static_cast<uLong>(raw.size()));
  packed.resize(packedsize);

  Bytes out = pngsignature();
  putchunk(out, "IHDR", ihdr(width, height, 8, colourtype));
  for (const auto& [type, data] : extrachunks) putchunk(out, type, data);
  putchunk(out, "IDAT", packed);
  putchunk(out, "IEND", {});
  return out;
}

}  // namespace pondfall::pngtest
