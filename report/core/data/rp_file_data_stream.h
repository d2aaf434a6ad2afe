// TrpFileDataStream: the line reader of a text pipeline.  It reads the file (shared read access:
// others may read, none may write while it is open), keeps the current line's text and its field
// texts, and steps forwards and backwards by lines.  Texts stay bytes (code page 874).
//
// A record is a line: it ends at the first LF, and a CR right before that LF belongs to the line
// end; a lone CR is text; the last line needs no line end.  A file without a single LF whose lines
// end in CR alone is read a record a line too.  Texts are code page 874 bytes, except after a UTF-8
// byte order mark, or in a file whose bytes read as UTF-8 by the rule of data files (utf8_verdict.h:
// the templates' rule, or a character the code page lacks in a Latin word): then each line is read
// as UTF-8 into code page 874 (after a mark, a line that is no UTF-8 is refused when a field of it
// is read, naming the file and line).  A line may be of any length; a byte 0 ends the line's text,
// and the next record still starts after the line end; the value of the field that byte falls in,
// or of a later one, is refused when it is read (EDataError naming the file, the
// line and the field), so that no value is read short or empty in silence.  A delimited record
// with more fields than the pipeline reads is refused when a field of it is read if two of its
// fields read as one amount written with a group separator ("9,037.25"); other text past the
// pipeline's fields is read as before and told once a file.  A record whose number field is
// followed by a text field that reads as the rest of its amount is read as its fields say, and
// told once a line.  A record that ends before a number field other records reach is told when
// that field is read (it reads as 0); the field counts of the file's records are taken once an
// open, when such a record is first read.  A quoted field's doubled quotes are one quote of its
// text.  Stepping back reaches the previous line whatever its
// length (docs/format-text-pipeline.md).
//
// The records are read in the file's order, or in a record order given (SetRecordOrder): a linked
// detail pipeline reads its records in the order of its link keys.  A step in a record order reads
// the one line it lands on, however far it moves.
//
// The file is read through a window of whole blocks, so a step costs a memory search, not a read.
// A file that is a stream (a FIFO, a socket, a character device: platform/os/files/stream_file.h)
// is read whole at Open and held in the window; what it gave is kept for the next Open of the same
// name, since it cannot be read again (a report opens its data again for a second pass).  Held in
// memory, a stream is bounded: one that gives more than MaxStreamSize bytes (64 MiB; a character
// device such as /dev/zero never ends) is refused at Open with a message naming the file.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/runtime/guid.h"
#include "platform/core/runtime/types.h"
#include "report/core/data/rp_data_pipeline.h"

class TFileStream;
class TrpTextPipeline;

class TrpFileDataStream {
 public:
  explicit TrpFileDataStream(TrpTextPipeline* Pipeline);
  ~TrpFileDataStream();
  TrpFileDataStream(const TrpFileDataStream&) = delete;
  TrpFileDataStream& operator=(const TrpFileDataStream&) = delete;

  // The most bytes a stream data file may give.
  static constexpr Int64 kMaxStreamSize = Int64(64) << 20;
  static Int64 MaxStreamSize();
  // Sets the bound (a test's smaller one); returns the one it replaces.
  static Int64 SetMaxStreamSize(Int64 Bytes);

  // Opens the pipeline's file with its settings and reads the first line; the platform's
  // file-open error propagates and the reader stays closed.
  void Open();
  void Close();
  void Rewind();
  void GotoEnd();
  // Lines moved: forwards for Count > 0 until the end, backwards otherwise until the first line.
  Integer MoveBy(Integer Count);
  // Reads the records in the order of Starts (each record's first byte, as GetBookmark gives it,
  // every record of the file once) from the next Rewind on, until ClearRecordOrder or Close.
  void SetRecordOrder(const std::vector<Integer>& Starts);
  void ClearRecordOrder();
  bool HasRecordOrder() const { return ordered_; }
  // The start of the current line; 0 before anything was read, -1 while closed.
  Integer GetBookmark() const;
  void GotoBookmark(Integer Bookmark);
  bool ReadLine();
  bool StepBack();
  void Split();

