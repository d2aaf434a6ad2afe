// The drop shadows of themed popups: click-through top-level windows along the right and bottom
// sides of a popup (and of the item that opened it), arranged by rp_tb_shadow_geometry.h.
//
// Mode 0 (low colour, or nothing to blend with) paints a solid button-shadow strip; mode 1 is a
// layered window fed the alpha image once; mode 2 blends the alpha image over the screen content
// the window covers when it is erased.  Hit testing answers HTTRANSPARENT.
#pragma once

#include <memory>
#include <vector>

#include "platform/classes/components/object.h"
#include "platform/ui/controls/custom_control.h"
#include "toolbar/support/rp_tb_shadow_geometry.h"

class TShadow : public TCustomControl {
  PR_CLASS(TShadow, TCustomControl)

 public:
  TShadow(const TRect& Rect, Integer AOpacity, bool LoColor, Byte ASides);
  Integer Opacity() const { return opacity_; }
  Byte Sides() const { return sides_; }
  Byte Mode() const { return mode_; }
  bool SaveBits() const { return saveBits_; }
  void SetSaveBits(bool Value) { saveBits_ = Value; }
  // Mode 1: makes the window layered and hands it its alpha image.
  void PrepareLayered();
  // The strip's premultiplied alpha image (rows top to bottom).
  virtual std::vector<DWORD> FillShadowImage() const = 0;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Dispatch(TMessage& Message) override;

 private:
  void BlendOverScreen(HDC DC);

  Integer opacity_;
  Byte sides_;
  Byte mode_ = 0;
  bool saveBits_ = false;
};

// A strip below a rectangle.
class THorzShadow : public TShadow {
  PR_CLASS(THorzShadow, TShadow)

 public:
  using TShadow::TShadow;
  std::vector<DWORD> FillShadowImage() const override;
};

// A strip right of a rectangle.
class TVertShadow : public TShadow {
  PR_CLASS(TVertShadow, TShadow)

 public:
  using TShadow::TShadow;
  std::vector<DWORD> FillShadowImage() const override;
};

// The shadows of one popup, owned and freed with it (last one first).
class TShadows {
 public:
  TShadows(const TRect& OpenerRect, const TRect& PopupRect, Integer Size, Integer Opacity, bool LoColor);
  ~TShadows();
  TShadows(const TShadows&) = delete;
  TShadows& operator=(const TShadows&) = delete;
  // Shows every shadow just below PopupWnd, neither activating nor moving them.
  void Show(HWND PopupWnd);
  bool SaveBits() const { return saveBits_; }
  // In the order vertical 1, horizontal 1, vertical 2, horizontal 2, vertical 3, horizontal 3.
  TShadow* Shadow(TrpTBShadowSlot Slot) const { return shadows_[Slot].get(); }

 private:
  std::array<std::unique_ptr<TShadow, TObjectDeleter>, ssCount> shadows_;
  bool saveBits_ = false;
};
