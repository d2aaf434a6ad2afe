// A program's handlers, generated: random runs of typed keys, arrows, clicks and program calls on
// a shown string grid, with one handler of the grid doing one operation (rows and columns
// inserted, removed or sorted, rows hidden and shown, a column given no width and all given theirs
// back, a filter, the counts, a clear, a reload from another grid, a text stream or a delimited
// file, or a free of the grid, its form or its owner) at one of the calls the case makes of it: a
// first run counts them, and the acting call is drawn among them, so the handler acts in every
// case.  It may act a second time some calls later (after a free only to free again), inside the
// calls its own operation makes when that is a free.  A person's key or click may come from inside
// another handler on the form (a timer's OnTimer, a speed button's OnClick), which then runs a
// message loop and reads its component; the acting handler may switch its own event off and back
// on (its closure runs on, as an event keeps it for the call); the grid may be owned by a component
// without a window, whose free in the handler is refused.  The program's OnCellValidate accepts,
// refuses a text holding a 'd', writes each 'b' as 'B', or both; when OnCellValidate is the acting
// handler (drawn twice as often as each other) it mostly refuses, and half the time inserts or
// removes lines, so that a refused edit goes on in its cell where that went.  The labels may come in two keys
// that a case-blind sort takes as equal (a sort then is among the steps).
// Nothing may fault under the sanitizers; a freed grid (and form) goes once the handler returned;
// otherwise after every step every cell, hidden rows among them, equals a model of the grid's data
// that applies the same operations to rows and columns known by identity and stores each edit's
// text in its own cell wherever the operations put it (or nowhere once its cell went), and an
// open edit stands over the cell where the model's edit cell stands then, showing its text.
//
// The model reads from the grid only what a person sees happen: where an edit starts (the grid's
// OnGetEditorType), the editor's text as it changes (OnEditChange), the text a validation gets
// (OnCellValidate; what it stores the model works out from the program's rule), whether an edit is
// still open after a step, where an editor left open by a validation stands, and the operations as
// the handler or the program carried them out (with the labels, sources and positions they chose,
// and a sort's order of the labels, which must be the keys' order, rows of equal keys in any).
// Column 0 holds a label per data row, written by the program for every new row; no two alike.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "grid/string_grid/data/grid_filter.h"
#include "grid/string_grid/editing/pro_inplace_edit.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/sort_settings.h"
#include "platform/classes/components/classes_errors.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/os/locale/collation.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/windows/user_types.h"
#include "platform/user/windows/window_styles.h"
#include "platform/ui/bars/speed_button.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/forms/timer.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace gridtest {
namespace {

// ---- What a case is made of ----

enum TOpKind : int {
  okInsertRows, okRemoveRows, okSortUp, okSortDown, okHideRow, okShowRows, okFilterOut, okFilterOff, okInsertCol,
  okRemoveCol, okHideCol, okShowCols, okRowCount, okClearCells, okAssign, okReadText, okLoadCsv,
  okFreeGrid, okDeleteGrid, okFreeForm, okDeleteForm, okFreeOwner
};
constexpr const char* kOpNames[] = {"InsertRows", "RemoveRows", "SortUp", "SortDown", "HideRow", "ShowRows",
                                    "FilterOut", "FilterOff", "InsertCol", "RemoveCol", "HideCol", "ShowCols",
                                    "RowCount", "ClearCells", "Assign", "ReadText", "LoadCsv", "FreeGrid",
                                    "DeleteGrid", "FreeForm", "DeleteForm", "FreeOwner"};
bool IsFree(TOpKind Kind) { return Kind >= okFreeGrid; }
bool IsReload(TOpKind Kind) { return Kind == okAssign || Kind == okReadText || Kind == okLoadCsv; }
// Rows or columns inserted or removed, which move the cells after them.
bool MovesLines(TOpKind Kind) {
  return Kind == okInsertRows || Kind == okRemoveRows || Kind == okInsertCol || Kind == okRemoveCol;
}

struct TOpSpec {
  TOpKind kind = okInsertRows;
  int a = 0, b = 0;   // chooses the place and the size when the operation runs
};

enum THandlerKind : int {
  hkCellValidate, hkEditChange, hkKeyDown, hkSelectCell, hkCellChanging, hkDrawCell, hkGetCellColor, hkCustomCompare
};
constexpr const char* kHandlerNames[] = {"OnCellValidate", "OnEditChange", "OnKeyDown", "OnSelectCell",
                                         "OnCellChanging", "OnDrawCell", "OnGetCellColor", "OnCustomCompare"};

enum TActKind : int { akType, akReturn, akEscape, akUp, akDown, akLeft, akRight, akClick, akProgram };

// What the program's OnCellValidate answers: it accepts every text, refuses a text holding a 'd',
// writes each 'b' as 'B', or both (the 'b's written, then the text refused when it holds a 'd').
enum TValidation : int { vdAccept, vdRefuse, vdChange, vdChangeAndRefuse };
constexpr const char* kValidationNames[] = {"", "; OnCellValidate refuses a 'd'", "; OnCellValidate writes 'b' as 'B'",
                                            "; OnCellValidate writes 'b' as 'B' and refuses a 'd'"};

struct TVerdict {
  std::string value;
  bool valid = true;
};

TVerdict Judge(TValidation Rule, const std::string& Value) {
  TVerdict verdict{Value, true};
  if (Rule == vdChange || Rule == vdChangeAndRefuse) std::replace(verdict.value.begin(), verdict.value.end(), 'b', 'B');
  if (Rule == vdRefuse || Rule == vdChangeAndRefuse) verdict.valid = verdict.value.find('d') == std::string::npos;
  return verdict;
}

// Where a person's step comes from: the person, or another handler on the form that makes it and
// then runs a message loop.
enum TVia : int { vaPerson, vaTimer, vaSpeedButton };
constexpr const char* kViaNames[] = {"", " from OnTimer", " from a speed button's OnClick"};

struct TAction {
  TActKind kind = akType;
  char ch = 'a';
  int a = 0, b = 0;   // a click's cell
  TOpSpec op;         // a program call
  TVia via = vaPerson;
};

struct TCase {
  int dataRows = 3, cols = 4;
  THandlerKind handler = hkCellValidate;
  TOpSpec handlerOp;
  int trigger = 0;   // the handler acts on its trigger-th call (0: it only counts its calls)
  int again = 0;     // and again that many calls later (0: once), doing againOp
  TOpSpec againOp;   // a free when handlerOp is one (a second free of what is going)
  bool nested = false;       // the calls handlerOp itself makes count towards againOp (a free then)
  bool rebinds = false;      // the acting handler switches the grid's handlers off and back on first
  bool plainOwner = false;   // the grid is owned by a component without a window
  bool ties = false;         // the labels come in two keys a case-blind sort takes as equal
  TValidation validation = vdAccept;
  std::vector<TAction> actions;
};

std::ostream& operator<<(std::ostream& Out, const TOpSpec& Op) {
  return Out << kOpNames[Op.kind] << "(" << Op.a << "," << Op.b << ")";
}
std::ostream& operator<<(std::ostream& Out, const TAction& Act) {
  switch (Act.kind) {
    case akType: Out << "type '" << Act.ch << "'"; break;
    case akReturn: Out << "Return"; break;
    case akEscape: Out << "Escape"; break;
    case akUp: Out << "Up"; break;
    case akDown: Out << "Down"; break;
    case akLeft: Out << "Left"; break;
    case akRight: Out << "Right"; break;
    case akClick: Out << "click(" << Act.a << "," << Act.b << ")"; break;
    case akProgram: Out << "program " << Act.op; break;
  }
  return Out << kViaNames[Act.via];
}
std::ostream& operator<<(std::ostream& Out, const TCase& Case) {
  Out << Case.dataRows << " data rows, " << Case.cols << " columns; " << kHandlerNames[Case.handler] << " call "
      << Case.trigger;
  Out << ": " << Case.handlerOp;
  if (Case.again > 0)
    Out << ", call " << Case.trigger + Case.again << (Case.nested ? " (its own calls counted)" : "") << ": "
        << Case.againOp;
  Out << (Case.rebinds ? " after switching the handlers off and on" : "")
      << (Case.plainOwner ? "; the grid owned by a plain component" : "")
      << (Case.ties ? "; labels tied case-blind" : "") << kValidationNames[Case.validation] << "; actions:";
  for (const TAction& act : Case.actions) Out << " " << act << ";";
  return Out;
}

// ---- Generators ----

rc::Gen<TOpKind> OpKinds(bool FreesOnly) {
  if (FreesOnly) return rc::gen::element(okFreeGrid, okDeleteGrid, okFreeForm, okDeleteForm, okFreeOwner);
  return rc::gen::weightedElement<TOpKind>({{3, okInsertRows}, {3, okRemoveRows}, {2, okSortUp}, {2, okSortDown},
                                            {2, okHideRow}, {1, okShowRows}, {2, okFilterOut}, {1, okFilterOff},
                                            {2, okInsertCol}, {2, okRemoveCol}, {3, okHideCol}, {1, okShowCols},
                                            {2, okRowCount}, {2, okClearCells},
                                            {2, okAssign}, {2, okReadText}, {2, okLoadCsv}, {2, okFreeGrid},
                                            {2, okDeleteGrid}, {2, okFreeForm}, {2, okDeleteForm},
                                            {2, okFreeOwner}});
}

rc::Gen<TOpSpec> Ops(bool FreesOnly) {
  return rc::gen::map(rc::gen::tuple(OpKinds(FreesOnly), rc::gen::inRange(0, 60), rc::gen::inRange(0, 60)),
                      [](const std::tuple<TOpKind, int, int>& t) {
                        return TOpSpec{std::get<0>(t), std::get<1>(t), std::get<2>(t)};
                      });
}

rc::Gen<TAction> Actions() {
  using rc::gen::just;
  const auto kind = [](TActKind Kind) {
    TAction act;
    act.kind = Kind;
    return just(act);
  };
  return rc::gen::weightedOneOf<TAction>(
      {{8, rc::gen::map(rc::gen::element('a', 'b', 'c', 'd'),
                        [](char Ch) {
                          TAction act;
                          act.ch = Ch;
                          return act;
                        })},
       {2, kind(akReturn)},
       {1, kind(akEscape)},
       {1, kind(akUp)},
       {1, kind(akDown)},
       {1, kind(akLeft)},
       {1, kind(akRight)},
       {1, rc::gen::map(rc::gen::tuple(rc::gen::inRange(0, 60), rc::gen::inRange(0, 60)),
                        [](const std::tuple<int, int>& t) {
                          TAction act;
                          act.kind = akClick;
                          act.a = std::get<0>(t);
                          act.b = std::get<1>(t);
                          return act;
                        })},
       {1, rc::gen::map(rc::gen::suchThat(Ops(false), [](const TOpSpec& Op) { return !IsFree(Op.kind); }),
                        [](const TOpSpec& Op) {
                          TAction act;
                          act.kind = akProgram;
                          act.op = Op;
                          return act;
                        })}});
}

TCase DrawCase() {
  TCase c;
  c.dataRows = *rc::gen::inRange(2, 7);
  c.cols = *rc::gen::inRange(3, 6);
  c.handler = *rc::gen::weightedElement<THandlerKind>({{2, hkCellValidate}, {1, hkEditChange}, {1, hkKeyDown},
                                                       {1, hkSelectCell}, {1, hkCellChanging}, {1, hkDrawCell},
                                                       {1, hkGetCellColor}, {1, hkCustomCompare}});
  const bool validating = c.handler == hkCellValidate;
  // A validation's handler often changes the lines under a text it refuses: the edit then goes on
  // in its cell where that went.
  const bool movesLines = validating && *rc::gen::arbitrary<bool>();
  c.handlerOp = movesLines ? *rc::gen::suchThat(Ops(false), [](const TOpSpec& Op) { return MovesLines(Op.kind); })
                           : *Ops(c.handler == hkCustomCompare);
  c.again = *rc::gen::weightedElement<int>({{3, 0}, {1, 1}, {1, 3}});
  c.againOp = *Ops(IsFree(c.handlerOp.kind) || c.handler == hkCustomCompare);
  c.nested = IsFree(c.againOp.kind) && *rc::gen::arbitrary<bool>();
  c.rebinds = *rc::gen::weightedElement<bool>({{3, false}, {1, true}});
  c.plainOwner = *rc::gen::weightedElement<bool>({{3, false}, {1, true}});
  c.ties = *rc::gen::arbitrary<bool>();
  c.validation = *rc::gen::weightedElement<TValidation>(
      {{1, vdAccept}, {validating ? 2 : 1, vdRefuse}, {1, vdChange}, {validating ? 2 : 1, vdChangeAndRefuse}});
  c.actions = *rc::gen::resize(24, rc::gen::container<std::vector<TAction>>(Actions()));
  // A few of the person's steps come from another handler on the form.
  for (TAction& act : c.actions)
    if (act.kind != akProgram) act.via = *rc::gen::weightedElement<TVia>({{3, vaPerson}, {1, vaTimer}, {1, vaSpeedButton}});
  // A compare handler is called only while a program sorts; tied labels meet a sort too.
  if (c.handler == hkCustomCompare || c.ties) {
    TAction sort;
    sort.kind = akProgram;
    sort.op.kind = *rc::gen::element(okSortUp, okSortDown);
    c.actions.insert(c.actions.begin() + *rc::gen::inRange<std::size_t>(0, c.actions.size() + 1), sort);
  }
  return c;
}

using TCells = std::vector<std::vector<std::string>>;

TCells BlankCells(Integer Rows, Integer Cols) {
  return TCells(static_cast<std::size_t>(Rows), std::vector<std::string>(static_cast<std::size_t>(Cols)));
}

// Writes the cells into a grid of their size.
void WriteCells(TProStringGrid* Grid, const TCells& Cells) {
  for (std::size_t row = 0; row < Cells.size(); ++row)
    for (std::size_t col = 0; col < Cells[row].size(); ++col)
      Grid->SetCellText(static_cast<Integer>(col), static_cast<Integer>(row), Cells[row][col]);
}

std::string ShowCells(const TCells& Cells) {
  std::string text;
  for (const auto& row : Cells) {
    for (const std::string& cell : row) text += "[" + cell + "]";
    text += "\n";
  }
  return text;
}

// ---- An operation as it was carried out ----

struct TDone {
  TOpKind kind = okInsertRows;
  bool skipped = false;
  Integer at = 0, count = 0;   // the display row, real row or column, and the size or the new count
  std::string label;           // FilterOut's
  std::vector<std::string> labels;                   // written into the new rows, top down
  std::vector<std::string> order;   // a sort's: the data rows' labels in the real order it left
  TCells source;      // a reload's cells (LoadCsv: its lines' fields)
  // The in-place editor as the operation left it: shown over a cell with a text, or not; unknown
  // when the operation ran while the editor was being loaded (its look asked a handler).
  bool editorKnown = true;
  bool editorShown = false;
  Integer editorCol = 0, editorRow = 0;
  std::string editorText;
};

// ---- The model: rows and columns by identity ----

// The in-place editor as a step left it: over a cell (column, display row) with a text.
struct TEditorAt {
  Integer col = 0, row = 0;
  std::string text;
};

class TModel {
 public:
  TModel(Integer DataRows, Integer Cols, const std::vector<std::vector<std::string>>& Cells, bool Ties,
         TValidation Validation)
      : ties_(Ties), validation_(Validation) {
    for (Integer col = 0; col < Cols; ++col) cols_.push_back(nextId_++);
    for (Integer row = 0; row <= DataRows; ++row) rows_.push_back({nextId_++, false});
    for (Integer row = 0; row <= DataRows; ++row)
      for (Integer col = 0; col < Cols; ++col) Cell(rows_[row].id, cols_[col]) = Cells[row][col];
  }

