// The contract of a masked editor's edit modes (unit kxMaskEdit): one mode object per editor
// turns keys, paste and values into editing under the mask of its kind; the classic mask's mode
// is in kx_mask_edit_standard_mode.h.
//
// Key operations answer True when the mode leaves the key to the text edit's own processing and
// False when the mode handled it (the key is then swallowed).  A mode without an editor (the
// properties' formatting mode, the probe of a new mask) reads the properties it was given.
#pragma once

#include <string>

#include "controls/editors/masks/kx_edit_errors.h"
#include "platform/classes/type_info/type_info.h"
#include "platform/core/runtime/types.h"

PR_ENUM(TkxEditMaskKind, emkStandard, emkRegExpr, emkRegExprEx)

// A mask that cannot be used (a regular expression that does not compile).
PR_DECLARE_EXCEPTION(EkxMaskEditError, EkxEditError);

class TkxCustomMaskEdit;
class TkxCustomMaskEditProperties;

class TkxMaskEditCustomMode {
 public:
  // Keeps AProperties only when AEdit is null.
  TkxMaskEditCustomMode(TkxCustomMaskEdit* AEdit, TkxCustomMaskEditProperties* AProperties);
  virtual ~TkxMaskEditCustomMode() = default;
  TkxMaskEditCustomMode(const TkxMaskEditCustomMode&) = delete;
  TkxMaskEditCustomMode& operator=(const TkxMaskEditCustomMode&) = delete;

  virtual TkxEditMaskKind GetModeKind() const { return emkStandard; }
  virtual void AfterPaste() = 0;
  // Raises EkxMaskEditError for a mask that cannot be used.
  virtual void ApplyEditMask(const std::string& Mask) = 0;
  virtual std::string GetEmptyString() = 0;
  // Text fitted into the mask as shown while editing.
  virtual std::string GetFormattedText(const std::string& Text, bool TextHasLiterals) = 0;
  // Whether the mask holds Text whole: fitted into the mask, no character of it is dropped (a display
  // text, TextHasLiterals), and a value text (not TextHasLiterals) also reads back whole as its value.
  // The regular-expression modes restart their automaton for it, so editors ask their properties
  // (TextFitsMask), whose formatting mode answers.
  virtual bool FitsWhole(const std::string& Text, bool TextHasLiterals) = 0;
  virtual void DblClickSelect() = 0;
  virtual bool IsCaretAtStart() = 0;
  virtual bool IsCaretAtEnd() = 0;
  virtual bool IsFullValidText(const std::string& Text) = 0;
  // The caret or selection was moved from outside the mode.
  virtual void SyncSelection() = 0;
  virtual void BeginPaste() = 0;
  virtual bool PressBackspace() = 0;
  virtual bool PressDelete() = 0;
  virtual bool PressEnd() = 0;
  virtual bool PressHome() = 0;
  virtual bool PressLeft() = 0;
  virtual bool PressRight() = 0;
  virtual bool PressChar(char& Key) = 0;
  // The editor's text was set from outside.
  virtual void SyncWithText(const std::string& Text) = 0;
  // Shows the value again after the mask changed: a text the user changed is fitted again, else
  // the edit value is prepared anew; a text or value the new mask cannot hold whole is shown as it
  // is, marked (TkxCustomMaskEdit::ShowText).
  virtual void UpdateEditValueFromMask();
  // Gives the editor its empty value when the mask was applied without a usable editor.
  virtual void Reformat() = 0;
  // Text turned into the value text.
  virtual std::string FormatText(const std::string& Text, bool TextHasLiterals) = 0;

  // The editor's active properties, or the own ones without an editor.
  TkxCustomMaskEditProperties* GetActiveProperties() const;
  // An editor is assigned and its inner edit is available.
  bool HasUsableEdit() const;
  void BeepIfAllowed() const;

  TkxCustomMaskEdit* Edit() const { return edit_; }
  const std::string& EditMaskText() const { return editMaskText_; }
  Byte KnownCharCase = 0;
  Byte KnownEchoMode = 0;
  // The length of the text being pasted, set by the editor before BeginPaste.
  Integer PasteLength = 0;

 protected:
  std::string editMaskText_;
  bool refreshPending_ = false;

 private:
  TkxCustomMaskEditProperties* ownProperties_ = nullptr;
  TkxCustomMaskEdit* edit_ = nullptr;
};

// A mode factory: the class of a mask kind.
using TkxMaskEditModeClass = TkxMaskEditCustomMode* (*)(TkxCustomMaskEdit* AEdit,
                                                         TkxCustomMaskEditProperties* AProperties);
