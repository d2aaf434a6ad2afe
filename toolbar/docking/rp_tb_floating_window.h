// The floating tool window: a small popup form that hosts one floating dockable window.  It draws
// its own frame, small caption (hit code 2002) and close button (hit code 2001), never keeps the
// activation (clicks do not activate it; activation and closing go to the hosted window's form,
// whose caption stays active), and reports sizing codes only when the hosted window is Resizable.
#pragma once

#include "platform/ui/forms/form.h"

class TrpTBCustomDockableWindow;

inline constexpr LRESULT HT_TB2k_Caption = 2002;

// Parts DrawNCArea paints (bits).
inline constexpr Integer twrdBorder = 1, twrdCaption = 2, twrdCloseButton = 4, twrdAll = 7;

class TrpTBFloatingWindowParent : public TCustomForm {
  PR_CLASS(TrpTBFloatingWindowParent, TCustomForm)

 public:
  // An empty form (no form image).
  explicit TrpTBFloatingWindowParent(TComponent* AOwner);

  TrpTBCustomDockableWindow* DockableWindow = nullptr;
  TCustomForm* ParentForm = nullptr;
  bool ShouldShow = false;
  bool CloseButtonDown() const { return closeButtonDown_; }

  // Paints the parts What (twrd* bits) onto DC, or onto the window's own DC clipped to Clip when
  // DrawToDC is false.
  virtual void DrawNCArea(bool DrawToDC, HDC DC, Integer What, HRGN Clip);
  // Left, top, right and bottom widths of the frame (top with the caption when shown).
  TRect GetFloatingNCArea() const;
  // In client coordinates, or window coordinates with AdjustForBorder.
  TRect CaptionRect(bool AdjustForBorder, bool MinusCloseButton);
  TRect CloseButtonRect(bool AdjustForBorder);
  // The hit code of a point of the frame (window coordinates): close button, caption, the sizing
  // zones of a resizable window (one pixel wider at the bottom and right), else HTNOWHERE.
  LRESULT NCHitTestAt(TPoint WindowPoint);

  void Dispatch(TMessage& Message) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void AlignControls(TControl* AControl, TRect& Rect) override;

 private:
  TSize BorderSize() const;
    void NCLButtonDown(TMessage& Message);
  void Activated(TMessage& Message);
  void MouseActivate(TMessage& Message);
  void DrawCaptionPart(HDC DC, Integer What);
  void DrawCloseButtonPart(HDC DC, Integer What);

  bool closeButtonDown_ = false;
};
