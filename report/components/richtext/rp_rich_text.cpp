/*
 * Lays out RTF held in a rich edit control on report pages, fills in field values and hands each
 * page's draw command the part that fits. CalcSpaceUsed drives a page: UpdateContent, then
 * MergeFields, then measuring, in that order because positions count characters of the merged
 * text. The result, startCharPos_ and endCharPos_, is read by PropertiesToDrawCommand, kept in the
 * page's cache record and continued from on the next page. Text kept in the report is merged from
 * a saved template; data-bound text is read again from its event or field.
 */
#include "report/components/richtext/rp_rich_text.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/classes/lists/tstrings.h"
#include "platform/classes/streams/file_stream.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/format.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/ui/edit/rich_edit.h"
#include "platform/ui/graphics/font.h"
#include "platform/user/painting/window_dc.h"
#include "report/components/richtext/rp_draw_rich_text.h"
#include "report/components/richtext/rp_rtf_engine.h"
#include "report/core/bands/rp_band.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/data/rp_data_pipeline_list.h"
#include "report/core/data/rp_field.h"
#include "report/core/formats/rp_display_format.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/printables/rp_font.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"
#include "report/core/types/rp_units.h"
#include "report/output/printer/rp_printer.h"

namespace {

// What both rich texts publish: font, stretching, shifting and place.
template <class C>
void PublishRichTextLayout(TPublisher<C>& p) {
  p.Property("BottomOffset", &C::BottomOffset, &C::SetBottomOffset).Stored(false);
  p.Property("Font", &C::Font, &C::SetFont);
  p.Property("Height", &C::Height, &C::SetHeight).Stored(false);
  p.Property("KeepTogether", &C::KeepTogether, &C::SetKeepTogether).Default(false);
  p.Property("Left", &C::Left, &C::SetLeft).Stored(false);
  p.Property("OverFlowOffset", &C::OverFlowOffset, &C::SetOverFlowOffset).Stored(false);
  p.Property("ReprintOnOverFlow", &C::ReprintOnOverFlow, &C::SetReprintOnOverFlow).Default(false);
  p.Property("ShiftRelativeTo", &C::ShiftRelativeTo, &C::SetShiftRelativeTo);
  p.Property("Stretch", &C::Stretch, &C::SetStretch).Default(false);
  p.Property("Top", &C::Top, &C::SetTop).Stored(false);
  p.Property("Transparent", &C::Transparent, &C::SetTransparent).Default(false);
  p.Property("Width", &C::Width, &C::SetWidth).Stored(false);
}

}  // namespace

PR_PUBLISH(TrpRichText) {
  p.Property("Caption", &TrpRichText::Caption, &TrpRichText::SetCaption);
  // The default has to agree with the colour the constructor sets, clWhite, just as the
  // AutoDisplay default below agrees with the initial value of autoDisplay_.
  p.Property("Color", &TrpRichText::Color, &TrpRichText::SetColor).Default(TColor(0xFFFFFF));
  p.Property("MailMerge", &TrpRichText::MailMerge, &TrpRichText::SetMailMerge).Default(false);
  p.Property("RichText", &TrpRichText::RichTextProperty, &TrpRichText::SetRichTextProperty);
  PublishRichTextLayout(p);
  p.Property("OnMailMerge", &TrpRichText::OnMailMerge);
}

PR_PUBLISH(TrpDBRichText) {
  p.Property("AutoDisplay", &TrpDBRichText::AutoDisplay, &TrpDBRichText::SetAutoDisplay).Default(true);
  p.Property("DataField", &TrpDBRichText::DataField, &TrpDBRichText::SetDataField);
  p.Property("DataPipeline", &TrpDBRichText::DataPipeline, &TrpDBRichText::SetDataPipeline).Stored(false);
  p.Property("ParentDataPipeline", &TrpDBRichText::ParentDataPipeline, &TrpDBRichText::SetParentDataPipeline)
      .Default(true);
  PublishRichTextLayout(p);
  p.Property("OnGetRichText", &TrpDBRichText::OnGetRichText);
}

PR_IMPLEMENT_CLASS(TrpCustomRichText)

