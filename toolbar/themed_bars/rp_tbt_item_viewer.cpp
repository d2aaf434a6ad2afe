/*
 * Themed items and separators are measured, hit-tested and painted here, either as toolbar buttons
 * or as menu rows. UsesToolbarStyle chooses between the two forms, and measuring and painting
 * derive layout, caption rotation and font through the same helpers, so a change to one side
 * usually needs its match on the other. PaintViewer fills a PaintState, has the theme draw the
 * background, and then passes the state to the caption, shortcut and image steps, which work in
 * the rectangle left over. The canvas font is shared as well: GetTextSize replaces it, and later
 * metrics and drawing depend on what it left there.
 */
#include "toolbar/themed_bars/rp_tbt_item_viewer.h"

#include <algorithm>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/shims/ole/accessible.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/user/system/system_metrics.h"
#include "toolbar/support/rp_tb_drawing.h"
#include "toolbar/themed_bars/rp_tbt_item.h"
#include "toolbar/themed_bars/rp_tbt_nexus.h"
#include "toolbar/themed_bars/rp_tbt_routines.h"
#include "toolbar/views/rp_tb_view.h"

PR_IMPLEMENT_CLASS(TrpTBTItemViewer)
PR_IMPLEMENT_CLASS(TrpTBTSeparatorItemViewer)

namespace {

// Pixels around a toolbar button's content, and between its image and caption.
constexpr Integer kButtonPadding = 6;
constexpr Integer kRotatedCaptionGap = 4;
// A menu row without images is as high as a 16-pixel image.
constexpr Integer kMenuImageHeight = 16;
constexpr Integer ROLE_SYSTEM_BUTTONDROPDOWNGRID = 58;

// The current theme is fetched anew at each call and must exist, since it is dereferenced without
// a test.
TrpTBTTheme& Theme() { return *CurrentTheme(); }

TrpTBTItemLayout DeclaredLayout(TrpTBItemViewer* Viewer) {
  auto* themed = dynamic_cast<TrpTBTCustomItem*>(Viewer->Item());
  // Items of other classes can also be shown by this viewer; they count as having automatic
  // layout.
  return themed != nullptr ? themed->Layout() : tbtlAuto;
}

// Resolves automatic layout: the image goes on top when the options ask for it or the view is
// vertical, otherwise to the left.
TrpTBTItemLayout EffectiveLayout(TrpTBItemViewer* Viewer) {
  const TrpTBTItemLayout layout = DeclaredLayout(Viewer);
  if (layout != tbtlAuto) return layout;
  const bool above = Viewer->Item()->EffectiveOptions().Contains(tboImageAboveCaption);
  return above || Viewer->View()->Axis == vaVertical ? tbtlGlyphTop : tbtlGlyphLeft;
}

// A rotated caption: a vertical toolbar-style view, automatic layout, no image above the caption.
bool CaptionRotatedIn(TrpTBItemViewer* Viewer, bool ToolbarStyle) {
  return Viewer->View()->Axis == vaVertical && ToolbarStyle && DeclaredLayout(Viewer) == tbtlAuto &&
         !Viewer->Item()->EffectiveOptions().Contains(tboImageAboveCaption);
}

TEXTMETRICA CanvasMetrics(TCanvas* Canvas) {
  // The metrics describe the font now selected in the canvas, so callers set the font first. The
  // structure starts zeroed and stays so if the call fails.
  TEXTMETRICA metrics{};
  GetTextMetricsA(Canvas->Handle(), &metrics);
  return metrics;
}

// A Size box centred in R (halves truncated toward zero).
TRect CentredBox(const TRect& R, TSize Size) {
  // A box wider than R sticks out on both sides: 13 pixels in 0 to 10 start at -1, because -3 / 2
  // gives -1.
  const Integer left = (R.Left + R.Right - Size.cx) / 2, top = (R.Top + R.Bottom - Size.cy) / 2;
  return TRect{left, top, left + Size.cx, top + Size.cy};
}

bool InDesignState(TComponent* Component) { return Component->ComponentState().Contains(csDesigning); }

// A menu text box: the one-pixel bottom correction and the external leading of the font.
void AdjustMenuTextBox(TRect& C, const TEXTMETRICA& Metrics, const TrpTBTMarginRec& Margins) {
  // With a text height of 13, no external leading and a bottom margin of 3, only a box exactly 16
  // high loses its last row.
  if (C.Bottom - C.Top - (Metrics.tmHeight + Metrics.tmExternalLeading) == Margins.BottomHeight) --C.Bottom;
  C.Top += Metrics.tmExternalLeading;
}

}  // namespace

