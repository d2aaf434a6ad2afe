// CompareString and the class library's comparisons over ICU collators (see collation.h), and over
// printable ASCII texts without one (ascii_collation.h).
//
// ICU's collation library is opened when the first collator is made, not by the dynamic loader at
// start: it brings ICU's common library and data (about 12,800 relocations, 3.6 MB resident), and
// most runs of a program compare nothing by the locale but ASCII names.  PR_ICU_I18N_SONAME
// ("libicui18n.so.72") comes from the build, which found the library these headers belong to;
// ICU's C functions carry the version in their exported names (ucol_open is ucol_open_72), which
// the headers' renaming macros give.
#include "platform/os/locale/collation.h"

#include <unicode/ucol.h>

#include <array>
#include <atomic>
#include <cstring>
#include <optional>
#include <string>

#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/locale/ascii_collation.h"
#include "platform/os/locale/locale.h"
#include "platform/os/locale/locale_tables.h"
#include "platform/os/files/os_error.h"
#include "platform/os/system/shared_library.h"

// The exported name of ICU function `f` as a string: "ucol_open_72" for ucol_open.
#define PR_ICU_EXPORTED_NAME(f) PR_ICU_QUOTED(f)
#define PR_ICU_QUOTED(f) #f

namespace {

// The collation functions this file calls, bound once from the opened library; every member is
// null when it could not be opened or lacks one of them.
struct TIcuCollation {
  decltype(&ucol_open) Open = nullptr;
  decltype(&ucol_close) Close = nullptr;
  decltype(&ucol_setAttribute) SetAttribute = nullptr;
  decltype(&ucol_setReorderCodes) SetReorderCodes = nullptr;
  decltype(&ucol_setStrength) SetStrength = nullptr;
  decltype(&ucol_strcoll) Strcoll = nullptr;
};

struct TLoadedIcuCollation {
  TSharedLibrary library{PR_ICU_I18N_SONAME, "the collation library"};
  TIcuCollation calls;

