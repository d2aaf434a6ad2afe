/*
 * Wraps multi-line report text into printable lines and, where the box may grow, carries the rest
 * to later pages. Editing the lines marks the text stale; LinesChanged joins them into one byte
 * stream, and position_ is an offset into it. CalcSpaceUsed wraps into printLines_, which
 * PropertiesToDrawCommand hands to the draw command, so the wrap has to run first. The page cache
 * saves and restores the resume position along with the other print state. The data-bound memo can
 * refill its lines each time the text is read, and can leave out a value that repeats.
 */
#include "report/components/memo/rp_memo.h"

#include <cstring>

#include "platform/classes/filers/filer.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/runtime/scope_exit.h"
#include "report/core/printables/rp_printable_publishing.h"
#include "platform/core/strings/ansi_strings.h"
#include "report/text/rp_measuring_canvas.h"
#include "report/text/rp_number_fill.h"
#include "report/text/rp_plain_text.h"
#include "report/core/pages/rp_border.h"
#include "report/core/printables/rp_font.h"
#include "report/core/reports/rp_group.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_reader_utils.h"
#include "report/core/types/rp_units.h"
#include "report/core/utilities/rp_text_utils.h"
#include "report/output/draw_commands/rp_draw_text.h"

PR_PUBLISH(TrpMemo) {
  PublishPlacementSettings(p);
  p.Property("Alignment", &TrpMemo::Alignment, &TrpMemo::SetAlignment).Default(taLeftJustify);
  p.Property("Border", &TrpMemo::Border, &TrpMemo::SetBorder);
  p.Property("Caption", &TrpMemo::Caption, &TrpMemo::SetCaption);
  p.Property("CharWrap", &TrpMemo::CharWrap, &TrpMemo::SetCharWrap).Default(false);
  p.Property("Color", &TrpMemo::Color, &TrpMemo::SetColor).Default(TColor(0xFFFFFF));
  p.Property("Font", &TrpMemo::Font, &TrpMemo::SetFont);
  p.Property("ForceJustifyLastLine", &TrpMemo::GetForceJustifyLastLine, &TrpMemo::SetForceJustifyLastLine)
      .Default(false);
  p.Property("KeepTogether", &TrpMemo::KeepTogether, &TrpMemo::SetKeepTogether).Default(false);
  // Not stored under this name: DefineProperties streams the same value as "mmLeading", free of
  // the report's current unit.
  p.Property("Leading", &TrpMemo::GetLeading, &TrpMemo::SetLeading).Stored(false);
  p.Property("Lines", &TrpMemo::Lines, &TrpMemo::SetLines);
  p.Property("ShiftRelativeTo", &TrpMemo::ShiftRelativeTo, &TrpMemo::SetShiftRelativeTo);
  p.Property("Stretch", &TrpMemo::Stretch, &TrpMemo::SetStretch).Default(false);
  p.Property("TabStopPositions", &TrpMemo::GetTabStopPositions, &TrpMemo::SetTabStopPositions);
  p.Property("TextAlignment", &TrpMemo::TextAlignment, &TrpMemo::SetTextAlignment).Default(taLeftJustified);
  p.Property("Transparent", &TrpMemo::Transparent, &TrpMemo::SetTransparent).Default(false);
  p.Property("Visible", &TrpMemo::Visible, &TrpMemo::SetVisible).Default(true);
  p.Property("BottomOffset", &TrpMemo::BottomOffset, &TrpMemo::SetBottomOffset).Stored(false);
  p.Property("OverFlowOffset", &TrpMemo::OverFlowOffset, &TrpMemo::SetOverFlowOffset).Stored(false);
  p.Property("StopPosition", &TrpMemo::StopPosition, &TrpMemo::SetStopPosition).Stored(false);
  p.Property("Left", &TrpMemo::Left, &TrpMemo::SetLeft).Stored(false);
  p.Property("Top", &TrpMemo::Top, &TrpMemo::SetTop).Stored(false);
  p.Property("Width", &TrpMemo::Width, &TrpMemo::SetWidth).Stored(false);
  p.Property("Height", &TrpMemo::Height, &TrpMemo::SetHeight).Stored(false);
}

