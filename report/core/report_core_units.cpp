/*
 * Builds one fixed table of the report core's units and hands it out as a read-only view. The
 * order of the entries is what matters: units start from the front of the table and stop from its
 * back, so a unit can rely, both while it starts and while it ends, on those placed before it. The
 * order of the includes has no bearing on this.
 */
#include "report/core/report_core_units.h"

#include "report/core/autosearch/rp_auto_search_groups.h"
#include "report/core/bands/rp_band_kinds.h"
#include "report/core/bands/rp_band_rtti.h"
#include "report/core/data/rp_text_pipeline.h"
#include "report/core/formats/rp_display_format.h"
#include "report/core/messages/rp_resource_manager.h"
#include "report/core/cache/rp_cacheable_rtti.h"
#include "report/core/objects/rp_communicator_rtti.h"
#include "report/core/objects/rp_relative_rtti.h"
#include "report/core/objects/rp_tree_node.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/parameters/rp_parameter.h"
#include "report/core/printables/rp_component_registry.h"
#include "report/core/bands/rp_page_break.h"
#include "report/core/bands/rp_printable_rtti.h"
#include "report/core/reports/rp_custom_report_rtti.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_group_rtti.h"
#include "report/core/producer/rp_producer_rtti.h"
#include "report/core/reports/rp_report.h"
#include "report/core/reports/rp_sub_report.h"
#include "report/core/reports/rp_sub_report_rtti.h"
#include "report/core/settings/rp_background_print_settings.h"
#include "report/core/settings/rp_ini_storage.h"
#include "report/core/settings/rp_outline_report_settings.h"
#include "report/core/settings/rp_outline_settings.h"
#include "report/core/settings/rp_pdf_settings.h"
#include "report/core/settings/rp_preview_form_settings.h"
#include "report/core/templates/rp_module_template.h"
#include "report/core/templates/rp_template.h"
#include "report/core/templates/rp_template_dialogs.h"
#include "report/core/types/rp_enum_types.h"

std::span<const Unit> ReportCoreUnits() {
  // The entries are copies of units defined in other sources, taken on the first call. At
  // namespace scope the copies could be made before those units were initialized, since C++ sets
  // no order between sources. A new unit goes after those it needs: rpRelativeRTTIUnit precedes
  // rpProdUnit, whose description derives from the relative's. Position counts both ways:
  // rpRTTIUnit, third here, is also third from last to stop.
  static const Unit kUnits[] = {rpMessagesUnit,
                                rpDisplayFormatUnit,
                                rpRTTIUnit,
                                rpCmpRegUnit,
                                rpEnumTypesUnit,
                                rpPreviewFormSettingsUnit,
                                rpBackgroundPrintSettingsUnit,
                                rpPDFSettingsUnit,
                                rpOutlineSettingsUnit,
                                rpOutlineReportSettingsUnit,
                                rpClassUnit,
                                rpCommUnit,
                                rpRelativeRTTIUnit,
                                rpTreeNodeUnit,
                                rpCacheUnit,
                                rpPrintableRTTIUnit,
                                rpBandsRTTIUnit,
                                rpGroupRTTIUnit,
                                rpCustomReportRTTIUnit,
                                rpSubReportRTTIUnit,
                                rpTemplateUnit,
                                rpTemplateDialogsUnit,
                                rpModuleUnit,
                                rpProdUnit,
                                rpDataUnit,
                                rpParameterUnit,
                                rpAutoSearchUnit,
                                rpReportUnit,
                                rpBandsUnit,
                                rpSubRptUnit,
                                rpPageBreakUnit,
                                rpIniStorageUnit};
  // The span takes its length from the array, so adding an entry needs no count elsewhere. It owns
  // nothing, but the static array outlives the call.
  return kUnits;
}
