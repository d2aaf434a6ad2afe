/*
 * Swaps the global ProgramFolder for a scope, and starts the suite's folders and settings afresh.
 */
#include "tests/app/scoped_program_folder.h"

#include "suite/settings/cfg_settings.h"
#include "suite/settings/ini_settings.h"
#include "suite/settings/suite_folders.h"

ScopedProgramFolder::ScopedProgramFolder(const std::string& Folder) : saved_(ProgramFolder) { ProgramFolder = Folder; }

ScopedProgramFolder::~ScopedProgramFolder() { ProgramFolder = saved_; }

void StartSuiteInCurrentFolder() {
  // Must come first: the next call reads the ProgramFolder set here.
  InitSuiteFolders();
  ResetCfgSettings(ProgramFolder);
  ResetIniSettings();
}