PR_PUBLISH(TrpDBMemo) {
  PublishPlacementSettings(p);
  p.Property("Alignment", &TrpDBMemo::Alignment, &TrpDBMemo::SetAlignment).Default(taLeftJustify);
  p.Property("AutoDisplay", &TrpDBMemo::AutoDisplay, &TrpDBMemo::SetAutoDisplay).Default(true);
  p.Property("Border", &TrpDBMemo::Border, &TrpDBMemo::SetBorder);
  p.Property("CharWrap", &TrpDBMemo::CharWrap, &TrpDBMemo::SetCharWrap).Default(false);
  p.Property("Color", &TrpDBMemo::Color, &TrpDBMemo::SetColor).Default(TColor(0xFFFFFF));
  p.Property("DataField", &TrpDBMemo::DataField, &TrpDBMemo::SetDataField);
  p.Property("DataPipeline", &TrpDBMemo::DataPipeline, &TrpDBMemo::SetDataPipeline).Stored(false);
  p.Property("Font", &TrpDBMemo::Font, &TrpDBMemo::SetFont);
  p.Property("ForceJustifyLastLine", &TrpDBMemo::GetForceJustifyLastLine, &TrpDBMemo::SetForceJustifyLastLine)
      .Default(false);
  p.Property("KeepTogether", &TrpDBMemo::KeepTogether, &TrpDBMemo::SetKeepTogether).Default(false);
  p.Property("Leading", &TrpDBMemo::GetLeading, &TrpDBMemo::SetLeading).Stored(false);
  p.Property("OnGetMemo", &TrpDBMemo::OnGetMemo);
  p.Property("ShiftRelativeTo", &TrpDBMemo::ShiftRelativeTo, &TrpDBMemo::SetShiftRelativeTo);
  p.Property("Stretch", &TrpDBMemo::Stretch, &TrpDBMemo::SetStretch).Default(false);
  p.Property("SuppressRepeatedValues", &TrpDBMemo::SuppressRepeatedValues, &TrpDBMemo::SetSuppressRepeatedValues)
      .Default(false);
  p.Property("TabStopPositions", &TrpDBMemo::GetTabStopPositions, &TrpDBMemo::SetTabStopPositions);
  p.Property("TextAlignment", &TrpDBMemo::TextAlignment, &TrpDBMemo::SetTextAlignment).Default(taLeftJustified);
  p.Property("Transparent", &TrpDBMemo::Transparent, &TrpDBMemo::SetTransparent).Default(false);
  p.Property("Visible", &TrpDBMemo::Visible, &TrpDBMemo::SetVisible).Default(true);
  p.Property("BottomOffset", &TrpDBMemo::BottomOffset, &TrpDBMemo::SetBottomOffset).Stored(false);
  p.Property("OverFlowOffset", &TrpDBMemo::OverFlowOffset, &TrpDBMemo::SetOverFlowOffset).Stored(false);
  p.Property("StopPosition", &TrpDBMemo::StopPosition, &TrpDBMemo::SetStopPosition).Stored(false);
  p.Property("Left", &TrpDBMemo::Left, &TrpDBMemo::SetLeft).Stored(false);
  p.Property("Top", &TrpDBMemo::Top, &TrpDBMemo::SetTop).Stored(false);
  p.Property("Width", &TrpDBMemo::Width, &TrpDBMemo::SetWidth).Stored(false);
  p.Property("Height", &TrpDBMemo::Height, &TrpDBMemo::SetHeight).Stored(false);
}

PR_IMPLEMENT_CLASS(TrpCustomMemo)

