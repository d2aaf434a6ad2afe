#include "report/core/data/rp_file_data_stream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/streams/file_stream.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/strings/format.h"
#include "platform/core/strings/utf8_verdict.h"
#include "platform/os/files/stream_file.h"
#include "platform/os/files/sys_error_text.h"
#include "report/core/data/rp_field.h"
#include "report/core/data/rp_text_pipeline.h"
#include "report/core/data/rp_text_values.h"
#include "report/core/types/rp_types.h"
#include "report/core/types/rp_word_break_mark.h"
#include "report/core/utilities/rp_file_utils.h"

namespace {

// Bytes read at once; a longer line widens the window as far as it needs.  In a record order a
// step lands anywhere in the file, so a window holds little more than the line read.
constexpr Int64 kTextWindowBlock = 64 * 1024;
constexpr Int64 kOrderedWindowBlock = 4 * 1024;
Int64 maxStreamSize = TrpFileDataStream::kMaxStreamSize;

// A byte 0 inside a field: the line's text ends there, and the field and those after it would be
// read short or empty without a word.
constexpr const char* kTextDataZeroByte =
    "%s, line %d: a byte 0 in field %s ends the line's text there; the rest of the line would be lost";

// A line of a file that begins with a UTF-8 byte order mark that is no UTF-8 (a file without the
// mark reads as UTF-8 only when every line is).
constexpr const char* kTextDataNotUtf8 =
    "%s, line %d: the file begins with a UTF-8 byte order mark, but this line is no UTF-8 text";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// A delimited record with more fields than the pipeline reads, two of whose fields read as one
// amount written with a group separator ("9,037.25"): the amount would read as 9 and the values
// after it would move on by a field.  Or the second is a value of its own: the data allows both.
constexpr const char* kTextDataSplitNumber =
    "%s, line %d: the record has %d fields where the pipeline reads %d, and its fields %d and %d, \"%s,%s\", read "
    "as one amount written with a group separator; write the file's amounts without group separators, or, if "
    "\"%s\" is a value of its own, declare a field for each of the record's %d fields";
// A record with text past the pipeline's fields that no amount explains: read as before, told once
// a file.
constexpr const char* kTextDataExtraFields =
    "%s, line %d: the record has %d fields where the pipeline reads %d; what follows field %d is not read "
    "(declare a field for each further value to read it)";
// A record that ends before a number field that other records of the file reach.
constexpr const char* kTextDataShortRecord =
    "%s, line %d: the record has %d %s and ends before %s, which other records of the file fill; %s reads as 0";
constexpr const char* kTextDataMoreShortRecords =
    "%s: more records end before a number field other records of the file fill, each read as 0";
// A record as wide as the pipeline's fields, a number field of which is followed by a text field
// that reads as the group of an amount ("9" and "037.25"): read as the fields say, and told, for
// the data allows both readings.
constexpr const char* kTextDataGroupInText =
    "%s, line %d: its fields %d and %d, \"%s,%s\", may be one amount written with a group separator, but are "
    "read as %s %s and %s \"%s\" (write the file's amounts without group separators, or quote the text)";
constexpr const char* kTextDataMoreGroupInText =
    "%s: more records hold a number field followed by a text that may be the rest of its amount, each read "
    "as its fields say";
// What a link found of a record: "FILE, line N: " and the pipeline's text.  A record of a linked
// detail whose key no record of its master has prints under none; one whose key two master records
// have prints under both; a key that reads as no number where the link compares numbers matches
// nothing.
constexpr const char* kTextDataLinkFinding = "%s, line %d: %s";
constexpr const char* kTextDataMoreWithoutMaster =
    "%s: more records match no record of their master the report went through, and are not printed";
constexpr const char* kTextDataMoreTwoMasters =
    "%s: more records match two records of their master, and print under both";
constexpr const char* kTextDataMoreKeyNoNumber =
    "%s: more records hold a link key that reads as no number where the link compares numbers";

// The end of the delimited field of Line that starts at Start.  A field that begins with the quote
// ends only at a delimiter right after its closing quote; a doubled quote inside it is a quote of
// the text (as rtm's comma files and spreadsheets write it), not its end.
std::size_t FieldEnd(std::string_view Line, std::size_t Start, char Delimiter, char Quote) {
  if (Start >= Line.size() || Line[Start] != Quote) {
    const std::size_t end = Line.find(Delimiter, Start);
    return end == std::string_view::npos ? Line.size() : end;
  }
  for (std::size_t p = Start + 1; p < Line.size(); ++p) {
    if (Line[p] != Quote) continue;
    if (p + 1 < Line.size() && Line[p + 1] == Quote) {
      ++p;
    } else if (p + 1 < Line.size() && Line[p + 1] == Delimiter) {
      return p + 1;
    }
  }
  return Line.size();
}

// Whether a field text holds more than blanks.
bool HoldsText(std::string_view Text) { return Text.find_first_not_of(' ') != std::string_view::npos; }

bool AllDigits(std::string_view Text) {
  return !Text.empty() && std::all_of(Text.begin(), Text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The head of an amount split at its first group separator: one to three digits, signed or not.
bool IsNumberHead(std::string_view Text) {
  if (!Text.empty() && (Text.front() == '-' || Text.front() == '+' || Text.front() == '(')) Text.remove_prefix(1);
  return Text.size() <= 3 && AllDigits(Text);
}

// A group of an amount after a group separator: three digits, a decimal tail or not.
bool IsNumberGroup(std::string_view Text) {
  if (!Text.empty() && Text.back() == ')') Text.remove_suffix(1);
  const std::size_t point = Text.find('.');
  return AllDigits(Text.substr(0, point)) && std::min(point, Text.size()) == 3 &&
         (point == std::string_view::npos || point + 1 == Text.size() || AllDigits(Text.substr(point + 1)));
}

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
  // A UTF-8 byte order mark says the text is UTF-8; the records begin after it.  Without it the
  // whole file decides, as a template's text does (utf8_verdict.h).
  dataStart_ = 0;
  if (fileSize_ >= 3) {
    LoadWindow(0, 3);
    dataStart_ = window_.compare(0, 3, kUtf8Mark) == 0 ? 3 : 0;
  }
  utf8_ = dataStart_ > 0 || ReadsAsUtf8File();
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

bool TrpFileDataStream::ReadsAsUtf8File() const {
  // Read apart from the window, as the field counts are.
  TUtf8Verdict verdict;
  if (whole_) {
    verdict.Feed(window_);
    return verdict.IsUtf8Data();
  }
  std::string block(static_cast<std::size_t>(kTextWindowBlock), '\0');
  file_->Seek(0, soBeginning);
  for (Int64 from = 0; from < fileSize_;) {
    const Integer read = static_cast<Integer>(std::min(kTextWindowBlock, fileSize_ - from));
    file_->ReadBuffer(block.data(), read);
    from += read;
    verdict.Feed(std::string_view(block.data(), static_cast<std::size_t>(read)));
  }
  return verdict.IsUtf8Data();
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
  ClearRecordOrder();
  file_.reset();
  if (whole_) window_.swap(streamed_);
  whole_ = false;
  window_.clear();
  window_.shrink_to_fit();
  line_.clear();
  values_.clear();
  fileSize_ = lineStart_ = position_ = dataStart_ = 0;
  lineNotUtf8_ = widerThanFields_ = false;
  splitNumberAt_ = -1;
  fieldCounts_.clear();
  atBOF_ = atEOF_ = true;
}

Int64 TrpFileDataStream::WindowBlock() const { return ordered_ ? kOrderedWindowBlock : kTextWindowBlock; }

void TrpFileDataStream::LoadWindow(Int64 From, Int64 Count) {
  const Int64 to = std::min(From + Count, fileSize_);
  if (From >= windowStart_ && to <= windowStart_ + static_cast<Int64>(window_.size())) return;
  // A quarter block before From too, so that a detail's step back before a step on (as link
  // positioning does at every master record) stays within the window.
  const Int64 start = std::max<Int64>(0, From - WindowBlock() / 4);
  const Int64 end = std::min(std::max(to, start + WindowBlock()), fileSize_);
  window_.resize(static_cast<std::size_t>(end - start));
  file_->Seek(start, soBeginning);
  file_->ReadBuffer(window_.data(), static_cast<Integer>(window_.size()));
  windowStart_ = start;
}

Int64 TrpFileDataStream::FindByte(char Byte, Int64 From) {
  if (From >= fileSize_) return fileSize_;
  // Search the window as loaded first: reading on line by line stays within one block.
  if (From < windowStart_ || From >= windowStart_ + static_cast<Int64>(window_.size()))
    LoadWindow(From, std::max<Int64>(maxLineLength_ + 1, WindowBlock()));
  for (;;) {
    const Int64 windowEnd = windowStart_ + static_cast<Int64>(window_.size());
    const char* begin = window_.data() + (From - windowStart_);
    const void* found = std::memchr(begin, Byte, static_cast<std::size_t>(windowEnd - From));
    if (found != nullptr) return From + (static_cast<const char*>(found) - begin);
    if (windowEnd >= fileSize_) return fileSize_;
    LoadWindow(From, 2 * (windowEnd - From) + WindowBlock());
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
  // The next record: the one after the current in the record order, or the line at position_.
  if (ordered_) {
    atEOF_ = current_ + 1 >= static_cast<Integer>(order_.size());
    if (atEOF_) {
      atBOF_ = order_.empty();
      return false;
    }
    ReadLineAt(order_[static_cast<std::size_t>(++current_)]);
    return true;
  }
  atEOF_ = position_ >= fileSize_;
  if (atEOF_) {
    atBOF_ = position_ <= dataStart_;
    return false;
  }
  ReadLineAt(position_);
  return true;
}

void TrpFileDataStream::ReadLineAt(Int64 Start) {
  lineStart_ = Start;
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
}

void TrpFileDataStream::Rewind() {
  if (!Opened()) return;
  position_ = dataStart_;
  current_ = -1;
  if (!ReadLine()) line_.clear();
  Split();
  atBOF_ = true;
}

void TrpFileDataStream::GotoEnd() {
  if (!Opened()) return;
  if (ordered_) {
    current_ = std::max<Integer>(-1, static_cast<Integer>(order_.size()) - 2);
    if (!ReadLine()) line_.clear();
    Split();
    return;
  }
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
  if (ordered_ ? current_ <= 0 : lineStart_ <= dataStart_) {
    Rewind();
    return false;
  }
  if (ordered_) {
    current_ -= 2;
    ReadLine();
    return true;
  }
  // The previous line ends with the LF just before the current line's start.
  position_ = FindLineStart(lineStart_ - 1);
  ReadLine();
  return true;
}

Integer TrpFileDataStream::MoveBy(Integer Count) {
  if (!Opened()) return 0;
  if (ordered_ && Count != 0) return MoveInOrder(Count);
  Integer steps = 0;
  if (Count > 0) {
    while (steps < Count && ReadLine()) ++steps;
  } else {
    while (steps < -static_cast<Int64>(Count) && StepBack()) ++steps;
  }
  Split();
  return steps;
}

Integer TrpFileDataStream::MoveInOrder(Integer Count) {
  // As many steps as a walk record by record would take, with the one read where it lands: a walk
  // forwards past the last record ends with a read that fails there, one backwards past the first
  // with a Rewind, and one from the start of the range does nothing.
  const Int64 last = static_cast<Int64>(order_.size()) - 1;
  Int64 steps = 0;
  if (Count > 0) {
    steps = std::min<Int64>(Count, last - current_);
    if (steps > 0) {
      current_ += static_cast<Integer>(steps) - 1;
      ReadLine();
    }
    if (steps < Count) ReadLine();
  } else if (!atBOF_ && !IsEmpty()) {
    const Int64 wanted = -static_cast<Int64>(Count);
    steps = std::min<Int64>(wanted, current_);
    if (steps < wanted) {
      Rewind();
    } else {
      current_ -= static_cast<Integer>(steps) + 1;
      ReadLine();
    }
  }
  Split();
  return static_cast<Integer>(steps);
}

void TrpFileDataStream::SetRecordOrder(const std::vector<Integer>& Starts) {
  order_.assign(Starts.begin(), Starts.end());
  starts_ = order_;
  std::sort(starts_.begin(), starts_.end());
  placeOfStart_.assign(order_.size(), 0);
  for (std::size_t place = 0; place < order_.size(); ++place)
    placeOfStart_[static_cast<std::size_t>(std::lower_bound(starts_.begin(), starts_.end(), order_[place]) -
                                           starts_.begin())] = static_cast<Integer>(place);
  ordered_ = true;
  current_ = -1;
}

void TrpFileDataStream::ClearRecordOrder() {
  ordered_ = false;
  order_ = {};
  starts_ = {};
  placeOfStart_ = {};
  current_ = -1;
}

Integer TrpFileDataStream::GetBookmark() const {
  if (!Opened()) return -1;
  return position_ == 0 ? 0 : static_cast<Integer>(lineStart_);
}

void TrpFileDataStream::GotoBookmark(Integer Bookmark) {
  if (!Opened()) return;
  if (ordered_) {
    // The record that starts there (the first after it for a bookmark inside a line); past the
    // last, the read fails there as a read past the end of the file does.
    const auto at = std::lower_bound(starts_.begin(), starts_.end(), Int64(Bookmark));
    current_ = at == starts_.end() ? static_cast<Integer>(order_.size()) - 1
                                   : placeOfStart_[static_cast<std::size_t>(at - starts_.begin())] - 1;
  } else {
    position_ = std::clamp<Int64>(Bookmark, dataStart_, std::max(fileSize_, dataStart_));
  }
  ReadLine();
  Split();
}

// A copy of some records carries the mark whenever the file reads as UTF-8: without it, the copy's
// own bytes might decide otherwise.
std::string TrpFileDataStream::Preamble() const { return utf8_ ? std::string(kUtf8Mark) : std::string(); }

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
  splitNumberAt_ = widerThanFields_ ? SplitNumberField() : -1;
  groupInTextAt_ = !fixed && !widerThanFields_ ? GroupInTextField() : -1;
}

Integer TrpFileDataStream::GroupInTextField() const {
  const auto count = std::min(static_cast<Integer>(values_.size()), pipeline_->GetFieldCount());
  for (Integer k = 1; k < count; ++k) {
    if (IsNumberDataType(pipeline_->GetField(k - 1)->DataType()) &&
        !IsNumberDataType(pipeline_->GetField(k)->DataType()) &&
        IsNumberHead(values_[static_cast<std::size_t>(k - 1)]) && IsNumberGroup(values_[static_cast<std::size_t>(k)]))
      return k;
  }
  return -1;
}

void TrpFileDataStream::TellGroupInText() const {
  const auto at = static_cast<std::size_t>(groupInTextAt_);
  const std::string head(values_[at - 1]), group(values_[at]);
  TellLine(
      &TTold::groupInText,
      [&] {
        return Format(kTextDataGroupInText,
                      {pipeline_->FileName(), LineNumberAt(lineStart_), groupInTextAt_, groupInTextAt_ + 1, head, group,
                       pipeline_->GetField(groupInTextAt_ - 1)->FieldName(), head,
                       pipeline_->GetField(groupInTextAt_)->FieldName(), group});
      },
      kTextDataMoreGroupInText);
}

Integer TrpFileDataStream::SplitNumberField() const {
  // A group after the head of an amount in a number field of the pipeline, or in a field past them.
  const Integer fields = pipeline_->GetFieldCount();
  for (std::size_t k = 1; k < values_.size(); ++k) {
    const auto head = static_cast<Integer>(k - 1);
    if ((head >= fields || IsNumberDataType(pipeline_->GetField(head)->DataType())) && IsNumberHead(values_[k - 1]) &&
        IsNumberGroup(values_[k]))
      return static_cast<Integer>(k);
  }
  return -1;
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
  TellLine(
      &TTold::lostLines,
      [this] { return Format(kTextDataOutsideCodePage, {pipeline_->FileName(), LineNumberAt(lineStart_)}); },
      kTextDataMoreOutsideCodePage);
}

TrpFileDataStream::TTold& TrpFileDataStream::Told() const {
  // What was told belongs to the file named, over every open of it (a report opens its data again
  // for each pass).
  if (told_.file != pipeline_->FileName()) {
    told_ = TTold();
    told_.file = pipeline_->FileName();
  }
  return told_;
}

void TrpFileDataStream::TellLineAt(Int64 Start, std::set<Int64> TTold::*Lines,
                                   const std::function<std::string()>& Message, const char* More) const {
  // Once a line, however often it is read, and no more than kWarnedLines lines a file: finding a
  // line's number reads the file up to it.
  if (!pipeline_->OnReadWarning) return;
  std::set<Int64>& told = Told().*Lines;
  if (told.size() > kWarnedLines || !told.insert(Start).second) return;
  pipeline_->OnReadWarning(pipeline_, told.size() > kWarnedLines ? Format(More, {pipeline_->FileName()}) : Message());
}

void TrpFileDataStream::TellExtraFields() const {
  if (!pipeline_->OnReadWarning || std::exchange(Told().extraFields, true)) return;
  const Integer fields = pipeline_->GetFieldCount();
  pipeline_->OnReadWarning(pipeline_, Format(kTextDataExtraFields, {pipeline_->FileName(), LineNumberAt(lineStart_),
                                                                    static_cast<Integer>(values_.size()), fields, fields}));
}

void TrpFileDataStream::TellShortRecord(Integer Column) const {
  // A number field the record lacks reads as 0: told when other records of the file reach it.
  const TrpField* field = pipeline_->GetField(Column);
  if (!pipeline_->OnReadWarning || !IsNumberDataType(field->DataType())) return;
  if (!fieldCountsTaken_) TakeFieldCounts();
  if (fieldCounts_.empty() || fieldCounts_.rbegin()->first <= Column) return;
  const auto width = static_cast<Integer>(values_.size());
  TellLine(&TTold::shortLines,
           [&] {
             return Format(kTextDataShortRecord, {pipeline_->FileName(), LineNumberAt(lineStart_), width,
                                                  width == 1 ? "field" : "fields", field->FieldName(), field->FieldName()});
           },
           kTextDataMoreShortRecords);
}

void TrpFileDataStream::TellRecord(TrpLinkFinding Finding, Integer Bookmark,
                                   const std::function<std::string()>& Text) const {
  const auto [lines, more] =
      Finding == TrpLinkFinding::WithoutMaster     ? std::pair(&TTold::withoutMaster, kTextDataMoreWithoutMaster)
      : Finding == TrpLinkFinding::UnderTwoMasters ? std::pair(&TTold::twoMasters, kTextDataMoreTwoMasters)
                                                   : std::pair(&TTold::keyNoNumber, kTextDataMoreKeyNoNumber);
  TellLineAt(
      Bookmark, lines,
      [&] {
        return Format(kTextDataLinkFinding, {pipeline_->FileName(), LineNumberAt(Bookmark), Text()});
      },
      more);
}

void TrpFileDataStream::RefuseSplitNumber() const {
  const auto at = static_cast<std::size_t>(splitNumberAt_);
  const std::string group(values_[at]);
  throw EDataError(Format(kTextDataSplitNumber,
                          {pipeline_->FileName(), LineNumberAt(lineStart_), static_cast<Integer>(values_.size()),
                           pipeline_->GetFieldCount(), static_cast<Integer>(at), static_cast<Integer>(at + 1),
                           std::string(values_[at - 1]), group, group, static_cast<Integer>(values_.size())}));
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
  // Closed, no record stands: what was judged of the last one read goes unsaid (the file is gone).
  if (!Opened()) return {};
  if (lineNotUtf8_) RefuseLineNotUtf8();
  if (splitNumberAt_ >= 0) RefuseSplitNumber();
  if (widerThanFields_) TellExtraFields();
  if (groupInTextAt_ >= 0) TellGroupInText();
  const Integer index = pipeline_->IndexOfFieldName(FieldName);
  if (cutColumn_ >= 0 && index >= cutColumn_) RefuseCutField();
  if (index < 0) return {};
  if (index >= static_cast<Integer>(values_.size())) {
    TellShortRecord(index);
    return {};
  }
  return values_[static_cast<std::size_t>(index)];
}

std::string TrpFileDataStream::GetString(const std::string& FieldName) const {
  std::string_view text = RawText(FieldName);
  if (!stripQuotes_ || text.size() < 2 || text.front() != quoteChar_ || text.back() != quoteChar_)
    return std::string(text);
  // The quotes around the text go, and each doubled quote inside stands for one.
  std::string value;
  text = text.substr(1, text.size() - 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    value.push_back(text[i]);
    if (text[i] == quoteChar_ && i + 1 < text.size() && text[i + 1] == quoteChar_) ++i;
  }
  return value;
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
