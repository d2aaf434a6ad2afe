// The drop-down editor base (unit kxDropDownEdit): TkxCustomDropDownEdit is the masked editor with
// a drop-down button that opens a popup window (TkxCustomEditPopupWindow) holding a list or any
// control.  It owns the popup's life: what opens it (the button, F4 / Alt+Up / Alt+Down, typing or
// pasting with ImmediateDropDown, a click in the text area, in-place activation), how it is
// prepared, sized and shown, how it closes and with which reason, what a close commits and posts,
// and the order of its events.
//
// Closing reasons: 0 other (focus loss, close button, programmatic), 1 Tab, 2 toggle, 3 cancel,
// 4 accept; 1, 2 and 4 commit the lookup list's selection, 0 and 3 drop it.
//
// Showing is asynchronous: RequestPopup prepares the content and the window and posts
// KXM_SHOWPOPUP to the window; a second request while one is queued posts nothing.  A request
// that cannot show (CanShowPopup, or the editor's window gone by the time it is handled) ends as a
// cancelled one: HandlePopupClosed runs.  So do FinishInplace, DoExit and destruction with a
// request still queued (CancelPendingPopup).  Events of one opening: OnInitPopup, the window is
// sized and shown, OnPopup; on a close: commit and post (reasons 1, 2, 4), the window hides, the
// size is remembered, OnClosePopup with the reason, OnCloseUp, a post for editors that post after
// closing.  Handlers may free the editor (or its form): each step after a handler holds a weak
// link and stops once it reads nil.
#pragma once

#include <memory>

#include "controls/edit_controls/drop_down/kx_drop_down_edit_properties.h"
#include "controls/editors/mask_edit/kx_mask_edit.h"
#include "controls/editors/text_edit/kx_inner_text_edit.h"
#include "controls/foundation/looks/kx_look_and_feel.h"

class TkxCustomEditPopupWindow;

// A character typed while a focus-taking popup is open, for the popup's focused control (WParam:
// the character).
inline constexpr UINT KXM_SENDCHARTOPOPUP = 0x8096;
// Re-synchronise the lookup list with the text after a paste (posted to the editor).
inline constexpr UINT KXM_SYNCLOOKUPAFTERPASTE = 0x8097;

// The look a drop-down editor hands to the controls in its popup: the kind its buttons are drawn
// in, the editor's native flag and its style's skin name.  Check reports what changed since the
// last check to the listeners (the popup's controls) and to OnChanged.
class TkxEditPopupControlLookAndFeel : public TkxLookAndFeel {
  PR_CLASS(TkxEditPopupControlLookAndFeel, TkxLookAndFeel)

 public:
  explicit TkxEditPopupControlLookAndFeel(TkxCustomDropDownEdit* AEdit);

  TkxLookAndFeelKind GetEffectiveKind() const override;
  bool GetEffectiveNativeStyle() const override;
  std::string GetEffectiveSkinName() const override;
  void Check();

 private:
  TkxCustomDropDownEdit* edit_;
  TkxLookAndFeelData checked_;
  bool everChecked_ = false;
};

// The per-activation data of an in-place drop-down editor: the popup size the user chose.
class TkxCustomDropDownEditData : public TkxCustomEditData {
  PR_CLASS(TkxCustomDropDownEditData, TkxCustomEditData)

 public:
  using TkxCustomEditData::TkxCustomEditData;
  static TkxCustomEditData* Create(TkxCustomEdit* AEdit) { return new TkxCustomDropDownEditData(AEdit); }

  bool PopupSizeChanged = false;
  Integer PopupWidth = 0;
  Integer PopupHeight = 0;
};

// The inner edit of a drop-down editor: no hint while the popup is open.
class TkxCustomDropDownInnerEdit : public TkxCustomInnerTextEdit {
  PR_CLASS(TkxCustomDropDownInnerEdit, TkxCustomInnerTextEdit)

 public:
  using TkxCustomInnerTextEdit::TkxCustomInnerTextEdit;
  static TWinControl* Create(TkxCustomEdit* AOwner) { return new TkxCustomDropDownInnerEdit(AOwner); }

 protected:
  void Dispatch(TMessage& Message) override;
};

class TkxCustomDropDownEdit : public TkxCustomMaskEdit {
  PR_CLASS(TkxCustomDropDownEdit, TkxCustomMaskEdit)

 public:
  ~TkxCustomDropDownEdit() override;

  TkxCustomDropDownEditProperties* ActiveProperties() const {
    return static_cast<TkxCustomDropDownEditProperties*>(GetActiveProperties());
  }
  TkxCustomDropDownEditProperties* Properties() const {
    return static_cast<TkxCustomDropDownEditProperties*>(TkxCustomEdit::Properties());
  }
  TkxCustomEditPopupWindow* PopupWindow() const { return popupWindow_.get(); }
  TkxEditPopupControlLookAndFeel* PopupLookAndFeel() const { return popupLookAndFeel_.get(); }
  Byte CloseReason() const { return closeReason_; }
  bool PopupPrepared() const { return popupPrepared_; }
  bool PopupOpenAtPress() const { return popupOpenAtPress_; }
  bool PopupSizeChanged() const { return popupSizeChanged_; }
  bool PopupResizedByUser() const { return popupResizedByUser_; }
  // Set by every resize step of the popup window.
  void MarkPopupResizedByUser();
  bool MouseActivating() const { return mouseActivating_; }
  bool IgnoreNextListMove() const { return ignoreNextListMove_; }
  void SetIgnoreNextListMove(bool Value) { ignoreNextListMove_ = Value; }

