/*
 * Draws a one-dimensional bar code on a printer, a screen or a canvas, and measures it. Each path
 * first encodes the data into a string with one character per device pixel, then lays out widths,
 * heights and font, and then, unless it is only measuring, paints background, bars, text and
 * supplement. Pattern and sizes are kept in members that the later steps read, so the order is
 * fixed and a change of resolution means starting again from the encoding. The painting steps work
 * in symbol coordinates, and the layout box turns them to the chosen orientation.
 */
#include "report/components/barcode/rp_draw_barcode.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/float_math.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/os/system/thread.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/dialogs/message_dialogs.h"
#include "platform/ui/graphics/pen.h"
#include "platform/ui/pictures/metafile.h"
#include "report/components/barcode/rp_barcode_devices.h"
#include "report/components/barcode/rp_barcode_encoders.h"
#include "report/components/barcode/rp_barcode_rules.h"
#include "report/core/pages/rp_border.h"
#include "report/core/printables/rp_font.h"
#include "report/core/producer/rp_output_devices.h"
#include "report/core/hooks/rp_output_hooks.h"
#include "report/core/types/rp_messages.h"
#include "report/core/types/rp_units.h"
#include "report/output/draw_commands/rp_module_shapes.h"
#include "report/output/draw_commands/rp_draw_routines.h"
#include "report/output/printer/rp_printer.h"
#include "report/devices/screen/rp_screen_device.h"

// Default names the value a stream may leave out; it does not set it. Each one therefore has to
// agree with what a new object starts with. Properties marked NoDefault are written whatever their
// value.
PR_PUBLISH(TrpDrawBarCode) {
  p.Property("DataType", &TrpDrawBarCode::DataType, &TrpDrawBarCode::SetDataType).Default(dtGraphic);
  p.Property("Alignment", &TrpDrawBarCode::Alignment, &TrpDrawBarCode::SetAlignment).Default(taLeftJustify);
  p.Property("AddOnCode", &TrpDrawBarCode::AddOnCode, &TrpDrawBarCode::SetAddOnCode);
  p.Property("AutoEncode", &TrpDrawBarCode::AutoEncode, &TrpDrawBarCode::SetAutoEncode).Default(false);
  p.Property("AutoSize", &TrpDrawBarCode::AutoSize, &TrpDrawBarCode::SetAutoSize).Default(true);
  p.Property("AutoSizeFont", &TrpDrawBarCode::AutoSizeFont, &TrpDrawBarCode::SetAutoSizeFont).Default(true);
  p.Property("BarCodeType", &TrpDrawBarCode::BarCodeType, &TrpDrawBarCode::SetBarCodeType).NoDefault();
  p.Property("BarColor", &TrpDrawBarCode::BarColor, &TrpDrawBarCode::SetBarColor).Type(ColorTypeInfo()).NoDefault();
  p.Property("BarWidth", &TrpDrawBarCode::BarWidth, &TrpDrawBarCode::SetBarWidth).NoDefault();
  p.Property("BearerBars", &TrpDrawBarCode::BearerBars, &TrpDrawBarCode::SetBearerBars).Default(false);
  p.Property("CalcCheckDigit", &TrpDrawBarCode::CalcCheckDigit, &TrpDrawBarCode::SetCalcCheckDigit).Default(true);
  // The verdict on the data travels with the command. One loaded as false is not encoded again,
  // and Paint then stops after the background.
  p.Property("CodeOK", &TrpDrawBarCode::CodeOK, &TrpDrawBarCode::SetCodeOK).Default(true);
  p.Property("Color", &TrpDrawBarCode::Color, &TrpDrawBarCode::SetColor).Type(ColorTypeInfo()).NoDefault();
  p.Property("Data", &TrpDrawBarCode::Data, &TrpDrawBarCode::SetData);
  p.Property("Font", &TrpDrawBarCode::Font, &TrpDrawBarCode::SetFont);
  p.Property("Orientation", &TrpDrawBarCode::Orientation, &TrpDrawBarCode::SetOrientation).Default(orLeftToRight);
  p.Property("PrintHumanReadable", &TrpDrawBarCode::PrintHumanReadable, &TrpDrawBarCode::SetPrintHumanReadable)
      .Default(true);
  p.Property("Transparent", &TrpDrawBarCode::Transparent, &TrpDrawBarCode::SetTransparent).Default(false);
  p.Property("WideBarRatio", &TrpDrawBarCode::WideBarRatio, &TrpDrawBarCode::SetWideBarRatio).NoDefault();
}