  // ---- What the grid reported ----
  // The in-place editor was loaded from a cell: an edit of it starts, or the one open goes on from
  // the text the program wrote into its cell.  The editor shows the cell's text.
  void EditorLoaded(Integer ACol, Integer ARow, const std::string& Text) {
    RC_ASSERT(!swallowing_);   // keys typed for a cell that went start no edit elsewhere
    const std::vector<int> shown = ShownIds();
    RC_ASSERT(ARow < Integer(shown.size()));
    RC_ASSERT(ACol < Integer(cols_.size()));
    const int row = shown[ARow], col = cols_[ACol];
    RC_ASSERT(Text == Get(row, col));
    if (edit_.open && edit_.row == row && edit_.col == col) {
      edit_.text = Text;
      return;
    }
    edit_ = {true, row, col, Text, Text};
    refused_ = false;
  }
  // The editor's text changed: the grid writes it into the edited cell as the person types.
  void EditChanged(const std::string& Value) {
    if (!edit_.open) return;
    edit_.text = Value;
    if (Exists(edit_.row, edit_.col)) Cell(edit_.row, edit_.col) = Value;
  }
  // A validation stores in the edit's cell, wherever it stands, the text the handler accepted or
  // changed, or the kept text when it refused the text unchanged; an editor still shown afterwards
  // goes on from it.  An edit refused as the person left it goes on over its cell, or ends when the
  // handler took the cell away or hid its row (nothing to stand over); a change of the lines ends
  // it whatever the answer.
  void Validated(const std::string& Value, bool InOp) {
    if (!edit_.open) return;
    const TVerdict verdict = Judge(validation_, Value);
    const std::string stored = verdict.valid || verdict.value != Value ? verdict.value : edit_.kept;
    if (Exists(edit_.row, edit_.col)) Cell(edit_.row, edit_.col) = stored;
    edit_.kept = edit_.text = stored;
    refused_ = !verdict.valid && !InOp;
    accepted_ = verdict.valid && !InOp;
  }
  // Op ran inside OnEditChange (InEditChange), inside OnCellValidate (InValidation: the editor's
  // state then is passing, and a clear or load of the edit's cell, or its column given no width,
  // takes it away) or anywhere else.
  void Performed(const TDone& Done, bool InEditChange, bool InValidation) {
    const bool clearsEdit = Done.kind == okClearCells && edit_.open && IsShownNormal(edit_.row, edit_.col);
    Apply(Done);
    if (Done.skipped) return;
    if (InValidation) {
      takenAway_ |= clearsEdit || IsReload(Done.kind) || !Exists(edit_.row, edit_.col) ||
                    (Done.kind == okHideCol && cols_[Done.at] == edit_.col);   // no room to stand over
      return;
    }
    if (!InEditChange) {
      if (Done.editorKnown) return EditorAfter(Done, clearsEdit);
      if (clearsEdit) edit_.kept = edit_.text = "";   // the editor being loaded reloads from the cell
      return;
    }
    if (!edit_.open) return;
    // OnEditChange's changes carry the edit with its cell; it ends with its cell, with its row
    // hidden (its text then in the row) or its column given no width, and the keys typed next go
    // nowhere.
    if (clearsEdit || !Exists(edit_.row, edit_.col) || (!Done.skipped && IsReload(Done.kind))) {
      EndEditForGoneCell();
    } else if (Hidden(edit_.row)) {
      Cell(edit_.row, edit_.col) = edit_.text;
      EndEditForGoneCell();
    } else if (Done.kind == okHideCol && cols_[Done.at] == edit_.col) {
      EndEditForGoneCell();
    }
  }
  // Anywhere but in OnEditChange an operation ends an open edit first (a change of the lines), or
  // gives it a new starting text (a clear of its cell, a program's write): the editor then shows
  // whatever cell it was loaded from last.
  void EditorAfter(const TDone& Done, bool ClearedEdit) {
    if (!Done.editorShown) {
      edit_.open = false;
      return;
    }
    const std::vector<int> shown = ShownIds();
    RC_ASSERT(Done.editorRow < Integer(shown.size()));
    RC_ASSERT(Done.editorCol < Integer(cols_.size()));
    const int row = shown[Done.editorRow], col = cols_[Done.editorCol];
    if (edit_.open && edit_.row == row && edit_.col == col) {
      edit_.text = Done.editorText;
      if (ClearedEdit) edit_.kept = Done.editorText;
      return;
    }
    RC_ASSERT(Done.editorText == Get(row, col));
    edit_ = {true, row, col, Done.editorText, Done.editorText};
  }
  void EditorHidden() { edit_.open = false; }
  // After a step's validation as the person left the edit: a refused edit goes on over its cell
  // while that is on show; otherwise an editor still shown (the key could not leave: Up on the
  // first row) stands over the current cell as a new edit of it, showing that cell's text.
  void ValidationSettled(const std::optional<TEditorAt>& Editor) {
    const bool goesOn = refused_ && !takenAway_ && Exists(edit_.row, edit_.col) && !Hidden(edit_.row);
    if (goesOn) {
      RC_ASSERT(edit_.open);
      RC_ASSERT(Editor.has_value());   // still shown (its place and text: CheckStep)
    } else if ((refused_ || accepted_) && Editor) {
      const std::vector<int> shown = ShownIds();
      RC_ASSERT(Editor->row < Integer(shown.size()));
      RC_ASSERT(Editor->col < Integer(cols_.size()));
      const int row = shown[Editor->row], col = cols_[Editor->col];
      RC_ASSERT(Editor->text == Get(row, col));
      edit_ = {true, row, col, Editor->text, Editor->text};
    } else if (refused_ || accepted_) {
      edit_.open = false;
    }
    refused_ = accepted_ = takenAway_ = false;
  }
  // ---- A step's own end ----
  void NavigationKey() { swallowing_ = false; }
  void Escaped() {
    if (edit_.open && Exists(edit_.row, edit_.col)) Cell(edit_.row, edit_.col) = edit_.kept;
    edit_.open = false;
  }
  // After each step: the grid's edit stands open or not.
  void EditOpenAfterStep(bool Open) {
    if (!Open) edit_.open = false;
    RC_ASSERT(edit_.open == Open);   // no edit opened that the model did not see start
  }
  void AllRowsShown() {
    for (TRow& row : rows_) row.hidden = false;
  }
  // Where the open edit's cell is shown (its column, display row), or nothing.
  std::optional<std::pair<Integer, Integer>> EditShownAt() const {
    if (!edit_.open || !Exists(edit_.row, edit_.col) || Hidden(edit_.row)) return std::nullopt;
    const std::vector<int> shown = ShownIds();
    return std::pair<Integer, Integer>(Integer(std::find(cols_.begin(), cols_.end(), edit_.col) - cols_.begin()),
                                       Integer(std::find(shown.begin(), shown.end(), edit_.row) - shown.begin()));
  }
  const std::string& EditText() const { return edit_.text; }
  std::vector<bool> HiddenRows() const {
    std::vector<bool> hidden;
    for (const TRow& row : rows_) hidden.push_back(row.hidden);
    return hidden;
  }

