// The report-text device ("ReportTextFile"): a report as plain text that imitates the printed page
// on a character grid, as a line printer shows it.  Every page with texts becomes LinesPerPage
// lines (CR LF between them, none after the last line of the report); each text is put at the row
// and column its position on the paper gives.  Shapes, lines and pictures are left out.
//
// The grid fits every text of the page: the smallest of Courier New 8, 10 and 12 points whose "0"
// is at least as wide as a text's, over all the page's texts (measured on a screen bitmap canvas),
// its cell no taller than the lines of a wrapped text or memo, so that no two lines share a row,
// and no wider than each such line's box holds its columns.
//
// Columns are counted as a reader sees them: a Thai vowel or tone mark above or below its letter
// takes no column (a cell holds a letter with its marks).  A text keeps every character: a line
// wider than its box's columns goes on in the box's next rows while the box has them (broken at a
// blank or between Thai words, never between a letter and its marks nor after a leading vowel), a
// text never overwrites another's characters (it moves right past them), and padding never
// replaces a character.  What no row of its box can hold is named in UnplacedTexts.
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
  // Texts (or their ends) that no row of their box could hold, since the device was made: "page N:
  // TEXT" (code page 874), in the order met.
  const std::vector<std::string>& UnplacedTexts() const { return unplaced_; }

 private:
  struct TextBox;
  struct Grid {
    Integer cellWidth = 1;
    Integer cellHeight = 1;
  };
  std::vector<TextBox> CollectPageTexts(TrpPage* Page);
  Grid CalcCharacterGrid(TrpPage* Page, const std::vector<TextBox>& Boxes);
  void SavePageText(TrpPage* Page);

  Integer charsPerLine_ = 0;
  Integer linesPerPage_ = 0;
  std::vector<std::string> unplaced_;
};
