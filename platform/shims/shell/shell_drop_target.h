// The drop target of a writable file-system folder (IDropTarget), which the namespace's folders
// answer for CreateViewObject and for GetUIObjectOf of a child folder.
//
// It takes files as CF_HDROP only and offers copy or move, never a link: Shift alone asks for a
// move, anything else for a copy, and the other of the two is done when the source allows only
// that.  A copy copies each dropped entry into the folder under its own name (a folder with all it
// holds; links as links); a move renames it there, or on another file system copies it and removes
// the source once the copy is complete.  Nothing is ever replaced: an entry whose name the folder
// already holds, a folder dropped into itself or below itself, or one that fails, is skipped
// (a failed copy leaves nothing behind) and the rest go on.
#pragma once

#include <string>
#include <vector>

#include "platform/shims/ole/ole_interfaces.h"

namespace shell {

// The target of the native folder (UTF-8 path); nullptr when the process may not write into it.
TInterfacePtr<IDropTarget> MakeFolderDropTarget(const std::string& nativeFolder);

// Copies (or moves) each native entry into the native folder as the target's Drop does; answers
// how many arrived.
std::size_t TransferIntoFolder(const std::vector<std::string>& sources, const std::string& folder, bool move);

}  // namespace shell
