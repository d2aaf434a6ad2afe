/*
 * Draws and measures control parts (buttons, headers, tabs, scroll bars, tree boxes) with the
 * Windows visual styles. A typical method asks Theme() for the handle of one control type, turns
 * the TkxButtonState into the theme's own state number through a table, and calls DrawPart or one
 * of the measuring helpers. When the handle is null or a measurement fails, it hands the call to
 * an inherited painter or returns a fixed value, so the drawing can change between themed and
 * classic from one call to the next. Measuring and painting methods come in pairs that have to
 * name the same theme part, or the sizes a control lays out with no longer fit what is drawn.
 */
#include "controls/foundation/looks/kx_native_painter.h"

#include <algorithm>

#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/graphics/kd_office11.h"
#include "controls/foundation/graphics/kx_bitmap.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/gdi/text/text_constants.h"

namespace {

// Theme properties.
constexpr int kBorderColorProp = 3801, kFillColorProp = 3802, kTextColorProp = 3803;

// States by TkxButtonState (kxbsDefault .. kxbsDisabled).
constexpr int kPushButtonStates[] = {5, 1, 2, 3, 4};
// First index unchecked or checked, second the button state; check boxes and radio buttons share
// the table. A hot checked box is [1][2], state 6; a hot unchecked one is [0][2], state 2.
constexpr int kCheckStates[2][5] = {{1, 1, 2, 3, 4}, {5, 5, 6, 7, 8}};
// Default and disabled headers use the normal state, 1, so a disabled header looks like a normal
// one.
constexpr int kHeaderStates[] = {1, 1, 2, 3, 1};
constexpr int kCommonStates[] = {1, 1, 2, 3, 4};   // small close and drop-down buttons, tabs, scroll bars
constexpr int kToolButtonStates[] = {2, 2, 5, 3, 4};

// Reference rectangle for measuring margins: in a 100 by 100 part the content's Left and Top are
// the margins themselves, and 100 minus Right or Bottom gives the opposite ones.
constexpr TRect kHundred{0, 0, 100, 100};

// Null means the control type has no theme to draw with, and callers test for it before any other
// theme call. The handle is asked for at each use and not stored in the painter, so a theme switch
// needs no refresh here.
HTHEME Theme(ThemedObjectType Type) { return OpenThemeOfType(Type); }

// False when the theme call fails; callers then either use another source or rely on the value
// they put in Content beforehand.
bool ContentRect(HTHEME Theme, HDC DC, int Part, int State, const TRect& Bounds, TRect& Content) {
  return kdUxTheme::GetThemeBackgroundContentRect(Theme, DC, Part, State, Bounds, Content) == S_OK;
}

// The content starts as the whole square, so a failed call that leaves it alone reads as zero
// margins. A result of {3, 3, 97, 97} means three pixels on each side.
TRect ContentRectIn100(HTHEME Theme, int Part, int State) {
  TRect content = kHundred;
  ContentRect(Theme, nullptr, Part, State, kHundred, content);
  return content;
}

// The size the theme's designer gave the part, with no drawing rectangle or device context
// involved. Size is meaningful only when the result is true.
bool TrueSize(HTHEME Theme, int Part, int State, TSize& Size) {
  return kdUxTheme::GetThemePartSizeNoRect(Theme, nullptr, Part, State, TS_TRUE, Size) == S_OK;
}

// Color is written only on success. GetButtonFaceColor depends on this: it sets its default first
// and ignores the result.
bool ThemeColor(HTHEME Theme, int Part, int State, int Prop, TColor& Color) {
  COLORREF value = 0;
  if (kdUxTheme::GetThemeColor(Theme, Part, State, Prop, value) != S_OK) return false;
  Color = TColor(value);
  return true;
}

// The part is fitted to R; Clip, when given, limits what reaches the canvas without changing that
// fit. PaintTab and PaintTabArea use the difference to cut unwanted edges off.
void DrawPart(TkxCanvas& Canvas, HTHEME Theme, int Part, int State, const TRect& R, const TRect* Clip = nullptr) {
  kdUxTheme::DrawThemeBackground(Theme, Canvas.GetHandle(), Part, State, R, Clip);
}

}  // namespace

// One shared object, built on the first call and kept until the program ends. Callers get a
// pointer they must not delete.
const TkxWinXPLookAndFeelPainter* TkxWinXPLookAndFeelPainter::Class() {
  static const TkxWinXPLookAndFeelPainter painter;
  return &painter;
}

TkxPainterStyle TkxWinXPLookAndFeelPainter::GetStyleCode() const { return pstNative; }

// The border colour of the combo box theme, as PaintSplitter uses for its lines. The fallback
// names TkxCustomLookAndFeelPainter, so an override in a class between the two is passed over.
TColor TkxWinXPLookAndFeelPainter::GetSplitterBorderColor() const {
  TColor color = 0;
  if (const HTHEME theme = Theme(kThemedComboBox); theme != nullptr && ThemeColor(theme, 1, 1, kBorderColorProp, color))
    return color;
  return TkxCustomLookAndFeelPainter::GetSplitterBorderColor();
}

