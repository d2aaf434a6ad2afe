// A request to end the program at each phase of an import, in this process: a termination signal
// or the display's quit (a WM_CLOSE posted to the application's window, as their handlers post it)
// and the window manager's close of the main window (user::CloseFromDisplay, as the display turns
// it into input).  Arriving while the Import button reads the typed file, the import adds nothing
// and says so on standard error, exit status 1; arriving after the last row, it gives the completed
// text on standard error with every row on file; arriving while the completion box waits, it closes
// the box.  The window closes in every case, the files written back.  (Before, a request while the
// file was read was taken by the wait popup's turn of the messages: the main window closed under
// the import, which went on over the closed files, left out every row and ended with status 0.)
// The process tests (payroll_import_process_test.cpp) send real signals at each phase.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/forms/display_message_form.h"
#include "app/forms/main_form.h"
#include "app/import/import_texts.h"
#include "app/startup/payroll_start.h"
#include "controls/edit_controls/button_edit/kx_button_edit.h"
#include "controls/foundation/controls/kx_button.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/scripts/ui_transcript.h"
#include "platform/user/input/window_input.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/post_message.h"
#include "suite/runtime/program_end.h"
#include "tests/app/lost_server_env.h"
#include "tests/app/program_folder_test.h"
#include "tests/support/ui/script_test_support.h"

namespace uitest {
namespace {

enum class Request { EndProgram, CloseMainWindow };
enum class Phase { FileRead, AfterLastRow, CompletionBox };

// The tool's own user interface, but with a hook as the wait popup closes: after the import's last
// row, before the completion.
class WaitEndHook final : public SuiteUserInterface {
 public:
  WaitEndHook(SuiteUserInterface& Inner, std::function<void()> AtWaitEnd)
      : inner_(Inner), atWaitEnd_(std::move(AtWaitEnd)), previous_(SetSuiteUserInterface(this)) {}
  ~WaitEndHook() override { SetSuiteUserInterface(previous_); }
  WaitEndHook(const WaitEndHook&) = delete;
  WaitEndHook& operator=(const WaitEndHook&) = delete;

  void ShowMessageKind(Integer Kind, const std::string& Text) override { inner_.ShowMessageKind(Kind, Text); }
  bool AskYesNo(Integer Kind, const std::string& Question) override { return inner_.AskYesNo(Kind, Question); }
  void ShowWait() override { inner_.ShowWait(); }
  void CloseWait() override {
    inner_.CloseWait();
    atWaitEnd_();
  }
  void ShowProgressText(const std::string& Text) override { inner_.ShowProgressText(Text); }
  bool AskRestoreCopy(const std::string& CopyName, const std::string& CopySize, const std::string& CurrentSize,
                      RestoreAdvice Advice) override {
    return inner_.AskRestoreCopy(CopyName, CopySize, CurrentSize, Advice);
  }
  void Beep() override { inner_.Beep(); }
  void ShowPlainMessage(const std::string& Text) override { inner_.ShowPlainMessage(Text); }

 private:
  SuiteUserInterface& inner_;
  std::function<void()> atWaitEnd_;
  SuiteUserInterface* previous_;
};

class ImportEndRequestTest : public ProgramFolderTest {
 protected:
  ~ImportEndRequestTest() override { CloseCompany(); }

  // The main form (as the program makes it) of a new company, shown, with a file of two employees
  // typed into its file field (Import reads it).
  void OpenCompanyWithTypedFile(const std::string& Company) {
    std::filesystem::create_directories(tmp_ / Company);
    WriteRawFile(tmp_ / (Company + "/PRINFO.DAT"), "");
    WriteList("A;" + Folder(Company.c_str()) + "\r\n");
    {
      PlayedScript played("select Grid1 1\nclick Btn_Select");
      form_ = NewObject<TForm1>(Application);
      played.Finish();
    }
    Application->SetMainForm(form_);
    form_->Show();
    std::string titles, employee;
    for (int col = 0; col < 26; ++col) {
      titles += std::string(col != 0 ? "," : "") +
                (col == 0 ? std::string("รหัสพนักงาน"_cp874) : col == 5 ? std::string("ชื่อภาษาอังกฤษ"_cp874)
                                                               : col == 8 ? std::string("ตำแหน่ง"_cp874)
                                                                          : "t" + std::to_string(col));
      employee += col == 5 ? ",n" : ",";
    }
    const std::string file = tmp_ / (Company + ".csv");
    WriteRawFile(file, titles + "\r\nE1" + employee.substr(1) + "\r\nE2" + employee.substr(1) + "\r\n");
    form_->Inp_2->SetText(file);
  }

