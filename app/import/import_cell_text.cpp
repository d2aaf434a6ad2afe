/*
 * Turns a raw cell into the text its column's grammar reads, and tests that text for forms needing
 * special care. UnwrappedCell trims first, so the wrapper and apostrophe tests see the real end
 * characters. A result is a view into the caller's text, or into Room when characters had to
 * change, so neither may change while it is read.
 */
#include "app/import/import_cell_text.h"

#include <algorithm>

#include "grid/foundation/text/grid_text_routines.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"

namespace {

constexpr unsigned char kThaiZero = 0xF0, kThaiNine = 0xF9;

}  // namespace

std::string_view TrimCellBlanks(std::string_view Text) {
  while (!Text.empty() && IsCellBlank(Text.front())) Text.remove_prefix(1);
  while (!Text.empty() && IsCellBlank(Text.back())) Text.remove_suffix(1);
  return Text;
}

bool IsCodeColumn(Integer Col) { return Col == 0 || (Col >= 15 && Col <= 18); }

std::string_view UnwrappedCell(std::string_view Cell, Integer Col, std::string& Room) {
  Cell = TrimCellBlanks(Cell);
  // Three characters at least, so the single quote of =" cannot both open and close; ="" gives an
  // empty cell.
  if (Cell.size() >= 3 && Cell.starts_with("=\"") && Cell.back() == '"') {
    const std::string_view inner = Cell.substr(2, Cell.size() - 3);
    if (inner.find('"') == std::string_view::npos) return TrimCellBlanks(inner);
    Room = UndoubleChar('"', inner);
    return TrimCellBlanks(Room);
  }
  if (IsCodeColumn(Col) && !Cell.empty() && Cell.front() == '\'') Cell = TrimCellBlanks(Cell.substr(1));
  return Cell;
}

bool IsWord(std::string_view Text, std::string_view Word) {
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
  // Sizes are compared first, which keeps std::equal inside Word.
  return Text.size() == Word.size() &&
         std::equal(Text.begin(), Text.end(), Word.begin(), [&](char a, char b) { return upper(a) == b; });
}

std::size_t CurrencyMarkLength(std::string_view Text) {
  for (const std::string_view mark : {"฿"_cp874, "บาท"_cp874})
    if (Text.starts_with(mark)) return mark.size();
  return 0;
}

bool IsENotation(std::string_view Text) {
  // Takes the leading digits off Text, so the next test sees what follows them.
  const auto digits = [&Text] {
    const std::size_t n = std::find_if_not(Text.begin(), Text.end(), IsDecimalDigit) - Text.begin();
    Text.remove_prefix(n);
    return n > 0;
  };
  if (!Text.empty() && (Text.front() == '+' || Text.front() == '-')) Text.remove_prefix(1);
  if (!digits()) return false;
  if (!Text.empty() && (Text.front() == '.' || Text.front() == ',')) {
    Text.remove_prefix(1);
    if (!digits()) return false;
  }
  // 3.1017E+12 arrives here as E+12; three characters leave room for one exponent digit.
  if (Text.size() < 3 || (Text[0] != 'E' && Text[0] != 'e') || (Text[1] != '+' && Text[1] != '-')) return false;
  Text.remove_prefix(2);
  return digits() && Text.empty();
}

bool IsThaiDigit(char c) {
  // Where char is signed, these bytes are negative and would fail the range test.
  const auto b = static_cast<unsigned char>(c);
  return b >= kThaiZero && b <= kThaiNine;
}

std::string_view AsciiDigits(std::string_view Text, std::string& Room) {
  if (std::none_of(Text.begin(), Text.end(), IsThaiDigit)) return Text;
  Room.assign(Text);
  // Byte 0xF3 less 0xF0 is 3, written as '3'.
  for (char& c : Room)
    if (IsThaiDigit(c)) c = static_cast<char>('0' + (static_cast<unsigned char>(c) - kThaiZero));
  return Room;
}
