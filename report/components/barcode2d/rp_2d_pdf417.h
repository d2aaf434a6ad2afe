// TrpStPDF417Barcode: Code as a PDF417 symbol.
//
// Encoding chooses text, byte and numeric compaction segment by segment, the error-correction
// level (automatic by the codeword count unless set) and the rows and columns (automatic unless
// set), then appends the Reed-Solomon check codewords.  A symbol never holds more than 928
// codewords (rows × columns), the most readers take.  Escapes in the data ("\065", "\C900",
// "\G000001", "\X41", "\\") are read in text compaction.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "report/components/barcode2d/rp_2d_symbol.h"

PR_ENUM(TStPDF417ECCLevels, ecAuto, ecLevel0, ecLevel1, ecLevel2, ecLevel3, ecLevel4, ecLevel5, ecLevel6, ecLevel7,
        ecLevel8)

class TrpStPDF417Barcode : public TrpStCustom2DBarcode {
  PR_CLASS(TrpStPDF417Barcode, TrpStCustom2DBarcode)

 public:
  static constexpr int kMaxCodewords = 2701;
  static constexpr int kMaxSymbolCodewords = 928;

  explicit TrpStPDF417Barcode(TComponent* AOwner);

  TStPDF417ECCLevels ECCLevel() const { return static_cast<TStPDF417ECCLevels>(eccLevel_ + 1); }
  void SetECCLevel(TStPDF417ECCLevels Value);
  Integer NumColumns() const { return numColumns_; }
  void SetNumColumns(Integer Value);
  Integer NumRows() const { return numRows_; }
  void SetNumRows(Integer Value);
  bool Truncated() const { return truncated_; }
  void SetTruncated(bool Value);

  void SetBarWidth(Integer Value) override;
  void SetBarHeight(Integer Value) override;
  void SetBarHeightToWidth(Integer Value) override;
  void SetRelativeBarHeight(bool Value) override;

  // The layout the last encoding chose, and its rows × columns codewords in drawing order: the
  // length descriptor, the data, the 900 padding, the check codewords.
  Integer Rows() const { return rows_; }
  Integer Columns() const { return columns_; }
  Integer Level() const { return level_; }
  std::vector<std::uint16_t> SymbolCodewords() const;

  Integer CalcBarCodeWidth(Integer AvailableWidth) override;
  Integer CalcBarCodeHeight(Integer AvailableHeight) override;

 protected:
  void DrawBarcode() override;
  void GenerateCodewords() override;

 private:
  class Encoder;

  void ChooseLayout(int Count, int CheckCount);

  Integer eccLevel_ = -1;
  Integer numColumns_ = 0;
  Integer numRows_ = 0;
  bool truncated_ = false;
  std::array<std::uint16_t, kMaxCodewords> codewords_{};
  int count_ = 1;
  Integer rows_ = 3;
  Integer columns_ = 1;
  Integer level_ = 2;
};
