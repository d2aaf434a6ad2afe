// The blob editor (unit kxBlobEdit): TkxCustomBlobEdit edits the content of a binary field.  Closed,
// it shows an icon of the kind of content (bpsIcon) or a short text (kx_blob_edit_properties.h);
// its popup holds a popup memo (text) or a popup image (pictures) made for the kind, with OK and
// Cancel on the popup's system panel.  Other kinds have no popup.
//
// Opening loads the edit value into the popup editor and clears its modified flag; OK is enabled
// by its first change.  Closing saves the popup editor's content when it was modified and the
// popup closed by OK or, with AlwaysSaveData, by anything but Cancel.  Inside the popup F4 (without
// Alt), Escape and Alt+Up/Down close it: OK with AlwaysSaveData unless the key is Escape, else
// Cancel; Enter closes with OK in the image, and in the memo with Ctrl or without MemoWantReturns.
// A close sets the popup window's modal result; a window running no modal loop (the tests drive
// their own input) is then closed by a posted close request.
//
// Icons (BlobEditIcons, built at start-up): 2 x the kind group (BLOB 0, memo 1, picture 2, OLE 3),
// plus 1 for a value that is neither Null nor empty.
#pragma once

#include <memory>

#include "controls/edit_controls/blob_edit/kx_blob_edit_properties.h"
#include "controls/edit_controls/drop_down/kx_drop_down_edit_view_data.h"
#include "controls/edit_controls/image/kx_image.h"
#include "controls/edit_controls/memo/kx_memo.h"
#include "controls/editors/text_edit/kx_text_edit_view_info.h"
#include "platform/core/runtime/units.h"

class TCustomImageList;
class TkxButton;
class TkxCustomBlobEdit;

// The process's blob icons; null outside the unit's life.
TCustomImageList* BlobEditIcons();

class TkxBlobEditViewInfo : public TkxCustomTextEditViewInfo {
  PR_CLASS(TkxBlobEditViewInfo, TkxCustomTextEditViewInfo)

 public:
  static TkxContainerViewInfo* Create() { return new TkxBlobEditViewInfo(); }

  // A text (icon index -1): the editor background and the text.  Otherwise the icon clipped to its
  // rectangle within the client rectangle, then the background around it.  Focused, standalone
  // and without a visible popup: a focus rectangle one pixel inside the client rectangle.
  void PaintBackgroundAndBorder(TkxCanvas& Canvas) override;
  void OffsetRects(Integer DX, Integer DY) override;
  void Assign(TObject* Source) override;

  TRect IconRect{};
  // -1: the text is shown.
  Integer IconIndex = -1;
};

class TkxBlobEditViewData : public TkxCustomDropDownEditViewData {
  PR_CLASS(TkxBlobEditViewData, TkxCustomDropDownEditViewData)

 public:
  using TkxCustomDropDownEditViewData::TkxCustomDropDownEditViewData;
  static TkxCustomEditViewData* Create(TkxCustomEditProperties* AProperties, TkxContainerStyle* AStyle,
                                       bool AIsInplace) {
    return new TkxBlobEditViewData(AProperties, AStyle, AIsInplace);
  }
  TkxCustomBlobEditProperties* BlobProperties() const {
    return static_cast<TkxCustomBlobEditProperties*>(Properties());
  }

  // The icon rectangle centred in the client rectangle; the editor's current value drawn; text
  // flags 528 (word break, external leading), or 2576 (also no prefix) standalone.
  void Calculate(TCanvas* Canvas, const TRect& Bounds, TPoint P, Integer Button, TShiftState Shift,
                 TkxCustomEditViewInfo& AViewInfo, bool IsMouseEvent) override;
  // bpsIcon: no text and the icon of the kind and value; otherwise the text and no icon.
  void EditValueToDrawValue(TCanvas* Canvas, const Variant& AEditValue, TkxCustomEditViewInfo& AViewInfo) override;
  std::string ValueToDisplayText(const Variant& Value) const override;
  // The icon's width more with bpsIcon.
  void GetFixedPartSize(TCanvas* Canvas, TkxCustomEditViewInfo& AViewInfo, TSize& FixedSize,
                        TSize& MinContentSize) override;
};

class TkxBlobEditPopupWindow : public TkxPopupEditPopupWindow {
  PR_CLASS(TkxBlobEditPopupWindow, TkxPopupEditPopupWindow)

 public:
  using TkxPopupEditPopupWindow::TkxPopupEditPopupWindow;
  static TkxCustomEditPopupWindow* Create(TkxCustomDropDownEdit* AEdit) { return new TkxBlobEditPopupWindow(AEdit); }
  // With MemoAutoReplace into a memo that may be changed: the memo's text becomes Ch, the caret
  // after it, the memo modified.  Otherwise to the focused control.
  void SendCharToFocus(char Ch) override;
  // Escape and Enter left to the popup by its control close it as Cancel and OK.
  void Dispatch(TMessage& Message) override;
};

// The memo in a blob editor's popup.
class TkxPopupMemo : public TkxMemo {
  PR_CLASS(TkxPopupMemo, TkxMemo)

 public:
  using TkxMemo::TkxMemo;
  // The editor whose popup holds the memo; without one the memo keeps every key.
  TkxCustomBlobEdit* BlobEdit = nullptr;
  // The close keys (see the unit comment) close the popup and go no further.
  void KeyDown(Word& Key, TShiftState Shift) override;
};

// The image editor in a blob editor's popup.
class TkxPopupImage : public TkxImage {
  PR_CLASS(TkxPopupImage, TkxImage)

