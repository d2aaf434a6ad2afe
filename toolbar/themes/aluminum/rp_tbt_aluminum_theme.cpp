/*
 * Keeps the colours, metrics and shared glyph list of the Aluminum theme and answers look-ups from
 * them. RefreshColors fills two tables of state colours; small helpers turn an item's flags into a
 * row number, and GetStateColor and GetItemColor take the wanted part from that row. The fill,
 * text and image-back queries build on these two and fall back to the view's colour where a fill
 * is missing. The glyph list is counted by the constructor and destructor, so it is made for the
 * first theme and freed with the last.
 */
#include "toolbar/themes/aluminum/rp_tbt_aluminum_theme.h"

#include <algorithm>
#include <memory>

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/user/system/module_instance.h"
#include "platform/user/system/resource_bitmap.h"
#include "platform/user/system/system_metrics.h"
#include "toolbar/support/rp_tb_colors.h"
#include "toolbar/support/rp_tb_scratch.h"
#include "toolbar/themes/default/rp_tbt_default_parts.h"

PR_IMPLEMENT_CLASS(TrpTBTAluminumTheme)

namespace {

constexpr TColor kAluminumGrey = 0x9F9F9F;

using TrpTBTGlyphListHolder = std::unique_ptr<TCustomImageList, TObjectDeleter>;

// A theme still alive when the program ends keeps its list past static destruction, which would
// otherwise free it after the drawing layer it stands on.
TrpTBTGlyphListHolder& AluminumGlyphs() {
  static auto* holder = new TrpTBTGlyphListHolder();
  return *holder;
}

Integer aluminumGlyphUsers = 0;

void CreateAluminumGlyphList() {
  TrpTBTGlyphListHolder& glyphs = AluminumGlyphs();
  glyphs.reset(new TCustomImageList(nullptr, 16, 16));
  HBITMAP strip = LoadBitmapA(HInstance, "RPTBTGLYPHS");
  if (strip == nullptr) return;   // the glyphs are optional: an empty list paints nothing
  TBitmap bitmap;
  bitmap.SetHandle(strip);
  // The height comes from the strip and has to be set before the images are added, because the
  // list cuts the bitmap by its current size: a strip of 64 by 14 gives four images of 16 by 14.
  glyphs->SetSize(16, bitmap.Height());
  glyphs->AddMasked(&bitmap, TColor(0xFFFFFF));
}

void FreeAluminumGlyphList() { AluminumGlyphs().reset(); }

// C moved to contrast Limit against Background (always RGB afterwards).
TColor AluminumContrasted(TColor C, TColor Background, Integer Limit) {
  SetContrast(C, Background, Limit);
  return C;
}

// clNone is a marker for nothing to paint, and the look-ups compare against it, so it must pass
// through unmapped.
TColor AluminumNearest(TColor C) { return C == clNone ? clNone : NearestScreenColor(C); }

void AluminumMapToScreen(TrpTBTAluminumColors& Colors) {
  Colors = {AluminumNearest(Colors.Fill), AluminumNearest(Colors.Text), AluminumNearest(Colors.Frame)};
}

// The index into ItemStateColors.
size_t AluminumItemState(const TrpTBTItemDrawInfo& I) {
  // The tests run in order of precedence: disabled beats popup parent, which beats pushed, which
  // beats checked. A disabled item counts as hot for HoverKind 1 alone, an enabled one for any
  // nonzero kind; so a disabled, checked item with HoverKind 2 gives 1, and an enabled, pushed and
  // checked one that is no popup parent gives 3.
  if (I.Enabled == 0) return I.HoverKind == 1 ? 5 : 1;
  if (I.IsPopupParent != 0) return 7;
  if (I.Pushed != 0) return 3;
  if (I.Checked != 0) return I.HoverKind != 0 ? 6 : 2;
  return I.HoverKind != 0 ? 4 : 0;
}

// The index into MenuItemColors.
size_t AluminumMenuItemState(const TrpTBTItemDrawInfo& I) {
  if (I.Enabled != 0) return I.HoverKind != 0 ? 2 : 0;
  return I.HoverKind == 1 ? 3 : 1;
}

TColor AluminumColorOf(const TrpTBTAluminumColors& Colors, TrpTBTAluminumColorPart Part) {
  return Part == acpFill ? Colors.Fill : Part == acpText ? Colors.Text : Colors.Frame;
}

}  // namespace

TCustomImageList* AluminumGlyphList() { return AluminumGlyphs().get(); }

Integer AluminumGlyphRefCount() { return aluminumGlyphUsers; }

