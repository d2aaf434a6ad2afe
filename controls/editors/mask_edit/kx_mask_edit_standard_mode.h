// The masked editor's mode for classic masks (emkStandard): overwrite editing on a
// TkxStandardMask.  Every editable position always holds one character (a typed one or the blank
// character), literals can neither be typed over nor deleted, the caret jumps over them, and the
// character under the caret is always selected (a one-character selection).
//
// Classic masks count code page 874 bytes: "C" and "c" take any byte (so a Thai letter), "L",
// "l", "A" and "a" only ASCII letters (and digits for "A"/"a").
#pragma once

#include <string>

#include "controls/editors/mask_edit/kx_mask_edit_mode.h"
#include "controls/editors/masks/kx_standard_mask.h"

class TkxMaskEditStandardMode : public TkxMaskEditCustomMode {
 public:
  TkxMaskEditStandardMode(TkxCustomMaskEdit* AEdit, TkxCustomMaskEditProperties* AProperties)
      : TkxMaskEditCustomMode(AEdit, AProperties) {}
  static TkxMaskEditCustomMode* Create(TkxCustomMaskEdit* AEdit, TkxCustomMaskEditProperties* AProperties) {
    return new TkxMaskEditStandardMode(AEdit, AProperties);
  }

  const TkxStandardMask& Mask() const { return mask_; }

  void AfterPaste() override;
  // A mask that counts as empty is stored but not parsed.
  void ApplyEditMask(const std::string& Mask) override;
  std::string GetEmptyString() override { return mask_.GetEmptyValue(); }
  std::string GetFormattedText(const std::string& Text, bool TextHasLiterals) override;
  // Without a mask every text.
  bool FitsWhole(const std::string& Text, bool TextHasLiterals) override;
  void DblClickSelect() override {}
  bool IsCaretAtStart() override;
  bool IsCaretAtEnd() override;
  // Complete; with IgnoreMaskBlank also the untouched empty mask.
  bool IsFullValidText(const std::string& Text) override;
  // An empty selection in a masked editor with a window widens to the character at the caret.
  void SyncSelection() override;
  void BeginPaste() override;
  bool PressBackspace() override;
  // Blanks the editable positions of the selection.
  bool PressDelete() override;
  bool PressEnd() override;
  bool PressHome() override;
  bool PressLeft() override;
  bool PressRight() override;
  bool PressChar(char& Key) override;
  void SyncWithText(const std::string&) override { SyncSelection(); }
  void UpdateEditValueFromMask() override;
  void Reformat() override;
  std::string FormatText(const std::string& Text, bool TextHasLiterals) override;
  // Whether every character of Text, pasted at the selection start over as many characters, finds
  // a position when the text after the paste is fitted into the mask (as the display fits it).
  bool PasteFitsWhole(const std::string& Text);
  // The blank of an editable position; #0 leaves the position alone when deleting.
  virtual char GetBlankChar(Integer Position);

 protected:
  bool IsLiteralAt(Integer Position) const;
  // The first position from Position on, moving by Step (1 or -1), that holds no literal.
  Integer SkipLiterals(Integer Position, Integer Step) const;

 private:
  // The displayed text with Position set to Ch, written back, the selection start kept.
  void ReplaceAt(Integer Position, char Ch);
  bool PressLeftWithoutShift();
  bool PressRightWithoutShift();

  TkxStandardMask mask_;
  Integer pasteSelStart_ = 0;
};
