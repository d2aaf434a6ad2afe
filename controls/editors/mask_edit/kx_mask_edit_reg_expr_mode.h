// The masked editor's mode for regular-expression masks (emkRegExpr).  A regular expression has
// no fixed width: the mode keeps the editor's text split at the caret into a head (left of the
// caret, fed to the automaton) and a tail (right of it, not fed).  A character is taken only
// when the automaton takes it; an edit after which the tail can no longer follow cuts the tail
// off.  Caret movement is the text edit's; the mode follows it.
#pragma once

#include <memory>
#include <string>

#include "controls/editors/mask_edit/kx_mask_edit_mode.h"
#include "controls/editors/masks/kx_reg_expr.h"

class TkxMaskEditRegExprMode : public TkxMaskEditCustomMode {
 public:
  TkxMaskEditRegExprMode(TkxCustomMaskEdit* AEdit, TkxCustomMaskEditProperties* AProperties);
  static TkxMaskEditCustomMode* Create(TkxCustomMaskEdit* AEdit, TkxCustomMaskEditProperties* AProperties) {
    return new TkxMaskEditRegExprMode(AEdit, AProperties);
  }

  TkxEditMaskKind GetModeKind() const override { return emkRegExpr; }
  void AfterPaste() override {}
  // A failed compilation raises EkxMaskEditError "Regular expression errors:" with one line
  // (CR LF, then the error's full text) per error.
  void ApplyEditMask(const std::string& Mask) override;
  std::string GetEmptyString() override { return std::string(); }
  // The characters of Text the expression takes, in order.
  std::string GetFormattedText(const std::string& Text, bool TextHasLiterals) override;
  // The expression takes every character of Text, in order (not compiled: every text).
  bool FitsWhole(const std::string& Text, bool TextHasLiterals) override;
  void DblClickSelect() override;
  bool IsCaretAtStart() override;
  bool IsCaretAtEnd() override;
  // Empty, or taken whole (and complete unless IgnoreMaskBlank).
  bool IsFullValidText(const std::string& Text) override;
  void SyncSelection() override { resyncNeeded_ = true; }
  void BeginPaste() override {}
  bool PressBackspace() override;
  bool PressDelete() override;
  bool PressEnd() override;
  bool PressHome() override;
  bool PressLeft() override;
  bool PressRight() override;
  bool PressChar(char& Key) override;
  void SyncWithText(const std::string& Text) override;
  void UpdateEditValueFromMask() override;
  void Reformat() override {}
  std::string FormatText(const std::string& Text, bool) override { return Text; }

  // Compiles Other from this mode's mask; False when this mode's expression is not compiled.
  bool CompileCopy(TkxRegExpr& Other) const;
  // The properties' CaseInsensitive into the automaton.
  void ApplyCaseInsensitive();

 protected:
  // Cuts the selection out of the head or the tail (at the caret) into the taken selection.
  virtual void TakeSelection();
  virtual void PutSelectionBack();
  // Rebuilds head and tail from the caret when the caret moved from outside.
  virtual void SyncHeadTail();
  // True when the tail can follow the head; the automaton is left as it was.
  bool TailFits();
  // Removes the tail from the displayed text, Keep characters after the caret excepted; the
  // caret stays.
  void DropTail(Integer Keep = 0);
  void StepHeadBack();
  void StepHeadForward();
  // Feeds the whole tail into the head.
  void FeedTail();
  bool Finish(bool Result);

  std::unique_ptr<TkxRegExpr> expression_;
  std::string headText_;
  std::string tailText_;
  std::string takenSelection_;
  bool selectionAtHeadEnd_ = false;
  bool resyncNeeded_ = false;
};
