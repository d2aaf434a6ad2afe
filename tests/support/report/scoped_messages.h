// The report library's message lookup for one test: a resource manager of the test's own (no
// language module registered, the default language) from the start of the scope, and at its end
// the lookup as the test found it: its manager freed, a new one with the base names registered
// before (in their order) and the language selected before, or none when the messages unit was
// finalised.  A test that fails half-way, or leaves a language module loaded, hands the next test
// of the process the same lookup.
#pragma once

#include <string>
#include <vector>

#include "report/core/types/rp_types.h"

class ScopedMessages {
 public:
  ScopedMessages();
  ~ScopedMessages();
  ScopedMessages(const ScopedMessages&) = delete;
  ScopedMessages& operator=(const ScopedMessages&) = delete;

 private:
  bool finalized_ = false;
  std::vector<std::string> modules_;
  TrpLanguageType language_ = lgDefault;
};