namespace {

// The search for the closing tag yields the position of its "<", so this length is added to take
// in the tag itself. With an opening tag at 4 and the closing one at 30, 30 - 4 + 9 = 35
// characters are replaced.
constexpr int kClosingTagLength = 9;   // "</DBTEXT>"
constexpr const char* kMergeNoSuchPipeline = "A merge tag names the data pipeline %s, which does not exist";

// The text between the first apostrophe at or after the attribute Name and the next one.
std::string TagAttribute(const std::string& Tag, const std::string& Upper, const char* Name) {
  // Positions found in Upper are applied to Tag, so both must have the same length; cutting from
  // Tag keeps the value's case. In <DBTEXT DATAPIPELINE='Orders'>Total</DBTEXT> the name is found
  // at 8 and the apostrophes at 21 and 28, which gives the six characters from 22.
  const size_t at = Upper.find(Name);
  if (at == std::string::npos) return {};
  const size_t open = Tag.find('\'', at);
  if (open == std::string::npos) return {};
  const size_t close = Tag.find('\'', open + 1);
  // Without a closing apostrophe the value runs to the end of the tag.
  return close == std::string::npos ? Tag.substr(open + 1) : Tag.substr(open + 1, close - open - 1);
}

// The device context measuring is done for: the printer's, else the screen's (released by the
// scope's end).
class RichTextMeasuringDC {
 public:
  explicit RichTextMeasuringDC(TObject* Printer) {
    // A null object or one that is not a printer gives null here, as may a printer without a
    // device context; both cases end in the screen's context.
    auto* printer = dynamic_cast<TrpCustomPrinter*>(Printer);
    dc_ = printer != nullptr ? printer->GetDeviceContext() : nullptr;
    if (dc_ == nullptr) {
      dc_ = GetDC(nullptr);
      screen_ = true;
    }
  }
  ~RichTextMeasuringDC() {
    // Only a context obtained here with GetDC is released; one that came from the printer is left
    // to it.
    if (screen_) ReleaseDC(nullptr, dc_);
  }
  // A copy would release the same screen context a second time.
  RichTextMeasuringDC(const RichTextMeasuringDC&) = delete;
  RichTextMeasuringDC& operator=(const RichTextMeasuringDC&) = delete;
  HDC Handle() const { return dc_; }

 private:
  HDC dc_ = nullptr;
  bool screen_ = false;
};

}  // namespace

TrpMergeInfo TrpMergeInfo::Parse(const std::string& Tag) {
  TrpMergeInfo info;
  const std::string upper = UpperCase(Tag);
  info.DataPipelineName = TagAttribute(Tag, upper, "DATAPIPELINE");
  info.DisplayFormat = TagAttribute(Tag, upper, "DISPLAYFORMAT");
  // In <DBTEXT DATAPIPELINE='Orders'>Total</DBTEXT> the first ">" is at 29 and the next "<" at 35,
  // so the field name is the 35 - 29 - 1 = 5 characters from 30. With no ">" the name stays empty,
  // and with no "<" after it the name runs to the end.
  const size_t open = Tag.find('>');
  if (open != std::string::npos) {
    const size_t close = Tag.find('<', open + 1);
    info.FieldName = Tag.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
  }
  return info;
}

// --- TrpCustomRichText -----------------------------------------------------------------------------

TrpCustomRichText::TrpCustomRichText(TComponent* AOwner)
    : TrpStretchable(AOwner), buffer_(std::make_unique<TMemoryStream>()) {
  richEdit_ = CreateRichEdit(this);
  SetWordWrap(true);
  SetCacheRecordSize(kRichTextRecordSize);
  SetDrawCommandClass(TrpDrawRichText::StaticClass());
}

TrpCustomRichText::~TrpCustomRichText() = default;

// richEdit_ is a plain pointer, so it is dropped as soon as the control or this component's owner
// is reported as removed. The other methods rely on this when they test it for null.
void TrpCustomRichText::Notification(TComponent* AComponent, TOperation Operation) {
  TrpStretchable::Notification(AComponent, Operation);
  if (Operation == opRemove && (AComponent == richEdit_ || (AComponent == Owner() && AComponent != nullptr)))
    richEdit_ = nullptr;
}

Integer TrpCustomRichText::TextLength() const { return richEdit_ != nullptr ? richEdit_->CharCount() : 0; }

std::string TrpCustomRichText::GetRichText() {
  // The stream is asked for before the lines are counted, because in a data-bound text this call
  // is what loads the content. The returned string is a copy and does not depend on the shared
  // buffer.
  TMemoryStream* stream = GetRichTextStream();
  if (richEdit_ == nullptr || richEdit_->Lines()->Count() < 1) return {};
  return std::string(static_cast<const char*>(stream->Memory()), size_t(stream->Size()));
}

void TrpCustomRichText::SetRichText(const std::string& Value) {
  TMemoryStream stream;
  // With no NUL in the value, find returns npos and substr keeps the whole string. An empty result
  // is still loaded, as an empty stream, so it goes through the same steps as other text.
  const std::string bytes = Value.substr(0, Value.find('\0'));
  if (!bytes.empty()) stream.WriteBuffer(bytes.data(), Integer(bytes.size()));
  stream.SetPosition(0);
  LoadFromRTFStream(&stream);
}