  Integer ColumnOf(const std::string& FieldName) const;
  // The field's text as the line holds it, quotes kept; empty without a column, and while closed.
  // EDataError when a byte 0 cut the line's text before or inside the field.
  std::string_view RawText(const std::string& FieldName) const;
  std::string GetString(const std::string& FieldName) const;
  Integer GetInteger(const std::string& FieldName) const;
  double GetFloat(const std::string& FieldName) const;
  TGUID GetGUID(const std::string& FieldName) const;
  bool IsTrue(const std::string& FieldName) const;

  bool Opened() const { return file_ != nullptr || whole_; }
  bool AtBOF() const { return atBOF_; }
  bool AtEOF() const { return atEOF_; }
  // No record: nothing, or a byte order mark alone.
  bool IsEmpty() const { return fileSize_ <= dataStart_; }
  // What a copy of some records begins with: the UTF-8 byte order mark when the file reads as
  // UTF-8 (with the mark or without), else nothing.
  std::string Preamble() const;
  // The bytes the current record takes in the file, its line end included (a UTF-8 text as
  // written): a copy of the file holding some of its records is made of these, after the preamble.
  std::string RecordBytes();
  // The field texts of the current line (views into it, valid until the reader moves).
  const std::vector<std::string_view>& Values() const { return values_; }
  // The one-based number of the current record's line in the file, in a record order too.
  Int64 LineNumber() const { return LineNumberAt(lineStart_); }
  // Tells the pipeline's OnReadWarning "data/bonus.csv, line 4: TEXT" of what a link found of the
  // record at Bookmark, once a record for each finding and no more than kWarnedLines records a file.
  void TellRecord(TrpLinkFinding Finding, Integer Bookmark, const std::function<std::string()>& Text) const;
  // The one-based number of the line that starts at Start (the line ends before it, counted).
  Int64 LineNumberAt(Int64 Start) const;

 private:
  void OpenStream();
  // Makes the window hold the bytes [From, From + Count) of the file, as far as the file goes.
  void LoadWindow(Int64 From, Int64 Count);
  // The bytes a window takes at least: a block, or less in a record order, whose steps land anywhere.
  Int64 WindowBlock() const;
  // Reads the line that starts at Start as the current record.
  void ReadLineAt(Int64 Start);
  // A step of Count records in the record order.
  Integer MoveInOrder(Integer Count);
  // Finds the byte order mark, the text's code and the line end the file's text takes (at Open).
  void TakeTextForm();
  // Whether the file's bytes read as UTF-8 without a mark (utf8_verdict.h, the rule of data files).
  bool ReadsAsUtf8File() const;
  // The first Byte at or after From; the file size when there is none.
  Int64 FindByte(char Byte, Int64 From);
  // The current line's text from the bytes the file holds for it (UTF-8 read as such).
  void TakeLineText(std::string_view Text);
  // What a file's reading told through the pipeline's OnReadWarning.
  struct TTold {
    std::string file;
    std::set<Int64> lostLines;    // the lines (by their first byte) whose lost characters were told
    std::set<Int64> shortLines;   // the lines told to end before a number field
    std::set<Int64> withoutMaster;  // the lines told to print under no master
    std::set<Int64> twoMasters;     // the lines told to print under two master records
    std::set<Int64> keyNoNumber;    // the lines told to hold a link key that reads as no number
    std::set<Int64> groupInText;    // the lines told to hold a number field's group in a text field
    bool extraFields = false;     // text past the pipeline's fields was told
  };
  // The told things of the file the pipeline names now (emptied when it names another).
  TTold& Told() const;
  // Tells Message for the line that starts at Start (the current line's by default) once, and no
  // more than kWarnedLines lines of a file; then More (naming the file) once.
  void TellLine(std::set<Int64> TTold::*Lines, const std::function<std::string()>& Message, const char* More) const {
    TellLineAt(lineStart_, Lines, Message, More);
  }
  void TellLineAt(Int64 Start, std::set<Int64> TTold::*Lines, const std::function<std::string()>& Message,
                  const char* More) const;
  // Tells the pipeline's OnReadWarning "data/pay.csv, line 3: characters outside code page 874
  // became '?'" for the current line.
  void WarnLostCharacters();
  // Tells, once a file, that the current record has text past the pipeline's fields.
  void TellExtraFields() const;
  // Tells that the current record ends before the number field of index Column, which other
  // records of the file reach.
  void TellShortRecord(Integer Column) const;
  // The index of the field of the current record that reads as the group of an amount split at its
  // group separator, after the head of the amount in a number field or a field past the pipeline's;
  // -1 for none.
  Integer SplitNumberField() const;
  // The index of the text field of the current record (no wider than the pipeline's fields) that
  // reads as the group of an amount whose head is the number field before it; -1 for none.
  Integer GroupInTextField() const;
  // Tells "data/pay.csv, line 2: its fields 2 and 3, "9,037.25", may be one amount written with a
  // group separator, but are read as Amount 9 and Note "037.25" (...)", once a line.
  void TellGroupInText() const;
  // EDataError "data/pay.csv, line 3: the record has 3 fields where the pipeline reads 2, and its
  // fields 2 and 3, "9,037.25", read as one amount written with a group separator; ...".
  [[noreturn]] void RefuseSplitNumber() const;
  // EDataError "data/pay.csv, line 3: the file begins with a UTF-8 byte order mark, but this line
  // is no UTF-8 text".
  [[noreturn]] void RefuseLineNotUtf8() const;
  // The start of the line that ends before End (after the last line end before End; the data's
  // start when none).
  Int64 FindLineStart(Int64 End);
  void SplitDelimited();
  void SplitFixed();
  // The fields a delimited line splits into.
  Integer FieldCount(std::string_view Line) const;
  // How many of the file's records have each field count (once an open, when first needed).
  void TakeFieldCounts() const;
  // The index of the pipeline's field the current line's byte 0 falls in; -1 past its fields.
  Integer CutColumn() const;
  // EDataError "data/pay.csv, line 3: a byte 0 in field Salary ends the line's text there; ...",
  // the field the current line's byte 0 falls in named.
  [[noreturn]] void RefuseCutField() const;

