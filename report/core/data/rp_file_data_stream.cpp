#include "report/core/data/rp_file_data_stream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/streams/file_stream.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/strings/format.h"
#include "platform/os/files/stream_file.h"
#include "platform/os/files/sys_error_text.h"
#include "report/core/data/rp_field.h"
#include "report/core/data/rp_text_pipeline.h"
#include "report/core/data/rp_text_values.h"
#include "report/core/types/rp_word_break_mark.h"
#include "report/core/utilities/rp_file_utils.h"

namespace {

// Bytes read at once; a longer line widens the window as far as it needs.
constexpr Int64 kTextWindowBlock = 64 * 1024;
Int64 maxStreamSize = TrpFileDataStream::kMaxStreamSize;

// A byte 0 inside a field: the line's text ends there, and the field and those after it would be
// read short or empty without a word.
constexpr const char* kTextDataZeroByte =
    "%s, line %d: a byte 0 in field %s ends the line's text there; the rest of the line would be lost";

// A line of a file that begins with a UTF-8 byte order mark that is no UTF-8.
constexpr const char* kTextDataNotUtf8 =
    "%s, line %d: the file begins with a UTF-8 byte order mark, but this line is no UTF-8 text";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// A delimited record with more fields than the pipeline reads and than other records of the file
// have (told with how many records have that width), the extra ones holding text: a delimiter
// inside a value ("1,250,000.00") would put the values after it into the wrong fields.
constexpr const char* kTextDataWiderRecord =
    "%s, line %d: the record has %d fields where %d other %s of the file %s %d and the pipeline reads %d; "
    "a delimiter inside a value would put the values after it into the wrong fields";

// The end of the delimited field of Line that starts at Start: a field that begins with the quote
// ends only at a delimiter right after a closing quote.
std::size_t FieldEnd(std::string_view Line, std::size_t Start, char Delimiter, char Quote) {
  const bool quoted = Start < Line.size() && Line[Start] == Quote;
  std::size_t p = Start;
  while (p < Line.size() && !(Line[p] == Delimiter && (!quoted || (p > Start + 1 && Line[p - 1] == Quote)))) ++p;
  return p;
}

// Whether a field text holds more than blanks.
bool HoldsText(std::string_view Text) { return Text.find_first_not_of(' ') != std::string_view::npos; }

// A line of a UTF-8 file holding characters code page 874 lacks (a word-break mark aside).
constexpr const char* kTextDataOutsideCodePage = "%s, line %d: characters outside code page 874 became '?'";
constexpr const char* kTextDataMoreOutsideCodePage =
    "%s: more lines hold characters outside code page 874, each become '?'";

// Why a stream data file could not be read: the bound, or the system's error.
std::string StreamReadError(DWORD Error) {
  if (Error != ERROR_FILE_TOO_LARGE) return SysErrorMessage(Error);
  return Format("It is a stream of more than %d bytes, the most read into memory.", {maxStreamSize});
}

}  // namespace

Int64 TrpFileDataStream::MaxStreamSize() { return maxStreamSize; }

Int64 TrpFileDataStream::SetMaxStreamSize(Int64 Bytes) { return std::exchange(maxStreamSize, Bytes); }

TrpFileDataStream::TrpFileDataStream(TrpTextPipeline* Pipeline) : pipeline_(Pipeline) {}

TrpFileDataStream::~TrpFileDataStream() { Close(); }

void TrpFileDataStream::Open() {
  if (Opened()) return;
  switch (pipeline_->FileType()) {
    case ftTab: delimiter_ = '\t'; break;
    case ftCustom: delimiter_ = pipeline_->CustomDelimiter(); break;
    default: delimiter_ = ','; break;
  }
  quoteChar_ = pipeline_->QuoteChar();
  stripQuotes_ = pipeline_->StripQuotes();
  window_.clear();
  windowStart_ = 0;
  NoteInputFile(pipeline_->FileName(), "data");
  if (!StreamFileKind(pipeline_->FileName()).empty()) {
    OpenStream();
  } else {
    file_ = std::make_unique<TFileStream>(pipeline_->FileName(), fmOpenRead | fmShareDenyWrite);
    fileSize_ = file_->Size();
  }
  const Integer fields = pipeline_->GetFieldCount();
  maxLineLength_ = 2;
  for (Integer i = 0; i < fields; ++i) maxLineLength_ += pipeline_->GetField(i)->FieldLength() + (i > 0 ? 1 : 0);
  if (fields == 0) maxLineLength_ = 1;
  TakeTextForm();
  fieldCountsTaken_ = false;
  lineStart_ = position_ = dataStart_;
  atEOF_ = false;
  Rewind();
}

