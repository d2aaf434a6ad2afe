// The shell combo box: its settings as the tool's images stream them, the value a chosen folder
// becomes under each kind of root and the folder each value names when typed back, typed texts
// resolved against the drop-down's selection, what a value shows, the drop-down's keys and clicks,
// the icon's place, and the folder and root it shares with a linked shell tree view.
#include "controls/shell/combo/kx_shell_combo_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "controls/foundation/container/kx_container_routines.h"
#include "controls/foundation/container/kx_popup_list.h"
#include "controls/shell/items/kx_shell_messages.h"
#include "controls/shell/kx_shell_special_folders.h"
#include "controls/shell/list/kx_shell_list_container.h"
#include "controls/shell/shell_units.h"
#include "platform/shims/shell/shell_change_notify.h"
#include "platform/shims/shell/shell_items.h"
#include "platform/shims/shell/shell_namespace.h"
#include "platform/shims/accessibility/standard_accessible.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/user/input/focus.h"
#include "platform/core/strings/cp874.h"
#include "platform/os/folders/folder_reader.h"
#include "platform/core/runtime/units.h"
#include "platform/os/folders/folders.h"
#include "platform/os/paths/path.h"
#include "platform/ui/dialogs/file_dialog_model.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/input/window_input.h"
#include "tests/support/os/temp_folder.h"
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
    BuildSpecialFolderTable();   // this tree's home folder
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
  // A shell view of the test tree's root on the form, 200 high.
  template <class View>
  View* NewView(Integer Left, Integer Width) {
    auto* view = new View(form_);
    view->Root()->SetBrowseFolder(bfCustomPath);
    view->Root()->SetCustomPath(Utf8ToUtf16(tree_.Root()));
    view->SetParent(form_);
    view->SetBounds(Left, 40, Width, 200);
    return view;
  }
  // Counts the messages of one id that reach the control's window.
  static void CountMessages(TControl* Control, UINT Msg, int& Counter) {
    const TWndMethod original = Control->WindowProc;
    Control->WindowProc = [original, Msg, &Counter](TMessage& Message) {
      if (Message.Msg == Msg) ++Counter;
      original(Message);
    };
  }
  static std::string Value(TkxCustomEdit* Combo) { return Cp874ToUtf8(VarToStr(Combo->GetEditValue())); }
  static std::string Shown(TControl* Combo) { return Cp874ToUtf8(Combo->Text()); }
  // One folder, though reached through another root (a drive's folder is also below "/").
  static bool SameFolder(LPCITEMIDLIST A, LPCITEMIDLIST B) {
    return PidlSame(A, B) || (A != nullptr && B != nullptr && !PidlFileSystemPath(A).empty() &&
                              PidlFileSystemPath(A) == PidlFileSystemPath(B));
  }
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

// Typing with the drop-down closed reaches the field (the drop-down editor once posted each
// character to the closed popup's tree); Enter validates the text into the folder's full path.
TEST_F(ShellComboTest, TypedTextReachesTheFieldAndEnterTakesItsFolder) {
  TkxShellComboBox* combo = NewCombo(bfDrives);
  combo->Properties()->SetShowFullPath(sfpAlways);
  combo->SetFocus();
  driver_->Settle();
  driver_->Type("C:\\Data");
  EXPECT_EQ(Shown(combo), "C:\\Data");
  EXPECT_FALSE(combo->IsPopupVisible());
  driver_->PressKey(VK_RETURN);
  EXPECT_EQ(Shown(combo), tree_ / "Data");
  EXPECT_EQ(Value(combo), tree_ / "Data");
  EXPECT_TRUE(ShowsFolder(combo, tree_ / "Data"));
}

// A chosen folder becomes a path relative to the root, its full path, or a named path; typed back,
// each value names the same folder.
TEST_F(ShellComboTest, AChosenFolderBecomesItsValueAndTheValueTypedBackNamesIt) {
  const std::string data = tree_ / "Data";
  const std::string sub = tree_ / "Data/Sub";
  const struct {
    TkxBrowseFolder folder;
    std::string path;       // custom root
    bool relative;
    std::string chosen;     // a path, or "Computer"
    std::string value;
    std::string shown;      // with sfpNever
  } cases[] = {
      {bfCustomPath, data, true, sub, "Sub", "Sub"},
      {bfCustomPath, data, false, sub, sub, "Sub"},
      {bfCustomPath, data, true, data, "", "Data"},
      {bfCustomPath, "/", true, sub, sub.substr(1), "Sub"},
      {bfDrives, "", true, sub, sub, "Sub"},   // no root path: the full path, uncut
      {bfDrives, "", false, sub, sub, "Sub"},
      {bfDesktop, "", true, "Computer", "::{63BE9ADB-E4B5-4623-96AA-57440B4EF5A8}\\Computer", "Computer"},
      {bfDesktop, "", false, "Computer", "::{9C211B58-E6F1-456A-9F22-7B3B418A7BB1}\\Computer", "Computer"},
  };
  for (const auto& c : cases) {
    const std::string label = c.path + " " + std::to_string(c.folder) + " " + c.chosen + " " + std::to_string(c.relative);
    TkxShellComboBox* combo = NewCombo(c.folder, c.path);
    combo->Properties()->SetStoreRelativePath(c.relative);
    PItemIdList chosen = nullptr;
    if (c.chosen == "Computer") {
      SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &chosen);
    } else {
      chosen = ListOf(c.chosen);
    }
    ASSERT_NE(chosen, nullptr) << label;
    combo->SetFolder(chosen, "");
    EXPECT_EQ(Value(combo), c.value) << label;
    EXPECT_EQ(Shown(combo), c.shown) << label;
    EXPECT_NE(combo->IconIndex(), -1) << label;
    combo->SetText(Utf8ToCp874(c.value));
    EXPECT_TRUE(SameFolder(combo->CurrentPidl(), chosen)) << label << " typed back";
    PidlFree(chosen);
    delete combo;
  }
}

