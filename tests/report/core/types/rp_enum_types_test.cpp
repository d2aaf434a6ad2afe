// The enumeration type registry: the report core's 33 types in start-up order, one entry per name
// whatever its letter case, and the start-up and exit of the settings, registry, group and report
// units: classes, descriptions and report components registered, and every registry empty again.
#include "report/core/types/rp_enum_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/components/classes_errors.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/runtime/units.h"
#include "report/core/messages/rp_resource_manager.h"
#include "report/core/scripting/sc_base_descriptions.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/printables/rp_component_registry.h"
#include "report/core/report_core_units.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_report.h"
#include "report/core/settings/rp_preview_form_settings.h"
#include "report/core/templates/rp_report_template.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"
#include "report/core/types/rp_types.h"
#include "report/core/types/rp_utils.h"
#include "tests/support/report/scoped_messages.h"

namespace {

// For a test that starts the report core's units from nothing: the units the process had started
// are ended first and started again afterwards, and the message lookup (which the units' own steps
// end) is put back, so that the tests before and after it see the process as it was.
class PristineReportUnits {
 public:
  PristineReportUnits() {
    const auto units = ReportCoreUnits();
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit) {
      if (!IsUnitInitialized(unit->name)) continue;
      started_.push_back(*unit);
      unit->finalize();
    }
  }
  ~PristineReportUnits() {
    for (auto unit = started_.rbegin(); unit != started_.rend(); ++unit) unit->initialize();
  }
  PristineReportUnits(const PristineReportUnits&) = delete;
  PristineReportUnits& operator=(const PristineReportUnits&) = delete;

 private:
  ScopedMessages messages_;
  std::vector<Unit> started_;  // last started first
};

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (Integer i = 0; i < GetEnumTypeList().Count(); ++i) names.push_back(GetEnumTypeList().Names(i));
  return names;
}

TEST(EnumTypes, StartUpRegistersTheLibrarysTypesInOrder) {
  const PristineReportUnits pristine;
  ASSERT_EQ(GetEnumTypeList().Count(), 0);
  // The units' own steps, in their order (the process's unit list also holds the ui fixture's).
  const auto units = ReportCoreUnits();
  for (const Unit& unit : units) unit.initialize();
  const std::vector<std::string> names = Names();
  const std::vector<std::string> expected = {
      "Boolean", "TBrushStyle", "TPenStyle", "TAlignment", "TrpBarCodeType", "TrpBarCodeOrientation",
      "Trp2DBarCodeType", "TrpBreakType", "TrpCalcType", "TrpDataType", "TrpDatabaseType", "TrpDBCalcType",
      "TrpDuplexType", "TrpFileType", "TrpFormatType", "TrpLanguageType", "TrpLinePositionType",
      "TrpLineStyleType", "TrpOutlineNodeType", "TrpPassSettingType", "TrpPrintBehaviorType",
      "TrpPrintHeightType", "TrpRangeBeginType", "TrpRangeEndType", "TrpSaveToType", "TrpSearchOperatorType",
      "TShapeType", "TrpSortOrderType", "TrpTextAlignment", "TrpUnitType", "TrpVarEventType", "TrpVarType",
      "TPrinterOrientation", "TrpZoomSettingType", "TWindowState", "TrpColumnTraversalType"};
  EXPECT_EQ(names, expected);
  // Each name with the type information of the enumeration of that name.
  const Integer unitType = GetEnumTypeList().IndexOf("trpunittype");
  ASSERT_GE(unitType, 0);
  EXPECT_EQ(GetEnumTypeList().TypeInfos(unitType), TypeInfo<TrpUnitType>());
  EXPECT_NE(GetClass("TrpPreviewFormSettings"), nullptr);
  EXPECT_NE(GetClass("TrpOutlineReportSettings"), nullptr);
  for (const char* name : {"TrpGroup", "TrpChildReport", "TrpReport"}) EXPECT_NE(GetClass(name), nullptr) << name;

  for (auto unit = units.rbegin(); unit != units.rend(); ++unit) unit->finalize();
  EXPECT_EQ(GetEnumTypeList().Count(), 0);
  EXPECT_EQ(GetClass("TrpPreviewFormSettings"), nullptr);
  EXPECT_EQ(GetClass("TrpGroup"), nullptr);
  EXPECT_THROW(RegisterReportComponent(TrpGroup::StaticClass(), "Standard Components", 0, 0, "", 0), EComponentError);
}

