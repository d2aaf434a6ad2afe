/*
 * Keeps a bar code's settings and turns them into a draw command. A typical setter asks the rules
 * for a fault, then announces, stores, sizes and signals the change; while a stream is read,
 * checks and sizing are skipped. Printing and measuring share one path: PropertiesToDrawCommand
 * copies the settings, fetches the data through the virtual GetData and records whether it is
 * valid, and DoAutoSize runs it on a private command to learn the symbol's size. updateCount_
 * holds sizing back during grouped changes. The data-aware component differs in where GetData
 * finds its text.
 */
#include "report/components/barcode/rp_barcode.h"

#include <utility>

#include "platform/classes/filers/filer.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/filers/writer.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/variant/variant.h"
#include "platform/os/system/thread.h"
#include "platform/ui/dialogs/message_dialogs.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/pictures/bitmap.h"
#include "report/components/barcode/rp_barcode_encoders.h"
#include "report/components/barcode/rp_barcode_rules.h"
#include "report/components/barcode/rp_draw_barcode.h"
#include "report/core/data/rp_custom_data_pipeline.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/formats/rp_display_format.h"
#include "report/core/pages/rp_border.h"
#include "report/core/printables/rp_font.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/types/rp_messages.h"
#include "report/core/types/rp_reader_utils.h"
#include "report/core/types/rp_units.h"
#include "report/output/printer/rp_printer.h"

PR_IMPLEMENT_CLASS(TrpCustomBarCode)

// Both components publish the same settings in the same order; only the data's source differs.
#define PR_PUBLISH_BAR_CODE(C, DataProperties)                                                                  \
  PR_PUBLISH(C) {                                                                                               \
    p.Property("Anchors", &C::Anchors, &C::SetAnchors).Default(TrpAnchors{atLeft, atTop});                      \
    p.Property("AddOnCode", &C::AddOnCode, &C::SetAddOnCode);                                                   \
    p.Property("AutoEncode", &C::AutoEncode, &C::SetAutoEncode).Default(false);                                 \
    p.Property("AutoSizeFont", &C::AutoSizeFont, &C::SetAutoSizeFont).Default(true);                            \
    p.Property("BarCodeType", &C::BarCodeType, &C::SetBarCodeType).NoDefault();                                 \
    p.Property("BarColor", &C::BarColor, &C::SetBarColor).Type(ColorTypeInfo()).NoDefault();                    \
    p.Property("BarWidth", &C::BarWidth, &C::SetBarWidth).Stored(false);                                        \
    p.Property("BearerBars", &C::BearerBars, &C::SetBearerBars).Default(false);                                 \
    p.Property("Border", &C::Border, &C::SetBorder);                                                            \
    p.Property("CalcCheckDigit", &C::CalcCheckDigit, &C::SetCalcCheckDigit).Default(true);                      \
    DataProperties;                                                                                             \
    p.Property("Orientation", &C::Orientation, &C::SetOrientation).Default(orLeftToRight);                      \
    p.Property("PrintHumanReadable", &C::PrintHumanReadable, &C::SetPrintHumanReadable).Default(true);          \
    p.Property("WideBarRatio", &C::WideBarRatio, &C::SetWideBarRatio).Stored(false);                            \
    p.Property("Alignment", &C::Alignment, &C::SetAlignment).Default(taLeftJustify);                            \
    p.Property("AutoSize", &C::AutoSize, &C::SetAutoSize).Default(true);                                        \
    p.Property("Color", &C::Color, &C::SetColor).Type(ColorTypeInfo()).Default(TColor(0xFFFFFF));               \
    p.Property("Font", &C::Font, &C::SetFont);                                                                  \
    p.Property("OnDrawCommandClick", &C::OnDrawCommandClick);                                                   \
    p.Property("OnDrawCommandCreate", &C::OnDrawCommandCreate);                                                 \
    p.Property("ReprintOnOverFlow", &C::ReprintOnOverFlow, &C::SetReprintOnOverFlow).Default(false);            \
    p.Property("Transparent", &C::Transparent, &C::SetTransparent).Default(false);                              \
    p.Property("Visible", &C::Visible, &C::SetVisible).Default(true);                                           \
    p.Property("Left", &C::Left, &C::SetLeft).Stored(false);                                                    \
    p.Property("Top", &C::Top, &C::SetTop).Stored(false);                                                       \
    p.Property("Width", &C::Width, &C::SetWidth).Stored(false);                                                 \
    p.Property("Height", &C::Height, &C::SetHeight).Stored(false);                                              \
  }