namespace {

constexpr Integer kMemoHorizontal = 0;
constexpr Integer kMemoVertical = 1;
// Streams before this version held Leading in screen pixels.
constexpr Integer kMemoLeadingInThousandthsVersion = 3000;
// Serves both as the bit set in EventMask and as the EventID that makes TrpDBMemo::EventNotify
// call Compute; the two uses must keep the same number.
constexpr Integer kMemoEventRecordTraversed = 35;

}  // namespace

// --- TrpCustomMemo -------------------------------------------------------------------------------

TrpCustomMemo::TrpCustomMemo(TComponent* AOwner)
    : TrpStretchable(AOwner),
      tabStopDisplay_(std::make_unique<TStringList>()),
      lines_(std::make_unique<TStringList>()),
      memoStream_(std::make_unique<TMemoryStream>()),
      printLines_(std::make_unique<TStringList>()),
      tabStopPositions_(std::make_unique<TStringList>()) {
  // TrpDBMemo's constructor sets its own, different record size after this one, because its cache
  // record carries extra bytes.
  SetCacheRecordSize(kMemoRecordSize);
  SetDrawCommandClass(TrpDrawText::StaticClass());
  // A change only raises the flag. The stream is rebuilt at the next LinesChanged, so a list
  // filled line by line is joined once instead of after each line.
  lines_->OnChange = [this](TObject*) { memoStale_ = true; };
}

// The handler captures this, so it is detached before the members go; a late change notice would
// otherwise write to a memo being destroyed.
TrpCustomMemo::~TrpCustomMemo() { lines_->OnChange = nullptr; }

// Gives the list without the refresh that GetLines does. TrpDBMemo::LinesChanged fills the lines
// through it.
TStrings* TrpCustomMemo::StoredLines() const { return lines_.get(); }
TStrings* TrpCustomMemo::GetPrintLines() { return printLines_.get(); }
TStrings* TrpCustomMemo::StoredTabStopPositions() const { return tabStopPositions_.get(); }

// Reading is not passive: LinesChanged runs first, and in a data memo that can clear the lines and
// load them again from the field or the event.
TStrings* TrpCustomMemo::GetLines() {
  LinesChanged();
  return lines_.get();
}

TMemoryStream* TrpCustomMemo::GetMemoStream() {
  LinesChanged();
  return memoStream_.get();
}

// Each line gets a CR LF, the last one too: "ab" and "c" become "ab\r\nc\r\n", 7 bytes. Offsets
// such as position_ count these line ends, so changing the separator shifts them. Without a stale
// flag the stream stays as it is and just the design control is redrawn.
void TrpCustomMemo::LinesChanged() {
  if (memoStale_) {
    memoStream_->Clear();
    for (Integer i = 0; i < lines_->Count(); ++i) {
      const std::string& line = lines_->Strings(i);
      memoStream_->Write(line.data(), static_cast<Integer>(line.size()));
      memoStream_->Write("\r\n", 2);
    }
    memoStale_ = false;
  }
  InvalidateDesignControl();
}

void TrpCustomMemo::SetLines(TStrings* Value) {
  lines_->Assign(Value);
  LinesChanged();
}

// The caller owns the zero-terminated copy and must expect nullptr for an empty text, not a buffer
// holding a lone zero.
std::unique_ptr<char[]> TrpCustomMemo::GetTextBuffer() {
  const std::string_view text = MemoText();
  if (text.empty()) return nullptr;
  auto buffer = std::make_unique<char[]>(text.size() + 1);
  std::memcpy(buffer.get(), text.data(), text.size());
  buffer[text.size()] = '\0';
  return buffer;
}

// The view points into the stream's own memory. It holds until the stream is next rebuilt, so
// fetch it after the last call that may refresh the lines, and copy it if it must live longer.
std::string_view TrpCustomMemo::MemoText() {
  TMemoryStream* stream = GetMemoStream();
  return {static_cast<const char*>(stream->Memory()), static_cast<std::size_t>(stream->Size())};
}

