// TrpTextPipeline: the data pipeline over a text file, one record per line, fields separated by a
// delimiter (comma, tab or a custom character) or cut at fixed widths.  Its fields are defined by
// the user (never built from the data): their order is the column order, their FieldLength the
// column width.  Settings written while the file is open take effect at the next Open.
//
// Values by data type: strings lose one pair of enclosing quotes; Booleans are True when the raw
// text equals BooleanTrue; numbers, dates and times are read from the raw text (dates and times as
// date-time serial numbers).  A text that does not convert raises EDataError "Invalid Value: FIELD = 'TEXT'".
//
// TrpChildTextPipeline is the same pipeline streamed as a child of another report object.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/components/event.h"
#include "platform/core/runtime/units.h"
#include "report/core/data/rp_custom_data_pipeline.h"
#include "report/core/data/rp_file_data_stream.h"

class TrpTextPipeline : public TrpCustomDataPipeline {
  PR_CLASS(TrpTextPipeline, TrpCustomDataPipeline)

 public:
  explicit TrpTextPipeline(TComponent* AOwner);
  ~TrpTextPipeline() override;

  const std::string& BooleanTrue() const { return booleanTrue_; }
  void SetBooleanTrue(const std::string& Value);
  const std::string& BooleanFalse() const { return booleanFalse_; }
  void SetBooleanFalse(const std::string& Value);
  char CustomDelimiter() const { return customDelimiter_; }
  void SetCustomDelimiter(char Value);
  const std::string& FileName() const { return fileName_; }
  void SetFileName(const std::string& Value);
  TrpFileType FileType() const { return fileType_; }
  void SetFileType(TrpFileType Value);
  char QuoteChar() const { return quoteChar_; }
  void SetQuoteChar(char Value) { quoteChar_ = Value; }
  bool StripQuotes() const { return stripQuotes_; }
  void SetStripQuotes(bool Value) { stripQuotes_ = Value; }
  TrpFileDataStream& Reader() { return *reader_; }
  const TrpFileDataStream& Reader() const { return *reader_; }
  // Hears what reading the file found that the user must know, once a line: a line of a UTF-8
  // file whose characters the code page lacks ("data/pay.csv, line 3: characters outside code page
  // 874 became '?'"), records refused in part or read short, and what the links found
  // (TellRecord): records that print under no master ("data/bonus.csv, line 4: Code "E9" matches no
  // record of Employees the report went through, so the record is not printed"), under two, or
  // whose key reads as no number where the link compares numbers.
  Event<void(TObject* Sender, const std::string& Message)> OnReadWarning;

  bool GetActive() const override { return reader_->Opened(); }
  bool IsDataBOF() override;
  bool IsDataEOF() override;
  Integer GetBookmark() override { return reader_->GetBookmark(); }
  void GotoBookmark(Integer Bookmark) override;
  std::string GetDataSourceName() override { return fileName_; }
  // "line 4": the line the record at Bookmark starts in the file (while it is open).
  std::string RecordName(Integer Bookmark) override;
  void TellRecord(TrpLinkFinding Finding, Integer Bookmark, const std::function<std::string()>& Text) override {
    reader_->TellRecord(Finding, Bookmark, Text);
  }
  std::string GetFieldAsString(const std::string& FieldName) override;
  double GetFieldAsDouble(const std::string& FieldName) override;
  TGUID GetFieldAsGUID(const std::string& FieldName) override;
  bool IsFieldNull(const std::string& FieldName) override { return GetFieldAsString(FieldName).empty(); }
  Variant GetFieldValue(const std::string& FieldName) override;
  bool IsSupportedDataType(TrpDataType DataType) const override;

 protected:
  void OpenData() override { reader_->Open(); }
  void CloseData() override { reader_->Close(); }
  void GotoFirstRecord() override;
  void GotoLastRecord() override;
  Integer MoveRecordsBy(Integer Count) override { return reader_->MoveBy(Count); }
  void SetRecordOrder(const std::vector<Integer>& Bookmarks) override { reader_->SetRecordOrder(Bookmarks); }
  void ClearRecordOrder() override { reader_->ClearRecordOrder(); }
  bool HasRecordOrder() const override { return reader_->HasRecordOrder(); }

 private:
  std::string booleanTrue_;
  std::string booleanFalse_;
  char customDelimiter_ = ',';
  std::string fileName_;
  TrpFileType fileType_ = ftComma;
  char quoteChar_ = '"';
  bool stripQuotes_ = true;
  std::unique_ptr<TrpFileDataStream> reader_;
};

class TrpChildTextPipeline : public TrpTextPipeline {
  PR_CLASS(TrpChildTextPipeline, TrpTextPipeline)

 public:
  explicit TrpChildTextPipeline(TComponent* AOwner) : TrpTextPipeline(AOwner) {}
  TComponent* GetChildOwner() override { return this; }
  bool HasParent() const override { return true; }
};

// Registers the text pipelines, fields and links for streaming, and the pipeline and field
// descriptions for scripting, at start-up; unregisters them at exit.
extern const Unit rpDataUnit;
