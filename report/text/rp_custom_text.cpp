#include "report/core/printables/rp_printable_publishing.h"
#include "report/text/rp_custom_text.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "platform/classes/filers/filer.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/lists/string_list.h"
#include "platform/classes/filers/writer.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/graphics/canvas.h"
#include "report/text/rp_measuring_canvas.h"
#include "report/text/rp_number_fill.h"
#include "report/text/rp_plain_text.h"
#include "report/text/rp_rotated_text.h"
#include "report/core/bands/rp_band.h"
#include "report/core/bands/rp_custom_band.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/pages/rp_border.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/printables/rp_font.h"
#include "report/core/bands/rp_stretchable.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/reports/rp_group.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"
#include "report/core/types/rp_reader_utils.h"
#include "report/core/types/rp_units.h"
#include "report/core/types/rp_word_break_mark.h"
#include "report/output/draw_commands/rp_draw_text.h"

PR_IMPLEMENT_CLASS(TrpCustomComponent)

PR_PUBLISH(TrpCustomText) {
  p.Property("OnGetText", &TrpCustomText::OnGetText);
}

PR_PUBLISH(TrpLabel) {
  PublishPlacementSettings(p);
  p.Property("Alignment", &TrpLabel::Alignment, &TrpLabel::SetAlignment).Default(taLeftJustify);
  p.Property("Angle", &TrpLabel::Angle, &TrpLabel::SetAngle).Default(0);
  p.Property("AutoSize", &TrpLabel::AutoSize, &TrpLabel::SetAutoSize).Default(true);
  p.Property("Border", &TrpLabel::Border, &TrpLabel::SetBorder);
  p.Property("Caption", &TrpLabel::Caption, &TrpLabel::SetCaption);
  p.Property("CharWrap", &TrpLabel::CharWrap, &TrpLabel::SetCharWrap).Default(false);
  p.Property("Color", &TrpLabel::Color, &TrpLabel::SetColor).Default(TColor(0xFFFFFF));
  p.Property("Font", &TrpLabel::Font, &TrpLabel::SetFont);
  p.Property("TextAlignment", &TrpLabel::TextAlignment, &TrpLabel::SetTextAlignment).Default(taLeftJustified);
  p.Property("Transparent", &TrpLabel::Transparent, &TrpLabel::SetTransparent).Default(false);
  p.Property("Save", &TrpLabel::Save, &TrpLabel::SetSave).Default(false);
  p.Property("SaveLength", &TrpLabel::SaveLength, &TrpLabel::SetSaveLength).Default(0);
  p.Property("SaveOrder", &TrpLabel::GetSaveOrder, &TrpLabel::SetSaveOrder).Default(-1);
  p.Property("Visible", &TrpLabel::Visible, &TrpLabel::SetVisible).Default(true);
  p.Property("WordWrap", &TrpLabel::WordWrap, &TrpLabel::SetWordWrap).Default(false);
  p.Property("Left", &TrpLabel::Left, &TrpLabel::SetLeft).Stored(false);
  p.Property("Top", &TrpLabel::Top, &TrpLabel::SetTop).Stored(false);
  p.Property("Width", &TrpLabel::Width, &TrpLabel::SetWidth).Stored(false);
  p.Property("Height", &TrpLabel::Height, &TrpLabel::SetHeight).Stored(false);
}

