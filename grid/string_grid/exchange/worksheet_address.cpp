// Worksheet addresses; see worksheet_address.h.
#include "grid/string_grid/exchange/worksheet_address.h"

#include <cstdint>
#include <string_view>

#include "platform/core/numbers/int_text.h"

namespace {

// Whole rows cover this many columns.
constexpr std::uint32_t kWholeRowColumns = 256;

std::string_view WithoutOneDollar(std::string_view part) {
  return part.starts_with('$') ? part.substr(1) : part;
}

}   // namespace

bool ReadUsedRangeAddress(const std::string& address, TCellRect& rect) {
  const auto colon = address.find(':');
  if (colon != std::string::npos) {
    const std::string_view first = WithoutOneDollar(std::string_view(address).substr(0, colon));
    const std::string_view last = WithoutOneDollar(std::string_view(address).substr(colon + 1));
    // A "$" left after the first is stripped means a column and a row: "$A$1" becomes "A$1" and
    // goes to ParseRangeAddress, while "$1" becomes "1" and is read as a whole row.
    if (first.find('$') == std::string_view::npos) {
      // Text that is no integer becomes -1 and fails the check below, so "A1:C2" without dollars
      // is refused here.
      const Integer firstRow = StrToIntDef(first, -1), lastRow = StrToIntDef(last, -1);
      if (firstRow < 1 || lastRow < firstRow) return false;
      rect = {std::uint32_t(firstRow), 1, std::uint32_t(lastRow), kWholeRowColumns};
      return true;
    }
  }
  return ParseRangeAddress(address, rect);
}

std::string RangeReadAddress(const TCellRect& rect) {
  // Both corners are written even for one cell: "$B$3" is asked for as "B3:B3".
  return ColumnLetters(rect.firstColumn) + std::to_string(rect.firstRow) + ":" + ColumnLetters(rect.lastColumn) +
         std::to_string(rect.lastRow);
}

