/*
 * Chooses the theme's colours, sizes and margins, which the painting methods query while they
 * draw. RefreshColors fills the colour table c_ at construction and again on a view change
 * message. An item's flags are reduced to one state, which indexes the table, and the getters then
 * replace a missing colour where the view demands one. The glyph list and the gradient's middle
 * weight are shared by the theme's instances.
 */
#include "toolbar/themes/office2003/rp_tbt_office2003_theme.h"

#include "platform/classes/components/shared_object.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/user/system/module_instance.h"
#include "platform/user/system/resource_bitmap.h"
#include "platform/user/system/system_metrics.h"
#include "toolbar/support/rp_tb_scratch.h"
#include "toolbar/themes/default/rp_tbt_default_parts.h"
#include "toolbar/themes/rp_tbt_themes.h"

PR_IMPLEMENT_CLASS(TrpTBTOffice2003Theme)

namespace {

constexpr Integer kOffice2003GlyphWidth = 16;

// The strip "RPTBTGLYPHS" when the program carries it (white is transparent), else an empty list.
TCustomImageList* LoadOffice2003Glyphs() {
  auto* list = NewObject<TCustomImageList>(nullptr, kOffice2003GlyphWidth, kOffice2003GlyphWidth);
  HBITMAP strip = LoadBitmapA(HInstance, "RPTBTGLYPHS");
  if (strip == nullptr) return list;
  TBitmap bitmap;
  bitmap.SetHandle(strip);
  // Takes the image height from the strip, and has to do so before the strip is added.
  list->SetSize(kOffice2003GlyphWidth, bitmap.Height());
  list->AddMasked(&bitmap, clWhite);
  return list;
}

// Unit-level state shared by every instance.
Integer lastMidWeight = 0;
TSharedObject<TCustomImageList> office2003Glyphs(&LoadOffice2003Glyphs);

// clNone marks an absent colour that the getters and painters test for, so it must pass through
// unchanged.
TColor NearestUnlessNone(TColor C) { return C == clNone ? clNone : NearestScreenColor(C); }

void MapColorsToScreen(TrpTBTOffice2003Colors& C) {
  // Single colours are mapped through this list of addresses; a field added to the record stays
  // unmapped until it is listed here.
  for (TColor* field : {&C.DockColor, &C.ToolbarColor1, &C.ToolbarColor2, &C.ToolbarShadowColor,
                        &C.ToolbarCornerColor, &C.SeparatorColor1, &C.SeparatorColor2, &C.DragHandleColor1,
                        &C.DragHandleColor2, &C.ButtonFaceColor, &C.ButtonFrameColor, &C.PopupColor,
                        &C.PopupFrameColor, &C.DockPanelColor, &C.FloatingBorderColor, &C.CaptionColor,
                        &C.CaptionTextColor, &C.StatusPaneColor})
    *field = NearestUnlessNone(*field);
  for (auto& m : C.MenuItemColors) m = {NearestUnlessNone(m.Fill), NearestUnlessNone(m.Text), NearestUnlessNone(m.Frame)};
  for (auto& s : C.StateColors) s = {NearestUnlessNone(s.Text), NearestUnlessNone(s.Frame)};
  for (auto& f : C.StateFills) f = {NearestUnlessNone(f.Fill1), NearestUnlessNone(f.Fill2)};
}

void SetOffice2003Margins(TrpTBTMarginRec& Margins, Integer Left, Integer Right, Integer Top, Integer Bottom) {
  Margins = {Left, Right, Top, Bottom};
}

}  // namespace

// The first matching test wins, so an item that is both checked and the parent of an open popup
// counts as isPopupParent. When disabled, only HoverKind 1 gives the hot variant, while enabled
// items accept any nonzero HoverKind.
TrpTBTOffice2003ItemState Office2003ItemState(const TrpTBTItemDrawInfo& I) {
  if (I.Enabled == 0) return I.HoverKind == 1 ? isDisabledHot : isDisabled;
  if (I.IsPopupParent != 0) return isPopupParent;
  if (I.Pushed != 0) return isPushed;
  if (I.Checked != 0) return I.HoverKind != 0 ? isCheckedHot : isChecked;
  return I.HoverKind != 0 ? isHot : isNormal;
}

// Ignores Pushed, Checked and IsPopupParent; menu rows differ only by enabled and hover.
TrpTBTOffice2003MenuItemState Office2003MenuItemState(const TrpTBTItemDrawInfo& I) {
  if (I.Enabled == 0) return I.HoverKind == 1 ? misDisabledHot : misDisabled;
  return I.HoverKind != 0 ? misHot : misNormal;
}

