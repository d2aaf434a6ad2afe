#include "report/devices/screen/rp_screen_device.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/core/numbers/float_math.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/gdi/text/text_out.h"
#include "platform/gdi/text/text_state.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/graphics/pen.h"
#include "platform/ui/pictures/picture.h"
#include "report/text/rp_measuring_canvas.h"
#include "report/text/rp_number_fill.h"
#include "report/text/rp_plain_text.h"
#include "report/text/rp_rotated_text.h"
#include "report/core/printables/rp_bitmap_output.h"
#include "report/core/pages/rp_border.h"
#include "report/core/printables/rp_font.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/pages/rp_publisher.h"
#include "report/core/types/rp_messages.h"
#include "report/core/types/rp_units.h"
#include "report/core/utilities/rp_text_utils.h"
#include "report/output/draw_commands/rp_device_substitutions.h"
#include "report/output/draw_commands/rp_draw_image.h"
#include "report/output/draw_commands/rp_draw_line.h"
#include "report/output/draw_commands/rp_draw_shape.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/producer/rp_producer.h"
#include "report/devices/screen/rp_screen_view.h"

PR_IMPLEMENT_CLASS(TrpScreenDevice)

namespace {

// The margin around the page, an eighth of an inch on each side.
Integer ScreenPageMargin() { return 2 * Integer(Round(ScreenPixelsPerInch() * 0.125)); }

Integer ScreenRound(double Value) { return Integer(Round(Value)); }

// Thickness in pixels of Weight points at the zoom, at least one pixel.
Integer ScreenThickness(float Weight, double Scale) {
  return std::max<Integer>(1, ScreenRound(ScreenPixelsPerInch() * double(Weight) / 72 * Scale));
}

// Fits a memo's lines into Rect's height on the canvas's font: each line wider than Rect makes the
// font a unit smaller; then a line height within a tenth of an even share of the height takes that
// share, else the leading (pixels) and then the font shrink until the lines fit or the font is a
// pixel high.  Answers the line height; Fits whether every line fits.
template <class Measure>
Integer ScreenFitMemoLines(TCanvas* Canvas, const std::vector<std::string>& Lines, const TRect& Rect,
                           const Measure& LineWidth, Integer Leading, bool& Fits) {
  TFont* font = Canvas->Font();
  const auto shrink = [font] {
    const Integer h = font->Height();
    font->SetHeight(h > 0 ? h - 1 : h + 1);
  };
  for (const std::string& line : Lines) {
    if (std::abs(font->Height()) <= 1) break;
    if (LineWidth(line) > Rect.Width()) shrink();
  }
  TEXTMETRICA metrics{};
  GetTextMetricsA(Canvas->Handle(), &metrics);
  const auto count = Integer(Lines.size());
  Integer lineHeight = std::max<Integer>(1, Leading + metrics.tmHeight);
  const Integer even = ScreenRound(double(Rect.Height()) / count);
  if (std::abs(even - lineHeight) <= 0.1 * lineHeight) {
    Fits = true;
    return even;
  }
  Fits = lineHeight <= Rect.Height() / count;
  while (!Fits && std::abs(font->Height()) > 1) {
    if (Leading > 0) {
      --Leading;
    } else {
      shrink();
      GetTextMetricsA(Canvas->Handle(), &metrics);
    }
    lineHeight = std::max<Integer>(1, Leading + metrics.tmHeight);
    Fits = lineHeight <= Rect.Height() / count;
  }
  return lineHeight;
}

// Whether the layout found Line whole in the fixed box of Command (as CutNumberText measures it).
bool LayoutHoldsLine(TrpDrawText* Command, const std::string& Line) {
  const std::unique_ptr<TrpMeasuringCanvas> layout = TrpMeasuringCanvas::ForLayout(nullptr);
  layout->UseFont(Command->Font());
  const TRect box{Command->Left(), Command->Top(), Command->Left() + Command->Width(), Command->Top() + Command->Height()};
  return NumberFits(*layout, Line, NumberRoom(box, Command->Border()));
}

// The clip of Command's line drawn at X, Width pixels wide, in LineRect.  A line with a number that
// the layout found whole in its box (else the page holds the fill mark in the number's place) is
// never cut at the box's sides: the screen's font, hinted to whole pixels at the zoom, may run a
// pixel or two wider than the layout measured, and a right-aligned amount at 100% lost the left of
// its first digit ("l,234,567.89" for 1,234,567.89; "Net l,234,567.89" for a text with a word).
TRect NumberClip(TrpDrawText* Command, const TRect& LineRect, Integer X, Integer Width, const std::string& Line) {
  if ((X >= LineRect.Left && X + Width <= LineRect.Right) || !HoldsNumber(Line)) return LineRect;
  if (!IsNumberText(Line) && !LayoutHoldsLine(Command, Line)) return LineRect;
  return TRect{std::min(LineRect.Left, X), LineRect.Top, std::max(LineRect.Right, X + Width), LineRect.Bottom};
}

}  // namespace