// A folder whose named path cannot be built (an item this namespace never made, which no folder
// can name; an item below a file, which no folder binds to) is taken as its text, without an
// icon: the path built so far named another folder.  A folder outside the root is named from
// the desktop, not from the root it does not lie under.
TEST_F(ShellComboTest, AFolderThatCannotBeNamedStaysTextAndOneOutsideTheRootIsNamedFromTheDesktop) {
  const auto below = [](const std::string& Path, const std::string& Items) {
    PItemIdList list = ListOf(Path);
    const std::string bytes(reinterpret_cast<const char*>(list), shell::ListByteSize(list));
    PidlFree(list);
    return shell::NewList(bytes + Items);
  };
  const std::string unnamed = shell::ItemBytes(TShellItemKind::Folder, "a/b");
  const std::string pastAFile =
      shell::ItemBytes(TShellItemKind::File, "d.txt") + shell::ItemBytes(TShellItemKind::Folder, "x");
  const struct {
    TkxBrowseFolder root;
    bool relative;
    TkxShellComboBoxShowFullPath mode;
    std::string items;
  } cases[] = {
      {bfDrives, true, sfpAlways, unnamed},   {bfDrives, true, sfpNever, pastAFile},
      {bfDesktop, false, sfpNever, unnamed},  {bfDesktop, false, sfpAlways, pastAFile},
      {bfDesktop, true, sfpNever, pastAFile},
  };
  for (const auto& c : cases) {
    const std::string label = std::to_string(c.root) + " " + std::to_string(c.relative) + " " +
                              std::to_string(int(c.mode)) + " " + std::to_string(c.items.size());
    TkxShellComboBox* combo = NewCombo(c.root);
    combo->Properties()->SetStoreRelativePath(c.relative);
    combo->Properties()->SetShowFullPath(c.mode);
    Choose(combo, tree_ / "Reports");
    ASSERT_NE(combo->CurrentPidl(), nullptr) << label;
    PItemIdList list = below(tree_ / "Data", c.items);
    combo->SetFolder(list, "");
    PidlFree(list);
    EXPECT_EQ(combo->CurrentPidl(), nullptr) << label;
    EXPECT_EQ(combo->IconIndex(), -1) << label;
    const std::string value = Value(combo);
    EXPECT_EQ(Shown(combo), value) << label;
    EXPECT_FALSE(value.empty()) << label;
    EXPECT_FALSE(value.starts_with("::{")) << label << ": " << value;
    combo->SetText(Utf8ToCp874(value));
    EXPECT_EQ(combo->CurrentPidl(), nullptr) << label << ": " << value << " names a folder";
    delete combo;
  }

  TkxShellComboBox* combo = NewCombo(bfCustomPath, tree_ / "Data");
  PItemIdList computer = nullptr;
  SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &computer);
  combo->SetFolder(computer, "");
  PidlFree(computer);
  EXPECT_EQ(Value(combo), "::{9C211B58-E6F1-456A-9F22-7B3B418A7BB1}\\Computer");
}

// A folder chosen by its node in the drop-down and the same folder's name in a file listing joined
// to the listed folder are one program path, which reaches the folder on disk exactly, whether its
// name is one the code page cannot spell (accented letters, bytes of an older 8-bit system) or
// holds a quote or '#'; choosing and listing make nothing.
TEST_F(ShellComboTest, AChosenNodeAndAListedNameReachTheSameFolder) {
  const char* const natives[] = {"caf\xC3\xA9 \xC3\xA9t\xC3\xA9", "\xCA\xE9\xA7", "\xE0\xB8\x82\xE0\xB9\x89\xE0\xB8\xAD",
                                 "q\"uote", "#hash"};
  for (const char* native : natives) std::filesystem::create_directory(tree_ / native);
  const auto entries = [this] {
    return std::distance(std::filesystem::directory_iterator(tree_.Root()), std::filesystem::directory_iterator());
  };
  const auto before = entries();
  TkxShellComboBox* combo = NewCombo(bfDrives);
  combo->Properties()->SetShowFullPath(sfpAlways);
  combo->SetFocus();
  TFileDialogModel listing;
  ASSERT_TRUE(listing.SetFolder(tree_.Root()));
  const std::vector<std::string> listed = listing.Folders();
  for (const char* native : natives) {
    SCOPED_TRACE(native);
    combo->SetPopupOpen(true);
    driver_->Settle();
    PItemIdList list = ListOf(tree_ / native);
    ASSERT_NE(list, nullptr);
    SendMessageA(combo->PopupTree()->InnerTreeView()->Handle(), KXSM_SHOWFOLDER, WPARAM(list), 0);
    PidlFree(list);
    driver_->PressKey(VK_RETURN);
    driver_->Settle();
    ASSERT_FALSE(combo->IsPopupVisible());
    const std::string chosen = VarToStr(combo->GetEditValue());
    EXPECT_EQ(NativeSpellingOf(chosen), tree_ / native);
    EXPECT_TRUE(DirectoryExists(chosen));
    const auto name = std::find(listed.begin(), listed.end(), ProgramPathOfNative(native));
    ASSERT_NE(name, listed.end());
    EXPECT_EQ(listing.FullName(*name, ""), chosen);
  }
  EXPECT_EQ(entries(), before) << "nothing made beside them";
}