void TrpCustomRichText::LoadFromRTFStream(TStream* Stream) {
  // Data-bound text is loaded again while pages are generated, so neither the change notification
  // here nor Change and ResetReport below apply to it: the content is data then, not an edit of
  // the report.
  if (!IsDataAware()) PropertyChanging("RichText");
  if (richEdit_ == nullptr) return;
  // The default attributes are set before the load so that they are in force when the text comes
  // in; UpdateContent of the data-bound text therefore treats a changed font as a reason to load
  // again.
  richEdit_->DefAttributes()->Assign(Font());
  const Int64 size = Stream->Size();
  // A positive limit below the stream's size is raised to that size so that the load is not cut
  // off: a limit of 1000 becomes 4000 for a stream of 4000 bytes. A limit that is already large
  // enough is left alone.
  if (richEdit_->MaxLength() > 0 && richEdit_->MaxLength() < size) richEdit_->SetMaxLength(Integer(size));
  richEdit_->Lines()->LoadFromStream(Stream);
  // Tells the derived class that the text came from outside a merge, so that a template kept from
  // the previous text is no longer used.
  ContentChanged();
  InvalidateDesignControl();
  if (!IsDataAware()) {
    Change();
    ResetReport();
  }
}

void TrpCustomRichText::LoadFromFile(const std::string& FileName) {
  TFileStream stream(FileName, fmOpenRead);
  stream.SetPosition(0);
  LoadFromRTFStream(&stream);
}

void TrpCustomRichText::SaveToFile(const std::string& FileName) {
  if (richEdit_ != nullptr) richEdit_->Lines()->SaveToFile(FileName);
}

void TrpCustomRichText::SaveToRTFStream(TStream* Stream) {
  if (richEdit_ != nullptr) richEdit_->Lines()->SaveToStream(Stream);
}

Integer TrpCustomRichText::FindText(const std::string& SearchStr, Integer StartPos, Integer Length, bool WholeWord,
                                    bool MatchCase) {
  if (richEdit_ == nullptr) return -1;
  TSearchTypes options;
  if (WholeWord) options.Include(stWholeWord);
  if (MatchCase) options.Include(stMatchCase);
  return richEdit_->FindText(SearchStr, StartPos, Length, options);
}

// Once the control is gone, this and the following accessors answer with an empty string, null or
// 0, and the setters do nothing.
std::string TrpCustomRichText::PlainText() const { return richEdit_ != nullptr ? richEdit_->Document().PlainText() : ""; }
TParaAttributes* TrpCustomRichText::Paragraph() const { return richEdit_ != nullptr ? richEdit_->Paragraph() : nullptr; }
TTextAttributes* TrpCustomRichText::SelAttributes() const {
  return richEdit_ != nullptr ? richEdit_->SelAttributes() : nullptr;
}
Integer TrpCustomRichText::SelStart() const { return richEdit_ != nullptr ? richEdit_->SelStart() : 0; }
void TrpCustomRichText::SetSelStart(Integer Value) {
  if (richEdit_ != nullptr) richEdit_->SetSelStart(Value);
}
Integer TrpCustomRichText::SelLength() const { return richEdit_ != nullptr ? richEdit_->SelLength() : 0; }
void TrpCustomRichText::SetSelLength(Integer Value) {
  if (richEdit_ != nullptr) richEdit_->SetSelLength(Value);
}
std::string TrpCustomRichText::SelText() const { return richEdit_ != nullptr ? richEdit_->SelText() : ""; }
void TrpCustomRichText::SetSelText(const std::string& Value) {
  if (richEdit_ != nullptr) richEdit_->SetSelText(Value);
}
TStrings* TrpCustomRichText::RichTextStrings() const { return richEdit_ != nullptr ? richEdit_->Lines() : nullptr; }

void TrpCustomRichText::SetRichTextStrings(TStrings* Value) {
  // While the component is being read from its stream, the assignment is ignored.
  if (ComponentState().Contains(csReading) || richEdit_ == nullptr) return;
  richEdit_->Lines()->Assign(Value);
  ContentChanged();
  RefreshRichText();
}

// Works through the control's selection, so the user's or caller's earlier selection is lost. It
// does not test richEdit_; callers must have done so.
void TrpCustomRichText::ReplaceText(Integer Start, Integer Length, const std::string& Value) {
  richEdit_->SetSelStart(Start);
  richEdit_->SetSelLength(Length);
  richEdit_->SetSelText(Value);
}

