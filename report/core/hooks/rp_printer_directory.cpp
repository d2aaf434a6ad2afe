/*
 * Publishes the current printer directory through an atomic pointer, with a static empty directory
 * standing in while none is set.
 */
#include "report/core/hooks/rp_printer_directory.h"

#include <atomic>

#include "platform/classes/lists/string_list.h"

namespace {

class NoPrinterDirectory : public TrpPrinterDirectory {
 public:
  TrpPrinterInfo* GetPrinterInfo(const std::string&) override { return nullptr; }
  std::string EntryName(TrpPrinterInfo*) override { return {}; }
  std::string DefaultPrinterName() override { return {}; }
  const TStrings* PrinterNames() override { return &empty_; }
  // All six lists point at the same empty member, so callers can read them without nil tests.
  TrpPaperLists GetPaperLists(TrpPrinterInfo*) override { return {&empty_, &empty_, &empty_, &empty_, &empty_, &empty_}; }

 private:
  TStringList empty_;
};

NoPrinterDirectory& TheNoPrinterDirectory() {
  static NoPrinterDirectory directory;
  return directory;
}

std::atomic<TrpPrinterDirectory*> CurrentPrinterDirectory{nullptr};

}  // namespace

TrpPrinterDirectory* SetPrinterDirectory(TrpPrinterDirectory* Directory) {
  // Nil brings the fallback back. The answer is the raw pointer, nil if none was set, so it can be
  // passed in again to restore the state.
  return CurrentPrinterDirectory.exchange(Directory);
}

TrpPrinterDirectory* GetPrinterDirectory() {
  TrpPrinterDirectory* directory = CurrentPrinterDirectory.load();
  return directory != nullptr ? directory : &TheNoPrinterDirectory();
}
