// The folder browser form: read from its image, its least size, what grows and what keeps its
// distance to the corner when it is resized, the chosen folder's path in the box, and the modal
// answer of OK and Cancel.
#include "controls/shell/browser/kx_shell_browser_dlg.h"

#include <gtest/gtest.h>

#include <memory>

#include "controls/edit_controls/label/kx_label.h"
#include "controls/editors/text_edit/kx_text_edit.h"
#include "controls/foundation/controls/kx_button.h"
#include "controls/shell/tree/kx_shell_tree_container.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/core/strings/cp874.h"
#include "platform/ui/forms/application.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/controls/shell/shell_test_support.h"
#include "tests/support/shims/shell_test_tree.h"
#include "tests/support/user/user_test_fixture.h"

namespace {

// Drives the folder browser form over a temporary folder tree, so the results don't depend on the
// machine's own folders. The fixture's members start the units and create the folders, then its
// constructor registers the control classes, and only then can NewDialog build a form and point
// its tree at the temporary root. One test checks the loaded settings and how the layout follows a
// resize. The other selects a folder in the inner tree view, reads its path from the box, and
// sends keys to the tree to see the form's modal result.
class ShellBrowserDlgTest : public usertest::UserTest {
 protected:
  ShellBrowserDlgTest() {
    // The form's image names its controls by class, so the classes must be registered before a
    // dialog is read from it.
    RegisterClasses({TkxLabel::StaticClass(), TkxTextEdit::StaticClass(), TkxButton::StaticClass(),
                     TkxShellTreeView::StaticClass()});
  }
  std::unique_ptr<TkxShellBrowserDlg> NewDialog() {
    std::unique_ptr<TkxShellBrowserDlg> dialog(NewObject<TkxShellBrowserDlg>(nullptr));
    dialog->kxStv->Root()->SetBrowseFolder(bfCustomPath);
    dialog->kxStv->Root()->SetCustomPath(Utf8ToUtf16(tree_fs_.Root()));
    return dialog;
  }

  ScopedContainerUnits units_;
  ScopedShellUnit unit_;
  ShellTestTree tree_fs_;
};

TEST_F(ShellBrowserDlgTest, TheFormComesFromItsImageAndKeepsItsLeastSize) {
  auto dialog = NewDialog();
  EXPECT_EQ(dialog->Caption(), "Browse for Folder");
  EXPECT_EQ(dialog->ClientWidth(), 308);
  EXPECT_EQ(dialog->ClientHeight(), 358);
  EXPECT_FALSE(dialog->kxStv->Options()->ShowNonFolders());
  EXPECT_EQ(dialog->kxStv->Indent(), 19);
  EXPECT_FALSE(dialog->kxStv->HideSelection());
  EXPECT_EQ(dialog->kxButton1->Caption(), "OK");
  EXPECT_EQ(dialog->lblFolder->Caption(), "Current Folder");

  const int treeWidth = dialog->kxStv->Width(), treeHeight = dialog->kxStv->Height();
  const int okLeft = dialog->kxButton1->Left(), okTop = dialog->kxButton1->Top();
  dialog->SetBounds(dialog->Left(), dialog->Top(), dialog->Width() + 100, dialog->Height() + 50);
  // The tree takes up the whole growth in both directions, while the button moves by the same
  // amounts and so keeps its distance to the lower right corner.
  EXPECT_EQ(dialog->kxStv->Width(), treeWidth + 100);
  EXPECT_EQ(dialog->kxStv->Height(), treeHeight + 50);
  EXPECT_EQ(dialog->kxButton1->Left(), okLeft + 100);
  EXPECT_EQ(dialog->kxButton1->Top(), okTop + 50);
  // A size below the least one is raised to it, each side by itself, so 100 by 100 becomes 250 by
  // 300.
  dialog->SetBounds(dialog->Left(), dialog->Top(), 100, 100);
  EXPECT_EQ(dialog->Width(), 250);
  EXPECT_EQ(dialog->Height(), 300);
}

TEST_F(ShellBrowserDlgTest, TheChosenFolderShowsInTheBoxAndOkAnswersIt) {
  auto dialog = NewDialog();
  TTreeView* tree = dialog->kxStv->InnerTreeView();
  // Creates the tree's window without showing the form; the nodes are looked up only after that.
  tree->HandleNeeded();
  TTreeNode* root = tree->Items()->GetFirstNode();
  ASSERT_NE(root, nullptr);
  TTreeNode* data = nullptr;
  for (int i = 0; i < root->Count(); ++i)
    if (root->Item(i)->Text() == "Data") data = root->Item(i);
  ASSERT_NE(data, nullptr);
  // Selecting the node is enough to fill the box; no button is pressed first.
  tree->SetSelected(data);
  EXPECT_EQ(dialog->kxTeFolder->Text(), tree_fs_ / "Data");

  // Enter in the tree presses the default button; Escape leaves.
  const struct {
    Word key;
    TModalResult result;
  } cases[] = {{VK_RETURN, mrOk}, {VK_ESCAPE, mrCancel}};
  dialog->Show();
  for (const auto& c : cases) {
    // Clears the previous answer, so each result comes from its own key.
    dialog->SetModalResult(mrNone);
    // The key goes to the tree's window, not the form's, so the form's answer shows that the tree
    // hands it on. Being posted, it waits in the queue until ProcessMessages runs.
    PostMessageA(tree->Handle(), WM_KEYDOWN, c.key, 0);
    Application->ProcessMessages();
    EXPECT_EQ(dialog->ModalResult(), c.result) << c.key;
  }
}

}  // namespace
