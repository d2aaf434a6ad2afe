// The print dialog over a fake spooler's printers: page lists (and lists the parser refuses),
// the printers offered, copies and their arrows, odd and even pages, the file name of print to
// file and the question before a file is replaced, and captions that widen the form; the printer's
// place under "Where:", the labels' access keys, the focus of the boxes whose captions are labels
// and the tab stops of print to file.  The cancel and no-data forms, and the collation pictures
// drawn in code.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/classes/lists/string_list.h"
#include "platform/gdi/image_codecs/png_codec.h"
#include "platform/os/system/environment.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/ui/controls/hotkeys.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/edit/memo.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/image_list.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/standard_controls/bevel.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/standard_controls/check_box.h"
#include "platform/ui/standard_controls/combo_box.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/ui/standard_controls/radio_button.h"
#include "platform/ui/scripts/test_driver.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/core/runtime/scope_exit.h"
#include "report/devices/pdf/rp_pdf_device.h"
#include "report/core/hooks/rp_device_classes.h"
#include "report/core/messages/rp_language_module.h"
#include "report/core/messages/rp_resource_manager.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/types/rp_messages.h"
#include "report/output/file_devices/rp_file_devices_unit.h"
#include "report/output/file_devices/rp_text_file_device.h"
#include "report/output/printer/rp_printer.h"
#include "report/preview/dialogs/rp_cancel_dialog.h"
#include "report/preview/dialogs/rp_meta_bitmap.h"
#include "report/preview/dialogs/rp_print_dialog.h"
#include "tests/support/os/scoped_env.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/report/printer_test_support.h"
#include "tests/support/report/scoped_messages.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

using TScript = std::function<void(TrpPrintDialog& Dialog, TTestDriver& Driver)>;

class PrintDialogTest : public UiTest {
 protected:
  PrintDialogTest() { rpFilDevUnit.initialize(); }
  ~PrintDialogTest() override { rpFilDevUnit.finalize(); }

  void StartPrinters(const std::vector<std::string>& Names) {
    for (const std::string& name : Names) spooler_.AddDestination(MakeDestination(name, true, {}, {}, 999));
    if (!Names.empty()) spooler_.SetDefaultDestinationName(Names.front());
    printers_.Start(&spooler_);
  }

  TrpPrintDialog* NewDialog() {
    auto* dialog = new TrpPrintDialog(nullptr);
    dialog->Printer = GlobalPrinter();
    return dialog;
  }

  // Shows Dialog modally with Script run inside its loop; a dialog the script leaves open is
  // cancelled when the script ends (a test that expects it open checks that inside the script).
  TModalResult Run(TrpPrintDialog* Dialog, const TScript& Script) {
    driver_->OnNextModal([&](TCustomForm&, TTestDriver& Driver) {
      Driver.Settle();
      Script(*Dialog, Driver);
      if (Dialog->ModalResult() == mrNone) Dialog->SetModalResult(mrCancel);
    });
    return Dialog->ShowModal();
  }

  // Types Text into Edit (its change handler runs as for typed text).
  static void Enter(TEdit* Edit, const std::string& Text) { Edit->SetText(Text); }

  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const TMessageBoxRecord& box : driver_->Transcript()) texts.push_back(box.Text);
    return texts;
  }

  void WriteGermanModule(const std::map<Integer, std::string>& Texts) {
    std::map<Integer, std::string> ids;
    for (const auto& [n, text] : Texts) ids[kReportMessageBase + n] = text;
    std::ofstream(GetSystemDirectory() + "/viZivud.deu", std::ios::binary) << TrpLanguageModule::Compose(ids);
  }

  TFakePrintSpooler spooler_;
  PrinterUnitScope printers_;
  TempFolder folder_;
  ScopedEnv configHome_{"XDG_CONFIG_HOME", folder_.Path()};
  ScopedMessages messages_;
};

