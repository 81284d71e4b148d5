// Writing RGBA pixels to a PNG file with libpng.
#include "platform/image.h"

#include "platform/file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pondfall {

namespace {

// Shared by savepng's buffer and onpngerror, which gets a bare pointer and cannot measure the
// buffer itself.
constexpr std::size_t messagesize = 200;

// libpng must not return from its error handler: keep the reason and jump back to writerows.
void onpngerror(png_structp png, png_const_charp message) {
  char* reason = static_cast<char*>(png_get_error_ptr(png));
  std::snprintf(reason, messagesize, "%s", message);
  png_longjmp(png, 1);
}

// Without a handler of its own, libpng would print warnings to standard error.
void onpngwarning(png_structp, png_const_charp) {}

// Holds only plain locals, because a longjmp out of libpng skips C++ destructors.
bool writerows(png_structp png, png_infop info, int width, int height, const std::uint8_t* rgba) {
  // Returns 0 when first called; after onpngerror's jump it returns 1, which ends the write as
  // failed.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  // At width 3 the stride is 12 bytes, so row 2 starts at byte 24.
  for (int y = 0; y < height; ++y) png_write_row(png, rgba + stride * static_cast<std::size_t>(y));
  png_write_end(png, nullptr);
  return true;
}

bool fail(const std::string& path, const char* reason) {
  std::fprintf(stderr, "%s: %s\n", path.c_str(), reason);
  return false;
}

}  // namespace

bool savepng(const std::string& path, int width, int height, const std::uint8_t* rgba) {
  if (width <= 0 || height <= 0 || rgba == nullptr) return fail(path, "no pixels to write");
  char reason[messagesize];
  std::string error;
  // Released from its owner so that the result of fclose can be checked below.
  std::FILE* file = openforwriting(path, error).release();
  if (file == nullptr) {
    std::snprintf(reason, sizeof reason, "cannot open for writing (%s)", error.c_str());
    return fail(path, reason);
  }

  // Set beforehand for a creation that returns null without a message; onpngerror overwrites it
  // with libpng's own.
  std::snprintf(reason, sizeof reason, "out of memory");
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, reason, onpngerror, onpngwarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  bool ok = info != nullptr;
  if (ok) {
    png_init_io(png, file);
    ok = writerows(png, info, width, height, rgba);
  }
  png_destroy_write_struct(&png, &info);

  // Closing flushes what stdio still buffers, so a full disk may show only here. The file is
  // closed whether or not the write succeeded, but an earlier failure keeps its own reason.
  if (std::fclose(file) != 0 && ok) {
    std::snprintf(reason, sizeof reason, "write failed (%s)", std::strerror(errno));
    ok = false;
  }
  return ok || fail(path, reason);
}

}  // namespace pondfall
