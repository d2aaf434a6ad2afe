// The single-line text editor (unit kxTextEdit): TkxCustomTextEdit, the base of every editor that
// shows its value as text, and TkxTextEdit, the control placed on forms.
//
// The value lives in three forms: the edit value (the program's variant, kept by the editor base),
// the display value the data binding passes to the inner edit (always a string here), and the
// editing text the inner edit holds.  Typing changes only the editing text (OnChange once per
// change); validation (Enter with ValidateOnEnter, leaving, posting) converts it into the edit
// value, and OnEditValueChanged fires only when the value really changed.  A change of the edit
// value is shown again through the properties' preparation.
//
// Text messages read and write the editing text: WM_SETTEXT passes the properties' CheckEditValue
// (character case, list membership), WM_GETTEXT cuts to the buffer's size - 1 and, once
// destruction began, answers the text saved at its start.  The inner edit counts code page 874
// bytes: every byte is one character for MaxLength, echo and case.
#pragma once

#include <memory>
#include <string>

#include "controls/editors/framework/kx_custom_edit.h"
#include "controls/editors/text_edit/kx_inner_text_edit.h"
#include "controls/editors/text_edit/kx_text_edit_lookup_data.h"
#include "controls/editors/text_edit/kx_text_edit_properties.h"
#include "controls/editors/values/kx_formats.h"

class TkxCustomTextEdit : public TkxCustomEdit, public IkxFormatListener, public IkxLookupOwner {
  PR_CLASS(TkxCustomTextEdit, TkxCustomEdit)

 public:
  explicit TkxCustomTextEdit(TComponent* AOwner) : TkxCustomTextEdit(AOwner, false) {}
  TkxCustomTextEdit(TComponent* AOwner, bool AIsInplace)
      : TkxCustomTextEdit(AOwner, AIsInplace, &TkxCustomTextEditProperties::Create) {}
  ~TkxCustomTextEdit() override;

  TkxCustomTextEditProperties* ActiveProperties() const {
    return static_cast<TkxCustomTextEditProperties*>(GetActiveProperties());
  }
  // When False the inner edit swallows the Enter character, so that the platform edit stays quiet.
  bool BeepOnEnter() const { return beepOnEnter_; }
  void SetBeepOnEnter(bool Value) { beepOnEnter_ = Value; }
  // Set by drop-down editors when Enter or Escape closed their popup: the inner edit drops the
  // Enter or Escape character that follows, once.
  bool SwallowEnterEscape() const { return swallowEnterEscape_; }
  void SetSwallowEnterEscape(bool Value) { swallowEnterEscape_ = Value; }
  // The editor's own input-method settings; the properties' settings replace them on every change.
  TImeMode ImeMode() const { return imeMode_; }
  void SetImeMode(TImeMode Value) { imeMode_ = Value; }
  const std::string& ImeName() const { return imeName_; }
  void SetImeName(const std::string& Value) { imeName_ = Value; }

  // The selection in bytes; 0 with no typing, and in a list-only editor unless a find selection
  // is shown.  Writes are ignored with no typing.
  Integer SelStart();
  void SetSelStart(Integer Value);
  Integer SelLength();
  void SetSelLength(Integer Value);
  void SetSelection(Integer AStart, Integer ALength);
  std::string SelText();
  // The inner edit's text interface; null without an inner edit.
  IkxInnerTextEdit* GetInnerTextEdit() const;
  // The character under the caret of the inner edit; 0 when it is not a TkxCustomInnerTextEdit.
  Integer GetCaretCharIndex();
  bool FindSelection() const { return findSelection_; }
  void SetFindSelection(bool Value);
  TkxTextEntryStyle EditingStyle() const { return ActiveProperties()->GetEditingStyle(); }
  // The lookup object; null when the properties name no lookup class.
  IkxTextEditLookupData* GetLookupDataInterface() const { return lookupData_.get(); }
  // The lookup's current item as an index of LookupItems; -1 for none.
  virtual Integer GetItemIndex();
  // The object stored with that line of LookupItems; null for none.
  virtual TObject* GetItemObject();
  // OnNewLookupDisplayText of the own properties, then of a linked repository item's.
  virtual void DoOnNewLookupDisplayText(const std::string& AText);
  // Set while a text found by incremental search or a chosen lookup item is applied: a change of
  // the properties meanwhile leaves the lookup where it is instead of following the text.
  bool IncrementalSearchTyping() const { return incrementalSearchTyping_; }
  void SetIncrementalSearchTyping(bool Value) override { incrementalSearchTyping_ = Value; }
  // The writer of ItemIndex: the lookup moves to the item (an index outside the items is ignored)
  // and the edit value becomes its text; a changed item clears modified-after-enter and clicks.
  void SetItemIndex(Integer Value);
  virtual void ItemIndexToLookupKey(Integer Index, Variant& Key) { Key = Variant(Index); }
  // The index a lookup key holds; -1 for a key that names no item (not an integer).
  virtual Integer LookupKeyToItemIndex(const Variant& Key);
  // The lookup's display text of Key, as an unfocused edit value.
  virtual void LookupKeyToEditValue(const Variant& Key, Variant& Value);
  // The lookup selected an item: its value becomes the edit value (a changed value only when the
  // editor agrees to edit), the modified flags kept but edit-modified set on a change.
  virtual void HandleLookupSelection(TObject* Sender);

