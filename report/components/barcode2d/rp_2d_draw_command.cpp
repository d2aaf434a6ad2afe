/*
 * Measures and draws a PDF417 or MaxiCode symbol as a command on a report page, and registers the
 * command and the two bar code components. The command holds plain settings; measuring and
 * painting each build a fresh symbol object, pour the settings into it through CopyToSymbol and
 * discard it afterwards. CalcSize turns the symbol's pixels into the command's Width and Height,
 * and DrawSymbol turns these back into pixels, so CalcSize has to run after the last change of a
 * setting that affects the size. Screen, printer, metafile and resolution drawing all end in
 * DrawSymbol.
 */
#include "report/components/barcode2d/rp_2d_draw_command.h"

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/pictures/metafile.h"
#include "report/components/barcode/rp_barcode_devices.h"
#include "report/components/barcode2d/rp_2d_barcode.h"
#include "report/core/printables/rp_component_registry.h"
#include "report/core/producer/rp_output_devices.h"
#include "report/core/types/rp_units.h"
#include "report/devices/screen/rp_screen_device.h"

// Every type other than bcMaxicode gives a PDF417 symbol, so a new type needs its own branch here
// and in CopyToSymbol. The null owner leaves the returned pointer as the sole owner.
std::unique_ptr<TrpStCustom2DBarcode> TrpSysToolsBarCodeFactory::CreateBarCode(Trp2DBarCodeType Type) {
  if (Type == bcMaxicode) return std::make_unique<TrpStMaxiCodeBarcode>(nullptr);
  return std::make_unique<TrpStPDF417Barcode>(nullptr);
}

// A new setting needs a line here, one in Assign and, if the symbol uses it, one in CopyToSymbol;
// without the last it is stored but has no effect on the drawing.
PR_PUBLISH(TrpDraw2DBarCode) {
  using C = TrpDraw2DBarCode;
  p.Property("Alignment", &C::Alignment, &C::SetAlignment).NoDefault();
  p.Property("AutoScale", &C::AutoScale, &C::SetAutoScale).NoDefault();
  p.Property("AutoSize", &C::AutoSize, &C::SetAutoSize).NoDefault();
  p.Property("BackgroundColor", &C::BackgroundColor, &C::SetBackgroundColor).Type(ColorTypeInfo()).NoDefault();
  p.Property("BarCodeType", &C::BarCodeType, &C::SetBarCodeType).NoDefault();
  p.Property("BarHeight", &C::BarHeight, &C::SetBarHeight).NoDefault();
  p.Property("BarHeightToWidth", &C::BarHeightToWidth, &C::SetBarHeightToWidth).NoDefault();
  p.Property("BarWidth", &C::BarWidth, &C::SetBarWidth).NoDefault();
  p.Property("Caption", &C::Caption, &C::SetCaption).NoDefault();
  p.Property("CaptionLayout", &C::CaptionLayout, &C::SetCaptionLayout).NoDefault();
  p.Property("CarrierCountryCode", &C::CarrierCountryCode, &C::SetCarrierCountryCode).NoDefault();
  p.Property("CarrierPostalCode", &C::CarrierPostalCode, &C::SetCarrierPostalCode).NoDefault();
  p.Property("CarrierServiceClass", &C::CarrierServiceClass, &C::SetCarrierServiceClass).NoDefault();
  p.Property("Color", &C::Color, &C::SetColor).Type(ColorTypeInfo()).NoDefault();
  p.Property("Data", &C::Data, &C::SetData).NoDefault();
  p.Property("ECCLevel", &C::ECCLevel, &C::SetECCLevel).NoDefault();
  p.Property("ExtendedSyntax", &C::ExtendedSyntax, &C::SetExtendedSyntax).NoDefault();
  p.Property("Font", &C::Font, &C::SetFont);
  p.Property("HorPixelsPerMM", &C::HorPixelsPerMM, &C::SetHorPixelsPerMM).NoDefault();
  p.Property("Mode", &C::Mode, &C::SetMode).NoDefault();
  p.Property("NumColumns", &C::NumColumns, &C::SetNumColumns).NoDefault();
  p.Property("NumRows", &C::NumRows, &C::SetNumRows).NoDefault();
  p.Property("QuietZone", &C::QuietZone, &C::SetQuietZone).NoDefault();
  p.Property("RelativeBarHeight", &C::RelativeBarHeight, &C::SetRelativeBarHeight).NoDefault();
  p.Property("Transparent", &C::Transparent, &C::SetTransparent).Default(false);
  p.Property("Truncated", &C::Truncated, &C::SetTruncated).NoDefault();
  p.Property("VerPixelsPerMM", &C::VerPixelsPerMM, &C::SetVerPixelsPerMM).NoDefault();
}

TrpDraw2DBarCode::TrpDraw2DBarCode(TComponent* AOwner) : TrpDrawCommand(AOwner), font_(std::make_unique<TFont>()) {}

TrpDraw2DBarCode::~TrpDraw2DBarCode() = default;

// Copies the content of Value into the command's own font object, so the caller keeps ownership of
// Value and Font() keeps returning the same pointer.
void TrpDraw2DBarCode::SetFont(TFont* Value) { font_->Assign(Value); }

