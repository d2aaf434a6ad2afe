// TrpPageTexts: a text for each page of a report's page cache, as a data text keeps the value it
// printed last on every page so that a page generated again starts from it.
//
// One buffer holds the texts and an index their places, so a page costs its text's bytes and eight
// more (a map of strings cost a node and often a string of its own a page: more than the cache's
// fixed records of the page together).  Pages count from 0.  A page stored again appends its new
// text; Truncate gives back the bytes behind the pages it keeps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/runtime/types.h"

class TrpPageTexts {
 public:
  void Store(Integer Page, std::string_view Text);
  // The text stored for Page; empty when none was.
  std::string Find(Integer Page) const;
  // Forgets Page and every page after it.
  void Truncate(Integer Page);
  void Clear();

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;
  struct Place {
    std::uint32_t offset = 0;
    std::uint32_t length = kNone;
  };
  std::string bytes_;
  std::vector<Place> places_;
};