void TrpFileDataStream::TakeTextForm() {
  // A UTF-8 byte order mark says the text is UTF-8; the records begin after it.
  dataStart_ = 0;
  if (fileSize_ >= 3) {
    LoadWindow(0, 3);
    dataStart_ = window_.compare(0, 3, kUtf8Mark) == 0 ? 3 : 0;
  }
  utf8_ = dataStart_ > 0;
  // A file without a single LF whose lines end in CR alone (as old Macintosh programs write them):
  // a record a line, not one record of the whole file.
  lineEnd_ = '\n';
  if (FindByte('\n', dataStart_) == fileSize_ && FindByte('\r', dataStart_) < fileSize_) lineEnd_ = '\r';
  // The searches may have held the whole file: a window of a block is enough from here on.
  if (!whole_) {
    window_.clear();
    window_.shrink_to_fit();
    windowStart_ = 0;
  }
}

void TrpFileDataStream::OpenStream() {
  // A stream cannot be read again: what it gave is kept for the next open of the same name.
  const std::string& name = pipeline_->FileName();
  if (!streamKept_ || streamName_ != name) {
    streamKept_ = false;
    streamed_.clear();
    if (const DWORD error = ReadStreamFile(name, maxStreamSize, streamed_); error != ERROR_SUCCESS) {
      streamed_.clear();
      streamed_.shrink_to_fit();
      throw EFOpenError(Format(classes_text::kFOpenError, {name, StreamReadError(error)}));
    }
    streamName_ = name;
    streamKept_ = true;
  }
  window_.swap(streamed_);
  fileSize_ = static_cast<Int64>(window_.size());
  whole_ = true;
}

void TrpFileDataStream::Close() {
  if (!Opened()) return;
  file_.reset();
  if (whole_) window_.swap(streamed_);
  whole_ = false;
  window_.clear();
  window_.shrink_to_fit();
  line_.clear();
  values_.clear();
  fileSize_ = lineStart_ = position_ = dataStart_ = 0;
  lineNotUtf8_ = widerThanFields_ = false;
  fieldCounts_.clear();
  atBOF_ = atEOF_ = true;
}

void TrpFileDataStream::LoadWindow(Int64 From, Int64 Count) {
  const Int64 to = std::min(From + Count, fileSize_);
  if (From >= windowStart_ && to <= windowStart_ + static_cast<Int64>(window_.size())) return;
  // A quarter block before From too, so that a detail's step back before a step on (as link
  // positioning does at every master record) stays within the window.
  const Int64 start = std::max<Int64>(0, From - kTextWindowBlock / 4);
  const Int64 end = std::min(std::max(to, start + kTextWindowBlock), fileSize_);
  window_.resize(static_cast<std::size_t>(end - start));
  file_->Seek(start, soBeginning);
  file_->ReadBuffer(window_.data(), static_cast<Integer>(window_.size()));
  windowStart_ = start;
}

Int64 TrpFileDataStream::FindByte(char Byte, Int64 From) {
  if (From >= fileSize_) return fileSize_;
  // Search the window as loaded first: reading on line by line stays within one block.
  if (From < windowStart_ || From >= windowStart_ + static_cast<Int64>(window_.size()))
    LoadWindow(From, std::max<Int64>(maxLineLength_ + 1, kTextWindowBlock));
  for (;;) {
    const Int64 windowEnd = windowStart_ + static_cast<Int64>(window_.size());
    const char* begin = window_.data() + (From - windowStart_);
    const void* found = std::memchr(begin, Byte, static_cast<std::size_t>(windowEnd - From));
    if (found != nullptr) return From + (static_cast<const char*>(found) - begin);
    if (windowEnd >= fileSize_) return fileSize_;
    LoadWindow(From, 2 * (windowEnd - From) + kTextWindowBlock);
  }
}

Int64 TrpFileDataStream::FindLineStart(Int64 End) {
  // Search the window as loaded first: stepping back line by line stays within one block.
  const bool covered = End > windowStart_ && End <= windowStart_ + static_cast<Int64>(window_.size());
  if (!covered) LoadWindow(std::max<Int64>(0, End - kTextWindowBlock), std::min(End, kTextWindowBlock));
  for (;;) {
    const char* base = window_.data();
    for (Int64 i = End - windowStart_; i > 0; --i)
      if (base[i - 1] == lineEnd_) return std::max(windowStart_ + i, dataStart_);
    if (windowStart_ == 0) return dataStart_;
    const Int64 from = std::max<Int64>(0, End - 2 * (End - windowStart_));
    LoadWindow(from, End - from);
  }
}

