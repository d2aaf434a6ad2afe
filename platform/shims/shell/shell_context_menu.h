// The context menu of items of a folder (IContextMenu): "Open" runs the desktop's opener on each
// item (shell_execute.h); on one folder, "New Folder" makes a folder in it named "New Folder",
// else "New Folder (2)", "New Folder (3)" ... the first name that is free.  Verbs: "open",
// "newfolder".
#pragma once

#include <string>
#include <vector>

#include "platform/shims/shell/shell_folder.h"

namespace shell {

// The menu object of child items (bytes of one item each) of `folder`, which it keeps alive.
TInterfacePtr<IInterface> MakeContextMenu(TInterfacePtr<IShellFolder> folder, const TFolderLocation& location,
                                          std::vector<std::string> items, HWND owner);

}  // namespace shell
