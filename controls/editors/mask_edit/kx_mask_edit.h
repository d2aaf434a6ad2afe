// The masked editor (unit kxMaskEdit): TkxCustomMaskEdit turns the text editor into an editor
// that types through a mask, and TkxMaskEdit is the control placed on forms.
//
// Keys, characters, paste, cut, mouse and value conversion go through the mode of the
// properties' MaskKind (kx_mask_edit_mode.h); without a mask every one of them falls through to
// the text editor.  Keys the editor sends itself for a mode (SendKeyDown, SendChar) pass with
// InternalKey set: they raise no key events and reach only the inner edit's own processing.
// While masked the inner edit's window procedure is not hooked; its redrawing is suspended with
// WM_SETREDRAW instead.
#pragma once

#include <memory>
#include <string>

#include "controls/editors/mask_edit/kx_mask_edit_properties.h"
#include "controls/editors/text_edit/kx_text_edit.h"

class TkxCustomMaskEdit : public TkxCustomTextEdit {
  PR_CLASS(TkxCustomMaskEdit, TkxCustomTextEdit)

 public:
  explicit TkxCustomMaskEdit(TComponent* AOwner) : TkxCustomMaskEdit(AOwner, false) {}
  TkxCustomMaskEdit(TComponent* AOwner, bool AIsInplace)
      : TkxCustomMaskEdit(AOwner, AIsInplace, &TkxCustomMaskEditProperties::Create) {}
  ~TkxCustomMaskEdit() override;

  TkxCustomMaskEditProperties* ActiveProperties() const {
    return static_cast<TkxCustomMaskEditProperties*>(GetActiveProperties());
  }
  TkxMaskEditCustomMode* Mode() const { return mode_.get(); }
  bool IsMasked() const { return ActiveProperties()->IsMasked(); }

  // --- What the modes use ---
  // The inner edit's current text.
  std::string GetDisplayedText();
  // The displayed text replaced through the data binding (the mode is not told).
  void WriteDisplayedText(const std::string& Text);
  // Selection changes that do not call back into the mode.
  void SetSelStartInternally(Integer Value);
  void SetSelLengthInternally(Integer Value);
  // Shift was held at the last key-down (or while the left button drags).
  bool ShiftHeld() const { return shiftHeld_; }
  void SetShiftHeld(bool Value) { shiftHeld_ = Value; }
  bool InternalKey() const { return internalKey_; }
  // WM_KEYDOWN and WM_CHAR sent to the editor's own window under InternalKey.
  void SendKeyDown(Word Key);
  void SendChar(char Ch);
  // The text formatted to the mask value.
  const std::string& MaskedText() const { return maskedText_; }

  // True when the editor uses Up and Down itself (a drop-down editor); otherwise a masked editor
  // leaves them to its host's after-key handler.
  virtual bool HandlesUpDownKeys() { return false; }
  // True: SynchronizeDisplayValue and AfterUndo pass the text to the mode.
  virtual bool CanSyncModeWithText() { return true; }
  // The per-position character hook (Position 1-based): False refuses the key; a Key turned into
  // #0 is refused with a beep (BeepOnError).
  virtual bool CanEnterChar(char& Key, Integer Position);
  // The current text shown again as display value.
  virtual void ApplyTextAsDisplayValue();

  // --- Overrides ---
  void PropertiesChanged(TObject* Sender) override;
  void HandleTextChanged() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void DblClick() override;
  void DoEnter() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void DisplayValueToEditValue(const Variant& DisplayValue, Variant& EditValue, bool AEditFocused) override;
  // A classic mask takes a paste whole or not at all: a text a character of which finds no position
  // (PasteFits) is refused, SetSelText raising EkxMaskEditError naming it and the mask, a paste
  // from the clipboard (less its closing line end) beeping; nothing changes.
  void SetSelText(const std::string& AText) override;
  void PasteFromClipboard() override;
  void CutToClipboard() override;
  void SynchronizeDisplayValue() override;
  void AfterUndo() override;
  void HookInnerEditWndProc() override;
  void UnhookInnerEditWndProc() override;

 protected:
  // AInnerEditClass: null for the text editor's inner edit.
  TkxCustomMaskEdit(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass,
                    TkxInnerEditClass AInnerEditClass = nullptr);

  void DoEditKeyDown(Word& Key, TShiftState Shift) override;
  void DoEditKeyPress(char& Key) override;
  void SetDisplayValueCore(const Variant& Value) override;
  // A text a classic mask cannot hold whole (read as the mask saves values, a character of it finds
  // no position: "12345678901234567" in "0-0000-00000-00-0;1;_") raises EkxMaskEditError naming it
  // and the mask, and changes nothing: the mask would show it cut.  One it holds is held as the
  // value of the text shown ("1234567890123" there as "1-2345-67890-12-3"); an empty text stays
  // empty.  Any other value (a number, a date) is checked by its text and, when it fits, held as it
  // is: Int64 12345678901234567 showed as "1-2345-67890-12-3" there, 12.5 as "12:5_" in "00:00".
  void InternalSetEditValue(const Variant& Value) override;
  std::string InternalGetEditingText() override { return maskedText_; }
  void InnerSelectionChanged() override;
  void Loaded() override;

 private:
  // The mode's empty value while masked, else empty.
  std::string GetMaskEmptyString();
  // Every character of AText, pasted at the selection start, finds a position of a classic mask
  // ("12345678901234567" in "0-0000-00000-00-0;1;_" does not); a regular expression takes what
  // it can.
  bool PasteFits(const std::string& AText);
  // Steps 1 to 6 of a properties change; the caller holds the change lock.
  void ApplyPropertiesToMode(bool& KindChanged, bool& MaskChanged, bool& CaseChanged, bool& EchoChanged);
  void ReplaceMode(TkxEditMaskKind Kind);
  // The display text of Value's text for the focus state and mode.
  std::string FormatForDisplay(const std::string& Text);
  // A key-down that a mode may handle; False when a mode operation handled it.
  bool RouteKeyDown(Word Key, TShiftState Shift);

  std::unique_ptr<TkxMaskEditCustomMode> mode_;
  std::string maskedText_;
  bool internalSelectionChange_ = false;
  bool internalKey_ = false;
  bool shiftHeld_ = false;
  bool redrawSuspended_ = false;
  TkxEditEchoMode knownEchoMode_ = eemNormal;
};

class TkxMaskEdit : public TkxCustomMaskEdit {
  PR_CLASS(TkxMaskEdit, TkxCustomMaskEdit)

 public:
  explicit TkxMaskEdit(TComponent* AOwner) : TkxCustomMaskEdit(AOwner, false, &TkxMaskEditProperties::Create) {}

  TkxMaskEditProperties* Properties() const { return static_cast<TkxMaskEditProperties*>(TkxCustomEdit::Properties()); }
  void SetProperties(TkxMaskEditProperties* Value) { Properties()->Assign(Value); }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxMaskEditProperties::Create; }
};
