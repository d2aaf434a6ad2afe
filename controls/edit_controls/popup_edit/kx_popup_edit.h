// The popup edit (unit kxDropDownEdit): the drop-down editor whose popup shows a control that lives
// elsewhere on a form (Properties.PopupControl).  Opening adopts the control: its Align, bounds,
// parent and Visible (and a form's BorderStyle, made bsNone) are kept, the control moves into the
// popup window and fills its content area, and the popup takes the focus.  Every close (keys, focus
// loss, the close button, ClosePopupWithReason, a show refused or cancelled, the editor's
// destruction) gives the adopted control back before OnCloseUp fires.
//
// The control given back is the one adopted: setting PopupControl while the popup is shown closes
// the popup first (reason 0), so the adopted control goes back to its place and the new one is
// adopted at the next opening.  A PopupControl that is the popup window, the editor or one of its
// parents raises EkxEditError "Circular referencing is not allowed" when the popup is requested.
#pragma once

#include "controls/edit_controls/drop_down/kx_drop_down_edit.h"
#include "controls/edit_controls/popup_window/kx_edit_popup_window.h"
#include "platform/ui/forms/form.h"

class TkxCustomPopupEditProperties : public TkxCustomDropDownEditProperties {
  PR_CLASS(TkxCustomPopupEditProperties, TkxCustomDropDownEditProperties)

 public:
  // The popup 250 x 200 (at least 100 x 100), sizeable, fitted to the control.
  explicit TkxCustomPopupEditProperties(TPersistent* AOwner);
  ~TkxCustomPopupEditProperties() override;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxCustomPopupEditProperties(AOwner); }

  // With other popup settings, in one update: the drop-down settings, then PopupControl.
  void Assign(TPersistent* Source) override;
  // A freed PopupControl is cleared.
  void HandleFreeNotification(TComponent* AComponent) override;
  TClass GetEditClass() const override;
  bool IsLookupListInPopup() const override { return false; }
  TkxCustomEditPopupWindowClass GetPopupWindowClass() const override;
  bool PopupTakesFocus() const override { return true; }

  TControl* PopupControl() const { return popupControl_; }
  // Watched for being freed; a change is reported.
  void SetPopupControl(TControl* Value);

 private:
  TControl* popupControl_ = nullptr;
};

// The settings of TkxPopupEdit, published; the popup opens on typing and on in-place activation.
class TkxPopupEditProperties : public TkxCustomPopupEditProperties {
  PR_CLASS(TkxPopupEditProperties, TkxCustomPopupEditProperties)

 public:
  explicit TkxPopupEditProperties(TPersistent* AOwner);
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxPopupEditProperties(AOwner); }

  // The published Alignment (the reader refreshes its proxy).
  TkxEditAlignment* PublishedAlignment() const { return const_cast<TkxPopupEditProperties*>(this)->Alignment(); }
};

class TkxPopupEditPopupWindow : public TkxCustomEditPopupWindow {
  PR_CLASS(TkxPopupEditPopupWindow, TkxCustomEditPopupWindow)

 public:
  explicit TkxPopupEditPopupWindow(TkxCustomDropDownEdit* AEdit);
  static TkxCustomEditPopupWindow* Create(TkxCustomDropDownEdit* AEdit) { return new TkxPopupEditPopupWindow(AEdit); }
  TkxContainerViewInfoClass GetViewInfoClass() override { return &TkxPopupEditPopupWindowViewInfo::Create; }
  // Escape and Enter that the focused control leaves to its form close the popup: cancel (3) and
  // accept (4).
  void Dispatch(TMessage& Message) override;
};

class TkxCustomPopupEdit : public TkxCustomDropDownEdit {
  PR_CLASS(TkxCustomPopupEdit, TkxCustomDropDownEdit)

 public:
  explicit TkxCustomPopupEdit(TComponent* AOwner) : TkxCustomPopupEdit(AOwner, false) {}
  TkxCustomPopupEdit(TComponent* AOwner, bool AIsInplace)
      : TkxCustomPopupEdit(AOwner, AIsInplace, &TkxCustomPopupEditProperties::Create) {}
  // Gives an adopted control back (the popup shown or a show still queued).
  ~TkxCustomPopupEdit() override;

  TkxCustomPopupEditProperties* ActiveProperties() const {
    return static_cast<TkxCustomPopupEditProperties*>(GetActiveProperties());
  }
  TkxCustomPopupEditProperties* Properties() const {
    return static_cast<TkxCustomPopupEditProperties*>(TkxCustomEdit::Properties());
  }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxCustomPopupEditProperties::Create; }
  // The control in the popup now; null when none is adopted.
  TControl* AdoptedControl() const { return adoptedControl_; }

  bool CanShowPopup() override;
  TWinControl* GetPopupFocusControl() override;
  TSize GetPopupContentSize() override;
  void PlacePopupContent(const TRect& R) override;
  // The circular check, then OnInitPopup.
  void PreparePopupContent() override;
  // Gives the adopted control back, then the drop-down steps (remembered size, OnCloseUp, posting).
  void HandlePopupClosed(TObject* Sender) override;
  // A changed PopupControl while the popup shows closes it first (reason 0).
  void PropertiesChanged(TObject* Sender) override;

  // Posts the close with AReason (content controls close the popup from their own handlers).
  virtual void ClosePopupWithReason(Byte AReason);
  virtual void RestorePopupControl();
  virtual void AdoptPopupControl();

 protected:
  TkxCustomPopupEdit(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass)
      : TkxCustomDropDownEdit(AOwner, AIsInplace, APropertiesClass) {}

  // Adopts the control into the popup window, then the drop-down steps; the control fills it.
  void PreparePopupWindow() override;
  // Forgets an adopted control or its remembered parent when either is freed.
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  // What giving the control back restores.
  TControl* adoptedControl_ = nullptr;
  TAlign savedAlign_ = alNone;
  TRect savedBounds_{};
  TWinControl* savedParent_ = nullptr;
  bool savedVisible_ = false;
  TFormBorderStyle savedBorderStyle_ = bsNone;
};

class TkxPopupEdit : public TkxCustomPopupEdit {
  PR_CLASS(TkxPopupEdit, TkxCustomPopupEdit)

 public:
  explicit TkxPopupEdit(TComponent* AOwner) : TkxCustomPopupEdit(AOwner, false, &TkxPopupEditProperties::Create) {}

  TkxPopupEditProperties* Properties() const {
    return static_cast<TkxPopupEditProperties*>(TkxCustomEdit::Properties());
  }
  void SetProperties(TkxPopupEditProperties* Value) { Properties()->Assign(Value); }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxPopupEditProperties::Create; }
};
