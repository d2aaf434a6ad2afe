/*
 * Hands the start-up steps to the platform's units in order of need: the folders step provides the
 * TempFolder that PrepareReportTemp builds on, and the regional formats come before both.
 */
#include "suite/settings/suite_runtime.h"

#include "platform/core/runtime/units.h"
#include "platform/os/locale/locale.h"
#include "suite/settings/cfg_settings.h"
#include "suite/texts/frame_characters.h"
#include "suite/settings/ini_settings.h"
#include "suite/settings/report_temp.h"
#include "suite/settings/suite_folders.h"

namespace {

void InitFrames() { SelectFrameStyle('A'); }

void InitFoldersAndSettings() {
  InitSuiteFolders();
  // Takes ProgramFolder, so it must follow InitSuiteFolders.
  ResetCfgSettings(ProgramFolder);
  ResetIniSettings();
}

}  // namespace

void InitializeSuiteRuntime() {
  InitializeUnits({
      {"suite.dates", GetFormatSettings, nullptr},
      {"suite.frames", InitFrames, nullptr},
      {"suite.folders", InitFoldersAndSettings, nullptr},
      {"suite.report_temp", PrepareReportTemp, nullptr},
  });
}