bool TrpFileDataStream::ReadLine() {
  atEOF_ = position_ >= fileSize_;
  if (atEOF_) {
    atBOF_ = position_ <= dataStart_;
    return false;
  }
  lineStart_ = position_;
  const Int64 lineEnd = FindByte(lineEnd_, lineStart_);
  LoadWindow(lineStart_, lineEnd - lineStart_);
  const char* text = window_.data() + (lineStart_ - windowStart_);
  std::size_t length = static_cast<std::size_t>(lineEnd - lineStart_);
  if (lineEnd_ == '\n' && lineEnd < fileSize_ && length > 0 && text[length - 1] == '\r') --length;
  // A byte 0 ends the line's text; the next line still starts after the line end.
  const void* zero = std::memchr(text, '\0', length);
  cutAtZero_ = zero != nullptr;
  if (cutAtZero_) length = static_cast<std::size_t>(static_cast<const char*>(zero) - text);
  TakeLineText(std::string_view(text, length));
  position_ = lineEnd < fileSize_ ? lineEnd + 1 : fileSize_;
  atBOF_ = false;
  return true;
}

void TrpFileDataStream::Rewind() {
  if (!Opened()) return;
  position_ = dataStart_;
  if (!ReadLine()) line_.clear();
  Split();
  atBOF_ = true;
}

void TrpFileDataStream::GotoEnd() {
  if (!Opened()) return;
  Int64 end = fileSize_;
  if (end > dataStart_) {
    LoadWindow(end - 1, 1);
    if (window_[static_cast<std::size_t>(end - 1 - windowStart_)] == lineEnd_) --end;
  }
  position_ = fileSize_ > dataStart_ ? FindLineStart(end) : dataStart_;
  atBOF_ = position_ == dataStart_;
  if (!ReadLine()) line_.clear();
  Split();
}

bool TrpFileDataStream::StepBack() {
  if (!Opened() || IsEmpty() || atBOF_) return false;
  if (lineStart_ <= dataStart_) {
    Rewind();
    return false;
  }
  // The previous line ends with the LF just before the current line's start.
  position_ = FindLineStart(lineStart_ - 1);
  ReadLine();
  return true;
}

Integer TrpFileDataStream::MoveBy(Integer Count) {
  if (!Opened()) return 0;
  Integer steps = 0;
  if (Count > 0) {
    while (steps < Count && ReadLine()) ++steps;
  } else {
    while (steps < -static_cast<Int64>(Count) && StepBack()) ++steps;
  }
  Split();
  return steps;
}

Integer TrpFileDataStream::GetBookmark() const {
  if (!Opened()) return -1;
  return position_ == 0 ? 0 : static_cast<Integer>(lineStart_);
}

void TrpFileDataStream::GotoBookmark(Integer Bookmark) {
  if (!Opened()) return;
  position_ = std::clamp<Int64>(Bookmark, dataStart_, std::max(fileSize_, dataStart_));
  ReadLine();
  Split();
}

std::string TrpFileDataStream::Preamble() const { return dataStart_ > 0 ? std::string(kUtf8Mark) : std::string(); }

std::string TrpFileDataStream::RecordBytes() {
  if (!Opened() || position_ <= lineStart_) return {};
  LoadWindow(lineStart_, position_ - lineStart_);
  return window_.substr(static_cast<std::size_t>(lineStart_ - windowStart_), static_cast<std::size_t>(position_ - lineStart_));
}

void TrpFileDataStream::Split() {
  const bool fixed = pipeline_->FileType() == ftFixedLength;
  if (fixed) SplitFixed();
  else SplitDelimited();
  cutColumn_ = cutAtZero_ ? CutColumn() : -1;
  const Integer fields = pipeline_->GetFieldCount();
  widerThanFields_ = !fixed && static_cast<Integer>(values_.size()) > fields &&
                     std::any_of(values_.begin() + fields, values_.end(), HoldsText);
}

Integer TrpFileDataStream::CutColumn() const {
  // The last field a delimited line's text gives, or the fixed width that holds the byte 0.
  Integer column = static_cast<Integer>(values_.size()) - 1;
  if (pipeline_->FileType() == ftFixedLength) {
    Int64 end = 0;
    for (column = 0; column < pipeline_->GetFieldCount(); ++column) {
      end += std::max<Integer>(0, pipeline_->GetField(column)->FieldLength());
      if (static_cast<Int64>(line_.size()) < end) break;
    }
  }
  // Past the pipeline's fields nothing read is lost.
  return column < pipeline_->GetFieldCount() ? column : -1;
}

