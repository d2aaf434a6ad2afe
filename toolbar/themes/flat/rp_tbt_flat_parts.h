// What the flat themes ("Whidbey", "OfficeXP") share: their (Fill, Text, Frame) colour triples and
// item states, the caption glyph strip, and the painting steps both draw alike.  Rectangles are
// in the item's or window's coordinates; colours are TColor values, clNone drawing nothing.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>

#include "platform/ui/pictures/custom_image_list.h"
#include "toolbar/support/rp_tb_gdi_colors.h"
#include "toolbar/themes/rp_tbt_theme.h"

struct TrpTBTItemColors {
  TColor Fill = clNone;
  TColor Text = clNone;
  TColor Frame = clNone;
};
// Indexed by the item state: 0 normal, 1 disabled, 2 checked, 3 pushed, 4 hot, 5 disabled and hot,
// 6 checked and hot, 7 popup parent (its submenu is open).
using TrpTBTStateColorTable = std::array<TrpTBTItemColors, 8>;
// Indexed by the menu-item state: 0 normal, 1 disabled, 2 hot, 3 disabled and hot.
using TrpTBTMenuColorTable = std::array<TrpTBTItemColors, 4>;

// A floating window's colours.
struct TrpTBTFloatingColors {
  TColor Border = clNone;
  TColor Caption = clNone;
  TColor CaptionText = clNone;
};

// The monochrome patterns (rows of 8 bits, leftmost pixel the top bit).
struct TrpTBTFlatPatterns {
  static constexpr TrpTBGlyphPattern CloseCrossPattern = {0xC3, 0x66, 0x3C, 0x18, 0x3C, 0x66, 0xC3};   // 8 x 7
  static constexpr TrpTBGlyphPattern ChevronPatternH = {0xCC, 0x66, 0x33, 0x66, 0xCC};                 // 8 x 5
  static constexpr TrpTBGlyphPattern ChevronPatternV = {0x88, 0xD8, 0x70, 0x20, 0x88, 0xD8, 0x70, 0x20};  // 5 x 8
};

Integer FlatItemState(const TrpTBTItemDrawInfo& Info);
Integer FlatMenuItemState(const TrpTBTItemDrawInfo& Info);
// 3 pressed, 4 hot, else 0.
Integer CloseButtonStateIndex(Integer CloseButtonState);
// (-1, -1) for an enabled hot item that is not checked and either not pushed or a popup parent.
TPoint FlatImageShift(const TrpTBTItemDrawInfo& Info);
// Floating toolbars and panels: the frame less one; docked (2, 2); popup menus (1, 2), other
// popups (2, 2); anything else (0, 0).
TPoint FlatViewBorderSize(Integer ViewType);
// C itself, or the nearest colour the screen shows; clNone stays clNone.
TColor NearestOrNone(TColor C);
inline void MapToScreen(TColor& C) { C = NearestOrNone(C); }
void MapToScreen(TrpTBTItemColors& C);
void MapToScreen(TrpTBTFloatingColors& C);
template <class T, size_t N>
void MapToScreen(std::array<T, N>& A) {
  for (T& e : A) MapToScreen(e);
}
// SetContrast(C, Background, Limit) as a value.
TColor Contrasted(TColor C, TColor Background, Integer Limit);

// Part 0 fill, 1 text, 2 frame of a triple.
TColor ColorPart(const TrpTBTItemColors& C, Integer Part);
// The state table's colour; on an opaque toolbar a missing fill is ToolbarColor, a checked item's
// frame the window frame colour and any other missing frame the button shadow.
TColor FlatStateColor(const TrpTBTStateColorTable& States, TColor ToolbarColor, const TrpTBTItemDrawInfo& Info,
                      Integer Part);
// The menu table for a popup menu's item not drawn in toolbar style, else the state table; on an
// opaque toolbar a missing fill is ToolbarColor and a missing frame the button shadow.
TColor FlatItemColor(const TrpTBTStateColorTable& States, const TrpTBTMenuColorTable& Menus, TColor ToolbarColor,
                     const TrpTBTItemDrawInfo& Info, Integer Part);
struct TrpTBTFlatViewColors {
  TColor MenuBar, Toolbar, Popup, DockPanel;
};
// Menu bars, toolbars, list popups (the window colour), other popups, dock panels, else the button face.
TColor FlatViewColor(Integer ViewType, const TrpTBTFlatViewColors& Colors);
// Index -> value pairs; -1 for an index not listed.
struct TrpTBTIntMetric {
  Integer Index, Value;
};
Integer LookUpIntMetric(std::span<const TrpTBTIntMetric> Table, Integer Index);

