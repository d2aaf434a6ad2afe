// The company edit dialog's folder field on a real X display (an Xvfb server of the test's own, the
// SDL backend, keys typed with xdotool): the drop-down opened with F4 and walked with the arrow
// keys shows each folder passed, Escape puts the field's folder back, drawn as it was before the
// drop-down opened, and a name typed and taken with Enter is the one below the start folder, never
// the one below the folder passed; while the drop-down is open, from its first opening, files made
// and removed in a folder it shows read nothing and draw nothing, and a folder made there shows.
// Skips only when Xvfb cannot start.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/forms/open_company_edit_form.h"
#include "controls/foundation/controls/kx_control_scroll_bar.h"
#include "controls/shell/combo/kx_shell_combo_box.h"
#include "controls/shell/shell_units.h"
#include "platform/core/strings/cp874.h"
#include "platform/os/folders/folder_reader.h"
#include "platform/os/folders/folders.h"
#include "platform/os/paths/drive_map.h"
#include "platform/ui/forms/application.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/non_client/scroll_bar.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/ui/x_display_test.h"

namespace uitest {
namespace {

class CompanyDialogDisplayTest : public XDisplayTest {
 protected:
  void SetUp() override {
    StartDisplay();
    if (IsSkipped() || HasFatalFailure()) return;
    InitializeUnits(ShellUnits());
    for (const char* folder : {"program/DATADEMO", "c/Existing", "c/Other/DATADEMO"})
      std::filesystem::create_directories(tmp_ / folder);
    ResetPathMappings();
    SetDriveMapping('C', Utf8ToCp874(tmp_ / "c"));
    std::filesystem::current_path(tmp_ / "program");
    started_ = true;
  }
  void TearDown() override {
    if (!started_) return;
    form_.reset();
    std::filesystem::current_path(saved_);
    ResetPathMappings();
    EndDisplay();
  }

  std::string C() const { return Utf8ToCp874(tmp_ / "c"); }

  // Shows a new dialog at a fixed place with Folder in its folder field, and focuses the field once
  // the dialog is the active window (nullptr, a failure said, if it never becomes one).
  TkxShellComboBox* ShowWithFolder(const std::string& Name, const std::string& Folder) {
    form_.reset(NewObject<TForm_OpenCompany_Edit>(Application));
    form_->Edit1->SetText(Name);
    form_->Edit2->SetText(Folder);
    form_->SetBounds(60, 60, form_->Width(), form_->Height());
    form_->Show();
    if (!RunUntil([&] { return GetActiveWindow() == form_->Handle(); })) {
      ADD_FAILURE() << "the dialog never became the active window";
      return nullptr;
    }
    form_->Edit2->SetFocus();
    return form_->Edit2;
  }

