// Path resolution; see path.h.
#include "platform/os/paths/path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/paths/drive_map.h"

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// The entry of `folder` equal to `name` ignoring ASCII case (smallest in byte order), or "".
std::string FindWithoutCase(const std::string& folder, std::string_view name) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return {};
  std::string best;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view candidate(entry->d_name);
    if (SameText(candidate, name) && (best.empty() || candidate < best)) best = candidate;
  }
  closedir(dir);
  return best;
}

// Replaces each component of `path` that does not exist by its match without case, up to the
// first component that matches nothing.
std::string MatchCase(const std::string& path) {
  if (path.empty() || Exists(path)) return path;
  std::string out;
  std::size_t pos = 0;
  if (path[0] == '/') {
    out = "/";
    pos = 1;
  }
  bool matching = true;
  while (pos < path.size()) {
    std::size_t end = path.find('/', pos);
    if (end == std::string::npos) end = path.size();
    const std::string_view component(path.data() + pos, end - pos);
    const std::size_t folderLength = out.size();
    out.append(component);
    if (matching && component != "." && component != ".." && !Exists(out)) {
      std::string folder = out.substr(0, folderLength);
      const std::string found = FindWithoutCase(folder, component);
      if (found.empty()) matching = false;
      else out.replace(folderLength, component.size(), found);
    }
    if (end < path.size()) out.push_back('/');
    pos = end + 1;
  }
  return out;
}

// `root` + "/" + `rest`, with every run of '/' collapsed to one.
std::string Join(const std::string& root, const std::string& rest) {
  const std::string joined = root + '/' + rest;
  std::string out;
  for (char c : joined)
    if (c != '/' || out.empty() || out.back() != '/') out.push_back(c);
  return out;
}

std::string NativeSeparators(std::string_view cp874) {
  std::string utf8 = NativeSpellingOf(cp874);
  for (char& c : utf8)
    if (c == '\\') c = '/';
  return utf8;
}

// The length of the well-formed UTF-8 character at Native[i] (IsUtf8Text's rules), 0 for none.
std::size_t Utf8CharacterLength(std::string_view Native, std::size_t i) {
  const auto lead = static_cast<unsigned char>(Native[i]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || i + length > Native.size()) return 0;
  return IsUtf8Text(Native.substr(i, length)) ? length : 0;
}

// Splits a UNC path "\\server\share\rest" (either separator); false when it is not one.
bool SplitUnc(std::string_view path, std::string_view& server, std::string_view& share, std::string_view& rest) {
  if (path.size() < 5 || !IsPathSeparator(path[0]) || !IsPathSeparator(path[1]) || IsPathSeparator(path[2])) return false;
  std::size_t i = 2;
  while (i < path.size() && !IsPathSeparator(path[i])) ++i;
  server = path.substr(2, i - 2);
  if (i >= path.size()) return false;
  const std::size_t shareStart = ++i;
  while (i < path.size() && !IsPathSeparator(path[i])) ++i;
  share = path.substr(shareStart, i - shareStart);
  rest = path.substr(i);
  return !share.empty();
}

}  // namespace

std::string ProgramPathOfNative(std::string_view Native) {
  std::string path;
  path.reserve(Native.size());
  for (std::size_t i = 0; i < Native.size();) {
    if (static_cast<unsigned char>(Native[i]) < 0x80) {
      path += Native[i++];
      continue;
    }
    const std::size_t length = Utf8CharacterLength(Native, i);
    if (length > 0) {
      std::size_t next = i;
      const char32_t character = cp874_detail::DecodeUtf8(Native, next);
      const char byte = UnicodeToCp874(character);
      if (byte != '?' && byte != kNativeByteEscape) {
        path += byte;
        i += length;
        continue;
      }
    }
    // A character the code page lacks goes byte by byte; a byte of no character alone.
    for (const std::size_t end = i + std::max<std::size_t>(length, 1); i < end; ++i) {
      path += kNativeByteEscape;
      path += Native[i];
    }
  }
  return path;
}

std::string NativeSpellingOf(std::string_view Path) {
  std::string native;
  native.reserve(Path.size() * 3);
  for (std::size_t i = 0; i < Path.size(); ++i) {
    if (Path[i] == kNativeByteEscape && i + 1 < Path.size()) native += Path[++i];
    else native += Cp874ToUtf8(Path.substr(i, 1));
  }
  return native;
}

std::string NativeSpellingOf(std::u16string_view Path) {
  constexpr char16_t kEscapeUnit = Cp874ToUnicode(static_cast<unsigned char>(kNativeByteEscape));
  std::string native;
  std::size_t plain = 0;   // where the run of units spelled in UTF-8 starts
  for (std::size_t i = 0; i + 1 < Path.size(); ++i) {
    const int byte = Path[i] == kEscapeUnit ? cp874_detail::FromUnicode(Path[i + 1]) : -1;
    if (byte < 0) continue;
    native += Utf16ToUtf8(Path.substr(plain, i - plain));
    native += static_cast<char>(byte);
    plain = ++i + 1;
  }
  return native + Utf16ToUtf8(Path.substr(plain));
}

