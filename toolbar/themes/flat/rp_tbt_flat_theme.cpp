/*
 * Turns an item's state into colours and hands them to the shared flat drawing routines. The
 * colour queries read the record that the derived class returns from FlatColors, and the drawing
 * methods ask those queries for part 0, 1 or 2 before they paint. A fill of clNone means that the
 * item has none of its own, so the fill queries fall back to the colour of the view. The object
 * holds a glyph strip and a place among the theme listeners for its whole life, and a view change
 * reaches RefreshColors through that listener.
 */
#include "toolbar/themes/flat/rp_tbt_flat_theme.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/ui/graphics/canvas.h"
#include "toolbar/themes/rp_tbt_themes.h"

PR_IMPLEMENT_CLASS(TrpTBTFlatTheme)

void MapToScreen(TrpTBTFlatColors& C) {
  // The list holds addresses so that each colour is replaced in place. A single colour added to
  // the record must be added here too, or it stays unmapped.
  for (TColor* single : {&C.MenuBarColor, &C.ToolbarColor, &C.PopupColor, &C.DockPanelColor, &C.PopupFrameColor,
                         &C.MenuSeparatorColor, &C.StatusPaneColor})
    MapToScreen(*single);
  MapToScreen(C.MenuItemColors);
  MapToScreen(C.ItemStateColors);
}

TrpTBTFlatTheme::TrpTBTFlatTheme(const std::string& AName, TrpTBTGlyphStrip& Glyphs)
    : TrpTBTTheme(AName), glyphs_(Glyphs) {
  // RefreshColors cannot be called from here: the derived part does not exist yet, so the virtual
  // call would not reach its override.
  AcquireGlyphStrip(glyphs_);
  AddThemeListener(this);
}

TrpTBTFlatTheme::~TrpTBTFlatTheme() {
  // Undoes the constructor in reverse order. The derived part is already gone, so the object
  // leaves the listeners before it gives up the strip.
  RemoveThemeListener(this);
  ReleaseGlyphStrip(glyphs_);
}

void TrpTBTFlatTheme::ThemeMessage(TMessage& Message) {
  // Other theme messages leave the colours as they are.
  if (Message.Msg == TBT_THEMECHANGE && Message.WParam == TSC_VIEWCHANGE) RefreshColors();
}

TColor TrpTBTFlatTheme::GetStateColor(const TrpTBTItemDrawInfo& Info, Integer Part) const {
  // Looks at the item-state table alone, which is why check marks and image backgrounds use it
  // even on menu items; GetItemColor also passes the menu table.
  const TrpTBTFlatColors& c = FlatColors();
  return FlatStateColor(c.ItemStateColors, c.ToolbarColor, Info, Part);
}

TColor TrpTBTFlatTheme::GetItemColor(const TrpTBTItemDrawInfo& Info, Integer Part) const {
  const TrpTBTFlatColors& c = FlatColors();
  return FlatItemColor(c.ItemStateColors, c.MenuItemColors, c.ToolbarColor, Info, Part);
}

TPoint TrpTBTFlatTheme::GetImageShift(TCanvas*, const TrpTBTItemDrawInfo& ItemInfo, TCustomImageList*) {
  return FlatImageShift(ItemInfo);
}

TColor TrpTBTFlatTheme::GetItemFillColor(const TrpTBTItemDrawInfo& ItemInfo) {
  // An item at rest can have clNone as its fill; it then takes the colour of the view it lies on.
  const TColor c = GetItemColor(ItemInfo, 0);
  return c != clNone ? c : GetViewColor(Integer(ItemInfo.ViewType));
}

TColor TrpTBTFlatTheme::GetItemTextColor(const TrpTBTItemDrawInfo& ItemInfo) { return GetItemColor(ItemInfo, 1); }

TColor TrpTBTFlatTheme::GetItemImageBackColor(const TrpTBTItemDrawInfo& ItemInfo) {
  // Uses the state table rather than the menu table, so the image background can differ from the
  // fill of the rest of the item.
  const TColor c = GetStateColor(ItemInfo, 0);
  return c != clNone ? c : GetViewColor(Integer(ItemInfo.ViewType));
}

void TrpTBTFlatTheme::GetViewBorderSize(Integer ViewType, TPoint& Size) { Size = FlatViewBorderSize(ViewType); }

TColor TrpTBTFlatTheme::GetViewColor(Integer ViewType) {
  const TrpTBTFlatColors& c = FlatColors();
  // The order menu bar, toolbar, popup, dock panel is what FlatViewColor relies on to pick by view
  // type.
  return FlatViewColor(ViewType, {c.MenuBarColor, c.ToolbarColor, c.PopupColor, c.DockPanelColor});
}

void TrpTBTFlatTheme::GetViewMargins(Integer, TrpTBTMarginRec& Margins) { Margins = {}; }

void TrpTBTFlatTheme::DrawCaption(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                  const std::string& Text, UINT Format, bool Rotated) {
  DrawFlatCaption(Canvas, ARect, Text, Format, Rotated, GetItemColor(ItemInfo, 1));
}

void TrpTBTFlatTheme::DrawCheckMark(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  DrawFlatCheckMark(Canvas->Handle(), ARect, GetStateColor(ItemInfo, 1));
}

void TrpTBTFlatTheme::DrawDropDownArrow(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  DrawFlatDropDownArrow(Canvas->Handle(), ARect, ItemInfo.IsVertical != 0, GetItemColor(ItemInfo, 1));
}

