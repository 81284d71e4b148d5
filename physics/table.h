// The entry rule and swap-removal shared by the three world tables.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pondfall {

// Stores obj in slot count, gives it that index and raises count. A full table refuses the
// object before anything changes, so the live range and every index stay valid.
template <class T>
void entertable(std::vector<std::shared_ptr<T>>& table, int& count, std::shared_ptr<T> obj,
                const char* name) {
  if (count >= static_cast<int>(table.size())) {
    throw std::length_error(std::string(name) + " is full (" + std::to_string(table.size()) +
                            " slots)");
  }
  obj->index = count;
  table[count] = std::move(obj);
  ++count;
}

// Moves the last live entry into obj's slot. An object that is not live in the table (removed
// already, or never entered) is left alone: removing it would swap another object out.
template <class T>
void swapremove(std::vector<std::shared_ptr<T>>& table, int& count, const T& obj) {
  const int slot = obj.index;
  if (slot < 0 || slot >= count || table[slot].get() != &obj) return;
  --count;
  std::shared_ptr<T> last = table[count];
  last->index = slot;
  table[slot] = std::move(last);
}

}  // namespace pondfall
