// The printing layer's document properties dialog on a real X display (an Xvfb server, the SDL
// backend): the screen as the X server shows it (ImageMagick's `import`, kept as
// document_properties.png in the test's output folder) is the dialog as the program draws it,
// pixel for pixel, and each list shows its chosen text; a label's access key typed while a list
// has the keys gives them to the label's list.  Skips only when Xvfb cannot start.
#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/image_codecs/png_codec.h"
#include "platform/shims/printing/print_driver.h"
#include "platform/ui/dialogs/document_properties_form.h"
#include "platform/ui/standard_controls/combo_box.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/ui/x_display_test.h"

namespace uitest {
namespace {

class DocumentPropertiesDisplayTest : public XDisplayTest {
 protected:
  void SetUp() override {
    StartDisplay();
    if (IsSkipped() || HasFatalFailure()) return;
    TPrintDestination office;
    office.Name = "Office";
    office.Media = {{"iso_a4_210x297mm", 21000, 29700, "A4"}, {"na_letter_8.5x11in", 21590, 27940, "US Letter"}};
    office.Options = {{"sides", "", {{"one-sided", ""}, {"two-sided-long-edge", ""}}, "one-sided"},
                      {"print-color-mode", "", {{"monochrome", ""}, {"color", ""}}, "color"}};
    TDevMode mode;
    mode.dmFormName = "na_letter_8.5x11in";
    properties_ = DocumentPropertiesOf(office, mode);
    form_ = new TDocumentPropertiesForm(nullptr, office.Name, properties_);
    form_->SetLeft(40);
    form_->SetTop(30);
    form_->Show();
    ASSERT_TRUE(RunUntil([&] { return XWindowRect(xvfb_.Display(), form_->Caption()).Width() > 0; }))
        << "the dialog is not on the display";
  }
  void TearDown() override {
    delete form_;
    EndDisplay();
  }

  std::vector<TDocumentProperty> properties_;
  TDocumentPropertiesForm* form_ = nullptr;
  TempFolder folder_;
};

TEST_F(DocumentPropertiesDisplayTest, TheScreenShowsTheDialogAsItIsDrawn) {
  ASSERT_TRUE(driver_->SavePng(form_, folder_ / "drawn.png"));
  const std::string bytes = ReadRawFile(folder_ / "drawn.png");
  const gdi::DecodedImage drawn =
      gdi::DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())).value;
  ASSERT_EQ(drawn.width, form_->Width());
  const TRect area = XWindowRect(xvfb_.Display(), form_->Caption());
  EXPECT_EQ((std::vector<int>{area.Width(), area.Height()}), (std::vector<int>{form_->Width(), form_->Height()}));
  gdi::DecodedImage shown;
  const auto same = [&] {   // the X server shows what was drawn (black before)
    shown = Shot(area, testing::TempDir() + "document_properties.png");
    return shown.pixels == drawn.pixels;
  };
  EXPECT_TRUE(RunUntil(same)) << "the screen differs from the dialog as drawn";

  // Each list shows its chosen text: ink in the left half of its field, pixels of another colour
  // than the field's own (its most frequent one there).
  const std::vector<std::string> chosen = {"US Letter", "Portrait", "Off", "Colour"};
  const char* combos[] = {"MediaCombo", "OrientationCombo", "SidesCombo", "PrintColorModeCombo"};
  const TPoint origin = form_->ClientOrigin();
  const TRect window = form_->BoundsRect();
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    auto* combo = driver_->GetAs<TComboBox>(combos[i]);
    EXPECT_EQ(combo->Text(), chosen[i]) << combos[i];
    const int left = origin.X - window.Left + combo->Left(), top = origin.Y - window.Top + combo->Top();
    std::map<COLORREF, int> colours;
    int pixels = 0;
    for (int y = top + 4; y < top + combo->Height() - 4; ++y)
      for (int x = left + 4; x < left + combo->Width() / 2; ++x, ++pixels) ++colours[At(shown, x, y)];
    int field = 0;
    for (const auto& [colour, count] : colours) field = std::max(field, count);
    EXPECT_GT(pixels - field, 10) << combos[i] << " shows no text";
  }
}

// Alt and a label's underlined letter, typed on the display while a list has the keys, give them to
// the label's list and choose nothing in the list that had them.
TEST_F(DocumentPropertiesDisplayTest, AccessKeysMoveTheKeysBetweenLists) {
  Xdotool("search --onlyvisible --name '^Office Document Properties$' windowfocus --sync");
  const auto focusedIs = [&](const char* name) {
    return RunUntil([&] { return driver_->FocusedControl() != nullptr && driver_->FocusedControl()->Name() == name; });
  };
  ASSERT_TRUE(focusedIs("MediaCombo")) << "the first list has not got the keys";
  for (const auto& [keys, name] : {std::pair{"alt+o", "OrientationCombo"}, std::pair{"alt+t", "SidesCombo"},
                                   std::pair{"alt+p", "MediaCombo"}}) {
    Xdotool(std::string("key ") + keys);
    EXPECT_TRUE(focusedIs(name)) << keys << " did not give the keys to " << name;
  }
  EXPECT_EQ(driver_->GetAs<TComboBox>("MediaCombo")->Text(), "US Letter");
  EXPECT_EQ(driver_->GetAs<TComboBox>("OrientationCombo")->Text(), "Portrait");
  EXPECT_EQ(driver_->GetAs<TComboBox>("SidesCombo")->Text(), "Off");
}

}  // namespace
}  // namespace uitest