// The const_cast is needed because a read may first have to refresh the stream. The result
// includes the closing CR LF, so after SetText("a") a plain memo returns "a\r\n".
std::string TrpCustomMemo::GetText() const { return std::string(const_cast<TrpCustomMemo*>(this)->MemoText()); }

void TrpCustomMemo::SetText(const std::string& Value) {
  lines_->SetText(Value);
  LinesChanged();
}

void TrpCustomMemo::SetCharWrap(bool Value) {
  if (Value == charWrap_) return;
  PropertyChanging("CharWrap");
  charWrap_ = Value;
  InvalidateDesignControl();
  Change();
  ResetReport();
}

// leading_ stays in thousandths of a millimetre and is converted at each read, so a change of
// Units() needs no update here.
float TrpCustomMemo::GetLeading() const { return MMThousandthsToUnits(leading_, Units(), kMemoVertical); }

void TrpCustomMemo::SetLeading(float Value) {
  // A streamed value is taken as it stands, without unit conversion or notices; ConvertVersion
  // rescales the old ones afterwards.
  if (IsReadingOrLoading()) {
    leading_ = TruncToInteger(Value);
    return;
  }
  PropertyChanging("Leading");
  leading_ = UnitsToMMThousandths(Units(), kMemoVertical, Value);
  InvalidateDesignControl();
  Change();
  ResetReport();
}

Integer TrpCustomMemo::spLeading() const {
  return TruncToInteger(FromMMThousandths(leading_, utScreenPixels, kMemoVertical, nullptr));
}

TStrings* TrpCustomMemo::GetTabStopPositions() {
  // Streaming works on the stored list itself, in thousandths of a millimetre. Other callers get
  // the display list in report units, which the next call overwrites; changes made to it take
  // effect only when passed to SetTabStopPositions.
  if (IsReadingOrLoading() || ComponentState().Contains(csWriting)) return tabStopPositions_.get();
  tabStopDisplay_->Assign(tabStopPositions_.get());
  MMThousandthsListToUnits(tabStopDisplay_.get(), Units(), kMemoHorizontal, GetPrinter());
  return tabStopDisplay_.get();
}

void TrpCustomMemo::SetTabStopPositions(TStrings* Value) {
  PropertyChanging("TabStopPositions");
  // While streaming, the getter hands out the stored list, so Value can be that very list; it is
  // then not assigned to itself.
  if (Value != tabStopPositions_.get()) tabStopPositions_->Assign(Value);
  // Streamed positions are already in thousandths of a millimetre. Converting them below would
  // scale them a second time.
  if (IsReadingOrLoading()) return;
  UnitsListToMMThousandths(tabStopPositions_.get(), Units(), kMemoHorizontal, GetPrinter());
  InvalidateDesignControl();
  Change();
  ResetReport();
}

void TrpCustomMemo::FontChanged() {
  TrpStretchable::FontChanged();
  // With Stretch on, the space used is the line count times a line height that depends on the
  // font, so the layout made so far no longer holds.
  if (Stretch()) ResetReport();
}

void TrpCustomMemo::Init() {
  TrpStretchable::Init();
  position_ = 0;
}

void TrpCustomMemo::ConvertVersion(Integer Version) {
  TrpStretchable::ConvertVersion(Version);
  // Runs on the raw number SetLeading took while reading. A stream of version 3000 itself is left
  // alone, being in thousandths already.
  if (Version < kMemoLeadingInThousandthsVersion)
    leading_ = ToMMThousandths(static_cast<float>(leading_), utScreenPixels, kMemoVertical, nullptr);
}

// --- generation ----------------------------------------------------------------------------------

