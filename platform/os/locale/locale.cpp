// The selected locale, its overrides, GetLocaleInfo and FormatSettings (see locale.h).
#include "platform/os/locale/locale.h"

#include <charconv>
#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/locale/locale_tables.h"
#include "platform/os/files/os_error.h"

namespace {

// The shared state behind the functions here. Readers take the mutex shared, SetLocale,
// SetLocaleInfo and the ScopedLocale destructor take it exclusively. LocaleName and the LCID
// getters dereference `table` unchecked, so the default name must have a table.
struct Selected {
  std::shared_mutex mutex;
  const LocaleTable* table = FindLocaleTable(kDefaultLocaleName);
  // One entry per item type, since SetLocaleInfo replaces an existing one. Keys are stored without
  // LOCALE_NOUSEROVERRIDE.
  std::vector<std::pair<LCTYPE, std::string>> overrides;
};

// A function-local static is built on first use, so a call made during another file's static
// initialisation still finds it constructed.
Selected& Current() {
  static Selected selected;
  return selected;
}

bool MeansSelected(LCID locale) {
  return locale == 0 || locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT;
}

// Resolves an LCID under the caller's lock.
const LocaleTable* ResolveLocaleTable(const Selected& s, LCID locale) {
  return MeansSelected(locale) ? s.table : FindLocaleTable(locale);
}

// The caller must hold the mutex. An override wins over the table's own text, even when the
// override is empty.
std::optional<std::string> Lookup(const Selected& s, LCID locale, LCTYPE type) {
  const LocaleTable* table = ResolveLocaleTable(s, locale);
  if (!table) return std::nullopt;
  // Tables are compared by address, so the selected table's own LCID sees the overrides just as 0
  // or LOCALE_USER_DEFAULT does.
  const bool useOverrides = !(type & LOCALE_NOUSEROVERRIDE) && table == s.table;
  // The flag goes only after it has been read above; left in, it would keep the type from matching
  // any stored item.
  type &= ~LOCALE_NOUSEROVERRIDE;
  if (useOverrides)
    for (const auto& [item, value] : s.overrides)
      if (item == type) return value;
  if (const std::string_view* value = FindLocaleItem(*table, type)) return std::string(*value);
  return std::nullopt;
}

// Reads items of one locale the way the class library does: a missing or empty item, or a
// number that does not parse, gives the default.
class ItemReader {
 public:
  // Keeps a reference to the state and takes no lock, so a reader must live within the caller's
  // lock.
  ItemReader(const Selected& s, LCID locale) : s_(s), locale_(locale) {}

  std::string Text(LCTYPE type, std::string_view fallback) const {
    auto value = Lookup(s_, locale_, type);
    return value && !value->empty() ? *value : std::string(fallback);
  }
  // Indexing is valid because Text returns either a non-empty item or the one-character fallback.
  // Of a longer item only the first character counts.
  char Char(LCTYPE type, char fallback) const { return Text(type, std::string(1, fallback))[0]; }
  // The whole text must be a number: "2" gives 2, while "3;0" stops at the semicolon and gives the
  // fallback, as an empty text does.
  int Number(LCTYPE type, int fallback) const {
    const std::string text = Text(type, "");
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    return error == std::errc() && end == text.data() + text.size() ? n : fallback;
  }