TrpScreenDevice::TrpScreenDevice(TComponent* AOwner)
    : TrpRasterDevice(AOwner), page_(NewObject<TrpPage>(nullptr)), pageImage_(std::make_unique<TBitmap>()) {
  view_ = dynamic_cast<TrpScreenView*>(AOwner);
  if (view_ != nullptr) pageImage_->SetSize(view_->PageAreaWidth(), view_->PageAreaHeight());
  RequestFirstPage();
  EventMask().set(kEventReportNoData);
}

TrpScreenDevice::~TrpScreenDevice() = default;

Integer TrpScreenDevice::ScreenX(Integer Value) {
  return Integer(Trunc(FromMMThousandths(Value, utScreenPixels, 0, nullptr)));
}

Integer TrpScreenDevice::ScreenY(Integer Value) {
  return Integer(Trunc(FromMMThousandths(Value, utScreenPixels, 1, nullptr)));
}

TCanvas* TrpScreenDevice::Canvas() const { return pageImage_->Canvas(); }

Integer TrpScreenDevice::GetAbsolutePageNo() const { return page_->AbsolutePageNo(); }

void TrpScreenDevice::RequestFirstPage() {
  PageRequest()->SetPageSetting(psFirstPage);
  PageRequest()->SetPageRequested(1);
}

void TrpScreenDevice::StartJob() {
  TrpRasterDevice::StartJob();
  SetStatus(LoadMessageText(2));
  page_->Clear();
}

void TrpScreenDevice::EndJob() {
  ShowPageStatus(page_.get());
  TrpRasterDevice::EndJob();
}

void TrpScreenDevice::CancelJob() {
  SetStatus(page_->GetPageNoText());
  TrpRasterDevice::CancelJob();
}

void TrpScreenDevice::SetStatus(const std::string& Value) {
  if (!statusEnabled_ || Value == StatusText()) return;
  TrpRasterDevice::SetStatus(Value);
  if (view_ != nullptr) view_->StatusChanged();
}

void TrpScreenDevice::ResetPageRequest() {
  TrpRasterDevice::ResetPageRequest();
  if (view_ != nullptr && view_->ViewEnabled()) ClearPage();
  RequestFirstPage();
}

void TrpScreenDevice::Notify(TrpCommunicator* Sender, Byte Operation) {
  if (Operation == 0 && Sender != nullptr && Sender == Publisher() && view_ != nullptr && !view_->ViewDestroying())
    view_->ReportRemoved();
  TrpRasterDevice::Notify(Sender, Operation);
}

void TrpScreenDevice::EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) {
  TrpRasterDevice::EventNotify(Sender, EventID, Params);
  if (EventID == kEventReportNoData && view_ != nullptr && Sender != nullptr && Sender == view_->ViewReport())
    DisplayPage();
}

void TrpScreenDevice::CancelReport() {
  if (view_ != nullptr && view_->ViewReport() != nullptr) view_->ViewReport()->Cancel();
}

void TrpScreenDevice::ClearPage() {
  page_->FreeDrawCommands();
  pageImage_ = std::make_unique<TBitmap>();
  if (view_ == nullptr) return;
  if (TrpProducer* report = view_->ViewReport()) page_->SetPrinterSetup(report->PrinterSetup());
  pageImage_->SetSize(view_->PageAreaWidth(), view_->PageAreaHeight());
  DisplayPage();
  view_->PageDrawn();
}

// "Page 3 of 10" once the report knows its last page, else "Page 3".
void TrpScreenDevice::ShowPageStatus(const TrpPage* Page) {
  const bool completed = Publisher() != nullptr && Publisher()->LastPageSeen();
  SetStatus(completed ? Page->GetPageOfPagesText() : Page->GetPageNoText());
}