// Typed texts resolve under the node selected in the drop-down, then the root, the visible nodes
// and the special folders; each name keeps its case; a text naming nothing under the root stays
// as typed, without an icon.
TEST_F(ShellComboTest, TypedTextsResolveFromTheSelectedNodeAndKeepTheirCase) {
  const std::string desktopName = Cp874ToUtf8(Utf16ToCp874(SpecialFolderTable()[CSIDL_DESKTOPDIRECTORY].DisplayName));
  ASSERT_FALSE(desktopName.empty());
  const struct {
    std::string root;
    std::string selected;   // the drop-down's node, "" for none
    std::string typed;
    std::string folder;     // "" for none
  } cases[] = {
      {"", "Data", "Sub", "Data/Sub"},
      {"", "", "Sub", ""},
      {"", "", tree_ / "Data/Sub", "Data/Sub"},
      {"", "", "C:\\Data\\Sub", "Data/Sub"},
      {"", "", "c:\\reports", "Reports"},   // no exact match: the name ignoring case
      {"", "", "Data", "Data"},
      {"", "", "DATA", "DATA"},
      {"", "", "เอกสาร", "เอกสาร"},
      {"*", "", desktopName, "home/Desktop"},   // a special folder's name, under the desktop
      {"Data", "", desktopName, ""},
      {"Data", "", tree_ / "Reports", ""},
  };
  for (const auto& c : cases) {
    const std::string label = c.root + "|" + c.selected + "|" + c.typed;
    TkxShellComboBox* combo = c.root == "*" ? NewCombo(bfDesktop)
                                            : NewCombo(bfCustomPath, c.root.empty() ? tree_.Root() : tree_ / c.root);
    if (!c.selected.empty()) {
      combo->SetPopupOpen(true);
      driver_->Settle();
      ASSERT_TRUE(combo->IsPopupVisible()) << label;
      PItemIdList list = ListOf(tree_ / c.selected);
      SendMessageA(combo->PopupTree()->InnerTreeView()->Handle(), KXSM_SHOWFOLDER, WPARAM(list), 0);
      PidlFree(list);
      ASSERT_NE(combo->PopupTree()->InnerTreeView()->Selected(), nullptr) << label;
    }
    SendMessageA(combo->InnerEdit()->GetInnerControlOwnControl()->Handle(), WM_SETTEXT, 0,
                 LPARAM(Utf8ToCp874(c.typed).c_str()));
    PItemIdList list = combo->ResolveTypedPath();
    PItemIdList expected = c.folder.empty() ? nullptr : ListOf(tree_ / c.folder);
    EXPECT_TRUE(c.folder.empty() ? list == nullptr : SameFolder(list, expected)) << label;
    PidlFree(list);
    PidlFree(expected);
    combo->SetText("");
    combo->SetText(Utf8ToCp874(c.typed));
    if (c.folder.empty()) {
      EXPECT_EQ(combo->CurrentPidl(), nullptr) << label;
      EXPECT_EQ(Shown(combo), c.typed) << label;
      EXPECT_EQ(Value(combo), c.typed) << label;
      EXPECT_EQ(combo->IconIndex(), -1) << label;
    }
    delete combo;
  }
}

// What a value shows: its name or full path by ShowFullPath and the focus; with FastSearch the
// text's last name and no icon.
TEST_F(ShellComboTest, AValueShowsItsNameOrFullPathAndFastSearchShowsTheLastName) {
  TkxShellComboBox* combo = NewCombo(bfCustomPath, tree_.Root());
  TkxShellComboBoxProperties* p = combo->Properties();
  const std::string sub = tree_ / "Data/Sub";
  const struct {
    TkxShellComboBoxShowFullPath mode;
    bool focused;
    std::string shown;
  } cases[] = {
      {sfpNever, false, "Sub"},     {sfpNever, true, "Sub"},    {sfpAlways, false, sub},
      {sfpAlways, true, sub},       {sfpNotFocused, false, sub}, {sfpNotFocused, true, "Sub"},
  };
  for (const auto& c : cases) {
    p->SetShowFullPath(c.mode);
    Integer overlay = -1, icon = -1;
    std::string text;
    p->GetDisplayInfo(Variant(std::string("Data/Sub")), c.focused, overlay, icon, text);
    EXPECT_EQ(Cp874ToUtf8(text), c.shown) << int(c.mode) << c.focused;
    EXPECT_NE(icon, -1);
    EXPECT_EQ(overlay, -1);
  }
  Integer overlay = -1, icon = -1;
  std::string text;
  p->GetDisplayInfo(Variant(std::string("link")), false, overlay, icon, text);
  EXPECT_EQ(overlay, 1) << "a link's overlay";
  p->GetDisplayInfo(Variant(std::string("Nowhere/x")), false, overlay, icon, text);
  EXPECT_EQ(text, "Nowhere/x");
  EXPECT_EQ(icon, -1);

  EXPECT_TRUE(p->AreEditValuesEqual(Variant(std::string("Data")), Variant(tree_ / "Data")));
  EXPECT_FALSE(p->AreEditValuesEqual(Variant(std::string("Data")), Variant(std::string("DATA"))));
  p->SetFastSearch(true);
  for (const auto& [value, shown] : std::vector<std::pair<std::string, std::string>>{
           {"/data/sub/", "sub"}, {"C:\\DATA\\SUB\\", "SUB"}, {"Data", "Data"}}) {
    p->GetDisplayInfo(Variant(value), false, overlay, icon, text);
    EXPECT_EQ(text, shown) << value;
    EXPECT_EQ(icon, -1) << value;
  }
  EXPECT_TRUE(p->AreEditValuesEqual(Variant(std::string("x\\Sub")), Variant(std::string("/y/Sub"))));
}

