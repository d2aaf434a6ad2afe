/*
 * Asks SHGetFileInfoA for the folder attribute alone; SHGFI_PIDL makes the first argument an item
 * list, and failure answers false.
 */
#include "controls/shell/kx_shell_controls.h"

#include "platform/shims/shell/shell_icons.h"

bool PidlIsFolder(LPCITEMIDLIST list) {
  SHFILEINFOA info{};
  info.dwAttributes = SFGAO_FOLDER;
  return SHGetFileInfoA(reinterpret_cast<const char*>(list), 0, &info, sizeof(info),
                        SHGFI_ATTR_SPECIFIED | SHGFI_ATTRIBUTES | SHGFI_PIDL) != 0 &&
         (info.dwAttributes & SFGAO_FOLDER) != 0;
}