PR_PUBLISH_BAR_CODE(TrpBarCode, p.Property("Data", &TrpBarCode::Data, &TrpBarCode::SetData))
PR_PUBLISH_BAR_CODE(TrpDBBarCode,
                    p.Property("DataField", &TrpDBBarCode::DataField, &TrpDBBarCode::SetDataField);
                    p.Property("DataPipeline", &TrpDBBarCode::DataPipeline, &TrpDBBarCode::SetDataPipeline)
                        .Stored(false))

namespace {

constexpr Integer kBarCodePropHintMessage = 694;

// One inch is 25400 thousandths of a millimetre, so 0.01 gives 254.
Integer BarCodeInches(float Inches) { return ToMMThousandths(Inches, utInches, 0, nullptr); }

}  // namespace

// --- TrpCustomBarCode ----------------------------------------------------------------------------

TrpCustomBarCode::TrpCustomBarCode(TComponent* AOwner) : TrpCustomComponent(AOwner) {
  // The open update holds DoAutoSize back while font and bounds are being set. The count is later
  // put to 0 directly, not through EndUpdate, so construction ends without a sizing or a repaint.
  updateCount_ = 1;
  mmBarWidth_ = BarCodeInches(0.01f);
  // The default ratio of 3 is kept as 3 * 25400 = 76200.
  mmWideBarRatio_ = BarCodeInches(3);
  data_ = "Barcode";
  Font()->SetName("Courier New");
  StoreBounds(mmLeft(), mmTop(), BarCodeInches(1.53f), BarCodeInches(0.5083f));
  SetAutoSizeDirect(true);
  updateCount_ = 0;
  SetDrawCommandClass(TrpDrawBarCode::StaticClass());
  SetDefaultPropName("Data");
}

TrpCustomBarCode::~TrpCustomBarCode() = default;

void TrpCustomBarCode::ShowError(const std::string& Message) {
  if (IsReadingOrLoading() || IsPrinting() || quiet_) return;
  // A background print generates off the interface thread: no box there either.
  if (GetCurrentThreadId() != MainThreadID()) return;
  MessageDlg(Message, mtInformation, TMsgDlgButtons{mbOK}, 0);
}

std::string TrpCustomBarCode::GetData() { return data_; }

// The verdict is returned even when ShowError stays silent, which is how PropertiesToDrawCommand
// gets its CodeOK while printing.
bool TrpCustomBarCode::Validate(const std::string& Data) {
  std::string message;
  const bool valid = ValidateBarCodeData(barCodeType_, Data, calcCheckDigit_, message);
  if (!message.empty()) ShowError(message);
  return valid;
}

void TrpCustomBarCode::CheckReferences(TrpReferenceProblems& Problems) {
  TrpCustomComponent::CheckReferences(Problems);
  if (IsDataAware()) return;   // its values come from the records: checked as they print
  const std::string fault = DataFault(data_);
  if (!fault.empty()) AddReferenceProblem(Problems, this, "Data", data_, fault);
}