class ShellComboPopupTest : public ShellComboTest {
 protected:
  ShellComboPopupTest() {
    combo_ = NewCombo(bfCustomPath, tree_.Root());
    combo_->Properties()->OnClosePopup = [this](TObject*, Byte Reason) { reasons_.push_back(Reason); };
    combo_->SetFocus();
    driver_->Settle();
  }
  TkxInnerShellTreeView* Tree() const { return combo_->PopupTree()->InnerTreeView(); }
  // Opens the drop-down on the value's folder (the tree selects it while opening), then selects
  // the node of another folder.
  TTreeNode* OpenAt(const std::string& Value, const std::string& Folder) {
    combo_->SetText(Utf8ToCp874(Value));
    combo_->SetEditModified(false);
    combo_->SetPopupOpen(true);
    driver_->Settle();
    EXPECT_FALSE(combo_->EditModified()) << "a selection while opening";
    EXPECT_EQ(Cp874ToUtf8(Tree()->Selected()->Text()), Value);
    PItemIdList list = ListOf(tree_ / Folder);
    SendMessageA(Tree()->Handle(), KXSM_SHOWFOLDER, WPARAM(list), 0);
    PidlFree(list);
    return Tree()->Selected();
  }

  TkxShellComboBox* combo_ = nullptr;
  std::vector<Byte> reasons_;
};

TEST_F(ShellComboPopupTest, KeysInTheDropDownCloseItWithTheirReasons) {
  combo_->Properties()->SetShowFullPath(sfpAlways);
  const struct {
    Word key;
    TShiftState shift;
    Byte reason;
    std::string value;
  } cases[] = {
      {VK_ESCAPE, {}, 3, "Data"},
      {VK_UP, {ssAlt}, 2, "Data"},
      {VK_DOWN, {ssAlt}, 2, "Data"},
      {VK_F4, {}, 2, "Data"},
      {VK_RETURN, {}, 4, "Data/Sub"},
  };
  for (const auto& c : cases) {
    reasons_.clear();
    ASSERT_NE(OpenAt("Data", "Data/Sub"), nullptr);
    driver_->PressKey(c.key, c.shift);
    driver_->Settle();
    EXPECT_FALSE(combo_->IsPopupVisible()) << c.key;
    EXPECT_EQ(reasons_, std::vector<Byte>{c.reason}) << c.key;
    EXPECT_EQ(Value(combo_), c.value) << c.key;
  }
  EXPECT_EQ(Shown(combo_), tree_ / "Data/Sub");
}

// Escape after nodes passed by key puts back the text, selection, icon and unchanged state the
// field had when the drop-down opened, typed text included, and selects the value's folder again.
TEST_F(ShellComboPopupTest, EscapePutsBackWhatTheFieldShowedWhenTheDropDownOpened) {
  combo_->Properties()->SetShowFullPath(sfpAlways);
  for (const bool typed : {false, true}) {
    SCOPED_TRACE(typed ? "typed text" : "a value");
    combo_->SetText(Utf8ToCp874(tree_ / "Data"));
    if (typed) driver_->Type("x");
    if (!typed) combo_->SetSelection(3, 4);
    const std::string shown = Shown(combo_);
    const std::pair<Integer, Integer> selection{combo_->SelStart(), combo_->SelLength()};
    const Integer icon = combo_->IconIndex();
    const bool modified = combo_->EditModified();
    combo_->SetPopupOpen(true);
    driver_->Settle();
    PItemIdList list = ListOf(tree_ / "Reports");
    SendMessageA(Tree()->Handle(), KXSM_SHOWFOLDER, WPARAM(list), 0);
    PidlFree(list);
    ASSERT_EQ(Shown(combo_), tree_ / "Reports");
    driver_->PressKey(VK_ESCAPE);
    driver_->Settle();
    EXPECT_FALSE(combo_->IsPopupVisible());
    EXPECT_EQ(Shown(combo_), shown);
    EXPECT_EQ(combo_->IconIndex(), icon);
    EXPECT_EQ(combo_->EditModified(), modified);
    EXPECT_EQ(std::make_pair(combo_->SelStart(), combo_->SelLength()), selection);
    EXPECT_EQ(Cp874ToUtf8(Tree()->Selected()->Text()), "Data") << "the value's folder";
  }
}

// The drop-down is read from the disk at each opening, and while it shows it drops a folder
// removed and renames one renamed as the watcher tells, wherever the selection is.
TEST_F(ShellComboPopupTest, TheDropDownShowsTheFoldersAsTheDiskHasThem) {
  combo_->SetText("Data");
  combo_->SetPopupOpen(true);
  driver_->Settle();
  const auto shownFolders = [this] {
    std::string texts;
    TTreeNode* root = Tree()->Items()->GetFirstNode();
    for (int i = 0; root != nullptr && i < root->Count(); ++i) texts += root->Item(i)->Text() + ";";
    return texts;
  };
  const std::string thai = Utf16ToCp874(u"เอกสาร") + ";";
  ASSERT_EQ(shownFolders(), std::string(kCafe) + ";DATA;Data;home;link;Reports;" + thai);
  std::filesystem::remove(tree_ / "DATA");
  std::filesystem::rename(tree_ / "Reports", tree_ / "Accounts");
  DeliverShellChangeNotifications();
  driver_->Settle();
  EXPECT_EQ(shownFolders(), "Accounts;" + std::string(kCafe) + ";Data;home;link;" + thai);
  EXPECT_EQ(Cp874ToUtf8(Tree()->Selected()->Text()), "Data");
  combo_->SetPopupOpen(false);
  driver_->Settle();
  std::filesystem::remove_all(tree_ / "Accounts");
  std::filesystem::create_directory(tree_ / "New");
  combo_->SetPopupOpen(true);
  driver_->Settle();
  EXPECT_EQ(shownFolders(), std::string(kCafe) + ";Data;home;link;New;" + thai);
}

