#include "report/core/utilities/rp_text_utils.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/lists/string_list.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/dates/date_text.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/strings/format.h"
#include "platform/core/strings/format_settings.h"
#include "platform/core/numbers/int_text.h"
#include "platform/gdi/text/number_text.h"

namespace {

bool IsPageListDigit(char Ch) { return Ch >= '0' && Ch <= '9'; }

// A page number as the page lists hold it: right-aligned in eight characters, so that the
// lists' text order is numeric order.
std::string PageListItem(Integer Page) { return Format("%8d", {Page}); }

// The most pages a page list may name: templates carry these lists, and a range such as
// "1-2000000000" would otherwise fill memory page by page.
constexpr std::size_t kPageListMaxPages = 100000;

[[noreturn]] void RefuseLongPageList(std::string_view Text) {
  throw EConvertError(Format("'%s' names more than %d pages",
                             {std::string(Text), static_cast<Integer>(kPageListMaxPages)}));
}

// Between a range's dash and its last page only blanks may stand ("1 - 3").
bool IsPageListBlank(char Ch) { return Ch == ' ' || Ch == '\t'; }

[[noreturn]] void RefuseRangeJunk(char Ch, std::size_t At) {
  throw EConvertError(Format("The page list holds character #%d at position %d, inside a range",
                             {static_cast<Integer>(static_cast<unsigned char>(Ch)), static_cast<Integer>(At + 1)}));
}

// The items of the pages of Ranges, each once, in text order (numeric order up to eight digits);
// EConvertError when they are over the limit.
std::set<std::string> PageListItems(std::vector<std::pair<Int64, Int64>> Ranges, std::string_view Text) {
  std::sort(Ranges.begin(), Ranges.end());
  std::vector<std::pair<Int64, Int64>> merged;
  std::size_t pages = 0;
  for (const auto& range : Ranges) {
    if (!merged.empty() && range.first <= merged.back().second + 1) {
      if (range.second <= merged.back().second) continue;
      pages += static_cast<std::size_t>(range.second - merged.back().second);
      merged.back().second = range.second;
    } else {
      pages += static_cast<std::size_t>(range.second - range.first + 1);
      merged.push_back(range);
    }
    if (pages > kPageListMaxPages) RefuseLongPageList(Text);
  }
  std::set<std::string> items;
  for (const auto& [first, last] : merged)
    for (Int64 page = first; page <= last; ++page) items.insert(PageListItem(static_cast<Integer>(page)));
  return items;
}

}  // namespace

void CommaTextToList(std::string_view Text, TStringList* List) {
  List->Clear();
  std::size_t start = 0;
  for (std::size_t comma = Text.find(','); comma != std::string_view::npos; comma = Text.find(',', start)) {
    List->Add(std::string(Text.substr(start, comma - start)));
    start = comma + 1;
  }
  if (start < Text.size()) List->Add(std::string(Text.substr(start)));
}

std::string RemoveChar(char Ch, std::string_view Text) {
  std::string result;
  std::copy_if(Text.begin(), Text.end(), std::back_inserter(result), [Ch](char c) { return c != Ch; });
  return result;
}

std::string ExtractPathWithDelimiter(std::string_view FileName) {
  const std::size_t last = FileName.find_last_of("\\/");
  return last == std::string_view::npos ? std::string() : std::string(FileName.substr(0, last + 1));
}

std::string PadToWidth(std::string_view Text, Integer Width, Integer Alignment) {
  const auto width = static_cast<std::size_t>(std::max(Width, 0));
  if (Text.size() >= width) return std::string(Text.substr(0, width));
  const std::size_t missing = width - Text.size();
  const std::size_t before = Alignment == 1 ? missing : Alignment == 2 ? missing / 2 : 0;
  return std::string(before, ' ') + std::string(Text) + std::string(missing - before, ' ');
}

// Most texts hold no digit: they are told without converting them.
bool IsNumberText(std::string_view Text) { return HoldsNumber(Text) && gdi::IsNumberText(Cp874ToUtf16(Text)); }

bool HoldsNumber(std::string_view Text) {
  // Every digit (ASCII, or Thai 0xF0-0xF9) begins or continues a number.
  return std::any_of(Text.begin(), Text.end(), [](char C) {
    const auto c = static_cast<unsigned char>(C);
    return (c >= '0' && c <= '9') || (c >= 0xF0 && c <= 0xF9);
  });
}

void ReplaceDotWithDecimalSeparator(TStrings* Strings) {
  for (Integer i = 0; i < Strings->Count(); ++i) {
    std::string item = Strings->Strings(i);
    const std::size_t dot = item.find('.');
    if (dot == std::string::npos) continue;
    item[dot] = FormatSettings.DecimalSeparator;
    Strings->SetStrings(i, item);
  }
}

void StringListToMemoryStream(TStrings* List, TMemoryStream* Stream) {
  if (List == nullptr || Stream == nullptr) return;
  Stream->Clear();
  std::string text;
  for (Integer i = 0; i < List->Count(); ++i) text += List->Strings(i) + "\r\n";
  Stream->Write(text.data(), static_cast<Integer>(text.size()));
}

double TextToDateTime(std::string_view Text) { return StrToDateTime(Text); }

Integer VersionToInteger(std::string_view Text) {
  std::string digits;
  for (char ch : Text) {
    if (digits.size() == 20 || (ch != '.' && !IsPageListDigit(ch))) break;
    digits.push_back(ch);
  }
  // The 1-based position p of the first dot; after it is dropped, at least p + 2 characters
  // (three decimals) remain.
  const std::size_t dot = digits.find('.');
  if (dot != std::string::npos) {
    digits.erase(dot, 1);
    while (digits.size() < dot + 3) digits.push_back('0');
  }
  return StrToInt(digits);
}

void ParsePageList(std::string_view Text, TStrings* Strings, bool TrimItems) {
  // The pages as closed ranges, merged only at the end, so that a list repeating a long range
  // costs one range per repeat, not its pages again.
  std::vector<std::pair<Int64, Int64>> ranges;
  std::string buffer;
  bool rangePending = false;
  Int64 rangeStart = 0;  // one past the number before a dash; 0: no range can start
  const auto completeNumber = [&] {
    const Integer page = StrToInt(buffer);
    buffer.clear();
    ranges.emplace_back(page, page);
    if (!rangePending) {
      rangeStart = Int64{page} + 1;
      return;
    }
    rangePending = false;
    // A range longer than the limit names too many pages whatever else the list holds.
    if (page - rangeStart > static_cast<Int64>(kPageListMaxPages)) RefuseLongPageList(Text);
    if (rangeStart < page) ranges.emplace_back(rangeStart, page - 1);
    rangeStart = 0;
  };
  for (std::size_t at = 0; at < Text.size(); ++at) {
    const char ch = Text[at];
    if (IsPageListDigit(ch)) {
      buffer.push_back(ch);
      continue;
    }
    if (!buffer.empty()) completeNumber();
    if (rangePending && !IsPageListBlank(ch)) RefuseRangeJunk(ch, at);
    if (ch == '-' && rangeStart != 0) rangePending = true;
  }
  if (!buffer.empty()) completeNumber();
  const std::set<std::string> items = PageListItems(std::move(ranges), Text);
  Strings->Clear();
  for (const std::string& item : items) Strings->Add(TrimItems ? TrimLeft(item) : item);
}