 public:
  using TkxImage::TkxImage;
  TkxCustomBlobEdit* BlobEdit = nullptr;
  void KeyDown(Word& Key, TShiftState Shift) override;
};

class TkxCustomBlobEdit : public TkxCustomPopupEdit {
  PR_CLASS(TkxCustomBlobEdit, TkxCustomPopupEdit)

 public:
  explicit TkxCustomBlobEdit(TComponent* AOwner) : TkxCustomBlobEdit(AOwner, false) {}
  TkxCustomBlobEdit(TComponent* AOwner, bool AIsInplace)
      : TkxCustomBlobEdit(AOwner, AIsInplace, &TkxCustomBlobEditProperties::Create) {}
  ~TkxCustomBlobEdit() override;

  TkxCustomBlobEditProperties* ActiveProperties() const {
    return static_cast<TkxCustomBlobEditProperties*>(GetActiveProperties());
  }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxCustomBlobEditProperties::Create; }

  // The popup memo or popup image; null before the first opening and for other kinds.
  TkxCustomEdit* PopupEditor() const { return popupEditor_.get(); }
  TkxButton* OkButton() const { return okButton_.get(); }
  // The popup editor changed since the popup opened (its own modified flag ends when the focus
  // leaves it for a button).
  bool PopupEditorModified() const { return popupEditorModified_; }
  // The popup editor's OnChange: marks it modified, enables OK and makes it the default button.
  void HandlePopupEditorChange(TObject* Sender);
  TkxButton* CancelButton() const { return cancelButton_.get(); }
  // The kind after detection.
  TkxBlobEditKind EditKind() const;

  // Makes (or keeps) the popup editor of the kind, loads the value into it and sizes the buttons.
  virtual void CreatePopupControls();
  virtual void DestroyPopupControls();
  // The popup editor's OnEditing: it may change what the blob editor may.
  virtual void PopupEditorEditing(TObject* Sender, bool& CanEdit);
  // The popup editor's content becomes the edit value (see the unit comment for when).
  void SavePopupValue();
  // The popup window's modal result := AResult; a window without a modal loop is closed by a
  // posted request (reason 4 for OK, 3 otherwise).
  void CloseWithModalResult(TModalResult AResult);
  // In place: the properties' class; else the picture class or TBitmap when pasting, then
  // OnGetGraphicClass.
  TGraphicClass GetGraphicClass(bool APastingFromClipboard);

  // --- Overrides ---
  void PreparePopupContent() override;
  TWinControl* GetPopupFocusControl() override;
  // The picture + 4 each way for a picture with PictureAutoSize.
  TSize GetPopupContentSize() override;
  // Saves the popup's content, with change events locked, before the popup edit's closing steps.
  void HandlePopupClosed(TObject* Sender) override;
  void PropertiesChanged(TObject* Sender) override;
  void ContainerStyleChanged(TObject* Sender) override;
  void NotifyFontChanged() override;
  void SynchronizeDisplayValue() override;
  void SynchronizeEditValue() override;
  // The popup's content while it shows a memo or picture, else the edit value.
  Variant DisplayToEditValue() override;
  Variant GetValueToValidate() override { return DisplayToEditValue(); }
  std::string ReadDisplayText() override;
  // The closed editor draws its icon or text itself.
  bool UsesInnerEditBounds() override { return false; }
  void SetTextIfEditingAllowed(const std::string& Value) override;

  // The editor's own graphic class event (not published).
  TkxImageEditGraphicClassEvent OnGetGraphicClass;

 protected:
  TkxCustomBlobEdit(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass);

  // The buttons on the popup's system panel, beside its grip.
  void PreparePopupWindow() override;
  void InternalSetDisplayValue(const Variant& Value) override;
  std::string InternalGetEditingText() override;
  bool InternalSetEditingText(const std::string& Text) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  TkxPopupMemo* PopupMemo() const;
  TkxPopupImage* PopupImage() const;
  bool IsPopupEditorShown() { return popupEditor_ != nullptr && IsPopupVisible(); }
  // Reason 4 from the popup image's Load, while the popup is closed, saves the picture; the reason
  // goes on to the blob editor's own close-popup event.
  void HandlePopupImageClosed(TObject* Sender, Byte AReason);
  void LoadPopupMemo(TkxPopupMemo* Memo);
  void LoadPopupImage(TkxPopupImage* Image);
  void CreateButtons();
  std::unique_ptr<TkxButton, TObjectDeleter> MakeButton(const std::string& ACaption, TModalResult AResult);
  // Runs AChange on the settings without reporting it.
  template <class F>
  void ChangeSettingsQuietly(F AChange);

  // The popup's own controls, parented to the popup window; one its parent frees leaves its owner
  // through Notification.
  std::unique_ptr<TkxCustomEdit, TObjectDeleter> popupEditor_;
  std::unique_ptr<TkxButton, TObjectDeleter> okButton_;
  std::unique_ptr<TkxButton, TObjectDeleter> cancelButton_;
  bool popupEditorModified_ = false;
  Integer buttonWidth_ = 0;
  Integer buttonHeight_ = 0;
};

class TkxBlobEdit : public TkxCustomBlobEdit {
  PR_CLASS(TkxBlobEdit, TkxCustomBlobEdit)

 public:
  explicit TkxBlobEdit(TComponent* AOwner) : TkxCustomBlobEdit(AOwner, false, &TkxBlobEditProperties::Create) {}
  TkxBlobEditProperties* Properties() const { return static_cast<TkxBlobEditProperties*>(TkxCustomEdit::Properties()); }
  void SetProperties(TkxBlobEditProperties* Value) { Properties()->Assign(Value); }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxBlobEditProperties::Create; }
};

extern const Unit kxBlobEditUnit;
