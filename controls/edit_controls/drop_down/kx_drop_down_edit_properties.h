// The drop-down editors' settings (unit kxDropDownEdit): TkxCustomDropDownEditProperties adds to the
// masked editor's settings the popup's (size, minimum, alignment, open direction, sizing grip,
// system panel, client edge), when typing or in-place activation open it, whether Tab posts its
// value, its events, and the drop-down button (one bkDown button is made with the object; the
// button at ArrowButtonIndex carries ButtonGlyph).  TkxFilterDropDownEditHelper keeps the editor's
// buttons when it sets up a filter editor.
//
// Setters store a changed value and report it through Changed, except the plain fields
// (ImmediateDropDown, ImmediatePopup, PopupAutoSize, PostPopupValueOnTab, the events) and the
// popup sizes, which only clamp: PopupWidth and PopupHeight never go below their minimum (a width
// of 0 stays 0: the editor's width), the minimums never below 0 and raise the sizes with them.
#pragma once

#include "controls/editors/mask_edit/kx_mask_edit_properties.h"
#include "platform/classes/components/event.h"
#include "platform/ui/forms/form.h"

class TBitmap;
class TkxCustomDropDownEdit;
class TkxCustomEditPopupWindow;

// Makes the popup window of a drop-down editor (the window's attached control).
using TkxCustomEditPopupWindowClass = TkxCustomEditPopupWindow* (*)(TkxCustomDropDownEdit* AEdit);

// Open the popup beside the editor (horizontal) or above or below it (vertical); the numbers are
// the popup window's PlacementAxis.
enum TkxPopupOpenDirection : Byte { podHorizontal = 0, podVertical = 1 };
// Horizontal and vertical alignment; the numbers are the popup window's HorzPlacement and
// VertPlacement.
enum TkxPopupAlignX : Byte { pahLeft = 0, pahCenter = 1, pahRight = 2 };
enum TkxPopupAlignY : Byte { pavTop = 0, pavCenter = 1, pavBottom = 2 };

class TkxCustomDropDownEditProperties : public TkxCustomMaskEditProperties {
  PR_CLASS(TkxCustomDropDownEditProperties, TkxCustomMaskEditProperties)