void TrpDraw2DBarCode::Assign(TPersistent* Source) {
  TrpDrawCommand::Assign(Source);
  const auto* source = dynamic_cast<TrpDraw2DBarCode*>(Source);
  // A source of another class has passed through the inherited Assign by now; the bar code
  // settings then keep their values.
  if (source == nullptr) return;
  alignment_ = source->alignment_;
  autoScale_ = source->autoScale_;
  autoSize_ = source->autoSize_;
  backgroundColor_ = source->backgroundColor_;
  barCodeType_ = source->barCodeType_;
  barHeight_ = source->barHeight_;
  barWidth_ = source->barWidth_;
  caption_ = source->caption_;
  captionLayout_ = source->captionLayout_;
  carrierCountryCode_ = source->carrierCountryCode_;
  carrierPostalCode_ = source->carrierPostalCode_;
  carrierServiceClass_ = source->carrierServiceClass_;
  color_ = source->color_;
  data_ = source->data_;
  eccLevel_ = source->eccLevel_;
  extendedSyntax_ = source->extendedSyntax_;
  font_->Assign(source->font_.get());
  horPixelsPerMM_ = source->horPixelsPerMM_;
  mode_ = source->mode_;
  numColumns_ = source->numColumns_;
  numRows_ = source->numRows_;
  quietZone_ = source->quietZone_;
  relativeBarHeight_ = source->relativeBarHeight_;
  transparent_ = source->transparent_;
  truncated_ = source->truncated_;
  verPixelsPerMM_ = source->verPixelsPerMM_;
}

// The settings shared by both symbol types go through the base class; the casts then choose those
// of one type. Thus ECCLevel or NumRows has no influence on a MaxiCode symbol, nor Mode or the
// carrier fields on a PDF417 one. Symbol is borrowed and changed in place.
void TrpDraw2DBarCode::CopyToSymbol(TrpStCustom2DBarcode* Symbol) const {
  Symbol->SetAlignment(alignment_);
  Symbol->SetBackgroundColor(backgroundColor_);
  Symbol->SetBarHeight(barHeight_);
  Symbol->SetBarWidth(barWidth_);
  Symbol->SetCaptionLayout(captionLayout_);
  Symbol->SetCode(data_);
  Symbol->SetExtendedSyntax(extendedSyntax_);
  Symbol->SetRelativeBarHeight(relativeBarHeight_);
  Symbol->SetQuietZone(quietZone_);
  Symbol->SetCaption(caption_);
  Symbol->SetColor(color_);
  Symbol->SetFont(font_.get());
  if (auto* pdf417 = dynamic_cast<TrpStPDF417Barcode*>(Symbol)) {
    pdf417->SetECCLevel(eccLevel_);
    pdf417->SetNumColumns(numColumns_);
    pdf417->SetNumRows(numRows_);
    pdf417->SetTruncated(truncated_);
  } else if (auto* maxiCode = dynamic_cast<TrpStMaxiCodeBarcode*>(Symbol)) {
    maxiCode->SetAutoScale(autoScale_);
    maxiCode->SetCarrierCountryCode(carrierCountryCode_);
    maxiCode->SetCarrierPostalCode(carrierPostalCode_);
    maxiCode->SetCarrierServiceClass(carrierServiceClass_);
    maxiCode->SetHorPixelsPerMM(horPixelsPerMM_);
    maxiCode->SetMode(mode_);
    maxiCode->SetVerPixelsPerMM(verPixelsPerMM_);
  }
}

void TrpDraw2DBarCode::CalcSize() {
  // The bitmap is never painted on; it only supplies a canvas on which the caption's height can be
  // measured in the symbol's font.
  const auto bitmap = std::make_unique<TBitmap>();
  const auto symbol = TrpSysToolsBarCodeFactory::CreateBarCode(barCodeType_);
  CopyToSymbol(symbol.get());
  bitmap->Canvas()->Font()->Assign(symbol->Font());
  // No caption, no text line: the quiet zone takes its place.
  const Integer captionHeight = caption_.empty() ? quietZone_ : bitmap->Canvas()->TextHeight(caption_);
  Integer width = 0, height = 0;
  // The MaxiCode size already stands in the control, so neither the quiet zone nor the caption
  // height is added to it.
  if (barCodeType_ == bcMaxicode) {
    width = symbol->Width();
    height = symbol->Height();
  } else {
    // Widening to Int64 before multiplying and adding keeps large settings from overflowing
    // Integer ahead of SaturatedLength. With a quiet zone of 8, no caption and a symbol of 100 by
    // 60 pixels, the width is 100 + 16 = 116 and the height 8 + 60 + 16 = 84; a caption 13 pixels
    // high makes the height 89.
    width = SaturatedLength(Int64{symbol->BarCodeWidth()} + 2 * Int64{quietZone_});
    height = SaturatedLength(Int64{captionHeight} + symbol->BarCodeHeight() + 2 * Int64{quietZone_});
  }
  // The third argument is 0 for the width and 1 for the height; DrawSymbol must use the same
  // values for the way back.
  SetWidth(ToMMThousandths(static_cast<float>(width), utScreenPixels, 0, nullptr));
  SetHeight(ToMMThousandths(static_cast<float>(height), utScreenPixels, 1, nullptr));
}