std::string TrpCustomBarCode::DataFault(const std::string& Data) const {
  std::string message;
  if (!ValidateBarCodeData(barCodeType_, Data, calcCheckDigit_, message) || barCodeType_ != bcCode128) return message;
  // Code 128 is checked by its encoder, as the draw command encodes it.
  TrpBarCodeOptions options;
  options.Type = barCodeType_;
  options.CalcCheckDigit = calcCheckDigit_;
  options.AutoEncode = autoEncode_;
  // One pixel per module is enough, because only the encoder's message is wanted and nothing is
  // drawn.
  options.ModulePixels = 1;
  // The encoder works on a copy, so the caller's text stays as it was.
  std::string data = Data;
  const TrpBarCodeEncoding encoding = EncodeBarCode(options, data);
  if (encoding.Message == 0) return {};
  return FormatMessageText(encoding.Message, {std::string(1, static_cast<char>(encoding.Character))});
}

// Takes the place of the information box during a print run. DataFault checks the value again
// because Validate hands back only a verdict, not the message.
void TrpCustomBarCode::NoteRefusedData(const std::string& Data) {
  TrpCustomReport* report = GetMainReport();
  const std::string fault = DataFault(Data);
  if (report != nullptr && !fault.empty()) AddReferenceProblem(report->RunProblems(), this, "Data", Data, fault);
}

// With nested updates, a count of 2 drops to 1 and returns; only the step to 0 acts. An extra call
// at 0 keeps the count at 0 but still sizes or repaints. DoAutoSize asks for the repaint itself,
// so the else branch serves components without AutoSize.
void TrpCustomBarCode::EndUpdate() {
  if (updateCount_ > 0) --updateCount_;
  if (updateCount_ != 0) return;
  if (AutoSize()) DoAutoSize();
  else InvalidateDesignControl();
}

bool TrpCustomBarCode::Refuse(Integer Message) {
  if (Message == 0) return false;
  ShowError(LoadMessageText(Message));
  return true;
}

// The order matters: PropertyChanging runs while the old value is still in place, and DoAutoSize
// must follow the store because it measures with the new one. While a stream is read DoAutoSize
// returns at once, but Change is still called.
template <class Store>
void TrpCustomBarCode::ChangeProperty(const char* Name, Store store) {
  PropertyChanging(Name);
  store();
  DoAutoSize();
  Change();
}

void TrpCustomBarCode::SetBarCodeType(TrpBarCodeType Value) {
  if (Value == barCodeType_) return;
  PropertyChanging("BarCodeType");
  // The setters below size on their own; with an update open those calls return at once, so the
  // symbol is not measured with half of its settings changed.
  BeginUpdate();
  barCodeType_ = Value;
  // From a stream only the type is taken: sample data and default width would otherwise overwrite
  // values already read.
  if (IsReadingOrLoading()) {
    EndUpdate();
    Change();
    return;
  }
  // Runs on every way out, also when a setter throws; a count left above 0 would block sizing from
  // then on.
  const ScopeExit endUpdate([&] {
    EndUpdate();
    Change();
  });
  // The old data may not suit the new type, so a sample replaces it. This has to come after
  // barCodeType_ is stored, because SetData validates against that field.
  SetData(BarCodeSampleData(Value, calcCheckDigit_, IsDataAware()));
  if (Value == bcPostnet || Value == bcFIM) {
    SetAutoSize(true);
    SetPrintHumanReadable(false);
  }
  // Written straight to the field, without the setter's rule check and signals; the Change at
  // scope exit covers it.
  if (IsUpcEanBarCode(Value)) autoSizeFont_ = true;
  // SetAutoEncode accepts true only when the stored type is already Code 128.
  if (Value == bcCode128) SetAutoEncode(true);
  mmBarWidth_ = BarCodeDefaultBarWidth(Value);
  DoAutoSize();
}

void TrpCustomBarCode::SetAddOnCode(const std::string& Value) {
  if (Value == addOnCode_) return;
  if (!IsReadingOrLoading() && Refuse(AddOnCodeFault(barCodeType_, Value))) return;
  ChangeProperty("AddOnCode", [&] { addOnCode_ = Value; });
}

