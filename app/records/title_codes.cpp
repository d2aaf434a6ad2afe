/*
 * Reads the title code lines into TitleCodes, replacing what an earlier call left there.
 */
#include "app/records/title_codes.h"

#include "platform/os/classic_files/classic_io.h"
#include "platform/os/classic_files/text_file.h"
#include "suite/settings/suite_folders.h"

std::vector<TitleCode> TitleCodes;

namespace {

constexpr size_t kCodeWidth = 2;
constexpr size_t kTitleNameWidth = 20;

// "01  Mr" gives code "01" and name "Mr"; a line with nothing but blanks after the code gives an
// empty name.
TitleCode ParseTitleLine(const std::string& line) {
  TitleCode entry;
  entry.Code = line.substr(0, kCodeWidth);
  if (line.size() > kCodeWidth) {
    const std::string rest = line.substr(kCodeWidth);
    const size_t start = rest.find_first_not_of(' ');
    if (start != std::string::npos) entry.Name = rest.substr(start, kTitleNameWidth);
  }
  return entry;
}

}  // namespace

void ReadTitleCodes() {
  TitleCodes.clear();
  TextFile file;
  AssignFile(file, ProgramFolder + "/TITLE.COD");
  Reset(file);
  if (IOResult() != 0) return;
  std::string line;
  while (!Eof(file) && TitleCodes.size() < static_cast<size_t>(kTitleCodeLimit)) {
    ReadLn(file, line);
    if (!line.empty()) TitleCodes.push_back(ParseTitleLine(line));
  }
  CloseFile(file);
  // Takes up any result left by the reads or the close, so that a later IOResult check does not
  // see it.
  IOResult();
}
