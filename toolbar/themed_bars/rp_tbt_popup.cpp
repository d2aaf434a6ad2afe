#include "toolbar/themed_bars/rp_tbt_popup.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/windows/user_types.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "toolbar/support/rp_tb_anim.h"
#include "toolbar/themed_bars/rp_tbt_edit_item.h"
#include "toolbar/themed_bars/rp_tbt_item.h"
#include "toolbar/themed_bars/rp_tbt_item_viewer.h"
#include "toolbar/themed_bars/rp_tbt_nexus.h"
#include "toolbar/themed_bars/rp_tbt_routines.h"
#include "toolbar/themes/rp_tbt_themes.h"

PR_IMPLEMENT_CLASS(TrpTBTPopupView)
PR_IMPLEMENT_CLASS(TrpTBTPopupWindow)
PR_IMPLEMENT_CLASS(TrpTBTChevronPopupWindow)

namespace {

// Shadow windows: 4 pixels wide, 61 of 255 dark at the popup's edge.
constexpr Integer kShadowSize = 4, kShadowStrength = 61;
constexpr DWORD kListBoxPopup = TVT_POPUP | TVT_LISTBOX;

bool IsEmptyArea(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

TRect ToScreen(TControl* Host, const TRect& R) {
  const TPoint topLeft = Host->ClientToScreen(TPoint{R.Left, R.Top});
  return TRect{topLeft.X, topLeft.Y, topLeft.X + R.Right - R.Left, topLeft.Y + R.Bottom - R.Top};
}

TRect Offset(const TRect& R, const TPoint& By) {
  return TRect{R.Left - By.X, R.Top - By.Y, R.Right - By.X, R.Bottom - By.Y};
}

}  // namespace

TrpTBPopupWindow* TrpTBTPopupWindow::Make(TComponent* AOwner, TrpTBView* AUpperView, TrpTBCustomItem* AItem,
                                          bool ADesignMode) {
  return new TrpTBTPopupWindow(AOwner, AUpperView, AItem, ADesignMode);
}

TrpTBPopupWindow* TrpTBTChevronPopupWindow::Make(TComponent* AOwner, TrpTBView* AUpperView, TrpTBCustomItem* AItem,
                                                 bool ADesignMode) {
  return new TrpTBTChevronPopupWindow(AOwner, AUpperView, AItem, ADesignMode);
}

TrpTBTPopupWindow::TrpTBTPopupWindow(TComponent* AOwner, TrpTBView* AUpperView, TrpTBCustomItem* AItem,
                                     bool ADesignMode)
    : TrpTBPopupWindow(AOwner, AUpperView, AItem, ADesignMode, GetViewClass()) {}

TrpTBPopupViewClass TrpTBTPopupWindow::GetViewClass() { return &MakePopupView<TrpTBTPopupView>; }

TrpTBTPopupWindow::~TrpTBTPopupWindow() { DestroyShadow(); }

TrpTBItemViewer* TrpTBTPopupWindow::Opener(TrpTBView* Upper) {
  TrpTBItemViewer* popped = Upper->PoppedViewer();
  const bool chevron = dynamic_cast<TrpTBTChevronPopupWindow*>(this) != nullptr;
  return chevron || dynamic_cast<TrpTBTItemViewer*>(popped) != nullptr ? popped : nullptr;
}

DWORD TrpTBTPopupWindow::PopupViewType() { return GetViewType(View()); }

void TrpTBTPopupWindow::GetNCSize(TPoint& Size) {
  if (View() == nullptr) return TrpTBPopupWindow::GetNCSize(Size);   // while the base is being made
  CurrentTheme()->GetViewBorderSize(static_cast<Integer>(PopupViewType()), Size);
}

bool TrpTBTPopupWindow::ShadowAllowed() { return PopupViewType() != kListBoxPopup; }

void TrpTBTPopupWindow::CreateParams(TCreateParams& Params) {
  TrpTBPopupWindow::CreateParams(Params);
  Params.WindowClass.style &= ~static_cast<UINT>(CS_DROPSHADOW | CS_DBLCLKS);
  if (ShadowAllowed() && CurrentTheme()->GetPopupShadowKind() == 1) {
    Params.WindowClass.style |= CS_DROPSHADOW;
    Params.WinClassName += "S";
  }
}

TRect TrpTBTPopupWindow::ShadowExclusion() {
  TrpTBView* upper = View()->UpperView();
  if (upper == nullptr) return ExcludeRect;
  TrpTBItemViewer* opener = Opener(upper);
  const bool chevron = dynamic_cast<TrpTBTChevronPopupWindow*>(this) != nullptr;
  const bool inMenu = (GetViewType(upper) & (TVT_POPUP | TVT_POPUPMENU)) == (TVT_POPUP | TVT_POPUPMENU);
  if (opener == nullptr || (inMenu && !chevron)) return TRect{0, 0, 0, 0};
  return ToScreen(upper->HostControl(), opener->Bounds);
}

void TrpTBTPopupWindow::CreateShadow() {
  const Integer kind = CurrentTheme()->GetPopupShadowKind();
  if (kind != 2 && kind != 3) return;
  const TRect exclude = kind == 2 ? ShadowExclusion() : TRect{0, 0, 0, 0};
  TRect bounds{};
  GetWindowRect(WindowHandle(), &bounds);
  shadows_ = std::make_unique<TShadows>(exclude, bounds, kShadowSize, kShadowStrength, ThemeManager().LowColorDisplay);
  shadows_->Show(WindowHandle());
}

void TrpTBTPopupWindow::DestroyShadow() { shadows_.reset(); }

TRect TrpTBTPopupWindow::OpenerRect() {
  TRect window{};
  GetWindowRect(WindowHandle(), &window);
  const TPoint origin{window.Left, window.Top};
  TrpTBView* upper = View()->UpperView();
  if (upper == nullptr) return IsEmptyArea(ExcludeRect) ? TRect{0, 0, 0, 0} : Offset(ExcludeRect, origin);
  TrpTBItemViewer* opener = Opener(upper);
  if (opener == nullptr || !opener->UsesToolbarStyle()) return TRect{0, 0, 0, 0};
  return Offset(ToScreen(upper->HostControl(), opener->Bounds), origin);
}

void TrpTBTPopupWindow::PaintFrame(HWND Wnd, HDC DC) {
  TrpTBTPopupDrawInfo info;
  info.WindowHandle = WindowHandle();
  info.ViewType = static_cast<Integer>(PopupViewType());
  info.OpenerRect = OpenerRect();
  TRect r{};
  GetWindowRect(Wnd, &r);
  r = TRect{0, 0, r.Right - r.Left, r.Bottom - r.Top};
  CurrentTheme()->GetViewBorderSize(info.ViewType, info.BorderSize);
  ExcludeClipRect(DC, info.BorderSize.X, info.BorderSize.Y, r.Right - info.BorderSize.X,
                  r.Bottom - info.BorderSize.Y);
  TDCCanvas canvas(DC);
  CurrentTheme()->DrawPopupFrame(canvas.get(), r, info);
}

void TrpTBTPopupWindow::EraseBackground(TMessage& Message) {
  StopMenuAnimation(WindowHandle());
  const Integer viewType = static_cast<Integer>(PopupViewType());
  const TRect r = ClientRect();
  TDCCanvas canvas(reinterpret_cast<HDC>(Message.WParam));
  CurrentTheme()->DrawViewBackground(canvas.get(), r, r, r, CurrentTheme()->GetViewColor(viewType), false, viewType);
  Message.Result = 1;
}

void TrpTBTPopupWindow::WindowPosChanged(TMessage& Message) {
  TrpTBPopupWindow::Dispatch(Message);
  const auto* pos = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
  if (shadows_ == nullptr || (pos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0) return;
  DestroyShadow();
  CreateShadow();
}

void TrpTBTPopupWindow::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case TBM_GETVIEWTYPE: {
      if (dynamic_cast<TrpTBTChevronPopupWindow*>(this) != nullptr) {
        Message.Result = TVT_POPUP | TVT_CHEVRONMENU;
        return;
      }
      // An edit item's list and a tool-box item's popup are tool boxes; everything else a menu.
      TrpTBCustomItem* source = View()->SourceItem();
      auto* item = dynamic_cast<TrpTBTCustomItem*>(source);
      const bool toolBox = dynamic_cast<TrpTBTEditItem*>(source) != nullptr || (item != nullptr && item->ToolBoxPopup());
      Message.Result = TVT_POPUP | (toolBox ? TVT_TOOLBOX : TVT_POPUPMENU);
      return;
    }
    case WM_TB_POPUP_ANIMATION: {
      const bool shown = Message.WParam == 2 || Message.WParam == 3;
      if (shown && !ComponentState().Contains(csDestroying) && ShadowAllowed()) CreateShadow();
      return TrpTBPopupWindow::Dispatch(Message);
    }
    case WM_WINDOWPOSCHANGED: return WindowPosChanged(Message);
    case WM_ERASEBKGND: return EraseBackground(Message);
    default: return TrpTBPopupWindow::Dispatch(Message);
  }
}
