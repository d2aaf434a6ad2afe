/*
 * Checks typing against a regular expression by keeping an automaton at the caret: the head is the
 * text it has been fed, the tail the text still to its right. An editing key synchronises with the
 * caret, takes the selection out, steps the automaton and then tests whether the tail can still
 * follow; a tail that cannot is cut. A True result lets the text edit carry out the key itself,
 * while False means the key was refused or the mode has already done the editing. Head, tail and
 * automaton must therefore be changed together.
 */
#include "controls/editors/mask_edit/kx_mask_edit_reg_expr_mode.h"

#include <algorithm>

#include "controls/editors/mask_edit/kx_mask_edit.h"
#include "controls/editors/masks/kx_reg_expr_errors.h"
#include "controls/foundation/classes/kx_classes.h"
#include "platform/classes/streams/string_stream.h"
#include "platform/user/input/virtual_keys.h"

namespace {

inline constexpr TResStringRec sRegExprErrors = {64882, "Regular expression errors:"};

}  // namespace

TkxMaskEditRegExprMode::TkxMaskEditRegExprMode(TkxCustomMaskEdit* AEdit, TkxCustomMaskEditProperties* AProperties)
    : TkxMaskEditCustomMode(AEdit, AProperties), expression_(std::make_unique<TkxRegExpr>()) {
  ApplyCaseInsensitive();
}

void TkxMaskEditRegExprMode::ApplyCaseInsensitive() {
  expression_->SetCaseInsensitive(GetActiveProperties()->CaseInsensitive());
}

void TkxMaskEditRegExprMode::ApplyEditMask(const std::string& Mask) {
  // Stored before compiling, so it holds the new mask even when compiling throws. CompileCopy
  // compiles from this text.
  editMaskText_ = Mask;
  if (TkxCustomMaskEditProperties::IsMaskEmpty(Mask)) return expression_->Discard();
  TStringStream source(Mask);
  try {
    expression_->Compile(&source);
  } catch (const EkxRegExprError& error) {
    // All errors are gathered into one message, each on a line of its own.
    std::string message = LoadResStringOrReplacement(&sRegExprErrors);
    for (Integer i = 0; i < error.Errors().Count(); ++i) message += "\r\n" + error.Errors().Items(i).FullText();
    throw EkxMaskEditError(message);
  }
}

// Gives a caller its own automaton to test with, leaving the live one at the caret. Case
// insensitivity is not copied; callers set it before calling.
bool TkxMaskEditRegExprMode::CompileCopy(TkxRegExpr& Other) const {
  if (!expression_->IsReady()) return false;
  TStringStream source(editMaskText_);
  Other.Compile(&source);
  return true;
}

std::string TkxMaskEditRegExprMode::GetFormattedText(const std::string& Text, bool) {
  if (!expression_->IsReady()) return std::string();
  // Uses the live automaton, which afterwards stands at the end of this text and not of the head.
  expression_->Restart();
  return expression_->AdvanceText(Text);
}

// Asks only whether every character is taken, not whether the expression is complete: for a mask
// of four digits "12" fits, while "12a" does not.
bool TkxMaskEditRegExprMode::FitsWhole(const std::string& Text, bool) {
  if (!expression_->IsReady()) return true;
  expression_->Restart();
  return expression_->AdvanceText(Text).size() == Text.size();
}

// Empty text counts as valid. Other text must be taken whole and, unless IgnoreMaskBlank is set,
// must also complete the expression.
bool TkxMaskEditRegExprMode::IsFullValidText(const std::string& Text) {
  if (Text.empty()) return true;
  TkxRegExpr probe;
  probe.SetCaseInsensitive(expression_->CaseInsensitive());
  if (!CompileCopy(probe)) return false;
  for (char ch : Text) {
    if (!probe.Advance(ch)) return false;
  }
  return GetActiveProperties()->IgnoreMaskBlank() || probe.IsComplete();
}

bool TkxMaskEditRegExprMode::IsCaretAtStart() { return Edit()->SelStart() == 0; }

bool TkxMaskEditRegExprMode::IsCaretAtEnd() {
  return Edit()->SelStart() == Integer(Edit()->GetDisplayedText().size());
}

// --- Head and tail ---

