// A template keeps every published setting it holds: a report with a band of every kind, a group
// and one component of every registered class, each streamed property given a value other than its
// default through the property tables, written as a template in both stream forms and read into a
// new report, comes back with every value.  So does every reference between them: each reference
// property pointed at an object that takes it (pipelines, components, groups), each component's
// band and region, the sub-report's child report, the bands' groups; also when the template is read
// where its pipelines are not (converted without its data) and written again.  The classes and
// properties come from the registries, so a class or property added later is covered without a
// new case.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/classes/components/component.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/forms/modal_observer.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/post_message.h"
#include "report/core/bands/rp_band.h"
#include "report/core/bands/rp_band_classes.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/bands/rp_group_bands.h"
#include "report/core/bands/rp_component.h"
#include "report/core/data/rp_text_pipeline.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_report.h"
#include "report/core/reports/rp_sub_report.h"
#include "report/core/templates/rp_report_template.h"
#include "tools/rtm/rtm_units.h"

namespace {

using TSettings = std::map<std::string, std::string>;

// A persistent object a property holds by value (written as Name.Sub), not a component reference.
TObject* HeldObject(TObject* Object, const TPropInfo& Prop) {
  if (Prop.Kind() != tkClass) return nullptr;
  TObject* held = GetObjectProp(Object, &Prop);
  return held != nullptr && dynamic_cast<TComponent*>(held) == nullptr ? held : nullptr;
}

// Properties a template stores: readable and writable, not events, not marked never stored; held
// objects whatever their setter.
bool Streams(TObject* Object, const TPropInfo& Prop) {
  if (Prop.Kind() == tkMethod || Prop.Stored == TStoredKind::Never) return false;
  return Prop.Writable || HeldObject(Object, Prop) != nullptr;
}

// Every stored value of Object and the objects it holds, by dotted path; references by name.
void CollectSettings(TObject* Object, const std::string& Path, TSettings& Settings) {
  if (auto* lines = dynamic_cast<TStrings*>(Object)) {
    Settings[Path] = lines->Text();
    return;
  }
  for (const TPropInfo& prop : GetPropInfos(Object->ClassType())) {
    if (!Streams(Object, prop)) continue;
    const std::string name = Path + prop.Name;
    switch (prop.Kind()) {
      case tkFloat: Settings[name] = FloatToStr(GetFloatProp(Object, &prop)); break;
      case tkString: case tkLString: Settings[name] = GetStrProp(Object, &prop); break;
      case tkWString: {
        const std::u16string text = GetWideStrProp(Object, &prop);
        Settings[name] = std::string(text.begin(), text.end());
        break;
      }
      case tkClass:
        if (TObject* held = HeldObject(Object, prop)) {
          CollectSettings(held, name + ".", Settings);
        } else {
          const auto* target = dynamic_cast<TComponent*>(GetObjectProp(Object, &prop));
          Settings[name] = target != nullptr ? target->Name() : "";
        }
        break;
      case tkVariant: break;
      default: Settings[name] = IntToStr(GetOrdProp(Object, &prop)); break;
    }
  }
}

// A value other than the current one, as the property's kind allows.
void ChangeValue(TObject* Object, const TPropInfo& Prop, const std::string& Name) {
  const TTypeInfo* type = Prop.PropType;
  switch (Prop.Kind()) {
    case tkEnumeration: {
      const Int64 count = type->MaxValue - type->MinValue + 1;
      SetOrdProp(Object, &Prop, type->MinValue + (GetOrdProp(Object, &Prop) - type->MinValue + 1) % count);
      break;
    }
    case tkSet: SetOrdProp(Object, &Prop, GetOrdProp(Object, &Prop) ^ 1); break;
    case tkInteger: case tkInt64: SetOrdProp(Object, &Prop, GetOrdProp(Object, &Prop) + 7); break;
    case tkChar: case tkWChar: SetOrdProp(Object, &Prop, GetOrdProp(Object, &Prop) == 'q' ? 'r' : 'q'); break;
    case tkFloat: SetFloatProp(Object, &Prop, GetFloatProp(Object, &Prop) + 1.25); break;
    case tkString: case tkLString: {
      // A text with a quote and a Thai letter; else an identifier (names); else digits (bar codes).
      const std::string old = GetStrProp(Object, &Prop);
      for (const std::string& text : {old + Name + "'x \xA1", "Set" + Name.substr(Name.rfind('.') + 1), std::string("12")}) {
        SetStrProp(Object, &Prop, text);
        if (GetStrProp(Object, &Prop) != old) break;
      }
      break;
    }
    case tkWString: SetWideStrProp(Object, &Prop, GetWideStrProp(Object, &Prop) + u"w"); break;
    default: break;
  }
}

// Gives every stored property of Object (and of the objects it holds) another value; a value the
// setter refuses is left as it was.
void ChangeSettings(TObject* Object, const std::string& Path) {
  if (auto* lines = dynamic_cast<TStrings*>(Object)) {
    lines->Add("first line of " + Path);
    lines->Add("second, with 'quotes'");
    return;
  }
  for (const TPropInfo& prop : GetPropInfos(Object->ClassType())) {
    // Where the template is written and read from is the template's own business.
    if (!Streams(Object, prop) || dynamic_cast<TrpTemplate*>(Object) != nullptr) continue;
    if (TObject* held = HeldObject(Object, prop)) {
      ChangeSettings(held, Path + prop.Name + ".");
      continue;
    }
    if (prop.Kind() == tkClass) continue;   // references are the reference checks' business
    try {
      ChangeValue(Object, prop, Path + prop.Name);
    } catch (const Exception&) {
    }
  }
}

// The values of Expected that Read lacks or holds otherwise, named and told, Ignored aside.
std::vector<std::string> Lost(const TSettings& Expected, const TSettings& Read, const std::set<std::string>& Ignored = {}) {
  std::vector<std::string> lost;
  for (const auto& [name, value] : Expected)
    if (!Ignored.count(name) && (!Read.count(name) || Read.at(name) != value))
      lost.push_back(name + " = '" + value + "', read '" + (Read.count(name) ? Read.at(name) : "(none)") + "'");
  return lost;
}

// The name of what a reference property of Object holds ("" for nil).
std::string ReferenceName(TObject* Object, const TPropInfo& Prop) {
  const auto* target = dynamic_cast<TComponent*>(GetObjectProp(Object, &Prop));
  return target != nullptr ? target->Name() : "";
}

bool IsReference(TObject* Object, const TPropInfo& Prop) {
  return Prop.Kind() == tkClass && Prop.Writable && HeldObject(Object, Prop) == nullptr;
}

// Every reference Object holds, by "Object.Property": its reference properties (stored or not: a
// pipeline travels by name), and where it sits in the report (band, region, group, child report).
void CollectReferences(TComponent* Object, TSettings& References) {
  const std::string path = Object->Name() + ".";
  for (const TPropInfo& prop : GetPropInfos(Object->ClassType()))
    if (IsReference(Object, prop)) References[path + prop.Name] = ReferenceName(Object, prop);
  const auto name = [](const TComponent* c) { return c != nullptr ? c->Name() : std::string(); };
  if (auto* component = dynamic_cast<TrpComponent*>(Object)) {
    References[path + "(band)"] = name(component->Band());
    References[path + "(region)"] = name(component->Region());
  }
  if (auto* band = dynamic_cast<TrpBand*>(Object)) References[path + "(report)"] = name(band->Report());
  if (auto* band = dynamic_cast<TrpGroupBand*>(Object)) References[path + "(group)"] = name(band->Group());
  if (auto* group = dynamic_cast<TrpGroup*>(Object)) References[path + "(report)"] = name(group->Report());
  if (auto* sub = dynamic_cast<TrpSubReport*>(Object)) References[path + "(child)"] = name(sub->GetReport());
  if (auto* detail = dynamic_cast<TrpDetailBand*>(Object)) References[path + "(pipeline)"] = name(detail->DataPipeline());
}

// Points every reference property of Object at the first of Targets its setter takes (not at
// Object itself); one that takes none keeps its value.
void ChangeReferences(TComponent* Object, const std::vector<TComponent*>& Targets) {
  for (const TPropInfo& prop : GetPropInfos(Object->ClassType())) {
    if (!IsReference(Object, prop)) continue;
    for (TComponent* target : Targets) {
      if (target == Object || !target->InheritsFrom(prop.PropType->ClassType())) continue;
      try {
        SetObjectProp(Object, &prop, target);
      } catch (const Exception&) {
      }
      if (GetObjectProp(Object, &prop) == target) break;
    }
  }
}

// A setter that refuses a value tells the designer in a message box: closed as soon as it shows.
class TCloseEveryBox : public TModalObserver {
 public:
  void ModalStarted(TCustomForm* Form) override { PostMessageA(Form->Handle(), WM_CLOSE, 0, 0); }
  void ModalFinished(TCustomForm*) override {}
};

bool IsConcrete(TClass Class, TClass Base) {
  return Class->InheritsFrom(Base) && Class->ClassName().find("Custom") == std::string::npos &&
         !GetPropInfos(Class).empty();
}

// Replaced by the report's language when a template has been read: the text in the find box.
const std::set<std::string> kFollowsTheLanguage = {"Report.TextSearchSettings.DefaultString"};

class TemplateSettings : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitializeRtmUnits(false); }

  TemplateSettings() {
    Application->AddModalObserver(&closeEveryBox_);
    report_ = NewReport(owner_.get());
    for (TClass cls : RegisteredClasses()) {
      if (IsConcrete(cls, TrpBand::StaticClass()) && !cls->InheritsFrom(TrpGroupBand::StaticClass())) AddBand(cls);
    }
    auto* group = NewObject<TrpGroup>(owner_.get());
    group->SetName("Group1");
    group->SetReport(report_);
    detail_ = report_->GetBand(btDetail, 0);
    for (TClass cls : RegisteredClasses())
      if (IsConcrete(cls, TrpComponent::StaticClass()) && cls != TrpComponent::StaticClass()) AddComponent(cls);
  }

  ~TemplateSettings() override { Application->RemoveModalObserver(&closeEveryBox_); }

  static TrpReport* NewReport(TComponent* Owner) {
    auto* report = new TrpReport(Owner);
    report->SetName("Report");
    return report;
  }
  void AddBand(TClass Class) {
    TrpBandType type;
    if (!BandTypeOfClass(Class, type) || report_->GetBand(type, 0) != nullptr) return;
    auto* band = CreateInstance<TrpBand>(Class, owner_.get());
    band->SetName(Class->ClassName().substr(3) + "1");
    band->SetReport(report_);
  }
  void AddComponent(TClass Class) {
    auto* component = CreateInstance<TrpComponent>(Class, owner_.get());
    component->SetName("A" + Class->ClassName().substr(3) + "1");
    component->SetBand(detail_);
  }

  // Every object of the report, the report first, by name.
  static std::vector<TComponent*> Objects(TComponent* Owner) {
    std::vector<TComponent*> objects;
    for (Integer i = 0; i < Owner->ComponentCount(); ++i) objects.push_back(Owner->Components(i));
    return objects;
  }
  // Two pipelines beside the report in Owner, as a program that supplies the data holds them.
  static std::vector<TComponent*> AddPipelines(TComponent* Owner) {
    std::vector<TComponent*> pipelines;
    for (const char* name : {"Staff", "Orders"}) {
      auto* pipeline = new TrpTextPipeline(Owner);
      pipeline->SetName(name);
      pipelines.push_back(pipeline);
    }
    return pipelines;
  }
  // The references of every object of the report (the pipelines are the owner's, not the template's).
  static TSettings ReferencesOf(TComponent* Owner) {
    TSettings references;
    for (TComponent* object : Objects(Owner))
      if (dynamic_cast<TrpDataPipeline*>(object) == nullptr) CollectReferences(object, references);
    return references;
  }
  // Report's template in Format, read by a new report in a new owner (with the pipelines when asked).
  static std::unique_ptr<TComponent> ReadBack(TrpReport* Report, TrpFormatType Format, bool WithPipelines) {
    TMemoryStream stream;
    Report->Template()->SetFormat(Format);
    Report->Template()->SaveToStream(&stream);
    stream.SetPosition(0);
    auto owner = std::make_unique<TComponent>(nullptr);
    if (WithPipelines) AddPipelines(owner.get());
    NewReport(owner.get())->Template()->LoadFromStream(&stream);
    return owner;
  }
  static TrpReport* ReportOf(TComponent* Owner) { return static_cast<TrpReport*>(Owner->FindComponent("Report")); }
  static TSettings SettingsOf(TComponent* Owner) {
    TSettings settings;
    for (TComponent* object : Objects(Owner)) CollectSettings(object, object->Name() + ".", settings);
    // Where the template was written and read from is the template's own business.
    std::erase_if(settings, [](const auto& e) { return e.first.starts_with("Report.Template."); });
    return settings;
  }
  TSettings RoundTrip(TrpFormatType Format) {
    read_ = ReadBack(report_, Format, false);
    return SettingsOf(read_.get());
  }

  TCloseEveryBox closeEveryBox_;
  std::unique_ptr<TComponent> owner_ = std::make_unique<TComponent>(nullptr);
  std::unique_ptr<TComponent> read_;
  TrpReport* report_ = nullptr;
  TrpBand* detail_ = nullptr;
};