// Lives for one PaintViewer call and is handed by reference from step to step. Later steps rely on
// the values earlier ones stored, so the order in PaintViewer matters.
struct TrpTBTItemViewer::PaintState {
  TrpTBTItemDrawInfo info;
  TrpTBTItemLayout layout = tbtlAuto;
  TrpTBTMarginRec margins;
  TSize image{0, 0};
  TSize text{0, 0};
  // The area still free for content; it shrinks as the arrow, border or margins are taken off.
  TRect r{};
  TRect arrow{};
  std::string caption;
  UINT textFlags = 0;
  Integer stateFlags = 0;
  TColor fontColor = clNone;
  bool toolbar = false;
  bool isSplit = false;
  bool isComboPushed = false;
  bool isPushed = false;
  bool hasImage = false;
  bool hasArrow = false;
  bool rotated = false;
  // The arrow stands to the right of the image and level with it, above the caption.
  bool arrowBelowImage = false;
};

TrpTBItemViewer* TrpTBTItemViewer::Make(TrpTBView* View, TrpTBCustomItem* Item) {
  return new TrpTBTItemViewer(View, Item);
}

TrpTBItemViewer* TrpTBTSeparatorItemViewer::Make(TrpTBView* View, TrpTBCustomItem* Item) {
  return new TrpTBTSeparatorItemViewer(View, Item);
}

// A tool box popup is a popup window, yet its items are sized and drawn as toolbar buttons.
bool TrpTBTItemViewer::UsesToolbarSize() { return TrpTBItemViewer::UsesToolbarSize() || InToolBoxPopup(View()); }

bool TrpTBTItemViewer::UsesToolbarStyle() { return TrpTBItemViewer::UsesToolbarStyle() || InToolBoxPopup(View()); }

Integer TrpTBTItemViewer::AccessibleRole() {
  auto* themed = dynamic_cast<TrpTBTCustomItem*>(Item());
  if (themed != nullptr && themed->ToolBoxPopup() && (themed->ItemStyle() & tsSubmenu) != 0)
    return ROLE_SYSTEM_BUTTONDROPDOWNGRID;
  return TrpTBItemViewer::AccessibleRole();
}

bool TrpTBTItemViewer::PointInButtonPart(Integer X, Integer) {
  const TrpTBItemStyle style = Item()->ItemStyle();
  // Without a split button the answer covers the whole item: all of a plain item is button,
  // nothing of a submenu item is. A split item 40 wide with a 12-pixel arrow is button for X below
  // 28.
  if ((style & tsSplitButton) == 0) return (style & tsSubmenu) == 0;
  const Integer arrow = UsesToolbarStyle() ? ThemeMetric(SplitButtonArrowWidth) : GetSystemMetrics(SM_CXMENUCHECK);
  return X < (Bounds.Right - Bounds.Left) - arrow;
}

void TrpTBTItemViewer::HandleMouseUp(Integer X, Integer Y, bool MouseWasDownOnMenu) {
  TrpTBView* view = View();
  // These states are saved before the inherited handling runs, because it may end the capture or
  // change what is hot.
  const bool wasCaptured = view->MouseCaptured, onHot = view->MouseOnHot;
  const TrpTBItemStyle style = Item()->ItemStyle();
  const bool inButton = (style & tsSubmenu) == 0 || PointInButtonPart(X, Y);
  // The inherited handling clicks an item pressed with the mouse captured, or a menu row.
  const bool clickedAlready = onHot && Item()->Enabled() && (style & tsClickThrough) == 0 && inButton &&
                              (wasCaptured || !UsesToolbarStyle());
  TrpTBItemViewer::HandleMouseUp(X, Y, MouseWasDownOnMenu);
  // Clicks the item only where the inherited handling did not, such as a toolbar button on which
  // the mouse was released without being captured. Without the clickedAlready test one release
  // could trigger twice.
  if (Item()->Enabled() && inButton && onHot && !clickedAlready) Trigger(true);
}