  void Ask(Request Kind) {
    if (Kind == Request::EndProgram) PostMessageA(Application->Handle(), WM_CLOSE, 0, 0);
    else user::CloseFromDisplay(form_->Handle());
  }

  // The main form's close ended the loop (Terminate): the next company's dialog runs one again.
  void CloseCompany() {
    ClosePayrollCompany();
    Application->SetMainForm(nullptr);
    delete std::exchange(form_, nullptr);
    MSG quit{};
    while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    Application->ClearTerminated();
  }

  // The employees on file in the company.
  std::size_t Employees(const std::string& Company) const {
    return std::filesystem::file_size(tmp_ / (Company + "/PRFILE01.DAT")) / 2567 - 1;
  }

  TForm1* form_ = nullptr;
};

TEST_F(ImportEndRequestTest, ARequestAtEachPhaseEndsTheProgramSayingWhatTheImportDid) {
  const std::string cut =
      "payroll-import: โปรแกรมถูกสั่งให้จบก่อนนำเข้าครบ: ยังไม่ได้อ่าน 2 แถว ตั้งแต่แถวที่ 2\nเพิ่มพนักงานใหม่ 0 คน\n";
  const std::string completed = "การทำงานเสร็จเรียบร้อยแล้ว\nเพิ่มพนักงานใหม่ 2 คน";
  const std::string box = "BOX Information|" + TranscriptField(Utf8ToCp874(completed)) + "|";
  const struct {
    const char* what;
    Phase phase;
    Request request;
    std::string standardError;
    std::string box;   // the transcript's box line ("": none)
    std::size_t employees;
    Integer exitCode;   // -1: the program's end is not asked
  } cases[] = {
      {"signal while the file is read", Phase::FileRead, Request::EndProgram, cut, "", 0, 1},
      {"window closed while the file is read", Phase::FileRead, Request::CloseMainWindow, cut, "", 0, 1},
      {"signal after the last row", Phase::AfterLastRow, Request::EndProgram, "payroll-import: " + completed + "\n", "",
       2, -1},
      {"window closed after the last row", Phase::AfterLastRow, Request::CloseMainWindow,
       "payroll-import: " + completed + "\n", "", 2, -1},
      {"signal in the completion box", Phase::CompletionBox, Request::EndProgram, "",
       box, 2, -1},
      {"window closed in the completion box", Phase::CompletionBox, Request::CloseMainWindow, "",
       box, 2, -1},
  };
  int companies = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string company = "c" + std::to_string(++companies);
    ResetProgramEnd();
    OpenCompanyWithTypedFile(company);
    bool asked = false;
    const auto askOnce = [&] {
      if (!std::exchange(asked, true)) Ask(c.request);
    };
    if (c.phase == Phase::FileRead) askOnce();
    WaitEndHook hook(ui_, [&] {
      if (c.phase == Phase::AfterLastRow) askOnce();
    });
    IdleProbe probe([&](TCustomForm* form) {
      if (c.phase == Phase::CompletionBox && dynamic_cast<TForm_DisplayMessage*>(form) != nullptr) askOnce();
    });
    // The box's loop waits on a file never made: only the request may close it.
    PlayedScript played("await " + (tmp_ / "never"));
    testing::internal::CaptureStderr();
    form_->kxButton1Click(form_->kxButton1);
    const std::string standardError = testing::internal::GetCapturedStderr();
    const std::vector<std::string> transcript = played.Finish();
    EXPECT_TRUE(asked);
    EXPECT_EQ(standardError, c.standardError);
    std::string shown;
    for (const std::string& line : transcript)
      if (line.starts_with("BOX ")) shown = line;
    EXPECT_EQ(shown.substr(0, c.box.size()), c.box) << shown;
    EXPECT_EQ(shown.empty(), c.box.empty()) << shown;
    EXPECT_EQ(ProgramEndRequested() ? ProgramExitCode() : -1, c.exitCode);
    MSG quit{};
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "the main window closed: the loop ends";
    EXPECT_EQ(Employees(company), c.employees);
    CloseCompany();
  }
}

// The file server lost under the import (before its first row: the row's lock meets it) ends the
// import as cut short, whatever asked for it: the fatal report's two boxes, the cut text on standard
// error (no completion box), exit status 1, the main window closed.
TEST_F(ImportEndRequestTest, AnImportWhoseFileServerIsLostEndsAsCutShort) {
  LostServerEnv server;
  OpenCompanyWithTypedFile("lost");
  server.Lose();
  PlayedScript played("answer OK\nanswer OK");
  testing::internal::CaptureStderr();
  form_->kxButton1Click(form_->kxButton1);
  const std::string standardError = testing::internal::GetCapturedStderr();
  std::vector<std::string> boxes;
  for (const std::string& line : played.Finish())
    if (line.starts_with("BOX ")) boxes.push_back(line);
  EXPECT_EQ(boxes, (std::vector<std::string>{
                       "BOX Error|9564: File server not reachable: close and open the file again|OK",
                       "BOX Error|" + TranscriptField(ServerLostText(1, 0)) + "|OK"}));
  EXPECT_EQ(standardError,
            "payroll-import: หยุดนำเข้าก่อนครบเพราะติดต่อเครื่องที่เก็บแฟ้มไม่ได้: ยังไม่ได้อ่าน 2 แถว ตั้งแต่แถวที่ 2\n"
            "เพิ่มพนักงานใหม่ 0 คน\n");
  EXPECT_EQ(ProgramEndRequested() ? ProgramExitCode() : -1, 1);
  MSG quit{};
  EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "the main window closed: the loop ends";
  CloseCompany();
}


// The file server lost while the completion box waits, then the program asked to end: every row
// was stored before the box showed, so the box closes as asked, the files' close meets the loss
// without a box for nobody, and once the server is back the same file imported again finds every
// row on file and adds none.
TEST_F(ImportEndRequestTest, AFileServerLostWhileTheCompletionBoxWaitsKeepsEveryRowStored) {
  LostServerEnv server;
  OpenCompanyWithTypedFile("boxlost");
  bool asked = false;
  IdleProbe probe([&](TCustomForm* form) {
    if (dynamic_cast<TForm_DisplayMessage*>(form) == nullptr || std::exchange(asked, true)) return;
    server.Lose();
    Ask(Request::EndProgram);
  });
  const auto boxesOf = [](const std::vector<std::string>& transcript) {
    std::vector<std::string> boxes;
    for (const std::string& line : transcript)
      if (line.starts_with("BOX ")) boxes.push_back(line);
    return boxes;
  };
  const auto completed = [](const char* counts) {
    return "BOX Information|" + TranscriptField(Utf8ToCp874(std::string("การทำงานเสร็จเรียบร้อยแล้ว\n") + counts)) + "|";
  };
  {
    PlayedScript played("await " + (tmp_ / "never"));
    testing::internal::CaptureStderr();
    form_->kxButton1Click(form_->kxButton1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(asked);
    EXPECT_EQ(boxesOf(played.Finish()), std::vector<std::string>{completed("เพิ่มพนักงานใหม่ 2 คน")});
  }
  {
    PlayedScript closing("await " + (tmp_ / "never"));
    CloseCompany();
    EXPECT_EQ(boxesOf(closing.Finish()), std::vector<std::string>{});
  }
  EXPECT_EQ(Employees("boxlost"), 2u);
  server.Reach();
  ResetProgramEnd();
  OpenCompanyWithTypedFile("boxlost");
  PlayedScript again("answer OK");
  form_->kxButton1Click(form_->kxButton1);
  EXPECT_EQ(boxesOf(again.Finish()),
            std::vector<std::string>{completed("เพิ่มพนักงานใหม่ 0 คน\nไม่ได้นำเข้า 2 แถวที่มีรหัสพนักงานอยู่ในแฟ้มแล้ว") + "OK"});
  EXPECT_FALSE(ProgramEndRequested());
}

}  // namespace
}  // namespace uitest
