// The scripting descriptions of the object model: each class finds its description; a table of
// names (in any letter case) with the record each description gives, the value read, written and
// read back, writes that go on to the parent and finally answer False, names that fall back to the
// parent descriptions; the array properties and methods; parameter lists and event records.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "bands/band_generation_fixture.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/numbers/int_text.h"
#include "report/core/bands/rp_band_kinds.h"
#include "report/core/bands/rp_band_rtti.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/bands/rp_group_bands.h"
#include "report/core/bands/rp_page_bands.h"
#include "report/core/bands/rp_page_style.h"
#include "report/core/cache/rp_cache_manager.h"
#include "report/core/cache/rp_cacheable_rtti.h"
#include "report/core/objects/rp_communicator_rtti.h"
#include "report/core/objects/rp_relative_rtti.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/bands/rp_printable_rtti.h"
#include "report/core/reports/rp_custom_report_rtti.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_group_rtti.h"
#include "report/core/producer/rp_producer_rtti.h"
#include "report/core/reports/rp_report.h"
#include "report/core/reports/rp_report_rtti.h"
#include "report/core/reports/rp_sub_report.h"
#include "report/core/reports/rp_sub_report_rtti.h"

namespace reporttest {
namespace {

// Started in this order by the fixture and finished in reverse. The unit with the reports' own
// descriptions is left out on purpose of the table: the last test starts it, and until then
// reports answer through the custom report's description.
const Unit* const kObjectModelRTTIUnits[] = {
    &rpBandsUnit,     &rpCommUnit,      &rpRelativeRTTIUnit,     &rpCacheUnit,        &rpProdUnit, &rpPrintableRTTIUnit,
    &rpBandsRTTIUnit, &rpGroupRTTIUnit, &rpCustomReportRTTIUnit, &rpSubReportRTTIUnit};

// A report with a header, footer, column footer, title, detail and page style band, a group with
// its header band, two components and a sub-report with its child report, each reached by name.
class ObjectModelRTTITest : public BandGenerationTest {
 protected:
  ObjectModelRTTITest() {
    // The units come first because the registry can find a description only after its unit has
    // registered it.
    for (const Unit* unit : kObjectModelRTTIUnits) unit->initialize();
    report_->SetName("Report");
    Add("Report", report_);
    // Each Kind call adds a band to the report. Header, footer, column footer, title, style,
    // detail and group header make the 7 that the BandCount rows expect.
    Add("Header", Kind<TrpHeaderBand>("Header"));
    Add("Footer", Kind<TrpFooterBand>("Footer"));
    Add("ColumnFooter", Kind<TrpColumnFooterBand>("ColumnFooter"));
    Add("Title", Kind<TrpTitleBand>("Title"));
    Add("Style", Kind<TrpPageStyle>("Style"));
    auto* detail = Kind<TrpDetailBand>("Detail");
    Add("Detail", detail);
    auto* group = new TrpGroup(form_);
    group->SetName("Group");
    group->SetReport(report_);
    Add("Group", group);
    auto* groupHeader = Kind<TrpGroupHeaderBand>("GroupHeader");
    // Links both ways: the band answers with this group, and the group's HeaderBand answers with
    // this band. The group gets no footer band, which a later test relies on when it asks for one.
    groupHeader->SetGroup(group);
    Add("GroupHeader", groupHeader);
    auto* label = NewObject(detail, "L", 1000, 2000);
    label->SetName("Label");
    Add("Label", label);
    // Sits in the title band so that a test can move it to the detail band by writing its Band
    // property.
    auto* spare = NewObject(dynamic_cast<TrpBand*>(objects_["Title"]), "S", 0, 1000);
    spare->SetName("Spare");
    Add("Spare", spare);
    sub_ = NewObject<TrpSubReport>(detail, "Sub", 4000, 3000);
    sub_->SetName("Sub");
    // Must run before the child is stored under its name below, since GetReport has nothing to
    // give until a report has been created.
    sub_->CreateReport(report_);
    Add("Sub", sub_);
    Add("Child", sub_->GetReport());
  }
  ~ObjectModelRTTITest() override {
    // Undoes the registrations last to first, so a unit is finished before those it was started
    // after. This runs before the base fixture's destructor.
    for (auto unit = std::rbegin(kObjectModelRTTIUnits); unit != std::rend(kObjectModelRTTIUnits); ++unit)
      (*unit)->finalize();
  }
  // Makes a band of class T under the given name in the report, 10000 thousandths of a millimetre
  // high. That height is the value the Detail row for Height expects before its write.
  template <class T>
  T* Kind(const std::string& name) {
    auto* band = new T(form_);
    band->SetName(name);
    band->SetReport(report_);
    band->SetHeightMM(10000);
    return band;
  }
  void Add(const std::string& name, TObject* object) { objects_[name] = object; }
  // The name an object is reached by, "nil" for none.
  std::string NameOf(TObject* object) const {
    if (object == nullptr) return "nil";
    // Compares addresses, not names, so a property that returns the wrong object shows up as that
    // object's name. An object that was never added gives "?", which matches no expected text.
    for (const auto& [name, candidate] : objects_)
      if (candidate == object) return name;
    return "?";
  }
  // Turns a value into the text the tables hold. The type decides which member of the value is
  // read, so it must be the type the value was filled with. Enumerations appear as their ordinal,
  // for example "1", and objects as the name they were added under; types without a case of their
  // own are read as strings.
  std::string Text(TscScriptDataType type, const TscValue& value) const {
    switch (type) {
      case sdtInteger: return IntToStr(value.IntegerValue);
      case sdtBoolean: return value.BooleanValue ? "True" : "False";
      case sdtSingle: return FloatToStr(value.SingleValue);
      case sdtEnum: return IntToStr(value.EnumValue);
      case sdtClass: return NameOf(value.ObjectValue);
      default: return value.StringValue;
    }
  }
  // The reverse of Text, used for the values to be written. Only the exact text "True" gives true.
  // An object name that was never added makes at() throw, so a typing error in a table cannot pass
  // as nil.
  TscValue Value(TscScriptDataType type, const std::string& text) const {
    TscValue value;
    switch (type) {
      case sdtInteger: value.IntegerValue = StrToInt(text); break;
      case sdtBoolean: value.BooleanValue = text == "True"; break;
      case sdtSingle: value.SingleValue = static_cast<float>(StrToFloat(text)); break;
      case sdtEnum: value.EnumValue = static_cast<Byte>(StrToInt(text)); break;
      case sdtClass: value.ObjectValue = text == "nil" ? nullptr : objects_.at(text); break;
      default: value.StringValue = text;
    }
    return value;
  }
  // The registry's description of the object's class; the reports' own descriptions come with the
  // reports' unit, so unless a test starts it the reports here are asked the custom report's.
  TscRTTIClass DescriptionOf(const std::string& name) const {
    // Throws on an unknown name instead of adding an empty entry, which operator[] would do.
    TObject* object = objects_.at(name);
    if (dynamic_cast<TrpCustomReport*>(object) != nullptr) return reportDescription_;
    return TscRTTIClassRegistry::GetRTTI(object->ClassType());
  }
  // Calls Method of the named object with the parameters Args (values pointed at) and a "Result".
  template <class R>
  R Call(const std::string& name, std::string_view method,
         std::initializer_list<std::pair<TscScriptDataType, void*>> args, R result = R{}) {
    // Asks the description for the parameter list, so the call uses the declared names and types.
    // A name without a list gets an empty one, and the loop below then appends the arguments as
    // plain "Arg" entries.
    auto params = DescriptionOf(name)->GetParams(method);
    if (params == nullptr) params = std::make_unique<TscParamList>();
    Integer i = 0;
    for (const auto& [type, pointer] : args) {
      if (i >= params->Count()) params->AddParam("Arg", type);
      // The list holds addresses, not values, so the caller's variables must live until the call
      // returns. Arguments fill the list from index 0 in the order given.
      params->SetValuePointer(i++, pointer);
    }
    // The result is written through a pointer to the local copy. Callers can pass a starting value
    // other than the expected answer, such as a band where nil is expected, to prove that the
    // method really wrote its result. Without a "Result" entry the starting value comes back
    // unchanged.
    const Integer resultIndex = params->IndexOf("Result");
    if (resultIndex >= 0) params->SetValuePointer(resultIndex, &result);
    EXPECT_TRUE(DescriptionOf(name)->CallMethod(objects_.at(name), method, params.get(), 0)) << method;
    return result;
  }

