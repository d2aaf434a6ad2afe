/*
 * Supplies the colours, margins, border sizes and metrics that the theme's painting relies on,
 * taking them from the visual style where it offers them and from fixed or system values
 * otherwise. Three colours are cached: the constructor registers the object as a theme listener
 * and fills them, and ThemeMessage refills them when the view changes. GetViewColor and the
 * drawing methods then read the cache, so a colour taken from the visual style stays as it was
 * until the next refresh. The destructor ends the registration.
 */
#include "toolbar/themes/default/rp_tbt_default_theme.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font_handle.h"
#include "platform/user/non_client/non_client_metrics.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/system/system_parameters.h"
#include "toolbar/support/rp_tb_colors.h"
#include "toolbar/support/rp_tb_ux_themes.h"
#include "toolbar/themes/default/rp_tbt_default_parts.h"

PR_IMPLEMENT_CLASS(TrpTBTDefaultTheme)

namespace {

// Visual-style property ids.
constexpr Integer kFillColorProp = 3802, kContentMarginsProp = 3603;

void SetMargins(TrpTBTMarginRec& Margins, Integer Left, Integer Right, Integer Top, Integer Bottom) {
  Margins = {Left, Right, Top, Bottom};
}

// Margins is left alone on failure, and the false result tells GetPartMargins to use its fixed
// values.
bool ThemedButtonMargins(TrpTBTMarginRec& Margins) {
  HTHEME theme = ThemePartHandle(tcToolbar, 1);
  const TrpTBThemeApi& api = ToolbarThemeApi();
  MARGINS m{};
  if (theme == nullptr || api.GetThemeMargins == nullptr ||
      api.GetThemeMargins(theme, nullptr, 1, 2, kContentMarginsProp, nullptr, &m) != 0)
    return false;
  SetMargins(Margins, m.cxLeftWidth, m.cxRightWidth, m.cyTopHeight, m.cyBottomHeight);
  return true;
}

bool ThemedStatusMargins(TrpTBTMarginRec& Margins) {
  HTHEME theme = ThemePartHandle(tcStatus, 1);
  const TrpTBThemeApi& api = ToolbarThemeApi();
  // The margins are measured on a 100 by 100 sample: a content rectangle from (2, 1) to (96, 98)
  // gives left 2, right 4, top 1 and bottom 2.
  const TRect outer{0, 0, 100, 100};
  TRect inner{};
  if (theme == nullptr || api.GetThemeBackgroundContentRect == nullptr ||
      api.GetThemeBackgroundContentRect(theme, nullptr, 1, 0, &outer, &inner) != 0)
    return false;
  SetMargins(Margins, inner.Left, 100 - inner.Right, inner.Top, 100 - inner.Bottom);
  return true;
}

Integer SplitArrowWidth() {
  HTHEME theme = ThemePartHandle(tcToolbar, 4);
  const TrpTBThemeApi& api = ToolbarThemeApi();
  SIZE size{};
  if (theme == nullptr || api.GetThemePartSize == nullptr ||
      api.GetThemePartSize(theme, nullptr, 4, 1, nullptr, TS_TRUE, &size) != 0)
    return 11;
  // A themed part 9 wide gives 11, the same as the fixed value used without a theme.
  return size.cx + 2;
}

}  // namespace

// The font is built once, on the first call, and shared by all callers, who must not free or
// change it; DrawCaptionText copies it with Assign. If the metrics cannot be read it stays a
// default TFont.
TFont* CaptionFont() {
  static TFont* font = [] {
    auto* made = new TFont();   // lives to the end of the process, as the module's font did
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) != FALSE)
      made->SetData(FontDataOf(metrics.lfSmCaptionFont));
    return made;
  }();
  return font;
}

TrpTBTDefaultTheme::TrpTBTDefaultTheme(const std::string& AName) : TrpTBTTheme(AName) {
  AddThemeListener(this);
  RefreshColors();
}

TrpTBTDefaultTheme::~TrpTBTDefaultTheme() { RemoveThemeListener(this); }

void TrpTBTDefaultTheme::RefreshColors() {
  // Each colour gets its plain value first, because GetThemePartColor leaves it alone on failure.
  // The button face must be settled before the panel colour is mixed from it.
  buttonFaceColor_ = clBtnFace;
  GetThemePartColor(tcToolbar, 0, 0, kFillColorProp, buttonFaceColor_);
  panelColor_ = MixColorsNearest(buttonFaceColor_, clWindow, 64);
  statusColor_ = clBtnFace;
  GetThemePartColor(tcStatus, 0, 0, kFillColorProp, statusColor_);
}

void TrpTBTDefaultTheme::ThemeMessage(TMessage& Message) {
  if (Message.Msg == TBT_THEMECHANGE && Message.WParam == TSC_VIEWCHANGE) RefreshColors();
}

TPoint TrpTBTDefaultTheme::GetImageShift(TCanvas*, const TrpTBTItemDrawInfo& ItemInfo, TCustomImageList*) {
  return ItemInfo.Pushed != 0 || ItemInfo.Checked != 0 ? TPoint{1, 1} : TPoint{0, 0};
}

TColor TrpTBTDefaultTheme::GetItemFillColor(const TrpTBTItemDrawInfo& ItemInfo) {
  if (IsMenuItem(ItemInfo) && ItemInfo.HoverKind != 0 && !UseVisualStyles()) return clHighlight;
  return GetViewColor(Integer(ItemInfo.ViewType));
}