std::vector<std::string> Trimmed(const TStrings* List) {
  std::vector<std::string> items;
  for (Integer i = 0; i < List->Count(); ++i) items.push_back(std::to_string(std::stoi(List->Strings(i))));
  return items;
}

TEST_F(PrintDialogTest, PageListsChooseTheirPages) {
  StartPrinters({"Office"});
  struct Case {
    std::string typed;
    std::vector<std::string> pages;
  };
  const std::vector<Case> cases = {{"1,3,5-12", {"1", "3", "5", "6", "7", "8", "9", "10", "11", "12"}},
                                   {"12-5", {"5", "12"}},
                                   {"4, 4,,4 ", {"4"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto* dialog = NewDialog();
    const TModalResult result = Run(dialog, [&](TrpPrintDialog& D, TTestDriver& Driver) {
      Driver.Click(D.rdbPages);
      Enter(D.edtPageRange, c.typed);
      Driver.Click(D.btnOK);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(dialog->PageRequest()->PageSetting(), psPageList);
    EXPECT_EQ(Trimmed(dialog->PageRequest()->PageList()), c.pages);
    FreeObject(dialog);
  }
  EXPECT_TRUE(driver_->Problems().empty());
}

// A list naming no page, and a list the parser refuses, are shown and keep the dialog open with
// the page list focused.
TEST_F(PrintDialogTest, RefusedPageListsKeepTheDialogOpen) {
  StartPrinters({"Office"});
  for (const std::string typed : {"none", "1-2000000000"}) {
    SCOPED_TRACE(typed);
    auto* dialog = NewDialog();
    bool open = false, focused = false;
    Run(dialog, [&](TrpPrintDialog& D, TTestDriver& Driver) {
      Driver.Click(D.rdbPages);
      Enter(D.edtPageRange, typed);
      Driver.AnswerNextMessageBox(mrOk);
      Driver.Click(D.btnOK);
      open = D.ModalResult() == mrNone && D.Visible();
      focused = D.ActiveControl() == D.edtPageRange;
    });
    EXPECT_TRUE(open);
    EXPECT_TRUE(focused);
    EXPECT_EQ(dialog->PageRequest()->PageSetting(), psAll);
    FreeObject(dialog);
  }
  const std::vector<std::string> shown = Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "No pages entered.");
  EXPECT_NE(shown[1].find("100"), std::string::npos) << shown[1];
}

TEST_F(PrintDialogTest, PrintersOfTheSpoolerAreOfferedSorted) {
  StartPrinters({"Office", "Archive room"});
  auto* dialog = NewDialog();
  std::vector<std::string> offered;
  std::string selected;
  bool properties = false;
  Run(dialog, [&](TrpPrintDialog& D, TTestDriver&) {
    for (Integer i = 0; i < D.cbxPrinters->Items()->Count(); ++i) offered.push_back(D.cbxPrinters->Items()->Strings(i));
    selected = D.cbxPrinters->Text();
    properties = D.btnPrinterProperties->Visible();
  });
  // A listed printer has its document properties.
  EXPECT_TRUE(properties);
  EXPECT_EQ(offered, (std::vector<std::string>{"Archive room", "Office"}));
  // The list draws its own items: a printer icon (local, network) before each name.
  EXPECT_EQ(dialog->cbxPrinters->Style(), csOwnerDrawFixed);
  EXPECT_EQ(dialog->imlPrinterTypes->Count(), 2);
  EXPECT_EQ(selected, "Office");  // the default printer, for the setup's "Default"
  FreeObject(dialog);
}

// "Where:" shows the printer's place: its queue's location, else the device it sends to.
TEST_F(PrintDialogTest, WhereShowsTheQueuesLocationElseItsDevice) {
  TPrintDestination office = MakeDestination("Office", true, {}, {}, 9);
  office.Location = "Room 2";
  office.DeviceAddress = "ipp://10.0.0.5/ipp/print";
  TPrintDestination hall = MakeDestination("Hall", true, {}, {}, 9);
  hall.DeviceAddress = "socket://10.0.0.9:9100";
  spooler_.AddDestination(office);
  spooler_.AddDestination(hall);
  printers_.Start(&spooler_);
  auto* dialog = NewDialog();
  std::vector<std::string> where;
  Run(dialog, [&](TrpPrintDialog& D, TTestDriver& Driver) {
    for (const char* name : {"Office", "Hall"}) {
      ChooseComboItem(Driver, D.cbxPrinters, name);
      where.push_back(D.lblPrinterWhereDesc->Caption());
    }
  });
  EXPECT_EQ(where, (std::vector<std::string>{"Room 2", "socket://10.0.0.9:9100"}));
  FreeObject(dialog);
}

// Alt and a label's underlined letter give the keys to the label's control from wherever they
// are, the printer list included; Collate's and Print to File's labels are their boxes' captions
// and tick them too (a ticked Print to File opens its fields to Alt+Y and Alt+W); Alt+P from the
// printer list presses Properties and Alt+. the file's "..." button.  No two captions share a key.
TEST_F(PrintDialogTest, AccessKeysGiveTheKeysToTheLabelsControls) {
  StartPrinters({"Office"});
  auto* dialog = NewDialog();
  dialog->AllowPrintToFile = true;
  std::vector<std::string> pressed;
  Run(dialog, [&](TrpPrintDialog& D, TTestDriver& Driver) {
    const struct {
      TWinControl* from;
      Word key;
      TWinControl* to;
    } steps[] = {{D.cbxPrinters, 'C', D.edtCopies},          {D.rdbAll, 'C', D.edtCopies},
                 {D.edtCopies, 'N', D.cbxPrinters},          {D.cbxPrinters, 'R', D.cbxPrintWhat},
                 {D.cbxPrintWhat, 'T', D.cbxCollate},        {D.cbxPrinters, 'F', D.cbxPrintToFile},
                 {D.cbxPrinters, 'Y', D.cbxPrintToFileTypes}, {D.cbxPrintToFileTypes, 'W', D.edtPrintToFileName}};
    const bool collated = D.cbxCollate->Checked();
    for (const auto& step : steps) {
      SCOPED_TRACE(std::string(1, char(step.key)) + " from " + step.from->Name());
      step.from->SetFocus();
      Driver.PressKey(step.key, {ssAlt});
      EXPECT_EQ(Driver.FocusedControl(), step.to);
    }
    EXPECT_NE(D.cbxCollate->Checked(), collated);
    EXPECT_TRUE(D.cbxPrintToFile->Checked());
    for (const Word key : {Word('P'), Word(VK_OEM_PERIOD)}) {
      D.cbxPrinters->SetFocus();
      Driver.OnNextModal([&](TCustomForm& Form, TTestDriver&) { pressed.push_back(Form.ClassName()); });
      Driver.PressKey(key, {ssAlt});
    }
    std::vector<std::string> keys;
    for (TControl* control : {static_cast<TControl*>(D.lblPrinterName), static_cast<TControl*>(D.btnPrinterProperties),
                              static_cast<TControl*>(D.rdbAll), static_cast<TControl*>(D.rdbCurrentPage),
                              static_cast<TControl*>(D.rdbPages), static_cast<TControl*>(D.lblNumberOfCopies),
                              static_cast<TControl*>(D.lblCollate), static_cast<TControl*>(D.lblPrintWhat),
                              static_cast<TControl*>(D.lblPrintToFile), static_cast<TControl*>(D.lblPrintToFileType),
                              static_cast<TControl*>(D.lblPrintToFileWhere), static_cast<TControl*>(D.spbPrintToFile)})
      keys.push_back(UpperCase(GetHotkey(control->Caption())));
    std::vector<std::string> distinct = keys;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_EQ(distinct.size(), keys.size()) << ::testing::PrintToString(keys);
  });
  ASSERT_EQ(pressed.size(), 2u);
  EXPECT_NE(pressed[0], pressed[1]);   // the printer's properties, then the file dialog
  FreeObject(dialog);
}

// Alt+G checks Pages and gives the keys to the page list with its text selected: the page typed
// then replaces the pages a former print left there, and Enter prints that page only.
TEST_F(PrintDialogTest, AltGThenTypedPagesReplaceTheFormerOnes) {
  StartPrinters({"Office"});
  for (const std::string former : {"", "2"}) {
    SCOPED_TRACE("former pages '" + former + "'");
    auto* dialog = NewDialog();
    if (!former.empty()) {
      TStringList pages;
      pages.Add(former);
      dialog->PageRequest()->SetPageList(&pages);
      dialog->PageRequest()->SetPageSetting(psPageList);
    }
    TWinControl* focused = nullptr;
    std::string typed;
    const TModalResult result = Run(dialog, [&](TrpPrintDialog& D, TTestDriver& Driver) {
      D.cbxPrinters->SetFocus();
      Driver.PressKey('G', {ssAlt});
      focused = Driver.FocusedControl();
      Driver.Type("3");
      typed = D.edtPageRange->Text();
      Driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(focused, dialog->edtPageRange);
    EXPECT_TRUE(dialog->rdbPages->Checked());
    EXPECT_EQ(typed, "3");
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(Trimmed(dialog->PageRequest()->PageList()), std::vector<std::string>{"3"});
    FreeObject(dialog);
  }
}

// The colours along the top and left edges of a label on its parent: where the focus frame around
// the text of a label that is a box's caption lies.
std::vector<COLORREF> LabelEdges(TTestDriver& Driver, TLabel* Label) {
  std::vector<COLORREF> edges;
  for (Integer x = 0; x < Label->Width(); ++x) edges.push_back(Driver.Pixel(Label, x, 0));
  for (Integer y = 1; y < Label->Height(); ++y) edges.push_back(Driver.Pixel(Label, 0, y));
  return edges;
}

// Collate and Print to File have their captions in labels beside them: the label shows the box's
// focus, a dotted frame around its text, while the box has the keys.  With a file chosen Tab walks
// the file's type, its name and the "..." button; without, it passes them by.
TEST_F(PrintDialogTest, BoxesShowTheirFocusAroundTheirLabelsAndTabReachesTheFileButton) {
  StartPrinters({"Office"});
  auto* dialog = NewDialog();
  dialog->AllowPrintToFile = true;
  Run(dialog, [&](TrpPrintDialog& D, TTestDriver& Driver) {
    for (const auto& [box, label] : {std::pair{D.cbxCollate, D.lblCollate}, std::pair{D.cbxPrintToFile, D.lblPrintToFile}}) {
      SCOPED_TRACE(box->Name());
      D.btnOK->SetFocus();
      Driver.Settle();
      const std::vector<COLORREF> unfocused = LabelEdges(Driver, label);
      box->SetFocus();
      Driver.Settle();
      const std::vector<COLORREF> focused = LabelEdges(Driver, label);
      std::size_t changed = 0;
      for (std::size_t i = 0; i < focused.size(); ++i) changed += focused[i] != unfocused[i] ? 1 : 0;
      EXPECT_GE(changed, focused.size() / 2 - 2);
      EXPECT_LE(changed, focused.size() / 2 + 2);
    }
    const auto tabsFrom = [&](TWinControl* from) {
      std::vector<std::string> names;
      from->SetFocus();
      for (int i = 0; i < 4; ++i) {
        Driver.PressKey(VK_TAB);
        names.push_back(Driver.FocusedControl()->Name());
      }
      return names;
    };
    EXPECT_EQ(tabsFrom(D.cbxPrintToFile), (std::vector<std::string>{"btnOK", "btnCancel", "cbxPrinters", "btnPrinterProperties"}));
    Driver.PressKey(VK_SPACE);   // on Properties: its dialog comes and is cancelled
    D.cbxPrintToFile->SetFocus();
    Driver.PressKey(VK_SPACE);
    EXPECT_TRUE(D.cbxPrintToFile->Checked());
    EXPECT_EQ(tabsFrom(D.cbxPrintToFile),
              (std::vector<std::string>{"cbxPrintToFileTypes", "edtPrintToFileName", "spbPrintToFile", "btnOK"}));
  });
  FreeObject(dialog);
}

TEST_F(PrintDialogTest, WithoutPrintersMessage8IsShownAndOKRefused) {
  StartPrinters({});
  auto* dialog = NewDialog();
  bool comboHidden = false, open = false;
  std::string label;
  Run(dialog, [&](TrpPrintDialog& D, TTestDriver& Driver) {
    comboHidden = !D.cbxPrinters->Visible() && !D.btnPrinterProperties->Visible();
    label = D.lblNoPrintersInstalled->Visible() ? D.lblNoPrintersInstalled->Caption() : "";
    Driver.AnswerNextMessageBox(mrOk);
    Driver.Click(D.btnOK);
    open = D.ModalResult() == mrNone;
  });
  EXPECT_TRUE(comboHidden);
  EXPECT_EQ(label, "There are no printers connected to your computer.");
  EXPECT_TRUE(open);
  EXPECT_EQ(Shown(), std::vector<std::string>{"There are no printers connected to your computer."});
  FreeObject(dialog);
}

TEST_F(PrintDialogTest, CopiesArrowsStopAt1And999) {
  StartPrinters({"Office"});
  auto* dialog = NewDialog();
  struct Case {
    std::string before;
    TUDBtnType button;
    std::string after;
  };
  const std::vector<Case> cases = {{"1", btPrev, "1"},   {"2", btPrev, "1"},     {"999", btNext, "999"},
                                   {"998", btNext, "999"}, {"x", btPrev, "x"}, {"x", btNext, "2"}};
  for (const Case& c : cases) {
    dialog->edtCopies->SetText(c.before);
    dialog->CopiesUpDownClick(nullptr, c.button);
    EXPECT_EQ(dialog->edtCopies->Text(), c.after) << c.before;
  }
  const TModalResult result = Run(dialog, [&](TrpPrintDialog& D, TTestDriver& Driver) {
    Enter(D.edtCopies, "3");
    Driver.Click(D.btnOK);
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(GlobalPrinter()->GetPrinterSetup()->Copies(), 3);
  FreeObject(dialog);

  // Copies that are no number are refused by their conversion, and the dialog stays open.
  dialog = NewDialog();
  bool open = false;
  Run(dialog, [&](TrpPrintDialog& D, TTestDriver& Driver) {
    Enter(D.edtCopies, "abc");
    Driver.AnswerNextMessageBox(mrOk);
    Driver.Click(D.btnOK);
    open = D.ModalResult() == mrNone;
  });
  EXPECT_TRUE(open);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find("abc"), std::string::npos) << Shown()[0];
  EXPECT_EQ(GlobalPrinter()->GetPrinterSetup()->Copies(), 3);
  FreeObject(dialog);
}

TEST_F(PrintDialogTest, OddAndEvenPagesGoIntoTheRequest) {
  StartPrinters({"Office"});
  auto* dialog = NewDialog();
  TrpPageRequest odd;
  odd.SetPageRange(prOddPages);
  dialog->SetPageRequest(&odd);
  std::string shownChoice;
  Run(dialog, [&](TrpPrintDialog& D, TTestDriver& Driver) {
    shownChoice = D.cbxPrintWhat->Text();
    D.cbxPrintWhat->SetItemIndex(2);
    D.cbxPrintWhatChange(D.cbxPrintWhat);
    Driver.Click(D.btnOK);
  });
  EXPECT_EQ(shownChoice, "Odd pages");
  EXPECT_EQ(dialog->PageRequest()->PageRange(), prEvenPages);
  FreeObject(dialog);
}

// Print to file: a name without extension gets the device's; an existing file is replaced only
// when the user says so; an empty name is refused even with a page list (which once skipped the
// file checks and wrote "." plus the extension).
TEST_F(PrintDialogTest, PrintToFileNamesAreCompletedAndCheckedBeforeOverwriting) {
  StartPrinters({"Office"});
  const auto choose = [&](TrpPrintDialog& D, TTestDriver& Driver, const std::string& Name) {
    Driver.Click(D.cbxPrintToFile);
    D.cbxPrintToFileTypes->SetItemIndex(
        D.cbxPrintToFileTypes->Items()->IndexOfObject(reinterpret_cast<TObject*>(
            const_cast<TMetaClass*>(TrpTextFileOutputDevice::StaticClass()))));
    D.cbxPrintToFileTypesChange(nullptr);
    Enter(D.edtPrintToFileName, Name);
  };
  const std::string base = folder_ / "report";
  auto* dialog = NewDialog();
  dialog->AllowPrintToFile = true;
  EXPECT_EQ(Run(dialog, [&](TrpPrintDialog& D, TTestDriver& Driver) {
              choose(D, Driver, base);
              Driver.Click(D.btnOK);
            }),
            mrOk);
  EXPECT_EQ(dialog->TextFileName, base + ".txt");
  EXPECT_TRUE(dialog->PrintToFile);
  EXPECT_EQ(GetDeviceClassByName(dialog->DeviceType), TrpTextFileOutputDevice::StaticClass());
  FreeObject(dialog);

  std::ofstream(base + ".txt") << "kept";
  for (const TModalResult answer : {mrNo, mrYes}) {
    dialog = NewDialog();
    dialog->AllowPrintToFile = true;
    const TModalResult result = Run(dialog, [&](TrpPrintDialog& D, TTestDriver& Driver) {
      choose(D, Driver, base);
      Driver.AnswerNextMessageBox(answer);
      Driver.Click(D.btnOK);
    });
    EXPECT_EQ(result, answer == mrYes ? mrOk : mrCancel);
    FreeObject(dialog);
  }
  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_EQ(Shown()[0], base + ".txt already exists.\nDo you want to replace it?");

  dialog = NewDialog();
  dialog->AllowPrintToFile = true;
  EXPECT_EQ(Run(dialog, [&](TrpPrintDialog& D, TTestDriver& Driver) {
              choose(D, Driver, "");
              Driver.Click(D.rdbPages);
              Enter(D.edtPageRange, "1-2");
              Driver.AnswerNextMessageBox(mrOk);
              Driver.Click(D.btnOK);
            }),
            mrCancel);
  EXPECT_EQ(Shown().back(), "Please specify file name before continuing.");
  FreeObject(dialog);
}

// The file type follows the name's extension: offered from the report's text file name when the
// report prints to paper, and switched by a name typed with another type's extension.  A file holds
// each page once, so the copies rest while print to file is ticked and a file print keeps the
// setup's copies.
TEST_F(PrintDialogTest, TheFileTypeFollowsTheExtensionAndCopiesRestForFiles) {
  StartPrinters({"Office"});
  RegisterDeviceClass(TrpPDFDevice::StaticClass(), TrpPDFDevice::DeviceTypeName());
  const ScopeExit unregister([] { UnRegisterDeviceClass(TrpPDFDevice::StaticClass()); });
  auto* dialog = NewDialog();
  dialog->AllowPrintToFile = true;
  dialog->DeviceType = "Printer";
  dialog->TextFileName = folder_ / "report.PDF";
  GlobalPrinter()->GetPrinterSetup()->SetCopies(2);
  std::vector<std::string> types;
  EXPECT_EQ(Run(dialog, [&](TrpPrintDialog& D, TTestDriver& Driver) {
              types.push_back(D.cbxPrintToFileTypes->Text());
              EXPECT_FALSE(D.cbxPrintToFile->Checked());
              EXPECT_TRUE(D.edtCopies->Enabled());
              EXPECT_EQ(D.edtCopies->Text(), "2");
              Driver.Click(D.cbxPrintToFile);
              EXPECT_FALSE(D.edtCopies->Enabled());
              EXPECT_FALSE(D.cbxCollate->Enabled());
              Enter(D.edtPrintToFileName, folder_ / "list.txt");
              types.push_back(D.cbxPrintToFileTypes->Text());
              Enter(D.edtPrintToFileName, folder_ / "list.pdf");
              types.push_back(D.cbxPrintToFileTypes->Text());
              Driver.Click(D.btnOK);
            }),
            mrOk);
  EXPECT_EQ(types, (std::vector<std::string>{TrpPDFDevice(nullptr).Description(0),
                                             TrpTextFileOutputDevice(nullptr).Description(0),
                                             TrpPDFDevice(nullptr).Description(0)}));
  EXPECT_EQ(dialog->DeviceType, TrpPDFDevice::DeviceTypeName());
  EXPECT_EQ(dialog->TextFileName, folder_ / "list.pdf");
  EXPECT_EQ(GlobalPrinter()->GetPrinterSetup()->Copies(), 2);
  FreeObject(dialog);
}

// A file holds each page once: while print to file is ticked the copies box shows 1, greyed, drawn
// as the box of one copy is; unticked, it shows the number typed again.
TEST_F(PrintDialogTest, TheCopiesBoxShowsOneWhileAFileIsChosen) {
  StartPrinters({"Office"});
  auto* dialog = NewDialog();
  dialog->AllowPrintToFile = true;
  dialog->DeviceType = "Printer";
  dialog->TextFileName = folder_ / "report.txt";
  Run(dialog, [&](TrpPrintDialog& D, TTestDriver& Driver) {
    const auto drawn = [&](const std::string& Name) {
      EXPECT_TRUE(Driver.SavePng(D.edtCopies, folder_ / Name));
      const std::string bytes = ReadRawFile(folder_ / Name);
      return gdi::DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())).value.pixels;
    };
    Enter(D.edtCopies, "1");
    Driver.Click(D.cbxPrintToFile);
    const std::vector<std::uint32_t> oneForFile = drawn("one.png");
    Driver.Click(D.cbxPrintToFile);
    Enter(D.edtCopies, "2");
    const std::vector<std::uint32_t> twoForPaper = drawn("two.png");
    Driver.Click(D.cbxPrintToFile);
    EXPECT_EQ(D.edtCopies->Text(), "1");
    EXPECT_FALSE(D.edtCopies->Enabled());
    EXPECT_TRUE(drawn("file.png") == oneForFile) << "drawn as the box of one copy";
    Driver.Click(D.cbxPrintToFile);
    EXPECT_EQ(D.edtCopies->Text(), "2");
    EXPECT_TRUE(drawn("paper.png") == twoForPaper) << "the number typed comes back";
    EXPECT_FALSE(oneForFile.empty());
    EXPECT_FALSE(oneForFile == twoForPaper);
  });
  FreeObject(dialog);
}

// Long translated captions widen the properties button, the printer frame and the form, and the
// cancel dialog's button, which stays centred.
TEST_F(PrintDialogTest, LongCaptionsWidenTheForms) {
  StartPrinters({"Office"});
  // Written before the first message is read: modules are looked for once.
  WriteGermanModule({{1013, "Druckereigenschaften bearbeiten"}, {5, "Druckvorgang abbrechen und schliessen"}});
  auto* plain = NewDialog();
  const Integer plainWidth = plain->ClientWidth();
  FreeObject(plain);
  RegisterResourceModule("viZivud");
  ASSERT_TRUE(GetResourceManager()->SetLanguage(lgGerman));
  auto* dialog = NewDialog();
  EXPECT_GT(dialog->btnPrinterProperties->Width(), 75);
  EXPECT_EQ(dialog->ClientWidth() - plainWidth, dialog->btnPrinterProperties->Width() - 15 - 60);
  EXPECT_LE(dialog->btnPrinterProperties->Left() + dialog->btnPrinterProperties->Width(),
            dialog->bvlPrinter->Left() + dialog->bvlPrinter->Width());
  FreeObject(dialog);

  auto* cancel = new TrpCancelDialog(nullptr);
  EXPECT_GT(cancel->btnCancel->Width(), 75);
  EXPECT_EQ(cancel->btnCancel->Left(), (cancel->Width() - cancel->btnCancel->Width()) / 2);
  FreeObject(cancel);
}

TEST_F(PrintDialogTest, CancelButtonFollowsAllowCancel) {
  for (const bool allow : {false, true}) {
    auto* dialog = new TrpCancelDialog(nullptr);
    dialog->SetAllowCancel(allow);
    dialog->Show();
    driver_->Settle();
    EXPECT_EQ(dialog->btnCancel->Enabled(), allow);
    dialog->SetPrintProgress("Printing page 2 of 3");
    EXPECT_EQ(dialog->memMessage->Text(), "Printing page 2 of 3");
    FreeObject(dialog);
  }
  auto* noData = new TrpNoDataDialog(nullptr);
  EXPECT_EQ(noData->Caption(), "No Data Found");
  EXPECT_EQ(noData->memMessage->Lines()->Strings(0), "No data found for this report.");
  EXPECT_EQ(noData->btnOK->ModalResult(), mrOk);
  FreeObject(noData);
}

// A Cancel press fires the producer's cancel handler and closes the dialog.
TEST_F(PrintDialogTest, CancelPressCancelsInsideTheModalLoop) {
  auto* dialog = new TrpCancelDialog(nullptr);
  dialog->SetAllowCancel(true);
  Integer cancelled = 0;
  dialog->OnFormCancel = [&](TObject*) { ++cancelled; };
  dialog->OnModalStart = [&](TObject*) { driver_->Click(dialog->btnCancel); };
  driver_->OnNextModal([&](TCustomForm& Form, TTestDriver& Driver) {
    for (Integer ms = 0; ms < 20 && Form.ModalResult() == mrNone; ++ms) {
      clock_.Advance(1);
      Driver.Settle();
    }
  });
  EXPECT_EQ(dialog->ShowModalAndStart(), mrCancel);
  EXPECT_EQ(cancelled, 1);
  FreeObject(dialog);
}

// The collated picture shows two stacks, the uncollated one three piles: pages in window colour
// framed in black on the button face.
TEST(CollationPictures, PagesAreDrawnInCode) {
  TBitmap collated, uncollated;
  TrpMetaBitmap::DrawPicture<TrpCollationBitmap>(&collated);
  TrpMetaBitmap::DrawPicture<TrpNonCollationBitmap>(&uncollated);
  for (TBitmap* picture : {&collated, &uncollated}) {
    EXPECT_EQ(picture->Width(), 102);
    EXPECT_EQ(picture->Height(), 53);
    EXPECT_EQ(picture->Canvas()->Pixels(0, 0), ColorToRGB(clBtnFace));
  }
  // The front page of the first collated stack: frame at its left edge (x 4), paper inside.
  EXPECT_EQ(collated.Canvas()->Pixels(4, 40), 0);
  EXPECT_EQ(collated.Canvas()->Pixels(6, 50), ColorToRGB(clWindow));
  // Between the uncollated piles (x 30-36 at y 40) lies the face; inside a front page, paper.
  EXPECT_EQ(uncollated.Canvas()->Pixels(33, 40), ColorToRGB(clBtnFace));
  EXPECT_EQ(uncollated.Canvas()->Pixels(3, 43), ColorToRGB(clWindow));
  EXPECT_EQ(uncollated.Canvas()->Pixels(1, 30), 0);
}

}  // namespace
}  // namespace uitest