TEST(EnumTypes, ANameRegisteredAgainKeepsOneEntryUnderItsFirstSpelling) {
  RegisterEnumType("TrpDataType", TypeInfo<TrpDataType>());
  RegisterEnumType("TrpUnitType", TypeInfo<TrpUnitType>());
  RegisterEnumType("trpdatatype", TypeInfo<TrpVarType>());
  RegisterEnumType("TrpDataType", TypeInfo<TrpCalcType>());
  EXPECT_EQ(Names(), (std::vector<std::string>{"TrpDataType", "TrpUnitType"}));
  EXPECT_EQ(GetEnumTypeList().TypeInfos(0), TypeInfo<TrpCalcType>());
  UnregisterEnumType("NoSuchType");
  EXPECT_EQ(GetEnumTypeList().Count(), 2);
  UnregisterEnumType("TRPDATATYPE");
  UnregisterEnumType("TrpUnitType");
  EXPECT_EQ(GetEnumTypeList().Count(), 0);
}

TEST(ReportTypes, MessagesExceptionsAndNames) {
  EXPECT_EQ(LoadMessageText(5), "Cancel");
  EXPECT_EQ(LoadMessageText(101), "");
  EXPECT_EQ(LoadMessageText(999999), "");
  try {
    throw ETemplateLoadError("bad");
  } catch (const EDuvudiDuzoderError& e) {
    EXPECT_STREQ(e.what(), "bad");
  }
  EXPECT_TRUE(EqualText("UserName", "USERNAME"));
  EXPECT_FALSE(EqualText("UserName", "UserNames"));
  EXPECT_EQ(CalcTypeToVarType(ctPageNoDesc), vtPageNoDesc);
  EXPECT_EQ(CalcTypeToVarType(ctTime), vtTime);
  EXPECT_EQ(CalcTypeToVarType(ctDateTime), vtDateTime);
}

}  // namespace

namespace {

TEST(ReportCoreStartUp, RegistriesFillInOrderAndEmptyAtExit) {
  const PristineReportUnits pristine;
  const auto units = ReportCoreUnits();
  // Before the component registry's unit no component can be registered.
  EXPECT_THROW(RegisterReportComponent(TrpGroup::StaticClass(), "Standard Components", 0, 0, "", 0), EComponentError);
  for (const Unit& unit : units) unit.initialize();
  EXPECT_EQ(GetClass("TrpReport"), TrpReport::StaticClass());
  EXPECT_EQ(GetClass("TrpReportTemplate"), TrpReportTemplate::StaticClass());
  EXPECT_EQ(GetClass("TrpPrinterSetup"), TrpPrinterSetup::StaticClass());
  EXPECT_EQ(GetResourceManager()->ModuleNames(), std::vector<std::string>{"viZivud"});
  // A class without a description of its own gets the object's.
  EXPECT_EQ(GetRTTI(TrpPreviewFormSettings::StaticClass()), &TscTObjectRTTI::Class());
  // The report components built so far, on their palette pages in the table's order.
  std::vector<std::string> components;
  TrpRegList* registry = ReportComponentRegistry();
  ASSERT_NE(registry, nullptr);
  for (Integer i = 0; i < registry->Count(); ++i) {
    const auto* entry = dynamic_cast<const TrpRegComponent*>(registry->Objects(i));
    components.push_back(entry->ToolbarName() + " " + IntToStr(entry->ToolbarPosition()) + " " +
                         entry->ComponentClass()->ClassName());
  }
  EXPECT_EQ(components, (std::vector<std::string>{"Advanced Components 1 TrpSubReport",
                                                  "Advanced Components 2 TrpPageBreak"}));
  for (auto unit = units.rbegin(); unit != units.rend(); ++unit) unit->finalize();
  EXPECT_EQ(TscRTTIClassRegistry::Count(), 0);
  EXPECT_EQ(GetEnumTypeList().Count(), 0);
  EXPECT_TRUE(ReportComponentRegistry() == nullptr || ReportComponentRegistry()->Count() == 0);
  for (const char* name :
       {"TrpReport", "TrpChildReport", "TrpReportTemplate", "TrpSubReport", "TrpPageBreak", "TrpPrinterSetup"})
    EXPECT_EQ(GetClass(name), nullptr) << name;
}

}  // namespace
