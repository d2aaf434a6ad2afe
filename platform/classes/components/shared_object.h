// TSharedObject<T>: one object of a unit that lives while anything holds a share of it.  The first
// Share() makes it, every later one hands out the same object, and the last share to go frees it
// (FreeObject, so BeforeDestruction runs); a Share() after that makes a new one.  It takes the place
// of a global pointer with a count of users kept by hand beside it.
//
// Used on one thread (the interface thread of the units that share a glyph list or a timer).
#pragma once

#include <memory>

#include "platform/classes/components/object.h"

template <class T>
class TSharedObject {
 public:
  using TMake = T* (*)();
  constexpr explicit TSharedObject(TMake Make) : make_(Make) {}
  TSharedObject(const TSharedObject&) = delete;
  TSharedObject& operator=(const TSharedObject&) = delete;

  std::shared_ptr<T> Share() {
    std::shared_ptr<T> object = object_.lock();
    if (object == nullptr) {
      object = std::shared_ptr<T>(make_(), TObjectDeleter());
      object_ = object;
    }
    return object;
  }
  // The object while any share of it is held, nullptr otherwise.
  T* Get() const { return object_.lock().get(); }

 private:
  TMake make_;
  std::weak_ptr<T> object_;
};