  // The expected cells, row by row in the real order.
  std::vector<std::vector<std::string>> Grid() const {
    std::vector<std::vector<std::string>> grid;
    for (const TRow& row : rows_) {
      grid.emplace_back();
      for (const int col : cols_) grid.back().push_back(Get(row.id, col));
    }
    return grid;
  }

 private:
  struct TRow {
    int id;
    bool hidden;
  };
  struct TEdit {
    bool open = false;
    int row = -1, col = -1;
    std::string kept, text;
  };

  std::string& Cell(int Row, int Col) { return cells_[{Row, Col}]; }
  std::string Get(int Row, int Col) const {
    const auto it = cells_.find({Row, Col});
    return it == cells_.end() ? std::string() : it->second;
  }
  bool Exists(int Row, int Col) const {
    return std::any_of(rows_.begin(), rows_.end(), [Row](const TRow& r) { return r.id == Row; }) &&
           std::find(cols_.begin(), cols_.end(), Col) != cols_.end();
  }
  bool Hidden(int Row) const {
    return std::any_of(rows_.begin(), rows_.end(), [Row](const TRow& r) { return r.id == Row && r.hidden; });
  }
  bool IsShownNormal(int Row, int Col) const {
    return Exists(Row, Col) && !Hidden(Row) && Row != rows_[0].id && Col != cols_[0];
  }
  std::vector<int> ShownIds() const {
    std::vector<int> ids;
    for (const TRow& row : rows_)
      if (!row.hidden) ids.push_back(row.id);
    return ids;
  }
  // The index in rows_ of the Display-th shown row (rows_.size() past the last).
  std::size_t RealIndex(Integer Display) const {
    Integer seen = -1;
    for (std::size_t i = 0; i < rows_.size(); ++i)
      if (!rows_[i].hidden && ++seen == Display) return i;
    return rows_.size();
  }
  void EndEditForGoneCell() {
    edit_.open = false;
    swallowing_ = true;
  }
  // Rows of the grid made anew from a source: every row and column a new one.
  void Replace(const std::vector<std::vector<std::string>>& Source) {
    rows_.clear();
    cols_.clear();
    for (std::size_t col = 0; col < Source[0].size(); ++col) cols_.push_back(nextId_++);
    for (const auto& line : Source) {
      rows_.push_back({nextId_++, false});
      for (std::size_t col = 0; col < line.size(); ++col) Cell(rows_.back().id, cols_[col]) = line[col];
    }
  }
  void Apply(const TDone& Done);
  void Sorted(const TDone& Done);
  void LoadCsv(const TDone& Done);
  void Relabel(const std::vector<std::string>& Labels);

