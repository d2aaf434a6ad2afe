/*
 * Supplies the items a menu bar shows for a maximised MDI child, and the hook that tells the bars
 * when to check for one. A click on a command item posts a system command to the child that is
 * active at that moment. Bars enter a shared list through WatchMDIChildren; MDIChildWatchHook then
 * matches a changed window's parent against each listed bar's MDI client and calls UpdateMDIItems,
 * which adds or removes the items.
 */
#include "toolbar/docking/rp_tb_mdi_items.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/windows/window_tree.h"
#include "toolbar/docking/rp_tb_toolbar.h"
#include "toolbar/support/rp_tb_drawing.h"

namespace {

struct MDICommandInfo {
  const char* caption;
  WPARAM sysCommand;
  UINT frameControl;
};

// Indexed by TrpTBMDICommand, so the rows must stay in the order of that enumeration: minimise,
// restore, close.
constexpr std::array<MDICommandInfo, 3> kMDICommands = {{
    {"Mi&nimize", SC_MINIMIZE, DFCS_CAPTIONMIN},
    {"&Restore", SC_RESTORE, DFCS_CAPTIONRESTORE},
    {"&Close", SC_CLOSE, DFCS_CAPTIONCLOSE},
}};

// A small window with its title bar, one byte a row (bit 7 leftmost), rows padded to 16 bits.
constexpr std::array<Byte, 16> kSystemMenuGlyph = {0xFF, 0, 0xFF, 0, 0x81, 0, 0x81, 0,
                                                   0x81, 0, 0x81, 0, 0xFF, 0, 0, 0};

// Created on first use, so it does not depend on the order in which static objects are set up.
std::vector<TrpTBCustomToolbar*>& MDIMenuBars() {
  static std::vector<TrpTBCustomToolbar*> bars;
  return bars;
}

}  // namespace

// --- commands ---

TrpTBMDICommandItem::TrpTBMDICommandItem(TCustomForm* Frame, TrpTBMDICommand Command, bool AsButton)
    : TrpTBCustomItem(nullptr), frame_(Frame), command_(Command), asButton_(AsButton) {
  SetCaption(kMDICommands[Command].caption);
}

TrpTBItemViewerClass TrpTBMDICommandItem::GetItemViewerClass(TrpTBView* View) {
  // The same command class serves both places: a caption button among the window buttons, or the
  // ordinary viewer inside the system menu.
  return asButton_ ? &TrpTBMDIButtonViewer::Make : TrpTBCustomItem::GetItemViewerClass(View);
}

// Posted: the child's new state takes these very items away, which must not happen while their
// click is still being handled.
void TrpTBMDICommandItem::Click() {
  TrpTBCustomItem::Click();
  // The child is looked up at the click rather than stored, so the item cannot hold on to a closed
  // one. With no active child nothing is posted.
  if (TCustomForm* child = frame_->ActiveMDIChild())
    PostMessageA(child->Handle(), WM_SYSCOMMAND, kMDICommands[command_].sysCommand, 0);
}

TrpTBItemViewer* TrpTBMDIButtonViewer::Make(TrpTBView* View, TrpTBCustomItem* Item) {
  return new TrpTBMDIButtonViewer(View, Item);
}

void TrpTBMDIButtonViewer::MeasureSize(TCanvas*, Integer& Width, Integer& Height) {
  Width = 16;
  Height = 14;
}

void TrpTBMDIButtonViewer::PaintViewer(TCanvas* Canvas, const TRect& ClientArea, bool, bool IsPushed, bool) {
  auto* item = static_cast<TrpTBMDICommandItem*>(Item());
  TRect r = ClientArea;
  DrawFrameControl(Canvas->Handle(), &r, DFC_CAPTION,
                   kMDICommands[item->Command()].frameControl | (IsPushed ? DFCS_PUSHED : 0));
}