void TrpCustomBarCode::SetAutoEncode(bool Value) {
  // AutoEncode is published before BarCodeType, so a stream in that order brings it while the type
  // is still the default bcCode39, and the test below would drop a true value. Outside a stream,
  // true for another type is ignored without a box.
  if (IsReadingOrLoading()) {
    autoEncode_ = Value;
    return;
  }
  if (Value == autoEncode_ || (Value && barCodeType_ != bcCode128)) return;
  ChangeProperty("AutoEncode", [&] { autoEncode_ = Value; });
}

void TrpCustomBarCode::SetAutoSize(bool Value) {
  // The rule is asked only about a real change, so writing the present value again never brings up
  // a box.
  if (!IsReadingOrLoading() && Value != AutoSize() && Refuse(AutoSizeFault(barCodeType_, Value))) return;
  TrpCustomComponent::SetAutoSize(Value);
}

void TrpCustomBarCode::SetAutoSizeFont(bool Value) {
  if (Value == autoSizeFont_) return;
  if (!IsReadingOrLoading() && Refuse(AutoSizeFontFault(barCodeType_, Value))) return;
  ChangeProperty("AutoSizeFont", [&] { autoSizeFont_ = Value; });
}

void TrpCustomBarCode::SetBarColor(TColor Value) {
  if (Value == barColor_) return;
  PropertyChanging("BarColor");
  barColor_ = Value;
  // barColor_ is stored first, so when the font's change comes back through FontChanged the two
  // colours already agree and nothing is copied back.
  if (Font()->Color() != Value) Font()->SetColor(Value);
  InvalidateDesignControl();
  Change();
}

float TrpCustomBarCode::BarWidth() const { return MMThousandthsToUnits(mmBarWidth_, Units(), 0); }

void TrpCustomBarCode::SetBarWidth(float Value) {
  const Integer width = UnitsToMMThousandths(Units(), 0, Value);
  // Compared after conversion, so two values that round to the same stored width count as no
  // change.
  if (width == mmBarWidth_) return;
  if (!IsReadingOrLoading()) {
    const Integer fault = BarWidthFault(width);
    if (fault != 0) {
      // The limit as typed in the component's Units: 0.004 or 0.1 inch, seven significant digits.
      const double perInch = MMThousandthsToUnits(BarCodeInches(1), Units(), 0);
      // With Units in millimetres perInch is about 25.4, and the limits read 0.1016 and 2.54;
      // seven digits hide the rounding error of the float conversion.
      const double limit = (fault == 427 ? 0.004 : 0.1) * perInch;
      ShowError(FormatMessageText(fault, {FloatToStrF(limit, ffGeneral, 7, 0)}));
      return;
    }
  }
  ChangeProperty("BarWidth", [&] { mmBarWidth_ = width; });
}

void TrpCustomBarCode::SetBearerBars(bool Value) {
  if (Value == bearerBars_) return;
  if (!IsReadingOrLoading() && Refuse(BearerBarsFault(barCodeType_, Value))) return;
  ChangeProperty("BearerBars", [&] { bearerBars_ = Value; });
}

void TrpCustomBarCode::SetCalcCheckDigit(bool Value) {
  if (Value == calcCheckDigit_) return;
  ChangeProperty("CalcCheckDigit", [&] { calcCheckDigit_ = Value; });
  // The data is judged again because the check-digit setting is part of the rule. The new setting
  // stays even when the data now fails; the user is only told.
  if (!IsReadingOrLoading()) Validate(data_);
}

// Data that fails its check is kept all the same, after the box. The refusal takes effect later,
// when PropertiesToDrawCommand passes CodeOK as false and DoAutoSize leaves the bounds alone.
void TrpCustomBarCode::SetData(const std::string& Value) {
  if (Value == data_) return;
  PropertyChanging("Data");
  data_ = Value;
  if (!IsReadingOrLoading()) {
    Validate(data_);
    DoAutoSize();
  }
  // For a data-aware component the text only mirrors a field's value and is no setting of its own,
  // so it is not signalled as a change.
  if (!IsDataAware()) Change();
}

