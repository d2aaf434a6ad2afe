#include "suite/settings/configuration.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/classic_files/classic_io.h"
#include "platform/os/classic_files/text_lines.h"
#include "platform/os/classic_files/text_file.h"
#include "platform/os/classic_files/whole_file.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/files/save_lock.h"
#include "platform/os/folders/folders.h"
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

// Passes every line of `path` to `onLine`: the classic result, not 0 when the file could not be
// opened or read to its end (the lines passed are then not the whole file).
Integer ForEachLine(const std::string& path, Integer retries, DWORD pauseMs,
                    const std::function<void(std::string_view)>& onLine) {
  TextFile file;
  AssignFile(file, path);
  if (const Integer opened = OpenRetryingWhileLocked([&] { Reset(file); return IOResult(); }, retries, pauseMs))
    return opened;
  std::string line;
  while (!Eof(file)) {
    ReadLn(file, line);
    onLine(line);
  }
  CloseFile(file);
  return IOResult();   // a read failure ends the loop like the file's end; nothing stays pending
}

bool Missing(Integer result) { return result == 2 || result == 3; }

// QZACC.CFG's bytes as the classic reader's lines, the open tried again while another program
// holds the file (kCfgLockedRetries more times, at once): the classic result, 0 when read whole.
Integer LoadCfgLines(const std::string& path, ClassicTextLines& text) {
  std::string bytes;
  const Integer result = OpenRetryingWhileLocked([&] { return LoadWholeFile(path, bytes); }, kCfgLockedRetries, 0);
  text = result == 0 ? ClassicTextLines::Split(bytes) : ClassicTextLines();
  return result;
}

// A file's trouble is told once a run: the program reads and rewrites QZACC.CFG at several steps
// (the default look and feel, the company choice, the import folder).
bool FirstTelling(const std::string& path) {
  static std::set<std::string> told;
  return told.insert(path).second;
}

Integer DefaultLookAndFeel() {
  if (GetVersionEx().dwMajorVersion < 6) return kLookAndFeelStandard;
  return DesktopCompositionEnabled() ? kLookAndFeelStandard : kLookAndFeelClassic;
}

}  // namespace

void LoadConfiguration() {
  const std::string path = CfgFilePath();
  ClassicTextLines text;
  const Integer result = LoadCfgLines(path, text);
  if (result == 0) {
    for (const std::string& line : text.Lines) ReadCfgLine(ShownText(line));
    std::string& network = CfgSettings.Network;
    if (network.empty()) network.push_back('M');
    else network[0] = 'M';
    if (CfgSettings.LookAndFeel == kLookAndFeelUnset) {
      CfgSettings.LookAndFeel = DefaultLookAndFeel();
      WriteCfgFile();
    }
  } else if (!Missing(result) && FirstTelling(path)) {
    ReportReadFailure(path, result);   // a missing file is the first start: nothing to tell
  }
  ReadQzaccIni();
  ApplyColorScheme();
}

void WriteCfgFile() { RewriteCfgFile(StoreCfgSettings); }

void RewriteCfgFile(const std::function<void(std::vector<std::string>&)>& store) {
  const std::string path = CfgFilePath();
  // Held from the re-read to the rename, so that another program's save in between is not lost.
  SaveLock lock(path);
  Integer result = OpenRetryingWhileLocked([&] { return classic_io::OpenResult(lock.TryLock()); }, kHeldFileRetries,
                                           kHeldFilePauseMs);
  if (result == FileHeldIOResult) {
    if (FirstTelling(path)) ReportSaveHeldElsewhere(path);
    return;
  }
  ClassicTextLines text;
  if (result == 0) {
    result = LoadCfgLines(path, text);
    if (Missing(result)) result = 0;   // the first save makes the file
  }
  if (result == 0) {   // else unreadable: rewriting it would lose the other programs' lines
    std::vector<std::string> lines;
    for (const std::string& line : text.Lines) lines.push_back(ShownText(line));
    store(lines);
    std::string bytes;
    for (const std::string& line : lines)
      if (!line.empty()) bytes += line + "\r\n";
    bytes += text.AfterCtrlZ;   // the other programs' bytes from a Ctrl-Z on
    lock.AfterReread();
    result = OpenRetryingWhileLocked([&] { return RewriteWholeFile(path, bytes); }, kCfgLockedRetries, 0);
  }
  if (result != 0 && FirstTelling(path)) ReportSaveFailure(path, result);
}

void ReadQzaccIni() {
  const Integer result = ForEachLine("QZACC.INI", kIniLockedRetries, kIniLockedPauseMs, ReadIniLine);
  if (result == 0 || Missing(result)) return;   // a folder without one uses the defaults silently
  ResetIniSettings();   // a file read in part gives no settings: the box says the defaults are used
  const std::string folder = GetCurrentDir();
  const std::string path = folder + (folder.ends_with('/') ? "" : "/") + "QZACC.INI";
  if (FirstTelling(path)) ReportReadFailure(path, result);
}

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
