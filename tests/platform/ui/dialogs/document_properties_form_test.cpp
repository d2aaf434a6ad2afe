// The printing layer's document properties dialog, played headless over a queue of the fake
// spooler: it shows the queue's options with their texts, starting from the device mode; OK
// writes the choices into the device mode (the private ones kept through later merges and sent
// as the job's options), Cancel and a missing dialog change nothing.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/shims/printing/print_driver.h"
#include "platform/shims/printing/print_spooler.h"
#include "platform/ui/dialogs/document_properties_form.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/standard_controls/combo_box.h"
#include "platform/ui/standard_controls/label.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

using TOptions = std::vector<std::pair<std::string, std::string>>;

// Puts a fake spooler with one queue, "Office", in place of the current one for the length of a
// test. The helpers call DocumentPropertiesA as an application would, with flags that choose
// between reading defaults, merging and prompting.
class DocumentPropertiesTest : public UiTest {
 protected:
  DocumentPropertiesTest() {
    TPrintDestination office;
    office.Name = "Office";
    // Sizes are in hundredths of a millimetre: A4, 210 x 297 mm, is 21000 x 29700.
    office.Media = {{"iso_a4_210x297mm", 21000, 29700, "A4"}, {"na_letter_8.5x11in", 21590, 27940, "US Letter"}};
    office.Sources = {"top", "bottom"};
    office.DefaultSource = "top";
    office.MaxCopies = 99;
    office.Options = {
        {"media-source", "", {{"top", "Upper Tray"}, {"bottom", ""}}, "top"},
        {"sides", "", {{"one-sided", ""}, {"two-sided-long-edge", ""}, {"two-sided-short-edge", ""}}, "one-sided"},
        {"printer-resolution", "", {{"300dpi", ""}, {"600dpi", ""}}, "600dpi"},
        {"print-color-mode", "", {{"monochrome", ""}, {"color", ""}}, "monochrome"},
    };
    spooler_.AddDestination(office);
    // The fake has to be installed before the printer is opened, since "Office" exists only there.
    previous_ = SetPrintSpooler(&spooler_);
    printer_ = OpenPrinterA("Office");
  }
  ~DocumentPropertiesTest() override {
    // The handle is closed while the spooler it came from is still installed; only then does the
    // previous one return.
    ClosePrinter(printer_);
    SetPrintSpooler(previous_);
  }

  // The driver's defaults for the queue with In's fields merged.
  TDevMode Merged(const TDevMode& In) {
    TDevMode Out;
    // A failed check here does not stop the test, so Out is returned either way.
    EXPECT_EQ(DocumentPropertiesA(nullptr, printer_, "Office", &Out, &In, DM_IN_BUFFER | DM_OUT_BUFFER), 1);
    return Out;
  }
  TDevMode Defaults() {
    TDevMode Out;
    // With no input buffer and only DM_OUT_BUFFER, the call gives the queue's defaults and shows
    // no dialog.
    EXPECT_EQ(DocumentPropertiesA(nullptr, printer_, "Office", &Out, nullptr, DM_OUT_BUFFER), 1);
    return Out;
  }
  // The prompt over Mode, Script played in the dialog; the call's answer.
  Integer Prompt(TDevMode& Mode, TTestDriver::TModalScript Script) {
    // The script has to be queued first, because the call below returns only once the dialog has
    // closed. It must therefore click a button that closes it.
    driver_->OnNextModal(std::move(Script));
    // Mode is both input and output, so a test can see whether the dialog wrote anything to it.
    return DocumentPropertiesA(nullptr, printer_, "Office", &Mode, &Mode, DM_IN_BUFFER | DM_OUT_BUFFER | DM_IN_PROMPT);
  }

  TFakePrintSpooler spooler_;
  TPrintSpooler* previous_ = nullptr;
  HPRINTER printer_ = nullptr;
};

TEST_F(DocumentPropertiesTest, TheQueuesOptionsShowWithTheDeviceModesChoices) {
  TDevMode mode = Defaults();
  mode.dmFormName = "na_letter_8.5x11in";
  mode.dmOrientation = DMORIENT_LANDSCAPE;
  mode.dmDuplex = DMDUP_VERTICAL;
  // The merge runs the edited fields through the driver, so the copy taken next is exactly what
  // the dialog is given and Cancel can be checked against it.
  mode = Merged(mode);
  const TDevMode before = mode;
  // The texts are copied out while the dialog is open and compared after it has closed.
  struct Row {
    std::string label, chosen;
    std::vector<std::string> items;
  };
  std::vector<Row> rows;
  std::string caption;
  const Integer answer = Prompt(mode, [&](TCustomForm& Form, TTestDriver& Driver) {
    caption = Form.Caption();
    // Each option has a label and a combo box sharing a stem: "media-source" becomes
    // MediaSourceLabel and MediaSourceCombo.
    for (const char* name : {"Media", "Orientation", "MediaSource", "Sides", "PrinterResolution", "PrintColorMode"}) {
      auto* combo = Driver.GetAs<TComboBox>(std::string(name) + "Combo");
      Row row{Driver.GetAs<TLabel>(std::string(name) + "Label")->Caption(), combo->Text(), {}};
      for (Integer i = 0; i < combo->Items()->Count(); ++i) row.items.push_back(combo->Items()->Strings(i));
      rows.push_back(row);
    }
    Driver.Click("CancelButton");
  });
  EXPECT_EQ(caption, "Office Document Properties");
  // The choices set above show as US Letter, Landscape and Long edge (DMDUP_VERTICAL); the other
  // three rows show the queue's defaults.
  const std::vector<Row> expected = {
      {"&Paper size:", "US Letter", {"A4", "US Letter"}},
      {"&Orientation:", "Landscape", {"Portrait", "Landscape"}},
      {"P&aper source:", "Upper Tray", {"Upper Tray", "Bottom"}},
      {"&Two-sided printing:", "Long edge", {"Off", "Long edge", "Short edge"}},
      {"&Resolution:", "600 dpi", {"300 dpi", "600 dpi"}},
      {"&Colour:", "Monochrome", {"Monochrome", "Colour"}},
  };
  // Stops the test on a mismatch, as the loop below indexes both lists by the same count.
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].label, expected[i].label) << i;
    EXPECT_EQ(rows[i].chosen, expected[i].chosen) << i;
    EXPECT_EQ(rows[i].items, expected[i].items) << i;
  }
  EXPECT_EQ(answer, kDocumentPropertiesCancel);
  EXPECT_EQ(mode, before) << "Cancel changes nothing";
}

