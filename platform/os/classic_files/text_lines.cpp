// The classic text reader's lines of a file's bytes and their way back (see text_lines.h).
#include "platform/os/classic_files/text_lines.h"

#include <algorithm>

namespace {

constexpr char kTextEndMark = 0x1A;

// The line a segment between two LFs is: without the CR of a CR LF end.
std::string LineBeforeLf(std::string_view Segment) {
  if (!Segment.empty() && Segment.back() == '\r') Segment.remove_suffix(1);
  return std::string(Segment);
}

}  // namespace

ClassicTextLines ClassicTextLines::Split(std::string_view Bytes) {
  ClassicTextLines text;
  const std::size_t ctrlZ = std::min(Bytes.find(kTextEndMark), Bytes.size());
  text.AfterCtrlZ = std::string(Bytes.substr(ctrlZ));
  std::string_view rest = Bytes.substr(0, ctrlZ);
  for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
    text.Lines.push_back(LineBeforeLf(rest.substr(0, end)));
    rest.remove_prefix(end + 1);
  }
  if (rest.find_first_not_of('\r') != std::string_view::npos) text.Lines.push_back(LineBeforeLf(rest));
  return text;
}

std::string ClassicTextLines::Join() const {
  std::string bytes;
  for (const std::string& line : Lines) bytes += line + "\r\n";
  return bytes + AfterCtrlZ;
}

const std::string& ClassicTextLines::Line(std::size_t Index) const {
  static const std::string kNone;
  return Index < Lines.size() ? Lines[Index] : kNone;
}

std::string ShownText(std::string_view Line) {
  std::string shown(Line);
  std::erase(shown, '\r');
  return shown;
}
