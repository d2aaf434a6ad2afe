// TrpTBTTextObject: a panel object that draws a caption and, under AutoSize, takes the height of
// it (measured on the drawing layer's 8 x 8 scratch context, never on a context of its own).
// Margins (owned) keep pixels free around the content; a change repaints and re-measures.
// Painting is double-buffered; the caption is centred vertically in the client rectangle less
// Margins and GetTextMargins.  An empty caption, or one that is exactly "&", measures one line.
#pragma once

#include <memory>
#include <string>

#include "toolbar/panels/rp_tbt_panel_object.h"
#include "toolbar/panels/rp_tbt_panel_routines.h"

class TCanvas;
class TFont;

class TrpTBTTextObject : public TrpTBTPanelObject {
  PR_CLASS(TrpTBTTextObject, TrpTBTPanelObject)

 public:
  explicit TrpTBTTextObject(TComponent* AOwner);
  ~TrpTBTTextObject() override;

  void Dispatch(TMessage& Message) override;
  TAlignment GetControlsAlignment() const override { return GetTextAlignment(); }

  TrpTBTControlMargins* Margins() const { return margins_.get(); }
  void SetMargins(TrpTBTControlMargins* Value) { margins_->Assign(Value); }
  TTextWrapping Wrapping() const { return wrapping_; }
  void SetWrapping(TTextWrapping Value);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool Value);
  TAlignment TextAlignment() const { return textAlignment_; }

  // Re-measures the height under AutoSize (only with a window, outside loading and reading).
  void AdjustHeight();

 protected:
  virtual void AdjustFont(TFont* /*Font*/) {}
  virtual void CalcHeight(TCanvas* Canvas, Integer& Height);
  // The height DrawText answers; with DT_CALCRECT, Rect becomes the text's extent.
  virtual Integer DoDrawText(TCanvas* Canvas, TRect& Rect, UINT Flags);
  virtual void DoMarginsChanged();
  virtual TRect GetFocusRect(const TRect& /*Rect*/) { return TRect{}; }
  virtual std::string GetLabelText() { return Caption(); }
  virtual TAlignment GetTextAlignment() const { return textAlignment_; }
  virtual void GetTextMargins(TRect& Margins) { Margins = TRect{}; }

  void CreateParams(TCreateParams& Params) override;
  void Loaded() override;
  bool CanAutoSize(Integer& NewWidth, Integer& NewHeight) override;
  void Paint() override;

  // The caption as measured and drawn (a blank added to an empty or "&" caption when measuring),
  // Flags passed through the reading order, and the canvas given the control's font.
  std::string PrepareText(TCanvas* Canvas, UINT& Flags);

 private:
  bool AutoSizeBlocked() const;
  Integer ScratchHeight();

  std::unique_ptr<TrpTBTControlMargins> margins_;
  TAlignment textAlignment_ = taLeftJustify;
  TTextWrapping wrapping_ = twNone;
  bool showAccelChar_ = true;
  bool adjustingHeight_ = false;
};

// DrawText of a code page 874 string on a canvas (its font and colours as they are).
Integer DrawCanvasText(TCanvas* Canvas, const std::string& Text, TRect& Rect, UINT Flags);
