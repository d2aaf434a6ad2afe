/*
 * Parses a date or time format into a list of items and answers questions about positions in the
 * edited text. BuildFormatInfo clears the info, lets FormatParser read the format from left to
 * right, recursing into FormatSettings for named formats, and then calls Finish to settle the hour
 * and designator items. The position functions walk the finished list and add up item lengths, so
 * they depend on the lengths matching the masks and display formats built from the same items.
 */
#include "controls/editors/values/kx_format_info.h"

#include <algorithm>

#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/format_settings.h"

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsLetter(char c) { return (Upper(c) >= 'A' && Upper(c) <= 'Z'); }

bool StartsWithText(std::string_view Format, size_t At, std::string_view Word) {
  // At must not lie beyond the end of Format, or the unsigned subtraction would wrap around.
  return Format.size() - At >= Word.size() && SameText(Format.substr(At, Word.size()), Word);
}

// Fills the info it is given by reference. ParseFormat comes first and may call itself; Finish
// must run once afterwards, since a second run would put another "12" or "24" before the hour.
class FormatParser {
 public:
  explicit FormatParser(TkxDateTimeFormatInfo& Info) : info_(Info) {}

  // False stops everything (an era); at depth 2 and deeper nothing is read.
  bool ParseFormat(std::string_view Format, int Depth) {
    // The caller's format is depth 0 and a named format inside it depth 1. The limit ends the
    // recursion when a FormatSettings format names itself, for instance a short date format
    // containing "C".
    if (Depth >= 2) return true;
    char lastLetter = 0;
    size_t i = 0;
    while (i < Format.size()) {
      const char written = Format[i];
      char c = Upper(written);
      // An M counts as minutes when the last letter read was an H. Separators do not change
      // lastLetter, so in "h:mm" the run after ":" is minutes; a later M follows an M and is a
      // month again.
      if (c == 'M' && lastLetter == 'H') c = 'N';
      if (IsLetter(written)) lastLetter = Upper(written);
      const size_t run = RunLength(Format, i);
      size_t used = 1;
      switch (c) {
        case '"':
        case '\'': {
          // Only the same quote character closes the text, so the other kind can stand inside it.
          // Without a closing quote the rest of the format is literal.
          const size_t close = Format.find(written, i + 1);
          const size_t end = close == std::string_view::npos ? Format.size() : close;
          AddLiteral(Format.substr(i + 1, end - i - 1));
          // Counts both quotes: for "at" in quotes at index 0, end is 3 and used is 4. The min
          // keeps i from passing the end when the closing quote is missing.
          used = std::min(end + 1, Format.size()) - i;
          break;
        }
        case '/': Add(fikDateSeparator, ""); break;
        case ':': Add(fikTimeSeparator, ""); break;
        case 'A': used = ReadA(Format, i, run); break;
        case 'C':
          used = run;
          if (!ParseFormat(FormatSettings.ShortDateFormat, Depth + 1)) return false;
          AddLiteral(" ");
          if (!ParseFormat(FormatSettings.LongTimeFormat, Depth + 1)) return false;
          break;
        case 'D':
          used = run;
          // Up to four letters are a day item; five expand the short date format, and six or more
          // the long one.
          if (run <= 4) Add(fikDay, StringOfChar('D', static_cast<Integer>(run)));
          else if (!ParseFormat(run == 5 ? FormatSettings.ShortDateFormat : FormatSettings.LongDateFormat, Depth + 1))
            return false;
          break;
        case 'E':
        case 'Y': used = run; Add(fikYear, run > 2 ? "YYYY" : "YY"); break;
        case 'G': return false;
        // The whole run is consumed although the item text is capped: "hhh" yields one "HH" item
        // and leaves no letter behind.
        case 'H': used = run; Add(fikHour, StringOfChar('H', Limited(run, 2))); break;
        case 'M': used = run; Add(fikMonth, StringOfChar('M', Limited(run, 4))); break;
        case 'N': used = run; Add(fikMinute, StringOfChar('N', Limited(run, 2))); break;
        case 'S': used = run; Add(fikSecond, StringOfChar('S', Limited(run, 2))); break;
        case 'T':
          used = run;
          if (!ParseFormat(run == 1 ? FormatSettings.ShortTimeFormat : FormatSettings.LongTimeFormat, Depth + 1))
            return false;
          break;
        case 'Z': used = run; Add(fikMillisecond, StringOfChar('Z', Limited(run, 3))); break;
        default: AddLiteral(Format.substr(i, 1)); break;
      }
      i += used;
    }
    return true;
  }

  // The first hour item says whether the clock has 12 or 24 hours; a designator without an hour
  // is dropped.
  void Finish() {
    auto& items = info_.ItemList;
    if (info_.KindPresent[fikHour]) {
      // Add sets KindPresent together with pushing the item, so the search finds an hour here.
      auto hour = std::find_if(items.begin(), items.end(), [](const auto& it) { return it.Kind == fikHour; });
      hour->Text = (info_.KindPresent[fikAmPm] ? "12" : "24") + hour->Text;
    } else if (info_.KindPresent[fikAmPm]) {
      // The flag is cleared along with the items, so that KindPresent keeps matching ItemList.
      std::erase_if(items, [](const auto& it) { return it.Kind == fikAmPm; });
      info_.KindPresent[fikAmPm] = false;
    }
  }

