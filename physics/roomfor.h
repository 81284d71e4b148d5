// Room in a vector for exactly so many elements: growing to a size a step will need, without
// the spare capacity a plain resize leaves, which in a world of full tables would be megabytes
// that no step reads. Internal to the library.
#pragma once

#include <cstddef>
#include <vector>

namespace pondfall {

template <class T>
void roomfor(std::vector<T>& v, std::size_t size) {
  v.reserve(size);
  v.resize(size);
}

}  // namespace pondfall
