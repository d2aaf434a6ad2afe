/*
 * Types, skips and deletes the characters a regular expression forces together with the typed
 * character before them. Head (text left of the caret), tail (text right of it) and the automaton
 * must agree; the automaton's two callbacks record what it added or removed, and those records
 * give the number of characters to move, send or delete. The editing keys first synchronise with
 * the caret and then clear the records, because synchronising fills them too. Inherited work that
 * goes character by character runs with auto-complete off. After an edit the tail is tested again
 * and either completed or cut.
 */
#include "controls/editors/mask_edit/kx_mask_edit_reg_expr_ex_mode.h"

#include <algorithm>

#include "controls/editors/mask_edit/kx_mask_edit.h"
#include "platform/core/variant/variant.h"
#include "platform/user/input/virtual_keys.h"

TkxMaskEditRegExprExMode::TkxMaskEditRegExprExMode(TkxCustomMaskEdit* AEdit, TkxCustomMaskEditProperties* AProperties)
    : TkxMaskEditRegExprMode(AEdit, AProperties) {
  // The handlers must be in place before auto-complete goes on, since switching it on can already
  // report forced characters. The final ClearForced drops such reports.
  expression_->OnForcedCharRemoved = [this] { ++removedCount_; };
  expression_->OnForcedCharAdded = [this](char Ch) { addedChars_ += Ch; };
  expression_->SetAutoComplete(true);
  ClearForced();
}

void TkxMaskEditRegExprExMode::ClearForced() {
  addedChars_.clear();
  removedCount_ = 0;
}

// The inherited operations count one automaton step per character, which holds only while
// auto-complete is off. Switching it on again may run the automaton past the end of the head, so
// that advance is undone and its record dropped.
template <class F>
void TkxMaskEditRegExprExMode::WithoutAutoComplete(F Operation) {
  expression_->SetAutoComplete(false);
  Operation();
  ClearForced();
  expression_->SetAutoComplete(true);
  if (addedChars_.empty()) return;
  expression_->StepBack();
  ClearForced();
}

void TkxMaskEditRegExprExMode::ApplyEditMask(const std::string& Mask) {
  ClearForced();
  TkxMaskEditRegExprMode::ApplyEditMask(Mask);
  // Reached only when the mask was accepted, as the base throws otherwise. Without a usable edit
  // the forced prefix cannot be shown yet, so Reformat does it later.
  refreshPending_ = !HasUsableEdit();
}

// Works on a separate automaton, so the live one keeps its place at the end of the head. The
// handler is attached before auto-complete goes on, because that switch is what reports the
// prefix. Without a compiled expression the prefix is empty.
std::string TkxMaskEditRegExprExMode::ForcedPrefix() const {
  TkxRegExpr probe;
  probe.SetCaseInsensitive(expression_->CaseInsensitive());
  if (!CompileCopy(probe)) return std::string();
  std::string prefix;
  probe.OnForcedCharAdded = [&prefix](char Ch) { prefix += Ch; };
  probe.SetAutoComplete(true);
  return prefix;
}

// When this returns True the automaton stands after the forced characters. The caller must either
// add them to the head, as KeepForcedPrefix does, or step back, as PressDelete does.
bool TkxMaskEditRegExprExMode::ForcesCharsHere() {
  ClearForced();
  expression_->SetAutoComplete(false);
  expression_->SetAutoComplete(true);
  return !addedChars_.empty();
}

std::string TkxMaskEditRegExprExMode::GetFormattedText(const std::string& Text, bool TextHasLiterals) {
  if (!expression_->IsReady()) return std::string();
  // Text may already contain forced characters, so it is fed with auto-complete off. Switching on
  // afterwards reports only what follows the end: where a dash must follow two digits, "12" gives
  // "12-". This moves the live automaton away from the head.
  expression_->SetAutoComplete(false);
  ClearForced();
  const std::string taken = TkxMaskEditRegExprMode::GetFormattedText(Text, TextHasLiterals);
  expression_->SetAutoComplete(true);
  return taken + addedChars_;
}

// Empty text is not valid as such, unlike in the base: it passes when there is no forced prefix,
// when IgnoreMaskBlank is set or when the expression is complete at its start.
bool TkxMaskEditRegExprExMode::IsFullValidText(const std::string& Text) {
  if (Text == ForcedPrefix()) return true;
  TkxRegExpr probe;
  probe.SetCaseInsensitive(expression_->CaseInsensitive());
  if (!CompileCopy(probe)) return false;
  for (char ch : Text) {
    if (!probe.Advance(ch)) return false;
  }
  return GetActiveProperties()->IgnoreMaskBlank() || probe.IsComplete();
}

