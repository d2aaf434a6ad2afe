// Small concrete report classes for the report core's tests: a report that counts its resets, a
// detail band and a group footer band, a text component publishing every kind of property the
// stream carries, a region, and the legacy calculation with the two variables that replace it
// (registered under the names the band looks them up by).  RegisterReportTestClasses registers
// them for streaming and as the band classes of their kinds; the fixture does it once.
#pragma once

#include <string>
#include <vector>

#include "platform/classes/components/event.h"
#include "platform/core/numbers/currency.h"
#include "report/core/bands/rp_band.h"
#include "report/core/objects/rp_communicator.h"
#include "report/core/bands/rp_component.h"
#include "report/core/printables/rp_component_roles.h"
#include "report/core/reports/rp_custom_report.h"
#include "tests/support/ui/ui_test_fixture.h"

class TMemoryStream;

namespace reporttest {

class TTestReport : public TrpCustomReport {
  PR_CLASS(TTestReport, TrpCustomReport)

 public:
  explicit TTestReport(TComponent* AOwner);
  TrpCustomReport* GetMainReport() const override { return const_cast<TTestReport*>(this); }
  void ResetPrintState() override;
  // Resets since the last TakeResets.
  Integer TakeResets();

 private:
  Integer resets_ = 0;
};

class TTestDetailBand : public TrpBand {
  PR_CLASS(TTestDetailBand, TrpBand)

 public:
  explicit TTestDetailBand(TComponent* AOwner) : TrpBand(AOwner) {}
  std::string GetRank() const override { return "5"; }
  Word GetBandKindFlag() const override { return 256; }
  void Generate() override {}
  std::string GetDefaultCaption() const override { return "Detail"; }
};

class TTestGroupFooterBand : public TrpBand {
  PR_CLASS(TTestGroupFooterBand, TrpBand)

 public:
  explicit TTestGroupFooterBand(TComponent* AOwner) : TrpBand(AOwner) {}
  std::string GetRank() const override { return "6"; }
  Word GetBandKindFlag() const override { return 128; }
  void Generate() override {}
  std::string GetDefaultCaption() const override { return "GroupFooter"; }
};

// A printable that generates nothing, with the lengths, anchors and flags published.
class TTestComponent : public TrpComponent {
  PR_CLASS(TTestComponent, TrpComponent)

 public:
  explicit TTestComponent(TComponent* AOwner) : TrpComponent(AOwner) {}
  void Generate() override {}
  // For the bounds tests: every announced property change, in order.
  std::vector<std::string> Announced;
  void PropertyChanging(const std::string& PropertyName) override;
};

// A text taking part in text export: Save and SaveOrder published.
class TTestText : public TTestComponent, public IrpTextComponent {
  PR_CLASS(TTestText, TTestComponent)

 public:
  explicit TTestText(TComponent* AOwner) : TTestComponent(AOwner) {}
  bool Save() const override { return save_; }
  void SetSave(bool Value) { save_ = Value; }
  // The order read from a stream (what the band restores from); the published value is the live one.
  Integer SaveOrder() const override { return saveOrder_; }
  Integer LiveSaveOrder() const;
  void SetSaveOrder(Integer Value) { saveOrder_ = Value; }
  void SetSaveOrderPosition(Integer Index) override;
  void AddGroup(TComponent*) override {}
  void RemoveGroup(TComponent*) override {}

 private:
  bool save_ = false;
  Integer saveOrder_ = -1;
};

// A region: holds components of its band in an object list of its own.
class TTestRegion : public TTestComponent, public IrpRegionComponent {
  PR_CLASS(TTestRegion, TTestComponent)

 public:
  explicit TTestRegion(TComponent* AOwner) : TTestComponent(AOwner) {}
  ~TTestRegion() override;
  void AddObject(TrpComponent* Component) override { objects_.push_back(Component); }
  void RemoveObject(TrpComponent* Component) override { std::erase(objects_, Component); }
  void BringObjectToFront(TrpComponent*) override {}
  void SendObjectToBack(TrpComponent*) override {}
  Integer IndexOfObject(TrpComponent* Component) const override;
  TrpBounds GetPrevBounds() const override { return {mmLeft(), mmTop(), mmWidth(), mmHeight()}; }