void TrpFileDataStream::RefuseCutField() const {
  throw EDataError(Format(kTextDataZeroByte, {pipeline_->FileName(), LineNumberAt(lineStart_),
                                              pipeline_->GetField(cutColumn_)->FieldName()}));
}

void TrpFileDataStream::TakeLineText(std::string_view Text) {
  lineNotUtf8_ = false;
  if (!utf8_) {
    line_.assign(Text);
    return;
  }
  // Read as UTF-8 into code page 874 (a character that only marks a word break becomes the
  // word-break mark, any other the code page lacks '?', reported as a template's are); a line
  // that is no UTF-8 is kept as it is and refused when a field of it is read.
  lineNotUtf8_ = !std::all_of(Text.begin(), Text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }) &&
                 !IsUtf8Text(Text);
  if (lineNotUtf8_) {
    line_.assign(Text);
    return;
  }
  bool lost = false;
  line_ = Utf8DataToCp874(Text, lost);
  if (lost) WarnLostCharacters();
}

void TrpFileDataStream::WarnLostCharacters() {
  // Once a line, however often it is read, and no more than kWarnedLines lines a file: finding a
  // line's number reads the file up to it.
  if (!pipeline_->OnReadWarning) return;
  if (warnedFile_ != pipeline_->FileName()) {
    warnedFile_ = pipeline_->FileName();
    warnedLines_.clear();
  }
  if (!warnedLines_.insert(lineStart_).second) return;
  const std::size_t warned = warnedLines_.size();
  if (warned > kWarnedLines + 1) return;
  pipeline_->OnReadWarning(
      pipeline_, warned > kWarnedLines
                     ? Format(kTextDataMoreOutsideCodePage, {pipeline_->FileName()})
                     : Format(kTextDataOutsideCodePage, {pipeline_->FileName(), LineNumberAt(lineStart_)}));
}

void TrpFileDataStream::RefuseLineNotUtf8() const {
  throw EDataError(Format(kTextDataNotUtf8, {pipeline_->FileName(), LineNumberAt(lineStart_)}));
}

Int64 TrpFileDataStream::LineNumberAt(Int64 Start) const {
  // Read apart from the window: the reader stays where it is.
  if (whole_) return 1 + std::count(window_.begin(), window_.begin() + static_cast<std::ptrdiff_t>(Start), lineEnd_);
  Int64 line = 1;
  std::string block(static_cast<std::size_t>(kTextWindowBlock), '\0');
  file_->Seek(0, soBeginning);
  for (Int64 from = 0; from < Start;) {
    const Integer count = static_cast<Integer>(std::min(kTextWindowBlock, Start - from));
    file_->ReadBuffer(block.data(), count);
    line += std::count(block.begin(), block.begin() + count, lineEnd_);
    from += count;
  }
  return line;
}

void TrpFileDataStream::SplitDelimited() {
  values_.clear();
  const std::string_view line = line_;
  std::size_t start = 0;
  do {
    const std::size_t end = FieldEnd(line, start, delimiter_, quoteChar_);
    values_.push_back(line.substr(start, end - start));
    start = end + 1;
  } while (start <= line.size());
}

Integer TrpFileDataStream::FieldCount(std::string_view Line) const {
  Integer count = 0;
  std::size_t start = 0;
  do {
    start = FieldEnd(Line, start, delimiter_, quoteChar_) + 1;
    ++count;
  } while (start <= Line.size());
  return count;
}

void TrpFileDataStream::TakeFieldCounts() const {
  // Read apart from the window, as the line numbers are: the reader stays where it is.
  fieldCounts_.clear();
  fieldCountsTaken_ = true;
  std::string pending;  // a line begun in an earlier block
  const auto count = [this](std::string_view Line) {
    if (lineEnd_ == '\n' && !Line.empty() && Line.back() == '\r') Line.remove_suffix(1);
    ++fieldCounts_[FieldCount(Line.substr(0, Line.find('\0')))];
  };
  const auto take = [&](std::string_view Block, bool Last) {
    for (std::size_t end; (end = Block.find(lineEnd_)) != std::string_view::npos; Block.remove_prefix(end + 1)) {
      if (pending.empty()) {
        count(Block.substr(0, end));
      } else {
        pending.append(Block.substr(0, end));
        count(pending);
        pending.clear();
      }
    }
    pending.append(Block);
    if (Last && !pending.empty()) count(pending);
  };
  if (whole_) {
    take(std::string_view(window_).substr(static_cast<std::size_t>(dataStart_)), true);
    return;
  }
  std::string block(static_cast<std::size_t>(kTextWindowBlock), '\0');
  file_->Seek(dataStart_, soBeginning);
  for (Int64 from = dataStart_; from < fileSize_;) {
    const Integer read = static_cast<Integer>(std::min(kTextWindowBlock, fileSize_ - from));
    file_->ReadBuffer(block.data(), read);
    from += read;
    take(std::string_view(block.data(), static_cast<std::size_t>(read)), from >= fileSize_);
  }
}