std::string TrpCustomRichText::FieldOfMarker(TrpDataPipeline* Pipeline, const std::string& Name) {
  std::vector<std::string> names, aliases;
  Pipeline->GetFieldNames(names);
  Pipeline->GetFieldAliases(aliases);
  // Field names are tried before aliases, so a name wins when the same word is also another
  // field's alias. Both comparisons ignore case.
  for (const std::string& field : names)
    if (SameText(field, Name)) return field;
  // Aliases and names are matched by position, and the loop stops at the shorter list. If the
  // third alias is "Customer" and the third name is "CUST_NO", the marker "customer" yields
  // CUST_NO.
  for (size_t i = 0; i < aliases.size() && i < names.size(); ++i)
    if (SameText(aliases[i], Name)) return names[i];
  return {};
}

// The report whose data merges in is the one the component's band belongs to: inside a
// sub-report, the child report with its own pipeline and record, not the main report.
void TrpCustomRichText::MergeFields() {
  if (!mailMerge_ || richEdit_ == nullptr) return;
  TrpCustomReport* report = GetBandReport();
  TrpDataPipeline* pipeline = report != nullptr ? report->DataPipeline() : nullptr;
  // Without a pipeline of the report there is nothing to look up plain markers in, but a DBTEXT
  // tag can name its own pipeline, so the tags are still merged. DoMailMerge is not called on this
  // path.
  if (pipeline == nullptr) {
    MergeDBTextTags();
    return;
  }
  // Each pass looks for the next "<" and the next ">" from position and either replaces a marker
  // or moves position forward, so the loop ends when neither is found.
  Integer length = TextLength(), position = 0;
  for (;;) {
    const Integer a = FindText("<", position, length, false, false);
    const Integer b = FindText(">", position, length, false, false);
    if (a < 0 && b < 0) break;
    if (a >= 0 && b >= 0 && a < b) {
      richEdit_->SetSelStart(a + 1);
      richEdit_->SetSelLength(b - a - 1);
      // The text between the brackets is tested as it stands. In "<x<Name>" the first pass selects
      // "x<Name" from 1, finds no field and moves on to 1; the second pass finds "<" at 2 and ">"
      // at 7 and replaces those six characters.
      const std::string field = FieldOfMarker(pipeline, richEdit_->SelText());
      if (!field.empty()) {
        const std::string value = pipeline->GetFieldAsString(field);
        ReplaceText(a, b - a + 1, value);
        length = TextLength();
        // The search goes on behind the inserted value, so this loop does not take brackets within
        // a field's value for markers.
        position = a + Integer(value.size());
        continue;
      }
      // Steps over the "<" alone and not the whole marker, because another "<" may stand before
      // the same ">".
      position = a + 1;
    } else if (b >= 0 && (a < 0 || b < a)) {
      position = b + 1;   // a ">" with no "<" before it
    } else {
      position = a + 1;   // a "<" with no ">" after it
    }
  }
  // Tags are merged after the markers, and the event comes last so that its handlers see the text
  // with the field values in place.
  MergeDBTextTags();
  DoMailMerge();
}

TrpDataPipeline* TrpCustomRichText::MergePipeline(TrpCustomReport* Report, const TrpMergeInfo& Info) {
  // The report's own pipeline is the starting value and stays in force when the tag names none or
  // names one that is not in the list.
  TrpDataPipeline* pipeline = Report != nullptr ? Report->DataPipeline() : nullptr;
  if (Report != nullptr && !Info.DataPipelineName.empty()) {
    TrpDataPipelineList list(Report);
    list.Refresh();
    // The name must match exactly, case included. The loop does not stop at a match, so the last
    // pipeline of that name is the one used.
    for (Integer i = 0; i < list.Count(); ++i)
      if (list.GetPipeline(i)->Name() == Info.DataPipelineName) pipeline = list.GetPipeline(i);
  }
  return pipeline;
}

void TrpCustomRichText::CheckReferences(TrpReferenceProblems& Problems) {
  TrpStretchable::CheckReferences(Problems);
  if (!mailMerge_ || richEdit_ == nullptr) return;
  TrpCustomReport* report = GetBandReport();
  const std::string text = PlainText();
  const std::string upper = UpperCase(text);
  // The search runs in the upper-case copy and the tag is cut from the original at the same
  // offsets, so tags are found in any case while names keep theirs.
  for (size_t start = upper.find("<DBTEXT"); start != std::string::npos; start = upper.find("<DBTEXT", start + 1)) {
    const size_t end = upper.find("</DBTEXT>", start);
    if (end == std::string::npos) break;
    const TrpMergeInfo info = TrpMergeInfo::Parse(text.substr(start, end - start + kClosingTagLength));
    TrpDataPipeline* pipeline = MergePipeline(report, info);
    // MergePipeline falls back to the report's pipeline when the named one is missing, so a
    // non-null result proves nothing and the name has to be compared. The field is looked up only
    // when the pipeline is the right one.
    if (!info.DataPipelineName.empty() && (pipeline == nullptr || pipeline->Name() != info.DataPipelineName))
      AddReferenceProblem(Problems, this, "RichText", info.DataPipelineName,
                          Format(kMergeNoSuchPipeline, {info.DataPipelineName}));
    else if (pipeline != nullptr && FieldOfMarker(pipeline, info.FieldName).empty())
      CheckFieldReference(Problems, this, "RichText", pipeline, info.FieldName);
  }
}