 public:
  // The masked settings, then one bkDown button.
  explicit TkxCustomDropDownEditProperties(TPersistent* AOwner);
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxCustomDropDownEditProperties(AOwner); }

  // With another drop-down properties object, in one update: the masked settings, the glyph, the
  // popup settings and the events (the editor base's OnClosePopup among them).
  void Assign(TPersistent* Source) override;
  TkxCustomEditViewDataClass GetViewDataClass() const override;
  TClass GetEditClass() const override;
  // Unless re-entered: the arrow button's kind follows its glyph (bkGlyph when it can be painted,
  // else bkDown for a bkGlyph button); then the masked Changed.
  void Changed() override;
  // Whether the lookup list lives in the popup.
  virtual bool IsLookupListInPopup() const { return true; }
  virtual Integer GetArrowButtonIndex() const { return 0; }
  // A left press in the text area opens the popup.
  virtual bool ClickOpensPopup() const { return false; }
  // The value is posted after the popup closed rather than when it closes.
  virtual bool PostsValueAfterClose() const { return false; }
  virtual TkxCustomEditPopupWindowClass GetPopupWindowClass() const;
  virtual bool PopupCanAdjustToWorkArea() const { return true; }
  // The popup's control takes the focus (characters typed then go to it).
  virtual bool PopupTakesFocus() const { return false; }

  // The glyph of the arrow button; null when ArrowButtonIndex names no button.
  TBitmap* ButtonGlyph() const;
  void SetButtonGlyph(TBitmap* Value);
  Integer ArrowButtonIndex() const { return arrowButtonIndex_; }
  // Moves the glyph to button AIndex (made bkGlyph); the old arrow button's glyph is cleared.
  void SetArrowButtonIndex(Integer AIndex);

  bool ImmediateDropDown() const { return immediateDropDown_; }
  void SetImmediateDropDown(bool Value) { immediateDropDown_ = Value; }
  bool ImmediatePopup() const { return immediatePopup_; }
  void SetImmediatePopup(bool Value) { immediatePopup_ = Value; }
  bool KeepArrowPressed() const { return keepArrowPressed_; }
  void SetKeepArrowPressed(bool Value);
  bool PopupAutoSize() const { return popupAutoSize_; }
  void SetPopupAutoSize(bool Value) { popupAutoSize_ = Value; }
  bool PopupClientEdge() const { return popupClientEdge_; }
  void SetPopupClientEdge(bool Value);
  TkxPopupOpenDirection PopupOpenDirection() const { return popupOpenDirection_; }
  void SetPopupOpenDirection(TkxPopupOpenDirection Value) { popupOpenDirection_ = Value; }
  Integer PopupHeight() const { return popupHeight_; }
  void SetPopupHeight(Integer Value);
  TkxPopupAlignX PopupAlignX() const { return popupAlignX_; }
  void SetPopupAlignX(TkxPopupAlignX Value) { popupAlignX_ = Value; }
  // PopupAlignX as an alignment: left, centre, right.
  TAlignment PopupAlignment() const;
  void SetPopupAlignment(TAlignment Value);
  Integer PopupMinHeight() const { return popupMinHeight_; }
  void SetPopupMinHeight(Integer Value);
  Integer PopupMinWidth() const { return popupMinWidth_; }
  void SetPopupMinWidth(Integer Value);
  bool PopupSizeable() const { return popupSizeable_; }
  void SetPopupSizeable(bool Value);
  bool PopupSysPanelStyle() const { return popupSysPanelStyle_; }
  void SetPopupSysPanelStyle(bool Value);
  TkxPopupAlignY PopupAlignY() const { return popupAlignY_; }
  void SetPopupAlignY(TkxPopupAlignY Value) { popupAlignY_ = Value; }
  // 0 means the editor's width.
  Integer PopupWidth() const { return popupWidth_; }
  void SetPopupWidth(Integer Value);
  bool PostPopupValueOnTab() const { return postPopupValueOnTab_; }
  void SetPostPopupValueOnTab(bool Value) { postPopupValueOnTab_ = Value; }

  TCloseQueryEvent OnCloseQuery;
  TNotifyEvent OnCloseUp;
  TNotifyEvent OnInitPopup;
  TNotifyEvent OnPopup;

 protected:
  // The defaults of a descendant (the popup editor's larger popup).
  void SetPopupDefaults(Integer AWidth, Integer AHeight, Integer AMinWidth, Integer AMinHeight, bool ASizeable);

 private:
  // The arrow button's kind from its glyph.
  void UpdateArrowButtonKind();

  Integer arrowButtonIndex_ = 0;
  bool immediateDropDown_ = true;
  bool immediatePopup_ = false;
  bool changeGuard_ = false;
  bool keepArrowPressed_ = false;
  bool popupAutoSize_ = true;
  bool popupClientEdge_ = false;
  TkxPopupOpenDirection popupOpenDirection_ = podVertical;
  Integer popupHeight_ = 0;
  TkxPopupAlignX popupAlignX_ = pahLeft;
  Integer popupMinHeight_ = 0;
  Integer popupMinWidth_ = 0;
  bool popupSizeable_ = false;
  bool popupSysPanelStyle_ = false;
  TkxPopupAlignY popupAlignY_ = pavBottom;
  Integer popupWidth_ = 0;
  bool postPopupValueOnTab_ = false;
};

// Keeps the editor's buttons on the filter editor it sets up.
class TkxFilterDropDownEditHelper : public TkxFilterMaskEditHelper {
  PR_CLASS(TkxFilterDropDownEditHelper, TkxFilterMaskEditHelper)

 public:
  bool KeepsButtons() const override { return true; }
};