void TrpScreenDevice::ShowCalculationStatus(const TrpPage* Page) {
  const std::string pageNo = std::to_string(Page->AbsolutePageNo());
  if (Publisher() != nullptr && Publisher()->LastPageSeen())
    SetStatus(FormatMessageText(10, {pageNo, std::to_string(Page->AbsolutePageCount()), Page->DocumentName()}));
  else SetStatus(FormatMessageText(4, {pageNo, Page->DocumentName()}));
}

void TrpScreenDevice::ReceivePage(TrpPage* Page) {
  TrpRasterDevice::ReceivePage(Page);
  if (PageWanted()) {
    if (DiscardPage()) {
      ShowCalculationStatus(Page);
      return;
    }
    page_->Assign(Page);
    DisplayPage();
    if (view_ != nullptr) {
      ShowPageStatus(page_.get());
      view_->PageReceived();
    }
  } else if (Page->Calculation()) {
    ShowCalculationStatus(Page);
    // Counts learnt while later pages are calculated reach the page on display.
    if (Page->AbsolutePageCount() != page_->AbsolutePageCount()) {
      page_->SetAbsolutePageCount(Page->AbsolutePageCount());
      if (Page->ControlGroupBreakNo() == page_->ControlGroupBreakNo()) page_->SetPageCount(Page->PageCount());
    }
    if (page_->HasLookAheadCommands()) page_->RedrawLookAheadCommands(this);
  }
}

Integer TrpScreenDevice::CalcZoomPercentage() {
  if (view_ == nullptr) return 100;
  const TrpPageDef* def = page_->GetPageDef();
  const double width100 = def->GetScreenPixelWidth(), height100 = def->GetScreenPixelHeight();
  const double ratio = width100 / height100;
  const Integer ppi = ScreenPixelsPerInch();
  switch (view_->ViewZoomSetting()) {
    case zs100Percent: return 100;
    case zsPercentage: return view_->ViewZoomPercentage();
    case zsPageWidth:
      pageWidthPixels_ = view_->PageAreaWidth() - 2 * ScreenRound(ppi * 0.125) - ScreenRound(ppi * 0.1458);
      pageHeightPixels_ = ScreenRound(pageWidthPixels_ / ratio);
      break;
    case zsWholePage: {
      const Integer quarter = ScreenRound(ppi * 0.25);
      pageImage_->SetSize(view_->PageAreaWidth(), view_->PageAreaHeight());
      pageHeightPixels_ = pageImage_->Height() - 2 * quarter;
      pageWidthPixels_ = ScreenRound(pageHeightPixels_ * ratio);
      // A window too narrow for the page: the page shrinks by quarter inches until it fits across.
      if (pageImage_->Width() > 2 * quarter && pageImage_->Height() > 2 * quarter)
        while (pageWidthPixels_ >= pageImage_->Width()) {
          pageHeightPixels_ -= quarter;
          pageWidthPixels_ = ScreenRound(pageHeightPixels_ * ratio);
        }
      break;
    }
  }
  // A window too small for any page at all (its page area under half an inch high) still shows
  // the page, at 1 %: a fitted zoom never reads 0 % or below.
  return std::max<Integer>(ScreenRound(pageHeightPixels_ / height100 * 100), 1);
}

void TrpScreenDevice::CalcPageSize() {
  calculatedZoom_ = -1;
  const TrpPageDef* def = page_->GetPageDef();
  const Integer width100 = def->GetScreenPixelWidth(), height100 = def->GetScreenPixelHeight();
  const double zoom = CalcZoomPercentage() / 100.0;
  pageHeightPixels_ = ScreenRound(height100 * zoom);
  pageWidthPixels_ = ScreenRound(zoom * width100);
  const Integer margin = ScreenPageMargin();
  if (view_ != nullptr)
    pageImage_->SetSize(std::max(view_->PageAreaWidth(), pageWidthPixels_ + margin),
                        std::max(view_->PageAreaHeight(), pageHeightPixels_ + margin));
  else pageImage_->SetSize(width100 + margin, height100 + margin);
  calculatedZoom_ = ScreenRound(double(pageHeightPixels_) / height100 * 100);
}

