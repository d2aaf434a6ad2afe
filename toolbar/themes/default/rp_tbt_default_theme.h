// TrpTBTDefaultTheme, registered as "Default": the look of the operating system.  Classic 3-D
// edges, system colours and the classic menu look; with visual styles in use, the visual-style
// parts of the TOOLBAR, REBAR, WINDOW, COMBOBOX, SPIN, STATUS and BUTTON classes the theme
// manager opened.  A part the visual style does not define (its class not opened, or
// IsThemePartDefined answering no) is drawn in its classic form, part by part.
#pragma once

#include "platform/ui/graphics/font.h"
#include "toolbar/themes/rp_tbt_theme.h"

// The overrides fall into two groups: queries that answer with sizes, margins, colours and
// metrics, and Draw methods that paint one part on the canvas they are given. What to paint
// arrives with each call in an info record or plain arguments, so the data members declared here
// are three colours and no item state. RefreshColors is the one virtual method introduced at this
// level, so a derived theme can replace how those colours are rebuilt. The private helpers split
// up the larger painting jobs and work mostly on a raw HDC.
class TrpTBTDefaultTheme : public TrpTBTTheme {
  PR_CLASS(TrpTBTDefaultTheme, TrpTBTTheme)

 public:
  explicit TrpTBTDefaultTheme(const std::string& AName);
  ~TrpTBTDefaultTheme() override;

  // Rebuilds ButtonFaceColor, PanelColor and StatusColor.
  virtual void RefreshColors();
  void ThemeMessage(TMessage& Message) override;

  // These three getters hand back the stored member without computing anything, so a caller sees
  // the colours as they stood after the last rebuild. A stored value may be a system colour
  // constant such as clBtnFace, which has to go through ColorToRGB before a GDI call can use it.
  TColor ButtonFaceColor() const { return buttonFaceColor_; }
  TColor PanelColor() const { return panelColor_; }
  TColor StatusColor() const { return statusColor_; }

  TPoint GetImageShift(TCanvas* Canvas, const TrpTBTItemDrawInfo& ItemInfo, TCustomImageList* ImageList) override;
  TColor GetItemFillColor(const TrpTBTItemDrawInfo& ItemInfo) override;
  TColor GetItemTextColor(const TrpTBTItemDrawInfo& ItemInfo) override;
  TColor GetItemImageBackColor(const TrpTBTItemDrawInfo& ItemInfo) override;
  // Margins is filled in through the reference, as is Size in GetViewBorderSize; the caller
  // supplies the record and reads the answer from it.
  void GetPartMargins(Integer Kind, TrpTBTMarginRec& Margins) override;
  // The answer is the constant 1 whatever the popup, since the method gets no argument to choose
  // by.
  Integer GetPopupShadowKind() override { return 1; }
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
  void DrawScrollArrow(TCanvas* Canvas, const TRect& ARect, Integer Direction, bool Pushed) override;
  void DrawPopupFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTPopupDrawInfo& PopupInfo) override;
  void DrawSeparator(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo, bool Horizontal,
                     bool Inset) override;
  void DrawToolbarFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTToolbarDrawInfo& ToolbarInfo) override;
  void DrawCheckControl(TCanvas* Canvas, const TRect& ARect, Integer Kind, Integer State, Integer Reserved) override;
  void DrawStatusBarPart(TCanvas* Canvas, const TRect& ARect, Integer Part) override;
  Integer GetIntMetric(Integer Index) override;
  bool GetBoolMetric(Integer Index) override;

 private:
  // R is a non-const reference, so a caller must expect its rectangle to come back changed and
  // keep a copy if it still needs the outer bounds.
  void DrawEditButtonFrame(HDC DC, TRect& R, bool Hot, bool Pressed, bool Enabled);
  // R is passed by value here and in DrawClassicButton, so either can shrink or shift it without
  // disturbing the caller's rectangle.
  void DrawSpinHalf(TCanvas* Canvas, TRect R, const TrpTBTItemDrawInfo& ItemInfo, Integer State, bool Upper);
  void DrawClassicButton(HDC DC, TRect R, const TrpTBTItemDrawInfo& ItemInfo);
  void DrawToolbarGripper(HDC DC, const TRect& Handle, const TrpTBTToolbarDrawInfo& ToolbarInfo);
  void DrawToolbarCloseButton(HDC DC, const TrpTBTToolbarDrawInfo& ToolbarInfo);
  void DrawClassicFloatingCaption(HDC DC, const TrpTBTFloatingDrawInfo& FloatingInfo);

  // All three colours start as the button face, so the getters have a usable system colour to
  // return even before the first rebuild.
  TColor buttonFaceColor_ = clBtnFace;
  TColor panelColor_ = clBtnFace;
  TColor statusColor_ = clBtnFace;
};

// The small-caption font of floating-window and dock-panel captions.
TFont* CaptionFont();