// The bytes run blue, green, red, as in a COLORREF: blue D5, green FF, red FF.
TColor TkxWinXPLookAndFeelPainter::PalettePaleYellowA() const { return 0xD5FFFF; }

// WithFrame matters only to the fallback, since the themed part brings its own frame.
void TkxWinXPLookAndFeelPainter::PaintArrowButton(TkxCanvas& Canvas, const TRect& R, TkxButtonState State,
                                                  TkxGlyphDirection Direction, bool WithFrame) const {
  const HTHEME theme = Theme(kThemedScrollBar);
  if (theme == nullptr) return TkxStandardLookAndFeelPainter::PaintArrowButton(Canvas, R, State, Direction, WithFrame);
  // Each direction owns four consecutive states: normal, hot, pressed, disabled. Direction 1
  // pressed gives 1 * 4 + 3 = 7, and a default button counts as normal. The sum uses the numeric
  // value of Direction, so reordering that enumeration would draw the wrong arrows.
  const int offset = State == kxbsHot ? 2 : State == kxbsPressed ? 3 : State == kxbsDisabled ? 4 : 1;
  DrawPart(Canvas, theme, 1, Direction * 4 + offset, R);
}

// Draws a whole push button, face included, so anything that belongs on top has to be painted
// after it.
void TkxWinXPLookAndFeelPainter::PaintArrowButtonFrame(TkxCanvas& Canvas, const TRect& R,
                                                       TkxButtonState State) const {
  const HTHEME theme = Theme(kThemedButton);
  if (theme == nullptr) return TkxStandardLookAndFeelPainter::PaintArrowButtonFrame(Canvas, R, State);
  DrawPart(Canvas, theme, 1, kPushButtonStates[State], R);
}

// One pixel matches the ring that PaintControlBorder leaves visible; two is the classic border.
// Both methods test the same theme, so width and drawing switch together.
Integer TkxWinXPLookAndFeelPainter::GetControlBorderWidth() const { return Theme(kThemedListView) != nullptr ? 1 : 2; }