void TrpScreenDevice::CreatePageImage() {
  pageImage_ = std::make_unique<TBitmap>();
  CalcPageSize();
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(view_ != nullptr ? view_->ViewColor() : clBtnShadow);
  canvas->FillRect(TRect(0, 0, pageImage_->Width(), pageImage_->Height()));
  imageMade_ = true;
}

void TrpScreenDevice::DisplayPage() {
  // A page less than a pixel wide or high (or of no size at all) has no scale to draw at.
  const TrpPageDef* def = page_->GetPageDef();
  if (def->GetScreenPixelWidth() <= 0 || def->GetScreenPixelHeight() <= 0) return;
  if (view_ != nullptr) view_->ShowPageArea([this] { CreatePageImage(); });
  else CreatePageImage();
  const Integer x0 = (pageImage_->Width() - pageWidthPixels_) / 2;
  const Integer y0 = (pageImage_->Height() - pageHeightPixels_) / 2;
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(view_ != nullptr ? view_->ViewPageColor() : TColor(0xFFFFFF));
  canvas->Rectangle(x0, y0, x0 + pageWidthPixels_, y0 + pageHeightPixels_);
  scaleX_ = double(pageWidthPixels_) / def->GetScreenPixelWidth();
  scaleY_ = double(pageHeightPixels_) / def->GetScreenPixelHeight();
  pageOffsetX_ = x0;
  pageOffsetY_ = y0;
  if (HasEventNotify(kEventBeforeDrawPage)) SendEventNotify(this, kEventBeforeDrawPage, nullptr);
  DrawPage(page_.get());
  if (HasEventNotify(kEventAfterDrawPage)) SendEventNotify(this, kEventAfterDrawPage, nullptr);
  if (view_ != nullptr) view_->PageDrawn();
  OnPageDrawn(this);
}

void TrpScreenDevice::CalcDrawRect(TrpDrawCommand* DrawCommand) {
  const Integer left = ScreenX(DrawCommand->Left()), top = ScreenY(DrawCommand->Top());
  const Integer width = ScreenX(DrawCommand->Width()), height = ScreenY(DrawCommand->Height());
  DrawCommand->SetDrawRect(TRect(ScreenRound(left * scaleX_) + pageOffsetX_, ScreenRound(top * scaleY_) + pageOffsetY_,
                                 ScreenRound((left + width) * scaleX_) + pageOffsetX_,
                                 ScreenRound((top + height) * scaleY_) + pageOffsetY_));
}

bool TrpScreenDevice::Draw(TrpDrawCommand* DrawCommand) {
  CalcDrawRect(DrawCommand);
  if (auto* text = dynamic_cast<TrpDrawText*>(DrawCommand)) return DrawText(text);
  if (auto* shape = dynamic_cast<TrpDrawShape*>(DrawCommand)) return DrawShape(shape);
  if (auto* line = dynamic_cast<TrpDrawLine*>(DrawCommand)) return DrawLine(line);
  if (auto* image = dynamic_cast<TrpDrawImage*>(DrawCommand)) return DrawImage(image);
  return false;
}

bool TrpScreenDevice::Redraw(TrpDrawCommand* DrawCommand) {
  if (!imageMade_) return true;
  if (!RedrawOpaque(DrawCommand)) return false;
  if (view_ != nullptr) view_->ShowImageRect(DrawCommand->GetDrawRect());
  return true;
}

// A transparent text is painted over with its colour, so that the newer value covers the old.
bool TrpScreenDevice::RedrawOpaque(TrpDrawCommand* DrawCommand) {
  auto* text = dynamic_cast<TrpDrawText*>(DrawCommand);
  if (text == nullptr || !text->Transparent()) return Draw(DrawCommand);
  text->SetTransparent(false);
  const ScopeExit transparentAgain([text] { text->SetTransparent(true); });
  return Draw(DrawCommand);
}

bool TrpScreenDevice::DrawText(TrpDrawText* DrawText) {
  if (DrawText->Angle() != 0) DrawRotatedText(DrawText);
  else DrawPlainText(DrawText);
  return true;
}