  std::vector<TRow> rows_;   // the real order; rows_[0] is the fixed header row
  std::vector<int> cols_;    // cols_[0] is the fixed label column
  std::map<std::pair<int, int>, std::string> cells_;
  int nextId_ = 1;
  TEdit edit_;
  bool swallowing_ = false;
  bool refused_ = false;     // the step's validation as the person left the edit refused its text
  bool accepted_ = false;    // or accepted it
  bool takenAway_ = false;   // its handler cleared or loaded the edit's cell away
  bool ties_;
  TValidation validation_;
};

void TModel::Apply(const TDone& Done) {
  if (Done.skipped) return;
  switch (Done.kind) {
    case okInsertRows: {
      const auto at = rows_.begin() + Integer(RealIndex(Done.at));
      std::vector<TRow> added;
      for (Integer i = 0; i < Done.count; ++i) added.push_back({nextId_++, false});
      rows_.insert(at, added.begin(), added.end());
      break;
    }
    case okRemoveRows: {
      std::vector<int> gone;
      for (Integer i = 0; i < Done.count; ++i) gone.push_back(rows_[RealIndex(Done.at + i)].id);
      std::erase_if(rows_, [&](const TRow& r) { return std::find(gone.begin(), gone.end(), r.id) != gone.end(); });
      break;
    }
    case okSortUp:
    case okSortDown: Sorted(Done); break;
    case okHideRow: rows_[Done.at].hidden = true; break;
    case okShowRows:
    case okFilterOff: AllRowsShown(); break;
    case okFilterOut:
      for (std::size_t i = 1; i < rows_.size(); ++i)
        if (Get(rows_[i].id, cols_[0]) == Done.label) rows_[i].hidden = true;
      break;
    case okInsertCol: cols_.insert(cols_.begin() + Done.at, nextId_++); break;
    case okRemoveCol: cols_.erase(cols_.begin() + Done.at); break;
    case okRowCount:
      while (Integer(rows_.size()) > Done.count) rows_.pop_back();
      while (Integer(rows_.size()) < Done.count) rows_.push_back({nextId_++, false});
      break;
    case okClearCells:
      for (std::size_t i = 1; i < rows_.size(); ++i)
        if (!rows_[i].hidden)
          for (std::size_t col = 1; col < cols_.size(); ++col) Cell(rows_[i].id, cols_[col]).clear();
      break;
    case okAssign:
    case okReadText: Replace(Done.source); break;
    case okLoadCsv: LoadCsv(Done); break;
    default: break;
  }
  Relabel(Done.labels);
}

// A sort leaves the data rows (hidden ones among them) ordered by their labels' keys, each row
// whole; rows of equal keys in any order, which the sort's order of labels tells (a label names
// its row: no two are alike).
void TModel::Sorted(const TDone& Done) {
  const auto key = [this](std::string Label) {
    if (ties_) std::transform(Label.begin(), Label.end(), Label.begin(), [](char Ch) { return char(std::tolower(Ch)); });
    return Label;
  };
  for (std::size_t i = 1; i < Done.order.size(); ++i) {
    const int c = key(Done.order[i - 1]).compare(key(Done.order[i]));
    RC_ASSERT((Done.kind == okSortUp ? c <= 0 : c >= 0));
  }
  std::vector<TRow> sorted{rows_[0]};
  for (const std::string& label : Done.order) {
    const auto row = std::find_if(rows_.begin() + 1, rows_.end(),
                                  [&](const TRow& r) { return Get(r.id, cols_[0]) == label; });
    RC_ASSERT(row != rows_.end());
    sorted.push_back(*row);
  }
  RC_ASSERT(sorted.size() == rows_.size());
  rows_ = std::move(sorted);
}

// Every cell emptied, then the file's lines loaded from the top-left cell (its first line is the
// header row, each later one starts with its row's label): the grid ends after the last line and
// widens to the widest.
void TModel::LoadCsv(const TDone& Done) {
  std::size_t widest = cols_.size();
  for (const auto& line : Done.source) widest = std::max(widest, line.size());
  rows_.clear();
  for (std::size_t i = 0; i < Done.source.size(); ++i) rows_.push_back({nextId_++, false});
  while (cols_.size() < widest) cols_.push_back(nextId_++);
  for (std::size_t row = 0; row < Done.source.size(); ++row)
    for (std::size_t field = 0; field < Done.source[row].size(); ++field)
      Cell(rows_[row].id, cols_[field]) = Done.source[row][field];
}

// The labels the program wrote into the shown data rows whose label was empty, top down.
void TModel::Relabel(const std::vector<std::string>& Labels) {
  std::size_t next = 0;
  for (std::size_t i = 1; i < rows_.size(); ++i) {
    if (rows_[i].hidden || !Get(rows_[i].id, cols_[0]).empty()) continue;
    RC_ASSERT(next < Labels.size());
    Cell(rows_[i].id, cols_[0]) = Labels[next++];
  }
  RC_ASSERT(next == Labels.size());
}

// ---- The program and its grid ----

// The grid's in-place editor tells each time it is loaded from a cell, as the load begins (the
// cell's look it takes then may call a handler): an edit of that cell starts (or goes on from a
// text the program wrote into it).
// It tells too when it is hidden: the edit is over (its text is in its cell by then).  What it
// tells goes to the world's reports, which the world empties before it goes (the editor may
// outlive it, freed with the forms).
struct TEditorReports {
  std::function<void(Integer, Integer, const std::string&)> loaded;
  std::function<void()> hidden;
  bool loading = false;   // while the editor is loaded
};

class TLoadReportingEdit : public TProInplaceEdit {
 public:
  TLoadReportingEdit(TProStringGrid* Grid, std::shared_ptr<TEditorReports> Reports)
      : TProInplaceEdit(Grid), grid_(Grid), reports_(std::move(Reports)) {}

