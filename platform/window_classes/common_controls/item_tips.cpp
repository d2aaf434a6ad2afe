/*
 * Keeps a tooltip tool on the item under the pointer. RelayItemTip makes the tooltip on demand,
 * swaps the tool when the item key changes and then relays the message; AnswerItemTip later
 * supplies the text. The functions share ItemTips, whose item is set after the tooltip has
 * accepted a tool and cleared by ForgetItemTip.
 */
#include "platform/window_classes/common_controls/item_tips.h"

#include <utility>

#include "platform/user/input/cursor.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

namespace {

TOOLINFOA ToolOf(HWND window, UINT_PTR item, const TRect& rect) {
  TOOLINFOA tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = window;
  tool.uId = item;
  tool.rect = rect;
  tool.lpszText = LPSTR_TEXTCALLBACKA;
  return tool;
}

}  // namespace

void ForgetItemTip(ItemTips& tips, HWND window) {
  if (tips.tooltip == nullptr || tips.item == 0) return;
  // The id is zeroed before the message goes out, so a nested call returns at the check above.
  TOOLINFOA tool = ToolOf(window, std::exchange(tips.item, 0), TRect{});
  SendMessageA(tips.tooltip, TTM_DELTOOLA, 0, LPARAM(&tool));
}

void RelayItemTip(ItemTips& tips, HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR item,
                  const TRect& rect) {
  if (tips.tooltip == nullptr) {
    RegisterTooltipClass();
    tips.tooltip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                   0, 0, 0, 0, window, nullptr, nullptr, nullptr);
    tips.own = tips.tooltip != nullptr;
    if (tips.tooltip == nullptr) return;
  }
  if (item != tips.item) {
    ForgetItemTip(tips, window);
    if (item != 0) {
      TOOLINFOA tool = ToolOf(window, item, rect);
      // A refused tool leaves item at 0, so the next mouse message over the item tries again.
      if (SendMessageA(tips.tooltip, TTM_ADDTOOLA, 0, LPARAM(&tool)) != FALSE) tips.item = item;
    }
  }
  MSG relayed{window, message, wParam, lParam, 0, {}};
  // MSG carries the pointer in screen coordinates, while lParam stays in client coordinates.
  GetCursorPos(&relayed.pt);
  SendMessageA(tips.tooltip, TTM_RELAYEVENT, 0, LPARAM(&relayed));
}

void AnswerItemTip(ItemTips& tips, NMTTDISPINFOA& request, std::string text) {
  tips.text = std::move(text);
  request.lpszText = tips.text.data();
}

void DestroyItemTips(ItemTips& tips, HWND window) {
  ForgetItemTip(tips, window);
  if (tips.own && tips.tooltip != nullptr) DestroyWindow(tips.tooltip);
  tips.tooltip = nullptr;
  tips.own = false;
}

HWND SetItemTipWindow(ItemTips& tips, HWND window, HWND tooltip) {
  ForgetItemTip(tips, window);
  tips.own = false;
  return std::exchange(tips.tooltip, tooltip);
}