// Only the part's one-pixel ring shows: the inside is left out of the clip region.
void TkxWinXPLookAndFeelPainter::PaintControlBorder(TkxCanvas& Canvas, const TRect& R) const {
  const HTHEME theme = Theme(kThemedListView);
  if (theme == nullptr) return TkxStandardLookAndFeelPainter::PaintControlBorder(Canvas, R);
  const HDC dc = Canvas.GetHandle();
  // The exclusion below would otherwise stay on the device context and suppress later painting of
  // the control's inside, so the clip region is saved here and put back after the part is drawn.
  const int saved = SaveDC(dc);
  ExcludeClipRect(dc, R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
  DrawPart(Canvas, theme, 5, 0, R);
  RestoreDC(dc, saved);
}

// A negative shrink enlarges: when the button part has transparent pixels, the rectangle grows by
// one on each side so the visible faces of neighbouring buttons meet. GetGroupButtonBorders takes
// the same pixel off its margins; change the two together.
TRect TkxWinXPLookAndFeelPainter::GetGroupButtonPaintRect(const TRect& R, Integer Count, Integer Index) const {
  const TRect rect = TkxStandardLookAndFeelPainter::GetGroupButtonPaintRect(R, Count, Index);
  const HTHEME theme = Theme(kThemedButton);
  if (theme != nullptr && kdUxTheme::IsThemeBackgroundPartiallyTransparent(theme, 1, 1)) return ShrinkRect(rect, -1);
  return rect;
}

// The left margin stands for all four sides. The fallback is asked for the normal state whatever
// State is.
Integer TkxWinXPLookAndFeelPainter::GetButtonBorderWidth(TkxButtonState State) const {
  const HTHEME theme = Theme(kThemedButton);
  if (theme == nullptr) return TkxStandardLookAndFeelPainter::GetButtonBorderWidth(kxbsNormal);
  return ContentRectIn100(theme, 1, kPushButtonStates[State]).Left;
}

// The theme's fill colour of the push button, clBtnFace when it has none.
TColor TkxWinXPLookAndFeelPainter::GetButtonFaceColor(TkxButtonState State) const {
  TColor color = clBtnFace;
  if (const HTHEME theme = Theme(kThemedButton); theme != nullptr)
    ThemeColor(theme, 1, kPushButtonStates[State], kFillColorProp, color);
  return color;
}

// The focus frame follows the content rectangle of the normal button part, measured at the real R
// and on the real canvas rather than in the 100 by 100 square.
TRect TkxWinXPLookAndFeelPainter::CalcFocusFrameRect(TkxCanvas& Canvas, const TRect& R) const {
  TRect content;
  if (const HTHEME theme = Theme(kThemedButton); theme != nullptr && ContentRect(theme, Canvas.GetHandle(), 1, 1, R, content))
    return content;
  return TkxStandardLookAndFeelPainter::CalcFocusFrameRect(Canvas, R);
}

TRect TkxWinXPLookAndFeelPainter::GetGroupButtonBorders(Integer Count, Integer Index) const {
  const HTHEME theme = Theme(kThemedButton);
  if (theme == nullptr) return TkxStandardLookAndFeelPainter::GetGroupButtonBorders(Count, Index);
  // Margins come from the normal state, so the borders stay the same while a button is hot or
  // pressed.
  const TRect content = ContentRectIn100(theme, 1, 1);
  // With content {3, 3, 97, 97} and a partly transparent part, d is 1 and each border is 2: three
  // pixels inside the enlarged paint rectangle are two inside the original one.
  const Integer d = kdUxTheme::IsThemeBackgroundPartiallyTransparent(theme, 1, 1) ? 1 : 0;
  return {content.Left - d, content.Top - d, 100 - content.Right - d, 100 - content.Bottom - d};
}

Integer TkxWinXPLookAndFeelPainter::GetButtonTextInset() const { return 2; }
Integer TkxWinXPLookAndFeelPainter::GetPressedTextShift() const { return 0; }

// DefaultColor counts only in the fallback; a text colour defined by the theme for this state wins
// over it.
TColor TkxWinXPLookAndFeelPainter::GetButtonGlyphColor(TkxButtonState State, TColor DefaultColor) const {
  TColor color = 0;
  if (const HTHEME theme = Theme(kThemedButton);
      theme != nullptr && ThemeColor(theme, 1, kPushButtonStates[State], kTextColorProp, color))
    return color;
  return TkxStandardLookAndFeelPainter::GetButtonGlyphColor(State, DefaultColor);
}

// With the theme: the part and the whole text on one centred line; the frame flag, the colours,
// the word wrap and the pressed shift are the theme's business.
void TkxWinXPLookAndFeelPainter::PaintButton(TkxCanvas& Canvas, const TRect& R, const std::string& Text,
                                             TkxButtonState State, bool WithFrame, TColor FaceColor,
                                             TColor TextColor, bool WordWrap) const {
  const HTHEME theme = Theme(kThemedButton);
  if (theme == nullptr)
    return TkxStandardLookAndFeelPainter::PaintButton(Canvas, R, Text, State, WithFrame, FaceColor, TextColor,
                                                      WordWrap);
  const int state = kPushButtonStates[State];
  DrawPart(Canvas, theme, 1, state, R);
  // The length -1 means the text runs to its terminating null. DT_VCENTER works only together with
  // DT_SINGLELINE, so removing the latter would move the caption to the top.
  kdUxTheme::DrawThemeTextAnsi(theme, Canvas.GetHandle(), 1, state, Text, -1, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                               0, R);
}

// Color is used by the fallback alone; the themed box has its own colours.
void TkxWinXPLookAndFeelPainter::PaintExpandBox(TkxCanvas& Canvas, const TRect& R, bool Expanded,
                                                TColor Color) const {
  const HTHEME theme = Theme(kThemedTreeView);
  if (theme == nullptr) return TkxStandardLookAndFeelPainter::PaintExpandBox(Canvas, R, Expanded, Color);
  DrawPart(Canvas, theme, 2, Expanded ? 2 : 1, R);
  // Takes the box out of the canvas's clip region so that painting done afterwards, such as the
  // cell's background, can't cover it. The exclusion outlasts this call.
  Canvas.ExcludeClipRect(R);
}

bool TkxWinXPLookAndFeelPainter::IsExpandBoxPaintedFirst() const { return false; }

// Default and disabled expanders take the normal state (1): the part has no other states.
void TkxWinXPLookAndFeelPainter::PaintGroupExpander(TkxCanvas& Canvas, const TRect& R, bool Expanded,
                                                    TkxButtonState State) const {
  const HTHEME theme = Theme(kThemedExplorerBar);
  if (theme == nullptr) return TkxStandardLookAndFeelPainter::PaintGroupExpander(Canvas, R, Expanded, State);
  // Part 6 is the expanded expander, part 7 the collapsed one. GetGroupExpanderSize and
  // HitTestGroupExpander measure part 7 for both.
  DrawPart(Canvas, theme, Expanded ? 6 : 7, State == kxbsHot ? 2 : State == kxbsPressed ? 3 : 1, R);
}

// Without the tree-view theme the base drawing gets the caller's frame and background colours.
void TkxWinXPLookAndFeelPainter::PaintSmallExpandBox(TkxCanvas& Canvas, const TRect& R, bool Expanded,
                                                     TColor FrameColor, TColor BkColor) const {
  // With the theme there is one box design, so this forwards to PaintExpandBox;
  // GetSmallExpandBoxSize forwards to GetExpandBoxSize under the same condition, keeping drawing
  // and size in step.
  if (Theme(kThemedTreeView) != nullptr) return PaintExpandBox(Canvas, R, Expanded, clDefault);
  TkxCustomLookAndFeelPainter::PaintSmallExpandBox(Canvas, R, Expanded, FrameColor, BkColor);
}

// The width of the expanded box part serves as the size in both directions.
Integer TkxWinXPLookAndFeelPainter::GetExpandBoxSize() const {
  TSize size{};
  if (const HTHEME theme = Theme(kThemedTreeView); theme != nullptr && TrueSize(theme, 2, 2, size)) return size.cx;
  return TkxStandardLookAndFeelPainter::GetExpandBoxSize();
}

Integer TkxWinXPLookAndFeelPainter::GetGroupExpanderSize() const {
  TSize size{};
  if (const HTHEME theme = Theme(kThemedExplorerBar); theme != nullptr && TrueSize(theme, 7, 1, size)) return size.cx;
  return TkxStandardLookAndFeelPainter::GetGroupExpanderSize();
}

bool TkxWinXPLookAndFeelPainter::HotTracksButtons() const { return true; }

// Tests the expander's real outline rather than its rectangle, so a click in a transparent corner
// misses. R and P must be in the same coordinates, because the region is built around R.
bool TkxWinXPLookAndFeelPainter::HitTestGroupExpander(const TRect& R, TPoint P) const {
  const HTHEME theme = Theme(kThemedExplorerBar);
  HRGN region = nullptr;
  // No theme, a failed call and a null region all end in the inherited test; past this point the
  // region exists and belongs to this method.
  if (theme == nullptr || kdUxTheme::GetThemeBackgroundRegion(theme, nullptr, 7, 1, R, region) != S_OK ||
      region == nullptr)
    return TkxStandardLookAndFeelPainter::HitTestGroupExpander(R, P);
  const bool inside = PtInRegion(region, P.X, P.Y) != FALSE;
  // The theme call hands over a new region on each hit test, so it has to be deleted here or mouse
  // movement would use up GDI handles.
  DeleteObject(region);
  return inside;
}

Integer TkxWinXPLookAndFeelPainter::GetSmallExpandBoxSize() const {
  return Theme(kThemedTreeView) != nullptr ? GetExpandBoxSize() : TkxStandardLookAndFeelPainter::GetSmallExpandBoxSize();
}

// Zero because the themed check box part includes its frame, which also is why PaintCheckBoxFrame
// draws nothing then.
Integer TkxWinXPLookAndFeelPainter::GetCheckBoxBorderWidth() const { return Theme(kThemedButton) != nullptr ? 0 : 2; }

// Measured on part 3 in state 5, the normal checked box. GetToggleButtonSize takes the same
// measurement.
TSize TkxWinXPLookAndFeelPainter::GetCheckBoxGlyphSize() const {
  TSize size{};
  if (const HTHEME theme = Theme(kThemedButton); theme != nullptr && TrueSize(theme, 3, 5, size)) return size;
  return TkxStandardLookAndFeelPainter::GetCheckBoxGlyphSize();
}

// Paints box and mark in one step; Color applies only without the theme.
void TkxWinXPLookAndFeelPainter::PaintCheckMark(TkxCanvas& Canvas, const TRect& R, TkxButtonState State,
                                                bool Checked, TColor Color) const {
  const HTHEME theme = Theme(kThemedButton);
  if (theme == nullptr) return TkxStandardLookAndFeelPainter::PaintCheckMark(Canvas, R, State, Checked, Color);
  DrawPart(Canvas, theme, 3, kCheckStates[Checked ? 1 : 0][State], R);
}

void TkxWinXPLookAndFeelPainter::PaintCheckBoxFrame(TkxCanvas& Canvas, const TRect& R,
                                                    TkxButtonState State) const {
  if (Theme(kThemedButton) == nullptr) TkxStandardLookAndFeelPainter::PaintCheckBoxFrame(Canvas, R, State);
}

void TkxWinXPLookAndFeelPainter::PaintRadioButton(TkxCanvas& Canvas, Integer X, Integer Y, TkxButtonState State,
                                                  bool Checked, bool Focused, TColor BkColor, bool Designing) const {
  const HTHEME theme = Theme(kThemedButton);
  if (theme == nullptr)
    return TkxStandardLookAndFeelPainter::PaintRadioButton(Canvas, X, Y, State, Checked, Focused, BkColor, Designing);
  // The caller gives only the top left corner, so the glyph's own size completes the rectangle: 13
  // by 13 at (10, 20) becomes {10, 20, 23, 33}.
  const TSize size = GetRadioButtonGlyphSize();
  DrawPart(Canvas, theme, 2, kCheckStates[Checked ? 1 : 0][State], {X, Y, X + size.cx, Y + size.cy});
}

TSize TkxWinXPLookAndFeelPainter::GetRadioButtonGlyphSize() const {
  TSize size{};
  if (const HTHEME theme = Theme(kThemedButton); theme != nullptr && TrueSize(theme, 2, 1, size)) return size;
  return TkxStandardLookAndFeelPainter::GetRadioButtonGlyphSize();
}

// Neighbours, Borders and SecondFlag reach only the fallback; the themed part decides its own
// edges.
void TkxWinXPLookAndFeelPainter::PaintHeader(TkxCanvas& Canvas, const TRect& Bounds, const TRect& TextBounds,
                                             TkxBorders Neighbours, TkxBorders Borders, TkxButtonState State,
                                             const TkxCellText& Cell, bool LastItem, bool SecondFlag) const {
  const HTHEME theme = Theme(kThemedHeader);
  if (theme == nullptr)
    return TkxStandardLookAndFeelPainter::PaintHeader(Canvas, Bounds, TextBounds, Neighbours, Borders, State, Cell,
                                                      LastItem, SecondFlag);
  const int state = kHeaderStates[State];
  const Byte scheme = GetOffice11Scheme();
  // Part 3 replaces part 1 for the last header only in state 1 and under scheme 1 or 2. A last
  // header that turns hot or pressed therefore goes back to part 1.
  const int part = LastItem && state == 1 && (scheme == 1 || scheme == 2) ? 3 : 1;
  DrawPart(Canvas, theme, part, state, Bounds);
  TRect text = TextBounds;
  // The text moves one pixel right and down while the background stays on Bounds. The test uses
  // State, the caller's value, and not the theme number derived from it.
  if (State == kxbsPressed) text = {text.Left + 1, text.Top + 1, text.Right + 1, text.Bottom + 1};
  PaintThemeText(Canvas, theme, part, state, Bounds, text, Cell, false);
}

// Empty on purpose of the painting scheme: a themed pressed header already shows through state 3
// and the moved text in PaintHeader.
void TkxWinXPLookAndFeelPainter::InvertHeaderRect(TkxCanvas&, const TRect&) const {}

void TkxWinXPLookAndFeelPainter::PaintHeaderSection(TkxCanvas& Canvas, const TRect& R, TkxBorders Borders,
                                                    TkxButtonState State, const TkxCellText& Cell) const {
  // The fill comes first so that see-through areas of the header part show the button face and not
  // old pixels. LastItem is then passed as false, which keeps the section on part 1.
  Canvas.FillSolidRect(R, clBtnFace);
  PaintHeader(Canvas, R, R, {}, Borders, State, Cell, false, false);
}

// Light and dark side get the same colour, so the triangle looks flat instead of engraved.
void TkxWinXPLookAndFeelPainter::PaintSortMark(TkxCanvas& Canvas, const TRect& R, bool Ascending) const {
  PaintSortTriangle(Canvas, R, Ascending, clBtnShadow, clBtnShadow);
}

Integer TkxWinXPLookAndFeelPainter::GetHeaderBorderWidth() const {
  const HTHEME theme = Theme(kThemedHeader);
  if (theme == nullptr) return 1;
  const TRect content = ContentRectIn100(theme, 1, 1);
  // The mean of the left and top margins, rounded down: 3 and 2 give 2. One number has to serve
  // for all sides, as in GetHeaderSectionContentRect.
  return (content.Left + content.Top) / 2;
}

Integer TkxWinXPLookAndFeelPainter::GetHeaderSectionBorderWidth(TkxButtonState) const {
  return GetHeaderBorderWidth();
}

// Shrinks R equally on all sides and takes no notice of State; only the inherited version receives
// it.
TRect TkxWinXPLookAndFeelPainter::GetHeaderSectionContentRect(const TRect& R, TkxButtonState State) const {
  if (Theme(kThemedHeader) != nullptr) return ShrinkRect(R, GetHeaderBorderWidth());
  return TkxCustomLookAndFeelPainter::GetHeaderSectionContentRect(R, State);
}

bool TkxWinXPLookAndFeelPainter::HeaderShowsHotState() const { return true; }
TPoint TkxWinXPLookAndFeelPainter::GetSortMarkSize() const { return {7, 8}; }

// Left margin of the track-bar part that PaintBandCell draws, so border width and picture agree.
// Without the theme it is one pixel.
Integer TkxWinXPLookAndFeelPainter::GetBandCellBorderWidth() const {
  const HTHEME theme = Theme(kThemedTrackBar);
  return theme != nullptr ? ContentRectIn100(theme, 1, 1).Left : 1;
}

bool TkxWinXPLookAndFeelPainter::PaintsBandCellsFirst() const { return false; }

void TkxWinXPLookAndFeelPainter::PaintBandCell(TkxCanvas& Canvas, const TRect& R, const TkxCellText& Cell) const {
  const HTHEME theme = Theme(kThemedTrackBar);
  if (theme == nullptr) return TkxStandardLookAndFeelPainter::PaintBandCell(Canvas, R, Cell);
  DrawPart(Canvas, theme, 1, 1, R);
  // The text goes on after the background and is confined to GetBandCellTextRect, not to the whole
  // cell.
  PaintThemeText(Canvas, theme, 1, 1, R, GetBandCellTextRect(R), Cell, false);
}

void TkxWinXPLookAndFeelPainter::PaintBandCellEdge(TkxCanvas& Canvas, const TRect& R) const {
  const HTHEME theme = Theme(kThemedEdit);
  if (theme == nullptr) return TkxStandardLookAndFeelPainter::PaintBandCellEdge(Canvas, R);
  // Part and state 0 ask for the edge of the edit control as a whole: a thin raised line on all
  // four sides. The last argument is null because the remaining inner rectangle isn't needed.
  kdUxTheme::DrawThemeEdge(theme, Canvas.GetHandle(), 0, 0, R, BDR_RAISEDINNER, BF_RECT, nullptr);
}

void TkxWinXPLookAndFeelPainter::PaintSmallCloseButton(TkxCanvas& Canvas, const TRect& R,
                                                       TkxButtonState State) const {
  const HTHEME theme = Theme(kThemedWindow);
  if (theme == nullptr) return TkxStandardLookAndFeelPainter::PaintSmallCloseButton(Canvas, R, State);
  DrawPart(Canvas, theme, 19, kCommonStates[State], R);
}

// Active influences only the fallback; the themed button shows nothing but its state.
void TkxWinXPLookAndFeelPainter::PaintDropDownButton(TkxCanvas& Canvas, const TRect& R, TkxButtonState State,
                                                     bool Active) const {
  const HTHEME theme = Theme(kThemedComboBox);
  if (theme == nullptr) return TkxStandardLookAndFeelPainter::PaintDropDownButton(Canvas, R, State, Active);
  DrawPart(Canvas, theme, 1, kCommonStates[State], R);
}

TPoint TkxWinXPLookAndFeelPainter::GetToggleButtonSize() const {
  TSize size{};
  if (const HTHEME theme = Theme(kThemedButton); theme != nullptr && TrueSize(theme, 3, 5, size)) return {size.cx, size.cy};
  return TkxStandardLookAndFeelPainter::GetToggleButtonSize();
}

TPoint TkxWinXPLookAndFeelPainter::GetSmallCloseButtonSize() const {
  TSize size{};
  if (const HTHEME theme = Theme(kThemedWindow); theme != nullptr && TrueSize(theme, 19, 1, size))
    return {size.cx + 4, size.cy + 4};
  return TkxStandardLookAndFeelPainter::GetSmallCloseButtonSize();
}

void TkxWinXPLookAndFeelPainter::PaintTab(TkxCanvas& Canvas, const TRect& R, TkxBorders Borders,
                                          const std::string& Text, TkxButtonState State, bool Vertical, TFont* Font,
                                          TColor TextColor, TColor BkColor, bool ShowPrefix) const {
  const HTHEME theme = Theme(kThemedTab);
  if (theme == nullptr)
    return TkxStandardLookAndFeelPainter::PaintTab(Canvas, R, Borders, Text, State, Vertical, Font, TextColor,
                                                   BkColor, ShowPrefix);
  // From here on BkColor plays no part, since the themed tab supplies its own background.
  const int state = kCommonStates[State];
  const bool pressed = State == kxbsPressed;
  // The drawing space: R itself, or for a vertical tab R at the origin with its sides swapped.
  TRect clip = Vertical ? TRect{0, 0, R.Height(), R.Width()} : R;
  // In the drawing space a vertical tab lies on its side, so its top border takes the role of the
  // left one and its bottom border that of the right.
  const bool nearSide = Borders.Contains(Vertical ? bTop : bLeft);
  const bool farSide = Borders.Contains(Vertical ? bBottom : bRight);
  // A side missing from Borders is pushed two pixels outside the clip, which cuts its edge off and
  // lets the tab run into its neighbour. For R {10, 0, 70, 20} with only bLeft, the part becomes
  // {10, 0, 72, 20}.
  TRect part{clip.Left - (nearSide ? 0 : 2), clip.Top, clip.Right + (farSide ? 0 : 2), clip.Bottom};
  // Either way the part's last row falls outside the clip, hiding its bottom edge. In the example
  // a pressed tab has part bottom 21 and clip bottom 20, and any other tab 20 and 19, so only the
  // pressed one reaches the last row of R.
  if (pressed)
    ++part.Bottom;
  else
    --clip.Bottom;
  if (!Vertical) {
    DrawPart(Canvas, theme, 1, state, part, &clip);
  } else {
    // The theme can't draw a part turned, so a vertical tab is drawn lying down in a bitmap with
    // R's sides swapped, then rotated and placed at R.
    const auto bitmap = TkxBitmap::CreateWithKey(R.Height(), R.Width(), 0);
    // What already lies under R is copied in first, to give the transparent pixels of the part
    // something to show.
    bitmap->KxCanvas()->CopyRect({0, 0, R.Height(), R.Width()}, Canvas.Canvas(), R);
    DrawPart(*bitmap->KxCanvas(), theme, 1, state, part, &clip);
    bitmap->RotateFlip(1, false);
    Canvas.Draw(R.Left, R.Top, bitmap.get());
    // Back in R's place: the drawing space's x runs down R, its y across it.
    part = {R.Left + part.Top, R.Top + part.Left, R.Left + part.Bottom, R.Top + part.Right};
  }
  TRect text = part;
  // With the part bottom at 21 the pressed text area ends at 19, against 20 for other tabs. For a
  // vertical tab the same two pixels come off the right side.
  if (pressed) (Vertical ? text.Right : text.Bottom) -= 2;
  TkxCellText cell;
  cell.HorzAlign = taCenter;
  cell.VertAlign = kxvaCenter;
  cell.Text = &Text;
  cell.Font = Font;
  cell.TextColor = TextColor;
  // The text is drawn straight on the canvas after the bitmap, so it is not rotated with a
  // vertical tab and is not covered by it.
  PaintThemeText(Canvas, theme, 1, state, R, text, cell, ShowPrefix);
}

// Nothing to do with the theme, because the part drawn by PaintTab already contains the tab's
// edges.
void TkxWinXPLookAndFeelPainter::PaintTabEdge(TkxCanvas& Canvas, const TRect& R, TkxBorder Edge, TkxBorders Borders,
                                              bool Vertical) const {
  if (Theme(kThemedTab) == nullptr) TkxStandardLookAndFeelPainter::PaintTabEdge(Canvas, R, Edge, Borders, Vertical);
}

// The pane is drawn over a rectangle larger than R so that only its near edge shows in R.
void TkxWinXPLookAndFeelPainter::PaintTabArea(TkxCanvas& Canvas, const TRect& R, TkxBorders Borders,
                                              bool Vertical) const {
  const HTHEME theme = Theme(kThemedTab);
  if (theme == nullptr) return TkxStandardLookAndFeelPainter::PaintTabArea(Canvas, R, Borders, Vertical);
  TRect content = R;
  ContentRect(theme, Canvas.GetHandle(), 9, 0, R, content);
  const Integer grow = (R.Left - content.Left) + (R.Right - content.Right);
  TRect pane = R;
  if (!Vertical) {
    pane.Right = R.Right + grow;
    pane.Bottom += 10;
  } else {
    pane.Bottom = R.Bottom + grow;
    pane.Right += 10;
  }
  // Clipping to R is what hides the far edge: the ten extra pixels move the bottom edge out of
  // sight, or the right edge when vertical.
  DrawPart(Canvas, theme, 9, 0, pane, &R);
}

// Without the tab theme the answer is false and no inherited painter is asked; the parameter makes
// no difference here or in HotTracksTabs.
bool TkxWinXPLookAndFeelPainter::SupportsTabPainting(bool) const { return Theme(kThemedTab) != nullptr; }
bool TkxWinXPLookAndFeelPainter::HotTracksTabs(bool) const { return Theme(kThemedTab) != nullptr; }

void TkxWinXPLookAndFeelPainter::PaintIndicatorCell(TkxCanvas& Canvas, const TRect& R, Integer Kind,
                                                    TColor BkColor,
                                                    const TkxDrawBackgroundEvent& OnDrawBackground) const {
  // The qualified name fixes which implementation runs, while calling it on the flat painter's
  // object sends the virtual calls inside it to that painter's overrides. Calling it on this
  // object would bring in the themed ones instead.
  TkxFlatLookAndFeelPainter::Class()->TkxCustomLookAndFeelPainter::PaintIndicatorCell(Canvas, R, Kind, BkColor,
                                                                                      OnDrawBackground);
}

// The gripper's minimum size, then its true size plus 4 when larger; never below 8.
Integer TkxWinXPLookAndFeelPainter::GetMinThumbLength(bool Vertical) const {
  const HTHEME theme = Theme(kThemedScrollBar);
  if (theme == nullptr) return 8;
  const int gripper = Vertical ? 8 : 9;
  TSize minimum{};
  if (kdUxTheme::GetThemePartSizeNoRect(theme, nullptr, gripper, 1, TS_MIN, minimum) != S_OK) return 8;
  Integer length = Vertical ? minimum.cy : minimum.cx;
  // If the true size can't be read, the minimum stands. A minimum of 6 with a true size of 13
  // gives 17; with a true size of 3 it gives 7, which the last line raises to 8.
  if (TSize size{}; TrueSize(theme, gripper, 1, size)) length = std::max(length, (Vertical ? size.cy : size.cx) + 4);
  return std::max(length, 8);
}

void TkxWinXPLookAndFeelPainter::PaintScrollBarElement(TkxCanvas& Canvas, bool Horizontal, const TRect& R,
                                                       TkxScrollBarElement Element, TkxButtonState State) const {
  // Comes before the theme test, so an empty element is skipped in the classic drawing as well.
  if (IsEmptyRect(R)) return;
  const HTHEME theme = Theme(kThemedScrollBar);
  if (theme == nullptr || Element == sbeNone)
    return TkxStandardLookAndFeelPainter::PaintScrollBarElement(Canvas, Horizontal, R, Element, State);
  const int state = kCommonStates[State];
  switch (Element) {
    case sbeStartArrow:
    // Passes State and not the translated number, because PaintArrowButton does its own
    // translation.
    case sbeEndArrow: PaintArrowButton(Canvas, R, State, ScrollArrowDirection(Horizontal, Element), true); break;
    case sbeThumb:
      // Body first, gripper over it; the other way round the body would cover the gripper. The
      // gripper has no states of its own and takes 0.
      DrawPart(Canvas, theme, Horizontal ? 2 : 3, state, R);
      DrawPart(Canvas, theme, Horizontal ? 8 : 9, 0, R);
      break;
    default: {
      // Start and end arrows, the thumb and sbeNone are dealt with above, so what is not
      // sbePageBefore counts as the track after the thumb: parts 4 and 5 when horizontal, 6 and 7
      // when vertical.
      const bool before = Element == sbePageBefore;
      DrawPart(Canvas, theme, Horizontal ? (before ? 4 : 5) : (before ? 6 : 7), state, R);
    }
  }
}

void TkxWinXPLookAndFeelPainter::PaintSizeGrip(TkxCanvas& Canvas, const TRect& R, TColor BkColor) const {
  const HTHEME theme = Theme(kThemedScrollBar);
  if (theme == nullptr) return TkxStandardLookAndFeelPainter::PaintSizeGrip(Canvas, R, clDefault);
  // The grip part leaves pixels open, so the corner is filled with the caller's colour before it
  // is drawn.
  Canvas.FillSolidRect(R, BkColor);
  DrawPart(Canvas, theme, 10, 1, R);
}

void TkxWinXPLookAndFeelPainter::PaintHeaderWithMarkers(TkxCanvas& Canvas, const TRect& R, TkxBorders Neighbours,
                                                        const TkxCellText& Cell, Integer MarkerPositions,
                                                        Integer MarkerOffset) const {
  // Passes over TkxStandardLookAndFeelPainter and goes directly to the custom painter's version.
  // It runs on this object, so virtual calls made there still reach the themed overrides.
  TkxCustomLookAndFeelPainter::PaintHeaderWithMarkers(Canvas, R, Neighbours, Cell, MarkerPositions, MarkerOffset);
}

void TkxWinXPLookAndFeelPainter::PaintToolButton(TkxCanvas& Canvas, const TRect& R, TkxButtonState State) const {
  const HTHEME theme = Theme(kThemedToolBar);
  if (theme == nullptr) return TkxCustomLookAndFeelPainter::PaintToolButton(Canvas, R, State);
  DrawPart(Canvas, theme, 1, kToolButtonStates[State], R);
}

void TkxWinXPLookAndFeelPainter::PaintSplitter(TkxCanvas& Canvas, const TRect& Rect,
                                               const TkxBackground& Background, bool Horizontal) const {
  const HTHEME comboBox = Theme(kThemedComboBox);
  TColor color = 0;
  // Both themes and the colour have to be available before the first line is drawn; if one is
  // missing, the whole splitter is left to the inherited painter.
  if (comboBox == nullptr || Theme(kThemedListView) == nullptr || !ThemeColor(comboBox, 1, 1, kBorderColorProp, color))
    return TkxStandardLookAndFeelPainter::PaintSplitter(Canvas, Rect, Background, Horizontal);
  TRect R = Rect;
  PaintSplitterLines(Canvas, R, Horizontal, color, color);
  Canvas.FrameAndFill(R, Background, {}, clDefault);
}

void TkxWinXPLookAndFeelPainter::PaintThemeText(TkxCanvas& Canvas, HTHEME Theme, Integer Part, Integer State,
                                                const TRect&, const TRect& TextR, const TkxCellText& Cell,
                                                bool ShowPrefix) const {
  // Without text the method returns before touching the canvas font; otherwise the font and colour
  // set below remain on the canvas after the call.
  if (Cell.Text == nullptr) return;
  if (Cell.Font != nullptr) Canvas.GetFont()->Assign(Cell.Font);
  // Set after Assign, so that Cell.TextColor prevails over the colour the assigned font brings
  // along.
  Canvas.GetFont()->SetColor(Cell.TextColor);
  TRect R = TextR;
  // DT_VCENTER and DT_BOTTOM have an effect only on single-line text, so several lines must be
  // positioned vertically beforehand, in the local copy R.
  if (Cell.MultiLine) Canvas.AlignMultiLineText(R, *Cell.Text, Cell.VertAlign, true, ShowPrefix, true, false);
  // This table and the next are indexed directly by the alignment values, so their order has to
  // follow the enumerations: left, right, centre and top, bottom, centre.
  static constexpr DWORD kHorz[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  static constexpr DWORD kVert[] = {DT_TOP, DT_BOTTOM, DT_VCENTER};
  DWORD flags = kHorz[Cell.HorzAlign] | DT_EDITCONTROL | kVert[Cell.VertAlign];
  if (Cell.EndEllipsis) flags |= DT_END_ELLIPSIS;
  // Without DT_NOPREFIX an ampersand would vanish and underline the character after it, which is
  // wrong for plain data such as "A & B".
  if (!ShowPrefix) flags |= DT_NOPREFIX;
  flags |= Cell.MultiLine ? DT_WORDBREAK : DT_SINGLELINE;
  kdUxTheme::DrawThemeTextAnsi(Theme, Canvas.GetHandle(), Part, State, *Cell.Text, -1, flags, 0, R);
}