void TrpCustomMemo::CalcSpaceUsed() {
  // Cleared on each pass, or a number hidden by an earlier one would go out with this draw command
  // too.
  hiddenNumber_.clear();
  // Growing needs both Stretch and a parent whose height can follow. Otherwise the memo is a fixed
  // box: it starts at the first byte and never continues on another page.
  if (!(Stretch() && IsParentHeightDynamic())) {
    WrapText();
    return;
  }
  GetLines();
  const std::string_view text = MemoText();
  const TRect& rect = PrintRect();
  Integer lineHeight = 0;
  TrpPlainText::CalcLineHeight(Font(), leading_, rect.Bottom - rect.Top, GetPrinter(), lineHeight);
  WrapStretching(text, lineHeight);
}

void TrpCustomMemo::WrapStretching(std::string_view Text, Integer LineHeight) {
  // WordWrap moves start forward, so the old offset is kept for the two cases below that must go
  // back to it.
  const Integer saved = position_;
  int start = position_;
  TrpPlainText::WordWrap(Text, PrintRect(), TextAlignment(), false, Font(), charWrap_, leading_,
                         tabStopPositions_.get(), GetPrinter(), start, printLines_.get());
  const Integer used = printLines_->Count() * LineHeight;
  // Either an offset at or past the end, or -1, means the text is finished. The size is cast to
  // int because -1 compared with an unsigned size would count as huge. position_ returns to 0 so
  // the next text starts at its beginning.
  if (start >= static_cast<int>(Text.size()) || start == -1) {
    SetOverFlow(false);
    SetSpaceUsed(used);
    position_ = 0;
    SetKeptTogether(false);
    return;
  }
  if (printLines_->Count() == 0) {
    // The room left here takes no line: the text resumes where it stood, on the next page.
    if (OnEmptyPage()) {
      FailNoLineFits();
      return;
    }
    // Undoes any advance WordWrap made, so no text is skipped on the next page.
    start = saved;
  }
  // Say 300 bytes are wrapped, 5 lines of height 4000 fit and start comes back as 180: position_
  // becomes 180, the space used is 20000, and the next page wraps from byte 180.
  position_ = start;
  SetOverFlow(true);
  SetSpaceUsed(used);
  // Keeping together drops the part just wrapped: no space, no lines, and the offset from before.
  // OverFlow stays true, so the memo still counts as unfinished and is taken up again.
  if (CheckKeepTogether()) {
    SetSpaceUsed(0);
    SetKeptTogether(true);
    position_ = saved;
    printLines_->Clear();
  }
}

void TrpCustomMemo::WrapText() {
  position_ = 0;
  GetLines();
  const std::string_view text = MemoText();
  int start = 0;
  TrpPlainText::WordWrap(text, PrintRect(), TextAlignment(), false, Font(), charWrap_, leading_,
                         tabStopPositions_.get(), GetPrinter(), start, printLines_.get());
  // Text is left over. With no line at all the box is too low, which is reported; with some lines,
  // only a text that holds a number is looked at further, since a number cut short could be read
  // as a smaller one.
  if (start < static_cast<int>(text.size())) {
    if (printLines_->Count() == 0) TellTooLow(text);
    else if (HoldsNumber(text)) HideCutNumber(text, start);
  }
  // A fixed box takes its full height however few lines it holds, even none.
  SetSpaceUsed(mmHeight());
  SetOverFlow(false);
}

void TrpCustomMemo::HideCutNumber(std::string_view Text, int Resume) {
  // The box drops the lines it cannot hold: where they cut a number, the fill mark shows instead.
  const std::unique_ptr<TrpMeasuringCanvas> measuring = TrpMeasuringCanvas::ForLayout(GetPrinter());
  measuring->UseFont(Font());
  // A false result means no mark was needed, so the lines stay as wrapped and no hidden number is
  // noted.
  if (!FillWrappedCutNumber(*measuring, Text, Resume, NumberRoom(PrintRect(), Border()), printLines_.get())) return;
  // Trimmed because the memo text carries its closing CR LF.
  hiddenNumber_ = Trim(Text);
  TellHiddenNumber(this, hiddenNumber_);
}

