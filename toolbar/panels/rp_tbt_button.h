// TrpTBTCustomButton: a push button painted through the current theme (it describes itself as a
// toolbar button in a TrpTBTItemDrawInfo and asks the theme to draw face, arrow, image and
// caption; its sizes come from the theme's metrics).  TrpTBTButton publishes it.
//
// - Images / ImageIndex: an image beside, above or below the caption (Layout), GlyphSpacing apart.
// - DropDownMenu: a press opens the menu at once (the whole button, or with DropDownCombo only
//   the arrow part at the right, SplitButtonArrowWidth pixels wide).  OnDropDown may refuse; the
//   press is then an ordinary click.  After the menu closes, the mouse presses that closed it are
//   re-posted, except one on this button, which is swallowed so the menu does not reopen.
// - GroupIndex: buttons of one parent sharing a non-zero index are radio-style; a checked one
//   stays checked when clicked unless AllowAllUnchecked (which the group shares).  Index 0: never
//   checked.
// - Repeating: OnClick at the press, after RepeatDelay and then every RepeatInterval ms of the
//   platform clock while pressed with the cursor inside; paused outside, resumed on the way back.
// - ModalResult: a click (not a drop-down) sets the parent form's ModalResult when not 0.
// - Presses in the Margins area fall through to what lies below (outside design mode).
#pragma once

#include <functional>
#include <memory>

#include "platform/gdi/objects/geometry.h"
#include "platform/ui/bars/button_glyph.h"
#include "platform/ui/forms/form.h"
#include "toolbar/panels/rp_tbt_text_object.h"
#include "toolbar/themes/rp_tbt_theme.h"

class TChangeLink;
class TCustomImageList;
class TPopupMenu;
class TTimer;
class TrpTBTCustomButton;

PR_ENUM(TButtonStyle, bsNormal, bsFlat)
using TDropDownEvent = Event<void(TrpTBTCustomButton* Sender, bool& AllowDropDown)>;

class TrpTBTCustomButton : public TrpTBTTextObject {
  PR_CLASS(TrpTBTCustomButton, TrpTBTTextObject)

 public:
  explicit TrpTBTCustomButton(TComponent* AOwner);
  ~TrpTBTCustomButton() override;

