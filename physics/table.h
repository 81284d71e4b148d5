// Table: the fixed-capacity array that holds one class of a world's objects. Its live entries
// are the dense range of slots 0 .. count - 1, and every live object's `index` is its slot.
// Objects enter at the end and leave by swap-removal (a restored snapshot also cuts the live
// range short). Only the world's own functions change a table (physics/world.h), so that the
// scratch a step works in always has room for what the tables hold; anyone may read one.
// Reference: docs/physics.md.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pondfall {

struct TableEdit;

template <class T, int Capacity>
class Table {
 public:
  explicit Table(const char* name) : name_(name), slots_(static_cast<std::size_t>(Capacity)) {}

  static constexpr int capacity() { return Capacity; }
  // The live count; read through verletcount, constraintcount and polysegcount.
  constexpr const int& count() const { return count_; }

  // A slot's reference; slots from count upward are not live.
  const std::shared_ptr<T>& operator[](int slot) const { return slots_[static_cast<std::size_t>(slot)]; }

  // True when obj is the live entry of its own slot.
  bool holds(const T& obj) const {
    return obj.index >= 0 && obj.index < count_ && slots_[static_cast<std::size_t>(obj.index)].get() == &obj;
  }

 private:
  friend struct TableEdit;

  // Stores obj in slot count, gives it that index and raises count. A full table refuses the
  // object before anything changes, so the live range and every index stay valid.
  void enter(std::shared_ptr<T> obj) {
    if (count_ >= capacity()) {
      throw std::length_error(std::string(name_) + " is full (" + std::to_string(capacity()) +
                              " slots)");
    }
    obj->index = count_;
    slots_[static_cast<std::size_t>(count_)] = std::move(obj);
    ++count_;
  }

  // Moves the last live entry into obj's slot. An object that is not live in the table (removed
  // already, or never entered) is left alone: removing it would swap another object out. The
  // slot just past the live range keeps its reference until a later entry reuses it. False
  // when nothing changed.
  bool remove(const T& obj) {
    if (!holds(obj)) return false;
    const int slot = obj.index;
    --count_;
    std::shared_ptr<T> last = slots_[static_cast<std::size_t>(count_)];
    last->index = slot;
    slots_[static_cast<std::size_t>(slot)] = std::move(last);
    return true;
  }

  // Lowers count to `count`, emptying the slots it leaves, so that what they held is let go.
  // A count at or above the live one changes nothing.
  void cut(int count) {
    for (int slot = count; slot < count_; ++slot) slots_[static_cast<std::size_t>(slot)].reset();
    if (count < count_) count_ = count;
  }

  // Every slot empty, count 0.
  void clear() {
    for (auto& slot : slots_) slot.reset();
    count_ = 0;
  }

  const char* name_;
  std::vector<std::shared_ptr<T>> slots_;
  int count_ = 0;
};

}  // namespace pondfall