// While the drop-down shows, a folder made, removed or renamed in a folder it shows changes that
// folder's node alone (every other node stays, the new one at its place), in one registration for
// the whole opening that grows as nodes expand; a file made, written, touched, or made and removed,
// tells it nothing, reads nothing and draws nothing; ten folders made at once all show, their folder
// read once for the batch of notices; a selected folder renamed,
// or its parent, stays selected under the new name.  Closed, it hears of nothing.
TEST_F(ShellComboPopupTest, AnOpenDropDownChangesOnlyTheNodeOfAFolderMadeRemovedOrRenamed) {
  int notices = 0, paints = 0;
  CountMessages(Tree(), KXSM_TREECHANGED, notices);
  CountMessages(Tree(), WM_PAINT, paints);
  ASSERT_NE(OpenAt("Data", "Data/Sub"), nullptr);   // the root and Data expanded
  const ULONG registration = Tree()->ShellWatch().Id();
  ASSERT_NE(registration, 0u);
  // The nodes are looked up afresh each time: a node kept is the same object.
  const auto childrenOf = [](TTreeNode* node) {
    std::string texts;
    for (int i = 0; node != nullptr && i < node->Count(); ++i) texts += node->Item(i)->Text() + ";";
    return texts;
  };
  const auto nodeNamed = [this](const std::string& path) {
    TTreeNode* node = Tree()->Items()->GetFirstNode();
    for (std::size_t from = 0; node != nullptr && from < path.size();) {
      const std::size_t end = std::min(path.find('/', from), path.size());
      TTreeNode* child = nullptr;
      for (int i = 0; i < node->Count() && child == nullptr; ++i)
        if (node->Item(i)->Text() == path.substr(from, end - from)) child = node->Item(i);
      node = child;
      from = end + 1;
    }
    return node;
  };
  const TTreeNode* const home = nodeNamed("home");
  const TTreeNode* const data = nodeNamed("Data");
  const std::string thai = Utf16ToCp874(u"เอกสาร") + ";";
  const std::string cafe = std::string(kCafe) + ";";
  std::string batch;
  for (int i = 0; i < 10; ++i) batch += "Batch" + std::to_string(i) + ";";
  const struct {
    const char* change;
    std::function<void()> make;
    std::string rootShows, dataShows;
    int notices;
    int reads;   // folders read from the disk (-1: not counted; a rename opens nodes on the way)
  } cases[] = {
      {"a file made", [&] { WriteRawFile(tree_ / "made.txt", "x"); },
       cafe + "DATA;Data;home;link;Reports;" + thai, "Sub;", 0, 0},
      {"50 files made and removed while open",
       [&] {
         for (int i = 0; i < 50; ++i) {
           WriteRawFile(tree_ / ("churn-" + std::to_string(i)), "x");
           std::filesystem::remove(tree_ / ("churn-" + std::to_string(i)));
         }
       },
       cafe + "DATA;Data;home;link;Reports;" + thai, "Sub;", 0, 0},
      {"a file written", [&] { WriteRawFile(tree_ / "a.txt", "written"); },
       cafe + "DATA;Data;home;link;Reports;" + thai, "Sub;", 0, 0},
      {"a file touched", [&] { std::filesystem::last_write_time(tree_ / "B.TXT", std::filesystem::file_time_type{}); },
       cafe + "DATA;Data;home;link;Reports;" + thai, "Sub;", 0, 0},
      {"a folder made", [&] { std::filesystem::create_directory(tree_ / "Budget"); },
       "Budget;" + cafe + "DATA;Data;home;link;Reports;" + thai, "Sub;", 1, 1},
      {"a folder made in one expanded at the opening", [&] { std::filesystem::create_directory(tree_ / "Data/New"); },
       "Budget;" + cafe + "DATA;Data;home;link;Reports;" + thai, "New;Sub;", 1, 1},
      {"a folder removed", [&] { std::filesystem::remove(tree_ / "DATA"); },
       "Budget;" + cafe + "Data;home;link;Reports;" + thai, "New;Sub;", 1, 1},
      {"the selected folder renamed", [&] { std::filesystem::rename(tree_ / "Data/Sub", tree_ / "Data/Under"); },
       "Budget;" + cafe + "Data;home;link;Reports;" + thai, "New;Under;", 1, -1},
      {"ten folders made at once",
       [&] {
         for (int i = 0; i < 10; ++i) std::filesystem::create_directory(tree_ / ("Batch" + std::to_string(i)));
       },
       batch + "Budget;" + cafe + "Data;home;link;Reports;" + thai, "New;Under;", 10, 1},
  };
  for (const auto& c : cases) {
    driver_->Settle();
    notices = paints = 0;
    c.make();
    const unsigned long readsBefore = FolderReadsSoFar();
    DeliverShellChangeNotifications();
    driver_->Settle();
    if (c.reads >= 0) {
      EXPECT_EQ(FolderReadsSoFar() - readsBefore, static_cast<unsigned long>(c.reads)) << c.change << ": folders read";
    }
    if (c.notices == 0) {
      EXPECT_EQ(paints, 0) << c.change << ": drawn again";
    }
    EXPECT_EQ(childrenOf(nodeNamed("")), c.rootShows) << c.change;
    EXPECT_EQ(childrenOf(nodeNamed("Data")), c.dataShows) << c.change;
    EXPECT_EQ(nodeNamed("home"), home) << c.change << ": the node of an unchanged folder made again";
    EXPECT_EQ(nodeNamed("Data"), data) << c.change << ": the node of an unchanged folder made again";
    EXPECT_EQ(notices, c.notices) << c.change;
    EXPECT_EQ(Tree()->ShellWatch().Id(), registration) << c.change;
  }
  EXPECT_EQ(Tree()->Selected(), nodeNamed("Data/Under"));
  EXPECT_EQ(Shown(combo_), "Under");
  // Its parent renamed: the selection follows it below the new name, never to the parent.
  std::filesystem::rename(tree_ / "Data", tree_ / "Dossier");
  DeliverShellChangeNotifications();
  driver_->Settle();
  EXPECT_NE(nodeNamed("Dossier/Under"), nullptr);
  EXPECT_EQ(Tree()->Selected(), nodeNamed("Dossier/Under"));
  EXPECT_EQ(Shown(combo_), "Under");
  driver_->PressKey(VK_DOWN);   // to the folder after Dossier: each node still names its own folder
  driver_->Settle();
  EXPECT_EQ(Tree()->Selected(), nodeNamed("home"));
  EXPECT_EQ(Shown(combo_), "home");
  combo_->SetPopupOpen(false);
  driver_->Settle();
  EXPECT_EQ(Tree()->ShellWatch().Id(), 0u);
  notices = 0;
  std::filesystem::create_directory(tree_ / "After");
  DeliverShellChangeNotifications();
  driver_->Settle();
  EXPECT_EQ(notices, 0) << "a closed drop-down told of a change";
}