// The command's font under the name the screen has for it, its height at the zoom (at least a pixel),
// antialiased: at 100 % an 8-point Thai text has a 9-pixel em, whose letters' loops and stacked
// marks read only with grey edges (docs/report-preview.md).
void TrpScreenDevice::SetTextFont(TrpDrawText* DrawText) {
  TFont* font = Canvas()->Font();
  font->Assign(DrawText->Font());
  font->SetName(TrpDeviceSubstitutions::SubstituteFontName(font->Name()));
  const Integer height = ScreenRound(DrawText->Font()->Height() * scaleY_);
  font->SetHeight(height == 0 ? -1 : height);
  font->SetQuality(fqAntialiased);
}

// The turned text from its start point in its box, both as the text layout places them in
// thousandths of a millimetre (measured with the command's own font), at the zoom.
void TrpScreenDevice::DrawRotatedText(TrpDrawText* DrawText) {
  const std::string& text = DrawText->Text();
  if (text.empty()) return;
  TCanvas* canvas = Canvas();
  const TrpBorder* border = DrawText->Border();
  const Integer angle = DrawText->Angle();
  const TAlignment alignment = DrawText->Alignment();
  // Placed as every device places it, in thousandths of a millimetre from the command's corner at
  // the zoom.
  const TrpRotatedPlacement placed = TrpRotatedText::PlaceText(
      canvas, text, alignment, DrawText->AutoSize(), angle,
      TrpBounds{DrawText->Left(), DrawText->Top(), DrawText->Width(), DrawText->Height()}, DrawText->Font());
  const TRect command = DrawText->GetDrawRect();
  const auto x = [&](Integer At) { return command.Left + ScreenRound(ScreenX(At - DrawText->Left()) * scaleX_); };
  const auto y = [&](Integer At) { return command.Top + ScreenRound(ScreenY(At - DrawText->Top()) * scaleY_); };
  const TRect r(x(placed.Box.Left), y(placed.Box.Top), x(placed.Box.Left + placed.Box.Width),
                y(placed.Box.Top + placed.Box.Height));
  TPoint start(x(placed.Start.X), y(placed.Start.Y));
  SetTextFont(DrawText);
  if (!DrawText->Transparent()) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(DrawText->Color());
    canvas->FillRect(r);
  }
  if (border->Visible()) start = TrpBorder::AdjustTextOrigin(border, angle, start.X, start.Y, nullptr);
  // The screen's font, hinted to whole pixels at the zoom, runs a little longer or shorter than the
  // layout measured the text: an auto-sized text (its box is its measure) and a number (the layout
  // held it, else the page shows the fill mark) are not cut at the box's ends, as upright ones are
  // not ("...2569" lost its "9" at 71 %).
  const TRect clip = DrawText->AutoSize() || IsNumberText(text)
                         ? TRect{0, 0, pageImage_->Width(), pageImage_->Height()}
                         : r;
  TrpRotatedText::DrawText(canvas, canvas->Font(), text, angle, start.X, start.Y, clip);
  DrawText->SetDrawnFontHeight(canvas->Font()->Height());
  DrawText->SetDrawnLineHeight(DrawText->Height());
  DrawText->SetDrawnWidth(DrawText->Width());
  if (border->Visible()) DrawBorder(DrawText, r);
}