 protected:
  void UpdateContents() override {
    if (reports_->loaded) reports_->loaded(grid_->Col(), grid_->Row(), grid_->GetCellText(grid_->Col(), grid_->Row()));
    reports_->loading = true;
    TProInplaceEdit::UpdateContents();
    reports_->loading = false;
  }
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_WINDOWPOSCHANGED && reports_->hidden &&
        (reinterpret_cast<const WINDOWPOS*>(Message.LParam)->flags & SWP_HIDEWINDOW) != 0)
      reports_->hidden();
    TProInplaceEdit::WndProc(Message);
  }

 private:
  TProStringGrid* grid_;
  std::shared_ptr<TEditorReports> reports_;
};

class THarnessGrid : public TProStringGrid {
 public:
  using TProStringGrid::TProStringGrid;
  std::shared_ptr<TEditorReports> reports = std::make_shared<TEditorReports>();

 protected:
  TInplaceEdit* CreateEditor() override { return new TLoadReportingEdit(this, reports); }
};

class THandlerWorld : public uitest::UiTest {
 public:
  explicit THandlerWorld(const TCase& Case) : case_(Case) {}
  ~THandlerWorld() override {
    if (reports_ != nullptr) *reports_ = {};
    FreeObject(owner_);   // a plain owner; the fixture frees the forms
  }
  void TestBody() override {}

  // The calls of the handler the case's steps made (while it was armed).
  Integer Calls() const { return calls_; }
  Integer Acts() const { return acts_; }
  // The moves a case reached, for the property's classification.
  struct TReached {
    bool refused = false, changed = false, tiedSort = false, collapsedEdit = false, nested = false;
    bool refusalMoved = false;   // a refusing validation's handler inserted or removed lines
  };
  const TReached& Reached() const { return reached_; }
  void Run() {
    SetUp();
    for (const TAction& act : case_.actions) {
      Step(act);
      if (freed_) return ExpectFreed();
    }
    armed_ = false;
    Finish();
  }

 private:
  struct TEvent {
    enum TKind { kEditStart, kEditChange, kValidate, kOp, kEditEnd };
    TKind kind = kOp;
    Integer col = 0, row = 0;
    std::string value;
    TDone done;
    bool inEditChange = false;
    bool inValidation = false;
    bool inOp = false;   // reported while an operation ran (the editor's passing states in it)
  };
  void Log(TEvent::TKind Kind, Integer ACol, Integer ARow, const std::string& Value) {
    TEvent event;
    event.kind = Kind;
    event.col = ACol;
    event.row = ARow;
    event.value = Value;
    event.inOp = opDepth_ > 0;
    log_.push_back(std::move(event));
  }

  // A shown 560 x 400 form with the grid (owned by the form, or by a plain component), a speed
  // button beside it and a timer: one fixed row and column, labels in column 0.
  void SetUp() {
    form_ = NewForm("HandlerForm", false);
    form_->SetBounds(0, 0, 560, 400);
    if (case_.plainOwner) {
      owner_ = new TComponent(nullptr);
      owner_->SetName("LookupParts");
    }
    grid_ = new THarnessGrid(case_.plainOwner ? owner_ : static_cast<TComponent*>(form_));
    grid_->SetParent(form_);
    speedButton_ = new TSpeedButton(form_);
    speedButton_->SetName("Other");
    speedButton_->SetBounds(490, 10, 40, 24);
    speedButton_->SetParent(form_);
    timer_ = new TTimer(form_);
    timer_->SetName("Ticker");
    timer_->SetEnabled(false);
    timer_->SetInterval(10);
    form_->Show();
    driver_->Settle();
    sourceForm_ = NewForm("SourceForm", false);
    source_ = new TProStringGrid(sourceForm_);
    source_->SetParent(sourceForm_);
    grid_->SetBounds(0, 0, 480, 380);
    grid_->SetColCount(case_.cols);
    grid_->SetRowCount(case_.dataRows + 1);
    grid_->SetOptions(grid_->Options() + TGridOptions{goEditing});
    grid_->SetDelimiter(',');
    TCells cells = BlankCells(case_.dataRows + 1, case_.cols);
    for (Integer row = 1; row <= case_.dataRows; ++row) {
      cells[row][0] = NextLabel();
      for (Integer col = 1; col < case_.cols; ++col) cells[row][col] = "t" + std::to_string(row * 10 + col);
    }
    WriteCells(grid_, cells);
    model_.emplace(case_.dataRows, case_.cols, cells, case_.ties, case_.validation);
    if (case_.ties)
      grid_->OnGetFormat = [](TObject*, Integer, TSortStyle& Style, std::string&, std::string&) {
        Style = ssAnsiAlphaNoCase;
      };
    gridWatch_ = std::make_unique<uitest::FreeWatch>(grid_);
    formWatch_ = std::make_unique<uitest::FreeWatch>(form_);
    BindHandlers();
    grid_->SetCol(1);
    grid_->SetRow(1);
    grid_->SetFocus();
    driver_->Settle();
    armed_ = true;
  }

