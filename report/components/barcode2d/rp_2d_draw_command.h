// TrpDraw2DBarCode: the draw command of a two-dimensional bar code on a page.
//
// The command keeps the symbol's settings; to measure or draw it makes a symbol object of its
// type (TrpSysToolsBarCodeFactory), copies the settings into it (CopyToSymbol) and lets it render
// at the resolution of the canvas it draws on.  Lengths of the command are thousandths of a
// millimetre; BarWidth, BarHeight and QuietZone are screen pixels, as the symbol keeps them.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/core/runtime/units.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control_types.h"
#include "report/components/barcode2d/rp_2d_maxicode.h"
#include "report/components/barcode2d/rp_2d_pdf417.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/types/rp_types.h"
#include "report/output/draw_commands/rp_resolution_drawing.h"

class TFont;
class TMetafile;

// Makes the symbol object of a bar code type, without owner; the caller owns it.
class TrpSysToolsBarCodeFactory {
 public:
  static std::unique_ptr<TrpStCustom2DBarcode> CreateBarCode(Trp2DBarCodeType Type);
};

class TrpDraw2DBarCode : public TrpDrawCommand, public IrpResolutionDrawing {
  PR_CLASS(TrpDraw2DBarCode, TrpDrawCommand)

 public:
  explicit TrpDraw2DBarCode(TComponent* AOwner);
  ~TrpDraw2DBarCode() override;
  // Every setting but BarHeightToWidth (which no component fills), the font by assignment.
  void Assign(TPersistent* Source) override;

