// TrpTBTOffice2003Theme, registered as "Office2003": toolbars in a soft two-stage gradient across
// their thickness with rounded, shadowed borders, popup menus with a gradient image column, and
// warm highlights for hot, pressed and checked items.
//
// Its colours follow the visual style's colour scheme (GetOffice2003ColorScheme): the three named
// schemes of the "LUNA.MSSTYLES" style have fixed palettes; any other style, or no visual styles,
// blends every colour from the system colours (scheme 3); a low-colour display takes plain system
// colours.  The colours are rebuilt by the constructor and on every TBT_THEMECHANGE with
// TSC_VIEWCHANGE.
#pragma once

#include <array>
#include <memory>

#include "toolbar/support/rp_tb_gdi_colors.h"
#include "toolbar/themes/rp_tbt_theme.h"

// Item states, the index into StateColors and StateFills.
enum TrpTBTOffice2003ItemState : Integer { isNormal, isDisabled, isChecked, isPushed, isHot, isDisabledHot,
                                           isCheckedHot, isPopupParent };
// Menu-item states, the index into MenuItemColors.
enum TrpTBTOffice2003MenuItemState : Integer { misNormal, misDisabled, misHot, misDisabledHot };

// Disabled (hot only when highlighted without the mouse), else popup parent, pushed, checked (hot
// or not), hot or normal, in this order.
TrpTBTOffice2003ItemState Office2003ItemState(const TrpTBTItemDrawInfo& ItemInfo);
TrpTBTOffice2003MenuItemState Office2003MenuItemState(const TrpTBTItemDrawInfo& ItemInfo);

struct TrpTBTOffice2003StateColor {
  TColor Text = clNone;
  TColor Frame = clNone;
};
struct TrpTBTOffice2003StateFill {
  TColor Fill1 = clNone;   // the ends of a button's gradient, top to bottom
  TColor Fill2 = clNone;
};
struct TrpTBTOffice2003MenuItemColor {
  TColor Fill = clNone;
  TColor Text = clNone;
  TColor Frame = clNone;
};

// Every colour of the theme; clNone where a part is not painted.
struct TrpTBTOffice2003Colors {
  TColor DockColor = clNone;
  TColor ToolbarColor1 = clNone;   // light end of the toolbar gradient
  TColor ToolbarColor2 = clNone;   // dark end
  TColor ToolbarShadowColor = clNone;
  TColor ToolbarCornerColor = clNone;
  TColor SeparatorColor1 = clNone;
  TColor SeparatorColor2 = clNone;
  TColor DragHandleColor1 = clNone;
  TColor DragHandleColor2 = clNone;
  TColor ButtonFaceColor = clNone;
  TColor ButtonFrameColor = clNone;
  TColor PopupColor = clNone;
  TColor PopupFrameColor = clNone;
  TColor DockPanelColor = clNone;
  TColor FloatingBorderColor = clNone;
  TColor CaptionColor = clNone;
  TColor CaptionTextColor = clNone;
  std::array<TrpTBTOffice2003MenuItemColor, 4> MenuItemColors{};
  std::array<TrpTBTOffice2003StateColor, 8> StateColors{};
  std::array<TrpTBTOffice2003StateFill, 8> StateFills{};
  TColor StatusPaneColor = clNone;
};

// 0 NORMALCOLOR, 1 METALLIC, 2 HOMESTEAD of "LUNA.MSSTYLES"; 3 for any other style, for no visual
// styles and when the style cannot be asked.
Integer GetOffice2003ColorScheme();
// The colours of a scheme (0..3) before they are mapped to the screen's colours.
TrpTBTOffice2003Colors Office2003SchemeColors(Integer Scheme);
// The plain system colours of a low-colour display.
TrpTBTOffice2003Colors Office2003LowColors();
// The weight in fortieths of the middle colour of TwoStageGradientFill: 8, 8, 25 for schemes 0-2,
// 15 for scheme 3.
Integer Office2003MidWeight(Integer Scheme);

class TrpTBTOffice2003Theme : public TrpTBTTheme {
  PR_CLASS(TrpTBTOffice2003Theme, TrpTBTTheme)

 public:
  explicit TrpTBTOffice2003Theme(const std::string& AName);
  ~TrpTBTOffice2003Theme() override;

  // Rebuilds every colour and, on a colour display, the shared GradientMidWeight.
  virtual void RefreshColors();
  // The theme manager's message: TSC_VIEWCHANGE rebuilds the colours, every other step is ignored.
  void ThemeNotify(TMessage& Message);
  void ThemeMessage(TMessage& Message) override;
  const TrpTBTOffice2003Colors& Colors() const { return c_; }