void TrpCustomMemo::TellTooLow(std::string_view Text) {
  // Not one line fits the box's height: it prints nothing, and says so (the fill mark would blame
  // its width).
  const std::string text = Trim(Text);
  TrpCustomReport* main = GetMainReport();
  // A text of blank lines loses nothing visible, so it is not reported; nor is there a page number
  // to report without an engine.
  if (!text.empty() && main != nullptr && main->Engine() != nullptr)
    main->TellTextTooLow(this, main->Engine()->AbsolutePageNo(), text);
}

bool TrpCustomMemo::OnEmptyPage() const {
  const TrpCustomReport* main = GetMainReport();
  return main != nullptr && !main->Engine()->GetPrintedOnPage();
}

void TrpCustomMemo::FailNoLineFits() {
  // The memo is put back to an empty, finished state before the cancel, so it does not ask for a
  // further page.
  position_ = 0;
  SetOverFlow(false);
  SetSpaceUsed(0);
  printLines_->Clear();
  if (TrpCustomReport* main = GetMainReport()) main->CancelPublisher(EPrintError("Memo line cannot fit on page"));
}

void TrpCustomMemo::PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) {
  TrpStretchable::PropertiesToDrawCommand(DrawCommand);
  auto* command = dynamic_cast<TrpDrawText*>(DrawCommand);
  // A command of another class keeps just what the inherited method gave it.
  if (command == nullptr) return;
  const TRect& rect = PrintRect();
  command->SetAlignment(Alignment());
  command->SetColor(Color());
  command->SetDataType(dtMemo);
  command->SetLeft(rect.Left);
  command->SetTop(rect.Top);
  command->SetHeight(rect.Bottom - rect.Top);
  command->SetWidth(rect.Right - rect.Left);
  command->SetFont(Font());
  command->SetTextAlignment(TextAlignment());
  command->SetForceJustifyLastLine(GetForceJustifyLastLine());
  command->SetIsMemo(true);
  command->SetLeading(leading_);
  command->SetTransparent(Transparent());
  command->SetWordWrap(true);
  command->SetTabStopPositions(tabStopPositions_.get());
  // These are the lines of the latest CalcSpaceUsed, already cut to this page; the command gets no
  // offset into the whole text.
  command->SetWrappedText(printLines_.get());
  command->SetHiddenNumber(hiddenNumber_);
}

// --- page cache ----------------------------------------------------------------------------------

void TrpCustomMemo::FillMemoRecord(Byte* Record) const {
  // The inherited part goes in first, then byte 2 and the Integer at byte 12. TakeMemoRecord must
  // read the same places, and TrpDBMemo uses bytes 10, 16 and 17 of the same record, so a new
  // field has to avoid them all.
  FillStretchableRecord(Record);
  Record[2] = KeptTogether() ? 1 : 0;
  std::memcpy(Record + 12, &position_, sizeof(Integer));
}

void TrpCustomMemo::TakeMemoRecord(const Byte* Record) {
  TakeStretchableRecord(Record);
  SetKeptTogether(Record[2] != 0);
  std::memcpy(&position_, Record + 12, sizeof(Integer));
}

void TrpCustomMemo::SaveToCache(Integer Page) {
  // Zeroed first, so bytes that no field fills have a fixed value in the cache.
  Byte record[kMemoRecordSize] = {};
  FillMemoRecord(record);
  WriteCacheRecord(Page, record);
}

void TrpCustomMemo::RestoreFromCache(Integer Page) {
  Byte record[kMemoRecordSize] = {};
  ReadCacheRecord(Page, record);
  TakeMemoRecord(record);
}

void TrpCustomMemo::DefineProperties(TFiler* Filer) {
  TrpStretchable::DefineProperties(Filer);
  const auto* ancestor = dynamic_cast<const TrpCustomMemo*>(Filer->Ancestor());
  TrpHReaderUtils::DefineLengthProperty(Filer, "mmLeading", leading_, ancestor != nullptr ? &ancestor->leading_ : nullptr);
  // Older streams kept a resume position; it belongs to a run, not to the design.
  Filer->DefineProperty(
      "Position", [](TReader* r) { r->ReadInteger(); }, nullptr, false);
}

