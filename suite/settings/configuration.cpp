#include "suite/settings/configuration.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/classic_files/classic_io.h"
#include "platform/os/classic_files/text_file.h"
#include "platform/os/classic_files/whole_file.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/system/os_version.h"
#include "suite/runtime/save_failure.h"
#include "suite/runtime/user_interface.h"
#include "suite/settings/cfg_settings.h"
#include "suite/settings/color_scheme.h"
#include "suite/settings/ini_settings.h"
#include "suite/settings/locked_open.h"
#include "suite/settings/suite_folders.h"

namespace {

constexpr Integer kLookAndFeelUnset = -1;
constexpr Integer kLookAndFeelStandard = 0;
constexpr Integer kLookAndFeelClassic = 2;
constexpr Integer kDefaultScheme = 2;

// Passes every line of `path` to `onLine`; false when the file could not be opened or read to its
// end (the lines passed are then not the whole file).
bool ForEachLine(const std::string& path, Integer retries, DWORD pauseMs,
                 const std::function<void(std::string_view)>& onLine) {
  TextFile file;
  AssignFile(file, path);
  if (OpenRetryingWhileLocked([&] { Reset(file); return IOResult(); }, retries, pauseMs) != 0) return false;
  std::string line;
  while (!Eof(file)) {
    ReadLn(file, line);
    onLine(line);
  }
  CloseFile(file);
  return IOResult() == 0;   // a read failure ends the loop like the file's end; nothing stays pending
}

Integer DefaultLookAndFeel() {
  if (GetVersionEx().dwMajorVersion < 6) return kLookAndFeelStandard;
  return DesktopCompositionEnabled() ? kLookAndFeelStandard : kLookAndFeelClassic;
}

}  // namespace

void LoadConfiguration() {
  if (ForEachLine(CfgFilePath(), kCfgLockedRetries, 0, ReadCfgLine)) {
    std::string& network = CfgSettings.Network;
    if (network.empty()) network.push_back('M');
    else network[0] = 'M';
    if (CfgSettings.LookAndFeel == kLookAndFeelUnset) {
      CfgSettings.LookAndFeel = DefaultLookAndFeel();
      WriteCfgFile();
    }
  }
  ReadQzaccIni();
  ApplyColorScheme();
}

void WriteCfgFile() { RewriteCfgFile(StoreCfgSettings); }

void RewriteCfgFile(const std::function<void(std::vector<std::string>&)>& store) {
  const std::string path = CfgFilePath();
  std::vector<std::string> lines;
  if (FileExists(path) &&
      !ForEachLine(path, kCfgLockedRetries, 0, [&](std::string_view line) { lines.emplace_back(line); }))
    return;   // unreadable: rewriting it would lose the other programs' lines
  store(lines);
  std::string text;
  for (const std::string& line : lines)
    if (!line.empty()) text += line + "\r\n";
  const Integer result = OpenRetryingWhileLocked([&] { return RewriteWholeFile(path, text); }, kCfgLockedRetries, 0);
  if (result == 0) return;
  // A file that keeps failing (read-only) is told once: the program rewrites it at several steps.
  static std::string told;
  if (told != path) ReportSaveFailure(path, result);
  told = path;
}

void ReadQzaccIni() { ForEachLine("QZACC.INI", kIniLockedRetries, kIniLockedPauseMs, ReadIniLine); }

void ApplyColorScheme() {
  if (CfgSettings.DefaultMainColor != kDefaultScheme &&
      !FileExists(ProgramFolder + "/Wallpaper_Blue/Wallpaper_001_1.jpg")) {
    CfgSettings.DefaultMainColor = kDefaultScheme;
    WriteCfgFile();
    const std::string bitmap = TempFolder + "~bg_glmain32_0_tmp.bmp";
    if (FileExists(bitmap)) DeleteFile(bitmap);
    ShowPlainMessage("Folder not found.");
    return;
  }
  ComputeColorSets(CfgSettings.DefaultMainColor);
}