Integer GradientMidWeight() { return lastMidWeight; }

TCustomImageList* Office2003GlyphList() { return office2003Glyphs.Get(); }

TrpTBTOffice2003Theme::TrpTBTOffice2003Theme(const std::string& AName)
    : TrpTBTTheme(AName), glyphs_(office2003Glyphs.Share()) {
  // Registered for change messages first, then loaded at once, so c_ is filled before anything is
  // drawn.
  AddThemeListener(this);
  RefreshColors();
}

// Without this the listener list would keep a pointer to a destroyed theme.
TrpTBTOffice2003Theme::~TrpTBTOffice2003Theme() { RemoveThemeListener(this); }

void TrpTBTOffice2003Theme::RefreshColors() {
  if (ThemeManager().LowColorDisplay) {
    // The low-colour table is used as it stands: it is not mapped to the screen, and the middle
    // weight keeps its previous value.
    c_ = Office2003LowColors();
    return;
  }
  const Integer scheme = GetOffice2003ColorScheme();
  c_ = Office2003SchemeColors(scheme);
  lastMidWeight = Office2003MidWeight(scheme);
  // Runs last because it rewrites the table that was just copied in.
  MapColorsToScreen(c_);
}

void TrpTBTOffice2003Theme::ThemeNotify(TMessage& Message) {
  if (Message.WParam == TSC_VIEWCHANGE) RefreshColors();
}

void TrpTBTOffice2003Theme::ThemeMessage(TMessage& Message) {
  if (Message.Msg == TBT_THEMECHANGE) ThemeNotify(Message);
}

// Colour by item state, even for menu items. End selects the gradient end: 0 gives Fill1, anything
// else Fill2.
TColor TrpTBTOffice2003Theme::GetStateColor(const TrpTBTItemDrawInfo& ItemInfo, TColorPart Part, Integer End) const {
  const Integer state = Office2003ItemState(ItemInfo);
  const bool opaque = IsOpaqueToolbar(ItemInfo.ViewType);
  if (Part == cpFill) {
    const TColor fill = End == 0 ? c_.StateFills[size_t(state)].Fill1 : c_.StateFills[size_t(state)].Fill2;
    // An opaque toolbar needs a solid background, so a missing fill becomes the button face
    // colour.
    return fill == clNone && opaque ? c_.ButtonFaceColor : fill;
  }
  if (Part == cpText) return c_.StateColors[size_t(state)].Text;
  const TColor frame = c_.StateColors[size_t(state)].Frame;
  // The substitute frame is for unchecked items; a checked item without a frame colour stays
  // frameless.
  return frame == clNone && opaque && ItemInfo.Checked == 0 ? c_.ButtonFrameColor : frame;
}

// Like GetStateColor, but menu items use their own table, fills offer just the first gradient end,
// and the substitute frame does not depend on Checked.
TColor TrpTBTOffice2003Theme::GetItemColor(const TrpTBTItemDrawInfo& ItemInfo, TColorPart Part) const {
  TColor color = clNone;
  if (IsMenuItem(ItemInfo)) {
    const TrpTBTOffice2003MenuItemColor& m = c_.MenuItemColors[size_t(Office2003MenuItemState(ItemInfo))];
    color = Part == cpFill ? m.Fill : Part == cpText ? m.Text : m.Frame;
  } else {
    const Integer state = Office2003ItemState(ItemInfo);
    color = Part == cpFill   ? c_.StateFills[size_t(state)].Fill1
            : Part == cpText ? c_.StateColors[size_t(state)].Text
                             : c_.StateColors[size_t(state)].Frame;
  }
  // Text has no substitute, so clNone can come back for it even on an opaque toolbar.
  if (color != clNone || Part == cpText || !IsOpaqueToolbar(ItemInfo.ViewType)) return color;
  return Part == cpFill ? c_.ButtonFaceColor : c_.ButtonFrameColor;
}

TPoint TrpTBTOffice2003Theme::GetImageShift(TCanvas*, const TrpTBTItemDrawInfo& ItemInfo, TCustomImageList*) {
  // Lifts the image one pixel up and left under the mouse. Pressing cancels the lift unless the
  // item has its popup open; checked and disabled items keep their image in place.
  const bool shifts = ItemInfo.Enabled != 0 && ItemInfo.HoverKind != 0 && ItemInfo.Checked == 0 &&
                      (ItemInfo.Pushed == 0 || ItemInfo.IsPopupParent != 0);
  return shifts ? TPoint{-1, -1} : TPoint{0, 0};
}

