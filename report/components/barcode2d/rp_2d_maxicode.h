// TrpStMaxiCodeBarcode: Code as a MaxiCode symbol, 33 rows of 30 hexagonal modules around a
// bull's-eye.
//
// Modes 2 and 3 carry a structured carrier message (postal code, country, class of service) in
// the primary message and Code in the secondary; modes 4, 5 and 6 carry Code in both, mode 5 with
// enhanced error correction.  Escapes in Code ("\065", "\C31", "\EOT", "\E000003", "\FS", "\GS",
// "\RS", "\NS", "\X41", "\\") are always read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "report/components/barcode2d/rp_2d_symbol.h"

PR_ENUM(TStMaxiCodeMode, cmMode2, cmMode3, cmMode4, cmMode5, cmMode6)

class TrpStMaxiCodeBarcode : public TrpStCustom2DBarcode {
  PR_CLASS(TrpStMaxiCodeBarcode, TrpStCustom2DBarcode)

 public:
  static constexpr int kMessageCodewords = 145;

  explicit TrpStMaxiCodeBarcode(TComponent* AOwner);

  TStMaxiCodeMode Mode() const { return mode_; }
  void SetMode(TStMaxiCodeMode Value);
  bool AutoScale() const { return autoScale_; }
  void SetAutoScale(bool Value);
  Integer CarrierCountryCode() const { return carrierCountryCode_; }
  void SetCarrierCountryCode(Integer Value);
  std::string CarrierPostalCode() const { return carrierPostalCode_; }
  void SetCarrierPostalCode(const std::string& Value);
  Integer CarrierServiceClass() const { return carrierServiceClass_; }
  void SetCarrierServiceClass(Integer Value);
  double HorPixelsPerMM() const { return horPixelsPerMM_; }
  void SetHorPixelsPerMM(double Value);
  double VerPixelsPerMM() const { return verPixelsPerMM_; }
  void SetVerPixelsPerMM(double Value);

  void SetBarWidth(Integer Value) override;
  void SetBarHeight(Integer Value) override;

  // The message codewords as encoded (at most 145 stored) and how many the text needed.
  std::vector<std::uint8_t> MessageCodewords() const { return {message_.begin(), message_.end()}; }
  int MessageLength() const { return messageLength_; }
  // The 144 symbol codewords: primary 0-19 (data 0-9, checks 10-19), secondary from 20.
  std::vector<std::uint8_t> SymbolCodewords() const { return {symbol_.begin(), symbol_.begin() + 144}; }
  // Hexagon width and height in pixels.
  double ModuleWidth() const { return wh_; }
  double ModuleHeight() const { return hh_; }

  void SetSizes(Integer HorizontalDPI, Integer VerticalDPI);
  void SetSizesForScreen();

  Integer CalcBarCodeWidth(Integer AvailableWidth) override;
  Integer CalcBarCodeHeight(Integer AvailableHeight) override;

 protected:
  void DrawBarcode() override;
  void GenerateCodewords() override;
  void BeforeLayout() override { SetSizesForScreen(); }
  void ScaleForResolution(double X, double Y, Integer HorizontalDPI, Integer VerticalDPI) override;
  void RestoreScreenResolution() override;

 private:
  class Encoder;

  bool CarrierMode() const { return mode_ == cmMode2 || mode_ == cmMode3; }
  void CheckSizesGiven(bool AutoScale, Integer BarWidth, Integer BarHeight, double Hor, double Ver) const;
  void PutCarrierMessage();
  void PutErrorCorrection(int SecondaryData);

  TStMaxiCodeMode mode_ = cmMode4;
  bool autoScale_ = true;
  Integer carrierCountryCode_ = 0;
  std::string carrierPostalCode_ = "000000000";
  Integer carrierServiceClass_ = 0;
  double horPixelsPerMM_ = 4;
  double verPixelsPerMM_ = 4;
  std::array<std::uint8_t, kMessageCodewords> message_{};
  int messageLength_ = 0;
  std::array<std::uint8_t, kMessageCodewords> symbol_{};
  double wh_ = 0;
  double hh_ = 0;
  double rowOverlap_ = 0;
  double oddRowOffset_ = 0;
  // The millimetre resolutions while a rendering for a device has scaled them.
  double screenHorPixelsPerMM_ = 0;
  double screenVerPixelsPerMM_ = 0;
};
