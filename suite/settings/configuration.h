// Loading and writing the suite's settings: QZACC.CFG (per user), QZACC.INI (per company, read from
// the current folder) and the colour scheme they select.  Formats in docs/format-suite-settings.md.
//
// Invariants: a QZACC.CFG that cannot be read to its end is never rewritten, a rewrite keeps every
// line it does not own, in its place, and the bytes from a Ctrl-Z on after its lines, and is never
// left half done (the old file or the new one); a rewrite holds the file's save lock
// (platform/os/files/save_lock.h) from its re-read to its rename, so two programs saving at once
// keep each other's lines; an open or rewrite that another program blocks is retried a bounded
// number of times (QZACC.CFG 10 more times at once, QZACC.INI 30 more times 100 ms apart on the
// clock, the save lock within the bound of a held payroll file, locked_open.h).  A QZACC.CFG or
// QZACC.INI that exists but cannot be read, and a save that fails, are told once a run in an error
// box (save_failure.h); a missing one (the first start, a company without one) stays silent.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/runtime/types.h"

inline constexpr Integer kCfgLockedRetries = 10;
inline constexpr Integer kIniLockedRetries = 30;
inline constexpr DWORD kIniLockedPauseMs = 100;

// Reads QZACC.CFG (choosing and storing the default look and feel when it has none), then
// QZACC.INI from the current folder, then applies the colour scheme.
void LoadConfiguration();
// Rewrites QZACC.CFG with the settings this program owns.
void WriteCfgFile();
// Reads QZACC.CFG's lines (none when it does not exist), lets `store` set the lines it owns and
// writes the lines back without the empty ones, then the bytes from a Ctrl-Z on, whole or not at
// all (whole_file.h), under the save lock; a file that exists but cannot be read to its end is left
// alone.  A rewrite that fails is told (save_failure.h), once a run, and leaves the file as it was.
void RewriteCfgFile(const std::function<void(std::vector<std::string>&)>& store);
// Reads QZACC.INI from the current folder.  A missing one leaves the defaults silently; one that
// exists but cannot be opened or read to its end leaves them too, and is told once a run in an
// error box naming the file (the current folder's path) and the cause (save_failure.h).
void ReadQzaccIni();
// Computes the colour sets of DEFAULT_MAIN_COLOR; a scheme other than 2 whose wallpaper folder is
// missing goes back to 2 with the message "Folder not found." instead.
void ApplyColorScheme();