namespace {

// The byte an escape carries: a byte as it is, a unit as its code page 874 byte (-1: none).
int EscapedByte(char c) { return static_cast<unsigned char>(c); }
int EscapedByte(char16_t u) { return cp874_detail::FromUnicode(u); }
bool IsEscape(char c) { return c == kNativeByteEscape; }
bool IsEscape(char16_t u) { return u == Cp874ToUnicode(static_cast<unsigned char>(kNativeByteEscape)); }

template <class Char>
TEscapedCharacter EscapedCharacterIn(std::basic_string_view<Char> text, std::size_t i) {
  std::string bytes;   // what the escapes from i on carry, as many as one character may take
  for (std::size_t at = i; bytes.size() < 4 && at + 1 < text.size() && IsEscape(text[at]); at += 2) {
    const int byte = EscapedByte(text[at + 1]);
    if (byte < 0) break;
    bytes.push_back(static_cast<char>(byte));
  }
  if (bytes.empty()) return {};
  std::size_t length = 0;
  const char32_t character = cp874_detail::DecodeUtf8(bytes, length);
  if (length < 2 || character == 0xFFFD || !IsUtf8Text(std::string_view(bytes).substr(0, length))) return {2, U'?'};
  return {2 * length, character};
}

template <class Char>
std::size_t EscapedStartIn(std::basic_string_view<Char> text, std::size_t i) {
  if (i == 0 || i >= text.size()) return i;
  // Back to the start of the run of escapes around i, then forward a character at a time.
  std::size_t at = IsEscape(text[i - 1]) ? i - 1 : i;
  while (at >= 2 && IsEscape(text[at - 2])) at -= 2;
  while (at < i) {
    const std::size_t length = EscapedCharacterIn(text, at).Length;
    if (length == 0 || at + length > i) return length == 0 ? i : at;
    at += length;
  }
  return i;
}

}  // namespace

TEscapedCharacter EscapedCharacterAt(std::string_view Text, std::size_t i) { return EscapedCharacterIn(Text, i); }
TEscapedCharacter EscapedCharacterAt(std::u16string_view Text, std::size_t i) { return EscapedCharacterIn(Text, i); }
std::size_t EscapedCharacterStart(std::string_view Text, std::size_t i) { return EscapedStartIn(Text, i); }
std::size_t EscapedCharacterStart(std::u16string_view Text, std::size_t i) { return EscapedStartIn(Text, i); }

namespace {

// `path` as a native path, drive and share mapped, before any case matching.
DWORD MappedNative(std::string_view path, std::string& joined) {
  if (path.find('\0') != std::string_view::npos) return ERROR_INVALID_NAME;
  std::string_view server, share, rest;
  if (SplitUnc(path, server, share, rest)) {
    const std::optional<std::string> root = UncRoot(server, share);
    if (!root) return ERROR_BAD_NETPATH;
    joined = Join(*root, NativeSeparators(rest));
  } else if (StartsWithDrive(path)) {
    joined = Join(DriveRoot(path[0]), NativeSeparators(path.substr(2)));
  } else {
    joined = NativeSeparators(path);
  }
  return ERROR_SUCCESS;
}

}  // namespace

DWORD ResolvePath(std::string_view path, std::string& native) {
  native.clear();
  std::string joined;
  if (const DWORD error = MappedNative(path, joined)) return error;
  native = MatchCase(joined);
  return ERROR_SUCCESS;
}

DWORD ResolveOutputPath(std::string_view path, std::string& native) {
  native.clear();
  std::string joined;
  if (const DWORD error = MappedNative(path, joined)) return error;
  const std::size_t slash = joined.rfind('/');
  // A bare name, or a path that ends in a separator (a folder): nothing to keep apart.
  if (slash == std::string::npos || slash + 1 == joined.size()) {
    native = slash == std::string::npos ? joined : MatchCase(joined);
    return ERROR_SUCCESS;
  }
  const std::string folder = slash == 0 ? "/" : MatchCase(joined.substr(0, slash));
  native = folder + (folder.ends_with('/') ? "" : "/") + joined.substr(slash + 1);
  return ERROR_SUCCESS;
}

std::string OtherSpellingOf(const std::string& native) {
  struct stat target;
  if (lstat(native.c_str(), &target) != 0) return {};
  const std::size_t slash = native.rfind('/');   // npos + 1 is 0: a bare name is all name
  const std::string_view name = std::string_view(native).substr(slash + 1);
  DIR* dir = opendir(NativeFolderOf(native).c_str());
  if (dir == nullptr) return {};
  // The same file by its inode; where the file system's inodes say nothing, a spelling that
  // differs in case only.
  std::string sameFile, sameText;
  bool own = false;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view candidate(entry->d_name);
    if (candidate == name) own = true;
    else if (candidate == "." || candidate == "..") continue;
    else if (entry->d_ino == target.st_ino && sameFile.empty()) sameFile = candidate;
    else if (SameText(candidate, name) && sameText.empty()) sameText = candidate;
  }
  const std::string other = sameFile.empty() ? sameText : sameFile;
  closedir(dir);
  if (own || other.empty()) return {};
  return native.substr(0, slash + 1) + other;
}

std::string NativeFolderOf(const std::string& native) {
  const std::size_t slash = native.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : native.substr(0, slash);
}

std::string ResolvePath(std::string_view path) {
  std::string native;
  ResolvePath(path, native);
  return native;
}