void TrpCustomBarCode::SetOrientation(TrpBarCodeOrientation Value) {
  if (Value == orientation_) return;
  ChangeProperty("Orientation", [&] { orientation_ = Value; });
}

void TrpCustomBarCode::SetPrintHumanReadable(bool Value) {
  if (Value == printHumanReadable_) return;
  ChangeProperty("PrintHumanReadable", [&] { printHumanReadable_ = Value; });
}

float TrpCustomBarCode::WideBarRatio() const { return MMThousandthsToUnits(mmWideBarRatio_, utInches, 0); }

void TrpCustomBarCode::SetWideBarRatio(float Value) {
  // Written as !(Value > 0) so that NaN is turned away too; Value <= 0 would let it through.
  if (!(Value > 0) || Value == WideBarRatio()) return;
  ChangeProperty("WideBarRatio", [&] { mmWideBarRatio_ = BarCodeInches(Value); });
}

// The other half of the link in SetBarColor: a colour set on the font becomes the bar colour,
// keeping bars and text alike.
void TrpCustomBarCode::FontChanged() {
  if (barColor_ != Font()->Color()) barColor_ = Font()->Color();
  TrpCustomComponent::FontChanged();
}

std::string TrpCustomBarCode::GetDefaultPropHint() { return LoadMessageText(kBarCodePropHintMessage); }

void TrpCustomBarCode::PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) {
  TrpCustomComponent::PropertiesToDrawCommand(DrawCommand);
  auto* command = dynamic_cast<TrpDrawBarCode*>(DrawCommand);
  if (command == nullptr) return;
  command->SetAlignment(Alignment());
  command->SetAddOnCode(addOnCode_);
  command->SetAutoEncode(autoEncode_);
  command->SetAutoSize(AutoSize());
  command->SetAutoSizeFont(autoSizeFont_);
  command->SetBarCodeType(barCodeType_);
  command->SetBarColor(barColor_);
  command->SetBarWidth(mmBarWidth_);
  command->SetBearerBars(bearerBars_);
  command->SetCalcCheckDigit(calcCheckDigit_);
  command->SetColor(Color());
  // Read once, since GetData may go to the pipeline; the command, the check and the run's note
  // must all see the same text.
  const std::string data = GetData();
  command->SetData(data);
  command->SetCodeOK(Validate(data));
  if (IsPrinting()) NoteRefusedData(data);
  command->SetFont(Font());
  command->SetOrientation(orientation_);
  command->SetPrintHumanReadable(printHumanReadable_);
  command->SetTransparent(Transparent());
  command->SetWideBarRatio(WideBarRatio());
  // DoAutoSize sets this rectangle before it calls here, so a measuring command starts from the
  // component's present size.
  const TRect& rect = PrintRect();
  command->SetLeft(rect.Left);
  command->SetTop(rect.Top);
  command->SetWidth(rect.Right - rect.Left);
  command->SetHeight(rect.Bottom - rect.Top);
  // Measuring encodes: Code 128's faults go through ShowError, which knows when not to show them.
  command->SetDrawingToPrinter(true);
  command->CalcSize(GetPrinter());
  command->SetDrawingToPrinter(false);
  // Read only after CalcSize, because the encoding done there is what can leave a message.
  if (!command->FaultMessage().empty()) ShowError(command->FaultMessage());
}