// The order of tests sets the priority: disabled beats hovered, and for menu items and flat menu
// bars hovered beats the grey of an inactive application.
TColor TrpTBTDefaultTheme::GetItemTextColor(const TrpTBTItemDrawInfo& ItemInfo) {
  if (ItemInfo.Enabled == 0) return clGrayText;
  const bool menuBar = IsMenuBarView(ItemInfo.ViewType);
  const bool inactiveBar = menuBar && (ItemInfo.ItemOptions & IO_APPACTIVE) == 0;
  if (IsMenuItem(ItemInfo) || (menuBar && FlatMenuStyle())) {
    if (ItemInfo.HoverKind != 0) return clHighlightText;
    return inactiveBar ? clGrayText : ThemeManager().MenuTextColor;
  }
  return inactiveBar ? clGrayText : clBtnText;
}

TColor TrpTBTDefaultTheme::GetItemImageBackColor(const TrpTBTItemDrawInfo& ItemInfo) {
  if (FlatMenuStyle()) {
    if (IsMenuBarView(ItemInfo.ViewType) && ItemInfo.HoverKind != 0) return clHighlight;
    // This matches DrawMenuItem, which fills the image column with the button face in the flat
    // style.
    if ((ItemInfo.ViewType & 0x2008) == 0x2008 || (IsMenuItem(ItemInfo) && ItemInfo.HoverKind != 0))
      return buttonFaceColor_;
  }
  return GetViewColor(Integer(ItemInfo.ViewType));
}

void TrpTBTDefaultTheme::GetPartMargins(Integer Kind, TrpTBTMarginRec& Margins) {
  switch (Kind) {
    case 1:
      if (!ThemedButtonMargins(Margins)) SetMargins(Margins, 2, 2, 2, 2);
      return;
    case 2: SetMargins(Margins, 0, 0, 2, 2); return;
    case 3:
      if (!ThemedStatusMargins(Margins)) SetMargins(Margins, 1, 3, 1, 1);
      return;
    default: SetMargins(Margins, 0, 0, 0, 0); return;
  }
}

void TrpTBTDefaultTheme::GetViewBorderSize(Integer ViewType, TPoint& Size) {
  const DWORD v = DWORD(ViewType);
  // Popups are tested first, so the toolbar and dock panel sizes apply to views without the popup
  // bit. Floating ones take the system's frame widths, sizing or fixed, to match a real window
  // border.
  if ((v & TVT_POPUP) != 0) {
    Size = (v & 0x2002) == 0x2002 ? TPoint{1, 1} : TPoint{3, 3};
  } else if ((v & (TVT_TOOLBAR | TVT_DOCKPANEL)) != 0) {
    if ((v & TVT_FLOATING) == 0) Size = {2, 2};
    else if ((v & TVT_RESIZABLE) != 0) Size = {GetSystemMetrics(SM_CXSIZEFRAME), GetSystemMetrics(SM_CYSIZEFRAME)};
    else Size = {GetSystemMetrics(SM_CXFIXEDFRAME), GetSystemMetrics(SM_CYFIXEDFRAME)};
  } else {
    Size = {0, 0};
  }
}

TColor TrpTBTDefaultTheme::GetViewColor(Integer ViewType) {
  const DWORD v = DWORD(ViewType);
  // The first match wins, so a view with both the toolbar and popup bits gets the button face.
  if ((v & TVT_TOOLBAR) != 0) return buttonFaceColor_;
  if ((v & TVT_POPUP) != 0) {
    if ((v & 0x2001) == 0x2001 || (v & 0x2008) == 0x2008) return ThemeManager().MenuColor;
    if ((v & 0x2002) == 0x2002) return clWindow;
    return buttonFaceColor_;
  }
  if ((v & TVT_DOCKPANEL) != 0) return panelColor_;
  if ((v & TVT_STATUSBAR) != 0) return statusColor_;
  return clBtnFace;
}

void TrpTBTDefaultTheme::GetViewMargins(Integer ViewType, TrpTBTMarginRec& Margins) {
  const DWORD v = DWORD(ViewType);
  // Both bits are needed: a docked toolbar gets no margins, a floating one 4 at the sides, 2 above
  // and 1 below.
  if ((v & (TVT_TOOLBAR | TVT_FLOATING)) == (TVT_TOOLBAR | TVT_FLOATING)) SetMargins(Margins, 4, 4, 2, 1);
  else SetMargins(Margins, 0, 0, 0, 0);
}

Integer TrpTBTDefaultTheme::GetIntMetric(Integer Index) {
  switch (Index) {
    case SplitButtonArrowWidth: return SplitArrowWidth();
    case DropDownArrowWidth: return 8;
    case DropDownArrowMargin: return 3;
    case MenuImageTextSpace:
    case EditTextMarginVert: return 1;
    case MenuLeftCaptionMargin:
    case MenuRightCaptionMargin:
    case 36:
    case EditFrameWidth:
    case EditTextMarginHorz: return 2;
    case 37: return 4;
    case ToolbarSeparatorSize: return 6;
    case EditButtonWidth: return 13;
    case EditMenuRightIndent: return 0;
    // An index this theme does not know gives -1, which sets it apart from a real metric of 0 such
    // as EditMenuRightIndent.
    default: return -1;
  }
}

// True for a single metric, and just while visual styles are in use, since DrawDockBackground
// paints nothing without them.
bool TrpTBTDefaultTheme::GetBoolMetric(Integer Index) { return Index == ThemedDockBackground && UseVisualStyles(); }
