/*
 * Starts the units rtm needs by handing them to InitializeUnits group by group, in a fixed
 * sequence, and then takes the template error dialog out of the dialog registry. Regional settings
 * and forms come first and the report groups follow the toolbar ones. The argument affects only
 * the printer group.
 */
#include "tools/rtm/rtm_units.h"

#include "platform/core/runtime/units.h"
#include "platform/os/locale/locale.h"
#include "platform/ui/forms/application.h"
#include "report/components/barcode/rp_barcode_units.h"
#include "report/components/barcode2d/rp_2d_draw_command.h"
#include "report/components/calc/rp_calc_rtti.h"
#include "report/components/graphics/rp_graphics_rtti.h"
#include "report/components/memo/rp_memo_rtti.h"
#include "report/components/region/rp_region_rtti.h"
#include "report/components/richtext/rp_rich_text_rtti.h"
#include "report/core/hooks/rp_dialog_registry.h"
#include "report/core/report_core_units.h"
#include "report/core/templates/rp_template_dialogs.h"
#include "report/delivery/background/rp_background_print_manager.h"
#include "report/delivery/email/rp_email.h"
#include "report/devices/pdf/rp_pdf_units.h"
#include "report/devices/printer/rp_printer_device_unit.h"
#include "report/devices/screen/rp_preview_units.h"
#include "report/output/draw_commands/rp_pages_units.h"
#include "report/output/engine/rp_band_engines.h"
#include "report/output/file_devices/rp_file_devices_unit.h"
#include "report/output/outline/rp_outline.h"
#include "report/output/printer/rp_printer_unit.h"
#include "report/text/rp_text_rtti.h"
#include "report/toolbar/rp_toolbar.h"
#include "toolbar/accessibility/rp_tb_acc.h"

void InitializeRtmUnits(bool Printing) {
  // The platform's regional settings (th-TH) before anything reads FormatSettings.
  InitializeUnits({LocaleUnit, FormsUnit});
  // Before the application's start-up, which the unit chains its COM set-up into.
  InitializeUnits({rpTBAccUnit});
  // The preview's glyph list, freed with the units rather than among the static destructors.
  InitializeUnits({rpToolResourcesUnit, rpToolbarUnit});
  InitializeUnits(ReportCoreUnits());
  // With Printing false this group is skipped and the sequence goes straight on to the pages
  // units, so a caller that has set no print spooler must pass false.
  if (Printing) InitializeUnits({rpPrintrUnit, rpPrnDevUnit});
  InitializeUnits(ReportPagesUnits());
  InitializeUnits({rpEngineUnit, rpOutlineUnit, rpFilDevUnit});
  // Groups given as a call take their list from the report library, so a unit added to that list
  // is started here without a change to this function.
  InitializeUnits(ReportComponentsUnits());
  InitializeUnits({rpCalcUnit});
  InitializeUnits({rpGraphicsUnit});
  InitializeUnits({rpMemoUnit, rpRegionUnit});
  InitializeUnits(BarcodeUnits());
  InitializeUnits(Barcode2DUnits());
  InitializeUnits(RichTextUnits());
  InitializeUnits(ReportPDFUnits());
  InitializeUnits({rpEmailUnit});
  InitializeUnits({rpBackgroundPrintUnit});
  // The last group. The unregistering comes after it so that a registration of the dialog made
  // while any unit starts is removed as well.
  InitializeUnits({rpScreenDeviceUnit});
  // No dialog: a reader error ends the load.
  UnregisterDialogClass(TrpCustomTemplateErrorDialog::StaticClass());
}