  TLoadedIcuCollation() {
    library.Bind(PR_ICU_EXPORTED_NAME(ucol_open), calls.Open);
    library.Bind(PR_ICU_EXPORTED_NAME(ucol_close), calls.Close);
    library.Bind(PR_ICU_EXPORTED_NAME(ucol_setAttribute), calls.SetAttribute);
    library.Bind(PR_ICU_EXPORTED_NAME(ucol_setReorderCodes), calls.SetReorderCodes);
    library.Bind(PR_ICU_EXPORTED_NAME(ucol_setStrength), calls.SetStrength);
    library.Bind(PR_ICU_EXPORTED_NAME(ucol_strcoll), calls.Strcoll);
    if (!library.Error().empty()) calls = {};
  }
};

// Null when the library cannot be opened or lacks a function (then no collator can be made).
const TIcuCollation* Icu() {
  static const TLoadedIcuCollation loaded;
  return loaded.calls.Open != nullptr ? &loaded.calls : nullptr;
}

constexpr DWORD kStrengthFlags = NORM_IGNORECASE | NORM_IGNORENONSPACE;
// Accepted and without effect: code page 874 has neither kana nor full-width forms, and the
// string sort is the only sort.
constexpr DWORD kNeutralFlags = SORT_STRINGSORT | NORM_IGNOREKANATYPE | NORM_IGNOREWIDTH;

// One collator per locale table and strength variant (the two strength flags as a number),
// made on first use and kept for the life of the process; ICU allows concurrent comparisons.
std::array<std::array<std::atomic<UCollator*>, 4>, kLocaleTableCount> collators;

UCollator* MakeCollator(const TIcuCollation& icu, const LocaleTable& table, DWORD variant) {
  UErrorCode status = U_ZERO_ERROR;
  UCollator* collator = icu.Open(table.collation, &status);
  if (U_FAILURE(status)) return nullptr;
  // Punctuation and spaces count like letters (the string sort), and scripts keep their standard
  // order, Latin before Thai, in every locale.
  icu.SetAttribute(collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
  icu.SetReorderCodes(collator, nullptr, 0, &status);
  const bool ignoreCase = variant & NORM_IGNORECASE;
  const bool ignoreAccents = variant & NORM_IGNORENONSPACE;
  icu.SetStrength(collator, ignoreAccents ? UCOL_PRIMARY : ignoreCase ? UCOL_SECONDARY : UCOL_TERTIARY);
  if (ignoreAccents && !ignoreCase) icu.SetAttribute(collator, UCOL_CASE_LEVEL, UCOL_ON, &status);
  if (U_SUCCESS(status)) return collator;
  icu.Close(collator);
  return nullptr;
}

// A collator is only ever made once the library is open, so whoever holds one may use Icu()'s
// functions unchecked.
UCollator* CollatorFor(const LocaleTable& table, DWORD variant) {
  std::atomic<UCollator*>& slot = collators[LocaleTableIndex(table)][variant];
  UCollator* collator = slot.load(std::memory_order_acquire);
  if (collator) return collator;
  const TIcuCollation* icu = Icu();
  UCollator* made = icu ? MakeCollator(*icu, table, variant) : nullptr;
  if (!made) return nullptr;
  if (slot.compare_exchange_strong(collator, made, std::memory_order_acq_rel)) return made;
  icu->Close(made);   // another thread was quicker
  return collator;
}

// A code page 874 text as UTF-16, on the stack when it is short.
class Utf16Of {
 public:
  Utf16Of(const char* text, int32_t length) {
    char16_t* out = small_;
    if (length > static_cast<int32_t>(std::size(small_))) {
      large_.resize(static_cast<std::size_t>(length));
      out = large_.data();
    }
    for (int32_t i = 0; i < length; ++i) out[i] = Cp874ToUnicode(static_cast<unsigned char>(text[i]));
    data_ = out;
    length_ = length;
  }
  const char16_t* data() const { return data_; }
  int32_t length() const { return length_; }

 private:
  char16_t small_[128];
  std::u16string large_;
  const char16_t* data_;
  int32_t length_;
};

template <typename Char>
bool ResolveLength(const Char* text, Integer& length) {
  if (length == -1) {
    length = 0;
    while (text[length] != 0) ++length;
  }
  return length >= 0;
}

// The locale table of a call with both lengths resolved, or null (and the last error set) when the
// locale, the flags or a length are not supported.
template <typename Char>
const LocaleTable* TableForCall(LCID locale, DWORD flags, const Char* s1, Integer& length1, const Char* s2,
                                Integer& length2) {
  if (flags & ~(kStrengthFlags | kNeutralFlags)) {
    SetLastError(ERROR_INVALID_FLAGS);
    return nullptr;
  }
  const LocaleTable* table = LocaleTableOf(locale);
  if (!table || !ResolveLength(s1, length1) || !ResolveLength(s2, length2)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return table;
}

// CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN, or 0 (and the last error set) as CompareString
// answers.  Printable ASCII texts are compared without a collator (ascii_collation.h).
template <typename Char>
Integer CompareTexts(LCID locale, DWORD flags, const Char* s1, Integer length1, const Char* s2, Integer length2,
                     Integer (*collate)(UCollator*, const Char*, Integer, const Char*, Integer)) {
  const LocaleTable* table = TableForCall(locale, flags, s1, length1, s2, length2);
  if (!table) return 0;
  const DWORD variant = flags & kStrengthFlags;
  const std::optional<int> ascii = CompareAsciiTexts(s1, static_cast<std::size_t>(length1), s2,
                                                     static_cast<std::size_t>(length2), !(variant & NORM_IGNORECASE));
  if (ascii) return *ascii + CSTR_EQUAL;
  UCollator* collator = CollatorFor(*table, variant);
  if (!collator) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return collate(collator, s1, length1, s2, length2);
}

Integer Collate(UCollator* collator, const char16_t* s1, int32_t n1, const char16_t* s2, int32_t n2) {
  return static_cast<Integer>(Icu()->Strcoll(collator, s1, n1, s2, n2)) + CSTR_EQUAL;
}

Integer AnsiCompare(DWORD flags, std::string_view s1, std::string_view s2) {
  return CompareStringA(LOCALE_USER_DEFAULT, flags, s1.data(), static_cast<Integer>(s1.size()),
                        s2.data(), static_cast<Integer>(s2.size())) - CSTR_EQUAL;
}

Integer WideCompare(DWORD flags, std::u16string_view s1, std::u16string_view s2) {
  return CompareStringW(LOCALE_USER_DEFAULT, flags, s1.data(), static_cast<Integer>(s1.size()),
                        s2.data(), static_cast<Integer>(s2.size())) - CSTR_EQUAL;
}

}  // namespace

Integer CompareStringA(LCID locale, DWORD flags, const char* s1, Integer length1, const char* s2,
                       Integer length2) {
  return CompareTexts<char>(locale, flags, s1, length1, s2, length2,
                            [](UCollator* collator, const char* a, Integer n1, const char* b, Integer n2) {
                              if (n1 == n2 && std::memcmp(a, b, static_cast<std::size_t>(n1)) == 0) return CSTR_EQUAL;
                              const Utf16Of u1(a, n1), u2(b, n2);
                              return Collate(collator, u1.data(), u1.length(), u2.data(), u2.length());
                            });
}

Integer CompareStringW(LCID locale, DWORD flags, const char16_t* s1, Integer length1,
                       const char16_t* s2, Integer length2) {
  return CompareTexts<char16_t>(locale, flags, s1, length1, s2, length2,
                                [](UCollator* collator, const char16_t* a, Integer n1, const char16_t* b,
                                   Integer n2) { return Collate(collator, a, n1, b, n2); });
}

Integer AnsiCompareStr(std::string_view s1, std::string_view s2) { return AnsiCompare(0, s1, s2); }
Integer AnsiCompareText(std::string_view s1, std::string_view s2) {
  return AnsiCompare(NORM_IGNORECASE, s1, s2);
}
bool AnsiSameStr(std::string_view s1, std::string_view s2) { return AnsiCompareStr(s1, s2) == 0; }
bool AnsiSameText(std::string_view s1, std::string_view s2) { return AnsiCompareText(s1, s2) == 0; }

Integer WideCompareStr(std::u16string_view s1, std::u16string_view s2) { return WideCompare(0, s1, s2); }
Integer WideCompareText(std::u16string_view s1, std::u16string_view s2) {
  return WideCompare(NORM_IGNORECASE, s1, s2);
}
bool WideSameText(std::u16string_view s1, std::u16string_view s2) { return WideCompareText(s1, s2) == 0; }