void TkxMaskEditRegExprExMode::Reformat() {
  if (!refreshPending_ || Edit() == nullptr) return;
  // Cleared before the assignment, so a Reformat reached from within it returns at once.
  refreshPending_ = false;
  Edit()->AssignEditValueQuietly(Variant(ForcedPrefix()));
}

void TkxMaskEditRegExprExMode::SyncWithText(const std::string& Text) {
  // Text holds its forced characters already; with auto-complete on they would be entered once by
  // the automaton and again by this loop. What is forced after the end joins the head, and the
  // synchronisation then moves the split back to the caret.
  expression_->SetAutoComplete(false);
  expression_->Restart();
  for (char ch : Text) expression_->Advance(ch);
  ClearForced();
  expression_->SetAutoComplete(true);
  headText_ = Text + addedChars_;
  tailText_.clear();
  if (HasUsableEdit()) {
    resyncNeeded_ = true;
    SyncHeadTailEx();
  }
  PasteLength = 0;
}

// --- Steps over forced runs ---

void TkxMaskEditRegExprExMode::StepForwardEx() {
  if (tailText_.empty()) return;
  ClearForced();
  char ch = tailText_.front();
  expression_->Advance(ch);
  // One character plus the run it forces, limited to what the tail holds. With tail "2-34" and a
  // forced dash after the 2, count is 2: the head gains "2-" and "34" remains.
  const std::size_t count = std::min(1 + addedChars_.size(), tailText_.size());
  headText_ += tailText_.substr(0, count);
  tailText_.erase(0, count);
}

void TkxMaskEditRegExprExMode::StepBackEx() {
  if (headText_.empty()) return;
  ClearForced();
  expression_->StepBack();
  std::size_t count = std::min(std::size_t(removedCount_) + 1, headText_.size());
  // Back at the start of the expression nothing may remain in the head, whatever number was
  // reported.
  if (expression_->AtStart()) count = headText_.size();
  tailText_.insert(0, headText_.substr(headText_.size() - count));
  headText_.erase(headText_.size() - count);
}

void TkxMaskEditRegExprExMode::SyncHeadTailEx() {
  TkxCustomMaskEdit* edit = Edit();
  const std::string text = edit->GetDisplayedText();
  if (edit->HandleAllocated() && headText_.empty() && tailText_.empty() && !text.empty()) {
    tailText_ = text;
    expression_->Restart();
    resyncNeeded_ = true;
  }
  // The selection lives in the window: without one (an editor not yet placed on a form) the
  // resynchronisation waits for the next change with a window.
  if (!resyncNeeded_ || !edit->HandleAllocated()) return;
  resyncNeeded_ = false;
  const auto start = std::size_t(std::max<Integer>(edit->SelStart(), 0));
  // Taken before the caret is moved below, so it still describes the user's selection.
  const auto end = start + std::size_t(std::max<Integer>(edit->SelLength(), 0));
  bool caretMoved = false;
  while (headText_.size() < start && !tailText_.empty()) {
    StepForwardEx();
    if (headText_.size() > start) {
      // The caret stood inside a forced run: it goes before the step that holds it.
      StepBackEx();
      caretMoved = true;
      break;
    }
  }
  while (headText_.size() > start) {
    StepBackEx();
    caretMoved = caretMoved || headText_.size() < start;
  }
  if (caretMoved) edit->SetSelStartInternally(Integer(headText_.size()));
  if (end == start) return;
  while (headText_.size() < end && !tailText_.empty()) StepForwardEx();
  // The end of the selection has been widened to a whole step. In "12-34" with a forced dash,
  // selecting only the 2 gives start 1 and end 2; the head runs on to "12-", so this is 3, and
  // after stepping back to 1 the length becomes 2.
  const std::size_t head = headText_.size();
  // The selection is taken without moving the automaton: step back to its start again.
  while (headText_.size() > std::size_t(edit->SelStart())) StepBackEx();
  edit->SetSelLengthInternally(Integer(head - headText_.size()));
}

// --- Selections ---

