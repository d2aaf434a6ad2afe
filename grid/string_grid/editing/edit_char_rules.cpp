// The numeric editor kinds' typing rules; see edit_char_rules.h.
#include "grid/string_grid/editing/edit_char_rules.h"

#include <string>

#include "platform/core/strings/format_settings.h"
#include "platform/ui/edit/edit.h"
#include "platform/user/input/key_state.h"
#include "platform/user/system/message_beep.h"
#include "platform/user/input/virtual_keys.h"

namespace {

// Judges a typed character against the edit's text, caret and selection as they stand before the
// character goes in.
bool IsControlChar(char Ch) { return Ch == 0x08 || Ch == 0x09 || Ch == 0x0D || Ch == 0x1B; }
bool IsDigit(char Ch) { return Ch >= '0' && Ch <= '9'; }

}   // namespace

bool AcceptNumericChar(TCustomEdit& Edit, char Ch, bool Signed) {
  if (Signed && Ch == '-' && Edit.SelStart() == 0 && Edit.Text().find('-') == std::string::npos) return true;
  if (IsControlChar(Ch) || IsDigit(Ch)) return true;
  MessageBeep(0);
  return false;
}

bool AcceptFloatChar(TCustomEdit& Edit, char Ch) {
  const std::string text = Edit.Text();
  const std::string selected = Edit.SelText();
  // Typing replaces the selection, so in "1.5" a second "." passes only when the selected part
  // holds the first one.
  if (Ch == FormatSettings.DecimalSeparator)
    return text.find(Ch) == std::string::npos || selected.find(Ch) != std::string::npos;
  // Must come before the general test below, which lets "," and "." through: with "," as the
  // thousand separator it is refused here, without a beep.
  if (Ch == FormatSettings.ThousandSeparator) return false;
  if (Ch == '-') {
    const bool allowed = (Edit.SelStart() == 0 && text.find('-') == std::string::npos) ||
                         selected.find('-') != std::string::npos;
    if (!allowed) MessageBeep(0);
    return allowed;
  }
  if (IsControlChar(Ch) || IsDigit(Ch) || Ch == ',' || Ch == '.') return true;
  // GetKeyState is negative while the key is down; Ctrl+C arrives as character 3, which no test
  // above accepts.
  return GetKeyState(VK_CONTROL) < 0;
}