// Fills the private command, measures it in printer pixels, converts the result to thousandths of
// a millimetre and sets the bounds. Does nothing while a stream is read or an update is open, so
// the stored size survives loading. The repaint at the end is asked for even when no size was
// taken.
void TrpCustomBarCode::DoAutoSize() {
  if (IsReadingOrLoading() || updateCount_ > 0) return;
  if (AutoSize()) {
    // Created at the first sizing and reused after that; the component owns it.
    if (!sizingCommand_) sizingCommand_.reset(NewObject<TrpDrawBarCode>(nullptr));
    SetPrintRect(TRect{0, 0, mmWidth(), mmHeight()});
    quiet_ = true;
    {
      // Restored even if filling the command throws; quiet_ left at true would silence later boxes
      // as well.
      const ScopeExit speakAgain([&] { quiet_ = false; });
      PropertiesToDrawCommand(sizingCommand_.get());
    }
    sizingCommand_->SetDrawRect(TRect{0, 0, spWidth(), spHeight()});
    TObject* printer = GetPrinter();
    auto* printerObject = dynamic_cast<TrpCustomPrinter*>(printer);
    TBitmap bitmap;
    sizingCommand_->SetDrawingToPrinter(true);
    // Without a printer the canvas of a temporary bitmap serves for measuring.
    sizingCommand_->MeasureOnCanvas(printerObject != nullptr ? printerObject->GetCanvas() : bitmap.Canvas());
    sizingCommand_->SetDrawingToPrinter(false);
    // Refused data has no symbol to measure, so the component keeps its last size.
    if (sizingCommand_->CodeOK()) {
      const float along = static_cast<float>(sizingCommand_->SymbolWidth());
      const float across = static_cast<float>(sizingCommand_->SymbolHeight());
      // The command measures along and across the bars' row, whatever the orientation. A symbol
      // 300 along and 100 across gets width 300 and height 100 when horizontal, but width 100 and
      // height 300 when it runs top to bottom or bottom to top.
      const bool vertical = orientation_ == orTopToBottom || orientation_ == orBottomToTop;
      const Integer width = ToMMThousandths(vertical ? across : along, utPrinterPixels, 0, printerObject);
      const Integer height = ToMMThousandths(vertical ? along : across, utPrinterPixels, 1, printerObject);
      SetBounds(mmLeft(), mmTop(), width, height);
    }
  }
  InvalidateDesignControl();
}

namespace {

// The narrow bar's width read from a stream: a length (rp_reader_utils.h; a float an old writer
// stored is truncated), and one BarWidth takes, 0.004 to 0.1 inch.  A width no symbol can have
// printed an empty bar code.
Integer ReadBarWidth(TReader* Reader) {
  const Integer width = TrpHReaderUtils::ReadLength(Reader);
  // Fault 427 is a width below the lower limit and 428 one above the upper, the same codes
  // SetBarWidth tests. The messages give the limits in the stream's own unit, where 0.1 inch is
  // 2540.
  if (BarWidthFault(width) == 427)
    TrpHReaderUtils::RefuseValue(width, "is below the narrowest bar (at least " + IntToStr(MinBarCodeBarWidth()) +
                                            " thousandths of a millimetre)");
  if (BarWidthFault(width) == 428)
    TrpHReaderUtils::RefuseValue(width, "is beyond the widest bar (at most " + IntToStr(MaxBarCodeBarWidth()) +
                                            " thousandths of a millimetre)");
  return width;
}

// The wide-bar ratio, stored as if it were a length in inches: a length, and above 0 (as
// WideBarRatio takes it).
Integer ReadWideBarRatio(TReader* Reader) {
  // A ratio of 2.5 arrives as 2.5 * 25400 = 63500.
  const Integer ratio = TrpHReaderUtils::ReadLength(Reader);
  if (ratio <= 0) TrpHReaderUtils::RefuseValue(ratio, "is no ratio above 0");
  return ratio;
}

}  // namespace

