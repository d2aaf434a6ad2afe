// The one-dimensional bar-code components: TrpCustomBarCode keeps a symbol's settings, checks its
// data against the symbology on every change (information boxes, never while printing or loading),
// sizes itself to the measured symbol (AutoSize) and fills a TrpDrawBarCode for each page it prints
// on.  TrpBarCode prints the data typed into it, TrpDBBarCode the value of a pipeline field (the
// symbology's sample data at design time when the field cannot be read, nothing while printing).
//
// Lengths: mmBarWidth in thousandths of a millimetre, BarWidth the same in the component's Units.
// The wide-to-narrow ratio is kept as if it were a length in inches (a ratio of 3 is stored as 3
// inches in thousandths of a millimetre), the form the stream carries in "mmWideBarRatio".
//
// While a stream is read every write only stores: the checks that depend on the symbology would
// otherwise judge a value against the type read after it.
#pragma once

#include <memory>
#include <string>

#include "report/components/barcode/rp_barcode_data_link.h"
#include "report/text/rp_custom_text.h"
#include "report/core/types/rp_types.h"

class TrpDrawBarCode;

class TrpCustomBarCode : public TrpCustomComponent {
  PR_CLASS(TrpCustomBarCode, TrpCustomComponent)

 public:
  explicit TrpCustomBarCode(TComponent* AOwner);
  ~TrpCustomBarCode() override;

  // Virtual operations added, in slot order.
  // An information box with Message, unless loading, printing or off the interface thread.
  virtual void ShowError(const std::string& Message);
  virtual std::string GetData();
  virtual void SetBarCodeType(TrpBarCodeType Value);

  // Whether Data suits the symbology; a reason is shown with ShowError (empty data: none).
  bool Validate(const std::string& Data);
  // Size changes wait while updates are open; the last EndUpdate sizes (or repaints) once.
  void BeginUpdate() { ++updateCount_; }
  void EndUpdate();

  const std::string& AddOnCode() const { return addOnCode_; }
  void SetAddOnCode(const std::string& Value);
  bool AutoEncode() const { return autoEncode_; }
  void SetAutoEncode(bool Value);
  bool AutoSizeFont() const { return autoSizeFont_; }
  void SetAutoSizeFont(bool Value);
  TrpBarCodeType BarCodeType() const { return barCodeType_; }
  TColor BarColor() const { return barColor_; }
  void SetBarColor(TColor Value);
  float BarWidth() const;
  void SetBarWidth(float Value);
  Integer mmBarWidth() const { return mmBarWidth_; }
  bool BearerBars() const { return bearerBars_; }
  void SetBearerBars(bool Value);
  bool CalcCheckDigit() const { return calcCheckDigit_; }
  void SetCalcCheckDigit(bool Value);
  // The data last written (TrpBarCode's Data; the data-aware one's last field value shown).
  const std::string& Data() const { return data_; }
  void SetData(const std::string& Value);
  TrpBarCodeOrientation Orientation() const { return orientation_; }
  void SetOrientation(TrpBarCodeOrientation Value);
  bool PrintHumanReadable() const { return printHumanReadable_; }
  void SetPrintHumanReadable(bool Value);
  float WideBarRatio() const;
  void SetWideBarRatio(float Value);
  Integer mmWideBarRatio() const { return mmWideBarRatio_; }

  void DoAutoSize() override;
  void FontChanged() override;
  std::string GetCaption() override { return GetData(); }
  std::string GetDefaultPropHint() override;
  void PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) override;
  // Besides the data link: a fixed Data its symbology refuses.
  void CheckReferences(TrpReferenceProblems& Problems) override;
  void SetAutoSize(bool Value) override;
  void SetCaption(const std::string& Value) override { SetData(Value); }

 protected:
  void DefineProperties(TFiler* Filer) override;

 private:
  // Why Data cannot be printed (the rules' message, or Code 128's encoder's), "" when it can or
  // when it is empty.
  std::string DataFault(const std::string& Data) const;
  // A value refused while printing, noted in the main report's RunProblems.
  void NoteRefusedData(const std::string& Data);
  // Refuses a write with Message (0: accepted); true when refused.
  bool Refuse(Integer Message);
  // The accepted change of Name: announced, stored by Store, sized and signalled.
  template <class Store>
  void ChangeProperty(const char* Name, Store store);

  std::string addOnCode_;
  bool autoEncode_ = false;
  bool autoSizeFont_ = true;
  TrpBarCodeType barCodeType_ = bcCode39;
  TColor barColor_ = 0;
  Integer mmBarWidth_ = 0;
  bool bearerBars_ = false;
  bool calcCheckDigit_ = true;
  std::string data_;
  TrpBarCodeOrientation orientation_ = orLeftToRight;
  bool printHumanReadable_ = true;
  Integer mmWideBarRatio_ = 0;
  Integer updateCount_ = 0;
  // Sizing fills the measuring command without showing the data's faults a second time.
  bool quiet_ = false;
  std::unique_ptr<TrpDrawBarCode, TObjectDeleter> sizingCommand_;
};

class TrpBarCode : public TrpCustomBarCode {
  PR_CLASS(TrpBarCode, TrpCustomBarCode)

 public:
  explicit TrpBarCode(TComponent* AOwner);
};

// A bar code of its field's value (rp_barcode_data_link.h).
class TrpDBBarCode : public TrpBarCodeDataLink<TrpCustomBarCode> {
  PR_CLASS(TrpDBBarCode, TrpCustomBarCode)

 public:
  explicit TrpDBBarCode(TComponent* AOwner);

  std::string GetData() override;
};