  // Each handler's closure holds a tag on the heap (longer than a string's own buffer) and reads it
  // after its call: a closure freed under its running call (its event switched off and on) is a
  // use after free.
  void BindHandlers() {
    const std::string tag(48, 'h');
    reports_ = grid_->reports;
    reports_->loaded = [this](Integer ACol, Integer ARow, const std::string& Text) {
      Log(TEvent::kEditStart, ACol, ARow, Text);
    };
    reports_->hidden = [this] { Log(TEvent::kEditEnd, 0, 0, ""); };
    grid_->OnEditChange = [this, tag](TObject*, Integer, Integer, const std::string& Value) {
      if (EditorShown() && grid_->EditorActive()) Log(TEvent::kEditChange, 0, 0, Value);
      if (case_.handler == hkEditChange) Fire(true);
      Returned(tag);
    };
    grid_->OnCellValidate = [this, tag](TObject*, Integer, Integer, std::string& Value, bool& Valid) {
      Log(TEvent::kValidate, 0, 0, Value);
      ++validating_;
      const Integer actsBefore = acts_;
      if (case_.handler == hkCellValidate) Fire();
      --validating_;
      const TVerdict verdict = Judge(case_.validation, Value);
      reached_.refused |= !verdict.valid;
      reached_.refusalMoved |= !verdict.valid && acts_ > actsBefore && MovesLines(case_.handlerOp.kind);
      reached_.changed |= verdict.value != Value;
      Value = verdict.value;
      Valid = verdict.valid;
      Returned(tag);
    };
    switch (case_.handler) {
      case hkKeyDown:
        grid_->OnKeyDown = [this, tag](TObject*, Word&, TShiftState) {
          Fire();
          Returned(tag);
        };
        break;
      case hkSelectCell:
        grid_->OnSelectCell = [this, tag](TObject*, Integer, Integer, bool&) {
          Fire();
          Returned(tag);
        };
        break;
      case hkCellChanging:
        grid_->OnCellChanging = [this, tag](TObject*, Integer, Integer, Integer, Integer, bool&) {
          Fire();
          Returned(tag);
        };
        break;
      case hkDrawCell:
        grid_->OnDrawCell = [this, tag](TObject*, Integer, Integer, TRect, TGridDrawState) {
          Fire();
          Returned(tag);
        };
        break;
      case hkGetCellColor:
        grid_->OnGetCellColor = [this, tag](TObject*, Integer, Integer, TGridDrawState, TBrush*, TFont*) {
          Fire();
          Returned(tag);
        };
        break;
      case hkCustomCompare:
        grid_->OnGetFormat = [](TObject*, Integer, TSortStyle& Style, std::string&, std::string&) { Style = ssCustom; };
        grid_->OnCustomCompare = [this, tag](TObject*, const std::string& S1, const std::string& S2, Integer& Result) {
          Result = case_.ties ? Integer(AnsiCompareText(S1, S2)) : S1.compare(S2);
          Fire();
          Returned(tag);
        };
        break;
      default: break;
    }
  }
  // The handlers switched off (BindHandlers switches them on again).
  void ClearHandlers() {
    grid_->OnEditChange = nullptr;
    grid_->OnCellValidate = nullptr;
    grid_->OnKeyDown = nullptr;
    grid_->OnSelectCell = nullptr;
    grid_->OnCellChanging = nullptr;
    grid_->OnDrawCell = nullptr;
    grid_->OnGetCellColor = nullptr;
    grid_->OnCustomCompare = nullptr;
  }
  void Returned(const std::string& Tag) { returns_ += Tag.size(); }

  // The handler's calls made for a person's step are counted (the program's own calls are left
  // alone, but for a compare handler, which only a sort calls; so are the calls its own operation
  // makes, unless the case nests its second act in them); on its trigger-th it does the case's
  // operation, and `again` calls later the second one, after switching the handlers off and on
  // when the case says so.  After a free only another free follows (the second free of what goes).
  void Fire(bool InEditChange = false) {
    if (!armed_ || (programRunning_ && case_.handler != hkCustomCompare)) return;
    ++calls_;
    const bool first = calls_ == case_.trigger;
    if (!first && (case_.again == 0 || calls_ != case_.trigger + case_.again)) return;
    armed_ = first && case_.nested;
    ++acts_;
    reached_.nested |= !first && opDepth_ > 0;
    if (case_.rebinds) {
      ClearHandlers();
      BindHandlers();
    }
    Perform(first ? case_.handlerOp : case_.againOp, InEditChange);
    armed_ = first && acts_ == 1 && case_.again > 0 && (!freed_ || IsFree(case_.againOp.kind));
  }

  void Perform(const TOpSpec& Op, bool InEditChange = false) {
    ++opDepth_;
    TDone done = Carry(Op);
    --opDepth_;
    done.editorKnown = !reports_->loading;
    if (!freed_ && done.editorKnown && EditorShown()) {
      done.editorShown = true;
      done.editorCol = grid_->Col();
      done.editorRow = grid_->Row();
      done.editorText = grid_->InplaceEditor()->Text();
    }
    TEvent event;
    event.done = std::move(done);
    event.inEditChange = InEditChange;
    event.inValidation = validating_ > 0;
    log_.push_back(std::move(event));
  }

  TDone Carry(const TOpSpec& Op);
  TCells FillSource(const TOpSpec& Op);
  std::vector<std::string> Relabel();
  // A label of its own for a new data row: "L" and five digits, or with ties one of two keys in a
  // spelling of its own (its letters' case), which a case-blind sort takes as equal.
  std::string NextLabel() {
    ++labels_;
    if (!case_.ties) return "L" + std::to_string(10000 + (labels_ * 7919) % 9973);
    constexpr const char* kKeys[] = {"salaryfinal", "bonusamount"};
    std::string label = kKeys[labels_ % 2];
    for (std::size_t i = 0; i < label.size(); ++i)
      if (((labels_ / 2) >> i & 1) != 0) label[i] = char(std::toupper(label[i]));
    return label;
  }

  bool EditorShown() const { return grid_->InplaceEditor() != nullptr && grid_->InplaceEditor()->IsShown(); }
  void Step(const TAction& Act);
  void PersonStep(const TAction& Act);
  void StepFromAnotherHandler(const TAction& Act);
  void Replay(const TAction& Act);
  void CheckStep();
  TCells ReadCells();
  void Finish();
  void ExpectFreed();

  TCase case_;
  THarnessGrid* grid_ = nullptr;
  TCustomForm* form_ = nullptr;
  TComponent* owner_ = nullptr;   // the grid's plain owner, when the case has one
  TSpeedButton* speedButton_ = nullptr;
  TTimer* timer_ = nullptr;
  TForm* sourceForm_ = nullptr;
  TProStringGrid* source_ = nullptr;
  std::unique_ptr<uitest::FreeWatch> gridWatch_, formWatch_;
  std::shared_ptr<TEditorReports> reports_;
  std::optional<TModel> model_;
  std::vector<TEvent> log_;
  bool armed_ = false;
  Integer acts_ = 0;   // the handler's acts so far
  TReached reached_;
  std::size_t returns_ = 0;
  std::string refusal_;   // what the plain owner's free in the handler answered
  bool programRunning_ = false;
  bool freed_ = false;
  bool formFreed_ = false;
  Integer calls_ = 0;
  Integer opDepth_ = 0;
  Integer validating_ = 0;   // OnCellValidate runs
  Integer labels_ = 0;
  Integer sources_ = 0;
};

