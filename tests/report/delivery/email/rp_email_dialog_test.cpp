// The e-mail dialog and its login dialog, headless: the optional rows, the menus' commands, the
// file dialogs, reading back and checking on Send, and the login test with a fake sender.
#include "report/delivery/email/rp_email_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/standard_controls/combo_box.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/edit/memo.h"
#include "platform/ui/dialogs/message_box.h"
#include "platform/ui/dialogs/open_dialog.h"
#include "platform/core/strings/cp874.h"
#include "platform/shims/accessibility/standard_accessible.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "toolbar/support/rp_tb_common.h"
#include "report/core/hooks/rp_device_classes.h"
#include "report/core/hooks/rp_dialog_registry.h"
#include "report/core/producer/rp_output_devices.h"
#include "report/core/settings/rp_email_settings.h"
#include "report/core/settings/rp_ini_storage.h"
#include "report/delivery/email/rp_email_login_dialog.h"
#include "report/delivery/email/rp_smtp_custom.h"
#include "tests/support/os/scoped_env.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/ui/ui_test_fixture.h"

// A sender that logs in to "smtp.test" as "clerk" only, and notes its calls.
class TDialogFakeSender : public TrpSMTPCustom {
  PR_CLASS(TDialogFakeSender, TrpSMTPCustom)

 public:
  bool IsConnected() override { return connected_; }
  bool UsesConnectionSettings() override { return true; }
  bool Connect() override {
    // Noted before the decision, so a refused login shows in Calls as well. The password is noted
    // but plays no part in the answer.
    Calls.push_back("Connect " + HostAddress() + " " + UserName() + " " + Password());
    connected_ = HostAddress() == "smtp.test" && UserName() == "clerk";
    return connected_;
  }
  bool Disconnect() override {
    Calls.push_back("Disconnect");
    // Connected is forgotten here, so a later IsConnected answers false until the next accepted
    // login.
    connected_ = false;
    return true;
  }
  // Nothing in these tests sends mail: Send on the dialog checks the entries and sets the modal
  // result.
  bool SendMail(TrpEmailMessage*) override { return false; }
  // Static, because the tests register the class and do not get hold of the sender made from it.
  // The calls therefore last from test to test and are cleared before use.
  static inline std::vector<std::string> Calls;

 private:
  bool connected_ = false;
};
PR_IMPLEMENT_CLASS(TDialogFakeSender)

namespace {

// Builds a dialog for each test and reaches its controls by component name. The destructor undoes
// the setup in reverse: the dialog first, then the device classes and the settings unit it was
// built on.
class EmailDialogTest : public uitest::UiTest {
 protected:
  // The dialog's toolbars read the saved theme from the user settings: a config folder of the
  // test's own.
  EmailDialogTest() {
    rpIniStorageUnit.initialize();
    RegisterDeviceClass<TrpPrinterDevice>();
    // A file device registered as "Screen" takes the place of the screen device, so that the
    // format list has something to leave out.
    RegisterDeviceClass(TrpFileDevice::StaticClass(), "Screen");
    RegisterDeviceClass<TrpTextFileDevice>();
    RegisterDeviceClass<TrpArchiveDevice>();
    // Made last, when the settings unit is running and the devices its format list shows are
    // registered.
    dialog_.reset(new TrpEmailDialog(nullptr));
  }
  ~EmailDialogTest() override {
    dialog_.reset();
    FreeDeviceClasses();
    rpIniStorageUnit.finalize();
  }
  TempFolder configFolder_;
  // Member initializers run before the constructor's body, so the variable already points to the
  // temporary folder when the settings unit starts. It has to follow configFolder_, whose path it
  // reads.
  ScopedEnv configHome_{"XDG_CONFIG_HOME", configFolder_.Path()};

  // T is TEdit unless given. A name that is not in the dialog, or a control of another class,
  // gives null.
  template <class T = TEdit>
  T* Part(const char* name) {
    return dynamic_cast<T*>(dialog_->FindComponent(name));
  }
  // Gives the tops in the order of the names, so that one comparison shows the whole stacking.
  // Each name must belong to a control of the dialog, as the result of the cast is used without a
  // check.
  std::vector<Integer> Tops(std::initializer_list<const char*> names) {
    std::vector<Integer> tops;
    for (const char* name : names) tops.push_back(dynamic_cast<TControl*>(dialog_->FindComponent(name))->Top());
    return tops;
  }

