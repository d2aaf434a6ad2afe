// An item viewer: one item as a view shows it, with its rectangle in the view's window and what
// the item looks like there (caption, image, rotation, hint, accessible role).  Views create and
// free their viewers as their items come and go (rp_tb_view.h); a viewer never outlives its view.
//
// Measuring and drawing, mouse handling and accessibility objects belong to the layout, drawing,
// navigation and accessibility layers, which fill in the virtual operations below.
#pragma once

#include <string>

#include "platform/classes/components/object.h"
#include "platform/ui/controls/control_types.h"
#include "platform/user/windows/user_types.h"

class TCanvas;
class TCustomImageList;
class TrpTBItemViewerAccObject;
class TrpTBCustomItem;
class TrpTBView;

// ViewerFlags bits.
inline constexpr Byte kViewerDrawOffscreen = 0x01;   // the next draw goes through an off-screen bitmap
inline constexpr Byte kViewerRowSeparator = 0x02;    // a separator that ends a row and spans the toolbar


class TrpTBItemViewer : public TObject {
  PR_CLASS(TrpTBItemViewer, TObject)

 public:
  TrpTBItemViewer(TrpTBView* AView, TrpTBCustomItem* AItem);
  ~TrpTBItemViewer() override;
  static TrpTBItemViewer* Make(TrpTBView* View, TrpTBCustomItem* Item);

  TrpTBView* View() const { return view_; }
  TrpTBCustomItem* Item() const { return item_; }
  TRect Bounds;
  bool ScrolledOut = false;
  bool BeyondEdge = false;
  bool Placed = false;
  Byte ViewerFlags = 0;

  virtual void MeasureSize(TCanvas* Canvas, Integer& Width, Integer& Height);
  // Asks the menu loop to click the item when it ends; true.
  virtual bool RequestExecute();
  virtual void SelectionGained(TrpTBItemViewer* PreviousHot);
  virtual void SelectionLost();
  virtual Integer AccessibleRole();
  virtual bool AccessibleValue(std::u16string& Value);
  virtual void CaptionText(std::string& S);
  virtual bool UsesToolbarSize();
  virtual bool UsesToolbarStyle();
  virtual bool PointInButtonPart(Integer X, Integer Y);
  virtual void CaptureLost();
  // Mouse presses in viewer coordinates (rp_tb_navigation.cpp).
  virtual void HandleMouseDown(TShiftState Shift, Integer X, Integer Y, bool& MouseDownOnMenu);
  virtual void HandleMouseUp(Integer X, Integer Y, bool MouseWasDownOnMenu);
  // Input the viewer may take for itself (nothing here; edit items take it).
  virtual void QueryCursor(TPoint, HCURSOR&) {}
  virtual void HandleKeyDown(Word&, TShiftState) {}
  virtual void HandleMouseMove(Integer, Integer) {}
  virtual void HandleMouseWheel(Integer, Integer, Integer) {}
  // The classic look (rp_tb_classic_viewer.cpp): sizes in pixels for the canvas's font.
  virtual void PaintViewer(TCanvas* Canvas, const TRect& ClientArea, bool IsHot, bool IsPushed, bool Embossed);
  // Draws Text in Rect with DrawText Flags (rotated captions downwards); Embossed draws it twice,
  // in the highlight moved by (1,1) and in the shadow in place.
  virtual void DrawCaptionText(TCanvas* Canvas, TRect Rect, const std::string& Text, bool Embossed, UINT Flags);
  virtual bool SharesWidth();
  virtual bool ShowsCaption();

  // Image and caption rules (see ShowsImage etc. in the .cpp).
  bool ShowsImage();
  TCustomImageList* EffectiveImages();
  bool CaptionRotated();
  // The tooltip: the short part of Hint, else the caption without punctuation and markers (unless
  // tboNoAutoHint or a plain submenu item), with the shortcut in parentheses when the application
  // shows shortcuts in hints.
  std::string HintText();
  bool AccessibleNow() const { return Placed || BeyondEdge || ScrolledOut; }
  std::string Caption() {
    std::string s;
    CaptionText(s);
    return s;
  }
  // Raises the viewer's priority when Allow and RequestExecute agree.
  void Trigger(bool Allow);

  // Accessibility (toolbar/accessibility/): the object is made on first use when accessibility is
  // available, else null; the viewer holds no reference and cuts the object off when it goes.
  TrpTBItemViewerAccObject* ViewerAccObject();
  // The object's deferred action now (Execute: the default action, else a selection).
  void PerformAccAction(bool Execute);
  // The same after the current message, through the thread's click queue.
  void PostAccAction(bool Execute);
  // Called by the object's destructor.
  void ForgetAccObject() { accObject_ = nullptr; }
  // Cuts the object off (the viewer is going).
  void CutOffAccObject();

 private:
  TrpTBView* view_;
  TrpTBCustomItem* item_;
  TrpTBItemViewerAccObject* accObject_ = nullptr;
};

// Whether V shows a separator item (tsSeparator).
bool IsSeparatorViewer(const TrpTBItemViewer* V);

class TrpTBSeparatorItemViewer : public TrpTBItemViewer {
  PR_CLASS(TrpTBSeparatorItemViewer, TrpTBItemViewer)

 public:
  using TrpTBItemViewer::TrpTBItemViewer;
  static TrpTBItemViewer* Make(TrpTBView* View, TrpTBCustomItem* Item);
  bool SharesWidth() override { return false; }
  void MeasureSize(TCanvas* Canvas, Integer& Width, Integer& Height) override;
  void PaintViewer(TCanvas* Canvas, const TRect& ClientArea, bool IsHot, bool IsPushed, bool Embossed) override;
};
