// The text file device ("TextFile"): every band output that takes part in text export becomes one
// record, every saved text of it one field, in the designer's save order.  Records are separated
// by CR LF, with none after the last record of the report; no header, no encoding conversion.
//
// The position flags and counters describe the field being saved, for a save-text handler that
// builds its own format (ftCustom); all are cleared at job start and end.
//
// A number a text's box could not show whole (the page shows the fill mark) is written whole in
// the comma, tab and custom files; a fixed-length field shows the fill mark for it, and for any
// number longer than the field, rather than a part of it.
//
// A job that ends without a field saved (no text of the report takes part in text export) leaves
// no empty file behind: the file it created is deleted and EndJob raises EPrintError saying so.
#pragma once

#include <string>

#include "report/core/producer/rp_output_devices.h"

class TrpDrawText;
class TrpPage;

class TrpTextFileOutputDevice : public TrpTextFileDevice {
  PR_CLASS(TrpTextFileOutputDevice, TrpTextFileDevice)

 public:
  using TrpTextFileDevice::TrpTextFileDevice;

  std::string DefaultExt() const override { return "txt"; }
  std::string FileFilter() const override;
  std::string Description(Integer LanguageIndex) const override;
  void StartJob() override;
  void EndJob() override;
  void ReceivePage(TrpPage* Page) override;

  bool EndOfLine() const { return endOfLine_; }
  bool LastFieldOfPage() const { return lastFieldOfPage_; }
  bool FirstLineOfReport() const { return firstLineOfReport_; }
  Integer ColumnNo() const { return columnNo_; }
  Integer LineNo() const { return lineNo_; }
  bool LastLineOfReport() const { return lastLineOfReport_; }
  bool FirstFieldOfLine() const { return firstFieldOfLine_; }
  bool FirstFieldOfPage() const { return firstFieldOfPage_; }

 private:
  void ClearPosition();
  void SavePageText(TrpPage* Page);
  // The field's value before quoting: the whole value (a number the page hid included), or in a
  // fixed-length file the value padded or cut to SaveLength, and the fill mark for a number the
  // field cannot hold whole.
  std::string SavedValue(const TrpDrawText& Command) const;

  bool endOfLine_ = false;
  bool lastFieldOfPage_ = false;
  bool firstLineOfReport_ = false;
  Integer columnNo_ = 0;
  Integer lineNo_ = 0;
  bool lastLineOfReport_ = false;
  bool firstFieldOfLine_ = false;
  bool firstFieldOfPage_ = false;
  Integer fieldsSaved_ = 0;
};

// The "Text files" filter of the open and save dialogs.
inline constexpr const char* kTextFileFilter = "Text files|*.TXT|All files|*.*";