bool TrpTBTItemViewer::IsImageShown() {
  if (Item()->ImageIndex() < 0) return false;
  const TrpTBItemDisplayMode mode = Item()->DisplayMode();
  // Text-only-in-menus shows the image on toolbars only; the remaining display modes show none.
  return mode == nbdmDefault || mode == nbdmImageAndText || (mode == nbdmTextOnlyInMenus && UsesToolbarStyle());
}

void TrpTBTItemViewer::GetImageSize(TSize& Size) {
  TCustomImageList* images = EffectiveImages();
  Size = images != nullptr ? TSize{images->Width(), images->Height()} : TSize{0, 0};
}

UINT TrpTBTItemViewer::GetTextFlags() { return View()->PrefixFlags(); }

void TrpTBTItemViewer::DoAdjustFont(TFont* Font, Integer StateFlags) {
  // The order decides who wins: bold for the default item, then the item's font settings, and last
  // the event handler, which sees the result of both.
  if (Item()->EffectiveOptions().Contains(tboDefault)) {
    TFontStyles styles = Font->Style();
    styles.Include(fsBold);
    Font->SetStyle(styles);
  };
  auto* themed = dynamic_cast<TrpTBTCustomItem*>(Item());
  if (themed == nullptr) return;
  themed->FontSettings()->Apply(Font);
  themed->OnAdjustFont(Item(), this, Font, StateFlags);
}

void TrpTBTItemViewer::GetTextSize(TCanvas* Canvas, const std::string& Text, UINT TextFlags, bool Rotated,
                                   Integer StateFlags, TSize& Size) {
  Size = TSize{0, 0};
  if (Text.empty()) return;
  // Starting from the view's font each time keeps adjustments of an earlier call from piling up.
  // The adjusted font stays on the canvas afterwards, but a text colour set before is lost.
  Canvas->Font()->Assign(View()->ItemFont());
  DoAdjustFont(Canvas->Font(), StateFlags);
  HDC dc = Canvas->Handle();
  if (Rotated) {
    HFONT rotated = CreateRotatedFont(dc);
    HGDIOBJ old = SelectObject(dc, rotated);
    // Width and height change places: the line height becomes the width, the text length the
    // height.
    Size = TSize{GetTextHeight(dc), GetTextWidth(dc, Text, true)};
    // The old font has to be selected back first, since GDI must not delete a font that is still
    // selected into a device context.
    SelectObject(dc, old);
    DeleteObject(rotated);
    return;
  }
  TRect r{0, 0, 1, 0};
  // DT_CALCRECT draws nothing and writes the needed extent into r. As r begins at 0, 0, its right
  // and bottom are the size.
  DrawTextA(dc, Text.c_str(), static_cast<int>(Text.size()), &r, TextFlags | DT_CALCRECT);
  Size = TSize{r.Right, r.Bottom};
}

void TrpTBTItemViewer::MeasureSize(TCanvas* Canvas, Integer& Width, Integer& Height) {
  TSize image{0, 0};
  GetImageSize(image);
  // A size with only one usable side counts as no image.
  if (image.cx <= 0 || image.cy <= 0) image = TSize{0, 0};
  const bool toolbar = UsesToolbarStyle();
  bool rotated = CaptionRotatedIn(this, toolbar);
  TSize text{0, 0};
  if (ShowsCaption()) GetTextSize(Canvas, Caption(), rotated || !toolbar ? DT_SINGLELINE : 0, rotated, 0, text);
  else rotated = false;
  if (toolbar) MeasureToolbarStyle(image, text, rotated, Width, Height);
  else MeasureMenuStyle(Canvas, image, text, Width, Height);
  // The item's minimum is applied last and can only enlarge the result, in menus as well as on
  // toolbars.
  if (auto* themed = dynamic_cast<TrpTBTCustomItem*>(Item())) {
    Width = std::max(Width, themed->MinWidth());
    Height = std::max(Height, themed->MinHeight());
  }
}

