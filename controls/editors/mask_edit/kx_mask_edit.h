// The masked editor (unit kxMaskEdit): TkxCustomMaskEdit turns the text editor into an editor
// that types through a mask, and TkxMaskEdit is the control placed on forms.
//
// Keys, characters, paste, cut, mouse and value conversion go through the mode of the
// properties' MaskKind (kx_mask_edit_mode.h); without a mask every one of them falls through to
// the text editor.  Keys the editor sends itself for a mode (SendKeyDown, SendChar) pass with
// InternalKey set: they raise no key events and reach only the inner edit's own processing.
// While masked the inner edit's window procedure is not hooked; its redrawing is suspended with
// WM_SETREDRAW instead.
//
// A value or text the mask cannot hold whole (the properties' ValueFitsMask and TextFitsMask), given
// as the edit value, as Text, by a form image or kept when the mask changes under it, is held and
// shown as it was given, never fitted into the mask: the editor is marked (IsTextOutsideMask, its
// text drawn red) until the person edits it, and validation refuses the text as it refuses an
// incomplete one.  The person's first edit of such a text (a character, Backspace, Delete, a paste
// or a cut) starts from the mask's empty text.  AssignEditValueStrictly raises for such a value.
#pragma once

#include <functional>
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
  // The text formatted to the mask value; while the text shown lies outside the mask, that text.
  const std::string& MaskedText() const { return maskedText_; }
  // The editor shows (and holds) a value or text its mask cannot hold whole, as it was given: the
  // mark, until the person edits the text or a value that fits is given.
  bool IsTextOutsideMask() const { return outsideMask_; }
  // AssignEditValue for a program that wants a value the mask cannot hold whole refused: it raises
  // EkxMaskEditError "'%s' does not fit the edit mask '%s'" with the value's text and the mask, and
  // nothing changes.
  void AssignEditValueStrictly(const Variant& Value);
  // Text written into the inner edit and marked as lying outside the mask or not (the modes'
  // UpdateEditValueFromMask).
  void ShowText(const std::string& Text, bool OutsideMask);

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
  // While the text shown lies outside the mask, and for a text the mask cannot hold whole (an item
  // of the lookup list: "1234" was held as "123" in "000;1;_"), the display value is the edit value
  // as it is.
  void DisplayValueToEditValue(const Variant& DisplayValue, Variant& EditValue, bool AEditFocused) override;
  // The view data draws the text red while it lies outside the mask.
  void FillViewDataState(TkxCustomEditViewData& ViewData) override;
  // A classic mask takes a paste whole or not at all: a text a character of which finds no position
  // (PasteFits) is refused, SetSelText raising EkxMaskEditError naming it and the mask, a paste
  // from the clipboard (less its closing line end) beeping; nothing changes.
  void SetSelText(const std::string& AText) override;
  void PasteFromClipboard() override;
  // A cut with nothing selected changes nothing, as the text editor's.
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
  // A text given whole (not the text after a paste) that the mask cannot hold is kept as it is:
  // marked where texts are mask texts, read as given by an editor of dates and times (fitted, the
  // text of a date with a time became no date); any other is fitted into the mask.
  void SetDisplayValueCore(const Variant& Value) override;
  // A text the mask holds whole is held as the value of the text shown ("1234567890123" in
  // "0-0000-00000-00-0;1;_" as "1-2345-67890-12-3"); an empty text stays empty.  Any other value (a
  // number, a date, a text the mask cannot hold whole: "12345678901234567" there) is held as it is
  // and shown by its text, whole when the mask cannot hold that text.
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
  // The mark follows Value; the editor's look follows the mark.
  void SetOutsideMask(bool Value);
  // MaskedText for the text shown and the mark.
  void RefreshMaskedText();
  // Runs Show, which changes the text shown, with the mark set to OutsideMask and kept through it
  // (any other change of the text clears the mark, as the person's editing does); MaskedText then
  // follows the text and the mark.
  void ShowMarked(bool OutsideMask, const std::function<void()>& Show);
  // The person's first edit of a text outside the mask starts from the mask's empty text, the caret
  // at its start (after a regular expression's forced prefix): True when the text was replaced.  A
  // change handler may answer with a value the mask cannot hold (IsTextOutsideMask again): that
  // value stands and the edit that asked goes no further.
  bool StartOverOutsideMask();

  std::unique_ptr<TkxMaskEditCustomMode> mode_;
  std::string maskedText_;
  bool internalSelectionChange_ = false;
  bool internalKey_ = false;
  bool shiftHeld_ = false;
  bool redrawSuspended_ = false;
  // The text shown lies outside the mask (IsTextOutsideMask).
  bool outsideMask_ = false;
  // Set while the editor shows a text whose mark it decided: any other change of the text (the
  // person's editing) clears the mark.
  bool keepMark_ = false;
  // Set while a paste replaces the selection: the text after it is fitted into the mask.
  bool pasting_ = false;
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
