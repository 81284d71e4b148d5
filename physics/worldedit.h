// How a world's tables change: the only code that enters, removes and cuts objects, so that
// every change is counted (World::changes), every object knows its world and the scratch a
// step works in always has room for what the tables hold. Internal to the library.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "physics/world.h"

namespace pondfall {

struct TableEdit {
  template <class T, int C>
  static void enter(Table<T, C>& table, std::shared_ptr<T> obj) { table.enter(std::move(obj)); }
  template <class T, int C>
  static bool remove(Table<T, C>& table, const T& obj) { return table.remove(obj); }
  template <class T, int C>
  static void cut(Table<T, C>& table, int count) { table.cut(count); }
  template <class T, int C>
  static void clear(Table<T, C>& table) { table.clear(); }
};

// Refuses, with std::invalid_argument naming the operation, an object made in another world
// (or in one that is gone); an object made by hand, in no world, is taken as it is.
template <class T>
void checkhome(const World& world, const T& obj, const char* operation) {
  if (obj.home && obj.home != world.home) {
    throw std::invalid_argument(std::string(operation) + ": the object belongs to another world");
  }
}

// Room in the step's scratch for the tables as they hold now.
void fitscratch(World& world);
// The same, and what the scratch keeps of the tables worked out afresh: after a change of many
// objects at once (a restore, an emptying).
void renewscratch(World& world);

// Enters an object at the end of its table as the world's own (the refusals of enter in
// world.h, which calls these), and makes room for it in the scratch.
void admit(World& world, std::shared_ptr<Verlet> p);
void admit(World& world, std::shared_ptr<Constraint> c);
void admit(World& world, std::shared_ptr<Polyseg> s);

// Swap-removal from the world's table; nothing happens to an object not live there.
void dismiss(World& world, const Verlet& p);
void dismiss(World& world, const Constraint& c);
void dismiss(World& world, const Polyseg& s);

// The removal of an object through its own remove: from the world it is in, if that still is.
template <class T>
void removefromhome(const T& obj) {
  if (obj.home && obj.home->world) dismiss(*obj.home->world, obj);
}

}  // namespace pondfall
