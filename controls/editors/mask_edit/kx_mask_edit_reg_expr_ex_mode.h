// The masked editor's mode for regular-expression masks with automatic literals (emkRegExprEx):
// the regular-expression mode with the automaton's auto-complete on, so the characters that are
// the only possible continuation (the forced characters, such as a separator or a quoted prefix)
// are typed, skipped and deleted together with the character they belong to.  A forced prefix is
// the empty value and cannot be deleted.
#pragma once

#include <string>

#include "controls/editors/mask_edit/kx_mask_edit_reg_expr_mode.h"

class TkxMaskEditRegExprExMode : public TkxMaskEditRegExprMode {
 public:
  TkxMaskEditRegExprExMode(TkxCustomMaskEdit* AEdit, TkxCustomMaskEditProperties* AProperties);
  static TkxMaskEditCustomMode* Create(TkxCustomMaskEdit* AEdit, TkxCustomMaskEditProperties* AProperties) {
    return new TkxMaskEditRegExprExMode(AEdit, AProperties);
  }

  TkxEditMaskKind GetModeKind() const override { return emkRegExprEx; }
  void ApplyEditMask(const std::string& Mask) override;
  // The forced prefix of the expression.
  std::string GetEmptyString() override { return ForcedPrefix(); }
  // The characters taken, followed by the forced characters after them.
  std::string GetFormattedText(const std::string& Text, bool TextHasLiterals) override;
  void DblClickSelect() override;
  // The forced prefix alone is valid; otherwise taken whole and complete (unless IgnoreMaskBlank).
  bool IsFullValidText(const std::string& Text) override;
  void BeginPaste() override { SyncHeadTailEx(); }
  bool PressBackspace() override;
  bool PressDelete() override;
  bool PressEnd() override;
  bool PressHome() override;
  bool PressLeft() override;
  bool PressRight() override;
  bool PressChar(char& Key) override;
  void SyncWithText(const std::string& Text) override;
  void Reformat() override;

 protected:
  void TakeSelection() override;
  void PutSelectionBack() override;

 private:
  void ClearForced();
  std::string ForcedPrefix() const;
  // Switching auto-complete off and on yields forced characters (left in AddedChars).
  bool ForcesCharsHere();
  void StepForwardEx();
  void StepBackEx();
  // Rebuilds head and tail from the caret, never splitting a forced run; the selection then
  // covers whole steps.
  void SyncHeadTailEx();
  void SyncHeadTail() override { SyncHeadTailEx(); }
  void RestoreForcedTail();
  void CheckTailAfterEdit();
  // A selection from position 0 over a forced prefix shrinks to begin after it: True when it did.
  bool KeepForcedPrefix();
  // Runs Operation with auto-complete off; on again afterwards, stepping back over what that forced.
  template <class F>
  void WithoutAutoComplete(F Operation);

  std::string addedChars_;
  Integer removedCount_ = 0;
};