void TrpDraw2DBarCode::DrawToCanvas(TCanvas* Canvas, Integer X, Integer Y) const {
  DrawSymbol(Canvas, TPoint{X, Y}, nullptr);
}

void TrpDraw2DBarCode::DrawSymbol(TCanvas* Canvas, TPoint At, IrpModuleShapes* Modules) const {
  const auto symbol = TrpSysToolsBarCodeFactory::CreateBarCode(barCodeType_);
  // The bounds start at 0, 0 because the position on the canvas travels separately in At. The
  // casts cut off a fraction of a pixel, so 116.7 becomes 116.
  symbol->SetBounds(0, 0, static_cast<Integer>(FromMMThousandths(Width(), utScreenPixels, 0, nullptr)),
                    static_cast<Integer>(FromMMThousandths(Height(), utScreenPixels, 1, nullptr)));
  CopyToSymbol(symbol.get());
  // Must precede PaintToCanvas, which does the drawing. Modules is null for ordinary drawing and
  // stays the caller's object.
  symbol->SetModuleShapes(Modules, At);
  symbol->PaintToCanvas(Canvas, At);
}

bool TrpDraw2DBarCode::Draw(TrpDevice* Device) {
  if (dynamic_cast<TrpPrinterDevice*>(Device) != nullptr) return DrawToPrinter(Device);
  if (dynamic_cast<TrpScreenDevice*>(Device) != nullptr) return DrawToScreen(Device);
  return false;
}

bool TrpDraw2DBarCode::DrawToScreen(TrpDevice* Device) {
  // The temporary metafile lives until this call returns and is then freed, so the callee must not
  // keep the pointer.
  DrawBarCodeOnScreen(Device, this, AsMetafile().get());
  return true;
}

bool TrpDraw2DBarCode::DrawToPrinter(TrpDevice* Device) {
  // Only the corner of Rect is used: the symbol's size comes from the command's Width and Height,
  // so a different Rect moves the symbol without scaling it.
  DrawBarCodeOnPrinter(Device, this, [this](TCanvas* Canvas, const TRect& Rect, TPoint /*Resolution*/) {
    DrawToCanvas(Canvas, Rect.Left, Rect.Top);
  });
  return true;
}

std::unique_ptr<TMetafile> TrpDraw2DBarCode::AsMetafile() const {
  return RecordBarCodeMetafile(this, false, 0, [this](TCanvas* Canvas, const TRect& Rect, TPoint /*Resolution*/) {
    DrawToCanvas(Canvas, Rect.Left, Rect.Top);
  });
}

void TrpDraw2DBarCode::DrawAtResolution(TCanvas* Canvas, const TRect& Rect, TPoint Resolution) {
  // Shares the path with shape collection, so both place the symbol alike.
  DrawWithModuleShapes(Canvas, Rect, Resolution, nullptr);
}

void TrpDraw2DBarCode::DrawWithModuleShapes(TCanvas* Canvas, const TRect& Rect, TPoint Resolution,
                                            IrpModuleShapes* Modules) {
  DrawWholeBarCode(Canvas, Rect, Resolution, this, false, 0,
                   [this, Modules](TCanvas* Target, const TRect& Inside, TPoint) {
                     // Inside is the rectangle handed back by DrawWholeBarCode, not the Rect
                     // passed in; using Rect here would ignore the room kept for the border's
                     // lines.
                     DrawSymbol(Target, TPoint{Inside.Left, Inside.Top}, Modules);
                   });
}

const Unit rpBarCode2DDrawCmdUnit = {"rpBarCode2DDrawCmd", [] { RegisterClass(TrpDraw2DBarCode::StaticClass()); },
                                     [] { UnRegisterClass(TrpDraw2DBarCode::StaticClass()); }};

namespace {

// The components' place on the designer's palettes.
constexpr Integer k2DBarCodePalettePosition = 10;

}  // namespace

// Both components share one palette position but sit on different pages. They are removed in the
// reverse order of their registration.
const Unit rpBarCode2DUnit = {"rpBarCode2D",
                              [] {
                                RegisterReportComponent(Trp2DBarCode::StaticClass(), "Standard Components",
                                                        k2DBarCodePalettePosition, 0, "2DBarCode", 0);
                                RegisterReportComponent(TrpDB2DBarCode::StaticClass(), "Data Components",
                                                        k2DBarCodePalettePosition, 0, "DB2DBarCode", 0);
                              },
                              [] {
                                UnregisterReportComponent(TrpDB2DBarCode::StaticClass());
                                UnregisterReportComponent(Trp2DBarCode::StaticClass());
                              }};

// The array is static because the span merely points to it; a local array would be gone when the
// caller reads it. The draw command's unit is listed ahead of the components that create such
// commands.
std::span<const Unit> Barcode2DUnits() {
  static const Unit kUnits[] = {rpBarCode2DDrawCmdUnit, rpBarCode2DUnit};
  return kUnits;
}