namespace {

constexpr Integer kTextHorizontal = 0;
constexpr Integer kTextVertical = 1;
// The box of a rotated text without text, thousandths of a millimetre.
constexpr Integer kEmptyRotatedSize = 5000;
constexpr Integer kLabelHintMessage = 119;
// Streams before this version could name a save handler on each text.
constexpr Integer kTextVersionReportSaveHandler = 3100;

// What a component's position on the page comes from: its band, or the region holding it.  A
// region's components keep band coordinates (a region moves them with itself), so both origins
// are the band's as the page places it, as for the stretchable components beside them.
struct TextParentFrame {
  Int64 left = 0;            // where mmLeft counts from (64 bits: a region's lengths may be any)
  Int64 top = 0;             // where mmTop counts from
  Integer minimumTop = 0;    // the parent's print top: nothing of it prints higher
  Integer stretchBottom = 0;
  Integer pageBottom = 0;
  bool moveUp = false;
  Integer moveUpAmount = 0;
  const TrpPrintable* largestStretching = nullptr;
  bool dynamic = false;
  bool overFlow = false;
};

bool TextParentFrameOf(const TrpComponent* Component, TextParentFrame& Frame) {
  const auto* band = dynamic_cast<const TrpCustomBand*>(Component->Band());
  if (const auto* region = dynamic_cast<const TrpStretchable*>(Component->Region())) {
    Frame.left = Int64{region->PrintRect().Left} - region->mmLeft();
    Frame.top = Int64{region->PrintRect().Top} - region->mmTop();
    Frame.minimumTop = region->PrintRect().Top;
    Frame.stretchBottom = region->CurrentPosition();
    Frame.pageBottom = region->PageBottom();
    Frame.moveUp = region->PartialGeneration();
    Frame.moveUpAmount = region->PartialAdjustment();
    Frame.dynamic = region->Stretch() && band != nullptr && band->PrintHeight() == phDynamic;
    Frame.overFlow = region->OverFlow();
    Frame.largestStretching = region->MaxStretchable();
    return true;
  }
  if (band == nullptr) return false;
  Frame.left = band->GetPrintRect().Left;
  Frame.top = band->GetPrintRect().Top;
  Frame.minimumTop = band->GetPrintRect().Top;
  Frame.stretchBottom = band->GetCurrentPosition();
  Frame.pageBottom = band->GetPageBottom();
  Frame.moveUp = band->GetPartialGeneration();
  Frame.moveUpAmount = band->GetPartialAdjustment();
  if (band->GetSpaceUsed() > 0) Frame.largestStretching = band->GetMaxStretchable();
  Frame.dynamic = band->PrintHeight() == phDynamic;
  Frame.overFlow = band->GetOverFlow();
  return true;
}

Integer SidesOf(TrpBorderPositions Positions, TrpBorderPositionType First, TrpBorderPositionType Second) {
  return (Positions.Contains(First) ? 1 : 0) + (Positions.Contains(Second) ? 1 : 0);
}

UINT DrawTextAlignment(TAlignment Alignment) {
  return Alignment == taRightJustify ? DT_RIGHT : Alignment == taCenter ? DT_CENTER : DT_LEFT;
}

// A text that is not word-wrapped shows on one line: each line break in it (CR LF, CR or LF) is a
// blank, on every device alike ("1203\rอาคาร" ran its parts together on paper and put a raw CR into
// the report-text file's row), and its word-break marks show as nothing.
std::string OneLine(std::string_view Text) {
  std::string line;
  line.reserve(Text.size());
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    if ((c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') || c == kWordBreakMark) continue;
    line += c == '\r' || c == '\n' ? ' ' : c;
  }
  return line;
}

}  // namespace

// --- TrpCustomComponent --------------------------------------------------------------------------

TrpCustomComponent::TrpCustomComponent(TComponent* AOwner) : TrpComponent(AOwner) { SetCacheRecordSize(1); }

void TrpCustomComponent::Generate() {
  TextParentFrame frame;
  const bool framed = TextParentFrameOf(this, frame);
  if (ReprintOnOverFlow() && framed && frame.overFlow) ForceDraw();
  // A hidden component that its OnPrint makes visible is drawn on this page.
  const bool hidden = !Visible() && !DrawComponent();
  DoOnPrint();
  if (hidden && Visible()) SetDrawComponent(true);
  if (DrawComponent() && Visible()) {
    CalcPrintRect();
    if (OutOfSpace()) return;
  }
  SetGenerationComplete(true);
}

void TrpCustomComponent::CalcPrintRect() {
  SetOutOfSpace(false);
  TextParentFrame frame;
  if (!TextParentFrameOf(this, frame)) return;
  // Positions are summed in 64 bits and saturated: a design's lengths never wrap to another place.
  const Integer left = SaturatedLength(frame.left + mmLeft());
  Integer height = mmHeight();
  Int64 top = frame.top + mmTop();
  if (frame.moveUp) top -= frame.moveUpAmount;
  if (GetShiftWithParent() && frame.largestStretching != nullptr) {
    const TrpPrintable* object = frame.largestStretching;
    if (object->SpaceUsed() > 0 || object->OutOfSpace())
      top = Int64{object->PrintRect().Top} + object->SpaceUsed() + mmTop() - object->mmTop() - object->mmHeight();
  }
  // Never above its band's (or region's) top on the page: a text that a designer's auto-size grew
  // upward (a negative mmTop), or that moves on with its band's continuation, went on over the page
  // header, or above the paper.
  const Integer printTop = SaturatedLength(std::max(top, Int64{frame.minimumTop}));
  if (StretchWithParent()) {
    if (printTop < frame.stretchBottom) height = SaturatedLength(Int64{frame.stretchBottom} - printTop);
    if (printTop < frame.pageBottom && frame.pageBottom < Int64{printTop} + height)
      height = SaturatedLength(Int64{frame.pageBottom} - printTop);
  }
  if (frame.dynamic && Int64{frame.pageBottom} + 1 < Int64{printTop} + height) {
    SetOutOfSpace(true);
    return;
  }
  SetPrintRect(TRect{left, printTop, SaturatedLength(Int64{left} + mmWidth()), SaturatedLength(Int64{printTop} + height)});
  SetSpaceUsed(height);
  CalcSpaceUsed();
  // A text that grew with its text (auto-sized) decides the page end with its grown height: it goes
  // on the next page rather than over the page's footer and bottom margin (an auto-sized wrapped
  // text decides it itself: OutOfSpace, with the lines it placed here).
  if (!OutOfSpace() && frame.dynamic && Int64{frame.pageBottom} + 1 < Int64{printTop} + SpaceUsed()) {
    SetSpaceUsed(0);
    SetOutOfSpace(true);
  }
  TRect rect = PrintRect();
  rect.Bottom = SaturatedLength(Int64{printTop} + SpaceUsed());
  SetPrintRect(rect);
}

void TrpCustomComponent::SaveToCache(Integer Page) {
  const Byte drawn = DrawComponent() ? 1 : 0;
  WriteCacheRecord(Page, &drawn);
}

void TrpCustomComponent::RestoreFromCache(Integer Page) {
  Byte drawn = 0;
  ReadCacheRecord(Page, &drawn);
  SetDrawComponent(drawn != 0);
}

void TrpCustomComponent::DefineProperties(TFiler* Filer) {
  TrpComponent::DefineProperties(Filer);
  Filer->DefineProperty(
      "ShiftWithBand", [this](TReader* r) { SetShiftWithParent(r->ReadBoolean()); }, nullptr, false);
  Filer->DefineProperty(
      "StretchWithBand", [this](TReader* r) { SetStretchWithParent(r->ReadBoolean()); }, nullptr, false);
}

// --- TrpCustomText -------------------------------------------------------------------------------

TrpCustomText::TrpCustomText(TComponent* AOwner) : TrpCustomComponent(AOwner) {
  SetAutoSizeDirect(true);
  SetDrawCommandClass(TrpDrawText::StaticClass());
}

TrpCustomText::~TrpCustomText() {
  // The groups breaking on this text lose their break, last first (each leaves the list as it does).
  const std::vector<TComponent*> groups = groups_;
  for (auto it = groups.rbegin(); it != groups.rend(); ++it)
    if (auto* group = dynamic_cast<TrpGroup*>(*it)) group->SetBreakName({});
}

void TrpCustomText::SetAngle(Integer Value) {
  if (Value == angle_) return;
  PropertyChanging("Angle");
  if (Value >= -359 && Value <= -1) angle_ = Value + 360;
  else if (Value >= 0 && Value <= 359) angle_ = Value;
  if (Value != 0) TrpCustomComponent::SetWordWrap(false);
  DoAutoSize();
  Change();
}

void TrpCustomText::SetCharWrap(bool Value) {
  if (IsPrinting() || Value == charWrap_) return;
  PropertyChanging("CharWrap");
  charWrap_ = Value;
  InvalidateDesignControl();
  Change();
  ResetReport();
}

void TrpCustomText::SetDisplayFormat(const std::string& Value) {
  if (Value == displayFormat_) return;
  PropertyChanging("DisplayFormat");
  displayFormat_ = Value;
  Change();
}

void TrpCustomText::SetSave(bool Value) {
  if (Value == save_) return;
  PropertyChanging("Save");
  save_ = Value;
  if (!ComponentState().Contains(csReading) && Band() != nullptr) {
    if (save_) Band()->AddSave(this);
    else Band()->RemoveSave(this);
  }
  if (DesignState()) Change();
  ResetReport();
}

Integer TrpCustomText::GetSaveOrder() const { return Band() != nullptr ? Band()->IndexOfSave(this) : -1; }

void TrpCustomText::SetSaveOrder(Integer Value) {
  if (ComponentState().Contains(csReading)) {
    pendingSaveOrder_ = Value;
    return;
  }
  MoveSave(Value);
  ResetReport();
}

void TrpCustomText::SetSaveLength(Integer Value) {
  if (Value == saveLength_) return;
  PropertyChanging("SaveLength");
  saveLength_ = Value;
  ResetReport();
}

void TrpCustomText::MoveSave(Integer Index) {
  TrpBand* band = Band();
  if (!save_ || band == nullptr) return;
  if ((Index & 0x8000) != 0) Index = 0;
  if (band->SaveCount() > 0 && Index >= band->SaveCount()) Index = band->SaveCount() - 1;
  if (Index == GetSaveOrder()) return;
  if (band->IndexOfSave(this) >= 0) band->RemoveSave(this);
  band->InsertSave(std::clamp(Index, 0, band->SaveCount()), this);
}

void TrpCustomText::AddGroup(TComponent* Group) {
  if (std::find(groups_.begin(), groups_.end(), Group) == groups_.end()) groups_.push_back(Group);
}

void TrpCustomText::RemoveGroup(TComponent* Group) { std::erase(groups_, Group); }

void TrpCustomText::SetTextAlignment(TrpTextAlignment Value) {
  if (Value == taFullJustified) return;  // only memos justify
  TrpCustomComponent::SetTextAlignment(Value);
}

void TrpCustomText::SetWordWrap(bool Value) { TrpCustomComponent::SetWordWrap(Value && angle_ == 0); }

void TrpCustomText::SetCaption(const std::string& Value) {
  TrpCustomComponent::SetCaption(Value);
  if (!AutoSize() && angle_ != 0) DoAutoSize();
}

void TrpCustomText::SetName(const std::string& NewName) {
  const std::string oldName = Name();
  TrpCustomComponent::SetName(NewName);
  if (IsReadingOrLoading() || oldName == NewName) return;
  for (TComponent* item : std::vector<TComponent*>(groups_)) {
    auto* group = dynamic_cast<TrpGroup*>(item);
    if (group != nullptr && group->BreakType() == btCustomField && group->BreakName() == oldName)
      group->SetBreakName(NewName);
  }
}

std::string TrpCustomText::GetText() const {
  std::string text = GetTextValue();
  if (IsReadingOrLoading() || (DesignState() && !IsPrinting())) return text;
  auto* self = const_cast<TrpCustomText*>(this);
  self->OnGetText(self, text);
  TscParamList params;
  params.SetValuePointer(params.AddParam("Text", sdtString, nullptr, {}, false, true), &text);
  self->SendEventNotify(self, kEventGetText, &params);
  return text;
}

std::string TrpCustomText::GetDescription() { return GetUserName() + ": " + Caption(); }

void TrpCustomText::Init() {
  TrpCustomComponent::Init();
  resume_ = 0;
  resumeByColumn_.clear();
}

void TrpCustomText::TruncateCache(Integer Page) {
  TrpCustomComponent::TruncateCache(Page);
  resumeByColumn_.erase(resumeByColumn_.lower_bound({Page, 0}), resumeByColumn_.end());
}

void TrpCustomText::CalcSpaceUsed() {
  hiddenNumber_.clear();
  if (angle_ != 0) {
    // A fixed turned text keeps SpaceUsed = its height.
    const std::string text = GetText();
    if (AutoSize()) FitTurnedBox(text);
    else if (HoldsNumber(text)) HideTurnedNumberItsBoxCuts(OneLine(text));
    return;
  }
  Integer lineHeight = mmHeight();
  if (wrappedLines_ != nullptr) wrappedLines_->Clear();
  TObject* printer = GetPrinter();
  const std::string text = GetText();
  // Only a fixed box may hide a number.
  const bool number = !AutoSize() && HoldsNumber(text);
  std::unique_ptr<TrpMeasuringCanvas> measuring;
  if (WordWrap() || AutoSize() || number) {
    measuring = TrpMeasuringCanvas::ForLayout(printer);
    measuring->UseFont(Font());
    TEXTMETRICA metrics{};
    GetTextMetricsA(measuring->Canvas()->Handle(), &metrics);
    lineHeight = ToMMThousandths(static_cast<float>(metrics.tmHeight + metrics.tmExternalLeading), measuring->Unit(),
                                 kTextVertical, measuring->Printer());
  }
  int resume = static_cast<int>(text.size());   // where the lines the box holds end
  if (WordWrap()) {
    if (wrappedLines_ == nullptr) wrappedLines_ = std::make_unique<TStringList>();
    TRect bounds = PrintRect();
    if (bounds.Bottom - bounds.Top < lineHeight) bounds.Bottom = bounds.Top + lineHeight;
    if (AutoSize()) {
      if (!WrapToPageEnd(text, bounds, lineHeight)) return;
    } else {
      // A line fits a fixed box as a text's one line does (CutNumberText): inside its border lines
      // with the edge allowance to spare, so no device cuts its edge.
      bounds.Right = bounds.Left + NumberRoom(bounds, Border()) - kNumberEdgeAllowance;
      resume = 0;
      TrpPlainText::WordWrap(text, bounds, TextAlignment(), false, Font(), charWrap_, 0, nullptr, printer, resume,
                             wrappedLines_.get());
    }
  }
  // Without AutoSize the text keeps the height its print rectangle was given: its design height, or
  // the band's height when it stretches with it.
  if (AutoSize()) {
    SetSpaceUsed(WordWrap() && wrappedLines_->Count() > 0 ? wrappedLines_->Count() * lineHeight : lineHeight);
    FitPrintWidth(*measuring, text);
  } else if (number) {
    HideNumberItsBoxCuts(*measuring, text, resume);
  }
}

bool TrpCustomText::WrapToPageEnd(const std::string& Text, TRect Bounds, Integer LineHeight) {
  // An auto-sized text takes as many lines as its text needs (its design height comes from the
  // design-time measure, which may break Thai between words), down to the page's bottom: in a band
  // that cannot grow the rest is dropped, as a memo's there; in one that grows the text goes on.
  TextParentFrame frame;
  const bool framed = TextParentFrameOf(this, frame);
  const bool grows = framed && frame.dynamic;
  Bounds.Bottom = framed ? std::max(frame.pageBottom, Bounds.Top + LineHeight) : std::numeric_limits<Integer>::max();
  TrpCustomReport* main = GetMainReport();
  const bool hasEngine = main != nullptr && main->Engine() != nullptr;
  const std::pair<Integer, Integer> column{hasEngine ? main->Engine()->AbsolutePageNo() : 0,
                                           hasEngine ? main->Engine()->CurrentColumn() : 0};
  // Where the text starts in this column: where the column before stopped it when its band goes on
  // here, as it did the first time this page was made.
  int start = 0;
  if (grows && frame.moveUp) start = resumeByColumn_.emplace(column, resume_).first->second;
  TrpPlainText::WordWrap(Text, Bounds, TextAlignment(), true, Font(), charWrap_, 0, nullptr, GetPrinter(), start,
                         wrappedLines_.get());
  resume_ = 0;
  if (!grows || start >= static_cast<int>(Text.size())) return true;
  // The page ends inside the text: the band moves on to the next page, where the text starts again,
  // unless nothing printed on this page yet (no later page has more room): then its lines go on
  // there, as a stretching memo's do.
  const bool emptyPage = main != nullptr && !main->Engine()->GetPrintedOnPage();
  SetOutOfSpace(true);
  if (wrappedLines_->Count() == 0 || !emptyPage) {
    resume_ = frame.moveUp ? resumeByColumn_[column] : 0;
    wrappedLines_->Clear();
    SetSpaceUsed(0);
    return false;
  }
  resume_ = start;
  SetSpaceUsed(wrappedLines_->Count() * LineHeight);
  FitPrintWidth(*TrpMeasuringCanvas::ForLayout(GetPrinter()), Text);
  return false;
}

void TrpCustomText::FitTurnedBox(const std::string& Text) {
  if (Text.empty()) return;
  // Placed as every device places it (TrpRotatedText::PlaceText: the text's extent, kept at the
  // corner its alignment keeps), but never above the box's top: a text that would grow upward, out
  // of its band and off the page, grows down into its band instead, which makes room for it.
  const std::unique_ptr<TrpMeasuringCanvas> measuring = TrpMeasuringCanvas::ForLayout(GetPrinter());
  const TRect rect = PrintRect();
  const TrpRotatedPlacement placed =
      TrpRotatedText::PlaceText(measuring->Canvas(), Text, Alignment(), true, angle_,
                                TrpBounds{rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top}, Font());
  const Integer top = std::max(placed.Box.Top, rect.Top);
  const TRect box =
      TurnedBoxOnPage(TRect{placed.Box.Left, top, placed.Box.Left + placed.Box.Width, top + placed.Box.Height});
  SetPrintRect(box);
  SetSpaceUsed(std::max(box.Bottom - rect.Top, 0));
}

TRect TrpCustomText::TurnedBoxOnPage(const TRect& Box) const {
  // Across, the box stays between the page's left and right margins: a text that grows from the
  // corner it keeps toward a side it stands at (turned 180 degrees and kept at its right, at the
  // page's left edge) moves in by what it would lose.  Down, a band that cannot grow makes no room:
  // there the box rises to end at the page's bottom (above the footer and the bottom margin),
  // toward the corner the design keeps, but not above the page's top margin.  A band that grows
  // moves on to the next page instead (CalcPrintRect).
  const TrpCustomReport* main = GetMainReport();
  if (main == nullptr || main->Engine() == nullptr) return Box;
  const TrpPageDef* page = main->Engine()->GetPage()->GetPageDef();
  const Integer width = Box.Right - Box.Left, height = Box.Bottom - Box.Top;
  const Integer pageRight = page->mmWidth() - page->mmMarginRight();
  const Integer left = std::max(std::min(Box.Left, pageRight - width), page->mmMarginLeft());
  Integer top = Box.Top;
  TextParentFrame frame;
  if (TextParentFrameOf(this, frame) && !frame.dynamic && Int64{top} + height > frame.pageBottom)
    top = std::max(frame.pageBottom - height, std::min(page->mmMarginTop(), top));
  return TRect{left, top, left + width, top + height};
}

void TrpCustomText::HideTurnedNumberItsBoxCuts(const std::string& Text) {
  // A fixed box runs a turned text along the line its angle takes through it (CalcExtent): the room
  // of its one line.
  const std::unique_ptr<TrpMeasuringCanvas> measuring = TrpMeasuringCanvas::ForLayout(GetPrinter());
  measuring->UseFont(Font());
  TSize size{};
  TrpRotatedText::MeasurePrinted(measuring->Canvas(), Text, size, Alignment(), angle_, Font());
  RotatedLayout layout;
  TrpRotatedText::CalcExtent(TSize{mmWidth(), mmHeight()}, size, layout, Border(), false, angle_);
  fillMark_ = CutNumberText(*measuring, Text, layout.RunLength, Alignment());
  if (fillMark_.empty()) return;
  hiddenNumber_ = Text;
  TellHiddenNumber(this, hiddenNumber_);
}

void TrpCustomText::HideNumberItsBoxCuts(TrpMeasuringCanvas& Measuring, const std::string& Text, int Resume) {
  const Integer room = NumberRoom(PrintRect(), Border());
  const std::string line = OneLine(Text);
  if (WordWrap()) {
    if (!FillWrappedCutNumber(Measuring, Text, Resume, room, wrappedLines_.get())) return;
  } else if ((fillMark_ = CutNumberText(Measuring, line, room, Alignment())).empty()) {
    return;
  }
  hiddenNumber_ = line;
  TellHiddenNumber(this, hiddenNumber_);
}

void TrpCustomText::FitPrintWidth(TrpMeasuringCanvas& Measuring, const std::string& Text) {
  // The box the page records is the one the devices draw: as wide as the widest line and the border
  // lines beside it, kept at its left, right or centre by the alignment.
  Measuring.UseFont(Font());
  std::vector<std::string> lines;
  if (WordWrap() && wrappedLines_->Count() > 0)
    for (Integer i = 0; i < wrappedLines_->Count(); ++i)
      lines.push_back(TrpPlainText::RemoveAll(wrappedLines_->Strings(i), TrpTextMarkups::EndOfParagraph()));
  else
    lines.push_back(OneLine(Text));
  Integer widest = 0;
  for (const std::string& line : lines)
    widest = std::max(widest, ToMMThousandths(static_cast<float>(Measuring.Canvas()->TextWidth(line)), Measuring.Unit(),
                                              kTextHorizontal, Measuring.Printer()));
  if (Border()->Visible()) widest += SidesOf(Border()->BorderPositions(), bpLeft, bpRight) * Border()->GetMMWeight();
  TRect rect = PrintRect();
  const Integer width = rect.Right - rect.Left;
  if (Alignment() == taRightJustify) rect.Left = rect.Right - widest;
  else if (Alignment() == taCenter) rect.Left += (width - widest) / 2;
  rect.Right = rect.Left + widest;
  SetPrintRect(rect);
}

TrpBounds TrpCustomText::AdjustBounds(Integer W, Integer H) {
  TrpBounds bounds{mmLeft(), mmTop(), mmWidth(), H};
  const TrpBorder* border = Border();
  const bool framed = border->Visible();
  const Integer weight = framed ? border->GetMMWeight() : 0;
  const TrpBorderPositions sides = border->BorderPositions();
  const Integer acrossHeight = SidesOf(sides, bpTop, bpBottom) * weight;
  const Integer acrossWidth = SidesOf(sides, bpLeft, bpRight) * weight;
  if (!AutoSize()) {
    if (framed) bounds.Height = WordWrap() ? H + acrossHeight : mmHeight();
    return bounds;
  }
  bounds.Height = H + acrossHeight;
  bounds.Width = W + acrossWidth;
  switch (Alignment()) {
    case taLeftJustify:
      break;
    case taRightJustify:
      // The right edge stays: the box's new width, its border lines included, is taken off it.
      if (framed && sides != adjustedBorderPositions_) adjustedBorderPositions_ = sides;
      else bounds.Left = mmLeft() + mmWidth() - bounds.Width;
      break;
    case taCenter:
      bounds.Left = mmLeft() + (mmWidth() - bounds.Width) / 2;
      break;
    default:
      throw EDesignError("TrpCustomText.AdjustBounds: Unknown alignment type.");
  }
  return bounds;
}

void TrpCustomText::AutoSizeUpright() {
  if (IsPrinting() || (!AutoSize() && WordWrap())) return;
  TrpMeasuringCanvas measuring(GetPrinter());
  measuring.UseFont(Font());
  const TrpUnitType unit = measuring.Unit();
  TObject* printer = measuring.Printer();
  TRect rect{0, 0, TruncToInteger(FromMMThousandths(mmWidth(), unit, kTextHorizontal, printer)),
             TruncToInteger(FromMMThousandths(mmHeight(), unit, kTextVertical, printer))};
  UINT format = DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX | DT_EXTERNALLEADING | DrawTextAlignment(Alignment());
  if (WordWrap()) format |= DT_WORDBREAK;
  const std::string& caption = Caption();
  DrawTextA(measuring.Canvas()->Handle(), caption.data(), static_cast<int>(caption.size()), &rect, format);
  const TrpBounds bounds = AdjustBounds(ToMMThousandths(static_cast<float>(rect.Right), unit, kTextHorizontal, printer),
                                        ToMMThousandths(static_cast<float>(rect.Bottom), unit, kTextVertical, printer));
  SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

void TrpCustomText::AutoSizeRotated() {
  const std::string text = GetText();
  TrpBounds bounds{mmLeft(), mmTop(), kEmptyRotatedSize, kEmptyRotatedSize};
  if (!text.empty()) {
    TrpMeasuringCanvas measuring(GetPrinter());
    TrpRotatedText::CalcTextBounds(measuring.Canvas(), text, bounds, Border(), Alignment(), AutoSize(), angle_,
                                   mmHeight(), mmWidth(), mmTop(), mmLeft(), Font());
  }
  SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  InvalidateDesignControl();
}

void TrpCustomText::DoAutoSize() {
  if (ComponentState().Contains(csReading)) return;
  if (angle_ == 0) AutoSizeUpright();
  else AutoSizeRotated();
}

void TrpCustomText::BoundsChange() {
  TrpCustomComponent::BoundsChange();
  if (angle_ == 0) return;
  const std::string text = GetText();
  if (text.empty()) return;
  TrpMeasuringCanvas measuring(GetPrinter());
  TPoint origin;
  TrpRotatedText::CalcTextOrigin(measuring.Canvas(), text, origin, Border(), Alignment(), AutoSize(), angle_,
                                 mmHeight(), mmWidth(), Font());
  rotatedOriginLeft_ = origin.X;
  rotatedOriginTop_ = origin.Y;
}

void TrpCustomText::PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) {
  TrpCustomComponent::PropertiesToDrawCommand(DrawCommand);
  auto* command = dynamic_cast<TrpDrawText*>(DrawCommand);
  if (command == nullptr) return;
  const TRect& rect = PrintRect();
  command->SetAlignment(Alignment());
  command->SetAngle(angle_);
  command->SetAutoSize(AutoSize());
  command->SetColor(Color());
  command->SetForceJustifyLastLine(GetForceJustifyLastLine());
  command->SetLeft(rect.Left);
  command->SetTop(rect.Top);
  command->SetHeight(rect.Bottom - rect.Top);
  command->SetWidth(rect.Right - rect.Left);
  command->SetRotatedOriginLeft(rotatedOriginLeft_);
  command->SetRotatedOriginTop(rotatedOriginTop_);
  command->SetTextAlignment(TextAlignment());
  command->SetTransparent(Transparent());
  command->SetWordWrap(WordWrap());
  command->SetFont(Font());
  // The fill mark in a cut number's place (a wrapped text's lines carry it); the whole text for the
  // text files.
  command->SetHiddenNumber(hiddenNumber_);
  if (WordWrap() && wrappedLines_ != nullptr) {
    command->SetWrappedText(wrappedLines_.get());
    std::string joined;
    for (Integer i = 0; i < wrappedLines_->Count(); ++i) joined += (i > 0 ? "\r\n" : "") + wrappedLines_->Strings(i);
    command->SetText(joined);
  } else {
    command->SetText(hiddenNumber_.empty() ? OneLine(GetText()) : fillMark_);
  }
  command->SetBandSave(Band() != nullptr && Band()->Save());
  const TrpCustomReport* report = GetBandReport();
  command->SetBandSaveNo(report != nullptr && report->Engine() != nullptr ? report->Engine()->BandSaveNo() : 0);
  command->SetTextComponent(this);
  command->SetComponentSave(save_);
  command->SetComponentSaveNo(GetSaveOrder());
  command->SetSaveLength(saveLength_);
}

void TrpCustomText::ConvertVersion(Integer Version) {
  TrpCustomComponent::ConvertVersion(Version);
  if (Version >= kTextVersionReportSaveHandler || onSaveName_.empty()) return;
  if (TrpCustomReport* report = GetBandReport()) report->BindSaveTextHandler(onSaveName_);
}

void TrpCustomText::DefineProperties(TFiler* Filer) {
  TrpCustomComponent::DefineProperties(Filer);
  Filer->DefineProperty(
      "OnSave", [this](TReader* r) { onSaveName_ = r->ReadIdent(); }, nullptr, false);
  const auto* ancestor = dynamic_cast<const TrpCustomText*>(Filer->Ancestor());
  Filer->DefineProperty(
      "RotatedOriginLeft", [this](TReader* r) { rotatedOriginLeft_ = TrpHReaderUtils::ReadLength(r); },
      [this](TWriter* w) { w->WriteInteger(rotatedOriginLeft_); },
      angle_ != 0 && (ancestor == nullptr || ancestor->rotatedOriginLeft_ != rotatedOriginLeft_));
  Filer->DefineProperty(
      "RotatedOriginTop", [this](TReader* r) { rotatedOriginTop_ = TrpHReaderUtils::ReadLength(r); },
      [this](TWriter* w) { w->WriteInteger(rotatedOriginTop_); },
      angle_ != 0 && (ancestor == nullptr || ancestor->rotatedOriginTop_ != rotatedOriginTop_));
}

// --- TrpLabel ------------------------------------------------------------------------------------

TrpLabel::TrpLabel(TComponent* AOwner) : TrpCustomText(AOwner) { SetDefaultPropName("Caption"); }

std::string TrpLabel::GetDefaultPropHint() { return LoadMessageText(kLabelHintMessage); }

void TrpLabel::SetUserName(const std::string& Value) {
  const std::string oldName = GetUserName();
  const bool follows = !IsReadingOrLoading() && Caption() == oldName;
  TrpCustomText::SetUserName(Value);
  if (follows && GetUserName() != oldName) SetCaption(GetUserName());
}