  // The popup window is listed among the visible popups.
  bool IsPopupVisible() { return HasOpenPopup(); }
  bool HasOpenPopup() override;
  bool PopupOpen() { return IsPopupVisible(); }
  // Nothing when the state matches; closing is HidePopup(0), opening RequestPopup unless a show
  // request is queued already.
  void SetPopupOpen(bool Open);
  // Only while the popup is visible: see the unit comment for what each reason commits.
  virtual void HidePopup(Byte AReason);
  // The rectangle the popup opens next to, in the parent's coordinates.
  TRect GetPopupOwnerBounds();
  // The popup's size in the editor's in-place data or properties (when sizeable) or its settings.
  virtual bool CanShowPopup() { return false; }
  virtual TWinControl* GetPopupFocusControl();
  virtual TSize GetPopupContentSize() = 0;
  virtual void PlacePopupContent(const TRect& R);
  virtual void PreparePopupContent();
  virtual void ReleasePopupContent();
  // The close query of the popup: OnCloseQuery of the own properties, then of the active ones.
  void FirePopupCloseQuery(bool& CanClose);
  // The lookup data when its list lives in the popup, else null.
  IkxTextEditLookupData* PopupLookupData();
  // A queued show request is taken out of the queue; HandlePopupClosed runs when there was one.
  void CancelPendingPopup();
  bool IsShowRequestQueued();

  // In-place use: closes the popup (reason 0), keeps the size the user chose in the edit data,
  // and cancels a queued show request.
  virtual void FinishInplace();
  // In place with the popup open, keys with Alt or Ctrl, control keys and keys above 255 stay
  // with the editor.
  virtual bool KeepsKeyFromParent(Word Key, TShiftState Shift);

  bool Focused() const override;
  void PasteFromClipboard() override;
  bool RefreshContainer(TPoint P, Integer Button, TShiftState Shift, bool IsMouseEvent) override;
  void FillViewDataState(TkxCustomEditViewData& ViewData) override;
  void ButtonPressed(Integer AButtonIndex) override;
  void PropertiesChanged(TObject* Sender) override;
  TkxContainerStyleValues GetUnsupportedStyleValues() override;
  void ContainerStyleChanged(TObject* Sender) override;
  void PrepareForClick(std::unique_ptr<TkxCustomEditData>& EditData) override;
  void ActivateByKey(char Key, std::unique_ptr<TkxCustomEditData>& EditData) override;
  bool ForwardsActivationChar(char Key) override;
  void SimulateMouseClick(TShiftState Shift, Integer X, Integer Y,
                          std::unique_ptr<TkxCustomEditData>& EditData) override;
  TkxCustomEditDataClass GetEditDataClass() const override { return &TkxCustomDropDownEditData::Create; }
  void ClearEditData() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void DoExit() override;
  // A dock drag of the editor first closes its popup (reason 0).
  void DoStartDock(TDragObject*& DragObject) override;
  void DoFocusChanged() override;
  void Dispatch(TMessage& Message) override;
  // The queued show request is cancelled here, where a descendant's HandlePopupClosed is reached.
  void BeforeDestruction() override;

  // --- The popup window's events ---
  virtual void HandlePopupCloseQuery(TObject* Sender, bool& CanClose);
  virtual void HandlePopupClosed(TObject* Sender);
  virtual void HandlePopupClosing(TObject*) {}
  virtual void HandlePopupShowing(TObject*) {}
  virtual void HandlePopupShown(TObject* Sender);
  virtual void HandlePopupLookAndFeelChange(TObject*, TkxLookAndFeelValues) {}

 protected:
  // APropertiesClass makes a TkxCustomDropDownEditProperties (or a descendant's).
  TkxCustomDropDownEdit(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass,
                        TkxInnerEditClass AInnerEditClass = &TkxCustomDropDownInnerEdit::Create);

  void CreateHandle() override;
  void DestroyWnd() override;
  // Forgets a popup window freed by someone else (a program freeing every form).
  void Notification(TComponent* AComponent, TOperation Operation) override;
  bool WantsTabKey() override;
  void BeforeTabExit(TShiftState Shift) override;
  void DoEditKeyDown(Word& Key, TShiftState Shift) override;
  void DoEditKeyPress(char& Key) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  bool CanNavigateLookupByKey(bool AByKey) override;
  bool HandlesUpDownKeys() override { return true; }

  virtual void CreatePopupWindow();
  virtual void NotifyPopupClosed();
  virtual void NotifyPopupShown();
  virtual void RequestPopup();
  virtual void AttachLookupList();
  virtual void ConfigurePopupWindow();
  virtual void PreparePopupWindow();
  void CopyFormLookToPopup(TkxCustomEditPopupWindow& Window) const;
  // For a close that does not pass through HidePopup (a posted close request of the popup's own
  // control): the reason the closing steps report.
  void SetCloseReason(Byte AReason) { closeReason_ = AReason; }
  // Lookup after a paste (KXM_SYNCLOOKUPAFTERPASTE).
  void SyncLookupAfterPaste();
  // The popup is visible and the editor's view info is hot.
  void UpdatePopupOpenAtPress();

 private:
  // The commit of HidePopup for reasons 1, 2 and 4.
  void CommitPopupValue();
  // Posts the typed character to a focus-taking popup's control; answers whether it did.
  bool PostCharToPopup(char Key);

  bool mouseActivating_ = false;
  bool popupOpenAtPress_ = false;
  std::unique_ptr<TkxEditPopupControlLookAndFeel> popupLookAndFeel_;
  bool popupPrepared_ = false;
  bool ignoreNextListMove_ = false;
  bool popupSizeChanged_ = false;
  bool popupResizedByUser_ = false;
  Byte closeReason_ = 0;
  // Freed in the destructor (FreeObject), with its event handlers cleared first.
  std::unique_ptr<TkxCustomEditPopupWindow, TObjectDeleter> popupWindow_;
};