void TrpCustomRichText::MergeDBTextTags() {
  if (!mailMerge_ || richEdit_ == nullptr) return;
  TrpCustomReport* report = GetBandReport();
  Integer length = TextLength(), position = 0;
  for (;;) {
    const Integer start = FindText("<DBTEXT", position, length, false, false);
    if (start < 0) break;
    // The closing tag after this opening one: one standing before it is text.
    const Integer end = FindText("</DBTEXT>", start, length, false, false);
    if (end < 0) break;
    richEdit_->SetSelStart(start);
    richEdit_->SetSelLength(end - start + kClosingTagLength);
    const TrpMergeInfo info = TrpMergeInfo::Parse(richEdit_->SelText());
    // Looked up for each tag, since neighbouring tags may name different pipelines.
    TrpDataPipeline* pipeline = MergePipeline(report, info);
    std::string value;
    const std::string field = pipeline != nullptr ? FieldOfMarker(pipeline, info.FieldName) : std::string();
    if (!field.empty()) {
      const Variant v = pipeline->GetFieldValue(field);
      // A display format is applied to a null value too; without a format, null becomes an empty
      // string. The data type comes from the field's definition where there is one, else from the
      // pipeline.
      if (!info.DisplayFormat.empty()) {
        TrpField* definition = pipeline->GetFieldForName(field);
        value = FormatDisplayValue(info.DisplayFormat,
                                   definition != nullptr ? definition->DataType() : pipeline->GetFieldDataType(field), v);
      } else if (!v.IsNull()) {
        value = v.AsString();
      }
    }
    // Unlike a plain marker, a tag that leads to no field does not stay: value is still empty
    // here, so the whole tag is removed.
    ReplaceText(start, end - start + kClosingTagLength, value);
    // Continues behind the inserted value, so a tag contained in it is left as text. A value of
    // five characters put in at 10 makes the next search start at 15. The length is read again
    // because the replacement changed it.
    position = start + Integer(value.size());
    length = TextLength();
  }
}

void TrpCustomRichText::DoMailMerge() {
  // The component's own handler runs before the listeners are notified.
  OnMailMerge(this);
  SendEventNotify(this, kEventMailMerge, nullptr);
}

void TrpCustomRichText::SaveToCache(Integer Page) {
  std::array<Byte, kRichTextRecordSize> record{};
  record[0] = DrawComponent() ? 1 : 0;
  record[1] = PartialGeneration() ? 1 : 0;
  record[2] = KeptTogether() ? 1 : 0;
  record[3] = OverFlow() ? 1 : 0;
  // The flag is widened to an Integer because its slot in the record is four bytes wide.
  const Integer resume = ShifterResumeIndex(), generating = GeneratingShifters() ? 1 : 0;
  std::memcpy(&record[4], &resume, 4);
  std::memcpy(&record[8], &generating, 4);
  // The range is part of the record because a continued page computes its start from endCharPos_,
  // and drawing a page needs both ends. The offsets here must stay the same as those in
  // RestoreFromCache.
  std::memcpy(&record[12], &startCharPos_, 4);
  std::memcpy(&record[16], &endCharPos_, 4);
  WriteCacheRecord(Page, record.data());
}

void TrpCustomRichText::RestoreFromCache(Integer Page) {
  std::array<Byte, kRichTextRecordSize> record{};
  // If the read leaves the record untouched, the zeros it was initialised with are what gets
  // restored.
  ReadCacheRecord(Page, record.data());
  SetDrawComponent(record[0] != 0);
  SetPartialGeneration(record[1] != 0);
  SetKeptTogether(record[2] != 0);
  SetOverFlow(record[3] != 0);
  Integer resume = 0, generating = 0;
  std::memcpy(&resume, &record[4], 4);
  std::memcpy(&generating, &record[8], 4);
  SetShifterResumeIndex(resume);
  SetGeneratingShifters(generating != 0);
  std::memcpy(&startCharPos_, &record[12], 4);
  std::memcpy(&endCharPos_, &record[16], 4);
}

void TrpCustomRichText::BoundsChange() {
  // Passed on only in the designer, outside printing and with a band present. During reading or
  // loading it is held back unless the loading-work state is set.
  if (DesignState() && !IsPrinting() && Band() != nullptr && (HasState(kStateLoadingWork) || !IsReadingOrLoading()))
    TrpStretchable::BoundsChange();
}

