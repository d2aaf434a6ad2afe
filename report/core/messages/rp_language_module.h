// TrpLanguageModule: one language module of the report messages, read as a data file.
//
// A module is never code: it is a file of numbered texts that the resource manager searches by
// string id (docs/format-language-module.md has the layout).  Load reads the whole file once; a
// file that is missing, unreadable or not laid out as a module gives nothing, which the manager
// treats as "no module for this language".
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/runtime/types.h"

class TrpLanguageModule {
 public:
  // The longest text a module holds, in bytes (what fits a 1024-byte buffer with its terminator).
  static constexpr Integer kMaxTextLength = 1023;

  // The module in FileName, or nullptr when the file is absent or malformed.
  static std::unique_ptr<TrpLanguageModule> Load(std::string_view FileName);
  // The module laid out in Bytes, or nullptr when they are not a module.
  static std::unique_ptr<TrpLanguageModule> Parse(std::string_view Bytes);
  // The bytes of a module holding Texts (id to text); texts longer than kMaxTextLength are cut.
  static std::string Compose(const std::map<Integer, std::string>& Texts);

  // The text of string Id; "" when the module has none.
  std::string LoadString(Integer Id) const;
  Integer Count() const { return static_cast<Integer>(texts_.size()); }

 private:
  std::map<Integer, std::string> texts_;
};