namespace {

Integer DrawBarCodeRound(double Value) { return static_cast<Integer>(Round(Value)); }

// The light margin a symbology's standard asks before its first bar, in modules (the wider end's
// for UPC/EAN; none for the postal codes, which are read by machines that find their own edges).
Integer QuietZoneModules(TrpBarCodeType Type) {
  switch (Type) {
    case bcUPC_A: case bcUPC_E: return 9;
    case bcEAN_13: return 11;
    case bcEAN_8: return 7;
    case bcMSI: return 12;
    case bcPostnet: case bcFIM: return 0;
    default: return 10;
  }
}

// Characters From .. From + Count - 1 of Text, as many as it has.
std::string DrawBarCodeDigits(const std::string& Text, std::size_t From, std::size_t Count) {
  // substr throws when From lies beyond the end, so data that is too short gives an empty string
  // instead.
  return From < Text.size() ? Text.substr(From, Count) : std::string{};
}

// The text a one-line symbol shows: Code 128 only its printable bytes.
std::string DrawBarCodeReadableText(TrpBarCodeType Type, const std::string& Data) {
  // Bytes outside 32-126 have no readable form here. The Code 128 sample data, for one, loses its
  // two high bytes and shows as "1234 abcd".
  if (Type != bcCode128) return Data;
  std::string text;
  for (char character : Data) {
    const auto byte = static_cast<unsigned char>(character);
    if (byte >= 32 && byte <= 126) text += character;
  }
  return text;
}

// Control characters count as blank, and so does empty text.
bool DrawBarCodeIsBlank(const std::string& Text) {
  return std::all_of(Text.begin(), Text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

}  // namespace

// The symbol's box on the device and what the painting steps share.
struct TrpDrawBarCode::Layout {
  Integer Left = 0;
  Integer Top = 0;
  Integer Width = 0;    // the box's device extent along x
  Integer Height = 0;   // and along y
  Integer Module = 0;   // N, pixels
  // Where ordinary bars end, measured from the symbol's top; the text line starts here.
  Integer BarEnd = 0;
  TrpBarCodeOrientation Orientation = orLeftToRight;
  TColor BarColor = 0;
  // Where the bars go as shapes; nil: onto the canvas.
  IrpModuleShapes* Modules = nullptr;

  // A symbol rectangle (x along the reading direction, y across from the top) on the device.
  TRect Map(Integer X1, Integer Y1, Integer X2, Integer Y2) const {
    // Each case keeps the smaller coordinate first, so the result stays a proper rectangle after
    // turning. With Left and Top 0, the symbol rectangle (10, 0, 12, 30) becomes (88, 10, 90, 40)
    // right to left in a box 100 wide and 40 high, and (10, 10, 40, 12) top to bottom in a box 40
    // wide and 100 high.
    switch (Orientation) {
      case orLeftToRight: return TRect(Left + X1, Top + Y1, Left + X2, Top + Y2);
      case orRightToLeft: return TRect(Left + Width - X2, Top + Height - Y2, Left + Width - X1, Top + Height - Y1);
      case orTopToBottom: return TRect(Left + Width - Y2, Top + X1, Left + Width - Y1, Top + X2);
      case orBottomToTop: return TRect(Left + Y1, Top + Height - X2 - 1, Left + Y2, Top + Height - X1 - 1);
    }
    return {};
  }
  // Maps a single point, such as the origin of a text. Map cannot serve for that, since it
  // exchanges corners when the symbol is turned.
  TPoint MapPoint(Integer X, Integer Y) const {
    switch (Orientation) {
      case orLeftToRight: return TPoint(Left + X, Top + Y);
      case orRightToLeft: return TPoint(Left + Width - X, Top + Height - Y);
      case orTopToBottom: return TPoint(Left + Width - Y, Top + X);
      case orBottomToTop: return TPoint(Left + Y, Top + Height - X);
    }
    return {};
  }
  Integer TextAngle() const {
    // Degrees, indexed by the orientation's ordinal, so the entries must follow the order of the
    // enumeration.
    static constexpr Integer kAngles[] = {0, 180, 270, 90};
    return kAngles[static_cast<int>(Orientation)];
  }
  void Fill(TCanvas* Canvas, Integer X1, Integer Y1, Integer X2, Integer Y2) const {
    Canvas->FillRect(Map(X1, Y1, X2, Y2));
  }
  // A bar: in the canvas's brush (the bar colour) or as a shape.
  void Bar(TCanvas* Canvas, Integer X1, Integer Y1, Integer X2, Integer Y2) const {
    // Shapes do not use the canvas's brush, so the colour goes along with each call.
    if (Modules != nullptr) {
      Modules->FillRect(Map(X1, Y1, X2, Y2), BarColor);
    } else {
      Fill(Canvas, X1, Y1, X2, Y2);
    }
  }
  void Text(TCanvas* Canvas, Integer X, Integer Y, const std::string& Text) const {
    const TPoint at = MapPoint(X, Y);
    DrawRotatedText(Canvas, Canvas->Font(), at.X, Text, TextAngle(), at.Y);
  }
};

TrpDrawBarCode::TrpDrawBarCode(TComponent* AOwner) : TrpDrawCommand(AOwner), font_(std::make_unique<TrpFont>()) {
  // The published default of DataType is dtGraphic, so a stream that omits the property relies on
  // this value being set here.
  SetDataType(dtGraphic);
}

// Defined here because deleting the font through unique_ptr needs the complete TrpFont type.
TrpDrawBarCode::~TrpDrawBarCode() = default;

// Copies the settings into the command's own font; the caller keeps its object, and null leaves
// the font alone.
void TrpDrawBarCode::SetFont(TFont* Value) {
  if (Value != nullptr) font_->Assign(Value);
}

// Copies the settings but not the patterns and measured sizes, which each drawing or measuring
// call builds anew. A source of another class gets no further than the inherited part. The fields
// are set directly, so nothing the setters do takes place here.
void TrpDrawBarCode::Assign(TPersistent* Source) {
  TrpDrawCommand::Assign(Source);
  const auto* other = dynamic_cast<const TrpDrawBarCode*>(Source);
  if (other == nullptr || other == this) return;
  alignment_ = other->alignment_;
  addOnCode_ = other->addOnCode_;
  autoEncode_ = other->autoEncode_;
  autoSize_ = other->autoSize_;
  autoSizeFont_ = other->autoSizeFont_;
  barCodeType_ = other->barCodeType_;
  barColor_ = other->barColor_;
  barWidth_ = other->barWidth_;
  bearerBars_ = other->bearerBars_;
  calcCheckDigit_ = other->calcCheckDigit_;
  codeOK_ = other->codeOK_;
  color_ = other->color_;
  data_ = other->data_;
  font_->Assign(other->font_.get());
  orientation_ = other->orientation_;
  printHumanReadable_ = other->printHumanReadable_;
  transparent_ = other->transparent_;
  wideBarRatio_ = other->wideBarRatio_;
}

bool TrpDrawBarCode::IsVertical() const { return orientation_ == orTopToBottom || orientation_ == orBottomToTop; }

// The bars of a vertical symbol follow each other down the page, so their widths depend on the y
// resolution. On a 600 by 300 device a bar width of 0.01 inch is 6 pixels in a horizontal symbol
// and 3 in a vertical one.
Integer TrpDrawBarCode::ReadingResolution(TPoint Resolution) const {
  return IsVertical() ? Resolution.Y : Resolution.X;
}

// BuildPattern stores the text in faultMessage_ before calling this, so it is kept even when no
// box appears.
void TrpDrawBarCode::ReportError(const std::string& Text) const {
  // No box while a printer draws, nor off the interface thread (a background print).
  if (drawingToPrinter_ || GetCurrentThreadId() != MainThreadID()) return;
  MessageDlg(Text, mtInformation, TMsgDlgButtons{mbOK}, 0);
}

// Resolution is the one along the reading direction. The pattern is cleared before anything else,
// so that an early return leaves no bars from the previous data.
void TrpDrawBarCode::BuildPattern(Integer Resolution) {
  barPattern_.clear();
  // While codeOK_ is false the data is neither encoded nor reported again. faultMessage_ is
  // cleared after this test, so the reason for the earlier refusal stays readable.
  if (DrawBarCodeIsBlank(data_) || !codeOK_) return;
  faultMessage_.clear();
  TrpBarCodeOptions options;
  options.Type = barCodeType_;
  options.CalcCheckDigit = calcCheckDigit_;
  options.AutoEncode = autoEncode_;
  // Passed on unrounded: 0.01 inch at 203 pixels per inch is 2.03. The layout works with its own
  // rounded module, which would be 2.
  options.ModulePixels = static_cast<double>(MMThousandthsToInches(barWidth_)) * Resolution;
  options.WideBarRatio = wideBarRatio_;
  TrpBarCodeEncoding encoding = EncodeBarCode(options, data_);
  if (encoding.Message != 0) {
    faultMessage_ = FormatMessageText(encoding.Message, {std::string(1, static_cast<char>(encoding.Character))});
    ReportError(faultMessage_);
  }
  // The encoder's verdict replaces codeOK_ and so decides whether later calls encode at all and
  // whether Paint goes beyond the background.
  codeOK_ = encoding.Ok;
  barPattern_ = std::move(encoding.Pattern);
}

// An empty result is how the later steps know there is no supplement: LayOut then adds no width
// and Paint skips it. A code left over from a UPC or EAN type is thus ignored once the type
// changes.
void TrpDrawBarCode::BuildAddOnPattern(Integer Resolution) {
  addOnPattern_.clear();
  if (addOnCode_.empty() || !IsUpcEanBarCode(barCodeType_)) return;
  addOnPattern_ = EncodeAddOn(addOnCode_, static_cast<double>(MMThousandthsToInches(barWidth_)) * Resolution);
}

// Picks a font size from the symbol's height and shrinks it until the digits fit their place. The
// height is first converted to screen pixels: 600 device pixels at 600 per inch are 96 on a 96 per
// inch screen, and a factor of 0.2 then starts the search at 19. A resolution of 0 gives height 0
// instead of a division by zero.
void TrpDrawBarCode::FitFont(TCanvas* Canvas, Integer VerticalResolution, Integer Module) {
  const Integer height =
      VerticalResolution == 0 ? 0
                              : DrawBarCodeRound(static_cast<double>(ScreenPixelsPerInch()) / VerticalResolution * symbolHeight_);
  TFont* font = Canvas->Font();
  // TooWide measures with the canvas font, so it has to be asked again after each change of size.
  // The search stops at size 1 even if the text is still too wide.
  const auto fit = [&](double Factor, auto TooWide) {
    font->SetSize(DrawBarCodeRound(height * Factor));
    while (font->Size() > 1 && TooWide()) font->SetSize(font->Size() - 1);
  };
  const auto zero = [&] { return Canvas->TextWidth("0"); };
  // Estimates the width from the digit zero instead of measuring the text itself.
  const auto dataWide = [&] { return zero() * static_cast<Integer>(data_.size()) > symbolWidth_; };
  switch (barCodeType_) {
    case bcUPC_A: fit(0.2, [&] { return 5 * zero() > 36 * Module; }); break;
    case bcUPC_E: fit(0.2, [&] { return 6 * zero() > 42 * Module; }); break;
    // A digit is seven modules wide, so the six digits of one half have 42 modules and the four of
    // an EAN-8 half have 28.
    case bcEAN_13: fit(0.2, [&] { return Canvas->TextWidth("000000") > 42 * Module; }); break;
    case bcEAN_8: fit(0.2, [&] { return Canvas->TextWidth("0000") > 28 * Module; }); break;
    case bcInt2of5: fit(0.15, dataWide); break;
    case bcCode128: case bcCode39: case bcCodabar: case bcMSI: fit(0.25, dataWide); break;
    case bcPostnet: font->SetSize(height / 2); break;
    case bcFIM: break;
  }
  // The fitted size is stored back, so the Font property changes with it and the next layout
  // starts from it.
  font_->SetSize(font->Size());
}

// Works out margins, width, height and font, in that order, since each uses the ones before, and
// returns where the bars end. The patterns must already have been built for the same resolution.
Integer TrpDrawBarCode::LayOut(TCanvas* Canvas, TPoint Resolution, Integer Module) {
  const float inches = MMThousandthsToInches(barWidth_);
  const Integer along = ReadingResolution(Resolution);
  const auto patternLength = static_cast<Integer>(barPattern_.size());
  if (IsUpcEanBarCode(barCodeType_)) {
    // Nine modules on each side, where PaintText puts the digits that stand outside the bars.
    sideMargin_ = DrawBarCodeRound(static_cast<double>(inches) * 9 * Resolution.X);
  } else {
    // Interleaved 2 of 5 gets 3 percent of the pattern on each side, or 12 pixels for a pattern of
    // 400.
    sideMargin_ = barCodeType_ == bcInt2of5 ? DrawBarCodeRound(patternLength * 0.03) : 0;
  }
  symbolWidth_ = patternLength + 2 * sideMargin_;
  // The nine modules are the gap before the supplement; PaintAddOn uses the same figure to find
  // its start, so the two must change together.
  if (!addOnPattern_.empty()) symbolWidth_ += static_cast<Integer>(addOnPattern_.size()) + 9 * Module;

  // The automatic height covers the bars alone at this point; the text line is added further down.
  // For UPC-A with a bar width of 330, 330 * 73.85 is about 24.4 mm, or 288 pixels at 300 per
  // inch.
  if (autoSize_) {
    switch (barCodeType_) {
      case bcUPC_A: case bcUPC_E:
        symbolHeight_ = DrawBarCodeRound(
            static_cast<double>(MMThousandthsToInches(DrawBarCodeRound(barWidth_ * 73.85))) * along);
        break;
      case bcEAN_13: case bcEAN_8: symbolHeight_ = DrawBarCodeRound(patternLength * 0.85); break;
      case bcInt2of5: symbolHeight_ = DrawBarCodeRound(symbolWidth_ * 0.6); break;
      case bcCode128:
        // A quarter of an inch is the least height: at 300 per inch a symbol 600 pixels wide gets
        // 90, and one of 400 gets 75 instead of 60.
        symbolHeight_ = std::max(DrawBarCodeRound(symbolWidth_ * 0.15), DrawBarCodeRound(along * 0.25));
        break;
      case bcCode39: case bcCodabar: symbolHeight_ = DrawBarCodeRound(symbolWidth_ * 0.25); break;
      case bcPostnet: symbolHeight_ = DrawBarCodeRound(Resolution.Y * 0.125); break;
      case bcFIM: symbolHeight_ = 20 * Module; break;
      case bcMSI: symbolHeight_ = DrawBarCodeRound(symbolWidth_ * 0.2); break;
    }
    // Blank or refused data leaves an empty pattern, and the heights derived from it would be 0.
    symbolHeight_ = std::max(symbolHeight_, 5);
  } else {
    // The extent across the bars is the command's width when the symbol stands on end.
    symbolHeight_ = DrawBarCodeRound(static_cast<double>(MMThousandthsToInches(IsVertical() ? Width() : Height())) *
                                     Resolution.Y);
  }

  // The text measurements below use the canvas font, so it must have the device's resolution and
  // the command's font before FitFont and TextHeight run.
  TFont* font = Canvas->Font();
  font->SetPixelsPerInch(Resolution.Y);
  font->Assign(font_.get());
  // FitFont reads symbolWidth_ and symbolHeight_, so it comes after both are known and before the
  // text line is added to the height.
  if (autoSizeFont_ && codeOK_) FitFont(Canvas, Resolution.Y, Module);

  Integer barEnd = symbolHeight_;
  // With an automatic size the text goes below the bars; with a fixed size it takes its room from
  // them. For a height of 200 and text of 40, the bars end at 200 and the height becomes 250 in
  // the first case, and 160 and 210 in the second.
  if (printHumanReadable_) {
    const Integer textHeight = Canvas->TextHeight("0");
    if (autoSize_) {
      symbolHeight_ += textHeight;
    } else {
      barEnd = symbolHeight_ - textHeight;
    }
    symbolHeight_ += textHeight / 4;
  }
  return barEnd;
}

// The layout runs whether or not anything is drawn, so measuring and drawing give the same sizes.
// BuildPattern and BuildAddOnPattern must have been called for this resolution first.
void TrpDrawBarCode::DrawBarCode(TCanvas* Canvas, Integer Left, Integer Top, TPoint Resolution, bool DoDraw) {
  const Integer module =
      DrawBarCodeRound(static_cast<double>(MMThousandthsToInches(barWidth_)) * ReadingResolution(Resolution));
  Layout box;
  box.BarEnd = LayOut(Canvas, Resolution, module);
  // A frame stays the symbology's quiet zone away from the bars: beyond the symbol's own margin,
  // that much light is kept between the frame and the symbol at its start (and at its end, when
  // the box is sized to the symbol).
  frameClearance_ =
      Border()->Visible() ? std::max<Integer>(0, QuietZoneModules(barCodeType_) * module - sideMargin_) : 0;
  // Measuring ends here, with the results left in symbolWidth_, symbolHeight_ and frameClearance_.
  if (!DoDraw) return;
  const TrpBorderPositions sides = Border()->BorderPositions();
  // The symbol moves only along its reading direction, and only if the frame has a line on that
  // side. With a module of 3 pixels, Code 39 moves by 30, EAN-13 by 33 - 27 = 6, and UPC-A not at
  // all, since its margin already covers the zone.
  box.Left = Left + (!IsVertical() && sides.Contains(bpLeft) ? frameClearance_ : 0);
  box.Top = Top + (IsVertical() && sides.Contains(bpTop) ? frameClearance_ : 0);
  // symbolWidth_ runs along the bars' order, so the two extents change places for a vertical
  // symbol.
  box.Width = IsVertical() ? symbolHeight_ : symbolWidth_;
  box.Height = IsVertical() ? symbolWidth_ : symbolHeight_;
  box.Module = module;
  box.Orientation = orientation_;
  box.BarColor = barColor_;
  // Null except during DrawWithModuleShapes.
  box.Modules = moduleShapes_;
  Paint(Canvas, box);
}

// The order matters: the background must come before the bars it would otherwise cover. Refused
// data still gets its background, which leaves a plain box, or nothing when transparent.
void TrpDrawBarCode::Paint(TCanvas* Canvas, const Layout& Box) const {
  if (!transparent_) {
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(color_);
    Canvas->FillRect(TRect(Box.Left, Box.Top, Box.Left + Box.Width, Box.Top + Box.Height));
  }
  if (!codeOK_) return;
  Canvas->Pen()->SetWidth(1);
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Pen()->SetColor(barColor_);
  Canvas->Font()->SetColor(barColor_);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(barColor_);
  PaintBars(Canvas, Box);
  // Two bars, three modules thick, run along the top and bottom over the full width, side margins
  // included. They lie within the bars' height, so the symbol does not grow.
  if (bearerBars_) {
    Box.Bar(Canvas, 0, 0, symbolWidth_, 3 * Box.Module);
    Box.Bar(Canvas, 0, Box.BarEnd - 3 * Box.Module, symbolWidth_, Box.BarEnd);
  }
  if (printHumanReadable_) PaintText(Canvas, Box);
  if (!addOnPattern_.empty()) PaintAddOn(Canvas, Box);
}

void TrpDrawBarCode::PaintBars(TCanvas* Canvas, const Layout& Box) const {
  // Heights count from the top, so short Postnet bars start at 60 when the bars end at 100.
  const Integer shortBarTop = Box.BarEnd - DrawBarCodeRound(0.4 * Box.BarEnd);
  Integer x = sideMargin_;
  // Equal neighbouring pixels are gathered into one run, so that a bar is painted as one
  // rectangle: in "0011100" the bar starts 2 pixels in and is 3 wide. A '0' run only moves x on.
  for (std::size_t i = 0; i < barPattern_.size();) {
    std::size_t end = i;
    while (end < barPattern_.size() && barPattern_[end] == barPattern_[i]) ++end;
    const auto length = static_cast<Integer>(end - i);
    const char pixel = barPattern_[i];
    if (pixel != '0' && x <= symbolWidth_) {
      if (barCodeType_ == bcPostnet) {
        // In the pattern '2' marks a full bar and any other mark but '0' a short one. This differs
        // from the digit table, where '1' is the full bar.
        Box.Bar(Canvas, x, pixel == '2' ? 0 : shortBarTop, x + length, Box.BarEnd);
      } else if (IsUpcEanBarCode(barCodeType_)) {
        PaintUpcEanBar(Canvas, Box, x, x + length);
      } else {
        Box.Bar(Canvas, x, 0, x + length, Box.BarEnd);
      }
    }
    x += length;
    i = end;
  }
}

// Gives the stretches of the text line that hold digits, in pixels from the box's start.
// PaintUpcEanBar shortens bars by the same stretches in which PaintText writes, so both take them
// from here. Without text there are none, and no bar is shortened.
std::vector<std::pair<Integer, Integer>> TrpDrawBarCode::DigitBoxes(Integer Module) const {
  if (!printHumanReadable_) return {};
  const Integer n = Module;
  const Integer m = sideMargin_;
  switch (barCodeType_) {
    // In modules, a guard of 3 and the first digit's 7 put the start at 10; five digits of 7 reach
    // 45, the centre guard of 5 leads to 50, and five more digits reach 85. The last digit and the
    // end guard fill up to 95.
    case bcUPC_A: return {{m + 10 * n, m + 45 * n}, {m + 50 * n, m + 85 * n}};
    case bcUPC_E: return {{m + 3 * n, m + 42 * n + 3}};
    case bcEAN_13: return {{m + 3 * n, m + 45 * n}, {m + 50 * n, m + 92 * n}};
    // A guard of 3 and four digits of 7 reach 31; the centre guard of 5 leads to 36, and four more
    // digits to 64.
    case bcEAN_8: return {{m + 3 * n, m + 31 * n}, {m + 36 * n, m + 64 * n}};
    default: return {};
  }
}

// With BarEnd 200, a symbol height of 250 and a module of 3, the long bars end at 200 - 3 + 25 =
// 222.
void TrpDrawBarCode::PaintUpcEanBar(TCanvas* Canvas, const Layout& Box, Integer X1, Integer X2) const {
  // UPC/EAN bars reach into the text line, but not over the digits: the data bars under a digit
  // box end at the text line, so the guard bars (and UPC-A's outer digits) alone stay long.
  const Integer longBarEnd = Box.BarEnd - Box.Module + (symbolHeight_ - Box.BarEnd) / 2;
  // A run may cross the edge of a digit box and is then cut there. A run from 10 to 14 with a box
  // starting at 12 is painted long from 10 to 12 and short from 12 to 14. Each cut lies beyond x,
  // so the loop moves forward every time.
  Integer x = X1;
  while (x < X2) {
    Integer end = X2;
    Integer bottom = longBarEnd;
    for (const auto& [from, to] : DigitBoxes(Box.Module)) {
      if (x >= from && x < to) {
        end = std::min(end, to);
        bottom = Box.BarEnd;
      } else if (from > x) {
        end = std::min(end, from);
      }
    }
    Box.Bar(Canvas, x, 0, end, bottom);
    x = end;
  }
}

void TrpDrawBarCode::PaintText(TCanvas* Canvas, const Layout& Box) const {
  const Integer n = Box.Module;
  // Taken at the full font size, before outerDigits makes the font smaller for a while.
  const Integer boxHeight = Canvas->TextHeight("5");
  // A text box in the background colour from x1 to x2 (pixels from the box's start) under the
  // bars, and the digits written in it at Y.
  const auto boxed = [&](Integer X1, Integer X2, Integer Y, const std::string& Digits) {
    Canvas->Brush()->SetColor(color_);
    Box.Fill(Canvas, X1, Box.BarEnd, X2, Box.BarEnd + boxHeight);
    // The brush goes back to the bar colour because PaintAddOn, which runs after this, fills its
    // bars with it.
    Canvas->Brush()->SetColor(barColor_);
    Box.Text(Canvas, X1, Y, Digits);
  };
  // UPC-A and UPC-E: the number system and check digits outside the bars, two points smaller.
  const auto outerDigits = [&](const std::string& First) {
    TFont* font = Canvas->Font();
    const Integer size = font->Size();
    font->SetSize(size - 2);
    const Integer y = Box.BarEnd + Canvas->TextHeight("0") / 2;
    Box.Text(Canvas, 1, y, First);
    Box.Text(Canvas, symbolWidth_ - 1 - Canvas->TextWidth("0"), y, data_.empty() ? std::string{} : data_.substr(data_.size() - 1));
    // The size is restored for PaintAddOn, which measures and writes with the same canvas font.
    font->SetSize(size);
  };
  // Paint calls this only when text is wanted, so the UPC and EAN types have their boxes here.
  // Without that condition the list would be empty and the indexing below invalid.
  const auto digitBoxes = DigitBoxes(n);
  const auto boxedDigits = [&](std::size_t Index, Integer Y, const std::string& Digits) {
    boxed(digitBoxes[Index].first, digitBoxes[Index].second, Y, Digits);
  };
  switch (barCodeType_) {
    case bcUPC_A:
      // "012345678905" is split into 0 outside, 12345 and 67890 in the boxes, and 5 outside.
      boxedDigits(0, Box.BarEnd + n, DrawBarCodeDigits(data_, 1, 5));
      boxedDigits(1, Box.BarEnd + n, DrawBarCodeDigits(data_, 6, 5));
      outerDigits(DrawBarCodeDigits(data_, 0, 1));
      return;
    case bcUPC_E:
      boxedDigits(0, Box.BarEnd + n, DrawBarCodeDigits(data_, 0, 6));
      // UPC-E data does not hold the number system digit, so the 0 is written as a constant.
      outerDigits("0");
      return;
    case bcEAN_13:
      // "0012345678905" is split into 0 before the bars, then 012345 and 678905.
      boxedDigits(0, Box.BarEnd, DrawBarCodeDigits(data_, 1, 6));
      boxedDigits(1, Box.BarEnd, DrawBarCodeDigits(data_, 7, 6));
      Box.Text(Canvas, 1, Box.BarEnd, DrawBarCodeDigits(data_, 0, 1));
      return;
    case bcEAN_8:
      boxedDigits(0, Box.BarEnd, DrawBarCodeDigits(data_, 0, 4));
      boxedDigits(1, Box.BarEnd, DrawBarCodeDigits(data_, 4, 4));
      return;
    case bcFIM: return;
    default: break;
  }
  const std::string text = DrawBarCodeReadableText(barCodeType_, data_);
  // The room left over decides the start: a symbol of 300 with text of 100 starts at 200 for right
  // and 100 for centre. Text wider than the symbol makes this negative, and it then begins before
  // the symbol.
  const Integer free = symbolWidth_ - Canvas->TextWidth(text);
  const Integer x = alignment_ == taRightJustify ? free : alignment_ == taCenter ? free / 2 : 0;
  Box.Text(Canvas, x, Box.BarEnd, text);
}

// Paints the supplement to the right of the main symbol, with its digits above the bars instead of
// below. The start repeats LayOut's sum of margin, pattern and a gap of nine modules.
void TrpDrawBarCode::PaintAddOn(TCanvas* Canvas, const Layout& Box) const {
  const Integer start = sideMargin_ + static_cast<Integer>(barPattern_.size()) + 9 * Box.Module;
  // One text line is kept free above the bars, whether or not the digits are printed.
  const Integer top = Canvas->TextHeight("0");
  for (std::size_t i = 0; i < addOnPattern_.size(); ++i) {
    if (addOnPattern_[i] != '1') continue;
    const Integer x = start + static_cast<Integer>(i);
    // Each pixel column is painted by itself; neighbouring columns are not joined as in PaintBars.
    Box.Bar(Canvas, x, top, x + 1, Box.BarEnd);
  }
  if (printHumanReadable_) {
    const Integer end = start + static_cast<Integer>(addOnPattern_.size());
    Box.Text(Canvas, end - Canvas->TextWidth(addOnCode_), 0, addOnCode_);
  }
}

// Takes the resolution from the canvas's device and draws nothing; the sizes are left in the
// members for the caller to read.
void TrpDrawBarCode::MeasureOnCanvas(TCanvas* Canvas) {
  const TPoint resolution(GetDeviceCaps(Canvas->Handle(), LOGPIXELSX), GetDeviceCaps(Canvas->Handle(), LOGPIXELSY));
  BuildPattern(resolution.X);
  BuildAddOnPattern(resolution.X);
  DrawBarCode(Canvas, 0, 0, resolution, false);
}

// Sets the command's width and height to fit the symbol as the printer would draw it. Without a
// printer, given or global, it measures at screen resolution on the canvas of a temporary bitmap.
void TrpDrawBarCode::CalcSize(TObject* Printer) {
  auto* printer = dynamic_cast<TrpCustomPrinter*>(Printer != nullptr ? Printer : GetGlobalPrinter());
  TPoint resolution(ScreenPixelsPerInch(), ScreenPixelsPerInch());
  TBitmap bitmap;
  TCanvas* canvas = bitmap.Canvas();
  if (printer != nullptr) {
    printer->GetPixelsPerInch(resolution.X, resolution.Y);
    canvas = printer->GetCanvas();
    canvas->Font()->SetPixelsPerInch(resolution.Y);
  }
  const Integer along = ReadingResolution(resolution);
  BuildPattern(along);
  BuildAddOnPattern(along);
  DrawBarCode(canvas, 0, 0, resolution, false);
  // The symbol's length (along its bars' order) takes the frame's clearance at both ends.
  const Integer symbolLength = symbolWidth_ + 2 * frameClearance_;
  // Here across is the extent down the page and length the one along it. A symbol of 300 by 100
  // with a clearance of 10 comes to 320 wide and 100 high, or 100 wide and 320 high when vertical.
  const Integer across = IsVertical() ? symbolLength : symbolHeight_;
  const Integer length = IsVertical() ? symbolHeight_ : symbolLength;
  SetWidth(ToMMThousandths(static_cast<float>(length), utPrinterPixels, 0, printer));
  SetHeight(ToMMThousandths(static_cast<float>(across), utPrinterPixels, 1, printer));
}

// The drawing paths all end here. Only the top left corner of Rect is used, since the size follows
// from the symbol. The patterns are built anew each time because they are made of device pixels
// and fit one resolution only.
void TrpDrawBarCode::DrawInRect(TCanvas* Canvas, const TRect& Rect, TPoint Resolution) {
  const Integer along = ReadingResolution(Resolution);
  BuildPattern(along);
  BuildAddOnPattern(along);
  DrawBarCode(Canvas, Rect.Left, Rect.Top, Resolution, true);
}

// False tells the caller that the device is neither a printer nor a screen and that nothing was
// drawn.
bool TrpDrawBarCode::Draw(TrpDevice* Device) {
  if (dynamic_cast<TrpPrinterDevice*>(Device) != nullptr) return DrawToPrinter(Device);
  if (dynamic_cast<TrpScreenDevice*>(Device) != nullptr) return DrawToScreen(Device);
  return false;
}

bool TrpDrawBarCode::DrawToScreen(TrpDevice* Device) {
  // The metafile lives until the end of this statement, so the pointer is good for this call only.
  DrawBarCodeOnScreen(Device, this, AsMetafile().get());
  return true;
}

bool TrpDrawBarCode::DrawToPrinter(TrpDevice* Device) {
  WhileADeviceDraws([&] {
    // The helper picks canvas, rectangle and resolution and hands them to DrawInRect through the
    // callback.
    DrawBarCodeOnPrinter(Device, this, [this](TCanvas* Canvas, const TRect& Rect, TPoint Resolution) {
      DrawInRect(Canvas, Rect, Resolution);
    });
  });
  return true;
}

std::unique_ptr<TMetafile> TrpDrawBarCode::AsMetafile() {
  std::unique_ptr<TMetafile> metafile;
  // Recording counts as drawing on a device, so bad data met here opens no message box.
  WhileADeviceDraws([&] {
    metafile = RecordBarCodeMetafile(this, !transparent_, static_cast<unsigned>(color_),
                                     [this](TCanvas* Canvas, const TRect& Rect, TPoint Resolution) {
                                       DrawInRect(Canvas, Rect, Resolution);
                                     });
  });
  return metafile;
}

void TrpDrawBarCode::DrawWithModuleShapes(TCanvas* Canvas, const TRect& Rect, TPoint Resolution,
                                          IrpModuleShapes* Modules) {
  // Borrowed for this call and cleared by the scope exit even if drawing throws, so that later
  // drawing goes back to the canvas.
  moduleShapes_ = Modules;
  const ScopeExit drawn([&] { moduleShapes_ = nullptr; });
  DrawAtResolution(Canvas, Rect, Resolution);
}

void TrpDrawBarCode::DrawAtResolution(TCanvas* Canvas, const TRect& Rect, TPoint Resolution) {
  WhileADeviceDraws([&] {
    DrawWholeBarCode(Canvas, Rect, Resolution, this, !transparent_, static_cast<unsigned>(color_),
                     [this](TCanvas* Target, const TRect& Inside, TPoint At) { DrawInRect(Target, Inside, At); });
  });
}

// Runs Work with message boxes held back; the flag is cleared on an exception too. It is cleared,
// not put back to its former value, so calls must not be nested: the inner one would end the
// silence for the outer.
void TrpDrawBarCode::WhileADeviceDraws(const std::function<void()>& Work) {
  drawingToPrinter_ = true;
  const ScopeExit drawn([&] { drawingToPrinter_ = false; });
  Work();
}