  // Replaces the selection (the user-action flag follows the focus meanwhile): focused, MaxLength
  // cuts what is inserted and a cut that would move the caret back refuses the whole change.
  virtual void SetSelText(const std::string& AText);
  // The locale formats changed: the properties report a change and the value is shown again.
  virtual void RefreshDisplayAfterChange();
  // The inner edit takes the view info's background and text colours and the style's font.
  virtual void UpdateInnerEditAppearance();
  // Numeric descendants with value bounds show the editing format while the binding edits.
  virtual void CheckEditingFormat();
  virtual void ApplyEditingFormat() {}
  // The height of "Qq" in the inner control's font.
  virtual Integer GetInnerEditTextHeight();
  virtual bool IsStandaloneWithoutDataStorage();
  virtual void ResetLookupSearch();
  virtual void SetTextIfEditingAllowed(const std::string& Value);
  virtual void UpdateDisplayByEditingStyle();
  // The text is the value.
  virtual void DisplayValueToEditValue(const Variant& DisplayValue, Variant& EditValue, bool AEditFocused);
  // True when the inner edit shows the text; otherwise the view info draws it.
  bool UsesInnerEditBounds() override;
  // The view info's text base line.
  Integer GetBaseLine() override;
  bool HasBaseLine() override { return true; }

  void FormatChanged() override { RefreshDisplayAfterChange(); }

  std::string ReadDisplayText() override;
  void ApplyDisplayValue(const Variant& Value) override;
  void SynchronizeDisplayValue() override;
  void SynchronizeEditValue() override;
  void UpdateDisplayText() override;
  // The selection the view info draws for the list styles, which draw their own text: nothing
  // without a find selection (or with tesNoTyping, or the properties' flag off); over the
  // selection bar the typed prefix inverted, else the selection as the inner edit holds it.
  void FillViewDataState(TkxCustomEditViewData& ViewData) override;
  void SelectAllText() override;
  Variant DisplayToEditValue() override { return Variant(Text()); }
  bool CanStartEditing() override { return EditingStyle() != tesNoTyping; }
  void CopyToClipboard() override;
  void CutToClipboard() override;
  void PasteFromClipboard() override;
  void ClearSelection() override;
  void AfterUndo() override {}
  void PropertiesChanged(TObject* Sender) override;
  void HandleTextChanged() override;
  // The inner edit is one line high inside the client rectangle, placed by the vertical alignment.
  void AdjustInnerEditPosition() override;
  void AdjustInnerControlBounds() override;
  void PrepareForClick(std::unique_ptr<TkxCustomEditData>& EditData) override;
  void InnerEditWndProc(TMessage& Message) override;
  void UnhookInnerEditWndProc() override;
  bool RefreshContainer(TPoint P, Integer Button, TShiftState Shift, bool IsMouseEvent) override;
  TkxInnerControlClip CalcInnerControlBounds(const TRect& R, TControl* AControl) override;
  TkxEditSizeProperties GetEditSizeProperties() override;
  void Dispatch(TMessage& Message) override;
  // An Escape character the base swallows after a revert never reaches the inner edit, so a
  // pending swallow of Escape ends here unless a popup is open (closing it will spend the swallow).
  void KeyPress(char& Key) override;

 protected:
  // AInnerEditClass: null for TkxCustomInnerTextEdit.
  TkxCustomTextEdit(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass,
                    TkxInnerEditClass AInnerEditClass = nullptr);

