// The standard output's character set (see output_encoding.h).
#include "platform/os/locale/output_encoding.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"

namespace {

// 0: not fixed (the locale's); else 1 + the encoding.
std::atomic<int> fixedEncoding{0};

// The character set part of a locale name ("C.UTF-8@euro": "UTF-8"), upper case, without '-'.
std::string CharacterSetOf(std::string_view Locale) {
  const std::size_t dot = Locale.find('.');
  if (dot == std::string_view::npos) return {};
  std::string_view set = Locale.substr(dot + 1);
  // Without an '@', find gives npos and substr keeps the whole rest.
  set = set.substr(0, set.find('@'));
  std::string name = UpperCase(set);
  std::erase(name, '-');
  return name;
}

constexpr std::string_view kEncodingOption = "--encoding";

}  // namespace

// The first variable that is set and not empty decides even if it names no character set: LC_ALL=C
// with LANG=th_TH.UTF-8 gives "", hence code page 874.
std::string LocaleCharacterSet() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return CharacterSetOf(value);
  }
  return {};
}

TOutputEncoding LocaleOutputEncoding() {
  return LocaleCharacterSet() == "UTF8" ? TOutputEncoding::Utf8 : TOutputEncoding::Cp874;
}

TOutputEncoding OutputEncoding() {
  const int fixed = fixedEncoding.load();
  // The stored number is one above the enum value, because 0 is taken for "not fixed". While
  // nothing is fixed, the environment is read again on each call.
  return fixed == 0 ? LocaleOutputEncoding() : static_cast<TOutputEncoding>(fixed - 1);
}

void SetOutputEncoding(std::optional<TOutputEncoding> Encoding) {
  fixedEncoding.store(Encoding ? static_cast<int>(*Encoding) + 1 : 0);
}

std::optional<TOutputEncoding> OutputEncodingNamed(std::string_view Name) {
  const std::string name = LowerCase(Name);
  if (name == "utf-8" || name == "utf8") return TOutputEncoding::Utf8;
  if (name == "cp874" || name == "874") return TOutputEncoding::Cp874;
  return std::nullopt;
}

// Works in two phases: the loop only collects, and argv, argc and the encoding change after every
// argument has passed. That is why the error returns leave all three untouched.
std::string TakeEncodingOption(int& argc, char** argv) {
  std::vector<char*> kept;
  std::optional<TOutputEncoding> encoding;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    std::optional<std::string_view> name;
    if (arg == kEncodingOption) {
      if (i + 1 >= argc) return "--encoding needs a value: utf-8 or cp874";
      // Steps over the value too, so it is neither kept nor read as an option.
      name = argv[++i];
    } else if (arg.starts_with(kEncodingOption) && arg.size() > kEncodingOption.size() &&
               arg[kEncodingOption.size()] == '=') {
      name = arg.substr(kEncodingOption.size() + 1);
    }
    if (!name) {
      kept.push_back(argv[i]);
      continue;
    }
    encoding = OutputEncodingNamed(*name);
    if (!encoding) return "unknown encoding " + std::string(*name) + ": give utf-8 or cp874";
  }
  // Without the option there is nothing to remove, so the arguments stay as they are.
  if (!encoding) return {};
  SetOutputEncoding(*encoding);
  for (std::size_t i = 0; i < kept.size(); ++i) argv[i + 1] = kept[i];
  argc = static_cast<int>(kept.size()) + 1;
  // Keeps argv null-terminated. At least one argument was removed, so this slot lies inside the
  // old list.
  argv[argc] = nullptr;
  return {};
}

std::string OutputText(std::string_view Text) {
  return OutputEncoding() == TOutputEncoding::Utf8 ? Cp874ToUtf8(Text) : std::string(Text);
}

void WriteOutputText(std::string_view Text) {
  const std::string written = OutputText(Text);
  // Writes by length, so zero bytes in the text do not cut it short.
  std::fwrite(written.data(), 1, written.size(), stdout);
}