void TkxMaskEditRegExprExMode::TakeSelection() {
  WithoutAutoComplete([this] { TkxMaskEditRegExprMode::TakeSelection(); });
}

void TkxMaskEditRegExprExMode::PutSelectionBack() {
  WithoutAutoComplete([this] { TkxMaskEditRegExprMode::PutSelectionBack(); });
}

// Expects TakeSelection to have run, so that the head is empty when the selection began at 0. With
// prefix "ID-" and all of "ID-45" selected, the head becomes "ID-", the tail "45", and the
// selection starts at 3 with length 2. The callers then start over; the start is no longer 0, so
// this cannot repeat.
bool TkxMaskEditRegExprExMode::KeepForcedPrefix() {
  TkxCustomMaskEdit* edit = Edit();
  if (edit->SelStart() != 0 || !ForcesCharsHere()) return false;
  const std::string prefix = addedChars_;
  ClearForced();
  const std::string taken = takenSelection_;
  takenSelection_.clear();
  headText_ = prefix;
  tailText_ = taken.substr(std::min(prefix.size(), taken.size())) + tailText_;
  const Integer length = Integer(taken.size()) - Integer(prefix.size());
  edit->SetSelStartInternally(Integer(prefix.size()));
  edit->SetSelLengthInternally(std::max<Integer>(length, 0));
  return true;
}

// Must be entered with auto-complete off and a tail that fits. It walks to the end of the tail,
// collects what is forced there and types it, then returns to the head.
void TkxMaskEditRegExprExMode::RestoreForcedTail() {
  TkxCustomMaskEdit* edit = Edit();
  ClearForced();
  Integer caret = edit->SelStart();
  for (char ch : tailText_) {
    expression_->Advance(ch);
    // The caret follows along because SendChar below types at the caret.
    edit->SetSelStartInternally(++caret);
  }
  expression_->SetAutoComplete(true);
  const std::string forced = addedChars_;
  for (char ch : forced) {
    tailText_ += ch;
    edit->SendChar(ch);
  }
  expression_->SetAutoComplete(false);
  // Auto-complete is off again, so one step back undoes one character, including those just
  // appended.
  for (std::size_t i = 0; i < tailText_.size(); ++i) expression_->StepBack();
  edit->SetSelStartInternally(Integer(headText_.size()));
  ClearForced();
}

void TkxMaskEditRegExprExMode::CheckTailAfterEdit() {
  // The tail spells out its forced characters, so it has to be tested one character at a time.
  expression_->SetAutoComplete(false);
  if (TailFits()) RestoreForcedTail();
  else DropTail();
  ClearForced();
  expression_->SetAutoComplete(true);
  // Switching on again may force what follows the head: that is the tail's business.
  if (!addedChars_.empty()) expression_->StepBack();
  ClearForced();
}

// --- Keys ---

bool TkxMaskEditRegExprExMode::PressChar(char& Key) {
  SyncHeadTailEx();
  ClearForced();
  if (Edit()->SelLength() > 0) {
    TakeSelection();
    if (KeepForcedPrefix()) return PressChar(Key);
  }
  char ch = Key;
  // Nothing has been sent to the edit yet, so a refusal only has to restore head, tail and
  // automaton.
  if (!expression_->Advance(ch)) {
    if (!takenSelection_.empty()) PutSelectionBack();
    takenSelection_.clear();
    BeepIfAllowed();
    return false;
  }
  takenSelection_.clear();
  const std::string forced = addedChars_;
  headText_ += ch;
  headText_ += forced;
  // The mode types everything itself and returns False, which keeps the text edit from typing the
  // key as well. The text must be in the edit before the tail is checked, since DropTail works on
  // the displayed text.
  Edit()->SendChar(ch);
  for (char typed : forced) Edit()->SendChar(typed);
  CheckTailAfterEdit();
  return false;
}

bool TkxMaskEditRegExprExMode::PressBackspace() {
  SyncHeadTailEx();
  ClearForced();
  TkxCustomMaskEdit* edit = Edit();
  if (edit->SelLength() > 0) {
    TakeSelection();
    if (KeepForcedPrefix()) return PressBackspace();
    takenSelection_.clear();
    edit->SendChar('\b');
    CheckTailAfterEdit();
    return false;
  }
  if (headText_.empty()) return false;
  expression_->StepBack();
  // With prefix "ID-" and the caret at 3, the step back reports three removed characters, equal to
  // the caret position. A single typed character at the start reports none against caret 1 and is
  // deleted normally. Feeding the first character again restores the prefix.
  if (expression_->AtStart() && edit->SelStart() == removedCount_) {
    // Only the forced prefix stands before the caret: it stays.
    char first = headText_.front();
    expression_->Advance(first);
    ClearForced();
    BeepIfAllowed();
    return false;
  }
  const std::size_t count = std::min(std::size_t(removedCount_) + 1, headText_.size());
  headText_.erase(headText_.size() - count);
  for (std::size_t i = 0; i < count; ++i) edit->SendChar('\b');
  CheckTailAfterEdit();
  return false;
}