void TkxMaskEditRegExprMode::SyncHeadTail() {
  const std::string text = Edit()->GetDisplayedText();
  // Work is needed only after a resynchronisation was asked for, or when text is displayed while
  // both parts are still empty.
  if (!resyncNeeded_ && !(headText_.empty() && tailText_.empty() && !text.empty())) return;
  resyncNeeded_ = false;
  expression_->Restart();
  headText_.clear();
  tailText_ = text;
  // Limited to the text, since the loop below reads the front of the tail and must not run it
  // empty. For "1234" with the caret at 2 the head becomes "12" and the tail "34".
  const auto caret = std::min<std::size_t>(std::size_t(std::max<Integer>(Edit()->SelStart(), 0)), text.size());
  // A character the automaton refuses still moves: the head is the text left of the caret.
  while (headText_.size() < caret) {
    char ch = tailText_.front();
    expression_->Advance(ch);
    headText_ += tailText_.front();
    tailText_.erase(0, 1);
  }
}

// A trial only: the accepted characters are stepped back again, so the automaton ends where it
// began. For tail "3a" in a digit mask, one character is fed, one step is undone and the answer is
// False.
bool TkxMaskEditRegExprMode::TailFits() {
  std::size_t fed = 0;
  bool fits = true;
  for (char ch : tailText_) {
    if (!expression_->Advance(ch)) {
      fits = false;
      break;
    }
    ++fed;
  }
  for (; fed > 0; --fed) expression_->StepBack();
  return fits;
}

// Removes as many displayed characters as the tail holds, beginning Keep characters after the
// caret. The caret is put back after the text is rewritten.
void TkxMaskEditRegExprMode::DropTail(Integer Keep) {
  TkxCustomMaskEdit* edit = Edit();
  std::string text = edit->GetDisplayedText();
  const auto caret = std::min<std::size_t>(std::size_t(edit->SelStart()), text.size());
  const std::size_t from = std::min(caret + std::size_t(Keep), text.size());
  text.erase(from, tailText_.size());
  edit->WriteDisplayedText(text);
  edit->SetSelStartInternally(Integer(caret));
  tailText_.clear();
}

void TkxMaskEditRegExprMode::StepHeadBack() {
  if (headText_.empty()) return;
  expression_->StepBack();
  tailText_.insert(tailText_.begin(), headText_.back());
  headText_.pop_back();
}

void TkxMaskEditRegExprMode::StepHeadForward() {
  if (tailText_.empty()) return;
  char ch = tailText_.front();
  expression_->Advance(ch);
  // The head receives the character as displayed, not what Advance may have made of its copy. A
  // refused character moves too, so head and tail together still equal the text.
  headText_ += tailText_.front();
  tailText_.erase(0, 1);
}

void TkxMaskEditRegExprMode::FeedTail() {
  while (!tailText_.empty()) StepHeadForward();
}

// The head ends at one edge of the selection. In "1234" with "23" selected, a head "1" gives up
// nothing and the automaton stays; a head "123" loses "23" and the automaton steps back twice.
// Either way the automaton ends before the selection.
void TkxMaskEditRegExprMode::TakeSelection() {
  const auto selStart = std::size_t(Edit()->SelStart());
  const auto selLength = std::size_t(Edit()->SelLength());
  if (selStart == headText_.size()) {
    takenSelection_ = tailText_.substr(0, selLength);
    tailText_.erase(0, takenSelection_.size());
    selectionAtHeadEnd_ = true;
  } else if (headText_.size() == selStart + selLength) {
    takenSelection_ = headText_.substr(selStart);
    headText_.erase(selStart);
    for (std::size_t i = 0; i < takenSelection_.size(); ++i) expression_->StepBack();
    selectionAtHeadEnd_ = false;
  }
}

void TkxMaskEditRegExprMode::PutSelectionBack() {
  // The side matters: characters taken from the tail were never fed, those taken from the head
  // must be fed again in order.
  if (selectionAtHeadEnd_) {
    tailText_.insert(0, takenSelection_);
    return;
  }
  for (char ch : takenSelection_) {
    char fed = ch;
    expression_->Advance(fed);
    headText_ += ch;
  }
}

bool TkxMaskEditRegExprMode::Finish(bool Result) {
  // A selection left here would be put back by a later refused key.
  takenSelection_.clear();
  if (!Result) BeepIfAllowed();
  return Result;
}

// --- Keys ---