// The drop-down tree, whose inner tree has the keys, is heard by its field's label, as the label
// reads when the list drops.
TEST_F(ShellComboPopupTest, TheDropDownTreeIsNamedByItsFieldsLabel) {
  auto* label = new TLabel(form_);
  label->SetParent(form_);
  label->SetBounds(8, 40, 80, 16);
  label->SetFocusControl(combo_);
  for (const char* caption : {"&Folder:", "Company &folder:"}) {
    label->SetCaption(caption);
    ASSERT_NE(OpenAt("Data", "Data/Sub"), nullptr);
    ASSERT_EQ(GetFocus(), Tree()->Handle());
    const TAccDescription heard = DescribeWindow(GetFocus());
    EXPECT_EQ(heard.Role, ROLE_SYSTEM_OUTLINE) << caption;
    EXPECT_EQ(heard.Name, Utf8ToUtf16(caption).erase(Utf8ToUtf16(caption).find(u'&'), 1)) << caption;
    driver_->PressKey(VK_ESCAPE);
    driver_->Settle();
  }
}

TEST_F(ShellComboPopupTest, AClickOnALabelAcceptsAndOnAnIconAloneNot) {
  for (const bool rightSelects : {false, true}) {
    // Without context menus, so that the other button's click opens none.
    TkxPopupShellTreeViewOptions options = {tvoShowButtons, tvoShowLines, tvoShowRoot};
    if (rightSelects) options.Include(tvoRightClickSelect);
    combo_->Properties()->SetTreeViewOptions(options);
    EXPECT_EQ(combo_->PopupTree()->RightClickSelect(), rightSelects);
    reasons_.clear();
    TTreeNode* node = OpenAt("Reports", "Data");
    ASSERT_NE(node, nullptr);
    const TRect label = node->DisplayRect(true);
    const TPoint onLabel{label.Left + 3, (label.Top + label.Bottom) / 2};
    const TPoint onIcon{label.Left - 8, onLabel.Y};
    const user::MouseButton selecting = rightSelects ? user::MouseButton::Right : user::MouseButton::Left;
    const user::MouseButton other = rightSelects ? user::MouseButton::Left : user::MouseButton::Right;
    user::Click(Tree()->Handle(), onIcon.X, onIcon.Y, selecting);
    driver_->Settle();
    EXPECT_TRUE(combo_->IsPopupVisible()) << "the icon alone";
    user::Click(Tree()->Handle(), onLabel.X, onLabel.Y, other);
    driver_->Settle();
    EXPECT_TRUE(combo_->IsPopupVisible()) << "the other button";
    user::Click(Tree()->Handle(), onLabel.X, onLabel.Y, selecting);
    driver_->Settle();
    EXPECT_FALSE(combo_->IsPopupVisible());
    EXPECT_EQ(reasons_, std::vector<Byte>{4});
    EXPECT_EQ(Value(combo_), "Data");
  }
}

TEST_F(ShellComboPopupTest, TheSettingsReachTheTreeAndTheLookupCountsVisibleNodes) {
  TkxShellComboBoxProperties* p = combo_->Properties();
  p->SetTreeViewOptions(TkxPopupShellTreeViewOptions{tvoShowInfoTips});
  p->SetViewOptions(TkxShellComboBoxViewOptions{scvoShowFiles, scvoShowHidden});
  TkxPopupShellTreeView* tree = combo_->PopupTree();
  EXPECT_FALSE(tree->ShowButtons());
  EXPECT_FALSE(tree->ShowLines());
  EXPECT_FALSE(tree->ShowRoot());
  EXPECT_FALSE(tree->TreeHotTrack());
  EXPECT_TRUE(tree->ShowInfoTips());
  EXPECT_FALSE(tree->Options()->ContextMenus);
  EXPECT_TRUE(tree->Options()->ShowNonFolders());
  EXPECT_TRUE(tree->Options()->ShowHidden());
  p->SetViewOptions({});
  std::vector<std::string> offered;
  p->OnAddFolder = [&](TObject* Sender, TkxShellFolder* AFolder, bool& ACanAdd) {
    EXPECT_EQ(Sender, combo_);
    offered.push_back(Cp874ToUtf8(Utf16ToCp874(PidlDisplayText(AFolder->AbsolutePidl(), false))));
    ACanAdd = offered.back() != "DATA";
  };
  ASSERT_NE(OpenAt("Reports", "Data"), nullptr);
  EXPECT_NE(std::find(offered.begin(), offered.end(), "DATA"), offered.end());
  for (TTreeNode* node = Tree()->Items()->GetFirstNode()->GetFirstChild(); node != nullptr;
       node = node->GetNextSibling())
    EXPECT_NE(node->Text(), "DATA") << "a folder OnAddFolder refused";
  auto* lookup = dynamic_cast<TkxShellComboBoxLookupData*>(combo_->GetLookupDataInterface());
  ASSERT_NE(lookup, nullptr);
  EXPECT_EQ(lookup->GetItemCount(), 0);
  p->SetIncrementalSearch(true);
  Integer visible = -1;
  combo_->VisibleNodeAt(visible);
  EXPECT_GT(visible, 2);
  EXPECT_EQ(lookup->GetItemCount(), visible);
  std::string text;
  lookup->GetItem(0, text);
  EXPECT_EQ(text, Tree()->Items()->GetFirstNode()->Text());
}