bool TkxMaskEditRegExprExMode::PressDelete() {
  SyncHeadTailEx();
  ClearForced();
  TkxCustomMaskEdit* edit = Edit();
  if (edit->SelLength() > 0) {
    TakeSelection();
    if (KeepForcedPrefix()) return PressDelete();
    takenSelection_.clear();
    edit->SendKeyDown(VK_DELETE);
    CheckTailAfterEdit();
    return false;
  }
  if (tailText_.empty()) return false;
  if (edit->SelStart() == 0 && ForcesCharsHere()) {
    // The forced prefix stays.
    expression_->StepBack();
    ClearForced();
    BeepIfAllowed();
    return false;
  }
  char ch = tailText_.front();
  // Advancing is only a way to learn how long the forced run after this character is; the step
  // back below returns the automaton to the end of the head.
  expression_->Advance(ch);
  const std::size_t count = std::min(1 + addedChars_.size(), tailText_.size());
  for (std::size_t i = 0; i < count; ++i) edit->SendKeyDown(VK_DELETE);
  tailText_.erase(0, count);
  expression_->StepBack();
  CheckTailAfterEdit();
  return false;
}

bool TkxMaskEditRegExprExMode::PressEnd() {
  ClearForced();
  // The base feeds the whole tail character by character, forced ones included.
  WithoutAutoComplete([this] { TkxMaskEditRegExprMode::PressEnd(); });
  return true;
}

void TkxMaskEditRegExprExMode::DblClickSelect() {
  WithoutAutoComplete([this] { TkxMaskEditRegExprMode::DblClickSelect(); });
}

bool TkxMaskEditRegExprExMode::PressHome() {
  SyncHeadTailEx();
  ClearForced();
  return TkxMaskEditRegExprMode::PressHome();
}

bool TkxMaskEditRegExprExMode::PressLeft() {
  SyncHeadTailEx();
  ClearForced();
  TkxCustomMaskEdit* edit = Edit();
  // A selection collapses to its left end, where the head already ends.
  if (edit->SelLength() > 0 && !edit->ShiftHeld()) return true;
  if (headText_.empty()) return true;
  TkxMaskEditRegExprMode::PressLeft();
  Integer count = removedCount_;
  const Integer selStart = edit->SelStart();
  // The text edit still performs its own Left because of the True result. Behind a forced prefix
  // of three, three removals are reported, so two keys are sent and the edit's own makes three.
  // Behind "12-" one removal is reported: one key skips the dash, the edit's own skips the 2.
  if (expression_->AtStart() && count == (selStart != 0 ? selStart : edit->SelLength())) --count;
  for (Integer i = 0; i < count && !headText_.empty(); ++i) {
    tailText_.insert(tailText_.begin(), headText_.back());
    headText_.pop_back();
    edit->SendKeyDown(VK_LEFT);
  }
  ClearForced();
  return true;
}

bool TkxMaskEditRegExprExMode::PressRight() {
  SyncHeadTailEx();
  ClearForced();
  TkxCustomMaskEdit* edit = Edit();
  if (edit->SelLength() > 0 && !edit->ShiftHeld()) {
    // The base steps once per selected character, so forced characters must not be skipped in
    // addition.
    WithoutAutoComplete([this] { TkxMaskEditRegExprMode::PressRight(); });
    return true;
  }
  TkxMaskEditRegExprMode::PressRight();
  // The base has moved one character and the edit's own Right will pass it; only the forced run
  // behind it needs extra keys.
  const std::size_t count = std::min(addedChars_.size(), tailText_.size());
  headText_ += tailText_.substr(0, count);
  tailText_.erase(0, count);
  for (std::size_t i = 0; i < count; ++i) edit->SendKeyDown(VK_RIGHT);
  ClearForced();
  return true;
}
