/*
 * Keeps the settings of a two-dimensional bar code component, publishes them for streaming and
 * holds the component's bounds to the size of the symbol they describe. A changed setting is
 * announced, stored, measured and then reported as changed. Measuring uses a temporary draw
 * command: DoAutoSize has PropertiesToDrawCommand fill it, which ends in CalcSize, and copies the
 * resulting width and height back. Nothing is measured during loading. The two concrete classes
 * share all this and differ in where GetData finds the text, in the component itself or in a
 * pipeline field.
 */
#include "report/components/barcode2d/rp_2d_barcode.h"

#include <memory>

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/graphics/colors.h"
#include "report/components/barcode/rp_barcode.h"
#include "report/components/barcode2d/rp_2d_draw_command.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/pages/rp_border.h"
#include "report/core/printables/rp_font.h"
#include "report/core/types/rp_reader_utils.h"

PR_IMPLEMENT_CLASS(TrpCustom2DBarCode)

// Both components publish the same settings in the same order; only the data's source differs.
#define PR_PUBLISH_2D_BAR_CODE(C, DataProperty)                                                                 \
  PR_PUBLISH(C) {                                                                                               \
    p.Property("Alignment", &C::Alignment, &C::SetAlignment).Default(taLeftJustify);                            \
    p.Property("AutoScale", &C::AutoScale, &C::SetAutoScale).Default(true);                                     \
    p.Property("AutoSize", &C::AutoSize, &C::SetAutoSize).Default(true);                                        \
    p.Property("BackgroundColor", &C::BackgroundColor, &C::SetBackgroundColor)                                  \
        .Type(ColorTypeInfo())                                                                                  \
        .Default(TColor(0xFFFFFF));                                                                             \
    p.Property("BarCodeType", &C::BarCodeType, &C::SetBarCodeType).NoDefault();                                 \
    p.Property("BarHeight", &C::BarHeight, &C::SetBarHeight).Default(2);                                        \
    p.Property("BarWidth", &C::BarWidth, &C::SetBarWidth).Default(2);                                           \
    p.Property("Border", &C::Border, &C::SetBorder);                                                            \
    p.Property("CaptionLayout", &C::CaptionLayout, &C::SetCaptionLayout).Default(tlBottom);                     \
    p.Property("CarrierCountryCode", &C::CarrierCountryCode, &C::SetCarrierCountryCode).Default(0);             \
    p.Property("CarrierPostalCode", &C::CarrierPostalCode, &C::SetCarrierPostalCode).NoDefault();               \
    p.Property("CarrierServiceClass", &C::CarrierServiceClass, &C::SetCarrierServiceClass).Default(0);          \
    p.Property("Color", &C::Color, &C::SetColor).Type(ColorTypeInfo()).Default(TColor(0xFFFFFF));               \
    DataProperty;                                                                                               \
    p.Property("ECCLevel", &C::ECCLevel, &C::SetECCLevel).Default(ecAuto);                                      \
    p.Property("ExtendedSyntax", &C::ExtendedSyntax, &C::SetExtendedSyntax).Default(true);                      \
    p.Property("Font", &C::Font, &C::SetFont);                                                                  \
    p.Property("HorPixelsPerMM", &C::HorPixelsPerMM, &C::SetHorPixelsPerMM).NoDefault();                        \
    p.Property("Mode", &C::Mode, &C::SetMode).Default(cmMode4);                                                 \
    p.Property("NumColumns", &C::NumColumns, &C::SetNumColumns).Default(0);                                     \
    p.Property("NumRows", &C::NumRows, &C::SetNumRows).Default(0);                                              \
    p.Property("PrintHumanReadable", &C::PrintHumanReadable, &C::SetPrintHumanReadable).Default(true);          \
    p.Property("QuietZone", &C::QuietZone, &C::SetQuietZone).Default(8);                                        \
    p.Property("RelativeBarHeight", &C::RelativeBarHeight, &C::SetRelativeBarHeight).Default(false);            \
    p.Property("Truncated", &C::Truncated, &C::SetTruncated).Default(false);                                    \
    p.Property("VerPixelsPerMM", &C::VerPixelsPerMM, &C::SetVerPixelsPerMM).NoDefault();                        \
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

PR_PUBLISH_2D_BAR_CODE(Trp2DBarCode, p.Property("Data", &Trp2DBarCode::Data, &Trp2DBarCode::SetData))
PR_PUBLISH_2D_BAR_CODE(TrpDB2DBarCode,
                       p.Property("DataField", &TrpDB2DBarCode::DataField, &TrpDB2DBarCode::SetDataField);
                       p.Property("DataPipeline", &TrpDB2DBarCode::DataPipeline, &TrpDB2DBarCode::SetDataPipeline)
                           .Stored(false))

// --- TrpCustom2DBarCode --------------------------------------------------------------------------

TrpCustom2DBarCode::TrpCustom2DBarCode(TComponent* AOwner) : TrpCustomComponent(AOwner) {
  // True is also the published default of AutoSize, so a template that leaves the property out
  // keeps this value.
  SetAutoSizeDirect(true);
  // The bars' colour: black, though the stream's default is white.
  SetColor(clBlack);
  // PropertiesToDrawCommand casts to this class; a command of another class would receive the
  // base's settings only.
  SetDrawCommandClass(TrpDraw2DBarCode::StaticClass());
  SetDefaultPropName("Data");
}

// Supplies the starting text that both derived constructors hand to SetData, and the text
// SetBarCodeType goes back to when the type changes.
std::string TrpCustom2DBarCode::GetDefaultData() const { return IsDataAware() ? "DB2DBarCode" : "2DBarCode"; }

// The common path of the plain setters. Name must be the published property's name, as it is
// passed on to PropertyChanging. Field and Value must have exactly the same type, or T cannot be
// deduced. The template's body is visible in this source file alone, so its callers belong here
// too.
template <class T>
void TrpCustom2DBarCode::WriteSetting(const char* Name, T& Field, const T& Value) {
  // An equal value ends the call with no notice and no measuring: setting BarWidth to 2 when it is
  // already 2 does nothing, while 3 runs all the steps below.
  if (Field == Value) return;
  // Comes before the assignment, so whoever is notified can still read the old value.
  PropertyChanging(Name);
  Field = Value;
  // The bounds are brought up to date before Change, so that whatever reacts to Change finds the
  // new size. During loading this call returns at once, but Change still runs.
  DoAutoSize();
  Change();
}

void TrpCustom2DBarCode::SetAutoScale(bool Value) { WriteSetting("AutoScale", autoScale_, Value); }
// Even a setting that is only a colour takes the common path, so it costs a full measuring as
// well.
void TrpCustom2DBarCode::SetBackgroundColor(TColor Value) {
  WriteSetting("BackgroundColor", backgroundColor_, Value);
}
// Written out instead of using WriteSetting because the data has to be replaced between storing
// the type and measuring; otherwise the size would be that of the old text.
void TrpCustom2DBarCode::SetBarCodeType(Trp2DBarCodeType Value) {
  if (Value == barCodeType_) return;
  PropertyChanging("BarCodeType");
  barCodeType_ = Value;
  // Outside loading, a new type discards the current text. Code that sets both must therefore set
  // the type first: SetData("123") followed by a change of type leaves "2DBarCode" in a
  // Trp2DBarCode. A template being read keeps its own data.
  if (!IsReadingOrLoading()) data_ = GetDefaultData();
  DoAutoSize();
  Change();
}
// A length of the symbol (screen pixels) read from a template goes through the length check.
void TrpCustom2DBarCode::WriteLength(const char* Name, Integer& Field, Integer Value) {
  // Runs before the comparison in WriteSetting, so a value equal to the current one is checked
  // too. Values set outside loading skip the check.
  if (IsReadingOrLoading()) TrpHReaderUtils::CheckScreenPixels(Value);
  WriteSetting(Name, Field, Value);
}

void TrpCustom2DBarCode::SetBarHeight(Integer Value) { WriteLength("BarHeight", barHeight_, Value); }
void TrpCustom2DBarCode::SetBarWidth(Integer Value) { WriteLength("BarWidth", barWidth_, Value); }
void TrpCustom2DBarCode::SetCaptionLayout(TTextLayout Value) { WriteSetting("CaptionLayout", captionLayout_, Value); }
void TrpCustom2DBarCode::SetCarrierCountryCode(Integer Value) {
  WriteSetting("CarrierCountryCode", carrierCountryCode_, Value);
}
void TrpCustom2DBarCode::SetCarrierPostalCode(const std::string& Value) {
  WriteSetting("CarrierPostalCode", carrierPostalCode_, Value);
}
void TrpCustom2DBarCode::SetCarrierServiceClass(Integer Value) {
  WriteSetting("CarrierServiceClass", carrierServiceClass_, Value);
}
// Differs from WriteSetting in its last step only, where a data-aware component is treated
// separately.
void TrpCustom2DBarCode::SetData(const std::string& Value) {
  if (Value == data_) return;
  PropertyChanging("Data");
  data_ = Value;
  DoAutoSize();
  // A data-aware component is still measured again when its text changes, but does not report the
  // change.
  if (!IsDataAware()) Change();
}
void TrpCustom2DBarCode::SetECCLevel(TStPDF417ECCLevels Value) { WriteSetting("ECCLevel", eccLevel_, Value); }
void TrpCustom2DBarCode::SetExtendedSyntax(bool Value) { WriteSetting("ExtendedSyntax", extendedSyntax_, Value); }
// Doubles are compared exactly, so a difference in the last binary digit already counts as a
// change and measures the symbol again.
void TrpCustom2DBarCode::SetHorPixelsPerMM(double Value) { WriteSetting("HorPixelsPerMM", horPixelsPerMM_, Value); }
void TrpCustom2DBarCode::SetMode(TStMaxiCodeMode Value) { WriteSetting("Mode", mode_, Value); }
void TrpCustom2DBarCode::SetNumColumns(Integer Value) { WriteSetting("NumColumns", numColumns_, Value); }
void TrpCustom2DBarCode::SetNumRows(Integer Value) { WriteSetting("NumRows", numRows_, Value); }
// Changes the caption handed to the draw command, so the symbol has to be measured again with or
// without its text.
void TrpCustom2DBarCode::SetPrintHumanReadable(bool Value) {
  WriteSetting("PrintHumanReadable", printHumanReadable_, Value);
}
void TrpCustom2DBarCode::SetQuietZone(Integer Value) { WriteLength("QuietZone", quietZone_, Value); }
void TrpCustom2DBarCode::SetRelativeBarHeight(bool Value) {
  WriteSetting("RelativeBarHeight", relativeBarHeight_, Value);
}
void TrpCustom2DBarCode::SetTruncated(bool Value) { WriteSetting("Truncated", truncated_, Value); }
void TrpCustom2DBarCode::SetVerPixelsPerMM(double Value) { WriteSetting("VerPixelsPerMM", verPixelsPerMM_, Value); }

// The caption is the same text the symbol encodes, or empty when the readable line is off.
std::string TrpCustom2DBarCode::GetCaption() { return printHumanReadable_ ? GetData() : std::string{}; }

// Serves measuring as well as drawing, so a new setting that affects the symbol must be copied
// here or the command will not know of it. The base's settings go first.
void TrpCustom2DBarCode::PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) {
  TrpCustomComponent::PropertiesToDrawCommand(DrawCommand);
  auto* command = dynamic_cast<TrpDraw2DBarCode*>(DrawCommand);
  if (command == nullptr) return;
  command->SetAlignment(Alignment());
  command->SetAutoScale(autoScale_);
  command->SetAutoSize(AutoSize());
  command->SetBackgroundColor(backgroundColor_);
  command->SetBarCodeType(barCodeType_);
  command->SetBarHeight(barHeight_);
  command->SetBarWidth(barWidth_);
  command->SetCaption(GetCaption());
  command->SetCaptionLayout(captionLayout_);
  command->SetCarrierCountryCode(carrierCountryCode_);
  command->SetCarrierPostalCode(carrierPostalCode_);
  command->SetCarrierServiceClass(carrierServiceClass_);
  command->SetColor(Color());
  // Goes through GetData rather than data_, so that TrpDB2DBarCode can supply its field's text.
  command->SetData(GetData());
  command->SetECCLevel(eccLevel_);
  command->SetExtendedSyntax(extendedSyntax_);
  command->SetFont(Font());
  command->SetHorPixelsPerMM(horPixelsPerMM_);
  command->SetMode(mode_);
  command->SetNumColumns(numColumns_);
  command->SetNumRows(numRows_);
  command->SetQuietZone(quietZone_);
  command->SetRelativeBarHeight(relativeBarHeight_);
  command->SetTransparent(Transparent());
  command->SetTruncated(truncated_);
  command->SetVerPixelsPerMM(verPixelsPerMM_);
  // The rectangle gives edges while the command wants extents: Left 1000 and Right 6000 become a
  // width of 5000.
  const TRect& rect = PrintRect();
  command->SetLeft(rect.Left);
  command->SetTop(rect.Top);
  command->SetWidth(rect.Right - rect.Left);
  command->SetHeight(rect.Bottom - rect.Top);
  // Must stay last, since it measures from the settings made above. DoAutoSize reads the command's
  // width and height right after it.
  command->CalcSize();
}

