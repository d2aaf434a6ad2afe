/*
 * Handles keys, caret moves and pastes for a fixed-width mask, where an index into the displayed
 * text is also a position in mask_. The handlers read the selection from the edit, change single
 * characters through ReplaceAt, which keeps the text's length, and step over literals with
 * SkipLiterals. A handler answers false when it has dealt with the key itself; with Shift held,
 * the caret keys answer true and leave the selecting to the text edit. BeginPaste must run before
 * AfterPaste, which works out the caret from pasteSelStart_.
 */
#include "controls/editors/mask_edit/kx_mask_edit_standard_mode.h"

#include <algorithm>

#include "controls/editors/mask_edit/kx_mask_edit.h"
#include "platform/core/variant/variant.h"
#include "platform/user/input/virtual_keys.h"

bool TkxMaskEditStandardMode::IsLiteralAt(Integer Position) const {
  return Position >= 0 && Position < mask_.Count() &&
         dynamic_cast<const TkxStandardMaskLiteralItem*>(&mask_.PositionItems(Position)) != nullptr;
}

// Ends at either edge because IsLiteralAt is false outside the mask, so the result can be -1 or
// the position count; callers must check it before use.
Integer TkxMaskEditStandardMode::SkipLiterals(Integer Position, Integer Step) const {
  while (IsLiteralAt(Position)) Position += Step;
  return Position;
}

void TkxMaskEditStandardMode::ApplyEditMask(const std::string& Mask) {
  editMaskText_ = Mask;
  if (TkxCustomMaskEditProperties::IsMaskEmpty(Mask)) return mask_.Clear();
  mask_.SetMask(Mask);
  // Without a usable edit the flag stays set until Reformat, which clears it and writes the mask's
  // empty value once.
  refreshPending_ = !HasUsableEdit();
}

std::string TkxMaskEditStandardMode::GetFormattedText(const std::string& Text, bool TextHasLiterals) {
  std::string result = Text;
  mask_.Format(result, true, TextHasLiterals);
  return result;
}

std::string TkxMaskEditStandardMode::FormatText(const std::string& Text, bool TextHasLiterals) {
  std::string result = Text;
  if (mask_.Count() == 0) return result;
  mask_.Format(result, GetActiveProperties()->CharCase() == ecNormal, TextHasLiterals);
  mask_.GetValueText(result);
  return result;
}

bool TkxMaskEditStandardMode::FitsWhole(const std::string& Text, bool TextHasLiterals) {
  if (mask_.Count() == 0) return true;
  if (!TextHasLiterals) return mask_.HoldsValueWhole(Text, GetActiveProperties()->CharCase() == ecNormal);
  std::string masked = Text;
  return mask_.FormatWhole(masked, true, true);
}

bool TkxMaskEditStandardMode::PasteFitsWhole(const std::string& Text) {
  if (mask_.Count() == 0) return true;
  std::string pasted = Edit()->GetDisplayedText();
  // replace throws when its start lies past the end, hence the clamp. With "12-34", start 3 and
  // "56" the candidate is "12-56", and characters 3 up to 5 are the ones that must find a
  // position.
  const std::size_t start = std::min<std::size_t>(std::size_t(Edit()->SelStart()), pasted.size());
  pasted.replace(start, Text.size(), Text);   // BeginPaste selects as many characters as are pasted
  return mask_.FormatWhole(pasted, true, true, start, start + Text.size());
}

bool TkxMaskEditStandardMode::IsFullValidText(const std::string& Text) {
  std::string copy = Text;
  if (mask_.IsValid(copy)) return true;
  return GetActiveProperties()->IgnoreMaskBlank() && Text == GetFormattedText(std::string(), false);
}

bool TkxMaskEditStandardMode::IsCaretAtStart() {
  const Integer firstEditable = SkipLiterals(0, 1);
  const Integer selStart = Edit()->SelStart();
  // Leading literals count as the start: in "(12)" both 0 and 1 qualify. A wider selection
  // qualifies only with the caret at its left end.
  return firstEditable >= selStart && (Edit()->SelLength() < 2 || Edit()->GetCaretCharIndex() == selStart);
}