// --- TrpMemo -------------------------------------------------------------------------------------

TrpMemo::TrpMemo(TComponent* AOwner) : TrpCustomMemo(AOwner) { SetDefaultPropName("Caption"); }

// Adds the notices the inherited setter leaves out: PropertyChanging while the old lines still
// stand, then Change and ResetReport once the new ones are in.
void TrpMemo::SetLines(TStrings* Value) {
  PropertyChanging("Lines");
  TrpCustomMemo::SetLines(Value);
  Change();
  ResetReport();
}

// --- TrpDBMemo -----------------------------------------------------------------------------------

TrpDBMemo::TrpDBMemo(TComponent* AOwner) : TrpCustomMemo(AOwner) { SetCacheRecordSize(kDBMemoRecordSize); }

void TrpDBMemo::SetAutoDisplay(bool Value) {
  if (Value == autoDisplay_) return;
  autoDisplay_ = Value;
  // Called after the flag is set: switching on loads the field at once, while switching off leaves
  // the last loaded text in place.
  LinesChanged();
  Change();
}

void TrpDBMemo::SetSuppressRepeatedValues(bool Value) {
  if (Value == suppressRepeatedValues_) return;
  suppressRepeatedValues_ = Value;
  ResetReport();
  Change();
  // The mask bit lets the memo follow each record passed, printed or not. Init does the
  // registering with the engine, so a change made here during a run adds no registration by
  // itself.
  if (Value) EventMask().set(kMemoEventRecordTraversed);
  else EventMask().reset(kMemoEventRecordTraversed);
}

void TrpDBMemo::LinesChanged() {
  // A handler that reads the memo's lines or text comes back here. Returning at once prevents
  // endless recursion and keeps the half-filled list from being cleared under it.
  if (loadingLines_) return;
  const bool scripted = OnGetMemo || HasEventNotify(kEventGetMemo);
  if (autoDisplay_ || scripted) {
    loadingLines_ = true;
    // Lowers the guard even when a handler throws; left raised, the memo would never load again.
    const ScopeExit loaded([&] { loadingLines_ = false; });
    TStrings* lines = StoredLines();
    // Cleared before the source is known, so a broken data link shows an empty memo and not the
    // previous record's text.
    lines->Clear();
    if (DataPipeline() != nullptr) SetCaption(DataPipeline()->GetFieldAlias(DataField()));
    // A listener takes the place of the field altogether. Outside printing it is not called, and
    // the memo stays empty.
    if (scripted) {
      if (IsPrinting()) {
        OnGetMemo(this, lines);
        TscParamList params;
        TObject* linesObject = lines;
        // The parameter holds the address of a local variable, so it is good only until
        // SendEventNotify returns.
        params.SetValuePointer(params.AddParam("Lines", sdtClass, TStrings::StaticClass()), &linesObject);
        SendEventNotify(this, kEventGetMemo, &params);
      }
    } else if (IsDataLinkValid()) {
      lines->SetText(DataPipeline()->GetFieldAsString(DataField()));
    }
  }
  TrpCustomMemo::LinesChanged();
}

void TrpDBMemo::SetDataField(const std::string& Value) {
  // The new field name has to be in place first, since LinesChanged uses it for both the caption
  // and the text.
  TrpCustomMemo::SetDataField(Value);
  LinesChanged();
  Change();
}

void TrpDBMemo::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpCustomMemo::Notify(Sender, Operation);
  if (ComponentState().Contains(csDestroying) || Sender == nullptr || Sender != DataPipeline()) return;
  // While printing, the text is loaded when it is read, so pipeline notices need no reload then.
  if (DesignState() && !IsPrinting() && (Operation == kNotifyRemove || Operation == kNotifyDataLinkChanged))
    LinesChanged();
}

