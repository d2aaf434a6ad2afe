// The two-dimensional bar-code components: TrpCustom2DBarCode keeps a PDF417 or MaxiCode symbol's
// settings and fills a TrpDraw2DBarCode for each page it prints on; Trp2DBarCode prints the text of
// its Data, TrpDB2DBarCode the value of a pipeline field ("DB2DBarCode" at design time when the
// field cannot be read, nothing while printing).
//
// The component checks nothing itself: every change measures the symbol (the draw command's
// CalcSize), and the symbol's E2DBarcodeError passes out of the write with the written value kept.
// The component always takes the measured size, whatever AutoSize says.  BarWidth, BarHeight and
// QuietZone are screen pixels, as the symbol keeps them.
#pragma once

#include <string>

#include "report/components/barcode/rp_barcode_data_link.h"
#include "report/components/barcode2d/rp_2d_maxicode.h"
#include "report/components/barcode2d/rp_2d_pdf417.h"
#include "report/text/rp_custom_text.h"
#include "report/core/types/rp_types.h"

class TrpCustom2DBarCode : public TrpCustomComponent {
  PR_CLASS(TrpCustom2DBarCode, TrpCustomComponent)

 public:
  explicit TrpCustom2DBarCode(TComponent* AOwner);

  virtual std::string GetData() { return data_; }
  // "DB2DBarCode" for a data-aware component, else "2DBarCode".
  std::string GetDefaultData() const;

  bool AutoScale() const { return autoScale_; }
  void SetAutoScale(bool Value);
  TColor BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(TColor Value);
  Trp2DBarCodeType BarCodeType() const { return barCodeType_; }
  void SetBarCodeType(Trp2DBarCodeType Value);
  Integer BarHeight() const { return barHeight_; }
  void SetBarHeight(Integer Value);
  Integer BarWidth() const { return barWidth_; }
  void SetBarWidth(Integer Value);
  TTextLayout CaptionLayout() const { return captionLayout_; }
  void SetCaptionLayout(TTextLayout Value);
  Integer CarrierCountryCode() const { return carrierCountryCode_; }
  void SetCarrierCountryCode(Integer Value);
  const std::string& CarrierPostalCode() const { return carrierPostalCode_; }
  void SetCarrierPostalCode(const std::string& Value);
  Integer CarrierServiceClass() const { return carrierServiceClass_; }
  void SetCarrierServiceClass(Integer Value);
  const std::string& Data() const { return data_; }
  void SetData(const std::string& Value);
  TStPDF417ECCLevels ECCLevel() const { return eccLevel_; }
  void SetECCLevel(TStPDF417ECCLevels Value);
  bool ExtendedSyntax() const { return extendedSyntax_; }
  void SetExtendedSyntax(bool Value);
  double HorPixelsPerMM() const { return horPixelsPerMM_; }
  void SetHorPixelsPerMM(double Value);
  TStMaxiCodeMode Mode() const { return mode_; }
  void SetMode(TStMaxiCodeMode Value);
  Integer NumColumns() const { return numColumns_; }
  void SetNumColumns(Integer Value);
  Integer NumRows() const { return numRows_; }
  void SetNumRows(Integer Value);
  bool PrintHumanReadable() const { return printHumanReadable_; }
  void SetPrintHumanReadable(bool Value);
  Integer QuietZone() const { return quietZone_; }
  void SetQuietZone(Integer Value);
  bool RelativeBarHeight() const { return relativeBarHeight_; }
  void SetRelativeBarHeight(bool Value);
  bool Truncated() const { return truncated_; }
  void SetTruncated(bool Value);
  double VerPixelsPerMM() const { return verPixelsPerMM_; }
  void SetVerPixelsPerMM(double Value);

  void DoAutoSize() override;
  // The data when PrintHumanReadable, else empty.
  std::string GetCaption() override;
  void PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) override;

 private:
  // The change of Name: announced, stored, measured and signalled (nothing when unchanged).
  template <class T>
  void WriteSetting(const char* Name, T& Field, const T& Value);
  void WriteLength(const char* Name, Integer& Field, Integer Value);

  bool autoScale_ = true;
  TColor backgroundColor_ = 0xFFFFFF;
  Trp2DBarCodeType barCodeType_ = bcPDF417;
  Integer barHeight_ = 8;
  Integer barWidth_ = 2;
  TTextLayout captionLayout_ = tlBottom;
  Integer carrierCountryCode_ = 0;
  std::string carrierPostalCode_;
  Integer carrierServiceClass_ = 0;
  std::string data_;
  TStPDF417ECCLevels eccLevel_ = ecAuto;
  bool extendedSyntax_ = true;
  double horPixelsPerMM_ = 0;
  TStMaxiCodeMode mode_ = cmMode4;
  Integer numColumns_ = 0;
  Integer numRows_ = 0;
  bool printHumanReadable_ = true;
  Integer quietZone_ = 8;
  bool relativeBarHeight_ = false;
  bool truncated_ = false;
  double verPixelsPerMM_ = 0;
};

class Trp2DBarCode : public TrpCustom2DBarCode {
  PR_CLASS(Trp2DBarCode, TrpCustom2DBarCode)

 public:
  explicit Trp2DBarCode(TComponent* AOwner);
  // "Two" and the Name from its fourth character on (rp2DBarCode1 gives TwoDBarCode1), or a unique
  // user name when that is none.
  std::string GetDefaultUserName() override;
};

// A two-dimensional bar code of its field's value (report/components/barcode/rp_barcode_data_link.h).
class TrpDB2DBarCode : public TrpBarCodeDataLink<TrpCustom2DBarCode> {
  PR_CLASS(TrpDB2DBarCode, TrpCustom2DBarCode)

 public:
  explicit TrpDB2DBarCode(TComponent* AOwner);

  std::string GetData() override;
};