void TrpTBTItemViewer::MeasureToolbarStyle(const TSize& Image, const TSize& Text, bool Rotated, Integer& Width,
                                           Integer& Height) {
  // With a 30 by 13 caption and a 16 by 16 image, the left layout gives 6 + 30 + 4 + 16 = 56 wide,
  // one more if Wide is set, and 22 high. The top layout gives 40 wide and 6 + 13 + 16 = 35 high.
  const TrpTBTItemLayout layout = EffectiveLayout(this);
  const bool vertical = View()->Axis == vaVertical;
  Width = kButtonPadding;
  Height = kButtonPadding;
  if (ShowsCaption()) {
    Width += Text.cx + (Rotated ? 0 : kRotatedCaptionGap);
    Height += Text.cy + (Rotated ? kRotatedCaptionGap : 0);
  }
  if (IsImageShown() && Image.cx > 0 && Image.cy > 0) {
    if (layout == tbtlGlyphLeft) {
      Width += Image.cx + (Wide ? 1 : 0);
      Height = std::max(Height, Image.cy + kButtonPadding);
    } else {
      Height += Image.cy;
      Width = std::max(Width, Image.cx + kButtonPadding + 1);
    }
  }
  const TrpTBItemStyle style = Item()->ItemStyle();
  if ((style & tsSubmenu) == 0) return;
  if ((style & tsSplitButton) != 0) {
    // The arrow part of a split button sits at the right even in a vertical view, so it always
    // adds to the width.
    Width += ThemeMetric(SplitButtonArrowWidth);
  } else if (Item()->EffectiveOptions().Contains(tboDropdownArrow)) {
    const Integer arrow = ThemeMetric(DropDownArrowWidth);
    // The arrow shares the image's row here, so the button only has to be wide enough for both. An
    // 8-pixel arrow and a 16-pixel image need 33, and a button already 40 wide does not grow.
    if (layout == tbtlGlyphTop && Image.cx != 0 && !Rotated) {
      if (!vertical) Width = std::max(Width, arrow + Image.cx + 9);
      else Height = std::max(Height, arrow + Image.cy + 9);
    } else {
      (vertical ? Height : Width) += arrow;
    }
  }
}

void TrpTBTItemViewer::MeasureMenuStyle(TCanvas* Canvas, const TSize& Image, TSize Text, Integer& Width,
                                        Integer& Height) {
  Text.cy += CanvasMetrics(Canvas).tmExternalLeading;
  Width = Text.cx;
  Height = std::max<Integer>(Text.cy, Image.cy == 0 ? kMenuImageHeight : Image.cy);
  TrpTBTMarginRec margins;
  // PaintViewer takes the same margins off the row again before it places the content.
  Theme().GetPartMargins(2, margins);
  Width += margins.LeftWidth + margins.RightWidth;
  Height += margins.TopHeight + margins.BottomHeight;
  Width += ThemeMetric(MenuImageTextSpace) + GetPopupMargin(this) + ThemeMetric(MenuLeftCaptionMargin) +
           ThemeMetric(MenuRightCaptionMargin);
  const std::string shortCut = Item()->ShortCutText();
  // Height must already include the margins here, as it also serves as the gap before the
  // shortcut. A 30-pixel shortcut in a row 22 high adds 46.
  if (!shortCut.empty()) Width += GetTextWidth(Canvas->Handle(), shortCut, true) + Height - 6;
  // Keeps a column about as wide as the row is high free at the right end, where PaintShortCut
  // leaves its space.
  Width += Height;
}