TEST_F(TemplateSettings, EveryPublishedSettingSurvivesBothStreamForms) {
  const TSettings defaults = SettingsOf(owner_.get());
  for (TComponent* object : Objects(owner_.get())) ChangeSettings(object, object->Name() + ".");
  const TSettings changed = SettingsOf(owner_.get());
  // The values that kept their default are not tested by the round trip: references (left to the
  // reference checks), options another one switched back off, values a bar code refuses.  They
  // stay a small part, so that a change that stops the values from changing shows here.
  std::vector<std::string> unchanged;
  for (const auto& [name, value] : changed)
    if (defaults.count(name) && defaults.at(name) == value) unchanged.push_back(name);
  EXPECT_LT(unchanged.size(), changed.size() / 8) << ::testing::PrintToString(unchanged);
  for (const TrpFormatType format : {ftBinary, ftASCII}) {
    SCOPED_TRACE(format == ftBinary ? "binary" : "text");
    EXPECT_EQ(Lost(changed, RoundTrip(format), kFollowsTheLanguage), std::vector<std::string>{});
  }
}

TEST_F(TemplateSettings, EveryReferenceSurvivesBothStreamFormsAndAReadWithoutItsPipelines) {
  std::vector<TComponent*> targets = AddPipelines(owner_.get());
  auto* region = dynamic_cast<TrpComponent*>(owner_->FindComponent("ARegion1"));
  auto* sub = dynamic_cast<TrpSubReport*>(owner_->FindComponent("ASubReport1"));
  ASSERT_NE(region, nullptr);
  ASSERT_NE(sub, nullptr);
  // A region holding a shape and a line; a sub-report whose child report holds a band and a label.
  for (const char* member : {"AShape1", "ALine1"}) dynamic_cast<TrpComponent*>(owner_->FindComponent(member))->SetRegion(region);
  sub->CreateReport(report_);
  sub->GetReport()->SetName("ChildReport1");
  auto* childBand = CreateInstance<TrpBand>(GetClass("TrpDetailBand"), owner_.get());
  childBand->SetName("ChildDetail1");
  childBand->SetReport(sub->GetReport());
  auto* childLabel = CreateInstance<TrpComponent>(GetClass("TrpLabel"), owner_.get());
  childLabel->SetName("ChildLabel1");
  childLabel->SetBand(childBand);
  // A variable's calc and reset components are kept for the kinds that use them: here a pipeline's
  // traversal, whose pipeline travels by name.
  TComponent* variable = owner_->FindComponent("AVariable1");
  ASSERT_NE(variable, nullptr);
  for (const char* kind : {"CalcType", "ResetType"})
    SetEnumProp(variable, GetPropInfo(variable, kind), "veDataPipelineTraversal");
  for (TComponent* object : Objects(owner_.get()))
    if (dynamic_cast<TrpDataPipeline*>(object) == nullptr) targets.push_back(object);
  for (TComponent* object : Objects(owner_.get())) ChangeReferences(object, targets);
  dynamic_cast<TrpDetailBand*>(detail_)->SetDataPipeline(static_cast<TrpDataPipeline*>(targets[1]));
  const TSettings references = ReferencesOf(owner_.get());
  // The reference properties point somewhere but for a few, so that one the template stops keeping
  // shows here.
  std::vector<std::string> unset;
  for (const auto& [name, value] : references)
    if (value.empty() && name.find(".(") == std::string::npos) unset.push_back(name);
  EXPECT_LT(unset.size(), references.size() / 16) << ::testing::PrintToString(unset);
  for (const TrpFormatType format : {ftBinary, ftASCII}) {
    SCOPED_TRACE(format == ftBinary ? "binary" : "text");
    EXPECT_EQ(Lost(references, ReferencesOf(ReadBack(report_, format, true).get())), std::vector<std::string>{});
    // Read where the pipelines are not (rtm convert without --data), written again, read with them.
    const std::unique_ptr<TComponent> converted = ReadBack(report_, format, false);
    EXPECT_EQ(Lost(references, ReferencesOf(ReadBack(ReportOf(converted.get()), format, true).get())),
              std::vector<std::string>{});
  }
}

}  // namespace
