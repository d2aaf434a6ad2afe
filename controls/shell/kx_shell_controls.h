// Routines of the shell views' unit.
#pragma once

#include "controls/shell/kx_shell_common.h"

// Whether an absolute list names a folder (SFGAO_FOLDER through SHGetFileInfoA).
bool PidlIsFolder(LPCITEMIDLIST list);
