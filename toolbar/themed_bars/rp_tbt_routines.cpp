#include "toolbar/themed_bars/rp_tbt_routines.h"

#include <algorithm>

#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/ui/common_controls/tab_sheet.h"
#include "platform/ui/controls/win_control.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/user/painting/painting.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "toolbar/docking/rp_tb_dock.h"
#include "toolbar/support/rp_tb_gdi_colors.h"
#include "toolbar/support/rp_tb_ux_themes.h"
#include "toolbar/themed_bars/rp_tbt_item_viewer.h"
#include "toolbar/themed_bars/rp_tbt_nexus.h"
#include "toolbar/themes/rp_tbt_themes.h"
#include "toolbar/views/rp_tb_view.h"

namespace {

constexpr int kTabBodyPart = 10;

LRESULT AskControl(TControl* Control, UINT Msg, WPARAM& WParam) {
  TMessage message{Msg, 0, 0, 0};
  Control->Dispatch(message);
  WParam = message.WParam;
  return message.Result;
}

TEXTMETRICA ItemFontMetrics(TrpTBView* View) {
  TEXTMETRICA metrics{};
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, View->ItemFont()->Handle());
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  DeleteDC(dc);
  return metrics;
}

// A tab sheet's body under visual styles (part 10 of the "TAB" class) over the sheet's client
// area, Origin being the control's client origin in the sheet's client coordinates.
bool DrawTabSheetBody(TControl* Control, TWinControl* Parent, const TPoint& Origin, HDC DC, const TRect& Rect) {
  if (!ThemeManager().UseVisualStyles || Control->ComponentState().Contains(csDesigning) ||
      dynamic_cast<TTabSheet*>(Parent) == nullptr)
    return false;
  const TrpTBThemeApi& api = ToolbarThemeApi();
  if (api.OpenThemeData == nullptr || api.DrawThemeBackground == nullptr || api.CloseThemeData == nullptr)
    return false;
  HTHEME theme = api.OpenThemeData(Parent->Handle(), u"TAB");
  if (theme == nullptr) return false;
  TRect body = Parent->ClientRect();
  OffsetRect(&body, -Origin.X, -Origin.Y);
  api.DrawThemeBackground(theme, DC, kTabBodyPart, 0, &body, &Rect);
  api.CloseThemeData(theme);
  return true;
}

}  // namespace

bool InToolBoxPopup(TrpTBView* View) {
  const DWORD type = GetViewType(View);
  return (type & TVT_POPUP) != 0 && (type & TVT_TOOLBOX) != 0;
}

Integer ThemeMetric(Integer Index) { return CurrentTheme()->GetIntMetric(Index); }

DWORD GetViewType(TrpTBView* View) {
  if (View == nullptr || View->Owner() == nullptr || View->HostControl() == nullptr) return 0;
  WPARAM unused = 0;
  return static_cast<DWORD>(AskControl(View->HostControl(), TBM_GETVIEWTYPE, unused));
}

DWORD GetWinViewType(TComponent* Component) {
  auto* control = dynamic_cast<TControl*>(Component);
  if (control == nullptr) return 0;
  WPARAM unused = 0;
  return static_cast<DWORD>(AskControl(control, TBM_GETVIEWTYPE, unused));
}

TColor GetEffectiveColor(TControl* Control) {
  if (Control == nullptr) return clBtnFace;
  WPARAM color = 0;
  if (AskControl(Control, TBM_GETEFFECTIVECOLOR, color) != 0) return static_cast<TColor>(color);
  if (auto* form = dynamic_cast<TCustomForm*>(Control); form != nullptr && form->FormStyle() == fsMDIForm)
    return clBtnFace;
  return Control->Color();
}

