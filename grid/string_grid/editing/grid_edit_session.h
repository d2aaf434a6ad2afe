// TGridEditSession: the string grid's editor life cycle in one object.  It holds the phase (whether
// an editor is in use for the current cell and whether an editor control stands open over it),
// whether an edit started and still waits for its validation, the validation and the key leave in
// progress, the cell the edit belongs to with the texts it compares against and puts back, and the
// goEditing switch the grid makes cell by cell.  The grid, its in-place editor, its editor controls
// and its edit link change it only through these operations.  A mark set for the length of a call
// is set by a scoped guard, so that an event handler that raises inside the call (OnCellChanging, a
// cell write, OnCellValidate) leaves the session as it was before the call.
#pragma once

#include <string>

#include "platform/core/runtime/scoped_value.h"
#include "platform/core/runtime/types.h"

// Whether an editor is in use and whether an editor control is open are the two halves of the
// phase; an editor control standing open with no editor in use is the moment between its close
// (or the edit link's reopening) and the end of the close, while the edit is stored and reported.
enum TGridEditPhase : Byte {
  epIdle = 0,          // no editor in use, no editor control open
  epEditor = 1,        // an editor in use: the in-place editor, or a kind with no control of its own
  epControl = 2,       // an editor control open over the cell and in use
  epControlIdle = 3,   // an editor control open but no longer (or not yet) in use
};

class TGridEditSession {
 public:
  // ---- The phase ----
  TGridEditPhase Phase() const { return phase_; }
  // An editor is in use for the current cell.
  bool Active() const { return phase_ == epEditor || phase_ == epControl; }
  // An editor control was opened and is not closed yet: its close announces the end of the edit.
  bool EditControlOpened() const { return phase_ == epControl || phase_ == epControlIdle; }
  // An editor is put to use (true) or let go (false); an open editor control stays open.
  void SetActive(bool Value);
  // Begin: an editor is put to use for the current cell.
  void Begin() { SetActive(true); }
  // An editor control opens over the cell: the edit is started.
  void OpenControl();
  // The editor control is closed and no editor is in use any more; true when a control was open.
  bool CloseControl();
  // End: the editor is let go (an editor control left open is closed by CloseControl).
  void End() { SetActive(false); }

  // ---- The edit started ----
  // Set while an edit waits for its validation: when an editor opens, and again when a refused
  // validation lets the edit go on; a validation clears it.
  bool Started() const { return started_; }
  void SetStarted(bool Value) { started_ = Value; }
  // An editor was shown at least once.
  bool Shown() const { return shown_; }
  // The editor shows on the cell: shown, and with Start the edit started.
  void Show(bool Start);

  // ---- Validation ----
  bool Validating() const { return validating_; }
  // The start of a validation: false (nothing to validate) while no edit is started or a validation
  // already runs; otherwise the edit is no longer started and true.
  bool BeginValidation();
  // Marks a validation, or a cell write an editor makes before validating, as running for a scope:
  // no editor shows meanwhile (CanEditShow).  The mark before is put back at the end.
  class Validation : ScopedValue<bool> {
   public:
    explicit Validation(TGridEditSession& Session) : ScopedValue(Session.validating_, true) {}
  };
  // Lifts the validation's mark for a scope: once its handler returned, a refusal opens the
  // editor on the edit's cell again.
  class ValidationPaused : ScopedValue<bool> {
   public:
    explicit ValidationPaused(TGridEditSession& Session) : ScopedValue(Session.validating_, false) {}
  };

  // ---- Leaving an editor control with a key ----
  bool Leaving() const { return leaving_; }
  class Leave : ScopedValue<bool> {
   public:
    explicit Leave(TGridEditSession& Session) : ScopedValue(Session.leaving_, true) {}
  };

  // Takes the edit's started mark away for a scope and puts it back at its end: a selection the
  // grid makes for itself (a sort placing the current row) must not validate the edit.
  class StartedAside : ScopedValue<bool> {
   public:
    explicit StartedAside(TGridEditSession& Session) : ScopedValue(Session.started_, false) {}
  };

  // ---- The edit's own value ----
  // Set while the edit writes its own text into its cell (each change as the person types, an
  // editor control's value when it closes): such a write is no program's and renews nothing.
  bool StoringOwnValue() const { return storingOwnValue_; }
  class OwnValue : ScopedValue<bool> {
   public:
    explicit OwnValue(TGridEditSession& Session) : ScopedValue(Session.storingOwnValue_, true) {}
  };

  // ---- The kept cell ----
  // The cell the edit belongs to and its texts when the edit began or was last accepted: the raw
  // text (code page 874, markup kept) and the wide form of its display text.
  void Keep(Integer ACol, Integer ARow, const std::string& Text, const std::u16string& WideText);
  Integer Col() const { return col_; }
  Integer Row() const { return row_; }
  const std::string& KeptText() const { return keptText_; }
  void SetKeptText(const std::string& Value) { keptText_ = Value; }
  const std::u16string& KeptWideText() const { return keptWideText_; }
  void SetKeptWideText(const std::u16string& Value) { keptWideText_ = Value; }

  // ---- Change reports ----
  // While set, changes of the in-place editor's text fire no OnEditChange.
  bool SuppressEditChange() const { return suppressEditChange_; }
  void SetSuppressEditChange(bool Value) { suppressEditChange_ = Value; }
  // Suppresses them for a scope (an editor filled from its cell); the mark before is put back at
  // the end.
  class EditChangeSuppressed : ScopedValue<bool> {
   public:
    explicit EditChangeSuppressed(TGridEditSession& Session) : ScopedValue(Session.suppressEditChange_, true) {}
  };

  // ---- goEditing by cell ----
  // Set while the grid took goEditing out itself for a cell that may not be edited.
  bool EditingSuspended() const { return editingSuspended_; }
  void SetEditingSuspended(bool Value) { editingSuspended_ = Value; }
  // The grid switched goEditing itself at least once.
  bool EditingOptionChanged() const { return editingOptionChanged_; }
  void MarkEditingOptionChanged() { editingOptionChanged_ = true; }

 private:
  TGridEditPhase phase_ = epIdle;
  bool started_ = false;
  bool shown_ = false;
  bool validating_ = false;
  bool leaving_ = false;
  bool storingOwnValue_ = false;
  bool suppressEditChange_ = false;
  bool editingSuspended_ = false;
  bool editingOptionChanged_ = false;
  Integer col_ = -1;
  Integer row_ = -1;
  std::string keptText_;
  std::u16string keptWideText_;
};