void TrpTBTFlatTheme::DrawChevron(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  // The button goes first because the chevron is painted over it.
  DrawButton(Canvas, ARect, ItemInfo);
  const bool vertical = ItemInfo.IsVertical != 0;
  const TRect glyph = ChevronGlyphRect(ARect, vertical);
  const TColor c = GetItemColor(ItemInfo, 1);
  // Width and height swap with the orientation and must match the pattern passed with them: 5 x 8
  // for V, 8 x 5 for H.
  if (vertical) DrawGlyphPattern(Canvas->Handle(), glyph, 5, 8, TrpTBTFlatPatterns::ChevronPatternV, c);
  else DrawGlyphPattern(Canvas->Handle(), glyph, 8, 5, TrpTBTFlatPatterns::ChevronPatternH, c);
}

void TrpTBTFlatTheme::DrawMenuItem(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) {
  DrawMenuItemFrame(Canvas, ARect, ItemInfo);
  const TColor text = GetItemColor(ItemInfo, 1);
  // A disabled item splits in its text colour, one with HoverKind 2 in its frame colour, and the
  // rest in the plain separator colour.
  const TColor split = ItemInfo.Enabled == 0      ? text
                       : ItemInfo.HoverKind == 2 ? GetItemColor(ItemInfo, 2)
                                                  : FlatColors().MenuSeparatorColor;
  DrawFlatMenuMarks(Canvas->Handle(), ARect, ItemInfo, text, split,
                    {GetStateColor(ItemInfo, 0), clNone, GetStateColor(ItemInfo, 2)});
}

void TrpTBTFlatTheme::DrawScrollArrow(TCanvas* Canvas, const TRect& ARect, Integer Direction, bool Pushed) {
  DrawFlatScrollArrow(Canvas->Handle(), ARect, Direction, Pushed, FlatColors().ItemStateColors);
}

void TrpTBTFlatTheme::DrawCheckControl(TCanvas* Canvas, const TRect& ARect, Integer Kind, Integer State, Integer) {
  DrawFlatCheckControl(Canvas->Handle(), ARect, Kind, State, FlatColors().ItemStateColors);
}

void TrpTBTFlatTheme::DrawStatusBarPart(TCanvas* Canvas, const TRect& ARect, Integer Part) {
  DrawFlatStatusBarPart(Canvas->Handle(), ARect, Part, FlatColors().StatusPaneColor, GripSequences());
}

void TrpTBTFlatTheme::DrawStateCloseButton(HDC DC, const TRect& Square, Integer CloseButtonState,
                                           bool RaiseCross) const {
  // The button's flags are first turned into a row number of the state table.
  DrawFlatCloseButton(DC, Square, FlatColors().ItemStateColors[size_t(CloseButtonStateIndex(CloseButtonState))],
                      RaiseCross);
}

void TrpTBTFlatTheme::DrawWindowGlyph(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                      Integer ButtonKind, Integer RoundX) const {
  // Indexed by ButtonKind; -1 marks a kind without a glyph. Kind 1, for example, takes glyph 2 of
  // the strip.
  static constexpr Integer kGlyphOfKind[4] = {0, 2, -1, 3};
  // The range tests must come before the table is read.
  if (ButtonKind < 0 || ButtonKind > 3 || kGlyphOfKind[ButtonKind] < 0) return;
  // With ARect from 0 to 20 and a glyph 9 wide, the left edge is 11 / 2 = 5; RoundX 1 makes it 12
  // / 2 = 6.
  DrawStripGlyph(Canvas->Handle(), (ARect.Left + ARect.Right - StripGlyphWidth(glyphs_) + RoundX) / 2,
                 (ARect.Top + ARect.Bottom - StripGlyphHeight(glyphs_)) / 2, glyphs_, kGlyphOfKind[ButtonKind],
                 GetItemColor(ItemInfo, 1));
}

void TrpTBTFlatTheme::DrawEditRightButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                          const TrpTBTEditDrawInfo& EditInfo) {
  if (EditInfo.RightButtonWidth <= 0) return;
  const Integer w = GetIntMetric(EditFrameWidth);
  TRect button = ARect;
  InflateRect(&button, -w, -w);
  // With ARect from 0 to 100, a frame of 2 and a button 14 wide, the button runs from 84 to 98.
  button.Left = button.Right - EditInfo.RightButtonWidth;
  DrawEditButton(Canvas, button, ItemInfo, EditInfo.RightButton);
}

void TrpTBTFlatTheme::DrawPanelCaptionBar(TCanvas* Canvas, TRect Bar, const TrpTBTDockPanelDrawInfo& PanelInfo,
                                          Integer Caption, bool RaiseCross, UINT TextFormat, TColor TextColor) const {
  const bool across = PanelInfo.CaptionHorizontal != 0;
  if ((PanelInfo.CloseButtonState & CDBS_VISIBLE) != 0) {
    TRect close = Bar;
    // Bar is a copy, so it can be shortened here. If it ends at 100 and Caption is 18, the square
    // takes 83 to 100 and the bar now ends at 83.
    if (across) Bar.Right = close.Left = Bar.Right - (Caption - 1);
    else Bar.Bottom = close.Top = Bar.Bottom - (Caption - 1);
    DrawStateCloseButton(Canvas->Handle(), close, PanelInfo.CloseButtonState, RaiseCross);
  }
  // Done after the square is cut off, so the caption also keeps its gap from the button.
  if (across) InflateRect(&Bar, -4, 0);
  else InflateRect(&Bar, 0, -4);
  DrawFlatPanelCaption(Canvas, PanelInfo.Caption, Bar, TextFormat, !across, TextColor);
}