TrpTBTAluminumTheme::TrpTBTAluminumTheme(const std::string& AName) : TrpTBTDefaultTheme(AName) {
  RefreshColors();   // the base constructor could only reach its own
  if (aluminumGlyphUsers == 0) CreateAluminumGlyphList();
  ++aluminumGlyphUsers;
}

TrpTBTAluminumTheme::~TrpTBTAluminumTheme() {
  if (--aluminumGlyphUsers == 0) FreeAluminumGlyphList();
}

// Later colours are built from earlier ones, so the order matters: dockColor_ feeds popupColor_,
// which feeds popupFrameColor_ and the menu rows, and toolbarColor_ feeds the item rows. Mapping
// to the screen comes last, so the blends and contrasts work on exact values and not on rounded
// ones.
void TrpTBTAluminumTheme::RefreshColors() {
  double hue = 0, saturation = 0, lightness = 0;
  ColorToHSL(clHighlight, hue, saturation, lightness);
  // The highlight keeps its hue and saturation but gets a lightness of at least 0.4: 0.25 is
  // raised to 0.4, while 0.6 stays.
  const TColor c1 = HSLToColor(hue, saturation, std::max(lightness, 0.4));
  const TColor selected = Blend(c1, clWindow, 30), disabledHot = Blend(kAluminumGrey, clWindow, 90);
  textureAmplitude_ = 12;
  dockColor_ = AddToColor(0xDFDFDF, -24);
  menuBarColor_ = toolbarColor_ = 0xDFDFDF;
  statusBarColor_ = AddToColor(0xDFDFDF, -16);
  popupColor_ = dockPanelColor_ = Blend(dockColor_, clWindow, 100);
  popupFrameColor_ = AluminumContrasted(Blend(0x000000, kAluminumGrey, 20), popupColor_, 100);
  const TColor normalText = AluminumContrasted(0x000000, toolbarColor_, 180);
  const TColor checkedHot = AluminumContrasted(Blend(c1, clWindow, 50), toolbarColor_, 30);
  // Row positions are the numbers AluminumItemState returns, so rows and function must change
  // together; a clNone fill or frame stays empty unless a look-up puts in a fallback.
  itemStateColors_ = {{
      {clNone, normalText, clNone},
      {clNone, AluminumContrasted(kAluminumGrey, toolbarColor_, 80), clNone},
      {AluminumContrasted(Blend(c1, Blend(0xC7C7C7, clWindow, 50), 10), toolbarColor_, 5), normalText, clHighlight},
      {Blend(c1, clWindow, 50), clHighlightText, clHighlight},
      {selected, AluminumContrasted(clMenuText, selected, 180), AluminumContrasted(clHighlight, toolbarColor_, 100)},
      {selected, disabledHot, clHighlight},
      {checkedHot, AluminumContrasted(clHighlightText, checkedHot, 180), AluminumContrasted(clHighlight, checkedHot, 100)},
      {Blend(toolbarColor_, popupColor_, 50), normalText, popupFrameColor_},
  }};
  // Rows follow AluminumMenuItemState. The hot row is copied from the item table, so that table
  // has to be filled first.
  menuItemColors_ = {{
      {clNone, AluminumContrasted(clWindowText, popupColor_, 180), clNone},
      {clNone, AluminumContrasted(Blend(clGrayText, clWindow, 70), popupColor_, 80), clNone},
      itemStateColors_[4],
      {popupColor_, Blend(clGrayText, clWindow, 70), clHighlight},
  }};
  separatorColor_ = AluminumContrasted(kAluminumGrey, toolbarColor_, 50);
  // The dock and status-bar textures keep their exact greys.
  for (TColor* c : {&menuBarColor_, &toolbarColor_, &popupColor_, &dockPanelColor_, &popupFrameColor_, &separatorColor_})
    *c = AluminumNearest(*c);
  for (auto& colors : menuItemColors_) AluminumMapToScreen(colors);
  for (auto& colors : itemStateColors_) AluminumMapToScreen(colors);
}

TColor TrpTBTAluminumTheme::GetStateColor(const TrpTBTItemDrawInfo& ItemInfo, TrpTBTAluminumColorPart Part) const {
  const TColor c = AluminumColorOf(itemStateColors_[AluminumItemState(ItemInfo)], Part);
  if (!IsOpaqueToolbar(ItemInfo.ViewType)) return c;
  if (Part == acpFill && c == clNone) return toolbarColor_;
  // Checked is tested before the table's own frame, so a pushed and checked item gets
  // clWindowFrame here although its row holds the highlight colour; GetItemColor would answer the
  // row's colour.
  if (Part == acpFrame) return ItemInfo.Checked != 0 ? clWindowFrame : c == clNone ? kAluminumGrey : c;
  return c;
}

