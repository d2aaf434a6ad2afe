/*
 * Connects the folder browser's form image to its class and runs the form modally. A change of
 * selection in the tree is mirrored into the text box, and BrowseForShellFolder returns the
 * selection as an item list. A list from SelectedPidl belongs to whoever asked for it: kxStvChange
 * frees its own, BrowseForShellFolder hands its on to the caller.
 */
#include "controls/shell/browser/kx_shell_browser_dlg.h"

#include <memory>

#include "controls/edit_controls/label/kx_label.h"
#include "controls/editors/text_edit/kx_text_edit.h"
#include "controls/foundation/controls/kx_button.h"
#include "controls/shell/tree/kx_shell_tree_container.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/cp874.h"

// The form image, embedded by the build from kx_shell_browser_dlg.form.
#include "TKXSHELLBROWSERDLG.res.inc"

// The platform's forms do not publish ActiveControl; this form's image sets it.
PR_PUBLISH(TkxShellBrowserDlg) {
  p.Property("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl);
  p.Field("lblFolder", &TkxShellBrowserDlg::lblFolder);
  p.Field("kxStv", &TkxShellBrowserDlg::kxStv);
  p.Field("kxTeFolder", &TkxShellBrowserDlg::kxTeFolder);
  p.Field("kxButton1", &TkxShellBrowserDlg::kxButton1);
  p.Field("kxButton2", &TkxShellBrowserDlg::kxButton2);
  p.Method("FormCreate", &TkxShellBrowserDlg::FormCreate);
  p.Method("FormPaint", &TkxShellBrowserDlg::FormPaint);
  p.Method("FormResize", &TkxShellBrowserDlg::FormResize);
  p.Method("kxStvChange", &TkxShellBrowserDlg::kxStvChange);
}

void TkxShellBrowserDlg::kxStvChange(TObject*, TTreeNode*) {
  PItemIdList list = kxStv->SelectedPidl();
  std::u16string text = PidlFileSystemPath(list);
  // With no list the text stays empty, which clears the box. The name is read here because the
  // list is freed next.
  if (text.empty() && list != nullptr) text = PidlDisplayText(list, false);
  PidlFree(list);
  kxTeFolder->SetText(Utf16ToCp874(text));
}

PItemIdList BrowseForShellFolder(TComponent* AOwner) {
  const std::unique_ptr<TkxShellBrowserDlg> dialog(NewObject<TkxShellBrowserDlg>(AOwner));
  // The selection is read while the dialog still exists; the unique_ptr destroys the form on
  // return, whatever the result.
  return dialog->ShowModal() == mrOk ? dialog->kxStv->SelectedPidl() : nullptr;
}
