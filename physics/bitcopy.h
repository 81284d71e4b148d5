// A value's bits read as another type of the same size, as std::bit_cast does; some standard
// libraries the physics is built with lack std::bit_cast, and memcpy is exact everywhere.
#pragma once

#include <cstring>
#include <type_traits>

namespace pondfall {

template <class To, class From>
To bitcopy(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  To to;
  std::memcpy(&to, &from, sizeof(To));
  return to;
}

}  // namespace pondfall
