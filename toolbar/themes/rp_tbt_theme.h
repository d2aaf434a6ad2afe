// The theme interface of the themed toolbar framework: every themed toolbar, menu, dock, floating
// window and panel paints through one TrpTBTTheme, asking it colours and metrics and handing it
// small description records that the themed controls fill (each zeroed first).
//
// Colours are TColor values (rp_tb_colors.h); clNone draws nothing.  View types (the answer of the
// view-type query, message 1261) and the record fields' bits are the constants below.
#pragma once

#include <string>

#include "platform/classes/components/object.h"
#include "platform/ui/controls/message.h"
#include "platform/ui/graphics/colors.h"

class TCanvas;
class TCustomImageList;

// View types.
inline constexpr DWORD TVT_TOOLBAR = 0x1000, TVT_NORMALTOOLBAR = 0x0001, TVT_MENUBAR = 0x0002,
                       TVT_OPAQUE = 0x0200, TVT_RESIZABLE = 0x0400, TVT_FLOATING = 0x0800, TVT_POPUP = 0x2000,
                       TVT_POPUPMENU = 0x0001, TVT_LISTBOX = 0x0002, TVT_TOOLBOX = 0x0004, TVT_CHEVRONMENU = 0x0008,
                       TVT_DOCKPANEL = 0x4000, TVT_STATUSBAR = 0x10000;
// ItemOptions bits.
inline constexpr DWORD IO_TOOLBARSTYLE = 0x01, IO_SUBMENUITEM = 0x04, IO_COMBO = 0x08, IO_DESIGNING = 0x10,
                       IO_APPACTIVE = 0x20;
// CloseButtonState bits.
inline constexpr Integer CDBS_VISIBLE = 0x01, CDBS_HOT = 0x02, CDBS_PRESSED = 0x04;
// RedrawParts bits of a floating frame.
inline constexpr Integer WRP_BORDER = 0x01, WRP_CAPTION = 0x02, WRP_CLOSEBTN = 0x04;
// DrawCheckControl State bits.
inline constexpr Integer CCS_CHECKED = 0x01, CCS_MIXED = 0x02, CCS_DISABLED = 0x04, CCS_HOT = 0x08,
                         CCS_PUSHED = 0x10;
// Edit button ButtonState bits.
inline constexpr Integer EBDS_DISABLED = 0x01, EBDS_HOT = 0x02, EBDS_PRESSED = 0x04, EBSS_DOWN = 0x08;
// Edit button kinds.
inline constexpr Integer EBK_DROPDOWN = 1, EBK_SPIN = 2;
// The message a theme and the theme-change broadcaster receive from the theme manager: WParam
// TSC_BEFOREVIEWCHANGE, TSC_VIEWCHANGE, TSC_AFTERVIEWCHANGE after every system change, in this
// order (on the second the themes rebuild their colours); TSC_APPACTIVATE / TSC_APPDEACTIVATE.
inline constexpr UINT TBT_THEMECHANGE = 1336;
inline constexpr WPARAM TSC_BEFOREVIEWCHANGE = 1, TSC_VIEWCHANGE = 2, TSC_AFTERVIEWCHANGE = 3, TSC_APPACTIVATE = 4,
                        TSC_APPDEACTIVATE = 5;

// Drag-handle styles of a toolbar.
enum TrpTBDragHandleStyle : Integer { dhDouble, dhNone, dhSingle };

struct TrpTBTItemDrawInfo {
  DWORD ViewType = 0;
  DWORD ItemOptions = 0;
  Byte Enabled = 0;
  Byte Pushed = 0;
  Byte HoverKind = 0;   // 0 not hot, 1 hot while disabled and not selected by the mouse, 2 hot
  Byte Checked = 0;
  Byte ImageShown = 0;
  Integer ImageWidth = 0;
  Integer ImageHeight = 0;
  Byte IsVertical = 0;
  Byte ComboPart = 0;   // 0 plain, 1 button with an arrow inside, 2 split button's button, 3 its arrow
  Byte IsPopupParent = 0;
  Integer PopupMargin = 0;
};

