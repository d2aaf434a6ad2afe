// TForm1: the payroll import tool's main window, built from its form image (main_form.form).
//
// Creation: the company dialog (always shown) chooses the company; none chosen ends the program
// with exit code 0, and a start that cannot go on (a folder that cannot be entered, no PRINFO.DAT,
// a file that cannot be opened, the user's refusal) ends it with the start's exit code.  In both
// cases the window is never shown and nothing is written.  Otherwise the company's files are open
// (payroll_start.h) and the caption is the company folder.
//
// The ellipsis button of Inp_2 chooses a delimited file, which TImportFile (import_file.h) loads
// into ProStringGrid1 (which is never seen) and checks: a refused file shows the load-failure box
// naming why.  Only an accepted file enables Import.
// Import adds the file's new employees (employee_import.h) under the wait popup and the hourglass,
// which go, with the folder, back as they were whatever happens; then the completion box, which
// counts the rows added and names those left out and the texts cut to their fields (a warning
// when there are any: past ten of either it names the list file written beside the import file, a
// new regular file or one replacing a regular file, never written through a link or into a FIFO or
// device of its name; else every row's number), and the window closes.  An import cut short (a
// request to end the program: a termination signal, the display's quit, the window manager's close
// of this window; No to a lock question; a fatal report) shows no completion box: standard error
// says what it added and from which row it read nothing, the window closes and the program ends
// with exit code 1.  A request that comes after the last row has the completed text on standard
// error.  An error raised during the import shows its box and the window stays.  Closing writes
// the settings files back and closes the files, once.
#pragma once

#include <memory>
#include <string>

#include "app/import/import_file.h"
#include "app/import/employee_import.h"
#include "platform/ui/forms/form.h"

class TLabel;
class TOpenDialog;
class TProStringGrid;
class TkxButton;
class TkxButtonEdit;
class TkxLabel;
class TkxLookAndFeelController;

class TForm1 : public TForm {
  PR_CLASS(TForm1, TForm)

 public:
  using TForm::TForm;

  TLabel* Label1 = nullptr;
  TLabel* Label3 = nullptr;
  TkxButton* kxButton1 = nullptr;
  TkxButton* kxButton2 = nullptr;
  TkxLabel* kxLabel2 = nullptr;
  TkxButtonEdit* Inp_2 = nullptr;
  TProStringGrid* ProStringGrid1 = nullptr;
  TkxLookAndFeelController* kxLookAndFeelController1 = nullptr;
  TOpenDialog* OpenDialog1 = nullptr;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void kxButtonEdit1PropertiesButtonClick(TObject* Sender, Integer AButtonIndex);
  // A name typed or pasted into Inp_2 enables Import while it names an existing file; Import then
  // loads and checks it first, as the file dialog's choice is.
  void Inp_2PropertiesChange(TObject* Sender);
  void kxButton1Click(TObject* Sender);
  void kxButton2Click(TObject* Sender);

 private:
  // The file dialog opens in the folder the import file was last taken from (PRIMPORT_DIR of
  // QZACC.CFG, kept for the next run), while that folder exists; else where it would have.
  void OpenDialogInFolderLastTaken();
  void RememberImportFolder(const std::string& Folder);
  // The completion box: information when every row was added or on file and no text cut, else a
  // warning naming the rows left out and the texts cut, past ten in the list file written beside
  // the import file.
  void ShowCompletion(const TImportReport& Report);
  // Writes the rows left out and the texts cut, one a line, to "<import file>.left-out.txt"
  // beside the import file (a new regular file, or replacing the regular file of an earlier run);
  // its full path, or "" when it cannot be so written (a folder, a link, a FIFO or a device of
  // that name).
  std::string WriteLeftOutList(const TImportReport& Report);
  // Loads and checks the file Inp_2 names: accepted, Import is enabled and takes the focus (true);
  // refused, the load-failure box, Import disabled and Inp_2 emptied (false).
  bool TakeImportFile();
  TImportReport RunImport();

  std::unique_ptr<TImportFile> importFile_;   // the file ProStringGrid1 holds, made at the first file taken
  std::string takenFile_;       // the file the grid holds and the check accepted ("" when none)
};