Byte ThemedHoverKind(bool IsHot, bool Enabled, TrpTBView* View) {
  if (!IsHot) return 0;
  // An enabled hot item gives 2. A disabled one gives 1 when it became hot without the mouse, and
  // 0 under the mouse, so pointing at it shows no highlight.
  return Enabled ? 2 : (View->MouseOnHot ? 0 : 1);
}

// Reads the style, split, pushed and image members of S, which PaintViewer must have set before
// the call.
TrpTBTItemDrawInfo TrpTBTItemViewer::MakeItemInfo(PaintState& S, bool IsHot, bool IsPushed) {
  TrpTBView* view = View();
  const bool submenu = (Item()->ItemStyle() & tsSubmenu) != 0;
  TrpTBTItemDrawInfo info;
  info.ViewType = GetViewType(view);
  info.ItemOptions = (S.toolbar ? IO_TOOLBARSTYLE : 0) | (S.isSplit ? IO_COMBO : 0) | (submenu ? IO_SUBMENUITEM : 0) |
                     (InDesignState(Item()) ? IO_DESIGNING : 0) |
                     (Application != nullptr && Application->Active() ? IO_APPACTIVE : 0);
  // In design mode disabled items are shown as enabled.
  info.Enabled = Item()->Enabled() || view->DesignMode;
  info.Pushed = IsPushed;
  info.Checked = Item()->Checked();
  info.ImageShown = S.hasImage;
  info.ImageWidth = S.image.cx;
  info.ImageHeight = S.image.cy;
  info.HoverKind = ThemedHoverKind(IsHot, info.Enabled != 0, view);
  const bool opensPopup = ((view->ViewState & vfModalLoop) != 0 && view->PoppedViewer() != nullptr) || submenu;
  // For a split button only the pressed arrow part counts as the parent of a popup; otherwise the
  // pressed state of the whole button does.
  info.IsPopupParent = S.toolbar && opensPopup && (S.isSplit ? S.isComboPushed : IsPushed);
  info.IsVertical = view->Axis == vaVertical && !S.isSplit;
  info.PopupMargin = GetPopupMargin(this);
  return info;
}

void TrpTBTItemViewer::PaintViewer(TCanvas* Canvas, const TRect& ClientArea, bool IsHot, bool IsPushed, bool) {
  PaintState s;
  const TrpTBItemStyle style = Item()->ItemStyle();
  s.toolbar = UsesToolbarStyle();
  s.isSplit = (style & tsSplitButton) != 0;
  // A split button pushed while the mouse is not captured has its arrow part down. With the mouse
  // captured the button part is down instead, so the two states are never true together.
  s.isComboPushed = s.isSplit && IsPushed && !View()->MouseCaptured;
  s.isPushed = IsPushed && !s.isComboPushed;
  GetImageSize(s.image);
  s.hasImage = IsImageShown() && s.image.cx > 0 && s.image.cy > 0;
  if (!s.hasImage) s.image = TSize{0, 0};
  s.info = MakeItemInfo(s, IsHot, s.isPushed);
  s.layout = EffectiveLayout(this);
  s.hasArrow = (style & tsSubmenu) != 0 && (s.isSplit || Item()->EffectiveOptions().Contains(tboDropdownArrow));

  s.stateFlags = GetStateFlags(s.info);
  Canvas->Font()->Assign(View()->ItemFont());
  // The theme's colour is set before DoAdjustFont, so the font settings or the handler can replace
  // it. The result is kept in fontColor because later measuring resets the canvas font.
  Canvas->Font()->SetColor(Theme().GetItemTextColor(s.info));
  DoAdjustFont(Canvas->Font(), s.stateFlags);
  s.fontColor = Canvas->Font()->Color();

  s.textFlags = GetTextFlags();
  if (ShowsCaption()) {
    s.caption = Caption();
    s.rotated = CaptionRotatedIn(this, s.toolbar);
    // Uses the same single-line rule as MeasureSize, so the caption gets the room it was measured
    // for.
    if (s.rotated || !s.toolbar) s.textFlags |= DT_SINGLELINE;
    GetTextSize(Canvas, s.caption, s.textFlags, s.rotated, s.stateFlags, s.text);
  } else {
    s.stateFlags = 0;
  }
  // Applies only to a non-split toolbar button with the image on top and an unrotated, non-empty
  // caption.
  s.arrowBelowImage = s.hasArrow && !s.isSplit && s.toolbar && s.layout == tbtlGlyphTop && s.image.cx > 0 &&
                      !s.rotated && s.text.cx > 0;
  s.r = ClientArea;
  if (s.toolbar) {
    PaintToolbarButton(Canvas, s);
  } else {
    Theme().GetPartMargins(2, s.margins);
    Theme().DrawMenuItem(Canvas, s.r, s.info);
    s.r = TRect{s.r.Left + s.margins.LeftWidth, s.r.Top + s.margins.TopHeight, s.r.Right - s.margins.RightWidth,
                s.r.Bottom - s.margins.BottomHeight};
  }
  if (ShowsCaption()) PaintCaption(Canvas, ClientArea, s);
  if (!s.toolbar) PaintShortCut(Canvas, ClientArea, s);
  // A checked menu row without an image still needs this step, which then draws the check mark in
  // the image's place.
  if (s.hasImage || (!s.toolbar && Item()->Checked())) PaintImage(Canvas, ClientArea, s);
}

