// The bytes of a shared text file (a settings file, a list) as the classic text reader gives its
// lines, kept so that the file can be written back with every byte it does not change as it was.
//
// The lines are those the classic text reader gives (the readers of the suite's other programs):
// the text ends at the first Ctrl-Z (0x1A); a line ends at LF, and a CR before that LF belongs to
// the line end; a last line without an LF counts when it holds anything but CRs.  A line is kept
// with the CRs inside it, which the reader skips (ShownText drops them).  The bytes from the Ctrl-Z
// on are kept as they are.  Written back, every line ends in CR LF and the bytes after the Ctrl-Z
// follow the last line unchanged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ClassicTextLines {
  std::vector<std::string> Lines;  // without their line ends
  std::string AfterCtrlZ;          // from the first Ctrl-Z to the end; empty without one

  static ClassicTextLines Split(std::string_view Bytes);
  std::string Join() const;
  // Line Index (0-based), "" past the last.
  const std::string& Line(std::size_t Index) const;
};

// The text the classic reader makes of a line: the line without its CRs.
std::string ShownText(std::string_view Line);
