// The themed dock: Color clNone by default, its background the current theme's dock background
// (where the theme has one), its parent's background (UseParentBackground) or a plain colour.
// While the dock has a usable background, its toolbars repaint only the background between their
// items when it is resized.
#pragma once

#include "toolbar/docking/rp_tb_dock.h"

class TrpTBTDock : public TrpTBDock {
  PR_CLASS(TrpTBTDock, TrpTBDock)

 public:
  explicit TrpTBTDock(TComponent* AOwner);
  ~TrpTBTDock() override;

  // Set while the dock handles its own WM_MOVE / WM_SIZE.
  bool InMove() const { return inMove_; }
  bool InSize() const { return inSize_; }
  bool UseParentBackground() const { return useParentBackground_; }
  void SetUseParentBackground(bool Value);
  // No background object, Color clNone and a theme that paints docks.
  virtual bool UsesThemeBackground();

  bool HasUsableBackground() override;
  void DrawBackground(HDC DC, const TRect& DrawRect) override;
  void Dispatch(TMessage& Message) override;

 protected:
  void Resize() override;

 private:
  void EraseBackground(TMessage& Message);
  // Handles Message the plain dock's way with Flag set meanwhile.
  void DispatchFlagged(bool& Flag, TMessage& Message);

  bool inMove_ = false;
  bool inSize_ = false;
  bool useParentBackground_ = false;
};
