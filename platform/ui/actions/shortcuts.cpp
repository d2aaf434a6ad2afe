/*
 * Packs a key and its modifiers into one word and converts that word to and from text. KeyName is
 * the one source of key names: ShortCutToText writes its result and TextToShortCut searches it
 * code by code. Key messages are packed by the same ShortCut function, so their word can be
 * compared directly with a stored one.
 */
#include "platform/ui/actions/shortcuts.h"

#include "platform/core/strings/ansi_strings.h"
#include "platform/ui/controls/message.h"
#include "platform/user/input/virtual_keys.h"

namespace {

constexpr Word kModifierBits = scShift | scCtrl | scAlt;
constexpr const char* kShiftText = "Shift+";
constexpr const char* kCtrlText = "Ctrl+";
constexpr const char* kAltText = "Alt+";

// Names of the keys between Space (0x20) and Down (0x28), in key order.
constexpr const char* kNavigationNames[] = {"Space", "PgUp", "PgDn", "End", "Home", "Left", "Up", "Right", "Down"};

std::string KeyName(Byte Key) {
  if (Key == VK_BACK) return "BkSp";
  if (Key == VK_TAB) return "Tab";
  if (Key == VK_RETURN) return "Enter";
  if (Key == VK_ESCAPE) return "Esc";
  // The table is indexed from Space, so 0x21 gives entry 1, "PgUp".
  if (Key >= VK_SPACE && Key <= VK_DOWN) return kNavigationNames[Key - VK_SPACE];
  if (Key == VK_INSERT) return "Ins";
  if (Key == VK_DELETE) return "Del";
  if ((Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'Z')) return std::string(1, static_cast<char>(Key));
  // Keypad digits share the names of the digit row, so keypad 5 (0x65) also reads "5".
  if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9) return std::string(1, static_cast<char>('0' + Key - VK_NUMPAD0));
  if (Key >= VK_F1 && Key <= VK_F24) return "F" + std::to_string(Key - VK_F1 + 1);
  return "";
}

// Removes Front from the start of Text (ignoring case) when it is there.
bool TakeFront(std::string_view& Text, std::string_view Front) {
  if (Text.size() < Front.size() || !SameText(Text.substr(0, Front.size()), Front)) return false;
  Text.remove_prefix(Front.size());
  return true;
}

}  // namespace

TShortCut ShortCut(Word Key, TShiftState Shift) {
  // A larger key would run into the modifier bits. Ctrl with S (0x53) gives 0x4053.
  if (Key > 0xFF) return scNone;
  TShortCut result = Key;
  if (Shift.Contains(ssShift)) result |= scShift;
  if (Shift.Contains(ssCtrl)) result |= scCtrl;
  if (Shift.Contains(ssAlt)) result |= scAlt;
  return result;
}

void ShortCutToKey(TShortCut ShortCut, Word& Key, TShiftState& Shift) {
  Key = ShortCut & ~kModifierBits;
  Shift = {};
  if ((ShortCut & scShift) != 0) Shift.Include(ssShift);
  if ((ShortCut & scCtrl) != 0) Shift.Include(ssCtrl);
  if ((ShortCut & scAlt) != 0) Shift.Include(ssAlt);
}

std::string ShortCutToText(TShortCut ShortCut) {
  const std::string name = KeyName(static_cast<Byte>(ShortCut & 0xFF));
  if (name.empty()) return "";
  std::string result;
  if ((ShortCut & scShift) != 0) result += kShiftText;
  if ((ShortCut & scCtrl) != 0) result += kCtrlText;
  if ((ShortCut & scAlt) != 0) result += kAltText;
  return result + name;
}

TShortCut TextToShortCut(std::string_view Text) {
  TShortCut modifiers = 0;
  // Modifiers may come in any order and may repeat: "Alt+^S" and "Ctrl+Alt+S" give the same word.
  for (;;) {
    if (TakeFront(Text, kShiftText)) modifiers |= scShift;
    else if (TakeFront(Text, "^") || TakeFront(Text, kCtrlText)) modifiers |= scCtrl;
    else if (TakeFront(Text, kAltText)) modifiers |= scAlt;
    else break;
  }
  // Without this test, an empty rest, as in "Ctrl+", would match the first key that has no name.
  if (Text.empty()) return scNone;
  // The lowest code with the name wins, so "5" means 0x35 and not the keypad key. key is a Word
  // because a Byte would wrap at 0xFF and never end the loop.
  for (Word key = VK_BACK; key <= 0xFF; ++key)
    if (SameText(Text, KeyName(static_cast<Byte>(key)))) return static_cast<TShortCut>(key | modifiers);
  return scNone;
}

TShortCut ShortCutOfKeyMessage(const TMessage& Message) {
  return ShortCut(MessageCharCode(Message), KeyDataToShiftState(static_cast<Integer>(Message.LParam)));
}
