// The table of special folders built at start-up: one entry for each CSIDL 0 to 34, in order.
// An entry whose folder does not exist on this desktop has all its fields empty.
#pragma once

#include <array>
#include <string>

#include "controls/shell/kx_shell_common.h"

struct TkxShellSpecialFolderInfoTableItem {
  SFGAOF Attributes = 0;            // at most SFGAO_FOLDER and SFGAO_HIDDEN
  PItemIdList Pidl = nullptr;       // absolute, owned by the table
  std::u16string DisplayName;       // plain display name
  std::u16string UpperPath;         // file-system path in upper case (empty for a virtual folder)
  std::u16string UpperDisplayName;
};

inline constexpr int kSpecialFolderCount = 35;
using TkxSpecialFolderTable = std::array<TkxShellSpecialFolderInfoTableItem, kSpecialFolderCount>;

// The table (empty entries before the unit's start-up and after its shut-down).
const TkxSpecialFolderTable& SpecialFolderTable();
// Builds the table afresh (the unit's start-up; tests that change the user folders).  Raises
// EkxEditError when the desktop refuses the attributes of a folder it gave.
void BuildSpecialFolderTable();
void FreeSpecialFolderTable();

// ASCII letters of a wide text in upper case.
std::u16string ShellUpperCase(std::u16string_view text);

// The unit: the table built at start-up and freed at shut-down.
extern const Unit kxShellListViewUnit;