void TrpCustomRichText::PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) {
  TrpStretchable::PropertiesToDrawCommand(DrawCommand);
  auto* command = dynamic_cast<TrpDrawRichText*>(DrawCommand);
  if (command == nullptr) return;
  const TRect& rect = PrintRect();
  command->SetColor(Color());
  command->SetLeft(rect.Left);
  command->SetTop(rect.Top);
  command->SetHeight(rect.Bottom - rect.Top);
  command->SetWidth(rect.Right - rect.Left);
  // A page on which nothing of the text fitted draws nothing and carries no text.  Otherwise the
  // page carries the paragraphs its range lies in, and the range in them: what it costs to make,
  // draw, archive and search is its own part of the text, not the whole text again.
  const bool nothing = startCharPos_ < 0 || richEdit_ == nullptr;
  // Set before the early return, so a page without text carries -1 for both ends.
  command->SetStartCharPos(-1);
  command->SetEndCharPos(-1);
  command->SetTextOffset(0);
  command->SetTransparent(Transparent());
  if (nothing) return;
  Integer first = 0;
  // ParagraphsOf also reports in first where the extracted paragraphs begin, and the range is
  // shifted by it. For a range of 500 to 899 in paragraphs starting at 450, the command gets 50 to
  // 449 and a text offset of 450.
  const std::string rtf = WriteRichText(richEdit_->ParagraphsOf(startCharPos_, endCharPos_, first));
  command->RichTextStream()->WriteBuffer(rtf.data(), Integer(rtf.size()));
  command->SetStartCharPos(startCharPos_ - first);
  command->SetEndCharPos(endCharPos_ - first);
  command->SetTextOffset(first);
}

void TrpCustomRichText::Reset() {
  TrpStretchable::Reset();
  // Only data-bound text is cleared, since it can be read again. For other text the control holds
  // the content itself, and clearing it would lose the report's text.
  if (IsDataAware() && richEdit_ != nullptr) richEdit_->Clear();
}

void TrpCustomRichText::CalcSpaceUsed() {
  TObject* printer = GetPrinter();
  // Both calls are repeated on each page a text continues on. The merge starts from unmerged text
  // each time, so the same record gives the same characters and the positions kept from the page
  // before still apply.
  UpdateContent();
  MergeFields();
  const Integer length = TextLength();
  // When the band cannot grow or stretching is off, there is no continuation: the whole text is
  // assigned to this page and the height is the component's own.
  if (!IsParentHeightDynamic() || !Stretch()) {
    startCharPos_ = 0;
    endCharPos_ = length;
    SetSpaceUsed(mmHeight());
    return;
  }
  // A page that printed nothing kept EndCharPos at the character before the one to resume at.
  const bool continuing = OverFlow();
  // Has to be read before the next line overwrites startCharPos_; -1 there is the sign that the
  // page before printed nothing.
  const bool nothingBefore = continuing && startCharPos_ < 0;
  // If the page before ended at character 499, this one starts at 500. After a page that printed
  // nothing, endCharPos_ is one below the start it wanted, so the same sum gives that start again.
  startCharPos_ = continuing ? endCharPos_ + 1 : 0;
  // Assumes at first that the rest of the text fits; endCharPos_ is the last character of the
  // range and is lowered below if it does not.
  endCharPos_ = length - 1;
  bool fits = true;
  Integer height = 0, last = -1;
  if (length > 0 && richEdit_ != nullptr) {
    const TRect& print = PrintRect();
    const TRect rect{Integer(FromMMThousandths(print.Left, utPrinterPixels, 0, printer)),
                     Integer(FromMMThousandths(print.Top, utPrinterPixels, 1, printer)),
                     Integer(FromMMThousandths(print.Right, utPrinterPixels, 0, printer)),
                     Integer(FromMMThousandths(print.Bottom, utPrinterPixels, 1, printer))};
    // Kept in a variable so that the context lives until MeasureRange has returned.
    const RichTextMeasuringDC dc(printer);
    fits = TrpRTFEngine::MeasureRange(richEdit_, dc.Handle(), height, last, rect, CHARRANGE{startCharPos_, endCharPos_});
  }
  if (fits) {
    SetOverFlow(false);
    // An empty text has -1 as its end, and the space used is then not set here.
    if (endCharPos_ >= 0) SetSpaceUsed(ToMMThousandths(float(height), utPrinterPixels, 1, printer));
    if (KeptTogether()) SetKeptTogether(false);
    return;
  }
  if (last < startCharPos_) {
    // Not even the first line fits: resume there on the next page, printing nothing here; a text
    // that fitted neither here nor on the page before cannot be printed at all.
    if (nothingBefore) {
      const EPrintError error("The rich text " + GetUserName() + " does not fit on an empty page.");
      TrpCustomReport* report = GetMainReport();
      if (report == nullptr) throw error;
      report->CancelPublisher(error);
    }
    // The end is derived from the start, so it must be set before the start becomes -1. For a text
    // beginning on this page this gives an end of -1, and the next page starts at 0.
    endCharPos_ = startCharPos_ - 1;
    startCharPos_ = -1;
    SetOverFlow(true);
    SetSpaceUsed(0);
    return;
  }
  endCharPos_ = last;
  SetOverFlow(true);
  SetSpaceUsed(ToMMThousandths(float(height), utPrinterPixels, 1, printer));
  // Part of the text would fit, but it is to stay in one piece: the page gives up its space and
  // records the same empty range as above, so the next page begins at this page's start.
  if (CheckKeepTogether()) {
    SetSpaceUsed(0);
    SetKeptTogether(true);
    endCharPos_ = startCharPos_ - 1;
    startCharPos_ = -1;
  }
}