TEST_F(ShellComboPopupTest, DisablingThePopupWindowDisablesEveryWindowOfTheProcess) {
  ASSERT_NE(OpenAt("Reports", "Data"), nullptr);
  const HWND popup = combo_->PopupWindow()->WindowHandle();
  EnableWindow(popup, FALSE);
  EXPECT_FALSE(IsWindowEnabled(form_->Handle()));
  EnableWindow(popup, TRUE);
  EXPECT_TRUE(IsWindowEnabled(form_->Handle()));
  combo_->SetPopupOpen(false);
  driver_->Settle();
}

// The icon sits 1 pixel inside the border, centred; the text starts the icon's width + 4 further
// right; a link shows its overlay; an unresolved text no icon.
TEST_F(ShellComboTest, TheIconIsDrawnBeforeTheTextWithItsOverlay) {
  TkxShellComboBox* combo = NewCombo(bfCustomPath, tree_.Root());
  auto* plain = new TkxPopupEdit(form_);
  plain->SetParent(form_);
  plain->SetBounds(8, 40, 300, 21);
  combo->SetText("Data");
  driver_->Settle();
  auto* info = dynamic_cast<TkxShellComboBoxViewInfo*>(combo->GetViewInfo());
  ASSERT_NE(info, nullptr);
  const TSize icon = SystemSmallIconSize();
  ASSERT_EQ(icon.cx, 16);
  EXPECT_EQ(info->IconX, info->BorderRect.Left + 1);
  EXPECT_EQ(info->IconY, info->BorderRect.Top + (info->BorderRect.Bottom - info->BorderRect.Top - icon.cy) / 2);
  EXPECT_EQ(info->ClientRect.Left, plain->GetViewInfo()->ClientRect.Left + icon.cx + 4);
  EXPECT_GE(combo->Height(), icon.cy);
  const COLORREF background = driver_->Pixel(combo, info->IconX + icon.cx + 1, info->IconY + 1);
  const auto iconInk = [&] {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < icon.cy; ++y)
      for (int x = 0; x < icon.cx; ++x) pixels.push_back(driver_->Pixel(combo, info->IconX + x, info->IconY + y));
    return pixels;
  };
  const std::vector<COLORREF> folder = iconInk();
  EXPECT_NE(std::count(folder.begin(), folder.end(), background), Integer(folder.size())) << "an icon";
  combo->SetText("link");
  driver_->Settle();
  EXPECT_EQ(combo->IconOverlay(), 1);
  EXPECT_NE(iconInk(), folder) << "the link's overlay";
  combo->SetText("Nowhere");
  driver_->Settle();
  EXPECT_EQ(combo->IconIndex(), -1);
  const std::vector<COLORREF> none = iconInk();
  EXPECT_EQ(std::count(none.begin(), none.end(), background), Integer(none.size())) << "no icon";
}

// Linked, the combo box and the tree view show one folder and one root; each exchange happens once.
TEST_F(ShellComboTest, ALinkedTreeViewFollowsTheFolderAndTheRootBothWays) {
  TkxShellComboBox* combo = NewCombo(bfCustomPath, tree_.Root());
  auto* view = NewView<TkxShellTreeView>(8, 200);
  combo->SetShellTreeView(view);
  driver_->Settle();
  EXPECT_EQ(view->InnerTreeView()->ComboBoxControl, combo);
  // The folders each side is sent, counted at their windows.
  int valueChanges = 0, toTree = 0, toCombo = 0;
  combo->Properties()->OnEditValueChanged = NotifyEvent([&](TObject*) { ++valueChanges; });
  CountMessages(view->InnerTreeView(), KXSM_SHOWFOLDER, toTree);
  CountMessages(combo, KXSM_SHOWFOLDER, toCombo);

  combo->SetText("Data");
  EXPECT_EQ(Cp874ToUtf8(view->InnerTreeView()->Selected()->Text()), "Data");
  EXPECT_EQ(valueChanges, 1);
  EXPECT_EQ(toTree, 1);
  EXPECT_EQ(toCombo, 0) << "not echoed";

  TTreeNode* reports = view->InnerTreeView()->Items()->GetFirstNode()->GetFirstChild();
  while (reports != nullptr && reports->Text() != "Reports") reports = reports->GetNextSibling();
  ASSERT_NE(reports, nullptr);
  reports->SetSelected(true);
  driver_->Settle();
  EXPECT_EQ(Value(combo), "Reports");
  EXPECT_TRUE(ShowsFolder(combo, tree_ / "Reports"));
  EXPECT_EQ(valueChanges, 2);
  EXPECT_EQ(toCombo, 1);
  EXPECT_EQ(toTree, 1) << "not echoed";

  combo->Properties()->Root()->SetCustomPath(Utf8ToUtf16(tree_ / "Data"));
  driver_->Settle();
  EXPECT_EQ(view->Root()->CustomPath(), Utf8ToUtf16(tree_ / "Data"));
  view->Root()->SetCustomPath(Utf8ToUtf16(tree_ / "home"));
  driver_->Settle();
  EXPECT_EQ(combo->Properties()->Root()->CustomPath(), Utf8ToUtf16(tree_ / "home"));

  delete view;
  EXPECT_EQ(combo->ShellTreeView(), nullptr) << "a freed view is forgotten";
}

