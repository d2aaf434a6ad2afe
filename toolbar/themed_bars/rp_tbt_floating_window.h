// The themed floating tool window: the current theme paints its frame, caption and close button
// (the caption with the hosted toolbar's effective colour); the close button lights while the
// mouse is over it; a move lands flush against an edge of the monitor's work area when it ends
// within SnapDistance pixels of it.
#pragma once

#include "toolbar/docking/rp_tb_floating_window.h"

class TrpTBTFloatingWindowParent : public TrpTBFloatingWindowParent {
  PR_CLASS(TrpTBTFloatingWindowParent, TrpTBFloatingWindowParent)

 public:
  using TrpTBFloatingWindowParent::TrpTBFloatingWindowParent;

  bool CloseButtonHot() const { return closeButtonHot_; }
  // Clears the hot state and repaints the close button when it was set.
  void ClearCloseButtonHot();
  // 0 no snapping.
  Integer SnapDistance = 0;

  void DrawNCArea(bool DrawToDC, HDC DC, Integer What, HRGN Clip) override;
  void Dispatch(TMessage& Message) override;

 private:
  void NCMouseMove(TMessage& Message);
  void SnapMove(TMessage& Message);

  bool closeButtonHot_ = false;
};

// Pos moved so that the window (Size) lies flush against the edges of Work it ends nearer than
// Distance pixels to: right, bottom, left, top, each tested on the result of the one before.
TPoint SnapToWorkArea(TPoint Pos, TSize Size, const TRect& Work, Integer Distance);