// Measures with a throwaway command that has no owner and is freed by its deleter on return.
// AutoSize is not tested here; the flag is just passed to the command.
void TrpCustom2DBarCode::DoAutoSize() {
  // Settings arrive one at a time during loading; measuring after each would build a command for a
  // half-filled component.
  if (IsReadingOrLoading()) return;
  const std::unique_ptr<TrpDraw2DBarCode, TObjectDeleter> command(NewObject<TrpDraw2DBarCode>(nullptr));
  PropertiesToDrawCommand(command.get());
  // The position stays as it is and only the size is taken from the command.
  SetBounds(mmLeft(), mmTop(), command->Width(), command->Height());
  InvalidateDesignControl();
}

// --- Trp2DBarCode --------------------------------------------------------------------------------

Trp2DBarCode::Trp2DBarCode(TComponent* AOwner) : TrpCustom2DBarCode(AOwner) { SetData(GetDefaultData()); }

std::string Trp2DBarCode::GetDefaultUserName() {
  // The class's cut ("rp") would leave "2DBarCode1", which is no identifier.
  const std::string& name = Name();
  // Drops the first three characters, the prefix and the digit: "rp2DBarCode1" gives
  // "TwoDBarCode1". The length test keeps substr from throwing on a name shorter than three
  // characters; such a name gives just "Two".
  const std::string result = "Two" + (name.size() > 3 ? name.substr(3) : std::string{});
  // A result that is not accepted as a user name is replaced by a generated unique one.
  return IsValidUserName(result) ? result : GetUniqueUserName(this);
}

// --- TrpDB2DBarCode ------------------------------------------------------------------------------

TrpDB2DBarCode::TrpDB2DBarCode(TComponent* AOwner) : TrpBarCodeDataLink(AOwner) { SetData(GetDefaultData()); }

// Asked anew at each measuring and each filling of a command, so the size follows the text the
// field yields at that moment. The stored data_ is not read here; the default text is passed along
// instead.
std::string TrpDB2DBarCode::GetData() { return BarCodeFieldText(this, GetDefaultData()); }

