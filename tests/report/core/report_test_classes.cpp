/*
 * Supplies the shared classes, published properties and fixture that the report tests build on.
 * The fixture's constructor registers the classes first, then creates a form that owns a report
 * and a detail band, and joins the band to the report. The test classes keep logs of announcements
 * and resets, which a test empties before the step it wants to observe. The stream helpers turn a
 * component into bytes and pass those bytes through the text form and back, so the results can be
 * compared as strings.
 */
#include "report_test_classes.h"

#include <algorithm>
#include <utility>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/filers/object_text.h"
#include "platform/classes/type_info/publisher.h"
#include "report/core/bands/rp_band_classes.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_printer_setup.h"

namespace reporttest {

PR_IMPLEMENT_CLASS(TTestReport)
PR_IMPLEMENT_CLASS(TTestDetailBand)
PR_IMPLEMENT_CLASS(TTestGroupFooterBand)

PR_PUBLISH(TTestComponent) {
  p.Property("Anchors", &TTestComponent::Anchors, &TTestComponent::SetAnchors).Default(TrpAnchors{atLeft, atTop});
  p.Property("Caption", &TTestComponent::Caption, &TTestComponent::SetCaption);
  // The four lengths in units are not streamed, since they are another view of the stored bounds
  // and depend on the units in force when they are read.
  p.Property("Left", &TTestComponent::Left, &TTestComponent::SetLeft).Stored(false);
  p.Property("Top", &TTestComponent::Top, &TTestComponent::SetTop).Stored(false);
  p.Property("Width", &TTestComponent::Width, &TTestComponent::SetWidth).Stored(false);
  p.Property("Height", &TTestComponent::Height, &TTestComponent::SetHeight).Stored(false);
  p.Property("ParentWidth", &TTestComponent::ParentWidth, &TTestComponent::SetParentWidth).Default(false);
  p.Property("Transparent", &TTestComponent::Transparent, &TTestComponent::SetTransparent).Default(false);
  p.Property("Visible", &TTestComponent::Visible, &TTestComponent::SetVisible).Default(true);
  p.Property("Alignment", &TTestComponent::Alignment, &TTestComponent::SetAlignment).Default(taLeftJustify);
}

// The name is logged before the base class acts, so it is in the log even if the base call raises.
void TTestComponent::PropertyChanging(const std::string& PropertyName) {
  Announced.push_back(PropertyName);
  TrpComponent::PropertyChanging(PropertyName);
}

PR_PUBLISH(TTestText) {
  p.Property("Save", &TTestText::Save, &TTestText::SetSave).Default(false);
  p.Property("SaveOrder", &TTestText::LiveSaveOrder, &TTestText::SetSaveOrder).Default(-1);
}

// The band's save list decides while the component is in it; otherwise the stored number is
// returned. With a stored 5 but second place in the list, the result is 1.
Integer TTestText::LiveSaveOrder() const {
  const Integer index = Band() != nullptr ? Band()->IndexOfSave(this) : -1;
  return index >= 0 ? index : saveOrder_;
}

// Removing comes before clamping, so the limit is the count without this component. In a list of
// three, an index of 9 is clamped to 2, which puts it last. Without a band or with Save off,
// nothing happens.
void TTestText::SetSaveOrderPosition(Integer Index) {
  if (Band() == nullptr || !save_) return;
  Band()->RemoveSave(this);
  Band()->InsertSave(std::clamp(Index, 0, Band()->SaveCount()), this);
}

PR_IMPLEMENT_CLASS(TTestRegion)

TTestRegion::~TTestRegion() {
  // Its objects stay in the band; they forget the region through the link.
  Destroying();
}

// Gives the zero-based place within the region, or -1 for a component that is not a member.
Integer TTestRegion::IndexOfObject(TrpComponent* Component) const {
  const auto it = std::find(objects_.begin(), objects_.end(), Component);
  return it == objects_.end() ? -1 : static_cast<Integer>(it - objects_.begin());
}

PR_PUBLISH(TrpCalc) {
  // Properties given as a plain member are read and written directly, with no setter to react to
  // the change.
  p.Property("CalcType", &TrpCalc::CalcType).Default(ctCustom);
  p.Property("CustomType", &TrpCalc::CustomType).Default(dtString);
  p.Property("OnCalc", &TrpCalc::OnCalc);
}

PR_PUBLISH(TrpVariable) {
  p.Property("DataType", &TrpVariable::DataType).Default(dtInteger);
  p.Property("OldOnCalc", &TrpVariable::OldOnCalc);
  // Reading goes through the live order and writing through the setter, so the streamed number is
  // the variable's actual place in its band whenever it has one.
  p.Property("CalcOrder", &TrpVariable::LiveCalcOrder, &TrpVariable::SetCalcOrder).Default(-1);
}

Integer TrpVariable::LiveCalcOrder() const {
  const Integer index = Band() != nullptr ? Band()->IndexOfVariable(this) : -1;
  return index >= 0 ? index : calcOrder_;
}

// Works like the save order but asks for a band alone. An index of -4 is clamped to 0 and one past
// the end to the last place, counted after the variable has been taken out.
void TrpVariable::SetCalcOrderPosition(Integer Index) {
  if (Band() == nullptr) return;
  Band()->RemoveVariable(this);
  Band()->InsertVariable(std::clamp(Index, 0, Band()->VariableCount()), this);
}

PR_PUBLISH(TrpSystemVariable) { p.Property("VarType", &TrpSystemVariable::VarType).Default(vtDate); }

PR_PUBLISH(TTestForm) { p.Method("BandPrint", &TTestForm::BandPrint); }

PR_PUBLISH(TTestScriptee) {
  p.Property("Count", &TTestScriptee::Count);
  p.Property("Letter", &TTestScriptee::Letter);
  p.Property("Kind", &TTestScriptee::Kind);
  p.Property("Enabled", &TTestScriptee::Enabled);
  p.Property("Scale", &TTestScriptee::Scale);
  p.Property("Ratio", &TTestScriptee::Ratio);
  // The type information is given explicitly here and for Precise, instead of being derived from
  // the member's C++ type.
  p.Property("Started", &TTestScriptee::Started).Type(DateTimeTypeInfo());
  p.Property("Precise", &TTestScriptee::Precise).Type(ExtendedTypeInfo());
  p.Property("Amount", &TTestScriptee::Amount);
  p.Property("Big", &TTestScriptee::Big);
  p.Property("Caption", &TTestScriptee::Caption);
  // The null setter makes this property read-only.
  p.Property("Title", &TTestScriptee::Title, nullptr);
  p.Property("Buddy", &TTestScriptee::Buddy);
  p.Property("Anchors", &TTestScriptee::Anchors);
  p.Property("OnChange", &TTestScriptee::OnChange);
  p.Method("HandleChange", &TTestScriptee::HandleChange);
}

TTestReport::TTestReport(TComponent* AOwner) : TrpCustomReport(AOwner) {
  // A letter page with quarter-inch side margins: 200000 printable.
  PrinterSetup()->PageDef()->SetmmWidth(212000);
  PrinterSetup()->PageDef()->SetmmMarginLeft(6000);
  PrinterSetup()->PageDef()->SetmmMarginRight(6000);
}

// Counts the call and still lets the base class do the real reset, so the report behaves as usual
// under test.
void TTestReport::ResetPrintState() {
  ++resets_;
  TrpCustomReport::ResetPrintState();
}

// Returns the count and sets it to zero in one step, so each call tells how many resets came since
// the previous one.
Integer TTestReport::TakeResets() { return std::exchange(resets_, 0); }

void RegisterReportTestClasses() {
  // The static local is initialised on the first call alone, so each fixture can call this
  // function without registering the classes again.
  static const bool registered = [] {
    RegisterClasses({TTestReport::StaticClass(), TTestDetailBand::StaticClass(), TTestGroupFooterBand::StaticClass(),
                     TTestComponent::StaticClass(), TTestText::StaticClass(), TTestRegion::StaticClass(),
                     TrpCalc::StaticClass(), TrpVariable::StaticClass(), TrpSystemVariable::StaticClass(),
                     TTestForm::StaticClass()});
    // Links the two band kinds to their test classes; other kinds are left as they are.
    SetBandClass(btDetail, TTestDetailBand::StaticClass());
    SetBandClass(btGroupFooter, TTestGroupFooterBand::StaticClass());
    return true;
  }();
  (void)registered;
}

// Copies from the start of the memory whatever the stream's position. The length is passed
// explicitly because binary data may contain zero bytes.
std::string StreamBytes(TMemoryStream& Stream) {
  return std::string(static_cast<const char*>(Stream.Memory()), static_cast<std::size_t>(Stream.Size()));
}

std::string ComponentBytes(TComponent* Root) {
  TMemoryStream stream;
  stream.WriteComponent(Root);
  return StreamBytes(stream);
}

std::string ThroughTextForm(const std::string& Binary) {
  TMemoryStream binary, textForm, again;
  binary.WriteBuffer(Binary.data(), static_cast<Integer>(Binary.size()));
  // Writing leaves the position at the end, so each stream is rewound before the next conversion
  // reads it. The last one needs no rewinding, since StreamBytes ignores the position.
  binary.SetPosition(0);
  ObjectBinaryToText(&binary, &textForm);
  textForm.SetPosition(0);
  ObjectTextToBinary(&textForm, &again);
  return StreamBytes(again);
}

ReportTest::ReportTest() {
  RegisterReportTestClasses();
  form_ = new TTestForm(nullptr);
  report_ = new TTestReport(form_);
  band_ = new TTestDetailBand(form_);
  band_->SetReport(report_);
  // Joining the band to the report may already have caused resets; they are discarded so that each
  // test starts counting from zero.
  report_->TakeResets();
}

// Freeing the form also frees the report and the band, which it owns, so they must not be deleted
// separately.
ReportTest::~ReportTest() { FreeObject(form_); }

}  // namespace reporttest