void DrawParentBackground(TControl* Control, HDC DC, const TRect& Rect) {
  TWinControl* parent = Control->Parent();
  if (parent == nullptr) {
    FillRectColor(DC, Rect, clBtnFace);
    return;
  }
  const TPoint origin = parent->ScreenToClient(Control->ClientOrigin());
  const int saved = SaveDC(DC);
  SetWindowOrgEx(DC, origin.X, origin.Y, nullptr);
  TMessage erase{WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), 0, 0};
  parent->Dispatch(erase);
  RestoreDC(DC, saved);
  if (erase.Result != 0) return;
  if (auto* dock = dynamic_cast<TrpTBDock*>(parent)) {
    const int dockSaved = SaveDC(DC);
    SetWindowOrgEx(DC, Control->Left(), Control->Top(), nullptr);
    dock->DrawBackground(DC, Rect);
    RestoreDC(DC, dockSaved);
    return;
  }
  if (DrawTabSheetBody(Control, parent, origin, DC, Rect)) return;
  FillRectColor(DC, Rect, GetEffectiveColor(parent));
}

TDCCanvas::TDCCanvas(HDC DC) : canvas_(NewObject<TCanvas>()) { canvas_->SetHandle(DC); }

TDCCanvas::~TDCCanvas() { canvas_->SetHandle(nullptr); }

void RefreshNCArea(TControl* Control) {
  Control->SetClientWidth(Control->ClientWidth());
  Control->SetClientHeight(Control->ClientHeight());
  if (auto* win = dynamic_cast<TWinControl*>(Control); win != nullptr && win->HandleAllocated())
    SetWindowPos(win->WindowHandle(), nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  Control->Invalidate();
}

void RedrawFrame(TControl* Control) {
  auto* win = dynamic_cast<TWinControl*>(Control);
  if (win != nullptr && win->HandleAllocated())
    RedrawWindow(win->WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

Integer GetStateFlags(const TrpTBTItemDrawInfo& ItemInfo) {
  Integer flags = 0;
  if (ItemInfo.Enabled == 0) flags |= isfDisabled;
  if (ItemInfo.Pushed != 0) flags |= isfPushed;
  if (ItemInfo.HoverKind == 2) flags |= isfHot;
  if (ItemInfo.Checked != 0) flags |= isfChecked;
  return flags;
}

Integer GetPopupMargin(TrpTBItemViewer* Viewer) {
  TSize image{0, 0};
  if (auto* themed = dynamic_cast<TrpTBTItemViewer*>(Viewer)) themed->GetImageSize(image);
  if (image.cx <= 0 || image.cy <= 0) {
    TCustomImageList* images = Viewer->EffectiveImages();
    image = images != nullptr ? TSize{images->Width(), images->Height()} : TSize{0, 0};
  }
  if (image.cx <= 0 || image.cy <= 0) image = TSize{kDefaultImageSide, kDefaultImageSide};
  const TEXTMETRICA metrics = ItemFontMetrics(Viewer->View());
  TrpTBTMarginRec margins;
  CurrentTheme()->GetPartMargins(2, margins);
  const Integer m = margins.TopHeight + margins.BottomHeight;
  const Integer rowHeight = std::max<Integer>(metrics.tmHeight + metrics.tmExternalLeading + m, image.cy + m);
  return rowHeight * (image.cx + m) / (image.cy + m);
}

void DrawThemedImage(TCanvas* Canvas, const TRect& ARect, TCustomImageList* ImageList, Integer ImageIndex,
                     Integer Flags) {
  TrpTBTItemDrawInfo info;
  switch ((Flags >> 8) & 0x0F) {
    case 0:
      info.ViewType = TVT_TOOLBAR;
      info.ItemOptions = IO_TOOLBARSTYLE;
      break;
    case 1: info.ViewType = TVT_DOCKPANEL; break;
    case 2: info.ViewType = TVT_STATUSBAR; break;
    default: break;
  }
  info.Enabled = (Flags & 0x01) == 0;
  info.HoverKind = (Flags & 0x02) != 0 ? 2 : 0;
  info.Pushed = (Flags & 0x04) != 0;
  info.Checked = (Flags & 0x08) != 0;
  CurrentTheme()->DrawItemImage(Canvas, ARect, info, ImageList, ImageIndex);
}
