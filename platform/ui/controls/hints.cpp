/*
 * Splits a hint at its first bar and looks a hint up along the parent chain.
 */
#include "platform/ui/controls/hints.h"

#include "platform/ui/controls/control.h"
#include "platform/ui/controls/win_control.h"

std::string GetShortHint(const std::string& Hint) {
  const std::size_t bar = Hint.find('|');
  return bar == std::string::npos ? Hint : Hint.substr(0, bar);
}

std::string GetLongHint(const std::string& Hint) {
  const std::size_t bar = Hint.find('|');
  // For "Open|" the bar is at 4 and substr(5) gives an empty text.
  return bar == std::string::npos ? Hint : Hint.substr(bar + 1);
}

std::string GetHint(const TControl* Control) {
  for (; Control != nullptr; Control = Control->Parent())
    if (!Control->Hint().empty()) return Control->Hint();
  return {};
}