  // Width and Height from the symbol: MaxiCode its control's size, PDF417 the symbol with its
  // quiet zone all round and the caption's line (or one more quiet zone without a caption).
  void CalcSize();
  void CopyToSymbol(TrpStCustom2DBarcode* Symbol) const;
  // Renders the symbol at the resolution of Canvas's device, its top-left corner at (X, Y).
  void DrawToCanvas(TCanvas* Canvas, Integer X, Integer Y) const;
  // A printer device draws the command with DrawToPrinter, the screen device with DrawToScreen;
  // any other device answers False and draws nothing.
  bool Draw(TrpDevice* Device) override;
  // On the printer device's canvas inside the command's rectangle and its border's lines, then the
  // device draws the border.  Always True.
  bool DrawToPrinter(TrpDevice* Device);
  // AsMetafile stretched into the rectangle the screen device gives the command.  Always True.
  bool DrawToScreen(TrpDevice* Device);
  // The command as a picture recorded for the "Screen" pseudo printer (the symbol inside the
  // border's lines, the border), owned by the caller.
  std::unique_ptr<TMetafile> AsMetafile() const;
  // The command whole at Canvas's resolution: the symbol inside the border's lines, the border.
  void DrawAtResolution(TCanvas* Canvas, const TRect& Rect, TPoint Resolution) override;
  // The same with the dark modules (MaxiCode's hexagons and rings too) as shapes to Modules.
  void DrawWithModuleShapes(TCanvas* Canvas, const TRect& Rect, TPoint Resolution, IrpModuleShapes* Modules) override;

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment Value) { alignment_ = Value; }
  bool AutoScale() const { return autoScale_; }
  void SetAutoScale(bool Value) { autoScale_ = Value; }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool Value) { autoSize_ = Value; }
  TColor BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(TColor Value) { backgroundColor_ = Value; }
  Trp2DBarCodeType BarCodeType() const { return barCodeType_; }
  void SetBarCodeType(Trp2DBarCodeType Value) { barCodeType_ = Value; }
  Integer BarHeight() const { return barHeight_; }
  void SetBarHeight(Integer Value) { barHeight_ = Value; }
  Integer BarHeightToWidth() const { return barHeightToWidth_; }
  void SetBarHeightToWidth(Integer Value) { barHeightToWidth_ = Value; }
  Integer BarWidth() const { return barWidth_; }
  void SetBarWidth(Integer Value) { barWidth_ = Value; }
  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& Value) { caption_ = Value; }
  TTextLayout CaptionLayout() const { return captionLayout_; }
  void SetCaptionLayout(TTextLayout Value) { captionLayout_ = Value; }
  Integer CarrierCountryCode() const { return carrierCountryCode_; }
  void SetCarrierCountryCode(Integer Value) { carrierCountryCode_ = Value; }
  std::string CarrierPostalCode() const { return carrierPostalCode_; }
  void SetCarrierPostalCode(const std::string& Value) { carrierPostalCode_ = Value; }
  Integer CarrierServiceClass() const { return carrierServiceClass_; }
  void SetCarrierServiceClass(Integer Value) { carrierServiceClass_ = Value; }
  TColor Color() const { return color_; }
  void SetColor(TColor Value) { color_ = Value; }
  std::string Data() const { return data_; }
  void SetData(const std::string& Value) { data_ = Value; }
  TStPDF417ECCLevels ECCLevel() const { return eccLevel_; }
  void SetECCLevel(TStPDF417ECCLevels Value) { eccLevel_ = Value; }
  bool ExtendedSyntax() const { return extendedSyntax_; }
  void SetExtendedSyntax(bool Value) { extendedSyntax_ = Value; }
  TFont* Font() const { return font_.get(); }
  void SetFont(TFont* Value);
  double HorPixelsPerMM() const { return horPixelsPerMM_; }
  void SetHorPixelsPerMM(double Value) { horPixelsPerMM_ = Value; }
  TStMaxiCodeMode Mode() const { return mode_; }
  void SetMode(TStMaxiCodeMode Value) { mode_ = Value; }
  Integer NumColumns() const { return numColumns_; }
  void SetNumColumns(Integer Value) { numColumns_ = Value; }
  Integer NumRows() const { return numRows_; }
  void SetNumRows(Integer Value) { numRows_ = Value; }
  Integer QuietZone() const { return quietZone_; }
  void SetQuietZone(Integer Value) { quietZone_ = Value; }
  bool RelativeBarHeight() const { return relativeBarHeight_; }
  void SetRelativeBarHeight(bool Value) { relativeBarHeight_ = Value; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool Value) { transparent_ = Value; }
  bool Truncated() const { return truncated_; }
  void SetTruncated(bool Value) { truncated_ = Value; }
  double VerPixelsPerMM() const { return verPixelsPerMM_; }
  void SetVerPixelsPerMM(double Value) { verPixelsPerMM_ = Value; }

 private:
  TAlignment alignment_ = taLeftJustify;
  bool autoScale_ = true;
  bool autoSize_ = true;
  TColor backgroundColor_ = 0xFFFFFF;
  Trp2DBarCodeType barCodeType_ = bcPDF417;
  Integer barHeight_ = 8;
  Integer barHeightToWidth_ = 0;
  Integer barWidth_ = 2;
  std::string caption_;
  TTextLayout captionLayout_ = tlBottom;
  Integer carrierCountryCode_ = 0;
  std::string carrierPostalCode_;
  Integer carrierServiceClass_ = 0;
  TColor color_ = 0;
  std::string data_;
  TStPDF417ECCLevels eccLevel_ = ecAuto;
  bool extendedSyntax_ = true;
  std::unique_ptr<TFont> font_;
  double horPixelsPerMM_ = 0;
  TStMaxiCodeMode mode_ = cmMode4;
  Integer numColumns_ = 0;
  Integer numRows_ = 0;
  Integer quietZone_ = 8;
  bool relativeBarHeight_ = false;
  bool transparent_ = false;
  bool truncated_ = false;
  double verPixelsPerMM_ = 0;

  // The symbol painted with its top-left corner At; its modules to Modules when set.
  void DrawSymbol(TCanvas* Canvas, TPoint At, IrpModuleShapes* Modules) const;
};

// rpBarCode2DDrawCmd: TrpDraw2DBarCode for streaming, registered once and removed at exit.
// rpBarCode2D: Trp2DBarCode and TrpDB2DBarCode among the report's components (and for streaming),
// removed at exit; it needs the report core's component registry (ReportCoreUnits) started first.
extern const Unit rpBarCode2DDrawCmdUnit;
extern const Unit rpBarCode2DUnit;
std::span<const Unit> Barcode2DUnits();