// BarWidth and WideBarRatio are published as not stored; these two integers carry them instead,
// free of rounding through Units. Each is written when there is no ancestor or when it differs
// from the ancestor's. The readers set the fields directly, so loading neither sizes nor signals.
void TrpCustomBarCode::DefineProperties(TFiler* Filer) {
  TrpCustomComponent::DefineProperties(Filer);
  const auto* ancestor = dynamic_cast<const TrpCustomBarCode*>(Filer->Ancestor());
  Filer->DefineProperty(
      "mmBarWidth", [this](TReader* r) { mmBarWidth_ = ReadBarWidth(r); },
      [this](TWriter* w) { w->WriteInteger(mmBarWidth_); },
      ancestor == nullptr || ancestor->mmBarWidth_ != mmBarWidth_);
  Filer->DefineProperty(
      "mmWideBarRatio", [this](TReader* r) { mmWideBarRatio_ = ReadWideBarRatio(r); },
      [this](TWriter* w) { w->WriteInteger(mmWideBarRatio_); },
      ancestor == nullptr || ancestor->mmWideBarRatio_ != mmWideBarRatio_);
}

// --- TrpBarCode ----------------------------------------------------------------------------------

TrpBarCode::TrpBarCode(TComponent* AOwner) : TrpCustomBarCode(AOwner) {}

// --- TrpDBBarCode --------------------------------------------------------------------------------

TrpDBBarCode::TrpDBBarCode(TComponent* AOwner) : TrpBarCodeDataLink(AOwner) {}

// Gives the field's value as display text. With no valid data link the sample stands in at design
// time, while a print run gets an empty text so that no sample reaches paper.
std::string BarCodeFieldText(TrpComponent* Component, const std::string& Sample) {
  if (!Component->IsDataLinkValid()) return Component->IsPrinting() ? std::string{} : Sample;
  TrpDataPipeline* pipeline = Component->DataPipeline();
  const std::string& field = Component->DataField();
  TrpDataType dataType = dtString;
  try {
    dataType = pipeline->GetFieldDataType(field);
  } catch (const Exception&) {
    // A field whose type cannot be had is formatted as a string; the value is still tried below.
    dataType = dtString;
  }
  try {
    const Variant value = pipeline->GetFieldValue(field);
    return value.IsNull() ? std::string{} : FormatDisplayValue({}, dataType, value);
  } catch (const Exception& error) {
    // Only data, conversion and variant errors end here as an empty text; other exceptions go on
    // to the caller.
    if (dynamic_cast<const EDataError*>(&error) == nullptr && dynamic_cast<const EConvertError*>(&error) == nullptr &&
        dynamic_cast<const EVariantError*>(&error) == nullptr)
      throw;
    // A data or conversion error also cancels the run, whereas a variant error merely leaves this
    // value empty.
    if (dynamic_cast<const EVariantError*>(&error) == nullptr) Component->CancelRun(error);
    return {};
  }
}

// The sample is built on every call, but BarCodeFieldText uses it only when the link is not valid
// and nothing is printing.
std::string TrpDBBarCode::GetData() {
  return BarCodeFieldText(this, BarCodeSampleData(BarCodeType(), CalcCheckDigit(), true));
}

bool BarCodeFollowsField(const TrpPrintable* Component) {
  return Component->HasState(kStateDesign) && !Component->IsPrinting() &&
         !Component->ComponentState().Contains(csDestroying);
}

bool IsBarCodeDataLinkOperation(Byte Operation) {
  return Operation == kNotifyRemove || Operation == kNotifyDataLinkChanged;
}

// Silent while a stream is read, as the setters' checks are. Otherwise the pipeline is told with
// kNotifyDataLinkChanged, one of the two operations IsBarCodeDataLinkOperation recognises, before
// the change is signalled.
void BarCodeDataFieldSet(TrpPrintable* Component) {
  const TComponentState state = Component->ComponentState();
  if (state.Contains(csReading) || state.Contains(csLoading)) return;
  Component->Notify(Component->DataPipeline(), kNotifyDataLinkChanged);
  Component->Change();
}