  // Plain pointers by test name, used both to pick the object under test and to turn object values
  // into text and back.
  std::map<std::string, TObject*> objects_;
  TrpSubReport* sub_ = nullptr;
  // The description used for both Report and Child. The last test replaces it once the reports'
  // unit is running.
  TscRTTIClass reportDescription_ = &TscTrpCustomReportRTTI::Class();
};

TEST_F(ObjectModelRTTITest, EveryClassFindsTheDescriptionOfItsNearestDescribedAncestor) {
  struct Case {
    const char* object;
    TscRTTIClass expected;
  };
  const Case cases[] = {{"Label", &TscTrpComponentRTTI::Class()},
                        {"Sub", &TscTrpSubReportRTTI::Class()},
                        {"Header", &TscTrpPageBandRTTI::Class()},
                        {"Footer", &TscTrpFooterBandRTTI::Class()},
                        {"ColumnFooter", &TscTrpColumnFooterBandRTTI::Class()},
                        {"Title", &TscTrpReportBandRTTI::Class()},
                        {"Detail", &TscTrpDetailBandRTTI::Class()},
                        {"Style", &TscTrpCustomBandRTTI::Class()},
                        {"GroupHeader", &TscTrpGroupHeaderBandRTTI::Class()},
                        {"Group", &TscTrpGroupRTTI::Class()}};
  // Several objects share an ancestor's description instead of having their own: the header band
  // is answered by the page band's, the title by the report band's and the page style by the
  // custom band's.
  for (const Case& c : cases) EXPECT_EQ(DescriptionOf(c.object), c.expected) << c.object;
  EXPECT_EQ(TscRTTIClassRegistry::GetRTTI(TrpGroupFooterBand::StaticClass()), &TscTrpGroupBandRTTI::Class());
  EXPECT_EQ(TscRTTIClassRegistry::GetRTTI(TrpStretchable::StaticClass()), &TscTrpStretchableRTTI::Class());
  // The test's own detail band class has no registered description, and the nearest one above it
  // is the general band's, not the detail band's.
  EXPECT_EQ(TscRTTIClassRegistry::GetRTTI(TTestDetailBand::StaticClass()), &TscTrpBandRTTI::Class());
  EXPECT_EQ(TscRTTIClassRegistry::GetRTTI(TrpCustomReport::StaticClass()), &TscTrpCustomReportRTTI::Class());
  // InheritsFrom is asked across more than one level of the description tree, not just for the
  // direct parent.
  EXPECT_TRUE(TscTrpSubReportRTTI::Class().InheritsFrom(&TscTrpPrintableRTTI::Class()));
  EXPECT_TRUE(TscTrpGroupHeaderBandRTTI::Class().InheritsFrom(&TscTrpBandRTTI::Class()));
}

// Each row runs on the objects as the rows before it left them.  "write" empty: not written;
// "after" "refused": the write answers False (no description and no published property takes it)
// and the value stays.
TEST_F(ObjectModelRTTITest, TheDescriptionsRecordReadAndWriteEachName) {
  struct Case {
    const char* object;
    // The spelling a script would use, in varying letter case. The record must answer with the
    // declared spelling in the next field whatever case was asked for.
    const char* name;
    const char* recordName;
    TscScriptDataType type;
    // What the record reports, which does not settle whether a write succeeds. Modified is not
    // marked read-only yet refuses the write, while the header's PrintHeight is marked read-only
    // and still takes it.
    bool readOnly;
    const char* typeName;  // class or enumeration
    const char* before;    // "" not compared
    const char* write;
    const char* after;
  };
  // Row order matters. Writing "False" to ANCHORRIGHT still selects that anchor, so it reads back
  // True and the following AnchorLeftTop row finds False. Writing Left as 2500 is what lets mmLeft
  // start at 2500. Spare moves from Title to Detail early on, so the later objectcount row finds
  // 3: Label, Sub and Spare. The Footer and ColumnFooter PrintHeight writes are a third outcome
  // beside taken and refused: the call answers True, but the value stays 0.
  const Case cases[] = {
      // report (custom report, then the producer's)
      {"Report", "bandcount", "BandCount", sdtInteger, true, "", "7", "1", "refused"},
      {"Report", "BANDCOUNT", "BandCount", sdtInteger, true, "", "7", "", ""},
      {"Report", "groupCount", "GroupCount", sdtInteger, true, "", "1", "", ""},
      {"Report", "PageLimit", "PageLimit", sdtInteger, false, "", "0", "7", "7"},
      {"Report", "passsetting", "PassSetting", sdtEnum, false, "TrpPassSettingType", "0", "1", "1"},
      {"Report", "MainReport", "MainReport", sdtClass, true, "TrpCustomReport", "Report", "", ""},
      {"Report", "AutoStop", "AutoStop", sdtBoolean, false, "", "", "True", "True"},
      {"Report", "Modified", "Modified", sdtBoolean, false, "", "", "True", "refused"},
      {"Report", "printing", "Printing", sdtBoolean, true, "", "False", "", ""},
      {"Child", "ParentReport", "ParentReport", sdtClass, true, "TrpCustomReport", "Report", "", ""},
      {"Child", "mainreport", "MainReport", sdtClass, true, "TrpCustomReport", "Report", "", ""},
      // component, printable, relative, communicator
      {"Label", "anchorlefttop", "AnchorLeftTop", sdtBoolean, false, "", "True", "", ""},
      {"Label", "ANCHORRIGHT", "AnchorRight", sdtBoolean, false, "", "False", "False", "True"},
      {"Label", "AnchorLeftTop", "AnchorLeftTop", sdtBoolean, false, "", "False", "", ""},
      {"Label", "anchorrightbottom", "AnchorRightBottom", sdtBoolean, false, "", "False", "True", "True"},
      {"Label", "band", "Band", sdtClass, false, "TrpBand", "Detail", "", ""},
      {"Spare", "Band", "Band", sdtClass, false, "TrpBand", "Title", "Detail", "Detail"},
      {"Label", "Region", "Region", sdtClass, false, "TrpComponent", "nil", "", ""},
      {"Label", "left", "Left", sdtSingle, false, "", "1000", "2500", "2500"},
      {"Label", "mmLeft", "mmLeft", sdtInteger, true, "", "2500", "1", "refused"},
      {"Label", "caption", "Caption", sdtString, false, "", "L", "M", "M"},
      {"Label", "Units", "Units", sdtEnum, false, "TrpUnitType", "4", "", ""},
      {"Label", "Parent", "Parent", sdtClass, true, "TComponent", "Detail", "", ""},
      {"Label", "username", "UserName", sdtString, false, "", "", "Name1", "Name1"},
      {"Label", "childcount", "ChildCount", sdtInteger, true, "", "0", "", ""},
      // stretchable, sub-report
      {"Sub", "Stretch", "Stretch", sdtBoolean, false, "", "True", "False", "False"},
      {"Sub", "shiftercount", "ShifterCount", sdtInteger, true, "", "0", "", ""},
      {"Sub", "report", "Report", sdtClass, true, "TrpCustomReport", "Child", "", ""},
      {"Sub", "PrintBehavior", "PrintBehavior", sdtEnum, false, "TrpPrintBehaviorType", "0", "1", "1"},
      {"Sub", "ExpansionCount", "ExpansionCount", sdtInteger, true, "", "0", "", ""},
      // bands
      {"Detail", "CAPTION", "Caption", sdtString, false, "", "", "Lines", "Lines"},
      {"Detail", "Height", "Height", sdtSingle, false, "", "10000", "12000", "12000"},
      {"Detail", "mmheight", "mmHeight", sdtInteger, false, "", "12000", "1", "refused"},
      {"Detail", "units", "Units", sdtEnum, false, "TrpUnitType", "4", "0", "refused"},
      {"Detail", "objectcount", "ObjectCount", sdtInteger, true, "", "3", "", ""},
      {"Detail", "Report", "Report", sdtClass, false, "TrpCustomReport", "Report", "", ""},
      {"Detail", "PrintHeight", "PrintHeight", sdtEnum, false, "TrpPrintHeightType", "", "", ""},
      {"Detail", "printcount", "PrintCount", sdtInteger, false, "", "0", "3", "3"},
      {"Detail", "BandsPerRecordCount", "BandsPerRecordCount", sdtInteger, true, "", "0", "", ""},
      {"Detail", "DataPipeline", "DataPipeline", sdtClass, false, "TrpDataPipeline", "nil", "", ""},
      {"Detail", "generating", "Generating", sdtBoolean, true, "", "False", "True", "refused"},
      {"Detail", "CurrentObject", "CurrentObject", sdtClass, true, "TrpComponent", "nil", "", ""},
      {"Detail", "cacherecordsize", "CacheRecordSize", sdtInteger, true, "", "24", "", ""},
      {"Header", "printheight", "PrintHeight", sdtEnum, true, "TrpPrintHeightType", "0", "1", "1"},
      {"Footer", "PRINTHEIGHT", "PrintHeight", sdtEnum, true, "TrpPrintHeightType", "0", "1", "0"},  // stays static
      {"ColumnFooter", "PrintHeight", "PrintHeight", sdtEnum, true, "TrpPrintHeightType", "0", "1", "0"},
      {"Title", "NewPage", "NewPage", sdtBoolean, false, "", "False", "True", "True"},
      {"Title", "Visible", "Visible", sdtBoolean, false, "", "True", "False", "False"},
      {"GroupHeader", "group", "Group", sdtClass, false, "TrpGroup", "Group", "", ""},
      {"GroupHeader", "AlreadyPageBreak", "AlreadyPageBreak", sdtBoolean, true, "", "False", "", ""},
      {"GroupHeader", "Generation", "Generation", sdtBoolean, true, "", "False", "", ""},
      // group, then the cacheable's and the relative's
      {"Group", "breakname", "BreakName", sdtString, false, "", "", "Region", "Region"},
      {"Group", "BreakType", "BreakType", sdtEnum, false, "TrpBreakType", "", "1", "1"},
      {"Group", "headerband", "HeaderBand", sdtClass, true, "TrpBand", "GroupHeader", "", ""},
      {"Group", "NewPageThreshold", "NewPageThreshold", sdtSingle, false, "", "0", "5000", "5000"},
      {"Group", "mmNewPageThreshold", "mmNewPageThreshold", sdtInteger, true, "", "5000", "", ""},
      {"Group", "Position", "Position", sdtInteger, true, "", "0", "", ""},
      {"Group", "Report", "Report", sdtClass, false, "TrpCustomReport", "Report", "", ""},
      {"Group", "CacheRecordSize", "CacheRecordSize", sdtInteger, true, "", "24", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.object) + "." + c.name);
    TObject* object = objects_.at(c.object);
    const TscRTTIClass description = DescriptionOf(c.object);
    TscPropRec rec;
    // An ASSERT leaves the whole test, not just the row. That suits the table, because later rows
    // depend on the writes of earlier ones.
    ASSERT_TRUE(description->GetPropRec(object->ClassType(), c.name, rec));
    EXPECT_EQ(rec.Name, c.recordName);
    EXPECT_EQ(rec.DataType, c.type);
    EXPECT_EQ(rec.ReadOnly, c.readOnly);
    // A record names its type either through a class reference or through an enumeration name.
    // Simple types have neither, so the text is empty, as in their rows.
    const std::string typeName = rec.ClassType != nullptr ? std::string(rec.ClassType->ClassName()) : rec.EnumTypeName;
    EXPECT_EQ(typeName, c.typeName);
    TscValue value;
    ASSERT_TRUE(description->GetPropValue(object, c.name, value));
    // Kept as text for a second use: after a refused write the property must still read the same,
    // even in a row that does not fix the starting value.
    const std::string before = Text(c.type, value);
    if (*c.before != '\0') {
      EXPECT_EQ(before, c.before);
    }
    if (*c.write == '\0') continue;
    const bool refused = std::string_view(c.after) == "refused";
    // The answer itself is checked as well as the value, since a write can be accepted and still
    // leave the value as it was.
    EXPECT_EQ(description->SetPropValue(object, c.name, Value(c.type, c.write)), !refused);
    ASSERT_TRUE(description->GetPropValue(object, c.name, value));
    EXPECT_EQ(Text(c.type, value), refused ? before : c.after);
  }
  // The anchor writes set the combination whatever Boolean they carry; the page band writes reached
  // the band's setter although the record is read-only.
  EXPECT_TRUE(dynamic_cast<TrpComponent*>(objects_["Label"])->Anchors() == (TrpAnchors{atRight, atBottom}));
  // The ordinal 1 written in the table arrived at the band as phDynamic.
  EXPECT_EQ(dynamic_cast<TrpBand*>(objects_["Header"])->PrintHeight(), phDynamic);
  // The refused write of 0 left the ordinal 4 that the units row read before it.
  EXPECT_EQ(dynamic_cast<TrpBand*>(objects_["Detail"])->Units(), utMMThousandths);
  // Moving a component to another band appends it, so Spare comes after Label at 0 and Sub at 1.
  EXPECT_EQ(objects_["Spare"], dynamic_cast<TrpBand*>(objects_["Detail"])->Objects(2));
}

TEST_F(ObjectModelRTTITest, UnknownNamesFallThroughEveryParentToFalse) {
  for (const char* object : {"Group", "Label", "Sub", "Header", "GroupHeader", "Report"}) {
    SCOPED_TRACE(object);
    TscPropRec rec;
    TscValue value;
    EXPECT_FALSE(DescriptionOf(object)->GetPropRec(objects_[object]->ClassType(), "NoSuchName", rec));
    EXPECT_FALSE(DescriptionOf(object)->GetPropValue(objects_[object], "NoSuchName", value));
    EXPECT_FALSE(DescriptionOf(object)->SetPropValue(objects_[object], "NoSuchName", value));
    // No parameter list is passed, so the name has to be turned down before the parameters are
    // used.
    EXPECT_FALSE(DescriptionOf(object)->CallMethod(objects_[object], "NoSuchName", nullptr, 0));
    EXPECT_EQ(DescriptionOf(object)->GetParams("NoSuchName"), nullptr);
  }
  // A description asked about an object of another class passes it on: the band description
  // reads no "ObjectCount" of a group.
  TscValue value;
  EXPECT_FALSE(TscTrpBandRTTI::Class().GetPropValue(objects_["Group"], "ObjectCount", value));
}

TEST_F(ObjectModelRTTITest, ArrayPropertiesAndMethodsCallThroughTheirParameterLists) {
  // Arguments are named variables because the parameter list takes their addresses. Enumerations
  // are held in a Byte, the width the scripting value uses for them.
  Byte detailType = btDetail;
  Integer groupIndex = 0;
  EXPECT_EQ(Call<TObject*>("Report", "getband", {{sdtEnum, &detailType}, {sdtInteger, &groupIndex}}),
            objects_["Detail"]);
  Byte groupHeaderType = btGroupHeader;
  EXPECT_EQ(Call<TObject*>("Report", "GetBand", {{sdtEnum, &groupHeaderType}, {sdtInteger, &groupIndex}}),
            objects_["GroupHeader"]);
  // One past the single group at index 0. The same value later serves as an index past the only
  // expansion of a sub-report.
  Integer outside = 1;
  EXPECT_EQ(Call<TObject*>("Report", "GetBand", {{sdtEnum, &groupHeaderType}, {sdtInteger, &outside}}), nullptr);
  // Looked up instead of written as a number, so the check does not depend on the order in which
  // the report keeps its bands.
  Integer index = report_->IndexOfBand(dynamic_cast<TrpBand*>(objects_["Title"]));
  EXPECT_EQ(Call<TObject*>("Report", "Bands", {{sdtInteger, &index}}), objects_["Title"]);
  EXPECT_EQ(Call<TObject*>("Report", "groups", {{sdtInteger, &groupIndex}}), objects_["Group"]);
  // The count is the first index past the end. The call starts from the title band as its result,
  // so nil can only come from the method clearing it.
  Integer beyond = report_->BandCount();
  EXPECT_EQ(Call<TObject*>("Report", "Bands", {{sdtInteger, &beyond}}, objects_["Title"]), nullptr);
  Integer first = 0;
  EXPECT_EQ(Call<TObject*>("Detail", "objects", {{sdtInteger, &first}}), objects_["Label"]);
  // The lower bound gets the same treatment, with the label as the starting result.
  Integer minusOne = -1;
  EXPECT_EQ(Call<TObject*>("Detail", "Objects", {{sdtInteger, &minusOne}}, objects_["Label"]), nullptr);

  // The component's methods change its place among its band's objects.
  auto* detail = dynamic_cast<TrpBand*>(objects_["Detail"]);
  // The front is the end of the band's object list and the back is index 0. Detail holds Label and
  // Sub here, so Label goes from 0 to 1 and then returns to 0.
  Call<TObject*>("Label", "BringToFront", {});
  EXPECT_EQ(detail->Objects(detail->ObjectCount() - 1), objects_["Label"]);
  Call<TObject*>("Label", "sendtoback", {});
  EXPECT_EQ(detail->Objects(0), objects_["Label"]);

  // A sub-report with a child report keeps it; one without gets one.
  TObject* master = report_;
  TObject* child = sub_->GetReport();
  Call<TObject*>("Sub", "CreateReport", {{sdtClass, &master}});
  // A second CreateReport must not replace the child, or references to the first one would be
  // lost.
  EXPECT_EQ(sub_->GetReport(), child);
  EXPECT_EQ(sub_->GetReport()->Parent(), sub_);
  // A sub-report that has not been given a child yet, which is the other path through
  // CreateReport.
  auto* bare = NewObject<TrpSubReport>(detail, "Bare", 8000, 1000);
  Add("Bare", bare);
  ASSERT_EQ(bare->GetReport(), nullptr);
  Call<TObject*>("Bare", "createreport", {{sdtClass, &master}});
  ASSERT_NE(bare->GetReport(), nullptr);
  // The new child is separate from the one Sub holds, and its parent is the sub-report it was made
  // for.
  EXPECT_NE(bare->GetReport(), child);
  EXPECT_EQ(bare->GetReport()->Parent(), bare);

  bare->AddExpansion("K1");
  Integer zero = 0;
  EXPECT_EQ(Call<std::string>("Bare", "Expansions", {{sdtInteger, &zero}}), "K1");
  // An index outside the list gives an empty string in place of the starting text "stale", so the
  // result is cleared for strings as it is for objects.
  EXPECT_EQ(Call<std::string>("Bare", "Expansions", {{sdtInteger, &outside}}, "stale"), "");
}

TEST_F(ObjectModelRTTITest, EventsParameterListsAndNameLists) {
  struct EventCase {
    const char* object;
    const char* name;
    // The number is part of what is checked, so renumbering an event makes its row fail.
    Integer eventID;
    std::vector<std::string> params;  // names, by reference marked "&"
  };
  const EventCase events[] = {
      {"Detail", "beforeprint", 24, {}},
      {"Title", "AfterGenerate", 25, {}},
      {"Group", "ongetbreakvalue", 31, {"&BreakValue"}},
      {"Group", "BeforeFooter", 30, {}},
      {"Label", "OnDrawCommandClick", 85, {"aDrawCommand"}},
      {"Sub", "onprint", 32, {}},
      {"Report", "OnStartPage", 21, {}},
      {"Report", "onnodata", 87, {"aDialog", "&aShowDialog", "aDrawCommand", "&aAddDrawCommand"}}};
  // An event is found through the same GetPropRec as a property. What marks it is the sdtMethod
  // type together with its event number.
  for (const EventCase& e : events) {
    SCOPED_TRACE(e.name);
    TscPropRec rec;
    ASSERT_TRUE(DescriptionOf(e.object)->GetPropRec(objects_[e.object]->ClassType(), e.name, rec));
    EXPECT_EQ(rec.EventID, e.eventID);
    EXPECT_EQ(rec.DataType, sdtMethod);
    std::vector<std::string> params;
    // An event without parameters may leave Params null, which gives the same empty list as its
    // row. By-reference parameters get the "&" prefix, so a parameter that loses its var mark
    // fails the comparison.
    for (Integer i = 0; rec.Params != nullptr && i < rec.Params->Count(); ++i)
      params.push_back((rec.Params->GetParamRec(i).IsVar ? "&" : "") + rec.Params->GetParamRec(i).Name);
    EXPECT_EQ(params, e.params);
  }

  TscPropRec rec;
  ASSERT_TRUE(DescriptionOf("Report")->GetPropRec(report_->ClassType(), "GetBand", rec));
  ASSERT_NE(rec.Params, nullptr);
  EXPECT_EQ(rec.Params->GetParamRec(0).EnumTypeName, "TrpBandType");
  // For a method the record's class is that of its result, here a band.
  EXPECT_EQ(rec.ClassType, TrpBand::StaticClass());
  // An indexed property gives the class of one element and sets IsArrayProp, which tells it apart
  // from a plain object property.
  ASSERT_TRUE(DescriptionOf("Detail")->GetPropRec(objects_["Detail"]->ClassType(), "Variables", rec));
  EXPECT_TRUE(rec.IsArrayProp);
  EXPECT_EQ(rec.ClassType, TrpComponent::StaticClass());

  // The name lists, as comma texts.
  const auto names = [this](const char* object, bool events) {
    TStringList list;
    if (events) DescriptionOf(object)->GetEventList(objects_[object]->ClassType(), &list);
    else DescriptionOf(object)->GetPropList(objects_[object]->ClassType(), &list);
    // The commas added at both ends let the first and last names be found in the same way as those
    // in the middle.
    return "," + list.CommaText() + ",";
  };
  const auto listed = [](const std::string& list, const char* name) {
    // Searching with a comma on each side matches whole names only: "Report" is not found inside
    // "ParentReport".
    return list.find("," + std::string(name) + ",") != std::string::npos;
  };
  // Property lists carry methods too, which is why CreateDefaultBands and Stop are looked for
  // here, and BringToFront and CreateReport further down.
  const std::string reportNames = names("Report", false);
  for (const char* added : {"AbsolutePageNo", "Bands", "PrintDateTime", "SecondPass", "CreateDefaultBands", "Stop"})
    EXPECT_TRUE(listed(reportNames, added)) << added;
  EXPECT_TRUE(listed(names("Report", true), "OnStartPage"));
  // Checks that the event list leaves this name out, so a list that simply held everything would
  // fail.
  EXPECT_FALSE(listed(names("Report", true), "OnPrintingComplete"));
  for (const char* added : {"BreakNo", "FirstPage", "FooterBand", "HeaderBand", "Report"})
    EXPECT_TRUE(listed(names("Group", false), added)) << added;
  for (const char* added : {"AnchorNone", "AnchorRightBottom", "BringToFront", "SendToBack", "Band"})
    EXPECT_TRUE(listed(names("Label", false), added)) << added;
  for (const char* added : {"Count", "OverFlow", "BandsPerRecordCount", "ObjectCount", "Variables"})
    EXPECT_TRUE(listed(names("Detail", false), added)) << added;
  EXPECT_TRUE(listed(names("GroupHeader", false), "AlreadyPageBreak"));
  for (const char* added : {"Report", "CreateReport", "DrillDownExpanded"})
    EXPECT_TRUE(listed(names("Sub", false), added)) << added;
}

// The reports' unit registers the banded report's and the report's descriptions: the report is
// found by its class, its bands read by kind under both names, the group bands as array
// properties, the auto-search criteria made, found and listed through the methods, CachePages
// written through its writer.
TEST_F(ObjectModelRTTITest, TheReportsDescriptionsAnswerBandsAndAutoSearch) {
  // Started after the units of the fixture, on which its descriptions build, and finished at the
  // end of this test before the destructor finishes those units.
  rpReportUnit.initialize();
  // From here on DescriptionOf and Call use the report's own description for Report, so the calls
  // below reach the names it adds.
  reportDescription_ = TscRTTIClassRegistry::GetRTTI(TrpReport::StaticClass());
  EXPECT_EQ(reportDescription_, &TscTrpReportRTTI::Class());
  EXPECT_EQ(TscRTTIClassRegistry::GetRTTI(TrpBandedReport::StaticClass()), &TscTrpBandedReportRTTI::Class());
  EXPECT_TRUE(TscTrpReportRTTI::Class().InheritsFrom(&TscTrpBandedReportRTTI::Class()));

  struct BandCase {
    const char* name;
    const char* recordName;
    const char* className;
    // Written in the form Text gives, so objects appear by name and "nil" means that the report
    // has no such band.
    const char* expected;
  };
  // The record's class name does not depend on a band being present: the report here has no column
  // header or summary, yet both rows still expect the band class beside a nil value.
  const BandCase bands[] = {{"header", "Header", "TrpHeaderBand", "Header"},
                            {"HEADERBAND", "HeaderBand", "TrpHeaderBand", "Header"},
                            {"TitleBand", "TitleBand", "TrpTitleBand", "Title"},
                            {"Detail", "Detail", "TrpDetailBand", "Detail"},
                            {"columnfooter", "ColumnFooter", "TrpColumnFooterBand", "ColumnFooter"},
                            {"ColumnHeaderBand", "ColumnHeaderBand", "TrpColumnHeaderBand", "nil"},
                            {"Summary", "Summary", "TrpSummaryBand", "nil"},
                            {"cachepages", "CachePages", "", "True"},
                            {"AutoSearchFieldCount", "AutoSearchFieldCount", "", "0"},
                            {"ActiveReport", "ActiveReport", "TrpCustomReport", "nil"}};
  for (const BandCase& c : bands) {
    SCOPED_TRACE(c.name);
    TscPropRec rec;
    ASSERT_TRUE(reportDescription_->GetPropRec(report_->ClassType(), c.name, rec));
    EXPECT_EQ(rec.Name, c.recordName);
    // CachePages is the single writable name in this table; the bands, the count and the active
    // report must all be marked read-only.
    EXPECT_TRUE(rec.ReadOnly || rec.Name == "CachePages");
    EXPECT_EQ(rec.ClassType != nullptr ? std::string(rec.ClassType->ClassName()) : "", c.className);
    TscValue value;
    ASSERT_TRUE(reportDescription_->GetPropValue(report_, c.name, value));
    EXPECT_EQ(Text(rec.DataType, value), c.expected);
  }
  // Trying to put the title in the header's place must fail and leave the header as it was.
  EXPECT_FALSE(reportDescription_->SetPropValue(report_, "Header", Value(sdtClass, "Title")));
  EXPECT_EQ(report_->GetHeaderBand(), objects_["Header"]);
  // The table read CachePages as True, so writing False shows that the value really changes.
  EXPECT_TRUE(reportDescription_->SetPropValue(report_, "CachePages", Value(sdtBoolean, "False")));
  EXPECT_FALSE(report_->CachePages());
  TscValue cache;
  ASSERT_TRUE(reportDescription_->GetPropValue(report_, "CacheManager", cache));
  EXPECT_EQ(cache.ObjectValue, report_->PageCache());

  Integer first = 0;
  // One past the only group, so the answer is nil. The call starts from the report itself to prove
  // that the result was cleared.
  Integer second = 1;
  EXPECT_EQ(Call<TObject*>("Report", "GroupHeader", {{sdtInteger, &first}}), objects_["GroupHeader"]);
  EXPECT_EQ(Call<TObject*>("Report", "groupheaderband", {{sdtInteger, &second}}, report_), nullptr);
  // The index is valid here. The nil comes from the group having no footer band.
  EXPECT_EQ(Call<TObject*>("Report", "GroupFooter", {{sdtInteger, &first}}, report_), nullptr);

  std::string pipeline = "Data";
  std::string field = "Code";
  Byte equal = static_cast<Byte>(soEqual);
  std::string expression = "E001";
  bool mandatory = true;
  // The arguments must follow the declared order, since Call fills the list by position: pipeline
  // name, field name, operator, expression, mandatory.
  auto* made = Call<TObject*>("Report", "CreateAutoSearchCriteria",
                              {{sdtString, &pipeline},
                               {sdtString, &field},
                               {sdtEnum, &equal},
                               {sdtString, &expression},
                               {sdtBoolean, &mandatory}});
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(report_->GetAutoSearchFieldCount(), 1);
  // The same object comes back by index and by name, so the criterion is held by the report and
  // not copied for each answer.
  EXPECT_EQ(Call<TObject*>("Report", "AutoSearchFields", {{sdtInteger, &first}}), made);
  // Differs from the field name "Code" in letter case alone, so the search has to ignore case.
  std::string upper = "CODE";
  EXPECT_EQ(Call<TObject*>("Report", "AutoSearchCriteriaByName", {{sdtString, &pipeline}, {sdtString, &upper}}), made);
  TStringList lines;
  // GetAutoSearchDescriptionLines fills a list the caller supplies. One criterion gives one line.
  TObject* linesObject = &lines;
  Call<TObject*>("Report", "GetAutoSearchDescriptionLines", {{sdtClass, &linesObject}});
  EXPECT_EQ(lines.Count(), 1);
  TscValue description;
  // Read as a property value although its name sounds like a method, and compared with what the
  // report itself returns so that the wording is not fixed here.
  ASSERT_TRUE(reportDescription_->GetPropValue(report_, "GetAutoSearchDescriptionAsString", description));
  EXPECT_EQ(description.StringValue, report_->GetAutoSearchDescription());

  TscPropRec rec;
  ASSERT_TRUE(reportDescription_->GetPropRec(report_->ClassType(), "oninitializeparameters", rec));
  EXPECT_EQ(rec.EventID, 136);
  ASSERT_NE(rec.Params, nullptr);
  // The parameter is by reference, so a handler can give something back through it.
  EXPECT_TRUE(rec.Params->GetParamRec(0).IsVar);
  ASSERT_TRUE(reportDescription_->GetPropRec(report_->ClassType(), "BeforeOpenDataPipelines", rec));
  EXPECT_EQ(rec.EventID, 134);
  rpReportUnit.finalize();
}

}  // namespace
}  // namespace reporttest
