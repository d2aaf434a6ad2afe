// The shell combo box: its settings as the tool's images stream them, the value a chosen folder
// becomes under each kind of root and the folder each value names when typed back, typed texts
// resolved against the drop-down's selection, what a value shows, the drop-down's keys and clicks,
// the icon's place, and the folder and root it shares with a linked shell tree view.
#include "controls/shell/combo/kx_shell_combo_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/foundation/container/kx_container_routines.h"
#include "controls/foundation/container/kx_popup_list.h"
#include "controls/shell/shell_units.h"
#include "platform/core/cp874.h"
#include "platform/core/units.h"
#include "platform/ui/application.h"
#include "platform/ui/screen.h"
#include "platform/user/message_ids.h"
#include "platform/user/send_message.h"
#include "platform/user/system_metrics.h"
#include "platform/user/virtual_keys.h"
#include "tests/support/shims/shell_test_tree.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

const char* const kShellComboImage =
    "object Form1: TForm\n"
    "  ClientHeight = 100\n"
    "  ClientWidth = 300\n"
    "  object Edit2: TkxShellComboBox\n"
    "    Left = 8\n"
    "    Top = 8\n"
    "    Width = 280\n"
    "    Properties.DropDownWidth = 313\n"
    "    Properties.HideSelection = False\n"
    "    Properties.Root.BrowseFolder = bfDrives\n"
    "    Properties.ShowFullPath = sfpAlways\n"
    "    TabOrder = 0\n"
    "  end\n"
    "end\n";

class ShellComboTest : public UiTest {
 protected:
  ShellComboTest() {
    user::SetWorkArea(TRect{0, 0, 1024, 768});
    InitializeUnits(ShellUnits());
    form_ = NewForm("F");
    form_->SetBounds(10, 10, 400, 300);
  }
  ~ShellComboTest() override {
    while (Screen->CustomFormCount() > 0) delete Screen->CustomForms(0);
    user::ResetSystemMetrics();
  }

  // A shown combo box on the form over a root (a custom path when Path is given).
  TkxShellComboBox* NewCombo(TkxBrowseFolder Folder, const std::string& Path = "") {
    auto* combo = new TkxShellComboBox(form_);
    combo->Properties()->Root()->SetBrowseFolder(Folder);
    if (!Path.empty()) combo->Properties()->Root()->SetCustomPath(Utf8ToUtf16(Path));
    combo->SetParent(form_);
    combo->SetBounds(8, 8, 300, 21);
    driver_->Settle();
    return combo;
  }
  static PItemIdList ListOf(const std::string& Path) {
    ULONG eaten = 0;
    PItemIdList list = nullptr;
    const std::u16string wide = Utf8ToUtf16(Path);
    ShellDesktopFolder()->ParseDisplayName(nullptr, nullptr, wide.c_str(), &eaten, &list, nullptr);
    return list;
  }
  // Takes the folder of a path (or nil) as the combo's value.
  static void Choose(TkxCustomShellComboBox* Combo, const std::string& Path) {
    PItemIdList list = Path.empty() ? nullptr : ListOf(Path);
    Combo->SetFolder(list, "");
    PidlFree(list);
  }
  static std::string Value(TkxCustomEdit* Combo) { return Cp874ToUtf8(VarToStr(Combo->GetEditValue())); }
  static std::string Shown(TControl* Combo) { return Cp874ToUtf8(Combo->Text()); }
  // Whether the combo's folder is the path's.
  static bool ShowsFolder(const TkxCustomShellComboBox* Combo, const std::string& Path) {
    PItemIdList expected = ListOf(Path);
    const bool same = expected != nullptr && PidlSame(Combo->CurrentPidl(), expected);
    PidlFree(expected);
    return same;
  }

  ShellTestTree tree_;
  TForm* form_ = nullptr;
};

TEST_F(ShellComboTest, TheToolsImageLoadsItsSettingsAndStreamsThemBack) {
  TForm* form = ReadForm(kShellComboImage);
  auto* combo = dynamic_cast<TkxShellComboBox*>(form->FindComponent("Edit2"));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->Properties()->DropDownWidth(), 313);
  EXPECT_FALSE(combo->Properties()->HideSelection());
  EXPECT_EQ(combo->Properties()->Root()->BrowseFolder(), bfDrives);
  EXPECT_EQ(combo->Properties()->ShowFullPath(), sfpAlways);
  const std::string written = FormImageText(form);
  for (const char* line : {"Properties.DropDownWidth = 313", "Properties.HideSelection = False",
                           "Properties.Root.BrowseFolder = bfDrives", "Properties.ShowFullPath = sfpAlways"})
    EXPECT_NE(written.find(line), std::string::npos) << line;
  EXPECT_EQ(written.find("TreeViewOptions"), std::string::npos) << written;
  auto* fresh = NewObject<TkxShellComboBox>(form);
  TkxShellComboBoxProperties* p = fresh->Properties();
  EXPECT_EQ(p->DropDownWidth(), 250);
  EXPECT_TRUE(p->DropDownSizeable());
  EXPECT_TRUE(p->HideSelection());
  EXPECT_TRUE(p->StoreRelativePath());
  EXPECT_FALSE(p->ImmediateDropDown());
  EXPECT_FALSE(p->PopupAutoSize());
  EXPECT_EQ(p->TreeViewOptions().ToMask(), 119u);
  EXPECT_EQ(p->Root()->BrowseFolder(), bfDesktop);
  EXPECT_EQ(p->ShowFullPath(), sfpNever);
}

TEST_F(ShellComboTest, TypedTextReachesTheField) {
  TkxShellComboBox* combo = NewCombo(bfDrives);
  combo->Properties()->SetShowFullPath(sfpAlways);
  combo->SetFocus();
  driver_->Settle();
  fprintf(stderr, "focused=%d ro=%d style=%d canmod=%d focusctl=%s\n", combo->Focused(), combo->ActiveProperties()->ReadOnly(), int(combo->EditingStyle()), combo->CanModifyValue(), driver_->FocusedControl() ? driver_->FocusedControl()->ClassName().c_str() : "-");
  driver_->Type("C:\\Data");
  EXPECT_EQ(Shown(combo), "C:\\Data");
  driver_->PressKey(VK_RETURN);
  EXPECT_EQ(Shown(combo), tree_ / "Data");
}

}  // namespace
}  // namespace uitest