TColor TrpTBTAluminumTheme::GetItemColor(const TrpTBTItemDrawInfo& ItemInfo, TrpTBTAluminumColorPart Part) const {
  if (IsMenuItem(ItemInfo)) return AluminumColorOf(menuItemColors_[AluminumMenuItemState(ItemInfo)], Part);
  const TColor c = AluminumColorOf(itemStateColors_[AluminumItemState(ItemInfo)], Part);
  if (c != clNone || !IsOpaqueToolbar(ItemInfo.ViewType) || Part == acpText) return c;
  return Part == acpFill ? toolbarColor_ : kAluminumGrey;
}

TColor TrpTBTAluminumTheme::EngravingBase(const TrpTBTItemDrawInfo& ItemInfo) const {
  const TColor fill = GetStateColor(ItemInfo, acpFill);
  return fill == clNone ? toolbarColor_ : fill;
}

TPoint TrpTBTAluminumTheme::GetImageShift(TCanvas*, const TrpTBTItemDrawInfo&, TCustomImageList*) { return {0, 0}; }

TColor TrpTBTAluminumTheme::GetItemFillColor(const TrpTBTItemDrawInfo& ItemInfo) {
  const TColor fill = GetItemColor(ItemInfo, acpFill);
  // A normal menu item has no fill of its own, so it takes the colour of the view it lies on.
  return fill == clNone ? GetViewColor(Integer(ItemInfo.ViewType)) : fill;
}

TColor TrpTBTAluminumTheme::GetItemTextColor(const TrpTBTItemDrawInfo& ItemInfo) {
  return GetItemColor(ItemInfo, acpText);
}

TColor TrpTBTAluminumTheme::GetItemImageBackColor(const TrpTBTItemDrawInfo& ItemInfo) {
  const TColor fill = GetStateColor(ItemInfo, acpFill);
  return fill == clNone ? GetViewColor(Integer(ItemInfo.ViewType)) : fill;
}

void TrpTBTAluminumTheme::GetViewBorderSize(Integer ViewType, TPoint& Size) {
  const DWORD v = DWORD(ViewType);
  if ((v & (TVT_TOOLBAR | TVT_DOCKPANEL)) != 0) {
    // Docked views get a fixed 2 pixels; floating ones follow the system frame less one, so a
    // sizing frame of 4 gives 3.
    if ((v & TVT_FLOATING) == 0) Size = {2, 2};
    else if ((v & TVT_RESIZABLE) != 0) Size = {GetSystemMetrics(SM_CXSIZEFRAME) - 1, GetSystemMetrics(SM_CYSIZEFRAME) - 1};
    else Size = {GetSystemMetrics(SM_CXFIXEDFRAME) - 1, GetSystemMetrics(SM_CYFIXEDFRAME) - 1};
  } else {
    Size = (v & TVT_POPUP) != 0 ? TPoint{2, 2} : TPoint{0, 0};
  }
}

TColor TrpTBTAluminumTheme::GetViewColor(Integer ViewType) {
  const DWORD v = DWORD(ViewType);
  if ((v & TVT_TOOLBAR) != 0) return IsMenuBarView(v) ? menuBarColor_ : toolbarColor_;
  // Both bits of 0x2002 have to be set for clWindow; with one alone the popup keeps popupColor_.
  if ((v & TVT_POPUP) != 0) return (v & 0x2002) == 0x2002 ? clWindow : popupColor_;
  if ((v & TVT_DOCKPANEL) != 0) return dockPanelColor_;
  return toolbarColor_;
}

Integer TrpTBTAluminumTheme::GetIntMetric(Integer Index) {
  switch (Index) {
    case SplitButtonArrowWidth: return 12;
    case 36:
    case EditTextMarginVert: return 1;
    case 37:
    case EditFrameWidth:
    case EditTextMarginHorz: return 2;
    case EditButtonWidth: return 14;
    case EditMenuRightIndent: return 0;
    default: return TrpTBTDefaultTheme::GetIntMetric(Index);
  }
}

bool TrpTBTAluminumTheme::GetBoolMetric(Integer Index) {
  switch (Index) {
    case OverlapToolbarItems:
    case MenuEditFullWidth:
    case ThemedDockBackground:
    case SolidToolbarNCArea:
    case NoDockBackgroundOnToolbars: return true;
    case EvenEditHeight: return false;
    default: return TrpTBTDefaultTheme::GetBoolMetric(Index);
  }
}