void TrpFileDataStream::CheckRecordWidth() const {
  const Integer fields = pipeline_->GetFieldCount();
  const auto width = static_cast<Integer>(values_.size());
  if (!fieldCountsTaken_) TakeFieldCounts();
  // The width the record is measured against: the field count most of the other records have (the
  // larger of two as common) where it is narrower, and else the widest other record that fills the
  // pipeline's fields with fewer past them.  Beside such a record the extra fields are as likely a
  // delimiter inside a value as columns the pipeline does not read, however few records have that
  // width: the data allows two readings.
  Integer others = -1;
  Int64 mostRecords = 0;
  for (const auto& [count, records] : fieldCounts_) {
    const Int64 otherRecords = records - (count == width ? 1 : 0);
    if (otherRecords > 0 && otherRecords >= mostRecords) {
      others = count;
      mostRecords = otherRecords;
    }
  }
  if (others >= width) others = -1;
  for (const auto& [count, records] : fieldCounts_)
    if (count >= fields && count < width) others = std::max(others, count);
  const Integer expected = std::max(fields, others);
  if (others < 0 || width <= expected) return;
  if (!std::any_of(values_.begin() + expected, values_.end(), HoldsText)) return;
  // How many records have that width (all others: it is narrower), so that a lone narrower record
  // beside many as wide is told as one.
  const Int64 othersRecords = fieldCounts_.at(others);
  throw EDataError(Format(kTextDataWiderRecord, {pipeline_->FileName(), LineNumberAt(lineStart_), width, othersRecords,
                                                 othersRecords == 1 ? "record" : "records", othersRecords == 1 ? "has" : "have", others,
                                                 fields}));
}

void TrpFileDataStream::SplitFixed() {
  values_.clear();
  const std::string_view line = line_;
  std::size_t start = 0;
  for (Integer i = 0; i < pipeline_->GetFieldCount(); ++i) {
    const auto length = static_cast<std::size_t>(std::max<Integer>(0, pipeline_->GetField(i)->FieldLength()));
    values_.push_back(start < line.size() ? line.substr(start, length) : std::string_view());
    start += length;
  }
}

Integer TrpFileDataStream::ColumnOf(const std::string& FieldName) const {
  const Integer column = pipeline_->IndexOfFieldName(FieldName);
  return column < static_cast<Integer>(values_.size()) ? column : -1;
}

std::string_view TrpFileDataStream::RawText(const std::string& FieldName) const {
  if (lineNotUtf8_) RefuseLineNotUtf8();
  if (widerThanFields_) CheckRecordWidth();
  if (cutColumn_ >= 0 && pipeline_->IndexOfFieldName(FieldName) >= cutColumn_) RefuseCutField();
  const Integer column = ColumnOf(FieldName);
  return column < 0 ? std::string_view() : values_[static_cast<std::size_t>(column)];
}

std::string TrpFileDataStream::GetString(const std::string& FieldName) const {
  std::string_view text = RawText(FieldName);
  if (stripQuotes_ && text.size() > 1 && text.front() == quoteChar_ && text.back() == quoteChar_)
    text = text.substr(1, text.size() - 2);
  return std::string(text);
}

Integer TrpFileDataStream::GetInteger(const std::string& FieldName) const { return TextInteger(RawText(FieldName)); }

double TrpFileDataStream::GetFloat(const std::string& FieldName) const { return TextFloat(RawText(FieldName)); }

TGUID TrpFileDataStream::GetGUID(const std::string& FieldName) const {
  const std::string_view text = RawText(FieldName);
  return text.empty() ? TGUID{} : StringToGUID(text);
}

bool TrpFileDataStream::IsTrue(const std::string& FieldName) const {
  return ColumnOf(FieldName) >= 0 && RawText(FieldName) == pipeline_->BooleanTrue();
}