// Linked to a tree view and a list view, the three show one folder and one root; each folder and
// each root goes to every other control once, and nothing comes back.
TEST_F(ShellComboTest, ALinkedTreeViewAndListViewFollowOneFolderAndOneRoot) {
  TkxShellComboBox* combo = NewCombo(bfCustomPath, tree_.Root());
  auto* list = NewView<TkxCustomShellListView>(200, 190);
  combo->SetShellListView(list);
  driver_->Settle();
  EXPECT_EQ(list->InnerListView()->ComboBoxControl, combo);
  // Each message counted at the window it reaches; the list's folder changes by its root's.
  struct Counts {
    int folders = 0, roots = 0;
  } atTree, atList, atCombo;
  const auto count = [](TControl* Control, Counts& Counter) {
    CountMessages(Control, KXSM_SHOWFOLDER, Counter.folders);
    CountMessages(Control, KXSM_TAKEROOT, Counter.roots);
  };
  count(list->InnerListView(), atList);
  count(combo, atCombo);
  int listFolders = 0;
  list->OnRootChanged = [&](TObject*) { ++listFolders; };
  const auto listShows = [&](const std::string& Path) {
    PItemIdList expected = ListOf(Path);
    const bool same = SameFolder(list->Root()->Pidl(), expected);
    PidlFree(expected);
    return same;
  };
  const auto navigateList = [&](const std::string& Path) {
    PItemIdList target = ListOf(Path);
    list->InnerListView()->Navigate(target);
    PidlFree(target);
    driver_->Settle();
  };

  // With the list alone: its folder comes back as the combo box's, read from the list.
  combo->SetText("Data");
  EXPECT_TRUE(listShows(tree_ / "Data"));
  EXPECT_EQ(listFolders, 1);
  EXPECT_EQ(atCombo.folders, 0) << "not echoed";
  navigateList(tree_ / "Reports");
  EXPECT_EQ(Value(combo), "Reports");
  EXPECT_TRUE(ShowsFolder(combo, tree_ / "Reports"));
  EXPECT_EQ(atCombo.folders, 1);
  EXPECT_EQ(listFolders, 2) << "not echoed";

  auto* view = NewView<TkxShellTreeView>(8, 190);
  view->SetShellListView(list);
  combo->SetShellTreeView(view);
  driver_->Settle();
  count(view->InnerTreeView(), atTree);
  atTree = atList = atCombo = Counts{};
  listFolders = 0;
  const auto treeShows = [&](const std::string& Name) {
    return view->InnerTreeView()->Selected() != nullptr && Cp874ToUtf8(view->InnerTreeView()->Selected()->Text()) == Name;
  };

  // A folder taken in the combo box.
  combo->SetText("Data");
  EXPECT_TRUE(treeShows("Data"));
  EXPECT_TRUE(listShows(tree_ / "Data"));
  EXPECT_EQ(atTree.folders, 1);
  EXPECT_EQ(listFolders, 1);
  EXPECT_EQ(atCombo.folders, 0);

  // A folder selected in the tree.
  TTreeNode* reports = view->InnerTreeView()->Items()->GetFirstNode()->GetFirstChild();
  while (reports != nullptr && reports->Text() != "Reports") reports = reports->GetNextSibling();
  ASSERT_NE(reports, nullptr);
  reports->SetSelected(true);
  driver_->Settle();
  EXPECT_EQ(Value(combo), "Reports");
  EXPECT_TRUE(listShows(tree_ / "Reports"));
  EXPECT_EQ(atCombo.folders, 1);
  EXPECT_EQ(listFolders, 2);
  EXPECT_EQ(atTree.folders, 1) << "not echoed";

  // A folder the list navigates to: the combo box takes the tree's selection.
  navigateList(tree_ / "Data/Sub");
  EXPECT_TRUE(treeShows("Sub"));
  EXPECT_EQ(Value(combo), "Data/Sub");
  EXPECT_TRUE(ShowsFolder(combo, tree_ / "Data/Sub"));
  EXPECT_EQ(atTree.folders, 2);
  EXPECT_EQ(atCombo.folders, 2);
  EXPECT_EQ(listFolders, 3) << "not echoed";

  // A root set in the combo box, then in the list.
  combo->Properties()->Root()->SetCustomPath(Utf8ToUtf16(tree_ / "Data"));
  driver_->Settle();
  EXPECT_EQ(view->Root()->CustomPath(), Utf8ToUtf16(tree_ / "Data"));
  EXPECT_EQ(list->Root()->CustomPath(), Utf8ToUtf16(tree_ / "Data"));
  EXPECT_EQ(atTree.roots, 1);
  EXPECT_EQ(atList.roots, 1);
  EXPECT_EQ(atCombo.roots, 0) << "not echoed";
  list->Root()->SetCustomPath(Utf8ToUtf16(tree_ / "home"));
  driver_->Settle();
  EXPECT_EQ(combo->Properties()->Root()->CustomPath(), Utf8ToUtf16(tree_ / "home"));
  EXPECT_EQ(view->Root()->CustomPath(), Utf8ToUtf16(tree_ / "home"));
  EXPECT_EQ(atTree.roots, 2);
  EXPECT_EQ(atCombo.roots, 1);
  EXPECT_EQ(atList.roots, 1) << "not echoed";

  combo->SetShellListView(nullptr);
  EXPECT_EQ(list->InnerListView()->ComboBoxControl, nullptr) << "unlinked both ways";
  combo->SetShellListView(list);
  delete list;
  EXPECT_EQ(combo->ShellListView(), nullptr) << "a freed view is forgotten";
}

}  // namespace
}  // namespace uitest
