/*
 * Cuts the bytes of a text file into lines without their ends and joins them again, the tail from
 * the first Ctrl-Z kept apart. Join ends each line with CR LF, so "a\nb" comes back as
 * "a\r\nb\r\n".
 */
#include "app/company_files/company_list_text.h"

#include <algorithm>

namespace {

constexpr char kCtrlZ = 0x1A;

// The line a segment between two LFs is: without the CR of a CR LF end.
std::string LineOf(std::string_view Segment) {
  // Takes one CR only; further ones stay in the line until ShownText drops them.
  if (!Segment.empty() && Segment.back() == '\r') Segment.remove_suffix(1);
  return std::string(Segment);
}

}  // namespace

TCompanyListText TCompanyListText::Split(std::string_view Bytes) {
  TCompanyListText text;
  // Without a Ctrl-Z find gives npos, which substr would reject; the size gives an empty tail.
  const std::size_t ctrlZ = std::min(Bytes.find(kCtrlZ), Bytes.size());
  text.AfterCtrlZ = std::string(Bytes.substr(ctrlZ));
  std::string_view rest = Bytes.substr(0, ctrlZ);
  for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
    text.Lines.push_back(LineOf(rest.substr(0, end)));
    rest.remove_prefix(end + 1);
  }
  // A last piece without LF is a line only if it holds more than CRs.
  if (rest.find_first_not_of('\r') != std::string_view::npos) text.Lines.push_back(LineOf(rest));
  return text;
}

std::string TCompanyListText::Join() const {
  std::string bytes;
  for (const std::string& line : Lines) bytes += line + "\r\n";
  return bytes + AfterCtrlZ;
}

const std::string& TCompanyListText::Line(std::size_t Index) const {
  // Static because a reference to it is returned.
  static const std::string kNone;
  return Index < Lines.size() ? Lines[Index] : kNone;
}

std::string ShownText(std::string_view Line) {
  std::string shown(Line);
  std::erase(shown, '\r');
  return shown;
}