  TrpTextPipeline* pipeline_;
  std::unique_ptr<TFileStream> file_;
  Int64 fileSize_ = 0;
  Int64 dataStart_ = 0;   // the first record's first byte: 3 after a UTF-8 byte order mark, else 0
  bool utf8_ = false;     // the text is UTF-8 (the file begins with the mark, or its bytes read so)
  char lineEnd_ = '\n';   // CR in a file of CR line ends without a single LF
  bool lineNotUtf8_ = false;   // the current line of a UTF-8 file is no UTF-8
  static constexpr std::size_t kWarnedLines = 20;
  mutable TTold told_;
  // The record order: the records' first bytes in the order read, the same in ascending order, and
  // the place in the order of each of those; current_ is the current record's place.
  bool ordered_ = false;
  std::vector<Int64> order_;
  std::vector<Int64> starts_;
  std::vector<Integer> placeOfStart_;
  Integer current_ = -1;
  Int64 lineStart_ = 0;   // the current line's first byte
  Int64 position_ = 0;    // the byte after the current line's end
  std::string line_;      // the current line's text, without its line end
  std::vector<std::string_view> values_;
  std::string window_;
  Int64 windowStart_ = 0;
  bool whole_ = false;          // the window holds the whole of a stream, with no file behind it
  std::string streamed_;        // a stream's bytes while closed, for the next open of streamName_
  std::string streamName_;
  bool streamKept_ = false;
  Integer maxLineLength_ = 1;
  char delimiter_ = ',';
  char quoteChar_ = '"';
  bool stripQuotes_ = true;
  bool cutAtZero_ = false;      // the current line's text ended at a byte 0
  Integer cutColumn_ = -1;      // the field it ended in, whose value and those after it are refused
  bool widerThanFields_ = false;  // the current record has text past the pipeline's fields
  Integer splitNumberAt_ = -1;    // its field that reads as the group of a split amount
  Integer groupInTextAt_ = -1;    // its text field that may be the group of the number before it
  mutable bool fieldCountsTaken_ = false;
  mutable std::map<Integer, Int64> fieldCounts_;  // field count -> records with it
  bool atBOF_ = true;
  bool atEOF_ = true;
};
