// The tests' own data files. A missing one fails the test that reads it, by name: read as an
// empty file it would let a loop over its bytes pass having tested nothing.
#pragma once

#include <gtest/gtest.h>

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

}  // namespace pondfall::testfiles
