/*
 * Fills a print spooler from a text description and later writes the jobs it collected to disk.
 * Loading parses line by line into a local list and hands the printers over only once the whole
 * text has been accepted; saving walks the spooler's jobs in order. Both stop at the first
 * failure, returning false with the reason in Message.
 */
#include "tools/rpprint/fake_printers.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/os/files/output_file.h"
#include "platform/os/paths/path.h"

namespace {

constexpr Integer kFakeMargin = 423;  // 100 pixels at 600 dpi

// The result is false in every case, so a caller can fill Message and fail in one return
// statement.
bool FakeLineError(Integer Line, const std::string& Text, std::string& Message) {
  Message = "line " + std::to_string(Line) + ": not understood: " + Text;
  return false;
}

}  // namespace

bool LoadFakePrinters(const std::string& FileName, TFakePrintSpooler& Spooler, std::string& Message) {
  std::ifstream In(FileName);
  if (!In) {
    Message = "cannot read " + FileName;
    return false;
  }
  std::vector<TPrintDestination> Printers;
  std::string Text;
  for (Integer Line = 1; std::getline(In, Text); ++Line) {
    std::istringstream Words(Text);
    std::string Keyword;
    if (!(Words >> Keyword) || Keyword[0] == '#') continue;
    if (Keyword == "printer" || Keyword == "default") {
      std::string Name;
      if (!(Words >> Name)) return FakeLineError(Line, Text, Message);
      if (Keyword == "default") {
        // Takes effect at once, unlike the printers, so the name may come before its printer's own
        // line.
        Spooler.SetDefaultDestinationName(Name);
        continue;
      }
      TPrintDestination Printer;
      Printer.Name = Name;
      Printer.Margins = {kFakeMargin, kFakeMargin, kFakeMargin, kFakeMargin};
      Printers.push_back(Printer);
      continue;
    }
    // The remaining keywords describe the printer started last, so one must exist before back() is
    // called.
    if (Printers.empty()) return FakeLineError(Line, Text, Message);
    TPrintDestination& Printer = Printers.back();
    // Stays false for an unknown keyword too, which then fails like a missing or non-numeric word;
    // extra words after the expected ones are ignored.
    bool Read = false;
    if (Keyword == "media") {
      TPrintMedia Media;
      Read = static_cast<bool>(Words >> Media.Name >> Media.Width >> Media.Length);
      if (Read) Printer.Media.push_back(Media);
    } else if (Keyword == "source") {
      std::string Source;
      Read = static_cast<bool>(Words >> Source);
      if (Read) Printer.Sources.push_back(Source);
    } else if (Keyword == "copies") {
      Read = static_cast<bool>(Words >> Printer.MaxCopies);
    } else if (Keyword == "margins") {
      TPrintMargins& M = Printer.Margins;
      Read = static_cast<bool>(Words >> M.Left >> M.Top >> M.Right >> M.Bottom);
    }
    if (!Read) return FakeLineError(Line, Text, Message);
  }
  for (const TPrintDestination& Printer : Printers) Spooler.AddDestination(Printer);
  return true;
}

bool SaveFakeJobs(const TFakePrintSpooler& Spooler, const std::string& Folder, std::string& Message) {
  Integer Number = 0;
  for (const TPrintJob& Job : Spooler.Jobs()) {
    const std::string Base = ProgramPathOfNative(Folder) + "/job-" + std::to_string(++Number);
    std::string Options = "destination=" + Job.Destination + "\ntitle=" + Job.Title + '\n';
    for (const auto& [Name, Value] : Job.Options) Options += Name + '=' + Value + '\n';
    // Each file whole or not at all (platform/os/files/output_file.h).
    try {
      WriteWholeFile(Base + ".pdf", Job.Document);
      // A failure here leaves this job's PDF and the earlier jobs' files in place.
      WriteWholeFile(Base + ".options", Options);
    } catch (const EOutputError& e) {
      Message = NativeSpellingOf(e.Message());
      return false;
    }
  }
  return true;
}