  TempFolder tmp_;
  std::filesystem::path saved_ = std::filesystem::current_path();
  std::unique_ptr<TForm_OpenCompany_Edit, TObjectDeleter> form_;
  bool started_ = false;
};

TEST_F(CompanyDialogDisplayTest, EscapeTakesBackThePassedFolderAndATypedNameIsTheStartFolders) {
  TkxShellComboBox* field = ShowWithFolder("Acme", C() + "/Existing");
  ASSERT_NE(field, nullptr);
  const auto shows = [&](const std::string& Text) { return RunUntil([&] { return field->Text() == Text; }); };
  // What the X server shows of the field, once its drawing has settled.
  const TPoint corner = field->ClientToScreen(TPoint{0, 0});
  const TRect area{corner.X, corner.Y, corner.X + field->Width(), corner.Y + field->Height()};
  const auto drawn = [&](const char* Name) {
    HoldsFor([] { return true; });
    return Shot(area, testing::TempDir() + Name).pixels;
  };
  const std::vector<std::uint32_t> opened = drawn("field_before.png");
  Xdotool("key F4");
  ASSERT_TRUE(RunUntil([&] { return field->IsPopupVisible(); })) << "F4 opened no drop-down";
  Xdotool("key Down");
  EXPECT_TRUE(shows(C() + "/Other")) << field->Text();
  EXPECT_NE(drawn("field_passed.png"), opened) << "the folder passed is drawn in the field";
  Xdotool("key Escape");
  EXPECT_TRUE(RunUntil([&] { return !field->IsPopupVisible(); }));
  EXPECT_TRUE(shows(C() + "/Existing")) << field->Text();
  EXPECT_EQ(drawn("field_after.png"), opened) << "the field is drawn as it was before the drop-down";
  Xdotool("key Home shift+End");
  Xdotool("type DATADEMO");
  EXPECT_TRUE(shows("DATADEMO")) << field->Text();
  Xdotool("key Return");
  EXPECT_TRUE(shows(GetCurrentDir() + "/DATADEMO")) << field->Text();
  form_->Hide();
}

// The tree's vertical bar is the container's own control standing over the view's native one, whose
// frame the view leaves unpainted: at the first opening it must already stand there, or the X server
// shows what the strip held before (black on a new window).
TEST_F(CompanyDialogDisplayTest, TheDropDownsScrollBarIsDrawnAtItsFirstOpening) {
  for (int i = 0; i < 30; ++i) std::filesystem::create_directory(tmp_ / ("c/F" + std::to_string(i)));
  TkxShellComboBox* field = ShowWithFolder("", C() + "/Existing");
  ASSERT_NE(field, nullptr);
  Xdotool("key F4");
  ASSERT_TRUE(RunUntil([&] { return field->IsPopupVisible(); })) << "F4 opened no drop-down";
  HoldsFor([] { return true; });
  SCROLLBARINFO native{};
  native.cbSize = sizeof native;
  ASSERT_TRUE(GetScrollBarInfo(field->PopupTree()->InnerTreeView()->Handle(), OBJID_VSCROLL, &native));
  ASSERT_FALSE(IsRectEmpty(&native.rcScrollBar)) << "the folders do not overflow the tree";
  const gdi::DecodedImage strip = Shot(native.rcScrollBar, testing::TempDir() + "drop_down_bar.png");
  int black = 0;
  for (int y = 0; y < strip.height; ++y)
    for (int x = 0; x < strip.width; ++x) black += At(strip, x, y) == RGB(0, 0, 0);
  // The bar's own black is its arrows' glyphs and its thumb's outline.
  EXPECT_LT(black * 10, strip.width * strip.height) << black << " black pixels of " << strip.width * strip.height;
  EXPECT_TRUE(field->PopupTree()->VScrollBar()->Visible());
  Xdotool("key Escape");
  EXPECT_TRUE(RunUntil([&] { return !field->IsPopupVisible(); }));
  form_->Hide();
}

// The drop-down's change table on the display, its first opening (a real click on its button),
// the notices coming through the interface thread's wait as a person's display brings them.  Before,
// the first opening watched nothing (its tree had no window yet when the watch began), and an
// opening that watched read the folder of every notice's change.
TEST_F(CompanyDialogDisplayTest, AnOpenDropDownReadsAndDrawsNothingForFilesAndShowsAFolderMade) {
  TkxShellComboBox* field = ShowWithFolder("", C() + "/Existing");
  ASSERT_NE(field, nullptr);
  const TPoint button{field->Width() - 8, field->Height() / 2};
  ClickAt(field, button);
  ASSERT_TRUE(RunUntil([&] { return field->IsPopupVisible(); })) << "the click opened no drop-down";
  TTreeView* tree = field->PopupTree()->InnerTreeView();
  int paints = 0;
  const TWndMethod original = tree->WindowProc;
  tree->WindowProc = [original, &paints](TMessage& Message) {
    paints += Message.Msg == WM_PAINT;
    original(Message);
  };
  const auto shown = [&](const std::string& Name) {
    for (TTreeNode* node = tree->Items()->GetFirstNode(); node != nullptr; node = node->GetNext())
      if (node->Text() == Name) return true;
    return false;
  };
  HoldsFor([] { return true; });   // the opening's drawing done
  const struct {
    const char* change;
    std::function<void()> make;
    bool folderShown;   // "Budget" shows after it
  } cases[] = {
      {"50 files made and removed while open",
       [&] {
         for (int i = 0; i < 50; ++i) {
           const std::string file = tmp_ / ("c/churn-" + std::to_string(i));
           std::ofstream(file) << "x";
           std::filesystem::remove(file);
         }
       },
       false},
      {"a folder made while open", [&] { std::filesystem::create_directory(tmp_ / "c/Budget"); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    paints = 0;
    const unsigned long reads = FolderReadsSoFar();
    c.make();
    if (c.folderShown) {
      // The notices of the files before come in a batch whose end is a timer on the test's clock:
      // the clock goes on as the display is looked at.
      EXPECT_TRUE(RunUntil([&] {
        clock_.Advance(10);
        return shown("Budget");
      })) << "the folder made does not show";
    } else {
      EXPECT_TRUE(HoldsFor([&] { return FolderReadsSoFar() == reads && paints == 0; }))
          << FolderReadsSoFar() - reads << " folders read, " << paints << " paints";
    }
  }
  tree->WindowProc = original;
  Xdotool("key Escape");
  EXPECT_TRUE(RunUntil([&] { return !field->IsPopupVisible(); }));
  form_->Hide();
}

}  // namespace
}  // namespace uitest