 private:
  const Selected& s_;
  LCID locale_;
};

// With leading zeros, a 12-hour clock and marker position 0 the formats are "hh:mm AMPM" and
// "hh:mm:ss AMPM"; on a 24-hour clock the marker is left out.
void FillTimeFormats(const ItemReader& items, TFormatSettings& fs) {
  const std::string hour = items.Number(LOCALE_ITLZERO, 0) == 0 ? "h" : "hh";
  std::string prefix, postfix;
  if (items.Number(LOCALE_ITIME, 0) == 0) {   // 12-hour clock
    if (items.Number(LOCALE_ITIMEMARKPOSN, 0) == 0)
      postfix = " AMPM";
    else
      prefix = "AMPM ";
  }
  fs.ShortTimeFormat = prefix + hour + ":mm" + postfix;
  fs.LongTimeFormat = prefix + hour + ":mm:ss" + postfix;
}

// Fallbacks are the names already in `fs`, so Fill must reset `fs` to the neutral settings before
// calling this.
void FillNames(const ItemReader& items, TFormatSettings& fs) {
  for (int m = 0; m < 12; ++m) {
    fs.ShortMonthNames[m] = items.Text(LOCALE_SABBREVMONTHNAME1 + m, fs.ShortMonthNames[m]);
    fs.LongMonthNames[m] = items.Text(LOCALE_SMONTHNAME1 + m, fs.LongMonthNames[m]);
  }
  for (int d = 0; d < 7; ++d) {   // the class library counts from Sunday, the items from Monday
    // Sunday (d = 0) gives 6 and so item 0x2A + 6 = 0x30; Monday (d = 1) gives 0.
    const LCTYPE item = (d + 6) % 7;
    fs.ShortDayNames[d] = items.Text(LOCALE_SABBREVDAYNAME1 + item, fs.ShortDayNames[d]);
    fs.LongDayNames[d] = items.Text(LOCALE_SDAYNAME1 + item, fs.LongDayNames[d]);
  }
}

// Starts from default-constructed settings, so nothing of the previous locale survives in a field
// whose item is missing.
void Fill(const ItemReader& items, TFormatSettings& fs) {
  const TFormatSettings neutral;
  fs = neutral;
  fs.CurrencyString = items.Text(LOCALE_SCURRENCY, neutral.CurrencyString);
  fs.CurrencyFormat = static_cast<Byte>(items.Number(LOCALE_ICURRENCY, 0));
  fs.NegCurrFormat = static_cast<Byte>(items.Number(LOCALE_INEGCURR, 0));
  fs.CurrencyDecimals = static_cast<Byte>(items.Number(LOCALE_ICURRDIGITS, 2));
  fs.ThousandSeparator = items.Char(LOCALE_STHOUSAND, neutral.ThousandSeparator);
  fs.DecimalSeparator = items.Char(LOCALE_SDECIMAL, neutral.DecimalSeparator);
  fs.DateSeparator = items.Char(LOCALE_SDATE, neutral.DateSeparator);
  fs.TimeSeparator = items.Char(LOCALE_STIME, neutral.TimeSeparator);
  fs.ListSeparator = items.Char(LOCALE_SLIST, neutral.ListSeparator);
  fs.ShortDateFormat = items.Text(LOCALE_SSHORTDATE, neutral.ShortDateFormat);
  fs.LongDateFormat = items.Text(LOCALE_SLONGDATE, neutral.LongDateFormat);
  fs.TimeAMString = items.Text(LOCALE_S1159, neutral.TimeAMString);
  fs.TimePMString = items.Text(LOCALE_S2359, neutral.TimePMString);
  FillTimeFormats(items, fs);
  FillNames(items, fs);
  // A missing or unparsable calendar item counts as Gregorian, offset 0.
  fs.EraYearOffset = items.Number(LOCALE_ICALENDARTYPE, CAL_GREGORIAN) == CAL_THAI ? 543 : 0;
}

}  // namespace

bool SetLocale(std::string_view name) {
  const LocaleTable* table = FindLocaleTable(name);
  if (!table) return false;
  {
    // The block ends the exclusive lock before GetFormatSettings runs, because that takes the same
    // non-recursive mutex and would deadlock under it.
    Selected& s = Current();
    std::unique_lock lock(s.mutex);
    s.table = table;
    s.overrides.clear();
  }
  GetFormatSettings();
  return true;
}

std::string LocaleName() {
  Selected& s = Current();
  std::shared_lock lock(s.mutex);
  return std::string(s.table->name);
}