void TrpDBMemo::EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) {
  TrpCustomMemo::EventNotify(Sender, EventID, Params);
  // The null test matters: without a reset group, a null Sender would equal the null ResetGroup
  // and reset the memo.
  if (EventID == kEventAfterGroupBreak && Sender != nullptr && Sender == static_cast<TrpCommunicator*>(ResetGroup())) Reset();
  else if (EventID == kMemoEventRecordTraversed) Compute();
}

void TrpDBMemo::ClearPrintState() {
  alreadyPrinted_ = false;
  priorValue_.clear();
  priorValueSame_ = false;
}

void TrpDBMemo::Init() {
  TrpCustomMemo::Init();
  ClearPrintState();
  // Compute is driven by engine events, so a memo that prints every value does not register for
  // them.
  if (!suppressRepeatedValues_) return;
  TrpCustomReport* report = GetMainReport();
  if (report != nullptr && report->Engine() != nullptr) report->Engine()->AddEventNotify(this);
}

void TrpDBMemo::Reset() {
  TrpCustomMemo::Reset();
  ClearPrintState();
}

void TrpDBMemo::ComparePriorValue() {
  const std::string current = GetText();
  // A pending reset makes the value count as new even when it is equal. Without one, the values A,
  // A, B give priorValueSame_ false, true, false.
  if (ResetOnCompute() || current != priorValue_) {
    priorValue_ = current;
    priorValueSame_ = false;
  } else {
    priorValueSame_ = true;
  }
}

void TrpDBMemo::Compute() {
  ComparePriorValue();
  // Dropped after the comparison, which reads it; dropped before, the first value following a
  // reset could be taken for a repeat.
  SetResetOnCompute(false);
}

bool TrpDBMemo::AtFirstRecord() const {
  TrpDataPipeline* pipeline = DataPipeline();
  return pipeline != nullptr && pipeline->GetBOF();
}

void TrpDBMemo::CalcSpaceUsed() {
  // A text continuing from the page before is the value already decided on: it goes on.
  if (!suppressRepeatedValues_ || OverFlow()) {
    TrpCustomMemo::CalcSpaceUsed();
    return;
  }
  // Decided before ComparePriorValue runs. If Compute has just noted "Elm" as new, the flag is
  // false and it prints; comparing first would find "Elm" equal to itself and suppress it. On the
  // first record a set flag does not count until the memo has printed once.
  const bool print = !priorValueSame_ || (AtFirstRecord() && !alreadyPrinted_);
  if (print) alreadyPrinted_ = true;
  ComparePriorValue();
  if (print) {
    TrpCustomMemo::CalcSpaceUsed();
    return;
  }
  // A suppressed value takes no room and draws nothing, and the inherited wrap is skipped, so
  // printLines_ still holds older lines.
  SetSpaceUsed(0);
  SetDrawComponent(false);
}

void TrpDBMemo::SaveToCache(Integer Page) {
  Byte record[kDBMemoRecordSize] = {};
  // Fills the shared part; the bytes set below lie outside the ones FillMemoRecord writes itself.
  FillMemoRecord(record);
  record[10] = alreadyPrinted_ ? 1 : 0;
  record[16] = priorValueSame_ ? 1 : 0;
  record[17] = ResetOnCompute() ? 1 : 0;
  WriteCacheRecord(Page, record);
}

void TrpDBMemo::RestoreFromCache(Integer Page) {
  Byte record[kDBMemoRecordSize] = {};
  ReadCacheRecord(Page, record);
  TakeMemoRecord(record);
  alreadyPrinted_ = record[10] != 0;
  priorValueSame_ = record[16] != 0;
  SetResetOnCompute(record[17] != 0);
  // The prior value has no fixed length and is not in the record. It is taken from the text the
  // memo yields now, so it depends on where the data stands at this moment.
  priorValue_ = GetText();
}