TColor TrpTBTOffice2003Theme::GetItemFillColor(const TrpTBTItemDrawInfo& ItemInfo) {
  const TColor fill = GetItemColor(ItemInfo, cpFill);
  // Without a fill the view shows through, so its colour is the one reported.
  return fill != clNone ? fill : GetViewColor(Integer(ItemInfo.ViewType));
}

TColor TrpTBTOffice2003Theme::GetItemTextColor(const TrpTBTItemDrawInfo& ItemInfo) {
  return GetItemColor(ItemInfo, cpText);
}

TColor TrpTBTOffice2003Theme::GetItemImageBackColor(const TrpTBTItemDrawInfo& ItemInfo) {
  // Reads the state fill even for menu items, unlike GetItemFillColor. DrawItemImage judges light
  // or dark by this result.
  const TColor fill = GetStateColor(ItemInfo, cpFill);
  return fill != clNone ? fill : GetViewColor(Integer(ItemInfo.ViewType));
}

void TrpTBTOffice2003Theme::GetPartMargins(Integer Kind, TrpTBTMarginRec& Margins) {
  switch (Kind) {
    case 1: SetOffice2003Margins(Margins, 2, 2, 2, 2); return;
    // The order is left, right, top, bottom, so this kind has 1 at the sides and 3 above and
    // below.
    case 2: SetOffice2003Margins(Margins, 1, 1, 3, 3); return;
    case 3: SetOffice2003Margins(Margins, 1, 3, 1, 1); return;
    default: SetOffice2003Margins(Margins, 0, 0, 0, 0); return;
  }
}

void TrpTBTOffice2003Theme::GetViewBorderSize(Integer ViewType, TPoint& Size) {
  const DWORD v = DWORD(ViewType);
  if ((v & (TVT_TOOLBAR | TVT_DOCKPANEL)) != 0) {
    // Docked views have a fixed border of 2; floating ones use the system's frame size less one
    // pixel, sizing or fixed according to TVT_RESIZABLE.
    if ((v & TVT_FLOATING) == 0) Size = {2, 2};
    else if ((v & TVT_RESIZABLE) != 0) Size = {GetSystemMetrics(SM_CXFRAME) - 1, GetSystemMetrics(SM_CYFRAME) - 1};
    else Size = {GetSystemMetrics(SM_CXFIXEDFRAME) - 1, GetSystemMetrics(SM_CYFIXEDFRAME) - 1};
  } else if ((v & TVT_POPUP) != 0) {
    // Both bits of 0x2001 are needed for the narrower sides.
    Size = (v & 0x2001) == 0x2001 ? TPoint{1, 2} : TPoint{2, 2};
  } else {
    Size = {0, 0};
  }
}

TColor TrpTBTOffice2003Theme::GetViewColor(Integer ViewType) {
  // The tests run by precedence: a view flagged as both toolbar and popup gets a toolbar colour.
  const DWORD v = DWORD(ViewType);
  if ((v & TVT_TOOLBAR) != 0) return IsMenuBarView(v) ? c_.DockColor : c_.ToolbarColor1;
  if ((v & TVT_POPUP) != 0) return (v & 0x2002) == 0x2002 ? clWindow : c_.PopupColor;
  if ((v & TVT_DOCKPANEL) != 0) return c_.DockPanelColor;
  return c_.DockColor;
}

void TrpTBTOffice2003Theme::GetViewMargins(Integer, TrpTBTMarginRec& Margins) { SetOffice2003Margins(Margins, 0, 0, 0, 0); }

Integer TrpTBTOffice2003Theme::GetIntMetric(Integer Index) {
  switch (Index) {
    case SplitButtonArrowWidth: return 12;
    case DropDownArrowWidth: return 8;
    case MenuImageTextSpace: return 5;
    case DropDownArrowMargin:
    case MenuLeftCaptionMargin:
    case MenuRightCaptionMargin:
    case MenuSeparatorSize: return 3;
    case 36:
    case 37:
    case EditTextMarginHorz:
    case EditTextMarginVert: return 2;
    case ToolbarSeparatorSize: return 6;
    // DrawEditItem insets by EditFrameWidth, and DrawEditButton grows its rectangle by a fixed
    // pixel to match; change the two together.
    case EditFrameWidth:
    case EditMenuRightIndent: return 1;
    case EditButtonWidth: return 14;
    // Tells the caller that the theme has no value for this index.
    default: return -1;
  }
}

bool TrpTBTOffice2003Theme::GetBoolMetric(Integer Index) {
  return Index == OverlapToolbarItems || Index == MenuEditFullWidth || Index == ThemedDockBackground ||
         Index == NoDockBackgroundOnToolbars;
}