LCID GetUserDefaultLCID() {
  Selected& s = Current();
  std::shared_lock lock(s.mutex);
  return s.table->lcid;
}

LCID GetSystemDefaultLCID() { return GetUserDefaultLCID(); }
LCID GetThreadLocale() { return GetUserDefaultLCID(); }

const LocaleTable* LocaleTableOf(LCID locale) {
  Selected& s = Current();
  std::shared_lock lock(s.mutex);
  return ResolveLocaleTable(s, locale);
}

// Returns a copy, so the text stays valid after the lock is released and the override changes.
std::optional<std::string> GetLocaleInfo(LCID locale, LCTYPE type) {
  Selected& s = Current();
  std::shared_lock lock(s.mutex);
  return Lookup(s, locale, type);
}

Integer GetLocaleInfoA(LCID locale, LCTYPE type, char* data, Integer size) {
  const auto value = GetLocaleInfo(locale, type);
  // For a failed lookup the locale is resolved again to choose the error: a known locale means the
  // item was at fault, an unknown one the locale itself.
  if (!value || size < 0)
    return FailWithLastError<Integer>(LocaleTableOf(locale) ? ERROR_INVALID_FLAGS : ERROR_INVALID_PARAMETER);
  // "AM" needs 3, the null included.
  const auto needed = static_cast<Integer>(value->size() + 1);
  // Answered before the pointer is checked, so a caller asking for the length may pass null.
  if (size == 0) return needed;
  if (!data) return FailWithLastError<Integer>(ERROR_INVALID_PARAMETER);
  if (size < needed) return FailWithLastError<Integer>(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(data, value->c_str(), value->size() + 1);
  return needed;
}

bool SetLocaleInfo(LCID locale, LCTYPE type, std::string_view value) {
  Selected& s = Current();
  std::unique_lock lock(s.mutex);
  // An unknown LCID resolves to null, which differs from the selected table, so it is refused like
  // any other locale.
  if (ResolveLocaleTable(s, locale) != s.table) return false;
  type &= ~LOCALE_NOUSEROVERRIDE;
  for (auto& [item, text] : s.overrides)
    if (item == type) {
      text = value;
      return true;
    }
  s.overrides.emplace_back(type, std::string(value));
  return true;
}

// Holds the lock across the whole fill, so all fields come from one locale and one set of
// overrides. An unknown locale is no error: each item falls back, giving neutral settings with
// "h:mm AMPM" as the short time.
void GetLocaleFormatSettings(LCID locale, TFormatSettings& settings) {
  Selected& s = Current();
  std::shared_lock lock(s.mutex);
  Fill(ItemReader(s, locale), settings);
}

void GetFormatSettings() { GetLocaleFormatSettings(LOCALE_USER_DEFAULT, FormatSettings); }

const Unit LocaleUnit{"Locale", [] { SetLocale(kDefaultLocaleName); }, nullptr};

// FormatSettings is copied before SetLocale refills it. If the name is unknown the constructor
// throws and the destructor won't run, which is fine since a failed SetLocale has changed nothing.
ScopedLocale::ScopedLocale(std::string_view name) : settings_(FormatSettings) {
  {
    Selected& s = Current();
    std::shared_lock lock(s.mutex);
    name_ = s.table->name;
    overrides_ = s.overrides;
  }
  if (!SetLocale(name)) throw std::invalid_argument("no locale table named " + std::string(name));
}

// SetLocale comes first because it clears the overrides and refills FormatSettings; the saved
// values would be lost if put back earlier. FormatSettings is restored from the copy, not
// recomputed, so direct edits to it return too. Nested scopes must end in reverse order.
ScopedLocale::~ScopedLocale() {
  SetLocale(name_);
  Selected& s = Current();
  std::unique_lock lock(s.mutex);
  s.overrides = std::move(overrides_);
  FormatSettings = settings_;
}