// A glyph strip shared by the instances of one theme: made from the bitmap resource
// "RPTBTGLYPHS" (16-pixel images, white transparent) by the first Acquire, freed by the last
// Release.  Without the resource the list stays empty and draws nothing.
struct TrpTBTGlyphStrip {
  std::unique_ptr<TCustomImageList, TObjectDeleter> List;
  Integer RefCount = 0;
};
void AcquireGlyphStrip(TrpTBTGlyphStrip& Strip);
void ReleaseGlyphStrip(TrpTBTGlyphStrip& Strip);
// Glyph Index of the strip in C at (X, Y); nothing for an index the strip lacks.  The strip must
// be acquired.
void DrawStripGlyph(HDC DC, Integer X, Integer Y, const TrpTBTGlyphStrip& Strip, Integer Index, TColor C);
Integer StripGlyphWidth(const TrpTBTGlyphStrip& Strip);
Integer StripGlyphHeight(const TrpTBTGlyphStrip& Strip);

// Kind 1 toolbar button (2, 2, 2, 2), 2 menu item (1, 1, 3, 3), 3 status-bar pane (StatusLeft, 3,
// 1, 1), any other kind 0.
TrpTBTMarginRec FlatPartMargins(Integer Kind, Integer StatusLeft);
// A menu's item (not toolbar style, not in a list popup) has an image column: Left to Left +
// PopupMargin + 2.
bool HasFlatMenuImageColumn(const TrpTBTItemDrawInfo& Info);
TRect FlatMenuImageColumn(const TRect& R, const TrpTBTItemDrawInfo& Info);

// A button: in design mode an unchecked item only framed in DesignColor (the arrow part one pixel
// wider to the left); otherwise framed and shrunk in Frame (a split button's open button part one
// wider to the right, its arrow part one to the left) and filled with Fill.  R comes back as drawn.
void DrawFlatButtonFace(HDC DC, TRect& R, const TrpTBTItemDrawInfo& Info, TColor DesignColor, TColor Frame,
                        TColor Fill);
// Text with a clear brush in the canvas's font colour (TextColor when that is clNone).
void DrawFlatCaption(TCanvas* Canvas, const TRect& ARect, const std::string& Text, UINT Format, bool Rotated,
                     TColor TextColor);
void DrawFlatCheckMark(HDC DC, const TRect& ARect, TColor C);
// A filled arrow pointing down, or left for a vertical item.
void DrawFlatDropDownArrow(HDC DC, const TRect& ARect, bool Vertical, TColor C);
// A spin button's arrows centred on X: pointing up around UpperY, down around LowerY.
void DrawFlatSpinArrows(HDC DC, Integer X, Integer UpperY, Integer LowerY, TColor C);
// A menu item's split line (in SplitColor), submenu triangle (in Text) and, for a checked enabled
// item, its framed image box.
void DrawFlatMenuMarks(HDC DC, const TRect& ARect, const TrpTBTItemDrawInfo& Info, TColor Text, TColor SplitColor,
                       const TrpTBTItemColors& Box);
// How the opener's span along the touched edge is limited to the popup's inner rectangle.
enum TrpTBTOpenerLimit { olOneBeyond, olPushOut };
// ARect framed in Frame, filled with Fill; where the opener O touches the inner rectangle the
// frame line is painted over in Gap, over O's span limited by Limit.
void DrawFlatPopupFrame(HDC DC, const TRect& ARect, TRect Opener, TColor Frame, TColor Fill, TColor Gap,
                        TrpTBTOpenerLimit Limit);
// The close button square: framed and shrunk, filled, the 8 x 7 cross centred (RaiseCross: its
// top at (Top + Bottom - 7) div 2 instead of rounding down).
void DrawFlatCloseButton(HDC DC, TRect B, const TrpTBTItemColors& Colors, bool RaiseCross);
// The close button square at the start of a docked toolbar's handle strip.
TRect FlatToolbarCloseSquare(const TRect& Strip, bool Vertical);
// Direction 1 up, 2 down, 3 left, 4 right.
void DrawFlatScrollArrow(HDC DC, const TRect& ARect, Integer Direction, bool Hot, const TrpTBTStateColorTable& States);
void DrawFlatCheckControl(HDC DC, const TRect& ARect, Integer Kind, Integer State, const TrpTBTStateColorTable& States);
// Part 0 background, 1 pane (right edge 2 in), 2 last pane, 3 size grip: diagonal lines, line n
// from (Right - 1 - n, Bottom - 1) to (Right, Bottom - 2 - n), their colours chosen by the smaller
// side m from the four sequences (m < 9, 9..11, 12..14, 15 and more).
void DrawFlatStatusBarPart(HDC DC, const TRect& ARect, Integer Part, TColor PaneColor,
                           const std::array<std::span<const TColor>, 4>& GripSequences);
// The floating window's border ring, rounded inner corners, caption bar with text and close
// button; Glyphs gives the close glyph (index 0).
void DrawFlatFloatingFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTFloatingDrawInfo& Info,
                           TColor Border, const TrpTBTFloatingColors& Caption, UINT TextFormat,
                           const TrpTBTStateColorTable& States, const TrpTBTGlyphStrip& Glyphs);
// Caption text in the small caption font on a clear brush; rotated for a caption down the side.
void DrawFlatPanelCaption(TCanvas* Canvas, const char* Caption, const TRect& R, UINT Format, bool Rotated,
                          TColor C);