// The text's lines from the top of its rectangle, one line height apart: the font's height plus
// its external leading (a memo's: its Leading).  Lines of a text that is neither auto-sized nor a
// memo are cut at the rectangle.  A paragraph's last line is justified only when ForceJustifyLastLine
// asks and it has a blank inside.
void TrpScreenDevice::DrawPlainText(TrpDrawText* DrawText) {
  TCanvas* canvas = Canvas();
  const TrpBorder* border = DrawText->Border();
  const TrpBorderPositions sides = border->BorderPositions();
  const bool bordered = border->Visible();
  const Integer borderWidth = ScreenRound(
      std::max<Integer>(1, Integer(Trunc(ScreenPixelsPerInch() * double(border->Weight()) / 72))) * scaleX_);
  const auto sideWidth = [&](TrpBorderPositionType Side) { return sides.Contains(Side) ? borderWidth : 0; };

  int tabStopCount = 0;
  TrpTabStops tabStops{};
  if (DrawText->IsMemo() && DrawText->TabStopPositions()->Count() > 0) {
    TrpPlainText::ConvertTabStops(utScreenPixels, DrawText->TabStopPositions(), nullptr, tabStopCount, tabStops);
    for (int i = 0; i < tabStopCount; ++i) tabStops[std::size_t(i)] = ScreenRound(tabStops[std::size_t(i)] * scaleX_);
  }

  SetTextFont(DrawText);
  TEXTMETRICA metrics{};
  GetTextMetricsA(canvas->Handle(), &metrics);
  // A memo's leading at the zoom, as its font.
  const Integer leading = ScreenRound(ScreenY(DrawText->Leading()) * scaleY_);
  Integer lineHeight =
      std::max<Integer>(1, metrics.tmHeight + (DrawText->IsMemo() ? leading : metrics.tmExternalLeading));

  TRect r = DrawText->GetDrawRect();
  std::vector<std::string> lines;
  if (DrawText->WordWrap())
    for (Integer i = 0; i < DrawText->WrappedText()->Count(); ++i) lines.push_back(DrawText->WrappedText()->Strings(i));
  else if (!DrawText->Text().empty()) lines.push_back(DrawText->Text());
  if (DrawText->AutoSize() && !DrawText->WordWrap() && !DrawText->Text().empty() && r.Height() < lineHeight)
    r.Bottom = r.Top + lineHeight;
  const auto lineWidth = [&](const std::string& Line) {
    return TrpPlainText::GetTabbedTextWidth(canvas, TrpPlainText::RemoveAll(Line, TrpTextMarkups::EndOfParagraph()),
                                            tabStopCount, tabStops);
  };
  if (DrawText->IsMemo() && !lines.empty()) {
    bool fits = true;
    lineHeight = ScreenFitMemoLines(canvas, lines, r, lineWidth, leading, fits);
    // Lines below the rectangle are left out, the one it cuts drawn.
    if (!fits) lines.resize(std::min<std::size_t>(lines.size(), std::size_t(r.Height() / lineHeight) + 1));
  }
  if (DrawText->AutoSize()) {
    Integer widest = 0;
    for (const std::string& line : lines) widest = std::max<Integer>(widest, lineWidth(line));
    widest += sideWidth(bpLeft) + sideWidth(bpRight);
    if (widest != r.Width()) {
      if (DrawText->Alignment() == taRightJustify) r.Left = r.Right - widest;
      else if (DrawText->Alignment() == taCenter) r.Left += ScreenRound((r.Width() - widest) / 2.0);
      r.Right = r.Left + widest;
    }
  }
  if (bordered) {
    if (DrawText->AutoSize())
      r.Bottom = r.Top + Integer(lines.size()) * lineHeight + sideWidth(bpTop) + sideWidth(bpBottom);
    if (DrawText->IsMemo()) r.Bottom += metrics.tmDescent;
  }
  if (!DrawText->Transparent()) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(DrawText->Color());
    canvas->FillRect(r);
  }
  canvas->Brush()->SetStyle(bsClear);

  const HDC dc = canvas->Handle();
  const Integer inset =
      bordered && DrawText->IsMemo() ? ScreenRound(UnitsToScreenPixels(0.5f, utMillimeters, 0, nullptr) * scaleX_) : 0;
  const TrpTextAlignment alignment = DrawText->TextAlignment();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Integer y0 = r.Top + Integer(i) * lineHeight;
    const TRect lineRect(r.Left, y0, r.Right, r.Bottom);
    const bool paragraphEnd = lines[i].find(TrpTextMarkups::EndOfParagraph()) != std::string::npos;
    std::string line = TrpPlainText::RemoveAll(lines[i], TrpTextMarkups::EndOfParagraph());
    Integer x = r.Left, y = y0;
    switch (alignment) {
      case taLeftJustified: break;
      case taRightJustified: x = r.Right - lineWidth(line); break;
      case taCentered: x = r.Left + ScreenRound((r.Width() - lineWidth(line)) / 2.0 - 0.5); break;
      case taFullJustified: {
        const std::size_t first = line.find_first_not_of(' '), last = line.find_last_not_of(' ');
        const bool innerSpace = first != std::string::npos && line.find(' ', first) < last;
        if (paragraphEnd && (!DrawText->ForceJustifyLastLine() || !innerSpace)) {
          SetTextJustification(dc, 0, 0);
        } else {
          const TRect justified(lineRect.Left + sideWidth(bpLeft), lineRect.Top, lineRect.Right - sideWidth(bpRight),
                                lineRect.Bottom);
          TrpPlainText::JustifyLine(canvas, justified, tabStops, tabStopCount, line);
        }
        break;
      }
    }
    if (bordered) {
      y += sideWidth(bpTop);
      if ((sides.Contains(bpLeft) && alignment == taLeftJustified) || alignment == taFullJustified)
        x += borderWidth + inset;
      if (sides.Contains(bpRight) && alignment == taRightJustified) x -= borderWidth + inset;
    }
    if (DrawText->IsMemo()) TabbedTextOutA(dc, x, y, line.data(), int(line.size()), tabStopCount, tabStops.data(), x);
    else if (DrawText->AutoSize()) canvas->TextOut(x, y, line);
    else canvas->TextRect(NumberClip(DrawText, lineRect, x, lineWidth(line), line), x, y, line);
  }
  SetTextJustification(dc, 0, 0);
  DrawText->SetDrawnFontHeight(canvas->Font()->Height());
  DrawText->SetDrawnLineHeight(ToMMThousandths(float(lineHeight), utScreenPixels, 1, nullptr));
  DrawText->SetDrawnWidth(ToMMThousandths(float(r.Width()), utScreenPixels, 0, nullptr));
  if (bordered) DrawBorder(DrawText, r);
}

