// The info tips of the item windows (tree view, list view): a tooltip window of the tooltip class
// ("Tooltips_Class32"), made on the first mouse message, owned by the item window and destroyed
// with it, holding one tool: the rectangle of the item under the pointer, whose text is asked for
// each time (LPSTR_TEXTCALLBACKA).  The item window relays its mouse messages; when the pointer
// reaches another item the tool is replaced, so the tip waits the tooltip's initial delay again
// and asks anew.  The tooltip's request (WM_NOTIFY TTN_GETDISPINFOA, sent to the item window) is
// answered with the text the item window's parent gives for that item; an empty text shows no tip.
#pragma once

#include <string>

#include "platform/gdi/objects/geometry.h"
#include "platform/shims/libraries/tooltip_window.h"
#include "platform/user/windows/user_types.h"

// The buffer an item window hands its parent for an info tip, characters with the terminator.
inline constexpr int INFOTIPSIZE = 1024;

struct ItemTips {
  HWND tooltip = nullptr;
  bool own = false;        // made here: destroyed with the item window
  UINT_PTR item = 0;       // the tool's id: the key of the item it covers; 0 for no tool
  std::string text;        // the last answer, read by the tooltip after the request returns
};

// Relays a mouse message of `window` (client coordinates in lParam) to the tooltip, made first
// when there is none.  `item` is the key of the item under the pointer (0: none) and `rect` its
// rectangle in client coordinates.
void RelayItemTip(ItemTips& tips, HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR item,
                  const TRect& rect);
// Removes the tool (the tip hides): its item went or moved.
void ForgetItemTip(ItemTips& tips, HWND window);
// Answers the tooltip's text request with `text` (kept until the next request).
void AnswerItemTip(ItemTips& tips, NMTTDISPINFOA& request, std::string text);
// Takes a tooltip set from outside (nil: none; a new one is made when needed) and answers the
// one before it, which the caller keeps from then on.
HWND SetItemTipWindow(ItemTips& tips, HWND window, HWND tooltip);
// Destroys the tooltip made here (at WM_DESTROY of the item window).
void DestroyItemTips(ItemTips& tips, HWND window);