bool TkxMaskEditStandardMode::IsCaretAtEnd() {
  return Edit()->SelStart() == Integer(Edit()->GetDisplayedText().size());
}

void TkxMaskEditStandardMode::SyncSelection() {
  TkxCustomMaskEdit* edit = Edit();
  if (edit == nullptr || !edit->HandleAllocated() || !edit->IsMasked() || edit->SelLength() != 0) return;
  edit->SetSelLengthInternally(1);
}

void TkxMaskEditStandardMode::UpdateEditValueFromMask() {
  TkxMaskEditCustomMode::UpdateEditValueFromMask();
  SyncSelection();
}

void TkxMaskEditStandardMode::Reformat() {
  if (!refreshPending_ || Edit() == nullptr) return;
  refreshPending_ = false;
  Edit()->AssignEditValueQuietly(Variant(mask_.GetEmptyValue()));
}

char TkxMaskEditStandardMode::GetBlankChar(Integer) { return mask_.BlankChar(); }

// --- Editing ---

void TkxMaskEditStandardMode::ReplaceAt(Integer Position, char Ch) {
  TkxCustomMaskEdit* edit = Edit();
  std::string text = edit->GetDisplayedText();
  if (Position < 0 || Position >= Integer(text.size())) return;
  const Integer selStart = edit->SelStart();
  text[std::size_t(Position)] = Ch;
  edit->WriteDisplayedText(text);
  edit->SetSelStart(selStart);
}

bool TkxMaskEditStandardMode::PressDelete() {
  const Integer selStart = Edit()->SelStart();
  const Integer selEnd = selStart + Edit()->SelLength();
  // Both bounds are taken before the loop, since ReplaceAt rewrites the text and sets the
  // selection start on each pass.
  for (Integer position = selStart; position < selEnd; ++position) {
    if (IsLiteralAt(position)) continue;
    const char blank = GetBlankChar(position);
    if (blank != '\0') ReplaceAt(position, blank);
  }
  return false;
}

bool TkxMaskEditStandardMode::PressBackspace() {
  // PressDelete reads the selection afresh, so it blanks the character PressLeft moved to. In
  // "12-34" with the caret at 3, the move skips the literal to 1 and the "2" is blanked. A wider
  // selection is blanked where it stands.
  if (Edit()->SelLength() <= 1) PressLeft();
  PressDelete();
  return false;
}

bool TkxMaskEditStandardMode::PressEnd() {
  if (Edit()->ShiftHeld()) return true;
  Edit()->SetSelStart(Integer(Edit()->GetDisplayedText().size()));
  return false;
}

bool TkxMaskEditStandardMode::PressHome() {
  if (Edit()->ShiftHeld()) return true;
  Edit()->SetSelStart(0);
  if (IsLiteralAt(0)) PressRight();
  return false;
}

bool TkxMaskEditStandardMode::PressLeft() {
  TkxCustomMaskEdit* edit = Edit();
  if (!edit->ShiftHeld()) return PressLeftWithoutShift();
  if (edit->SelLength() == 1) {
    // The overwrite block becomes a caret after its character; the text edit then selects leftwards.
    edit->SetSelStartInternally(edit->SelStart() + 1);
    edit->SendKeyDown(VK_LEFT);
    edit->SendKeyDown(VK_LEFT);
  }
  return true;
}

bool TkxMaskEditStandardMode::PressLeftWithoutShift() {
  TkxCustomMaskEdit* edit = Edit();
  const Integer selStart = edit->SelStart();
  const Integer selLength = edit->SelLength();
  const Integer length = Integer(edit->GetDisplayedText().size());
  if (selLength < 2) {
    const Integer target = SkipLiterals(selStart - 1, -1);
    // A target of -1 means only literals lie to the left, and the caret stays.
    if (target >= 0) edit->SetSelStart(target);
    return false;
  }
  // Here last is the position just after the selection, pulled back to the final character at the
  // end of the text. The caret goes to the first editable position from selStart: selecting 2 and
  // 3 in "12-34" gives offset 1 and caret 3. If there are only literals, it stays at selStart, or
  // goes behind the text when the selection reaches the end.
  Integer last = selStart + selLength;
  if (last >= length) --last;
  last = std::max<Integer>(last, 0);
  bool allLiterals = true;
  for (Integer position = selStart; position <= last && allLiterals; ++position) allLiterals = IsLiteralAt(position);
  Integer offset = 0;
  if (allLiterals) {
    offset = selStart + selLength < length ? 0 : last - selStart + 1;
  } else {
    offset = SkipLiterals(selStart, 1) - selStart;
  }
  edit->SetSelStartInternally(0);
  edit->SetSelStart(selStart + offset);
  return false;
}