 private:
  std::vector<TrpComponent*> objects_;
};

// The legacy calculation and its two replacements, under the names the band finds them by.
class TrpCalc : public TTestComponent {
  PR_CLASS(TrpCalc, TTestComponent)

 public:
  explicit TrpCalc(TComponent* AOwner) : TTestComponent(AOwner) {}
  TrpCalcType CalcType = ctCustom;
  TrpDataType CustomType = dtString;
  TNotifyEvent OnCalc;
};

class TrpVariable : public TTestComponent, public IrpVariableComponent {
  PR_CLASS(TrpVariable, TTestComponent)

 public:
  explicit TrpVariable(TComponent* AOwner) : TTestComponent(AOwner) {}
  TrpDataType DataType = dtInteger;
  TNotifyEvent OldOnCalc;
  Integer CalcOrder() const override { return calcOrder_; }
  Integer LiveCalcOrder() const;
  void SetCalcOrder(Integer Value) { calcOrder_ = Value; }
  void SetCalcOrderPosition(Integer Index) override;

 private:
  Integer calcOrder_ = -1;
};

class TrpSystemVariable : public TTestComponent {
  PR_CLASS(TrpSystemVariable, TTestComponent)

 public:
  explicit TrpSystemVariable(TComponent* AOwner) : TTestComponent(AOwner) {}
  TrpVarType VarType = vtDate;
};

// A form-like owner with a published method that old streams name as a band's "OnPrint".
class TTestForm : public TComponent {
  PR_CLASS(TTestForm, TComponent)

 public:
  explicit TTestForm(TComponent* AOwner) : TComponent(AOwner) {}
  Integer Printed = 0;
  void BandPrint(TObject* /*Sender*/) { ++Printed; }
};

// A communicator publishing a property of every kind a description meets (integer, character,
// enumeration, Boolean, Single, Double, date-time, Extended, Currency, Int64, string, object,
// set, event), and a published method; for the scripting descriptions and the by-name routines.
class TTestScriptee : public TrpCommunicator {
  PR_CLASS(TTestScriptee, TrpCommunicator)

 public:
  explicit TTestScriptee(TComponent* AOwner) : TrpCommunicator(AOwner) {}
  Integer Count = 0;
  char Letter = 'a';
  TrpVarType Kind = vtDate;
  bool Enabled = false;
  float Scale = 0;
  double Ratio = 0;
  double Started = 0;
  double Precise = 0;  // published as Extended
  Currency Amount;
  Int64 Big = 0;
  std::string Caption;
  TComponent* Buddy = nullptr;
  TrpAnchors Anchors;
  TNotifyEvent OnChange;
  Integer Changes = 0;
  const std::string& Title() const { return Caption; }  // published read-only
  void HandleChange(TObject* /*Sender*/) { ++Changes; }
};

void RegisterReportTestClasses();

// The bytes of a memory stream, the bytes a component writes, and bytes taken through the text
// form of a component stream and back.
std::string StreamBytes(TMemoryStream& Stream);
std::string ComponentBytes(TComponent* Root);
std::string ThroughTextForm(const std::string& Binary);

// A form owning a report with one detail band 200000 wide (the page's printable width), on the ui
// fixture's screen and fake clock.
class ReportTest : public uitest::UiTest {
 protected:
  ReportTest();
  ~ReportTest() override;
  // A component of the form, on the band given (none for nil).
  template <class T = TTestComponent>
  T* NewComponent(TrpBand* band, const std::string& name = {}) {
    auto* component = new T(form_);
    if (!name.empty()) component->SetName(name);
    component->SetBand(band);
    return component;
  }
  TTestForm* form_;
  TTestReport* report_;
  TTestDetailBand* band_;
};

}  // namespace reporttest