  TPoint GetImageShift(TCanvas* Canvas, const TrpTBTItemDrawInfo& ItemInfo, TCustomImageList* ImageList) override;
  TColor GetItemFillColor(const TrpTBTItemDrawInfo& ItemInfo) override;
  TColor GetItemTextColor(const TrpTBTItemDrawInfo& ItemInfo) override;
  TColor GetItemImageBackColor(const TrpTBTItemDrawInfo& ItemInfo) override;
  void GetPartMargins(Integer Kind, TrpTBTMarginRec& Margins) override;
  Integer GetPopupShadowKind() override { return 2; }
  void GetViewBorderSize(Integer ViewType, TPoint& Size) override;
  TColor GetViewColor(Integer ViewType) override;
  void GetViewMargins(Integer ViewType, TrpTBTMarginRec& Margins) override;
  void DrawViewBackground(TCanvas* Canvas, const TRect& DockRect, const TRect& ARect, const TRect& ClipRect,
                          TColor Color, bool Transparent, Integer ViewType) override;
  void DrawButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) override;
  void DrawCaption(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo, const std::string& Text,
                   UINT Format, bool Rotated) override;
  void DrawCheckMark(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) override;
  void DrawChevron(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) override;
  void DrawEditItem(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                    const TrpTBTEditDrawInfo& EditInfo) override;
  void DrawEditButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                      const TrpTBTEditButtonDrawInfo& ButtonInfo) override;
  void DrawDockBackground(TCanvas* Canvas, const TRect& ClientRect, const TRect& ARect, Integer Position) override;
  void DrawDockPanelFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTDockPanelDrawInfo& PanelInfo) override;
  void DrawDropDownArrow(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) override;
  void DrawFloatingFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTFloatingDrawInfo& FloatingInfo) override;
  void DrawEditFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) override;
  void DrawItemImage(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                     TCustomImageList* ImageList, Integer ImageIndex) override;
  void DrawWindowButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                        Integer ButtonKind) override;
  void DrawMenuItem(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) override;
  void DrawMenuItemFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) override;
  // Pushed is the hot state of the arrow.
  void DrawScrollArrow(TCanvas* Canvas, const TRect& ARect, Integer Direction, bool Pushed) override;
  void DrawPopupFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTPopupDrawInfo& PopupInfo) override;
  void DrawSeparator(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo, bool Horizontal,
                     bool Inset) override;
  void DrawToolbarFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTToolbarDrawInfo& ToolbarInfo) override;
  void DrawCheckControl(TCanvas* Canvas, const TRect& ARect, Integer Kind, Integer State, Integer Reserved) override;
  void DrawStatusBarPart(TCanvas* Canvas, const TRect& ARect, Integer Part) override;
  Integer GetIntMetric(Integer Index) override;
  bool GetBoolMetric(Integer Index) override;

  enum TColorPart { cpFill, cpText, cpFrame };
  // The state tables' colour of an item (fill End 0 or 1); on an opaque toolbar a missing fill is
  // ButtonFaceColor and a missing frame of an unchecked item ButtonFrameColor.
  TColor GetStateColor(const TrpTBTItemDrawInfo& ItemInfo, TColorPart Part, Integer End = 0) const;
  // MenuItemColors for a popup menu's menu item, the state tables otherwise; on an opaque toolbar
  // a missing fill or frame falls back as above.
  TColor GetItemColor(const TrpTBTItemDrawInfo& ItemInfo, TColorPart Part) const;

  // Monochrome patterns: a two-pixel-wide cross (8 x 7), two arrows pointing right (8 x 5) and two
  // pointing down (5 x 8).
  static constexpr TrpTBGlyphPattern CloseCrossPattern = {0xC3, 0x66, 0x3C, 0x18, 0x3C, 0x66, 0xC3};
  static constexpr TrpTBGlyphPattern ChevronPatternH = {0xCC, 0x66, 0x33, 0x66, 0xCC};
  static constexpr TrpTBGlyphPattern ChevronPatternV = {0x88, 0xD8, 0x70, 0x20, 0x88, 0xD8, 0x70, 0x20};
  // Offsets of the drag-handle dots by [close button shown][drag-handle style].
  static constexpr Integer DragHandleOffsets[2][3] = {{2, 0, 1}, {5, 0, 5}};

 private:
  void DrawImageColumn(HDC DC, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo);
  void DrawSpinHalf(TCanvas* Canvas, const TRect& Half, const TRect& IdleRect, TrpTBTItemDrawInfo& ItemInfo,
                    bool Active);
  void DrawToolbarBorder(HDC DC, TRect& R, const TrpTBTToolbarDrawInfo& ToolbarInfo);
  // The rounded, shadowed border around R (the toolbar's rectangle shrunk by 1).
  void DrawLyingToolbarBorder(HDC DC, const TRect& R);
  void DrawStandingToolbarBorder(HDC DC, const TRect& R);
  void DrawDragHandle(HDC DC, TRect& R, const TrpTBTToolbarDrawInfo& ToolbarInfo);
  // A close button square in the state of CloseButtonState: frame, fill and the cross.
  void DrawCloseSquare(HDC DC, TRect Square, Integer CloseButtonState);
  void DrawFloatingBorder(HDC DC, const TRect& ARect, const TrpTBTFloatingDrawInfo& FloatingInfo, TColor Body);
  void DrawFloatingCloseButton(TCanvas* Canvas, const TrpTBTFloatingDrawInfo& FloatingInfo, TColor Body);
  void DrawPanelCaption(TCanvas* Canvas, const TRect& ARect, const TrpTBTDockPanelDrawInfo& PanelInfo);
  // A glyph of the theme's glyph list, its opaque pixels in C; nothing for an index it lacks.
  void DrawGlyph(HDC DC, Integer X, Integer Y, Integer Index, TColor C);

  TrpTBTOffice2003Colors c_;
  std::shared_ptr<TCustomImageList> glyphs_;   // the glyph list all instances share
};

// The weight the last colour-mode refresh chose (0 before any).
Integer GradientMidWeight();
// The glyph strip shared by all instances: alive from the first constructor to the last destructor.
TCustomImageList* Office2003GlyphList();