  // Decides a replacement of the selection by AText: the text it gives and where the caret goes.
  virtual bool PrepareSelTextChange(const std::string& AText, std::string& ANewText, Integer& ANewSelStart);
  // The selection replaced by AText as the person's own change, as a paste replaces it: checked
  // (PrepareSelTextChange), then, while focused, one step the inner edit's undo takes back.
  void ReplaceSelectionUndoably(const std::string& AText);
  virtual std::string InternalGetEditingText() { return ReadDisplayText(); }
  virtual bool InternalSetEditingText(const std::string& Text) { return TrySetDisplayText(Text); }
  virtual void InnerSelectionChanged() {}
  // The properties' check, and while the user types also RequestEditing; then the text is shown.
  virtual bool TrySetDisplayText(const std::string& Text);

  void SetDisplayValueCore(const Variant& Value) override;
  // A free text the lookup items do not hold is announced first.
  void InternalSetDisplayValue(const Variant& Value) override;
  bool IsValidChar(char Key) override;
  bool IsValueChangingChar(char Ch) override;
  bool HandlesNavigationKeys() override { return true; }
  // Leaving ends a shown completion.
  void DoExit() override;
  // Delete changes the value; so do Page Up/Down and Up/Down (not with Alt) when they move a
  // lookup with items that keys may navigate and no popup is open.
  bool IsValueChangingKey(Word Key, TShiftState Shift) override;
  // False: the text editor's keys and wheel never move its lookup; drop-down editors allow them.
  virtual bool CanNavigateLookupByKey(bool) { return false; }
  // Unless the base used it, the wheel moves the lookup one item (up for a positive delta, never
  // wrapping) where it may navigate the lookup and the editor agrees to edit; handled when the
  // lookup could be used.
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  // List-only: Left, Right and Delete go to the after-key-down handler alone.  Otherwise after the
  // base: Left/Right collapse a selection, Delete in list-assisted goes to the handler, and Page
  // Up/Down (Ctrl: first/last), Up, Down (and Home, End in list-only) move a navigable lookup;
  // unmoved, those but Home and End go to the handler.  What is left goes to the inner edit.
  void DoEditKeyDown(Word& Key, TShiftState Shift) override;
  // Incremental search where the search is active and lookup data are in use: a typed character
  // (or Backspace over a shown completion, one byte back) looks the text up from the first item;
  // a match shows the item with the completion selected and swallows the character.  The list
  // styles refuse a character that matches nothing; list-only never lets Backspace reach the edit.
  void DoEditKeyPress(char& Key) override;
  // Looks T up (with a pending input-method character): found, T takes the item's own letters and
  // the item is shown with the rest selected.  The find selection follows the answer; an empty T
  // clears the text (not in list-only) and the find selection.
  virtual bool ApplyIncrementalSearch(std::string& T);
  void Loaded() override;

 private:
  void WMGetText(TMessage& Message);
  void WMSetText(TMessage& Message);
  void WMClear();
  // The text a WM_GETTEXT answers: the editing text, or the saved one once destruction began.
  std::string AnsweredText();
  // Numeric descendants: the separators put back after typing, the caret after as many digits.
  void ReformatThousandSeparators();
  // Moves the lookup by the user (clicks and change events locked meanwhile): a new item marks the
  // editor modified and, with ImmediatePost while editing, posts a valid value.
  void NavigateLookup(TkxLookupGoDirection ADirection);
  void HandleEditingKey(Word& Key, TShiftState Shift, TkxTextEntryStyle Style);
  void NavigateLookupByKey(Word& Key, TShiftState Shift);
  // The search steps of DoEditKeyPress, run with clicks locked and the user-action flag set.
  bool SearchOnBackspace(char& Key, TkxTextEntryStyle Style);
  bool SearchOnCharacter(char& Key, TkxTextEntryStyle Style);

  bool beepOnEnter_ = true;
  bool swallowEnterEscape_ = false;
  bool findSelection_ = false;
  bool inSetText_ = false;
  bool settingDisplayValue_ = false;
  bool adjustingInnerEdit_ = false;
  bool textSaved_ = false;
  bool incrementalSearchTyping_ = false;
  std::unique_ptr<TkxCustomTextEditLookupData> lookupData_;
  std::string savedText_;
  TImeMode imeMode_ = imDontCare;
  std::string imeName_;
};

class TkxTextEdit : public TkxCustomTextEdit {
  PR_CLASS(TkxTextEdit, TkxCustomTextEdit)

 public:
  explicit TkxTextEdit(TComponent* AOwner) : TkxCustomTextEdit(AOwner, false, &TkxTextEditProperties::Create) {}

  TkxTextEditProperties* Properties() const { return static_cast<TkxTextEditProperties*>(TkxCustomEdit::Properties()); }
  void SetProperties(TkxTextEditProperties* Value) { Properties()->Assign(Value); }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxTextEditProperties::Create; }
};