// --- TrpRichText -----------------------------------------------------------------------------------

TrpRichText::TrpRichText(TComponent* AOwner) : TrpCustomRichText(AOwner) { SetColor(clWhite); }

void TrpRichText::SetMailMerge(bool Value) {
  TrpCustomRichText::SetMailMerge(Value);
  ResetReport();
}

// RestoreMergeTemplate and the merge itself work on the control directly and do not come through
// here, so merged text does not invalidate the template.
void TrpRichText::ContentChanged() { templateKept_ = false; }

void TrpRichText::SaveTemplate() {
  if (!mergeTemplate_) mergeTemplate_ = std::make_unique<TMemoryStream>();
  mergeTemplate_->Clear();
  // Without a control the template stays empty but counts as kept; RestoreMergeTemplate ignores an
  // empty one.
  if (richEdit_ != nullptr) richEdit_->Lines()->SaveToStream(mergeTemplate_.get());
  templateKept_ = true;
}

void TrpRichText::StartOfReport() {
  TrpCustomRichText::StartOfReport();
  if (!MailMerge()) return;
  // A template that is still valid is not saved again, because the control may hold merged text at
  // this point.
  if (!templateKept_) SaveTemplate();
  if (Band() != nullptr) {
    // Subscribes to the band and opens the mask for its after-print event, which EventNotify uses
    // to put the unmerged text back.
    Band()->AddEventNotify(this);
    EventMask().set(kEventBandAfterPrint);
  }
}

void TrpRichText::EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) {
  TrpCustomRichText::EventNotify(Sender, EventID, Params);
  // The sender is compared as well, so the same event from another band does not undo the merge.
  if (EventID == kEventBandAfterPrint && Sender == Band()) RestoreMergeTemplate();
}

void TrpRichText::RestoreMergeTemplate() {
  if (!MailMerge() || !mergeTemplate_ || mergeTemplate_->Size() == 0 || richEdit_ == nullptr) return;
  mergeTemplate_->SetPosition(0);
  // Loaded straight into the control and not through LoadFromRTFStream, which would report a
  // change of content, discard the template and reset the report.
  richEdit_->Lines()->LoadFromStream(mergeTemplate_.get());
}

TMemoryStream* TrpRichText::GetRichTextStream() {
  // The returned stream belongs to the component and is rewritten by the next call, so callers
  // must not free it or rely on it for long.
  RefreshRichText();
  return buffer_.get();
}

// Here the control is the source and the buffer the copy; in the data-bound class the method of
// the same name goes the other way and loads the control from the field.
void TrpRichText::RefreshRichText() {
  buffer_->Clear();
  if (richEdit_ != nullptr) richEdit_->Lines()->SaveToStream(buffer_.get());
  buffer_->SetPosition(0);
  InvalidateDesignControl();
}

void TrpRichText::MergeFields() {
  // If no template is kept, the text has changed since the last one was saved and is unmerged, so
  // it can serve as the new template.
  if (MailMerge()) {
    // Every merge starts from the unmerged text: the template kept since the run started or the
    // text last changed, never a copy an earlier record was merged into.
    if (templateKept_) RestoreMergeTemplate();
    else SaveTemplate();
  }
  TrpCustomRichText::MergeFields();
}

void TrpRichText::SetRichTextStrings(TStrings* Value) {
  TrpCustomRichText::SetRichTextStrings(Value);
  // The base class ignored the value during reading, so there is no change to announce.
  if (ComponentState().Contains(csReading)) return;
  ResetReport();
  Change();
}

// --- TrpDBRichText ---------------------------------------------------------------------------------

TrpDBRichText::TrpDBRichText(TComponent* AOwner) : TrpCustomRichText(AOwner) {}

