// The info tip of an item (IQueryInfo): its type, its size (files) and its last write time, one
// per line ("Type: plain text document\r\nSize: 12 bytes\r\nDate modified: 12/12/2569 10:00:00").
#pragma once

#include <string>

#include "platform/shims/shell/shell_folder.h"

namespace shell {

// The tip object of one child item (bytes of one item) of `folder`, which it keeps alive.
TInterfacePtr<IInterface> MakeQueryInfo(TInterfacePtr<IShellFolder> folder, const TFolderLocation& location,
                                        std::string item);

}  // namespace shell
