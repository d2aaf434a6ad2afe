// TCustomMaskEdit and TMaskEdit: a single-line edit whose input follows an edit mask
// (parsed_mask.h for the mask language).
//
// While EditMask is not empty the window's text is the masked text (EditText): exactly one byte per
// mask position, literals in place, the blank character where nothing was typed; the window's
// length limit is the mask's width.  Text is the value (blanks as spaces, literals only when the
// mask saves them); setting it fits the value into the mask.  Input overwrites: the character at
// the caret is selected, typing replaces it and moves on to the next editable position, the caret
// keys skip literals, Delete, Backspace and cut blank positions instead of removing them, paste
// types the clipboard text from the caret, whole or not at all.  Refused input beeps.  Every
// change is one EM_REPLACESEL (one EN_CHANGE, one undo step).
//
// A value (Text) or masked text (EditText) the mask cannot hold whole (ParsedMask::HoldsValue,
// HoldsMasked: a character refused or past the last position) is held and shown as it was given,
// never fitted into the mask: the control is marked (IsTextOutsideMask, its text drawn red) and
// Text gives it back whole.  Moving the caret keeps it; the person's first change (a character the
// mask takes at its first editable position, Delete, Backspace, a paste that fits, a cut or clear
// of a selection) starts from the mask's empty text, and the mark goes; the window's undo of that
// change brings the text back marked.  A refused character or paste beeps and changes nothing.
//
// Leaving the control (CM_EXIT) validates a modified text: an incomplete one puts the focus back,
// selects the first wrong position, beeps and raises EDBEditError; Escape puts back the text the
// control had when it got the focus (marked again when it was).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/runtime/exceptions.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/edit/parsed_mask.h"

PR_DECLARE_EXCEPTION(EDBEditError, Exception);

class TCustomMaskEdit : public TCustomEdit {
  PR_CLASS(TCustomMaskEdit, TCustomEdit)

 public:
  explicit TCustomMaskEdit(TComponent* AOwner);

  // What the control holds: its window's text and whether that text lies outside the mask.
  struct THeldText {
    std::string EditText;
    bool OutsideMask = false;
    bool operator==(const THeldText&) const = default;
  };

  const std::string& EditMask() const { return editMask_; }
  void SetEditMask(const std::string& Value);
  bool IsMasked() const { return !editMask_.empty(); }
  std::string EditText() const { return GetText(); }
  void SetEditText(const std::string& Value);
  std::string Text() const;
  void SetText(const std::string& Value);
  // The control holds a text its mask cannot hold whole, as it was given (the mark).
  bool IsTextOutsideMask() const { return outsideMask_; }
  THeldText HeldText() const { return {EditText(), outsideMask_}; }
  // Shows Held again: an EditText fitted into the mask, or a text outside the mask as it is.
  void SetHeldText(const THeldText& Held);

  virtual void ValidateEdit();
  // ValidateEdit would pass: no mask, an unmodified text or a complete one.
  bool EditIsValid();
  virtual void Reset();

  void Dispatch(TMessage& Message) override;

 protected:
  Integer WindowMaxLength() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  virtual bool EditCanModify() { return true; }
  virtual void ValidateError();
  // Selects the character at Pos (the overwrite caret); at the end, an empty selection there.
  void SetCursor(Integer Pos);
  // Widens an empty selection of the focused control to the overwrite caret.
  void CheckCursor();
  // Types Text from the selection start as a paste does (the selection blanked first), whole or
  // not at all: a character that cannot be typed or one past the last position refuses it with a
  // beep and nothing changes.
  void PasteText(std::string_view Text);

 private:
  struct Selection {
    int start, end;
  };
  Selection GetSelection();
  // The masked text and selection a change starts from: the window's, or, for a text outside the
  // mask, the mask's empty text with the first editable position selected.
  std::string TextToChange(Selection& Sel);
  // Holds Value as given, outside the mask, in the window (no mask positions, the mark on).
  void HoldOutsideMask(const std::string& Value);
  bool CanModify();
  void ArrowKey(Word Key, TShiftState Shift);
  void HomeEndKey(Word Key, TShiftState Shift);
  void DeleteKey(Word Key);
  void CharKey(char Key);
  void BlankSelection();
  // Puts Masked into the window by replacing the bytes that differ from EditText.
  void Apply(const std::string& Masked);
  void CMEnter(TMessage& Message);
  void CMExit(TMessage& Message);
  void WMPaste(TMessage& Message);
  void WMCut(TMessage& Message);
  void WMClear(TMessage& Message);
  void WMLButtonUp(TMessage& Message);
  void WMUndo(TMessage& Message);

  std::string editMask_;
  edit::ParsedMask mask_;
  THeldText oldValue_;      // what the control held when the focus came
  bool outsideMask_ = false;   // the window's text lies outside the mask (IsTextOutsideMask)
  bool undoOutsideMask_ = false;   // the text the window's undo brings back lies outside the mask
  bool reEnter_ = false;    // the focus comes back after a failed validation
  int cursor_ = -1;         // the position SetCursor selected, -1 once Shift or the mouse moved on
};

class TMaskEdit : public TCustomMaskEdit {
  PR_CLASS(TMaskEdit, TCustomMaskEdit)

 public:
  explicit TMaskEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {}
};
