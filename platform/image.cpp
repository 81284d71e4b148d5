// PNG loading with libpng: every colour type and bit depth decoded to 8-bit RGBA.
// libpng reports errors by longjmp, which skips C++ destructors; so the functions that set the
// jump point hold only plain locals, and everything they fill lives in the caller's frame.
#include "platform/image.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/file.h"

namespace pondfall {

namespace {

bool autocenter = false;

// Larger images are refused from the header alone, before any pixel memory is taken.
constexpr png_uint_32 largestside = 8192;
// Deflate expands data at most 1032 times (a 258-byte match in two bits), which bounds the
// pixel data that a file of a given size can hold.
constexpr std::size_t mostexpansion = 1032;
constexpr std::size_t reasonsize = 256;
constexpr std::size_t signaturesize = 8;

// Where the PNG bytes come from: an open file or a block of memory.
struct Source {
  std::FILE* file = nullptr;
  const std::uint8_t* bytes = nullptr;
  std::size_t size = 0;  // of the memory or of the file
  std::size_t position = 0;
};

struct Decoding {
  Source source;
  char reason[reasonsize] = {};
  char warning[reasonsize / 2] = {};  // the latest, which often explains the error after it
  int width = 0;
  int height = 0;
  bool hasalpha = false;  // an alpha channel or a tRNS chunk: the file says what is transparent
  std::vector<std::uint8_t> rgba;
  std::vector<png_bytep> rows;
};

[[noreturn]] void stop(png_structp png, Decoding& decoding, const char* reason) {
  std::snprintf(decoding.reason, reasonsize, "%s", reason);
  png_longjmp(png, 1);
}

[[noreturn]] void onpngerror(png_structp png, png_const_charp message) {
  Decoding& decoding = *static_cast<Decoding*>(png_get_error_ptr(png));
  if (decoding.warning[0] != '\0') {
    std::snprintf(decoding.reason, reasonsize, "%s (%s)", message, decoding.warning);
    png_longjmp(png, 1);
  }
  stop(png, decoding, message);
}

// A warning alone (a bad ancillary chunk, which libpng skips) leaves the image usable and
// prints nothing; it is kept to explain an error that may follow.
void onpngwarning(png_structp png, png_const_charp message) {
  Decoding& decoding = *static_cast<Decoding*>(png_get_error_ptr(png));
  std::snprintf(decoding.warning, sizeof decoding.warning, "%s", message);
}

std::size_t readbytes(Source& source, std::uint8_t* into, std::size_t length) {
  if (source.file) return std::fread(into, 1, length, source.file);
  const std::size_t count = std::min(length, source.size - source.position);
  if (count == 0) return 0;
  std::memcpy(into, source.bytes + source.position, count);
  source.position += count;
  return count;
}

void onpngread(png_structp png, png_bytep into, png_size_t length) {
  Decoding& decoding = *static_cast<Decoding*>(png_get_io_ptr(png));
  if (readbytes(decoding.source, into, length) == length) return;
  if (decoding.source.file && std::ferror(decoding.source.file)) {
    std::snprintf(decoding.reason, reasonsize, "read error: %s", std::strerror(errno));
    png_longjmp(png, 1);
  }
  stop(png, decoding, "file is truncated");
}

// The header, and the transformations that turn any PNG into 8-bit RGBA rows.
bool readheader(png_structp png, png_infop info, Decoding& decoding) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &decoding, onpngread);
  png_set_sig_bytes(png, static_cast<int>(signaturesize));
  png_set_user_limits(png, largestside, largestside);
  // Only IHDR, PLTE, tRNS, IDAT and IEND make the pixels; every other chunk is skipped without
  // being stored. libpng would otherwise allocate and zero a text or calibration chunk at its
  // stated length, up to 2 GiB, before finding the file far shorter.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_read_info(png, info);
  // Refused before the pixel memory is taken: a header of a few bytes can state 256 MiB.
  const png_uint_32 statedwidth = png_get_image_width(png, info);
  const png_uint_32 statedheight = png_get_image_height(png, info);
  if ((png_get_rowbytes(png, info) + 1) * statedheight / mostexpansion > decoding.source.size) {
    char reason[reasonsize];
    std::snprintf(reason, reasonsize, "file is too small for a %u x %u image",
                  static_cast<unsigned>(statedwidth), static_cast<unsigned>(statedheight));
    stop(png, decoding, reason);
  }
  const int colour = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  decoding.hasalpha = (colour & PNG_COLOR_MASK_ALPHA) != 0 || transparency;
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (transparency) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_scale_16(png);
  if ((colour & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  if (!decoding.hasalpha) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4) {
    stop(png, decoding, "unexpected row layout after decoding");
  }
  decoding.width = static_cast<int>(width);  // at most largestside
  decoding.height = static_cast<int>(height);
  return true;
}

// The rows, then the chunks after them, so that a file cut short anywhere is refused.
bool readpixels(png_structp png, png_infop info, Decoding& decoding) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, decoding.rows.data());
  png_read_end(png, info);
  return true;
}