  void Click() override;
  void Dispatch(TMessage& Message) override;

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment Value) { StoreAndRepaint(alignment_, Value); }
  bool AllowAllUnchecked() const { return allowAllUnchecked_; }
  void SetAllowAllUnchecked(bool Value);
  Integer BorderSize() const { return borderSize_; }
  void SetBorderSize(Integer Value) { StoreAndResize(borderSize_, Value); }
  TButtonStyle ButtonStyle() const { return buttonStyle_; }
  void SetButtonStyle(TButtonStyle Value) { StoreAndRepaint(buttonStyle_, Value); }
  bool Checked() const { return checked_; }
  void SetChecked(bool Value);
  bool DropDownCombo() const { return dropDownCombo_; }
  void SetDropDownCombo(bool Value) { StoreAndRepaint(dropDownCombo_, Value); }
  TPopupMenu* DropDownMenu() const { return dropDownMenu_; }
  void SetDropDownMenu(TPopupMenu* Value);
  Integer GlyphSpacing() const { return glyphSpacing_; }
  void SetGlyphSpacing(Integer Value) { StoreAndResize(glyphSpacing_, Value); }
  Integer GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(Integer Value);
  Integer ImageIndex() const { return imageIndex_; }
  void SetImageIndex(Integer Value);
  TCustomImageList* Images() const { return images_; }
  void SetImages(TCustomImageList* Value);
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout Value) { StoreAndResize(layout_, Value); }
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult Value) { modalResult_ = Value; }
  bool Repeating() const { return repeating_; }
  void SetRepeating(bool Value) { repeating_ = Value; }
  Integer RepeatDelay() const { return repeatDelay_; }
  void SetRepeatDelay(Integer Value) { repeatDelay_ = Value; }
  Integer RepeatInterval() const { return repeatInterval_; }
  void SetRepeatInterval(Integer Value) { repeatInterval_ = Value; }

  bool InDropDown() const { return inDropDown_; }

  TDropDownEvent OnDropDown;

 protected:
  virtual bool DoDropDown();
  // Fills Info as a toolbar button in this button's state; answers ArrowVisible.
  virtual bool GetItemInfo(TrpTBTItemDrawInfo& Info);
  virtual bool PtInButton(TPoint P);

  bool ArrowVisible() const { return dropDownMenu_ != nullptr; }
  void DoMouseEnter() override;
  void DoMouseLeave() override;
  void CalcHeight(TCanvas* Canvas, Integer& Height) override;
  Integer DoDrawText(TCanvas* Canvas, TRect& Rect, UINT Flags) override;
  TRect GetFocusRect(const TRect& Rect) override;
  TAlignment GetTextAlignment() const override { return alignment_; }
  void GetTextMargins(TRect& Margins) override;

  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Paint() override;

  void UpdateGroup();
  void RepostMouseMessages();
  void ImageListChange(TObject* Sender);

 private:
  template <class T>
  void StoreAndRepaint(T& Field, T Value) {
    Field = Value;
    Invalidate();
  }
  template <class T>
  void StoreAndResize(T& Field, T Value) {
    StoreAndRepaint(Field, Value);
    AdjustHeight();
  }
  TRect ButtonRect();
  void DropDown();
  void ShowDropDownMenu();
  void StartRepeat();
  void FreeRepeatTimer();
  void RepeatTimerHandler(TObject* Sender);
  void CMDialogChar(TMessage& Message);
  void CMDialogKey(TMessage& Message);
  void WMNCHitTest(TMessage& Message);
  void PaintFace(TRect& R, TrpTBTItemDrawInfo& Info);
  void PaintContent(TRect R, const TrpTBTItemDrawInfo& Info);

  TAlignment alignment_ = taCenter;
  bool allowAllUnchecked_ = false;
  Integer borderSize_ = 4;
  bool checked_ = false;
  bool dropDownCombo_ = false;
  TPopupMenu* dropDownMenu_ = nullptr;
  TButtonStyle buttonStyle_ = bsNormal;
  Integer glyphSpacing_ = 4;
  Integer groupIndex_ = 0;
  std::unique_ptr<TChangeLink> imageChangeLink_;
  Integer imageIndex_ = 0;
  TCustomImageList* images_ = nullptr;
  bool inClick_ = false;
  TButtonLayout layout_ = blGlyphLeft;
  bool inDropDown_ = false;
  TModalResult modalResult_ = mrNone;
  bool repeating_ = false;
  Integer repeatDelay_ = 400;
  Integer repeatInterval_ = 100;
  std::unique_ptr<TTimer, TObjectDeleter> repeatTimer_;   // the button is its Owner too
};

class TrpTBTButton : public TrpTBTCustomButton {
  PR_CLASS(TrpTBTButton, TrpTBTCustomButton)

 public:
  using TrpTBTCustomButton::TrpTBTCustomButton;
};

// Where a button's image and caption go inside R (its face less the border and any arrow).
// ImageSize is 0 x 0 without images; Measure answers the caption's width and height laid out in
// a rectangle, as DrawText with DT_CALCRECT.  Flags' alignment bits are rewritten for an image
// beside the caption.
struct TrpTBTButtonContent {
  TRect Image{};
  TRect Text{};
};
using TButtonTextMeasure = std::function<TSize(const TRect& R)>;
TrpTBTButtonContent ButtonContentRects(const TRect& R, TSize ImageSize, Integer Spacing, TButtonLayout Layout,
                                       TAlignment Alignment, bool HasCaption, const TButtonTextMeasure& Measure,
                                       UINT& Flags);
