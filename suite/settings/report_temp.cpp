/*
 * Builds the scratch file names for this run and holds the menu titles. PrepareReportTemp reads
 * TempFolder and FormatSettings, so the folders and the regional formats must be set up before it.
 */
#include "suite/settings/report_temp.h"

#include "platform/core/dates/date_text.h"
#include "platform/os/system/clock.h"
#include "platform/os/folders/folders.h"
#include "suite/settings/suite_folders.h"

std::string ReportTempBase;
std::string ReportColumnFile;

const std::array<std::string_view, kMenuTitleSlots> MenuTitles = {"File", "Edit", "Update", "Report", "Period",
                                                                  "Others"};

void PrepareReportTemp() {
  const std::string folder = TempFolder + "qzacc_report_temp";
  const std::string name = DirectoryExists(folder) || CreateDir(folder) ? "qzacc_report_temp/" : "";
  TFormatSettings gregorian = FormatSettings;   // the Gregorian year, whatever the regional calendar
  gregorian.EraYearOffset = 0;
  // "nn" stands for minutes: 5 March 2024 at 14:07:09 gives "~05032024140709".
  ReportTempBase = TempFolder + name + "~" + FormatDateTime("ddmmyyyyhhnnss", Now(), gregorian);
  ReportColumnFile = ReportTempBase + ".col";
}
