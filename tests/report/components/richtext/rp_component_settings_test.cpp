// The printable base's settings by component class: each class publishes exactly the settings its
// generation reads (the table of docs/report-components.md), and a template holding one of them on
// a component reads and writes back the same text.  It lives in this program because the program
// links every component library.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/classes/filers/object_text.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/units.h"
#include "report/components/barcode/rp_barcode_units.h"
#include "report/components/barcode2d/rp_2d_draw_command.h"
#include "report/components/calc/rp_calc_rtti.h"
#include "report/components/graphics/rp_graphics_rtti.h"
#include "report/components/memo/rp_memo_rtti.h"
#include "report/components/region/rp_region_rtti.h"
#include "report/components/richtext/rp_rich_text_rtti.h"
#include "report/core/printables/rp_component_registry.h"
#include "report/core/bands/rp_page_break.h"
#include "report/core/reports/rp_sub_report.h"
#include "report/text/rp_text_rtti.h"

// The root of the templates: it streams the components it owns (report components have a parent
// and are otherwise left to their band), and its handler is what the draw-command events name.
class TSettingsTemplateRoot : public TComponent {
  PR_CLASS(TSettingsTemplateRoot, TComponent)

 public:
  using TComponent::TComponent;
  void CommandEvent(TObject*, TObject*) {}
  void GetChildren(TGetChildProc Proc, TComponent* /*Root*/) override {
    for (Integer i = 0; i < ComponentCount(); ++i) Proc(Components(i));
  }
};

PR_PUBLISH(TSettingsTemplateRoot) { p.Method("CommandEvent", &TSettingsTemplateRoot::CommandEvent); }

namespace {

// Each setting with a value other than its default, as a template line.
struct PlacementSetting {
  const char* Name;
  const char* Line;
};
const PlacementSetting kPlacementSettings[] = {
    {"Anchors", "Anchors = [atTop, atRight]"},
    {"OnDrawCommandClick", "OnDrawCommandClick = CommandEvent"},
    {"OnDrawCommandCreate", "OnDrawCommandCreate = CommandEvent"},
    {"ReprintOnOverFlow", "ReprintOnOverFlow = True"},
    {"StretchWithParent", "StretchWithParent = True"},
    {"ParentWidth", "ParentWidth = True"},
    {"ParentHeight", "ParentHeight = True"},
};

const std::set<std::string> kAllButParents = {"Anchors", "OnDrawCommandClick", "OnDrawCommandCreate",
                                              "ReprintOnOverFlow", "StretchWithParent"};

// The class against the settings it publishes.
struct ClassSettings {
  const char* ClassName;
  std::set<std::string> Published;
};
const ClassSettings kClassSettings[] = {
    {"TrpLabel", kAllButParents},
    {"TrpDBText", kAllButParents},
    {"TrpVariable", kAllButParents},
    {"TrpSystemVariable", kAllButParents},
    {"TrpCalc", kAllButParents},
    {"TrpDBCalc", kAllButParents},
    {"TrpShape", kAllButParents},
    {"TrpLine", kAllButParents},
    {"TrpImage", kAllButParents},
    {"TrpDBImage", kAllButParents},
    {"TrpMemo", kAllButParents},
    {"TrpDBMemo", kAllButParents},
    {"TrpRegion", {"Anchors", "OnDrawCommandClick", "OnDrawCommandCreate", "ReprintOnOverFlow",
                   "StretchWithParent", "ParentWidth"}},
    {"TrpBarCode", {"Anchors", "OnDrawCommandClick", "OnDrawCommandCreate", "ReprintOnOverFlow"}},
    {"TrpDBBarCode", {"Anchors", "OnDrawCommandClick", "OnDrawCommandCreate", "ReprintOnOverFlow"}},
    {"Trp2DBarCode", {"OnDrawCommandClick", "OnDrawCommandCreate", "ReprintOnOverFlow"}},
    {"TrpDB2DBarCode", {"OnDrawCommandClick", "OnDrawCommandCreate", "ReprintOnOverFlow"}},
    {"TrpRichText", {"ReprintOnOverFlow"}},
    {"TrpDBRichText", {"ReprintOnOverFlow"}},
    {"TrpSubReport", {"Anchors", "ParentWidth"}},
    {"TrpPageBreak", {}},
};

// Text form -> component -> text form.
std::string ReadAndWriteBack(const std::string& Text) {
  TMemoryStream text, binary, written, back;
  text.WriteBuffer(Text.data(), static_cast<Integer>(Text.size()));
  text.SetPosition(0);
  ObjectTextToBinary(&text, &binary);
  binary.SetPosition(0);
  TSettingsTemplateRoot root(nullptr);
  binary.ReadComponent(&root);
  written.WriteComponent(&root);
  written.SetPosition(0);
  ObjectBinaryToText(&written, &back);
  return std::string(static_cast<const char*>(back.Memory()), static_cast<std::size_t>(back.Size()));
}

class ComponentSettingsTest : public ::testing::Test {
 protected:
  ComponentSettingsTest() {
    InitializeUnits({rpCmpRegUnit});
    InitializeUnits(ReportComponentsUnits());
    InitializeUnits({rpCalcUnit, rpGraphicsUnit, rpMemoUnit, rpRegionUnit, rpSubRptUnit, rpPageBreakUnit});
    InitializeUnits(BarcodeUnits());
    InitializeUnits(Barcode2DUnits());
    InitializeUnits(RichTextUnits());
  }
};

TEST_F(ComponentSettingsTest, EachClassPublishesTheSettingsItsGenerationReadsAndATemplateKeepsThem) {
  for (const ClassSettings& entry : kClassSettings) {
    TClass cls = FindClass(entry.ClassName);
    ASSERT_NE(cls, nullptr) << entry.ClassName;
    std::vector<std::string> lines;
    for (const PlacementSetting& setting : kPlacementSettings) {
      const bool published = entry.Published.count(setting.Name) != 0;
      EXPECT_EQ(GetPropInfo(cls, setting.Name) != nullptr, published) << entry.ClassName << "." << setting.Name;
      if (published) lines.push_back(setting.Line);
    }
    // A sub-report spans its band by default: its template holds the setting when it is off.
    if (cls == TrpSubReport::StaticClass()) std::replace(lines.begin(), lines.end(), std::string("ParentWidth = True"),
                                                         std::string("ParentWidth = False"));
    for (const std::string& line : lines) {
      const std::string text = std::string("object Root: TSettingsTemplateRoot\n  object C: ") + entry.ClassName +
                               "\n    " + line + "\n  end\nend\n";
      const std::string once = ReadAndWriteBack(text);
      EXPECT_NE(once.find("    " + line + "\r\n"), std::string::npos) << entry.ClassName << ": " << line << "\n" << once;
      EXPECT_EQ(ReadAndWriteBack(once), once) << entry.ClassName << ": " << line;
    }
  }
}

}  // namespace