bool makerows(Decoding& decoding) {
  const auto rowsize = static_cast<std::size_t>(decoding.width) * 4;
  try {
    decoding.rgba.resize(rowsize * static_cast<std::size_t>(decoding.height));
    decoding.rows.resize(static_cast<std::size_t>(decoding.height));
  } catch (const std::bad_alloc&) {
    std::snprintf(decoding.reason, reasonsize, "out of memory for %d x %d pixels", decoding.width,
                  decoding.height);
    return false;
  }
  for (std::size_t y = 0; y < decoding.rows.size(); ++y) {
    decoding.rows[y] = decoding.rgba.data() + y * rowsize;
  }
  return true;
}

// Owns libpng's two structures for the length of one decode.
struct PngReader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  PngReader() = default;
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;
  ~PngReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

bool checksignature(Decoding& decoding) {
  std::uint8_t signature[signaturesize] = {};
  const std::size_t got = readbytes(decoding.source, signature, signaturesize);
  const char* reason = nullptr;
  if (got == 0) {
    reason = "file is empty";
  } else if (png_sig_cmp(signature, 0, got) != 0) {
    reason = "not a PNG file";
  } else if (got < signaturesize) {
    reason = "file is truncated";
  }
  if (reason) std::snprintf(decoding.reason, reasonsize, "%s", reason);
  return reason == nullptr;
}

bool decodepng(Decoding& decoding) {
  if (!checksignature(decoding)) return false;
  PngReader reader;
  reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &decoding, onpngerror, onpngwarning);
  if (reader.png) reader.info = png_create_info_struct(reader.png);
  if (!reader.info) {
    std::snprintf(decoding.reason, reasonsize, "out of memory");
    return false;
  }
  return readheader(reader.png, reader.info, decoding) && makerows(decoding) &&
         readpixels(reader.png, reader.info, decoding);
}

// Black becomes transparent where the file gives no transparency of its own.
void maskblack(std::vector<std::uint8_t>& rgba) {
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    if (rgba[i] == 0 && rgba[i + 1] == 0 && rgba[i + 2] == 0) rgba[i + 3] = 0;
  }
}

ImageHandle decoded(Decoding& decoding, int flags, std::string& error) {
  if (!decodepng(decoding)) {
    error = decoding.reason;
    return nullptr;
  }
  if (flags == -1) flags = imagefilter | imagemask;
  auto image = std::make_shared<Image>();
  image->width = decoding.width;
  image->height = decoding.height;
  image->rgba = std::move(decoding.rgba);
  image->filtered = (flags & imagefilter) != 0;
  if ((flags & imagemask) != 0 && !decoding.hasalpha) maskblack(image->rgba);
  if (autocenter) {
    image->anchorx = static_cast<float>(image->width) * 0.5f;
    image->anchory = static_cast<float>(image->height) * 0.5f;
  }
  return image;
}

}  // namespace

void setautocenteranchor(bool on) { autocenter = on; }

ImageHandle loadimage(const std::string& path, int flags, std::string& error) {
  std::size_t size = 0;
  const OpenFile file = openforreading(path, Readable::regular, size, error);
  if (!file) return nullptr;
  Decoding decoding;
  decoding.source.file = file.get();
  decoding.source.size = size;
  return decoded(decoding, flags, error);
}

ImageHandle loadimage(const std::string& path, int flags) {
  std::string error;
  ImageHandle image = loadimage(path, flags, error);
  if (!image) std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
  return image;
}

ImageHandle decodeimage(const std::uint8_t* bytes, std::size_t size, const std::string& name,
                        int flags) {
  Decoding decoding;
  decoding.source.bytes = bytes;
  decoding.source.size = bytes ? size : 0;
  std::string error;
  ImageHandle image = decoded(decoding, flags, error);
  if (!image) std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
  return image;
}

}  // namespace pondfall
