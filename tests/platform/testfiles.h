// The tests' own data files. A missing one fails the test that reads it, by name: read as an
// empty file it would let a loop over its bytes pass having tested nothing.
#pragma once

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace pondfall::testfiles {

inline ::testing::AssertionResult present(const std::filesystem::path& path) {
  if (std::filesystem::is_regular_file(path)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << path.string() << " is missing";
}

inline std::vector<std::uint8_t> readfile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) ADD_FAILURE() << path.string() << " is missing or unreadable";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes a FIFO at `path`; false where the system has none (Windows), which a test says as it
// skips.
inline bool makefifo(const std::filesystem::path& path) {
#ifdef _WIN32
  (void)path;
  return false;
#else
  return ::mkfifo(path.c_str(), 0600) == 0;
#endif
}
inline constexpr const char* nofifos = "Windows has no FIFOs";

}  // namespace pondfall::testfiles
