// The shell views' private window messages (wParam, lParam as each says).
#pragma once

#include "platform/user/windows/user_types.h"

// Sent by a producer: the folder was enumerated (item count, tree node or 0).
inline constexpr UINT KXSM_ITEMSENUMERATED = 0xB13B;
// Posted through a producer by the worker: an item was fetched (item index, tree node or 0).
inline constexpr UINT KXSM_ITEMFETCHED = 0xB13C;
// Sent by a tree producer: an item vanished on refresh (item index, tree node).
inline constexpr UINT KXSM_ITEMREMOVED = 0xB13E;
// Sent by a tree producer: an item appeared on refresh (item index, tree node).
inline constexpr UINT KXSM_ITEMADDED = 0xB13F;
// Sent by an option set: an option changed (0, 0).
inline constexpr UINT KXSM_OPTIONSCHANGED = 0xB140;
// The folder changed (a change record and event id; or producer and 0 after a tree's drop).
inline constexpr UINT KXSM_FOLDERCHANGED = 0xB141;
// Sent to a linked control: show this folder (absolute list, 0).
inline constexpr UINT KXSM_SHOWFOLDER = 0xB142;
// Sent to a linked control: take over this root (a TkxCustomShellRoot, 0).
inline constexpr UINT KXSM_TAKEROOT = 0xB143;
// Something under a tree's watched node changed (a change record, event id).
inline constexpr UINT KXSM_TREECHANGED = 0xB144;
// Posted by a tree to itself: select this folder (absolute list owned by the message, 0).
inline constexpr UINT KXSM_SELECTFOLDER = 0xB145;
// Posted by a drop-down's tree to itself after the first notice of a batch: the batch's changes
// are applied (0, 0).
inline constexpr UINT KXSM_APPLYSHOWNCHANGES = 0xB146;