// The group has no owner component; the caller must keep and free it.
TrpTBCustomItem* NewMDIWindowButtons(TCustomForm* Frame) {
  auto* group = new TrpTBCustomItem(nullptr);
  for (TrpTBMDICommand command : {mdcMinimize, mdcRestore, mdcClose})
    group->Add(new TrpTBMDICommandItem(Frame, command, true));
  return group;
}

// --- the system menu ---

TrpTBMDISystemMenuItem::TrpTBMDISystemMenuItem(TCustomForm* Frame) : TrpTBCustomItem(nullptr) {
  SetItemStyle(ItemStyle() | tsSubmenu);
  for (TrpTBMDICommand command : {mdcRestore, mdcMinimize, mdcClose})
    Add(new TrpTBMDICommandItem(Frame, command, false));
}

TrpTBItemViewerClass TrpTBMDISystemMenuItem::GetItemViewerClass(TrpTBView*) { return &TrpTBMDISystemMenuViewer::Make; }

TrpTBItemViewer* TrpTBMDISystemMenuViewer::Make(TrpTBView* View, TrpTBCustomItem* Item) {
  return new TrpTBMDISystemMenuViewer(View, Item);
}

void TrpTBMDISystemMenuViewer::MeasureSize(TCanvas*, Integer& Width, Integer& Height) {
  Width = 16;
  Height = 16;
}

void TrpTBMDISystemMenuViewer::PaintViewer(TCanvas* Canvas, const TRect& ClientArea, bool IsHot, bool IsPushed,
                                          bool) {
  HDC dc = Canvas->Handle();
  TRect r = ClientArea;
  if (IsPushed) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
  else if (IsHot) DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
  // Centres the 8 by 8 glyph: in an area from 0 to 16 it starts at (0 + 16 - 8) / 2 = 4.
  const Integer x = (ClientArea.Left + ClientArea.Right - 8) / 2, y = (ClientArea.Top + ClientArea.Bottom - 8) / 2;
  DrawMonoGlyph(dc, kSystemMenuGlyph.data(), x, y, GetSysColorBrush(COLOR_BTNTEXT));
}

// --- keeping the bars in step ---

void WatchMDIChildren(TrpTBCustomToolbar* Bar, bool Watch) {
  std::vector<TrpTBCustomToolbar*>& bars = MDIMenuBars();
  const auto at = std::find(bars.begin(), bars.end(), Bar);
  // Nothing to do if the bar is already in the wanted state. This keeps one list entry and one
  // hook registration per bar, and lets the toolbar's destructor call with false even if it was
  // never watched.
  if (Watch == (at != bars.end())) return;
  if (Watch) {
    bars.push_back(Bar);
    RegisterHookHandler(&MDIChildWatchHook, TrpTBHookProcTypes{hcWindowPosChanged, hcDestroyWindow});
  } else {
    bars.erase(at);
    UnregisterHookHandler(&MDIChildWatchHook);
  }
}

void MDIChildWatchHook(TrpTBHookProcType Kind, HWND Wnd, WPARAM, LPARAM) {
  if (Wnd == nullptr) return;
  // An MDI child's parent is the frame's MDI client window, which is what each bar's frame is
  // compared with below.
  HWND parent = GetParent(Wnd);
  // A bar's update may free or add bars: walk a copy, skipping the ones that left.
  const std::vector<TrpTBCustomToolbar*> bars = MDIMenuBars();
  for (TrpTBCustomToolbar* bar : bars) {
    const std::vector<TrpTBCustomToolbar*>& now = MDIMenuBars();
    if (std::find(now.begin(), now.end(), bar) == now.end()) continue;
    TCustomForm* frame = bar->MDIFrame();
    // A window being destroyed is passed on so that the search for the active child can take
    // account of it; for other changes null is passed.
    if (frame != nullptr && frame->ClientHandle() != nullptr && frame->ClientHandle() == parent)
      bar->UpdateMDIItems(Kind == hcDestroyWindow ? Wnd : nullptr);
  }
}