  std::unique_ptr<TrpEmailDialog> dialog_;
};

// A row takes 25 pixels. Showing From pushes the rows below from 55, 80 and 105 to 80, 105 and
// 130, each label staying 3 below its edit's top, and hiding it brings them all back.
TEST_F(EmailDialogTest, ShowingARowMovesTheRowsBelowAndShortensTheBody) {
  TMemo* body = Part<TMemo>("memBody");
  EXPECT_EQ(Tops({"edtTo", "edtCc", "edtSubject", "lblSubject"}), (std::vector<Integer>{55, 80, 105, 108}));
  EXPECT_EQ(body->Top(), 145);
  EXPECT_EQ(body->Height(), 460);
  dialog_->Menu()->OptionsMenu->FromItem->Click();
  EXPECT_TRUE(Part("edtFrom")->Visible());
  EXPECT_TRUE(dialog_->Menu()->OptionsMenu->FromItem->Checked());
  EXPECT_EQ(Tops({"edtFrom", "edtTo", "edtCc", "edtSubject", "lblSubject"}),
            (std::vector<Integer>{55, 80, 105, 130, 133}));
  EXPECT_EQ(body->Top(), 170);
  // What the body loses in height it gains in top, so its lower edge stays put: 145 + 460 = 170 +
  // 435 = 605.
  EXPECT_EQ(body->Height(), 435);
  dialog_->Menu()->OptionsMenu->FromItem->Click();
  EXPECT_FALSE(Part("edtFrom")->Visible());
  EXPECT_FALSE(dialog_->Menu()->OptionsMenu->FromItem->Checked());
  EXPECT_EQ(Tops({"edtTo", "edtCc", "edtSubject"}), (std::vector<Integer>{55, 80, 105}));
  EXPECT_EQ(body->Top(), 145);
  EXPECT_EQ(body->Height(), 460);
}

TEST_F(EmailDialogTest, BccThenAttachmentsStackInOrderAndTheFormatPanelTakesItsOwnHeight) {
  // Bcc comes between CC at 80 and Subject, which moves from 105 to 130; the attachments follow at
  // 155. Hiding Bcc closes its gap, and the two rows after it move up by 25.
  dialog_->ToggleRow(erBcc);
  dialog_->ToggleRow(erAttachments);
  EXPECT_EQ(Tops({"edtBcc", "edtSubject", "edtAttachments", "btnAttachments"}),
            (std::vector<Integer>{105, 130, 155, 155}));
  dialog_->ToggleRow(erBcc);
  EXPECT_EQ(Tops({"edtSubject", "edtAttachments"}), (std::vector<Integer>{105, 130}));
  dialog_->ToggleRow(erFormat);
  // Counted from the body's first top: 25 for the attachments row still shown and 48 for the
  // format panel, which makes 218.
  EXPECT_EQ(Part<TMemo>("memBody")->Top(), 145 + 25 + 48);
  // The row was shown by a call and not through the menu, yet the entry's mark follows it.
  EXPECT_TRUE(dialog_->Menu()->OptionsMenu->ReportMenu->FormatItem->Checked());
}

// However small it is made (in code, or by its frame through the window layer), the dialog keeps
// its rows in sight, each edit wide enough to use, above three lines of the body; more rows shown
// make the least size taller.  Before, To, CC and Subject went out of sight under the bars.
TEST_F(EmailDialogTest, TheDialogKeepsItsRowsInSightAtItsLeastSize) {
  // Shown first, so that the second way of shrinking below has a real window to act on.
  dialog_->Show();
  const struct {
    const char* rows;
    std::vector<TrpEmailRow> shown;
    std::vector<const char*> edits;   // those in sight
  } cases[] = {{"To, CC and Subject", {}, {"edtTo", "edtCc", "edtSubject"}},
               {"with From, Bcc and the attachments",
                {erFrom, erBcc, erAttachments},
                {"edtFrom", "edtTo", "edtCc", "edtBcc", "edtSubject", "edtAttachments"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    for (const TrpEmailRow row : c.shown) dialog_->ToggleRow(row);
    // Both ways ask for 40 by 40. SetBounds goes through the form's own code and SetWindowPos
    // through its window, and the least size has to hold for either.
    for (const bool byFrame : {false, true}) {
      if (byFrame)
        SetWindowPos(dialog_->Handle(), nullptr, 0, 0, 40, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      else
        dialog_->SetBounds(0, 0, 40, 40);
      // Lets the messages of the size change be handled before the positions are read.
      driver_->Settle();
      const TMemo* body = Part<TMemo>("memBody");
      EXPECT_GE(body->Height(), 48) << byFrame;
      for (const char* name : c.edits) {
        const TEdit* edit = Part(name);
        EXPECT_LE(edit->Top() + edit->Height(), body->Top()) << name << byFrame;
        EXPECT_GE(edit->Width(), 240) << name << byFrame;
        // Together with the width check this means an edit may not gain its 240 pixels by running
        // out of the window on the right.
        EXPECT_LE(edit->Left() + edit->Width(), dialog_->ClientWidth()) << name << byFrame;
      }
    }
    // Toggling the same rows again hides them, so the next case starts from the standard rows. The
    // small size is then asked for once more, because the least size has just changed.
    for (const TrpEmailRow row : c.shown) dialog_->ToggleRow(row);
    dialog_->SetBounds(0, 0, 40, 40);
    EXPECT_GE(Part<TMemo>("memBody")->Height(), 48) << "the rows hidden again";
  }
  dialog_->Hide();
}

TEST_F(EmailDialogTest, TwoAttachmentChoicesMakeOneCommaSeparatedList) {
  TempFolder folder;
  WriteRawFile(folder / "a.pdf", "a");
  WriteRawFile(folder / "b.txt", "b");
  // The driver answers with bare file names, which are looked up in this folder.
  dialog_->dlgOpenAtt->SetInitialDir(folder.Path());
  // The answer is queued before the call, since ChooseAttachments does not return until its file
  // dialog is closed.
  driver_->ChooseFileInNextDialog("a.pdf");
  dialog_->ChooseAttachments(nullptr);
  driver_->ChooseFileInNextDialog("b.txt");
  // The second choice is added after a comma; it does not replace the first.
  dialog_->ChooseAttachments(nullptr);
  EXPECT_EQ(Part("edtAttachments")->Text(), (folder / "a.pdf") + "," + (folder / "b.txt"));
  dialog_->dlgSaveFile->SetInitialDir(folder.Path());
  // No such file is made in this test: the save dialog names the report still to be written.
  driver_->ChooseFileInNextDialog("Invoice.pdf");
  dialog_->ChooseFileName(nullptr);
  EXPECT_EQ(Part("edtFileName")->Text(), folder / "Invoice.pdf");
  EXPECT_TRUE(driver_->Problems().empty());
}

// A row's button is a push button in the Tab order just before its edit, with an access key that
// chooses as its click does; the edit is named by it for a screen reader.
TEST_F(EmailDialogTest, TheRowButtonsTakeTheKeysAndTheirAccessKeysChoose) {
  TempFolder folder;
  WriteRawFile(folder / "a.pdf", "a");
  dialog_->dlgOpenAtt->SetInitialDir(folder.Path());
  dialog_->dlgSaveFile->SetInitialDir(folder.Path());
  // Both rows are shown before the loop, as the second case starts from the edit of the first.
  dialog_->ToggleRow(erAttachments);
  dialog_->ToggleRow(erFileName);
  dialog_->Show();
  struct Row {
    const char* from;   // the edit shown before the row
    const char* button;
    const char* edit;
    const char* caption;
    // A letter's virtual key code is its capital, hence 'A' for the "&A" in the caption.
    Word key;
    const char* chosen;
  } rows[] = {{"edtSubject", "btnAttachments", "edtAttachments", "&Attach...", 'A', "a.pdf"},
              {"edtAttachments", "btnFileName", "edtFileName", "&Report...", 'R', "Invoice.pdf"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.button);
    auto* button = Part<TButton>(row.button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Caption(), row.caption);
    Part(row.from)->SetFocus();
    // Two Tabs from the edit before the row: the first must land on the button, the second on the
    // row's own edit.
    for (const char* next : {row.button, row.edit}) {
      driver_->PressKey(VK_TAB);
      EXPECT_EQ(GetFocus(), Part<TWinControl>(next)->Handle()) << next;
    }
    // The edit has no caption of its own, so its name comes from the button's, without the mark of
    // the access key.
    EXPECT_EQ(DescribeWindow(Part(row.edit)->Handle()).Name, Cp874ToUtf16(StripAccelChars(row.caption)));
    driver_->ChooseFileInNextDialog(row.chosen);
    // The focus is in the edit at this point, so the button has to be reached by its key and not
    // by having the focus.
    driver_->PressKey(row.key, {ssAlt});
    EXPECT_EQ(Part(row.edit)->Text(), folder / row.chosen);
  }
  EXPECT_TRUE(driver_->Problems().empty());
}

TEST_F(EmailDialogTest, SettingsFillTheControlsAndSendReadsThemBack) {
  TrpEmailSettings settings;
  settings.Recipients()->Add("old@x.test");
  settings.SetSubject("March");
  settings.Body()->Add("line one");
  settings.SetFileName("Invoice");
  settings.SetReportFormat("ArchiveFile");
  settings.SetHostAddress("smtp.test");
  dialog_->SetEmailSettings(&settings);
  EXPECT_EQ(Part("edtTo")->Text(), "old@x.test");
  EXPECT_EQ(Part<TComboBox>("cboFormat")->Text(), "ArchiveFile");
  // The test has not set the preview, so a new TrpEmailSettings has it on.
  EXPECT_TRUE(dialog_->Menu()->OptionsMenu->PreviewItem->Checked());
  std::vector<std::string> formats;
  for (Integer i = 0; i < Part<TComboBox>("cboFormat")->Items()->Count(); ++i)
    formats.push_back(Part<TComboBox>("cboFormat")->Items()->Strings(i));
  // The formats come in the order the fixture registered them; "Screen" and the printer were
  // registered too and are left out.
  EXPECT_EQ(formats, (std::vector<std::string>{"TextFile", "ArchiveFile"}));  // no screen, no printer

  // The blank after the comma does not get into the second recipient.
  Part("edtTo")->SetText("a@x.test, b@y.test");
  // Turns the mark off, so the false read back below shows that Send takes the menu's state and
  // not the settings it was given.
  dialog_->Menu()->OptionsMenu->PreviewItem->Click();
  dialog_->Toolbar()->SendButton->Click();
  // The dialog is not shown here; the result alone tells that the entries were accepted.
  EXPECT_EQ(dialog_->ModalResult(), mrOk);
  TrpEmailSettings* read = dialog_->EmailSettings();
  ASSERT_EQ(read->Recipients()->Count(), 2);
  EXPECT_EQ(read->Recipients()->Strings(0), "a@x.test");
  EXPECT_EQ(read->Recipients()->Strings(1), "b@y.test");
  EXPECT_EQ(read->Subject(), "March");
  EXPECT_EQ(read->Body()->Strings(0), "line one");
  EXPECT_EQ(read->ReportFormat(), "ArchiveFile");
  EXPECT_FALSE(read->PreviewInEmailClient());
  EXPECT_FALSE(dialog_->Menu()->OptionsMenu->PreviewItem->Checked());

  // File | New empties the message and the connection login too.
  dialog_->Menu()->FileMenu->NewItem->Click();
  EXPECT_EQ(Part("edtTo")->Text(), "");
  EXPECT_EQ(Part<TMemo>("memBody")->Lines()->Count(), 0);
  // Read through the pointer fetched before New: the dialog empties the settings object it has
  // instead of making another.
  EXPECT_EQ(read->HostAddress(), "");
}

TEST_F(EmailDialogTest, SendWithoutRecipientOrFileNameSaysWhyAndStaysOpen) {
  driver_->AnswerNextMessageBox(IDOK);
  // Recipient and file name are both missing, but only the recipient is named: the check stops at
  // the first thing it finds.
  dialog_->ehSendClick(nullptr);
  Part("edtTo")->SetText("a@x.test");
  driver_->AnswerNextMessageBox(IDOK);
  dialog_->ehSendClick(nullptr);
  // Still mrNone after two refusals, so a dialog shown modally would stay open and keep what was
  // typed.
  EXPECT_EQ(dialog_->ModalResult(), mrNone);
  ASSERT_EQ(driver_->Transcript().size(), 2u);
  EXPECT_EQ(driver_->Transcript()[0].Caption, "Email Error");
  EXPECT_EQ(driver_->Transcript()[0].Text, "At least one recipient required.");
  EXPECT_EQ(driver_->Transcript()[1].Text, "Please choose a file name.");
  EXPECT_EQ(driver_->Transcript()[1].Buttons, std::vector<std::string>{"OK"});
}

TEST_F(EmailDialogTest, TheLoginDialogCarriesTheLoginAndTestsItWithTheRegisteredSender) {
  // The login dialog finds its sender through this registration, so it has to be in place before
  // Test is clicked.
  TrpSMTPPlugIn::RegisterMailer(TDialogFakeSender::StaticClass());
  TDialogFakeSender::Calls.clear();
  // Set before the menu entry is clicked, because the click returns only when the login dialog has
  // closed; this callback works the dialog meanwhile.
  driver_->OnNextModal([](TCustomForm& form, TTestDriver& driver) {
    auto& login = dynamic_cast<TrpEmailLoginDialog&>(form);
    login.edtHostAddr->SetText("smtp.test");
    login.edtUserName->SetText("clerk");
    login.edtPass->SetText("s3cret");
    driver.AnswerNextMessageBox(IDOK);
    driver.Click(login.btnTest);
    driver.Click(login.btnOk);
  });
  dialog_->Menu()->ConnectionMenu->LoginItem->Click();
  EXPECT_EQ(dialog_->EmailSettings()->HostAddress(), "smtp.test");
  EXPECT_EQ(dialog_->EmailSettings()->UserName(), "clerk");
  EXPECT_EQ(dialog_->EmailSettings()->Password(), "s3cret");
  // One login and one logout: the test closes the connection it opened, and pressing OK does not
  // connect again.
  EXPECT_EQ(TDialogFakeSender::Calls, (std::vector<std::string>{"Connect smtp.test clerk s3cret", "Disconnect"}));
  ASSERT_EQ(driver_->Transcript().size(), 1u);
  EXPECT_EQ(driver_->Transcript()[0].Text, "Test Successful");

  // A refused test says nothing; a cancelled dialog changes nothing.
  driver_->OnNextModal([](TCustomForm& form, TTestDriver& driver) {
    auto& login = dynamic_cast<TrpEmailLoginDialog&>(form);
    // The host is still "smtp.test" from the first round, so the sender refuses because of the
    // user name alone.
    login.edtUserName->SetText("intruder");
    driver.Click(login.btnTest);
    driver.Click(login.btnCancel);
  });
  dialog_->Menu()->ConnectionMenu->LoginItem->Click();
  EXPECT_EQ(dialog_->EmailSettings()->UserName(), "clerk");
  // The transcript runs on over both rounds, so one entry means that the refused test opened no
  // box.
  EXPECT_EQ(driver_->Transcript().size(), 1u);
  EXPECT_TRUE(driver_->Problems().empty());
  // Taken off again, so that the fake sender is not left registered for other tests.
  TrpSMTPPlugIn::UnRegisterMailer();
}

// Alt+letter opens the menu bar's menu whose access key it is, its first entry selected (Enter runs
// the selected entry), and Alt+S presses Send.  Before, the captions had no access key: Alt+F only
// marked File, and its entries waited for Down.
TEST_F(EmailDialogTest, TheMenusAndSendAreReachableFromTheKeyboard) {
  dialog_->Show();
  driver_->Settle();
  Part("edtTo")->SetText("a@x.test");
  // Presses Alt with the letter and then the other keys as queued input, so that they are already
  // waiting when the menu opens and can be taken by it. Settle then lets them all be handled
  // before the caller checks the outcome.
  auto keys = [this](Word Letter, std::initializer_list<Word> Then) {
    driver_->SetQueuedInput(true);
    driver_->PressKey(Letter, {ssAlt});
    for (Word key : Then) driver_->PressKey(key);
    driver_->SetQueuedInput(false);
    driver_->Settle();
  };
  keys('F', {VK_RETURN});   // File | New
  // The recipient set above is gone, so the entry has really run. The Send at the end depends on
  // this: it finds no recipient.
  EXPECT_EQ(Part("edtTo")->Text(), "");
  keys('O', {VK_DOWN, VK_RETURN});   // Options | Attach (after the Report submenu)
  EXPECT_TRUE(dialog_->RowShown(erAttachments));
  bool loginShown = false;
  // Prepared before the keys are pressed, since Enter opens the login dialog and it has to be
  // closed from inside.
  driver_->OnNextModal([&loginShown](TCustomForm& form, TTestDriver& driver) {
    loginShown = dynamic_cast<TrpEmailLoginDialog*>(&form) != nullptr;
    driver.Click(dynamic_cast<TrpEmailLoginDialog&>(form).btnCancel);
  });
  keys('C', {VK_RETURN});   // Connection | Login
  EXPECT_TRUE(loginShown);
  driver_->AnswerNextMessageBox(IDOK);
  keys('S', {});   // Send, with no recipient: it says why
  ASSERT_EQ(driver_->Transcript().size(), 1u);
  EXPECT_EQ(driver_->Transcript()[0].Text, "At least one recipient required.");
  EXPECT_TRUE(driver_->Problems().empty());
}

// Esc closes the dialog as Cancel would, from an edit and from the body memo, which wants every
// other key; an open format list takes the first Esc itself.
TEST_F(EmailDialogTest, EscClosesTheDialogWithoutSending) {
  // The format row is hidden at first, and its list can take the focus only when shown.
  dialog_->ToggleRow(erFormat);
  const struct {
    const char* focused;
    bool listOpen;
    int escapes;  // pressed before the dialog closes
  } cases[] = {{"edtTo", false, 1}, {"memBody", false, 1}, {"cboFormat", true, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.focused);
    Part("edtTo")->SetText("a@x.test");
    int pressed = 0;
    driver_->OnNextModal([&](TCustomForm&, TTestDriver& driver) {
      driver.Settle();
      dynamic_cast<TWinControl*>(dialog_->FindComponent(c.focused))->SetFocus();
      if (c.listOpen) Part<TComboBox>("cboFormat")->SetDroppedDown(true);
      // The limit of 3 is one more than the most any case expects, so a dialog that ignores Esc
      // gives a wrong count instead of an endless loop.
      while (dialog_->ModalResult() == mrNone && pressed < 3) {
        driver.PressKey(VK_ESCAPE);
        driver.Settle();
        ++pressed;
      }
    });
    // The same dialog is shown three times. Each showing has to begin with mrNone again, or the
    // loop above would press nothing.
    EXPECT_EQ(dialog_->ShowModal(), mrCancel);
    EXPECT_EQ(pressed, c.escapes);
  }
  EXPECT_TRUE(driver_->Problems().empty());
}

TEST_F(EmailDialogTest, TheUnitRegistersTheDialogForTheAbstractClass) {
  // The fixture makes its dialog directly, so the class is not registered until this call. Callers
  // ask for the abstract class and get the concrete one, and null once the unit is finalized.
  rpEmailDialogUnit.initialize();
  EXPECT_EQ(GetDialogClass(TrpCustomEmailDialog::StaticClass()), TrpEmailDialog::StaticClass());
  rpEmailDialogUnit.finalize();
  EXPECT_EQ(GetDialogClass(TrpCustomEmailDialog::StaticClass()), nullptr);
  EXPECT_EQ(dialog_->Caption(), "DuvudiDuzoder Email");
  EXPECT_EQ(dialog_->ClientWidth(), 950);
  EXPECT_EQ(dialog_->Menu()->FileMenu->Caption(), "&File");   // Alt+F
  EXPECT_EQ(dialog_->Toolbar()->SendButton->Caption(), "&Send");   // Alt+S
  EXPECT_EQ(dialog_->Toolbar()->SendButton->MinWidth(), 70);
}

}  // namespace
