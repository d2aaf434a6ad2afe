// A list of rectangles that holds one rectangle without allocating: clip regions and the areas
// drawing calls cover are a single rectangle nearly always, and every paint builds dozens of them.
// Two or more rectangles live on the heap.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/gdi/objects/geometry.h"

namespace gdi {

class RectList {
 public:
  RectList() = default;
  // A copy allocates only when it holds two or more rectangles.
  RectList(const RectList& other) : size_(other.size_), one_(other.one_) {
    if (size_ > 1) many_ = other.many_;
  }
  RectList& operator=(const RectList& other) {
    size_ = other.size_;
    one_ = other.one_;
    if (size_ > 1) many_ = other.many_;
    return *this;
  }
  RectList(RectList&& other) noexcept
      : size_(std::exchange(other.size_, 0)), one_(other.one_), many_(std::move(other.many_)) {}
  RectList& operator=(RectList&& other) noexcept {
    size_ = std::exchange(other.size_, 0);
    one_ = other.one_;
    many_ = std::move(other.many_);
    return *this;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const TRect* data() const { return size_ > 1 ? many_.data() : &one_; }
  TRect* data() { return size_ > 1 ? many_.data() : &one_; }
  const TRect* begin() const { return data(); }
  const TRect* end() const { return data() + size_; }
  TRect* begin() { return data(); }
  TRect* end() { return data() + size_; }
  const TRect& operator[](std::size_t i) const { return data()[i]; }
  TRect& operator[](std::size_t i) { return data()[i]; }
  const TRect& front() const { return *data(); }
  const TRect& back() const { return data()[size_ - 1]; }

  void push_back(const TRect& r) {
    if (size_ == 0) {
      one_ = r;
    } else {
      if (size_ == 1) {
        many_.clear();
        many_.push_back(one_);
      }
      many_.push_back(r);
    }
    ++size_;
  }

  friend bool operator==(const RectList& a, const RectList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  std::size_t size_ = 0;
  TRect one_{};
  std::vector<TRect> many_;   // every rectangle once there are two or more
};

}  // namespace gdi