struct TrpTBTMarginRec {
  Integer LeftWidth = 0;
  Integer RightWidth = 0;
  Integer TopHeight = 0;
  Integer BottomHeight = 0;
  friend bool operator==(const TrpTBTMarginRec&, const TrpTBTMarginRec&) = default;
};

struct TrpTBTPopupDrawInfo {
  HWND WindowHandle = nullptr;
  Integer ViewType = 0;
  TRect OpenerRect{};   // in the popup's coordinates; empty when none
  TPoint BorderSize{};
};

struct TrpTBTToolbarDrawInfo {
  HWND WindowHandle = nullptr;
  Integer ViewType = 0;
  Byte IsVertical = 0;
  Byte AllowDrag = 0;
  Byte BorderStyle = 0;   // 0 none, 1 single
  TPoint BorderSize{};
  Integer ClientWidth = 0;
  Integer ClientHeight = 0;
  Integer DragHandleStyle = dhDouble;
  Integer CloseButtonState = 0;
  TColor EffectiveColor = 0;
};

struct TrpTBTFloatingDrawInfo {
  HWND WindowHandle = nullptr;
  HWND ToolbarHandle = nullptr;
  Integer ViewType = 0;
  Integer ClientWidth = 0;
  Integer ClientHeight = 0;
  Byte ShowCaption = 0;
  TPoint BorderSize{};
  Integer CloseButtonState = 0;
  Integer RedrawParts = 0;
  const char* Caption = nullptr;
  TColor Color = 0;
  Byte Active = 0;
};

struct TrpTBTDockPanelDrawInfo {
  Byte CaptionHorizontal = 0;   // caption across the top; otherwise down the left side, rotated
  Byte ShowCaption = 0;
  TPoint BorderSize{};
  Integer CloseButtonState = 0;
  TColor EffectiveColor = 0;
  const char* Caption = nullptr;
};

struct TrpTBTEditButtonDrawInfo {
  Integer ButtonKind = 0;
  Integer ButtonState = 0;
};

struct TrpTBTEditDrawInfo {
  Integer LeftButtonWidth = 0;
  Integer RightButtonWidth = 0;
  TrpTBTEditButtonDrawInfo LeftButton;
  TrpTBTEditButtonDrawInfo RightButton;
};

// Receives the theme manager's message 1336.
class TrpTBTThemeListener {
 public:
  virtual void ThemeMessage(TMessage& Message) = 0;

 protected:
  ~TrpTBTThemeListener() = default;
};

// A drawing theme.  Every concrete theme implements all operations; its constructor adds it to
// the theme manager's listeners and its destructor takes it out again.
class TrpTBTTheme : public TObject, public TrpTBTThemeListener {
  PR_CLASS(TrpTBTTheme, TObject)

 public:
  explicit TrpTBTTheme(const std::string& AName) : name_(AName) {}
  const std::string& Name() const { return name_; }

