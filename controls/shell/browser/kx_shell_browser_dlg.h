// TkxShellBrowserDlg: the folder browser form, read from its embedded image
// (kx_shell_browser_dlg.form, resource "TKXSHELLBROWSERDLG"): a shell tree of folders, a read-only
// box showing the chosen folder's path (a virtual folder's name) and OK / Cancel.  Enter presses OK
// (the default button) and Escape presses Cancel (the cancel button): a user leaves a dialog with
// Escape.  The form cannot
// be made smaller than 250 x 300; the tree grows with it and the buttons keep their distance to
// the lower right corner.
#pragma once

#include "controls/shell/kx_shell_common.h"
#include "platform/ui/forms/form.h"

class TkxButton;
class TkxLabel;
class TkxShellTreeView;
class TkxTextEdit;
class TTreeNode;

class TkxShellBrowserDlg : public TForm {
  PR_CLASS(TkxShellBrowserDlg, TForm)

 public:
  using TForm::TForm;

  TkxLabel* lblFolder = nullptr;
  TkxShellTreeView* kxStv = nullptr;
  TkxTextEdit* kxTeFolder = nullptr;
  TkxButton* kxButton1 = nullptr;
  TkxButton* kxButton2 = nullptr;

  // The form image names these three; the tree makes its nodes with its window (after OnCreate)
  // and the anchors and constraints do the resizing, so none has anything to do.
  void FormCreate(TObject*) {}
  void FormPaint(TObject*) {}
  void FormResize(TObject*) {}
  // Shows the selected folder's path, or a virtual folder's name, in kxTeFolder.
  void kxStvChange(TObject* Sender, TTreeNode* Node);
};

// Shows the folder browser modally; the chosen folder's absolute list (the caller frees it), or
// nil when the user leaves with Cancel or Escape.  The tool itself never calls it.
PItemIdList BrowseForShellFolder(TComponent* AOwner);