void TrpTBTItemViewer::PaintToolbarButton(TCanvas* Canvas, PaintState& S) {
  const Integer arrowWidth = ThemeMetric(DropDownArrowWidth), arrowMargin = ThemeMetric(DropDownArrowMargin);
  const bool vertical = View()->Axis == vaVertical;
  TRect& r = S.r;
  TRect& a = S.arrow;
  if (S.hasArrow) {
    // ComboPart is 1 for a button with its arrow inside, 2 for the button part of a split button
    // and 3 while its arrow part is drawn.
    S.info.ComboPart = 1;
    if (S.isSplit) {
      S.info.ComboPart = 2;
      a = r;
      r.Right -= ThemeMetric(SplitButtonArrowWidth);
      a.Left = r.Right;
    } else if (S.arrowBelowImage) {
      // In a button from 0 to 60 with a 16-pixel image and an 8-pixel arrow, the arrow spans 36 to
      // 44. PaintImage shifts the image left to 19 to 35, so the pair looks centred; both formulas
      // must change together.
      a.Right = (arrowWidth + S.image.cx + r.Left + r.Right + 4) / 2;
      a.Left = a.Right - arrowWidth;
      a.Top = (r.Top + r.Bottom - S.image.cy - 2 - S.text.cy) / 2;
      a.Bottom = a.Top + S.image.cy;
    } else if (vertical) {
      a = TRect{0, r.Bottom - arrowWidth - arrowMargin, r.Right, r.Bottom - arrowMargin};
    } else {
      a = TRect{r.Right - arrowWidth - arrowMargin, 0, r.Right - arrowMargin, r.Bottom};
    }
  }
  Theme().DrawButton(Canvas, r, S.info);
  if (S.isSplit) {
    // The arrow part is drawn as a button of its own, with its own pushed state and never checked.
    // The values are put back afterwards because caption and image are drawn with the same info.
    S.info.Pushed = S.isComboPushed;
    S.info.Checked = false;
    S.info.ComboPart = 3;
    Theme().DrawButton(Canvas, a, S.info);
    S.info.ComboPart = 2;
    S.info.Pushed = S.isPushed;
    S.info.Checked = Item()->Checked();
  } else if (S.hasArrow) {
    Theme().DrawDropDownArrow(Canvas, a, S.info);
    // An arrow beside the image takes no room from the content, since PaintImage makes room by
    // shifting the image.
    if (!S.arrowBelowImage) (vertical ? r.Bottom : r.Right) -= arrowWidth;
  }
  // Leaves a two-pixel border inside the button for caption and image.
  r = TRect{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
}

void TrpTBTItemViewer::PaintText(TCanvas* Canvas, const TRect& ClientArea, TRect C, const std::string& Text,
                                UINT Flags, bool Rotated, PaintState& S) {
  // The colour is set again for each text, because GetTextSize has put the view's font back on the
  // canvas since the theme colour was chosen.
  Canvas->Font()->SetColor(S.fontColor);
  bool paintDefault = true;
  DoPaintCaption(Canvas, ClientArea, C, Rotated, paintDefault);
  // DoPaintCaption runs first and can clear paintDefault, in which case the theme draws no text.
  if (paintDefault) Theme().DrawCaption(Canvas, C, S.info, Text, Flags, Rotated);
}

void TrpTBTItemViewer::PaintCaption(TCanvas* Canvas, const TRect& ClientArea, PaintState& S) {
  TRect c = S.r;
  if (S.toolbar) {
    S.textFlags |= DT_CENTER | DT_VCENTER;
    if (S.hasImage && S.layout == tbtlGlyphLeft) {
      // The caption's area begins three pixels after the image: with a 16-pixel image, 19 pixels
      // in from the content edge.
      c.Left += S.image.cx + 3;
      S.textFlags &= ~static_cast<UINT>(DT_CENTER);
    } else if (S.hasImage) {
      c.Top += S.image.cy + 1 + (S.rotated ? 3 : 0);
      S.textFlags &= ~static_cast<UINT>(DT_VCENTER);
    }
    // The box is cut to the measured text and centred in the area the image leaves.
    c = CentredBox(c, S.text);
  } else {
    S.textFlags |= DT_VCENTER;
    // Besides the size, this leaves the adjusted font on the canvas, which the metrics for the
    // text box below are read from.
    GetTextSize(Canvas, S.caption, S.textFlags, false, S.stateFlags, S.text);
    c.Left += ThemeMetric(MenuImageTextSpace) + S.info.PopupMargin + ThemeMetric(MenuLeftCaptionMargin);
    AdjustMenuTextBox(c, CanvasMetrics(Canvas), S.margins);
    c.Right = c.Left + S.text.cx;
  }
  PaintText(Canvas, ClientArea, c, S.caption, S.textFlags, S.rotated, S);
}

void TrpTBTItemViewer::PaintShortCut(TCanvas* Canvas, const TRect& ClientArea, PaintState& S) {
  const std::string shortCut = Item()->ShortCutText();
  if (shortCut.empty()) return;
  TRect c = S.r;
  // Right-aligns the shortcut before a free column as wide as the row is high. In a row ending at
  // 200 and 18 high, a 30-pixel shortcut starts at 152.
  c.Left = c.Right - (c.Bottom - c.Top) - GetTextWidth(Canvas->Handle(), shortCut, true);
  AdjustMenuTextBox(c, CanvasMetrics(Canvas), S.margins);
  PaintText(Canvas, ClientArea, c, shortCut, S.textFlags, false, S);
}

void TrpTBTItemViewer::PaintImage(TCanvas* Canvas, const TRect& ClientArea, PaintState& S) {
  TRect i = S.r;
  if (S.toolbar) {
    if (S.arrowBelowImage) {
      // Half the arrow's width, rounded toward zero: an 8-pixel arrow moves the image 3 pixels to
      // the left.
      const Integer shift = (1 - ThemeMetric(DropDownArrowWidth)) / 2;
      i.Left += shift;
      i.Right += shift;
    }
    if (S.layout == tbtlGlyphLeft) {
      i.Right = i.Left + S.image.cx + 2;
    } else {
      // Image, a two-pixel gap and caption are centred as one block; the arrow's top in
      // PaintToolbarButton comes from the same sum.
      i.Top = (i.Top + i.Bottom - S.image.cy - 2 - S.text.cy) / 2;
      i.Bottom = i.Top + S.image.cy;
    }
  } else {
    // The image column of a menu row is as wide as the whole row is high, margins included.
    i.Right = i.Left + (ClientArea.Bottom - ClientArea.Top);
  }
  if (S.hasImage) DrawItemImage(Canvas, CentredBox(i, S.image), S.info);
  else Theme().DrawCheckMark(Canvas, i, S.info);
}

void TrpTBTItemViewer::DrawItemImage(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  TCustomImageList* images = EffectiveImages();
  const Integer index = Item()->ImageIndex();
  // An index outside the list draws nothing and raises no event, although room for the image was
  // reserved.
  if (images == nullptr || index < 0 || index >= images->Count()) return;
  Theme().DrawItemImage(Canvas, ARect, ItemInfo, images, index);
  auto* themed = dynamic_cast<TrpTBTCustomItem*>(Item());
  if (themed == nullptr || !themed->OnDrawImage) return;
  // The handler runs after the theme's drawing and gets the unshifted rectangle, with the theme's
  // image shift passed separately.
  const TPoint offset = Theme().GetImageShift(Canvas, ItemInfo, images);
  themed->OnDrawImage(Item(), this, Canvas, ARect, offset, GetStateFlags(ItemInfo));
}

// --- separators ---

bool TrpTBTSeparatorItemViewer::UsesToolbarSize() {
  return TrpTBSeparatorItemViewer::UsesToolbarSize() || InToolBoxPopup(View());
}

bool TrpTBTSeparatorItemViewer::UsesToolbarStyle() {
  return TrpTBSeparatorItemViewer::UsesToolbarStyle() || InToolBoxPopup(View());
}

void TrpTBTSeparatorItemViewer::MeasureSize(TCanvas* Canvas, Integer& Width, Integer& Height) {
  auto* separator = dynamic_cast<TrpTBTSeparatorItem*>(Item());
  const Integer own = separator != nullptr ? separator->Size() : -1;
  Integer size = own;
  // A size of -1 takes the theme's metric, and if that is negative too, the inherited measuring
  // decides.
  if (size < 0) size = ThemeMetric(UsesToolbarStyle() ? ToolbarSeparatorSize : MenuSeparatorSize);
  if (size < 0) {
    TrpTBSeparatorItemViewer::MeasureSize(Canvas, Width, Height);
    return;
  }
  // An own size of 4 gives 0 by 4 in a menu and 4 by 4 on a toolbar, while a theme size of 6 gives
  // 6 by 6 in both.
  Width = own >= 0 && !UsesToolbarStyle() ? 0 : size;
  Height = size;
}

void TrpTBTSeparatorItemViewer::PaintViewer(TCanvas* Canvas, const TRect& ClientArea, bool, bool IsPushed, bool) {
  auto* separator = dynamic_cast<TrpTBTSeparatorItem*>(Item());
  if (separator != nullptr && separator->Size() == 0) return;
  TrpTBView* view = View();
  const bool toolbar = UsesToolbarStyle();
  TrpTBTItemDrawInfo info;
  info.ViewType = GetViewType(view);
  info.ItemOptions = (toolbar ? IO_TOOLBARSTYLE : 0) | (InDesignState(Item()) ? IO_DESIGNING : 0);
  auto* plain = dynamic_cast<TrpTBSeparatorItem*>(Item());
  // A blank separator is passed to the theme as disabled; there is no separate flag for it.
  info.Enabled = plain == nullptr || !plain->Blank();
  info.Pushed = IsPushed;
  info.IsVertical = view->Axis == vaVertical;
  if (!toolbar) info.PopupMargin = GetPopupMargin(this);
  const bool rowBreak = (ViewerFlags & kViewerRowSeparator) != 0;
  // An ordinary separator on a horizontal toolbar is a vertical line, and one that breaks the row
  // is horizontal. A vertical toolbar swaps the two, and in a popup the line is always horizontal
  // at this point.
  bool horizontal = ((info.IsVertical != 0) != rowBreak) || view->InPopup;
  // A chevron popup lays out like a toolbar, so there only a row break keeps its horizontal line.
  if ((info.ViewType & TVT_POPUP) != 0 && (info.ViewType & TVT_CHEVRONMENU) != 0) horizontal = horizontal && rowBreak;
  Theme().DrawSeparator(Canvas, ClientArea, info, horizontal, rowBreak);
}