void TrpDBRichText::SetAutoDisplay(bool Value) {
  autoDisplay_ = Value;
  if (Value) {
    RefreshRichText();
  } else {
    // Switching the display off empties both the control and the buffer, so neither shows an old
    // field value.
    buffer_->Clear();
    if (richEdit_ != nullptr) richEdit_->Lines()->Clear();
  }
  InvalidateDesignControl();
}

void TrpDBRichText::SetDataField(const std::string& Value) {
  TrpCustomRichText::SetDataField(Value);
  RefreshRichText();
  Change();
}

void TrpDBRichText::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpCustomRichText::Notify(Sender, Operation);
  if (ComponentState().Contains(csDestroying)) return;
  // A change in the pipeline refreshes the text only in the designer; while pages are generated,
  // UpdateContent reads the value instead.
  if (Sender != nullptr && Sender == DataPipeline() && (Operation == 0 || Operation == 2) && DesignState() &&
      !IsPrinting())
    RefreshRichText();
}

void TrpDBRichText::RefreshRichText() {
  if (autoDisplay_ && IsDataLinkValid()) {
    // Covers both reading the field and loading its value, so a value that is not loadable also
    // ends up as the message.
    try {
      SetRichText(DataPipeline()->GetFieldAsString(DataField()));
    } catch (const Exception&) {
      SetRichText(LoadMessageText(kMessageFieldUnreadable));
    }
  }
  InvalidateDesignControl();
}

TrpDBRichText::Source TrpDBRichText::ReadContent(std::string& Text) {
  // An assigned handler decides alone: even an empty text from it counts as the content, and the
  // field is not read.
  if (OnGetRichText) {
    OnGetRichText(this, Text);
    return Source::Event;
  }
  TscParamList params;
  // Listeners get the address of Text and write into it directly. Unlike the handler, they only
  // count when they leave something in it; otherwise the field is used.
  params.SetValuePointer(params.AddParam("Text", sdtString, nullptr, {}, false, true), &Text);
  SendEventNotify(this, kEventGetRichText, &params);
  if (!Text.empty()) return Source::Event;
  if (!autoDisplay_ || !IsDataLinkValid()) return Source::None;
  try {
    Text = DataPipeline()->GetFieldAsString(DataField());
  } catch (const Exception&) {
    Text = LoadMessageText(kMessageFieldUnreadable);
  }
  return Source::Field;
}

TrpDBRichText::FontKey TrpDBRichText::CurrentFontKey() const {
  const TrpFont* font = Font();
  if (font == nullptr) return {};
  return FontKey{font->Name(), font->Size(), font->Color(), font->Style()};
}

// Merging field values edits the control and moves its change count, so the next call finds a
// difference and loads the unmerged text again. This does for data-bound text what the template
// does for text kept in the report.
void TrpDBRichText::UpdateContent() {
  std::string text;
  const Source source = ReadContent(text);
  if (source == Source::None || richEdit_ == nullptr) {
    InvalidateDesignControl();
    return;
  }
  const FontKey font = CurrentFontKey();
  // The control still holds exactly what the same text loaded with the same font gave it.
  if (loaded_ && richEdit_->ChangeCount() == loadedChange_ && font == loadedFont_ && text == loadedText_) return;
  // Cleared before loading, so that if the load throws, the next call does not take the control's
  // content for the remembered text.
  loaded_ = false;
  if (source == Source::Field) {
    // As RefreshRichText: a value that cannot be loaded shows the unreadable-field message.
    try {
      SetRichText(text);
    } catch (const Exception&) {
      // The message also replaces text, so that loadedText_ records what the control really holds.
      // The next page compares the field's value with the message and tries the load again.
      text = LoadMessageText(kMessageFieldUnreadable);
      SetRichText(text);
    }
    InvalidateDesignControl();
  } else {
    SetRichText(text);
  }
  if (richEdit_ == nullptr) return;
  loadedText_ = std::move(text);
  loadedFont_ = font;
  // Taken after the load, which changes the count itself; an earlier reading would make each later
  // comparison fail.
  loadedChange_ = richEdit_->ChangeCount();
  loaded_ = true;
}

// Chooses its source in the same order as ReadContent but loads every time, without comparing with
// the remembered text, and then writes the control's content to the buffer.
TMemoryStream* TrpDBRichText::GetRichTextStream() {
  std::string text;
  if (OnGetRichText) {
    OnGetRichText(this, text);
    SetRichText(text);
  } else {
    TscParamList params;
    params.SetValuePointer(params.AddParam("Text", sdtString, nullptr, {}, false, true), &text);
    SendEventNotify(this, kEventGetRichText, &params);
    if (!text.empty()) SetRichText(text);
    else RefreshRichText();
  }
  buffer_->Clear();
  if (richEdit_ != nullptr) richEdit_->Lines()->SaveToStream(buffer_.get());
  buffer_->SetPosition(0);
  return buffer_.get();
}
