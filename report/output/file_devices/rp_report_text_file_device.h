// The report-text device ("ReportTextFile"): a report as plain text that imitates the printed page
// on a character grid, as a line printer shows it.  Every page with texts becomes LinesPerPage
// lines (CR LF between them, none after the last line of the report); each text is put at the row
// and column its position on the paper gives.  Shapes, lines and pictures are left out.
//
// The grid comes from the page's first text: the smallest of Courier New 8, 10 and 12 points whose
// "0" is at least as wide as that text's, measured on a screen bitmap canvas.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "report/core/producer/rp_output_devices.h"

class TrpDrawText;
class TrpPage;

class TrpReportTextFileDevice : public TrpFileDevice {
  PR_CLASS(TrpReportTextFileDevice, TrpFileDevice)

 public:
  explicit TrpReportTextFileDevice(TComponent* AOwner);
  ~TrpReportTextFileDevice() override;

  static std::string DeviceTypeName() { return "ReportTextFile"; }
  std::string DeviceName() const override { return DeviceTypeName(); }
  std::string DefaultExt() const override { return "txt"; }
  std::string FileFilter() const override;
  std::string Description(Integer LanguageIndex) const override;
  void ReceivePage(TrpPage* Page) override;

  // The grid of the last page written.
  Integer CharsPerLine() const { return charsPerLine_; }
  Integer LinesPerPage() const { return linesPerPage_; }

 private:
  using TextItems = std::vector<std::pair<std::string, TrpDrawText*>>;
  TextItems CollectPageTexts(TrpPage* Page);
  // Sets the grid from the first item; answers the cell width and height in thousandths of mm.
  std::pair<Integer, Integer> CalcCharacterGrid(TrpPage* Page, TrpDrawText* First);
  void SavePageText(TrpPage* Page);

  Integer charsPerLine_ = 0;
  Integer linesPerPage_ = 0;
  // The texts made of wrapped lines, kept until the device is freed.
  std::vector<std::unique_ptr<TrpDrawText, TObjectDeleter>> lineTexts_;
};