bool TrpScreenDevice::DrawShape(TrpDrawShape* DrawShape) {
  TCanvas* canvas = Canvas();
  canvas->SetPen(DrawShape->Pen());
  canvas->Pen()->SetWidth(ScreenRound(DrawShape->Pen()->Width() * scaleX_));
  canvas->SetBrush(DrawShape->Brush());
  const TRect& r = DrawShape->GetDrawRect();
  switch (DrawShape->ShapeType()) {
    case stRectangle: canvas->Rectangle(r); break;
    case stRoundRect:
      canvas->RoundRect(r.Left, r.Top, r.Right, r.Bottom, ScreenRound(ScreenX(DrawShape->XCornerRound()) * scaleX_),
                        ScreenRound(ScreenY(DrawShape->YCornerRound()) * scaleY_));
      break;
    case stEllipse: canvas->Ellipse(r); break;
    // The shape components send squares and circles as rectangles and ellipses in a square box.
    default: break;
  }
  return true;
}

bool TrpScreenDevice::DrawLine(TrpDrawLine* DrawLine) {
  TCanvas* canvas = Canvas();
  const Integer thickness = ScreenThickness(DrawLine->Weight(), scaleX_);
  TRect r = DrawLine->GetDrawRect();
  if (DrawLine->LinePosition() == lpBottom) --r.Bottom;
  if (DrawLine->LinePosition() == lpRight) --r.Right;
  canvas->SetPen(DrawLine->Pen());
  canvas->Pen()->SetWidth(1);
  const Integer strokes = DrawLine->LineStyle() == lsDouble ? 2 : 1;
  for (Integer stroke = 0; stroke < strokes; ++stroke)
    for (Integer i = 0; i < thickness; ++i) {
      const Integer d = 2 * thickness * stroke + i;
      switch (DrawLine->LinePosition()) {
        case lpTop:
          canvas->MoveTo(r.Left, r.Top + d);
          canvas->LineTo(r.Right, r.Top + d);
          break;
        case lpBottom:
          canvas->MoveTo(r.Left, r.Bottom - d);
          canvas->LineTo(r.Right, r.Bottom - d);
          break;
        case lpLeft:
          canvas->MoveTo(r.Left + d, r.Top);
          canvas->LineTo(r.Left + d, r.Bottom);
          break;
        case lpRight:
          canvas->MoveTo(r.Right - d, r.Top);
          canvas->LineTo(r.Right - d, r.Bottom);
          break;
      }
    }
  return true;
}

bool TrpScreenDevice::DrawImage(TrpDrawImage* DrawImage) {
  TPicture* picture = DrawImage->Picture();
  if (picture != nullptr && picture->Graphic() != nullptr) DrawGraphic(DrawImage, picture->Graphic());
  return true;
}