TCells THandlerWorld::FillSource(const TOpSpec& Op) {
  const Integer cols = 2 + Op.a % 4, rows = 2 + Op.b % 5;
  TCells cells = BlankCells(rows, cols);
  ++sources_;
  for (Integer col = 1; col < cols; ++col) cells[0][col] = "h" + std::to_string(col);
  for (Integer row = 1; row < rows; ++row) {
    cells[row][0] = NextLabel();
    for (Integer col = 1; col < cols; ++col)
      cells[row][col] = "s" + std::to_string(sources_) + "_" + std::to_string(row) + std::to_string(col);
  }
  source_->SetOptions(grid_->Options());
  source_->SetColCount(cols);
  source_->SetRowCount(rows);
  WriteCells(source_, cells);
  return cells;
}

std::vector<std::string> THandlerWorld::Relabel() {
  std::vector<std::string> written;
  for (Integer row = grid_->FixedRows(); row < grid_->RowCount(); ++row) {
    if (!grid_->GetCellText(0, row).empty()) continue;
    written.push_back(NextLabel());
    grid_->SetCellText(0, row, written.back());
  }
  return written;
}

TDone THandlerWorld::Carry(const TOpSpec& Op) {
  TDone done;
  done.kind = Op.kind;
  THarnessGrid* g = grid_;
  const Integer fixed = g->FixedRows();
  const Integer shown = g->RowCount() - fixed;
  switch (Op.kind) {
    case okInsertRows:
      done.at = fixed + Op.a % shown;
      done.count = 1 + Op.b % 2;
      g->InsertRows(done.at, done.count);
      break;
    case okRemoveRows:
      if (shown <= 1) {
        done.skipped = true;
        break;
      }
      done.at = fixed + Op.a % shown;
      done.count = std::min<Integer>({1 + Op.b % 2, shown - 1, g->RowCount() - done.at});
      g->RemoveRows(done.at, done.count);
      break;
    case okSortUp:
    case okSortDown:
      g->SortSettings()->SetColumn(0);
      g->SortSettings()->SetDirection(Op.kind == okSortUp ? sdAscending : sdDescending);
      g->SortByColumn();
      for (Integer row = fixed; row < g->RowCount() + g->NumHiddenRows(); ++row)
        done.order.push_back(g->GetCellTextInclHidden(0, row));
      for (std::size_t i = 1; i < done.order.size(); ++i)
        reached_.tiedSort |= AnsiSameText(done.order[i - 1], done.order[i]);
      break;
    case okHideRow:
      if (g->FilterActive() || shown <= 1) {
        done.skipped = true;
        break;
      }
      done.at = g->DisplayToRealRow(fixed + Op.a % shown);
      g->HideRow(done.at);
      break;
    case okShowRows:
      if (g->FilterActive()) done.skipped = true;
      else g->UnHideRowsAll();
      break;
    case okFilterOut: {
      if (g->FilterActive() || g->NumHiddenRows() > 0 || shown <= 1) {
        done.skipped = true;
        break;
      }
      done.label = g->GetCellText(0, fixed + Op.a % shown);
      g->Filter()->Clear();
      TFilterData* condition = g->Filter()->Add();
      condition->SetColumn(0);
      condition->SetCondition("!" + done.label);
      g->SetFilterActive(true);
      break;
    }
    case okFilterOff:
      if (!g->FilterActive()) done.skipped = true;
      else g->SetFilterActive(false);
      break;
    case okInsertCol:
      done.at = 1 + Op.a % (g->ColCount() - 1);
      g->InsertCols(done.at, 1);
      break;
    case okRemoveCol:
      if (g->ColCount() <= 2) {
        done.skipped = true;
        break;
      }
      done.at = 1 + Op.a % (g->ColCount() - 1);
      g->RemoveCols(done.at, 1);
      break;
    case okHideCol:   // the current column every other time, so that edits meet it
      done.at = Op.b % 2 == 0 && g->Col() > 0 ? g->Col() : 1 + Op.a % (g->ColCount() - 1);
      reached_.collapsedEdit |= g->EditorActive() && g->Col() == done.at;
      g->SetColWidths(done.at, 0);
      break;
    case okShowCols:
      for (Integer col = 1; col < g->ColCount(); ++col)
        if (g->ColWidths(col) == 0) g->SetColWidths(col, g->DefaultColWidth());
      break;
    case okRowCount:
      if (g->NumHiddenRows() > 0) {
        done.skipped = true;
        break;
      }
      done.count = fixed + 1 + Op.a % 6;
      g->SetRowCount(done.count);
      break;
    case okClearCells: g->ClearRange(1, fixed, g->ColCount() - 1, g->RowCount() - 1); break;
    case okAssign:
      done.source = FillSource(Op);
      g->Assign(source_);
      break;
    case okReadText: {
      done.source = FillSource(Op);
      TMemoryStream stream;
      source_->WriteGridText(&stream);
      stream.SetPosition(0);
      g->ReadGridText(&stream);
      break;
    }
    case okLoadCsv: {
      const std::string path = ::testing::TempDir() + "handler_properties.csv";
      const Integer lines = 2 + Op.a % 4;
      std::string text;
      for (Integer line = 0; line < lines; ++line) {
        done.source.emplace_back(1, line == 0 ? "H" : NextLabel());
        for (Integer field = 1; field < 2 + (Op.b + line) % 4; ++field)
          done.source.back().push_back("f" + std::to_string(++sources_));
        for (std::size_t field = 0; field < done.source.back().size(); ++field)
          text += (field > 0 ? "," : "") + done.source.back()[field];
        text += "\r\n";
      }
      if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
      }
      if (g->FilterActive()) g->SetFilterActive(false);
      g->UnHideRowsAll();
      g->Clear();
      g->LoadCSVFile(path);
      break;
    }
    case okFreeGrid: FreeObject(grid_); break;
    case okDeleteGrid: delete grid_; break;
    case okFreeForm: FreeObject(form_); break;
    case okDeleteForm: delete form_; break;
    case okFreeOwner:
      if (!case_.plainOwner) {
        FreeObject(grid_->Owner());
        break;
      }
      try {   // a plain owner cannot wait for the handler: it refuses, naming itself (Step checks)
        FreeObject(owner_);
        refusal_ = "freed";
      } catch (const EComponentError& e) {
        refusal_ = e.Message();
      }
      done.skipped = true;
      break;
  }
  if (IsFree(Op.kind) && !done.skipped) {
    freed_ = true;
    formFreed_ |= Op.kind == okFreeForm || Op.kind == okDeleteForm || Op.kind == okFreeOwner;
  } else if (!done.skipped) {
    done.labels = Relabel();
  }
  return done;
}

