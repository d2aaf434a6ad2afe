/*
 * Holds the class references through which the report core creates engines and outline objects,
 * all in one process-wide struct. Getters hand back the stored value as it is, so a caller must
 * test for nil before creating anything from it. Setters swap the value and answer the previous
 * one, which a caller can pass back to restore it.
 */
#include "report/core/hooks/rp_report_classes.h"

#include <utility>

namespace {

struct ReportClasses {
  TClass pageEngine = nullptr;
  TClass verticalBandEngine = nullptr;
  TClass horizontalBandEngine = nullptr;
  TClass outlineReportNodeCreator = nullptr;
  TClass outlineGroupNodeCreator = nullptr;
  TClass outline = nullptr;
};

// Built on first use, so it is ready even for a setter that runs during static initialization
// elsewhere.
ReportClasses& TheClasses() {
  static ReportClasses classes;
  return classes;
}

}  // namespace

TClass PageEngineClass() { return TheClasses().pageEngine; }
TClass SetPageEngineClass(TClass Value) { return std::exchange(TheClasses().pageEngine, Value); }
TClass VerticalBandEngineClass() { return TheClasses().verticalBandEngine; }
TClass SetVerticalBandEngineClass(TClass Value) { return std::exchange(TheClasses().verticalBandEngine, Value); }
TClass HorizontalBandEngineClass() { return TheClasses().horizontalBandEngine; }
TClass SetHorizontalBandEngineClass(TClass Value) { return std::exchange(TheClasses().horizontalBandEngine, Value); }
TClass OutlineReportNodeCreatorClass() { return TheClasses().outlineReportNodeCreator; }
TClass SetOutlineReportNodeCreatorClass(TClass Value) {
  return std::exchange(TheClasses().outlineReportNodeCreator, Value);
}
TClass OutlineGroupNodeCreatorClass() { return TheClasses().outlineGroupNodeCreator; }
TClass SetOutlineGroupNodeCreatorClass(TClass Value) {
  return std::exchange(TheClasses().outlineGroupNodeCreator, Value);
}
TClass OutlineClass() { return TheClasses().outline; }
TClass SetOutlineClass(TClass Value) { return std::exchange(TheClasses().outline, Value); }