bool TkxMaskEditRegExprMode::PressChar(char& Key) {
  SyncHeadTail();
  TakeSelection();
  char ch = Key;
  if (!expression_->Advance(ch)) {
    PutSelectionBack();
    return Finish(false);
  }
  // The text edit types the character as the automaton left it.
  Key = ch;
  headText_ += Key;
  if (TailFits()) return Finish(true);
  bool result = true;
  if (!takenSelection_.empty()) {
    // The text edit would replace the selection after the tail is cut: the mode edits itself.
    Edit()->SendKeyDown(VK_DELETE);
    Edit()->SendChar(Key);
    result = false;
  }
  // Without a selection the new character is not displayed yet, so the cut starts at the caret and
  // the text edit then inserts the key.
  DropTail();
  return Finish(result);
}

bool TkxMaskEditRegExprMode::PressBackspace() {
  SyncHeadTail();
  if (Edit()->SelLength() > 0) {
    TakeSelection();
    if (TailFits()) return Finish(true);
    Edit()->SendChar('\b');
    DropTail();
    return Finish(false);
  }
  if (!headText_.empty()) {
    expression_->StepBack();
    headText_.pop_back();
    // The tail is tested only after the step back, from the position where it will follow.
    if (!TailFits()) DropTail();
  }
  return Finish(true);
}

bool TkxMaskEditRegExprMode::PressDelete() {
  SyncHeadTail();
  if (Edit()->SelLength() > 0) {
    TakeSelection();
    if (TailFits()) return Finish(true);
    Edit()->SendKeyDown(VK_DELETE);
    DropTail();
    return Finish(false);
  }
  if (!tailText_.empty()) {
    takenSelection_ = tailText_.substr(0, 1);
    // The displayed text still has this character. Deleting the 2 of "1234" leaves tail "34"; if
    // that no longer fits, the cut leaves "12" and the edit's own Delete leaves "1".
    tailText_.erase(0, 1);
    // The text edit's own Delete removes the one character kept after the caret.
    if (!TailFits()) DropTail(1);
  }
  return Finish(true);
}

bool TkxMaskEditRegExprMode::PressEnd() {
  SyncHeadTail();
  FeedTail();
  return true;
}

void TkxMaskEditRegExprMode::DblClickSelect() {
  SyncHeadTail();
  FeedTail();
}

bool TkxMaskEditRegExprMode::PressHome() {
  SyncHeadTail();
  if (headText_.empty()) return true;
  tailText_ = headText_ + tailText_;
  headText_.clear();
  // A restart replaces stepping back over each head character.
  expression_->Restart();
  return true;
}

bool TkxMaskEditRegExprMode::PressLeft() {
  SyncHeadTail();
  if (headText_.empty()) return true;
  // A selection collapses to its left end, where the head already ends.
  if (Edit()->SelLength() > 0 && !Edit()->ShiftHeld()) return true;
  StepHeadBack();
  return true;
}

bool TkxMaskEditRegExprMode::PressRight() {
  SyncHeadTail();
  if (tailText_.empty()) return true;
  const Integer selLength = Edit()->SelLength();
  if (selLength > 0 && !Edit()->ShiftHeld()) {
    // The head ends at the left edge of the selection, so these steps bring it to the right edge,
    // where the caret collapses.
    for (Integer i = 0; i < selLength; ++i) StepHeadForward();
    return true;
  }
  StepHeadForward();
  return true;
}

void TkxMaskEditRegExprMode::SyncWithText(const std::string& Text) {
  expression_->Restart();
  headText_.clear();
  tailText_ = Text;
  if (PasteLength < 1 || Text.empty()) return;
  // After a paste the head must reach the end of the pasted part: caret 2 and a paste of 3 feed
  // five characters, or fewer if the text is shorter.
  const auto fed = std::min<std::size_t>(std::size_t(Edit()->SelStart() + PasteLength), Text.size());
  for (std::size_t i = 0; i < fed; ++i) StepHeadForward();
  PasteLength = 0;
}

void TkxMaskEditRegExprMode::UpdateEditValueFromMask() {
  TkxMaskEditCustomMode::UpdateEditValueFromMask();
  if (!HasUsableEdit()) return;
  const std::string text = Edit()->GetDisplayedText();
  // Caret, head and automaton are all set to the end of the displayed text, so the next key finds
  // them in agreement.
  Edit()->SetSelStartInternally(Integer(text.size()));
  headText_ = text;
  tailText_.clear();
  expression_->Restart();
  expression_->AdvanceText(text);
}
