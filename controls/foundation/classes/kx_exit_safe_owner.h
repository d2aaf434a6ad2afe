// The owner of a shared object that the program's exit-time destruction never frees: the object
// goes only when its owner is reset (a unit's finalisation, the last release).  At exit the
// platform's own statics that its destructor reaches (windows, drawing objects) may already be
// gone, so an object still held then is left to the process's end.
#pragma once

#include <memory>

// The one owner of objects of type T (one slot per type).
template <class T>
std::unique_ptr<T>& ExitSafeOwner() {
  static std::unique_ptr<T>& owner = *new std::unique_ptr<T>();
  return owner;
}