  virtual TPoint GetImageShift(TCanvas* Canvas, const TrpTBTItemDrawInfo& ItemInfo, TCustomImageList* ImageList) = 0;
  virtual TColor GetItemFillColor(const TrpTBTItemDrawInfo& ItemInfo) = 0;
  virtual TColor GetItemTextColor(const TrpTBTItemDrawInfo& ItemInfo) = 0;
  virtual TColor GetItemImageBackColor(const TrpTBTItemDrawInfo& ItemInfo) = 0;
  // Kind 1 toolbar button, 2 menu item, 3 status-bar pane.
  virtual void GetPartMargins(Integer Kind, TrpTBTMarginRec& Margins) = 0;
  // 0 none, 1 the system's drop shadow, 2 shadow windows leaving out the opener, 3 shadow windows.
  virtual Integer GetPopupShadowKind() = 0;
  virtual void GetViewBorderSize(Integer ViewType, TPoint& Size) = 0;
  virtual TColor GetViewColor(Integer ViewType) = 0;
  virtual void GetViewMargins(Integer ViewType, TrpTBTMarginRec& Margins) = 0;
  virtual void DrawViewBackground(TCanvas* Canvas, const TRect& DockRect, const TRect& ARect, const TRect& ClipRect,
                                  TColor Color, bool Transparent, Integer ViewType) = 0;
  virtual void DrawButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) = 0;
  virtual void DrawCaption(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                           const std::string& Text, UINT Format, bool Rotated) = 0;
  virtual void DrawCheckMark(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) = 0;
  virtual void DrawChevron(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) = 0;
  virtual void DrawEditItem(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                            const TrpTBTEditDrawInfo& EditInfo) = 0;
  virtual void DrawEditButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                              const TrpTBTEditButtonDrawInfo& ButtonInfo) = 0;
  // Position: 1 top, 2 bottom, 3 left, 4 right.
  virtual void DrawDockBackground(TCanvas* Canvas, const TRect& ClientRect, const TRect& ARect, Integer Position) = 0;
  virtual void DrawDockPanelFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTDockPanelDrawInfo& PanelInfo) = 0;
  virtual void DrawDropDownArrow(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) = 0;
  virtual void DrawFloatingFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTFloatingDrawInfo& FloatingInfo) = 0;
  virtual void DrawEditFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) = 0;
  virtual void DrawItemImage(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                             TCustomImageList* ImageList, Integer ImageIndex) = 0;
  // ButtonKind: 0 close, 1 minimize, 2 maximize, 3 restore.
  virtual void DrawWindowButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                                Integer ButtonKind) = 0;
  virtual void DrawMenuItem(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) = 0;
  virtual void DrawMenuItemFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) = 0;
  // Direction: 1 up, 2 down, 3 left, 4 right.
  virtual void DrawScrollArrow(TCanvas* Canvas, const TRect& ARect, Integer Direction, bool Pushed) = 0;
  virtual void DrawPopupFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTPopupDrawInfo& PopupInfo) = 0;
  virtual void DrawSeparator(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo,
                             bool Horizontal, bool Inset) = 0;
  virtual void DrawToolbarFrame(TCanvas* Canvas, const TRect& ARect, const TrpTBTToolbarDrawInfo& ToolbarInfo) = 0;
  // Kind 1 check box, 2 radio button; State the CCS_ bits; Reserved is passed through unread.
  virtual void DrawCheckControl(TCanvas* Canvas, const TRect& ARect, Integer Kind, Integer State,
                                Integer Reserved) = 0;
  // Part: 0 background, 1 pane, 2 last pane, 3 size grip.
  virtual void DrawStatusBarPart(TCanvas* Canvas, const TRect& ARect, Integer Part) = 0;
  // -1 when the theme has no value.
  virtual Integer GetIntMetric(Integer Index) = 0;
  virtual bool GetBoolMetric(Integer Index) = 0;

 private:
  std::string name_;
};

// Makes a theme of a registered class under its registered name.
using TrpTBTThemeClass = TrpTBTTheme* (*)(const std::string& Name);
template <class T>
TrpTBTTheme* NewTheme(const std::string& Name) {
  return NewObject<T>(Name);
}

// Integer metric indexes (GetIntMetric); 36 and 37 are answered but asked by no caller.
inline constexpr Integer SplitButtonArrowWidth = 10, DropDownArrowWidth = 20, DropDownArrowMargin = 21,
                         MenuImageTextSpace = 32, MenuLeftCaptionMargin = 33, MenuRightCaptionMargin = 34,
                         MenuSeparatorSize = 35, ToolbarSeparatorSize = 50, EditFrameWidth = 60,
                         EditTextMarginHorz = 61, EditTextMarginVert = 62, EditButtonWidth = 65,
                         EditMenuRightIndent = 66;
// Boolean metric indexes (GetBoolMetric).
inline constexpr Integer OverlapToolbarItems = 1, MenuEditFullWidth = 3, EvenEditHeight = 4,
                         ThemedDockBackground = 5, SolidToolbarNCArea = 6, NoDockBackgroundOnToolbars = 7;