 private:
  static size_t RunLength(std::string_view Format, size_t At) {
    // Compares characters with case, so "dD" is two runs of one letter.
    size_t n = 1;
    while (At + n < Format.size() && Format[At + n] == Format[At]) ++n;
    return n;
  }
  static Integer Limited(size_t Run, size_t Most) { return static_cast<Integer>(std::min(Run, Most)); }

  // "AM/PM", "A/P", "AMPM", "AAA", "AAAA" or a literal "A"; answers the characters used.
  size_t ReadA(std::string_view Format, size_t At, size_t Run) {
    // The designators are tried before the run of A's. Their text is kept as written, since later
    // tests ignore case. The length is returned even if Add drops a repeated designator, so its
    // letters do not turn into literals.
    if (StartsWithText(Format, At, "AM/PM")) {
      Add(fikAmPm, std::string(Format.substr(At, 5)));
      return 5;
    }
    if (StartsWithText(Format, At, "A/P")) {
      Add(fikAmPm, std::string(Format.substr(At, 3)));
      return 3;
    }
    if (StartsWithText(Format, At, "AMPM")) {
      Add(fikAmPm, "AMPM");
      return 4;
    }
    if (Run >= 3) {
      // Three or four A's mean a day name and are stored as "DDD" or "DDDD"; a fifth A is left for
      // the next pass.
      const size_t used = std::min<size_t>(Run, 4);
      Add(fikDay, StringOfChar('D', static_cast<Integer>(used)));
      return used;
    }
    AddLiteral(Format.substr(At, 1));
    return 1;
  }

  void Add(Byte Kind, std::string Text) {
    // The range test relies on the enum order, with year through designator next to each other.
    // Literals and separators lie outside it and may repeat.
    const bool once = Kind >= fikYear && Kind <= fikAmPm;
    if (once && info_.KindPresent[Kind]) return;
    info_.KindPresent[Kind] = true;
    info_.ItemList.push_back({Kind, std::move(Text)});
  }
  void AddLiteral(std::string_view Text) {
    if (Text.empty()) return;
    auto& items = info_.ItemList;
    // Merging keeps neighbouring literal text in one item, whether it comes from quotes, single
    // characters or the blank added by "C". It also joins two literals when a repeated field
    // between them was dropped.
    if (!items.empty() && items.back().Kind == fikLiteral) {
      items.back().Text += Text;
      return;
    }
    Add(fikLiteral, std::string(Text));
  }

  TkxDateTimeFormatInfo& info_;
};

bool IsAmPmStyle(const std::string& Text, std::string_view Style) { return SameText(Text, Style); }

}  // namespace

void BuildFormatInfo(std::string_view Format, TkxDateTimeFormatInfo& Info) {
  Info = {};
  FormatParser parser(Info);
  if (!parser.ParseFormat(Format.empty() ? std::string_view("C") : Format, 0)) {
    // Items read before the era was met are discarded, so a caller sees an empty list and not a
    // partial one.
    Info = {};
    return;
  }
  parser.Finish();
}

Integer FormatItemLength(const TkxDateTimeFormatItem& Item) {
  switch (Item.Kind) {
    case fikLiteral: return static_cast<Integer>(Item.Text.size());
    case fikYear: return Item.Text == "YY" ? 2 : 4;
    case fikMonth:
    // Three or four letters both count as 3, because the masks and display formats use
    // three-character names.
    case fikDay: return Item.Text.size() > 2 ? 3 : 2;
    case fikHour:
    case fikMinute:
    case fikSecond: return 2;
    case fikAmPm:
      if (IsAmPmStyle(Item.Text, "A/P")) return 1;
      if (IsAmPmStyle(Item.Text, "AM/PM")) return 2;
      return static_cast<Integer>(std::max(FormatSettings.TimeAMString.size(), FormatSettings.TimePMString.size()));
    case fikDateSeparator:
    case fikTimeSeparator: return 1;
    // Milliseconds have length 0, as they appear in neither the masks nor the display format.
    default: return 0;
  }
}

Integer GetFormatLength(const TkxDateTimeFormatInfo& Info) {
  Integer total = 0;
  for (const auto& item : Info.ItemList) total += FormatItemLength(item);
  return total;
}

bool FindFormatItemAt(const TkxDateTimeFormatInfo& Info, Integer Position, Byte& Kind, Integer& Start,
                      Integer& Length, Byte& AmPmStyle) {
  Integer itemStart = 1;
  for (const auto& item : Info.ItemList) {
    const Integer length = FormatItemLength(item);
    // The range is half open, so an item of length 0 is never found. For "d/M/yyyy" the day fills
    // 1 to 2 and the separator 3, so position 4 finds the month with Start 4 and Length 2.
    if (Position >= itemStart && Position < itemStart + length) {
      Kind = item.Kind;
      Start = itemStart;
      Length = length;
      // Set for whatever item is found, but it has a meaning only when Kind is fikAmPm.
      AmPmStyle = IsAmPmStyle(item.Text, "A/P") ? 0 : IsAmPmStyle(item.Text, "AM/PM") ? 1 : 2;
      return true;
    }
    itemStart += length;
  }
  // The output parameters keep their previous values here, so the caller must test the result
  // first.
  return false;
}