// One step as a person (or another handler for them) or the program makes it, then the model
// told what the grid reported.
void THandlerWorld::Step(const TAction& Act) {
  log_.clear();
  if (Act.via != vaPerson)
    StepFromAnotherHandler(Act);
  else
    PersonStep(Act);
  if (!refusal_.empty()) RC_ASSERT(refusal_.rfind("LookupParts cannot be freed while a handler", 0) == 0);
  refusal_.clear();
  if (freed_) return;
  Replay(Act);
  CheckStep();
}

// The step made inside a timer's OnTimer or a speed button's OnClick, which then runs a message
// loop and reads its component and its closure: a form freed under it is a use after free.
void THandlerWorld::StepFromAnotherHandler(const TAction& Act) {
  const std::string tag(48, 'o');
  std::string heard;
  TNotifyEvent outer;
  outer = [this, Act, tag, &heard](TObject* Sender) {
    timer_->SetEnabled(false);
    PersonStep(Act);
    Application->ProcessMessages();
    heard = tag + static_cast<TComponent*>(Sender)->Name();
  };
  if (Act.via == vaTimer) {
    timer_->SetOnTimer(outer);
    timer_->SetEnabled(true);
    clock_.Advance(10);
    driver_->Settle();
  } else {
    speedButton_->OnClick = outer;
    driver_->Click(speedButton_);
  }
  RC_ASSERT(heard == tag + (Act.via == vaTimer ? "Ticker" : "Other"));
}

void THandlerWorld::PersonStep(const TAction& Act) {
  switch (Act.kind) {
    case akType: driver_->Type(std::string(1, Act.ch)); break;
    case akReturn: driver_->PressKey(VK_RETURN); break;
    case akEscape: driver_->PressKey(VK_ESCAPE); break;
    case akUp: driver_->PressKey(VK_UP); break;
    case akDown: driver_->PressKey(VK_DOWN); break;
    case akLeft: driver_->PressKey(VK_LEFT); break;
    case akRight: driver_->PressKey(VK_RIGHT); break;
    case akClick: {
      const Integer rows = std::max<Integer>(grid_->VisibleRowCount(), 1), cols = std::max<Integer>(grid_->VisibleColCount(), 1);
      const Integer row = std::min(grid_->TopRow() + Act.b % rows, grid_->RowCount() - 1);
      const Integer col = std::min(grid_->LeftCol() + Act.a % cols, grid_->ColCount() - 1);
      const TRect cell = grid_->CellRect(col, row);
      if (cell.Right > cell.Left) driver_->ClickAt(grid_, TPoint{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
      break;
    }
    case akProgram:
      programRunning_ = true;
      Perform(Act.op);
      programRunning_ = false;
      driver_->Settle();
      break;
  }
}

void THandlerWorld::Replay(const TAction& Act) {
  TModel& model = *model_;
  if (Act.kind != akType && Act.kind != akProgram) model.NavigationKey();
  for (const TEvent& event : log_) {
    // Inside an operation only a validation counts (the edit ending before the lines change): the
    // editor's loads and texts there pass with it, and the operation tells how it left the editor.
    if (event.inOp && event.kind != TEvent::kValidate) continue;
    switch (event.kind) {
      case TEvent::kEditStart: model.EditorLoaded(event.col, event.row, event.value); break;
      case TEvent::kEditChange: model.EditChanged(event.value); break;
      case TEvent::kValidate: model.Validated(event.value, event.inOp); break;
      case TEvent::kOp: model.Performed(event.done, event.inEditChange, event.inValidation); break;
      case TEvent::kEditEnd: model.EditorHidden(); break;
    }
  }
  std::optional<TEditorAt> editor;
  if (EditorShown()) editor = TEditorAt{grid_->Col(), grid_->Row(), grid_->InplaceEditor()->Text()};
  model.ValidationSettled(editor);
  if (Act.kind == akEscape) model.Escaped();
  model.EditOpenAfterStep(EditorShown());
}

// The edit ended with Return, every row shown again, and each cell compared with the model.
void THandlerWorld::Finish() {
  if (EditorShown()) {
    TAction enter;
    enter.kind = akReturn;
    Step(enter);
  }
  if (grid_->FilterActive()) grid_->SetFilterActive(false);
  grid_->UnHideRowsAll();
  driver_->Settle();
  model_->AllRowsShown();
  CheckStep();
}

// Every cell of the grid, hidden rows among them, in the real order.
TCells THandlerWorld::ReadCells() {
  TCells cells;
  for (Integer row = 0; row < grid_->RowCount() + grid_->NumHiddenRows(); ++row) {
    cells.emplace_back();
    for (Integer col = 0; col < grid_->ColCount(); ++col) cells.back().push_back(grid_->GetCellTextInclHidden(col, row));
  }
  return cells;
}

// After each step the grid's cells and hidden rows are the model's, and an open edit stands over
// the cell where the model's edit cell stands now (which the model followed, not the grid),
// showing the model's text.
void THandlerWorld::CheckStep() {
  const TCells actual = ReadCells();
  const TCells expected = model_->Grid();
  if (actual != expected) RC_FAIL("the grid holds\n" + ShowCells(actual) + "where the model holds\n" + ShowCells(expected));
  std::vector<bool> hidden;
  for (Integer row = 0; row < Integer(actual.size()); ++row) hidden.push_back(grid_->IsHiddenRow(row));
  RC_ASSERT(hidden == model_->HiddenRows());
  if (!EditorShown()) return;
  RC_ASSERT(model_->EditShownAt() == std::make_optional(std::pair<Integer, Integer>(grid_->Col(), grid_->Row())));
  RC_ASSERT(grid_->InplaceEditor()->Text() == model_->EditText());
}

// The free took effect once the handler and the grid's code around it returned: the grid is gone
// (and its form when that was freed), and the form left keeps working.
void THandlerWorld::ExpectFreed() {
  driver_->Settle();
  RC_ASSERT(gridWatch_->Freed());
  RC_ASSERT(formWatch_->Freed() == formFreed_);
  if (!formFreed_) {
    RC_ASSERT(form_->ControlCount() == 1);   // the speed button alone
    driver_->Click(form_);
  }
}

RC_GTEST_PROP(StringGridHandlerProperties, EveryCellHoldsWhatWasGivenWhateverAHandlerDoes, ()) {
  TCase c = DrawCase();
  RC_LOG() << "counting: " << c << "\n";
  Integer calls = 0;
  {
    THandlerWorld counting(c);   // trigger 0: the handler only counts the calls the steps make
    counting.Run();
    calls = counting.Calls();
  }
  RC_PRE(calls > 0);
  c.trigger = *rc::gen::inRange<Integer>(1, calls + 1);
  RC_LOG() << c << "\n";
  THandlerWorld world(c);
  world.Run();
  RC_ASSERT(world.Acts() > 0);
  RC_CLASSIFY(world.Acts() > 1, "acted twice");
  RC_CLASSIFY(world.Reached().nested, "acted again inside its own act");
  RC_CLASSIFY(world.Reached().refused, "a validation refused");
  RC_CLASSIFY(world.Reached().changed, "a validation changed the text");
  RC_CLASSIFY(world.Reached().tiedSort, "a sort met equal keys");
  RC_CLASSIFY(world.Reached().collapsedEdit, "the edit's column given no width");
  RC_CLASSIFY(world.Reached().refusalMoved, "a refusing validation's handler inserted or removed lines");
  RC_TAG(kHandlerNames[c.handler]);
}

}   // namespace
}   // namespace gridtest
