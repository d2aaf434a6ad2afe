// TrpRecordTexts: a text beside each record of a page-cache stream, the part of an object's page
// state that has no fixed size (a data text's last value, a variable's string), so that it lives
// and is cut back with the records of its own stream.
//
// One buffer holds the texts and an index their places, so a record's text costs its bytes and
// eight more (a map of strings cost a node and often a string of its own a page).  Records count
// from 0.  A record stored again appends its new text; Truncate gives back the bytes behind the
// records it keeps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/runtime/types.h"

class TrpRecordTexts {
 public:
  void Store(Int64 Record, std::string_view Text);
  // The text stored for Record; empty when none was.
  std::string Find(Int64 Record) const;
  // Whether a text (empty or not) is stored for Record.
  bool Holds(Int64 Record) const;
  // Forgets Record and every record after it.
  void Truncate(Int64 Record);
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