TEST_F(DocumentPropertiesTest, OKWritesTheChoicesAndTheyTravelWithTheJob) {
  TDevMode mode = Defaults();
  const Integer answer = Prompt(mode, [&](TCustomForm&, TTestDriver& Driver) {
    // Apart from orientation, which is left alone, each choice differs from the queue's default,
    // so a value that was not written would show.
    const std::pair<const char*, const char*> choices[] = {{"MediaCombo", "US Letter"},
                                                           {"MediaSourceCombo", "Bottom"},
                                                           {"SidesCombo", "Short edge"},
                                                           {"PrinterResolutionCombo", "300 dpi"},
                                                           {"PrintColorModeCombo", "Colour"}};
    for (const auto& [name, text] : choices) EXPECT_TRUE(ChooseComboItem(Driver, Driver.GetAs<TComboBox>(name), text)) << name;
    Driver.Click("OKButton");
  });
  EXPECT_EQ(answer, kDocumentPropertiesOK);
  EXPECT_EQ(mode.dmFormName, "na_letter_8.5x11in");
  // The device mode counts in tenths of a millimetre, the queue in hundredths: 21590 x 27940
  // becomes 2159 x 2794.
  EXPECT_EQ((std::vector<Integer>{mode.dmPaperWidth, mode.dmPaperLength}), (std::vector<Integer>{2159, 2794}));
  EXPECT_EQ(mode.dmDuplex, DMDUP_HORIZONTAL);
  EXPECT_EQ(mode.dmDefaultSource, 2);  // "bottom"
  // The single choice of 300 dpi fills both the horizontal and the vertical resolution.
  EXPECT_EQ((std::vector<Integer>{mode.dmPrintQuality, mode.dmYResolution}), (std::vector<Integer>{300, 300}));

  // A later merge that names only the public fields (as a printer applying its setup does) keeps
  // the private choices; one the queue does not offer is dropped.
  TDevMode asked = mode;
  // Resolution and colour are left out of the named fields, so they can survive only through
  // DriverOptions.
  asked.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_DUPLEX | DM_FORMNAME | DM_DEFAULTSOURCE;
  // The queue has no "print-quality" option, so of the three private options going in, two come
  // out.
  asked.DriverOptions.emplace_back("print-quality", "5");
  const TDevMode merged = Merged(asked);
  EXPECT_EQ(merged.DriverOptions, (TOptions{{"printer-resolution", "300dpi"}, {"print-color-mode", "color"}}));
  // The queue's default is 600 dpi, so 300 shows that the private choice also reached the public
  // field.
  EXPECT_EQ(merged.dmPrintQuality, 300);
  // The job's options combine both sources: paper, sides and tray come from the public fields,
  // resolution and colour from the private ones.
  const TOptions job = PrintJobOptionsOf(printer_->Destination, merged);
  // Each pair is searched for on its own, so the order of the job's options and any further ones
  // do not matter.
  for (const TOptions::value_type& option : TOptions{{"media", "na_letter_8.5x11in"},
                                                     {"sides", "two-sided-short-edge"},
                                                     {"media-source", "bottom"},
                                                     {"printer-resolution", "300dpi"},
                                                     {"print-color-mode", "color"}})
    EXPECT_NE(std::find(job.begin(), job.end(), option), job.end()) << option.first << "=" << option.second;
}

TEST_F(DocumentPropertiesTest, WithoutTheDialogAPromptIsCancelled) {
  TDevMode mode = Defaults();
  const TDevMode before = mode;
  // The prompt is a global setting, so the installed one is kept and put back right after the
  // call, before anything is checked.
  const TDocumentPropertiesPrompt installed = SetDocumentPropertiesPrompt(nullptr);
  // Called directly rather than through Prompt, which would queue a script for a dialog that never
  // opens.
  const Integer answer =
      DocumentPropertiesA(nullptr, printer_, "Office", &mode, &mode, DM_IN_BUFFER | DM_OUT_BUFFER | DM_IN_PROMPT);
  SetDocumentPropertiesPrompt(installed);
  EXPECT_EQ(installed, &DocumentPropertiesDialog) << "the forms unit installs the dialog";
  EXPECT_EQ(answer, kDocumentPropertiesCancel);
  EXPECT_EQ(mode, before);
}

}  // namespace
}  // namespace uitest
