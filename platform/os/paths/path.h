// Program paths (code page 874, native or Windows form) to native file-system paths (UTF-8).
//
// A name on disk that code page 874 cannot spell (an accented Latin letter, bytes that are no
// UTF-8) still passes through a program path exactly: ProgramPathOfNative writes each byte of such a
// character as kNativeByteEscape followed by the byte itself, and ResolvePath puts the byte back as
// it is.  The escape is the byte 0x81, which the code page leaves unassigned and no stored name holds.
//
// The program uses native paths with PathDelim '/', but stored data carries Windows-form paths.
// ResolvePath accepts both: '\' separates like '/', a drive prefix "X:" and a UNC share
// "\\server\share" are replaced by their native folder (drive_map.h), and every component that does
// not exist exactly is matched against its folder's entries ignoring ASCII case (DOS-era data
// folders arrive in any case).  A component that matches nothing is kept as written, and so is
// everything after it: a new file is created exactly as named.  When several entries match a
// component without case, the smallest in byte order is taken, so the choice is stable.
//
// Resolution costs one stat() when the path exists as written; callers resolve once, at open.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/runtime/types.h"

// A separator in a path as the system writes it: "/" or a backslash.
inline bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

inline constexpr char PathDelim = '/';

inline constexpr char kNativeByteEscape = '\x81';

// Whether Path begins with a drive prefix: an ASCII letter and a colon ("D:").
inline bool StartsWithDrive(std::string_view Path) {
  return Path.size() >= 2 && ((Path[0] >= 'A' && Path[0] <= 'Z') || (Path[0] >= 'a' && Path[0] <= 'z')) && Path[1] == ':';
}

// The program path of the native name Native (bytes as on disk): each UTF-8 character code page 874
// holds becomes its byte, every other byte is escaped.  ResolvePath gives Native back (as long as
// its folders exist as written).
std::string ProgramPathOfNative(std::string_view Native);

// The program path Path spelled as on disk (UTF-8, escaped bytes as they were), separators and
// drive as written: the name to show a user in a message.
std::string NativeSpellingOf(std::string_view Path);
// The same for the wide form of a program path (each byte its code page 874 unit, so an escape is
// U+0081 followed by the unit of its byte); any other unit is spelled in UTF-8 as it is.
std::string NativeSpellingOf(std::u16string_view Path);

// An escaped character of a program text (Text[i] the escape: the byte, or in a wide text its
// unit): the escapes that spell one UTF-8 character read as that character; an escape whose byte
// starts none reads as '?' alone.  Length counts bytes (units) of Text: two for each escape.
struct TEscapedCharacter {
  std::size_t Length = 0;   // 0: Text[i] starts no escape
  char32_t Character = 0;
};
TEscapedCharacter EscapedCharacterAt(std::string_view Text, std::size_t i);
TEscapedCharacter EscapedCharacterAt(std::u16string_view Text, std::size_t i);
// Where the character holding position i starts: i itself unless i lies inside an escaped
// character (on its byte, or past its first escape).
std::size_t EscapedCharacterStart(std::string_view Text, std::size_t i);
std::size_t EscapedCharacterStart(std::u16string_view Text, std::size_t i);

// Resolves `path` into `native`.  ERROR_BAD_NETPATH when it names an unmapped share,
// ERROR_INVALID_NAME when it holds a NUL byte, else ERROR_SUCCESS.  An empty path stays empty.
DWORD ResolvePath(std::string_view path, std::string& native);

// As above, for callers that open the result themselves: an unresolvable path gives "".
std::string ResolvePath(std::string_view path);

// Resolves the name of an output a user gave (platform/os/files/output_file.h): as ResolvePath,
// but its last component stays exactly as written, so that a file of another spelling is never
// taken for it.
DWORD ResolveOutputPath(std::string_view path, std::string& native);

// The entry of the folder that holds the native path `native` that is the same file as `native`
// but spelled otherwise (a file system that ignores case finds "Report.pdf" for "report.pdf");
// "" when the folder holds `native`'s own spelling, or no such file.
std::string OtherSpellingOf(const std::string& native);

// The folder that holds the native path `native`, as a path to open: "." for a bare name, "/" for
// a name in the root.
std::string NativeFolderOf(const std::string& native);