bool TkxMaskEditStandardMode::PressRight() {
  TkxCustomMaskEdit* edit = Edit();
  if (!edit->ShiftHeld()) return PressRightWithoutShift();
  // Drops the overwrite block to a bare caret, so that the text edit's own Shift selection starts
  // from the character's left side.
  if (edit->SelLength() == 1 && edit->GetCaretCharIndex() == edit->SelStart()) edit->SetSelLengthInternally(0);
  return true;
}

bool TkxMaskEditStandardMode::PressRightWithoutShift() {
  TkxCustomMaskEdit* edit = Edit();
  const Integer selStart = edit->SelStart();
  const Integer selLength = edit->SelLength();
  const Integer length = Integer(edit->GetDisplayedText().size());
  if (selLength < 2) {
    const Integer target = SkipLiterals(selStart + 1, 1);
    // A target equal to length is allowed and puts the caret behind the last character, where
    // PressChar takes nothing.
    if (target <= length) edit->SetSelStart(target);
    return false;
  }
  Integer end = selStart + selLength;
  if (end < length) {
    // Counts the literals closing the selection so the caret lands on its last editable character:
    // selecting 0 to 2 in "12-34" gives run 1 and caret 1. If all are literals, run returns to 0
    // and the last selected one is used.
    Integer run = 0;
    while (end - 1 - run >= selStart && IsLiteralAt(end - 1 - run)) ++run;
    if (end - 1 - run < selStart) run = 0;
    end -= 1 + run;
  }
  edit->SetSelStartInternally(0);
  edit->SetSelStart(end);
  return false;
}

bool TkxMaskEditStandardMode::PressChar(char& Key) {
  TkxCustomMaskEdit* edit = Edit();
  const Integer length = Integer(edit->GetDisplayedText().size());
  const Integer selStart = edit->SelStart();
  if (length == 0 || selStart >= length) return false;
  if (IsLiteralAt(selStart)) {
    // With Shift held PressRight would not move past the literal. The key is tried again only if
    // the caret moved, which keeps the recursion finite: "5" typed on the dash of "12-34" replaces
    // the "3".
    edit->SetShiftHeld(false);
    if (edit->SelLength() > 1) PressDelete();
    PressRight();
    if (edit->SelStart() != selStart) PressChar(Key);
    return false;
  }
  // Both checks come before the deletion, so a refused key leaves the selected text as it was.
  if (!mask_.PositionItems(selStart).Check(Key) || !edit->CanEnterChar(Key, selStart + 1)) return false;
  if (Key == '\0') {
    BeepIfAllowed();
    return false;
  }
  if (edit->SelLength() > 1) PressDelete();
  ReplaceAt(selStart, Key);
  edit->SetShiftHeld(false);
  PressRight();
  return false;
}

// --- Paste ---

void TkxMaskEditStandardMode::BeginPaste() {
  pasteSelStart_ = Edit()->SelStart();
  Edit()->SetSelLengthInternally(PasteLength);
}

void TkxMaskEditStandardMode::AfterPaste() {
  TkxCustomMaskEdit* edit = Edit();
  const Integer last = Integer(edit->GetDisplayedText().size()) - 1;
  // Stays on the last character when the paste reaches the end: start 3 and length 2 in a text of
  // 5 give 4, not 5. An empty text gives 0.
  const Integer caret = std::max<Integer>(std::min(pasteSelStart_ + PasteLength, last), 0);
  edit->SetSelStart(caret);
  if (!IsLiteralAt(caret)) return;
  edit->SetShiftHeld(false);
  PressRight();
}