void TrpScreenDevice::DrawGraphic(TrpDrawImage* DrawImage, TGraphic* Graphic) {
  const Integer graphicWidth = Graphic->Width(), graphicHeight = Graphic->Height();
  if (graphicWidth == 0 || graphicHeight == 0) return;
  TCanvas* canvas = Canvas();
  canvas->SetCopyMode(TCopyMode(DrawImage->Transparent() ? SRCAND : SRCCOPY));
  TRect r = DrawImage->GetDrawRect();
  if (DrawImage->Stretch()) {
    if (DrawImage->MaintainAspectRatio()) {
      const float ratio = CalcFitRatio(float(graphicWidth), float(graphicHeight), float(r.Width()), float(r.Height()));
      const Integer width = Integer(Trunc(graphicWidth * double(ratio)));
      const Integer height = Integer(Trunc(graphicHeight * double(ratio)));
      if (DrawImage->Center()) {
        r.Left += (r.Width() - width) / 2;
        r.Top += (r.Height() - height) / 2;
      }
      r.Right = r.Left + width;
      r.Bottom = r.Top + height;
    }
    canvas->StretchDraw(r, Graphic);
  } else {
    // The natural size at the zoom, cut at the command's rectangle.
    const TRect cell = r;
    if (DrawImage->Center()) {
      r.Left += ScreenRound(((ScreenX(DrawImage->Width()) - graphicWidth) / 2) * scaleX_);
      r.Top += ScreenRound(((ScreenY(DrawImage->Height()) - graphicHeight) / 2) * scaleY_);
    }
    r.Right = r.Left + Integer(Trunc(graphicWidth * scaleX_));
    r.Bottom = r.Top + Integer(Trunc(graphicHeight * scaleY_));
    const HDC dc = canvas->Handle();
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, cell.Left, cell.Top, cell.Right, cell.Bottom);
    canvas->StretchDraw(r, Graphic);
    RestoreDC(dc, saved);
  }
  canvas->SetCopyMode(TCopyMode(SRCCOPY));
  if (DrawImage->Border()->Visible()) DrawBorder(DrawImage, r);
}

void TrpScreenDevice::DrawBorder(TrpDrawCommand* DrawCommand, const TRect& Rect) {
  const TrpBorder* border = DrawCommand->Border();
  TCanvas* canvas = Canvas();
  canvas->Pen()->SetStyle(border->Style());
  canvas->Pen()->SetColor(border->Color());
  canvas->Pen()->SetWidth(1);
  const Integer thickness = ScreenThickness(border->Weight(), scaleX_);
  const TrpBorderPositions sides = border->BorderPositions();
  const auto line = [canvas](Integer X1, Integer Y1, Integer X2, Integer Y2) {
    canvas->MoveTo(X1, Y1);
    canvas->LineTo(X2, Y2);
  };
  for (Integer i = 0; i < thickness; ++i) {
    if (sides.Contains(bpLeft)) line(Rect.Left + i, Rect.Top, Rect.Left + i, Rect.Bottom);
    if (sides.Contains(bpTop)) line(Rect.Left, Rect.Top + i, Rect.Right, Rect.Top + i);
    if (sides.Contains(bpRight)) line(Rect.Right - i, Rect.Top, Rect.Right - i, Rect.Bottom + 1);
    if (sides.Contains(bpBottom)) line(Rect.Left, Rect.Bottom - i, Rect.Right, Rect.Bottom - i);
  }
}

TrpDrawCommand* TrpScreenDevice::FindClickableCommand(Integer X, Integer Y) const {
  for (Integer i = 0; i < page_->GetClickableCommandCount(); ++i) {
    TrpDrawCommand* command = page_->GetClickableCommands(i);
    const TRect& r = command->GetDrawRect();
    if (command->Clickable() && X >= r.Left && X <= r.Right && Y >= r.Top && Y <= r.Bottom) return command;
  }
  return nullptr;
}

void TrpScreenDevice::RequestPagesFrom(TrpPageSettingType Setting) {
  PageRequest()->SetPageSetting(Setting);
  RequestPages();
}

void TrpScreenDevice::FirstPage() {
  if (JobRunning() || JobCancelled() || page_->AbsolutePageNo() == 1) return;
  PageRequest()->SetPageRequested(1);
  RequestPagesFrom(psFirstPage);
}

void TrpScreenDevice::LastPage() {
  if (JobRunning() || JobCancelled() || page_->LastPage()) return;
  RequestPagesFrom(psLastPage);
}

void TrpScreenDevice::GotoPage(Integer PageNo) {
  if (JobRunning() || PageNo == page_->AbsolutePageNo()) return;
  PageRequest()->SetPageRequested(PageNo);
  RequestPagesFrom(psSinglePage);
}
