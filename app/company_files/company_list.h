// TCompanyList: the company list USERDRV.INI of the program folder as the company dialog edits it:
// rows 1..90, each a company's name, its data folder and its report-template folder (the dialog's
// grid shows them in its columns 0, 1 and 2).
//
// File: code page 874 text, a line per row: name ";" folder, then "|" template when the row has
// one; a line without ";" is an empty row; lines past the 90th are not read.  Written as 90 lines,
// an empty line for a row without name and folder.  USERDRV.DEF (one folder a line) seeds a missing
// list once; without it the list starts with one unnamed row whose folder is the program folder's
// DATAFILE subfolder ("new list": the dialog opens the row's editor at once).
//
// Saving writes only what this dialog changed, and never over another station's change: each row
// remembers the line it was read from and writes it back as it was while the row is unchanged
// (CRs inside it included).  The save re-reads the file and writes the rows that differ from what
// was read into the file as it now is, unless another station changed one of those rows meanwhile
// (then nothing is written and the save says so).  Lines the dialog does not show are never lost:
// a line shown as an empty row (one without ";", or with neither name nor folder) that its row no
// longer holds (edited, removed, pushed past row 90) goes after row 90, before the file's own
// lines past the 90th, which follow as they are, and so do the bytes from a Ctrl-Z on
// (company_list_text.h).  The file is replaced whole or not at all
// (platform/os/classic_files/whole_file.h).
//
// The remembered company (QZACC.CFG: OPENCOMPANY_COMPANY and OPENCOMPANY_DIR) is the last row
// whose name and folder equal it without regard to case; moving, removing and inserting rows take
// it along (a removed remembered row leaves none).  The list itself stores nothing of it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/company_files/company_list_text.h"
#include "platform/core/runtime/types.h"

struct TCompanyRow {
  std::string Name;
  std::string Folder;
  std::string Template;
  // The file's line the row was read from ("" for a row the file did not hold); it travels with
  // the row and is written back while the row's columns are still the ones read from it.
  std::string Line = {};
  // A row with neither name nor folder is empty (it is written as an empty line).
  bool Used() const { return !Name.empty() || !Folder.empty(); }
};

// What a save did.
struct TCompanyListSave {
  enum TOutcome { Unchanged, Written, ChangedElsewhere, Failed };
  TOutcome Outcome = Unchanged;
  // Failed: the classic result (5 access denied, 101 disk full, ...; UnconfirmedSaveIOResult: the
  // file holds the rows, but the disk did not confirm its folder, so a power cut may undo it).
  Integer Result = 0;
};

class TCompanyList {
 public:
  static constexpr Integer kRows = 90;

  // Makes the program folder current and makes sure USERDRV.INI is there (seeding it when
  // missing); false when it cannot be made.
  bool EnsureCompanyList();
  // Whether the last EnsureCompanyList made the default one-row list.
  bool NewList() const { return newList_; }
  void ClearNewList() { newList_ = false; }
  // Reads the list (after LoadConfiguration, so the remembered company is current).  Nothing is
  // read without USERDRV.INI.
  void Load();
  // Writes the rows this dialog changed into the program folder's USERDRV.INI as it now is (see
  // above); nothing at all when no row differs from what Load (or the last save) read.  Once
  // written, the rows are the file's.  Raises nothing.
  TCompanyListSave SaveCompanyList();
  // The list's file as the messages name it.
  static std::string FileName();

  TCompanyRow& Row(Integer Index) { return rows_.at(std::size_t(Index - 1)); }
  const TCompanyRow& Row(Integer Index) const { return rows_.at(std::size_t(Index - 1)); }
  // The rows that have a folder.
  Integer CompanyCount() const;
  // The folder the edit dialog opens row Index with: the row's own; for a row without one, the
  // current folder's DATAFILE subfolder while no row has a folder or the only one with a folder is
  // the demo's (its folder holds "DATADEMO"); otherwise the current folder itself (the dialog then
  // opens a new entry whose folder follows its name).
  std::string FolderToEdit(Integer Index) const;
  // The first row other than ExceptRow whose folder is the folder Folder names (by full path,
  // whether it exists or not: the drive map, case, "." and ".." applied), 0 when none: two
  // companies on one folder would import into each other's files.
  Integer RowNamingFolder(const std::string& Folder, Integer ExceptRow) const;
  // The remembered company's row, 0 when no row is it.
  Integer RememberedRow() const { return rememberedRow_; }
  // The check box "choose this company automatically": a remembered row with the auto-select flag.
  bool AutoSelect() const;

  // Row operations (Index 1..90); each marks the list changed, a move only when a row moves.
  // Rows below Index move up, row 90 becomes empty.
  void RemoveRow(Integer Index);
  // Rows Index..89 move down and Index becomes empty; false, and nothing changes, when row 90 is
  // used (its company would be lost).
  bool InsertRow(Integer Index);
  // Exchanges the row with the one above (below); answers the row that is current afterwards.
  Integer MoveUp(Integer Index);
  Integer MoveDown(Integer Index);

  // Whether the close must call SaveCompanyList (an edit, a move, a choice, the check box); the
  // save itself decides by the rows whether anything is to be written.
  bool Changed() const { return changed_; }
  void SetChanged(bool Value) { changed_ = Value; }

 private:
  void Exchange(Integer First, Integer Second);
  // The lines the rows write now (90).
  std::vector<std::string> RowLines() const;

  std::array<TCompanyRow, kRows> rows_{};
  TCompanyListText read_;  // the file as Load read it or the last save wrote it
  Integer rememberedRow_ = 0;
  bool newList_ = false;
  bool changed_ = false;
};

// The box of a save that failed (save_failure.h: the cause, and whether the file stays as it was or
// already holds the rows) or that another station's change stopped; nothing for the other outcomes.
void TellCompanyListSave(const TCompanyListSave& Save);
