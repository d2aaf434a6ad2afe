// The main form in this process: its image and the company dialog's at their sizes, drawn by
// formshot with the warning in red, and the check of a chosen import file (the titles as pieces,
// the column count also after a wider file, a file that cannot be opened).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "app/import/import_file_text.h"
#include "app/forms/main_form.h"
#include "platform/ui/scripts/ui_transcript.h"
#include "app/forms/open_company_form.h"
#include "app/record_layouts/employee_record.h"
#include "app/record_layouts/record_fields.h"
#include "app/import/import_texts.h"
#include "app/startup/payroll_start.h"
#include "controls/foundation/controls/kx_button.h"
#include "controls/edit_controls/button_edit/kx_button_edit.h"
#include "platform/classes/streams/file_stream.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/gdi/image_codecs/png_codec.h"
#include "platform/os/folders/folders.h"
#include "platform/ui/graphics/cursors.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/input/input_events.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "suite/isam/engine/isam_engine.h"
#include "suite/runtime/program_end.h"
#include "tests/app/program_folder_test.h"
#include "tests/support/ui/script_test_support.h"

namespace uitest {
namespace {

class MainFormTest : public ProgramFolderTest {
 protected:
  ~MainFormTest() override {
    ClosePayrollCompany();
    delete form_;
  }

  // The transcript's first line that begins with Prefix; end() when there is none.
  static std::vector<std::string>::const_iterator FirstLine(const std::vector<std::string>& Transcript,
                                                            std::string_view Prefix) {
    return std::find_if(Transcript.begin(), Transcript.end(),
                        [&](const std::string& line) { return line.starts_with(Prefix); });
  }

  // The main form created under Script (the company dialog's steps).
  TForm1* Create(const std::string& Script) {
    PlayedScript played(Script);
    form_ = NewObject<TForm1>(Application);
    played.Finish();
    return form_;
  }

  // An import file of Columns columns under the given titles of columns 0, 5 and 8.
  std::string ImportFile(const std::string& name, int Columns, std::string_view Title0 = "รหัสพนักงาน"_cp874) {
    std::string header, row;
    for (int col = 0; col < Columns; ++col) {
      const std::string title = col == 0   ? std::string(Title0)
                                : col == 5 ? std::string("ชื่อภาษาอังกฤษ"_cp874)
                                : col == 8 ? std::string("ตำแหน่ง"_cp874)
                                           : "t" + std::to_string(col);
      header += (col != 0 ? "," : "") + title;
      // Every cell "1" but the code, the name (a count alone would be a totals row's) and the dates
      // (c19-c22), which a day alone would not be: born 20 years before the others.
      row += (col != 0 ? "," : "") + std::string(col == 0    ? "E1"
                                                 : col == 1  ? "n"
                                                 : col == 19 ? "1/6/2510"
                                                 : col >= 20 && col <= 22 ? "1/6/2530"
                                                                          : "1");
    }
    const std::string path = tmp_ / name;
    WriteRawFile(path, header + "\r\n" + row + "\r\n");
    return path;
  }

  // Chooses the file with the ellipsis button; the state afterwards: Import on or off and Inp_2.
  std::string Choose(const std::string& Path, bool Refused) {
    PlayedScript played("file " + Path + (Refused ? "\nanswer OK" : ""));
    form_->kxButtonEdit1PropertiesButtonClick(form_->Inp_2, 0);
    transcript_ = played.Finish();
    return std::string(form_->kxButton1->Enabled() ? "on|" : "off|") + form_->Inp_2->Text();
  }

  TForm1* form_ = nullptr;
  std::vector<std::string> transcript_;
};

TEST_F(MainFormTest, TheImagesLoadAtTheirSizesAndFormshotDrawsTheWarningInRed) {
  WriteList("A;" + Folder("a") + "\r\n");
  TForm1* form = Create("key Escape");
  EXPECT_TRUE(ProgramEndRequested()) << "no company chosen";
  EXPECT_EQ(ProgramExitCode(), 0);
  EXPECT_EQ(form->ClientWidth(), 442);
  EXPECT_EQ(form->ClientHeight(), 119);
  std::unique_ptr<TForm_OpenCompany, TObjectDeleter> dialog(NewObject<TForm_OpenCompany>(Application));
  EXPECT_EQ(dialog->ClientWidth(), 714);
  EXPECT_EQ(dialog->ClientHeight(), 367);
  for (const char* image : {"main_form", "open_company_form"}) {
    const std::string source = std::string(std::getenv("PR_SOURCE_DIR")) + "/app/forms/" + image + ".form";
    const std::string png = tmp_ / (std::string(image) + ".png");
    ASSERT_EQ(std::system((std::string(FORMSHOT_TOOL) + " " + source + " " + png).c_str()), 0) << image;
    const std::string bytes = ReadRawFile(png);
    const auto decoded =
        gdi::DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(decoded) << image;
    TCustomForm* shown = image == std::string("main_form") ? static_cast<TCustomForm*>(form) : dialog.get();
    EXPECT_EQ(decoded.value.width, shown->Width()) << image;
    EXPECT_EQ(decoded.value.height, shown->Height()) << image;
    if (shown != form) continue;
    int red = 0;
    for (const std::uint32_t pixel : decoded.value.pixels) red += (pixel & 0xFFFFFF) == 0xFF0000;
    EXPECT_GT(red, 50) << "the warning's letters";
  }
}

// The main window has a minimise box only: the maximise box beside it is greyed, and neither a
// click on it nor a double click on the caption makes the window (and the import grid placed below
// its client area) any larger.
TEST_F(MainFormTest, TheMainWindowHasAMinimiseBoxOnlyAndCannotBeMaximised) {
  WriteList("A;" + Folder("a") + "\r\n");
  WriteRawFile(tmp_ / "a/PRINFO.DAT", "");
  TForm1* form = Create("select Grid1 1\nclick Btn_Select");
  form->Show();
  ASSERT_FALSE(ProgramEndRequested());
  EXPECT_EQ(form->BorderIcons(), (TBorderIcons{biSystemMenu, biMinimize}));
  const HWND window = form->Handle();
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  EXPECT_NE(style & WS_MINIMIZEBOX, 0);
  EXPECT_EQ(style & WS_MAXIMIZEBOX, 0);
  TRect before;
  GetWindowRect(window, &before);
  // The greyed box: found by the frame's own hit test along the caption.
  const int y = before.Top + 10;
  int x = before.Left;
  while (x < before.Right && SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) != HTMAXBUTTON) ++x;
  ASSERT_LT(x, before.Right) << "the maximise box is shown, greyed";
  user::InjectMouseMove(x + 3, y);
  user::InjectMouseButton(user::MouseButton::Left, true);
  user::InjectMouseButton(user::MouseButton::Left, false);
  Application->ProcessMessages();
  SendMessageA(window, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(before.Left + 100, y));
  Application->ProcessMessages();
  EXPECT_FALSE(IsZoomed(window));
  TRect after;
  GetWindowRect(window, &after);
  EXPECT_EQ(after, before);
}

TEST_F(MainFormTest, AFileIsAcceptedByItsTitlesAndColumnCountOnly) {
  WriteList("A;" + Folder("a") + "\r\n");
  WriteRawFile(tmp_ / "a/PRINFO.DAT", "");
  Create("select Grid1 1\nclick Btn_Select")->Show();
  ASSERT_FALSE(ProgramEndRequested());
  const std::string narrow = "Can not load file. แถวหัวตาราง (แถวที่ 1) มีเพียง 25 คอลัมน์: ต้องมีอย่างน้อย 26 คอลัมน์";
  const struct {
    std::string path;
    std::string box;   // "" when accepted
  } cases[] = {
      {ImportFile("titles.csv", 26), ""},
      {ImportFile("piece.csv", 26, "รหัส"_cp874), ""},
      {ImportFile("empty.csv", 26, ""),
       "Can not load file. แถวหัวตาราง (แถวที่ 1) ไม่มีหัวคอลัมน์ที่ต้องมี: คอลัมน์ 1 ต้องเป็น \"รหัสพนักงาน\" (ว่าง)"},
      {ImportFile("other.csv", 26, "code"),
       "Can not load file. แถวหัวตาราง (แถวที่ 1) ไม่มีหัวคอลัมน์ที่ต้องมี: คอลัมน์ 1 ต้องเป็น \"รหัสพนักงาน\" (มี \"code\")"},
      // A title typed over two lines in one cell, as a spreadsheet saves a wrapped heading: the title
      // row is the file's first record (it was refused as one of a single column).
      {ImportFile("wrapped.csv", 26, "\"รหัส\r\nพนักงาน\""_cp874), ""},
      // A stray quote before the first title, which no quote closes: the cell as it stands (it
      // was named empty).
      {ImportFile("stray.csv", 26, "\"รหัสพนักงาน"_cp874),
       "Can not load file. แถวหัวตาราง (แถวที่ 1) ไม่มีหัวคอลัมน์ที่ต้องมี: คอลัมน์ 1 ต้องเป็น \"รหัสพนักงาน\" (มี "
       "\"\"รหัสพนักงาน\")"},
      {ImportFile("narrow.csv", 25), narrow},
      {ImportFile("wide.csv", 30), ""},
      {ImportFile("narrow-again.csv", 25), narrow},
  };
  for (const auto& c : cases) {
    const std::string state = Choose(Cp874ToUtf8(c.path), !c.box.empty());
    EXPECT_EQ(state, c.box.empty() ? "on|" + c.path : "off|") << c.path;
    if (!c.box.empty()) {
      EXPECT_EQ(transcript_, (std::vector<std::string>{"SHOW TFileDialogForm|Open", "HIDE TFileDialogForm",
                                                       "BOX Error|" + c.box + "|OK", "EXIT 0"}))
          << c.path;
    }
  }
}

// A file saved in UTF-8 (with or without a byte-order mark) is refused saying which code page the
// file must be in and how to convert it: the command, run as the box gives it, writes the file in
// the code page beside it, mark or none, byte for byte as it was before it was saved in UTF-8 (the
// obvious iconv command stops at the mark).  An empty one (no bytes, or only line breaks and
// delimiters) is refused saying it is empty; one in the code page under other titles keeps the
// plain box.
TEST_F(MainFormTest, AFileInUtf8IsRefusedNamingTheThaiCodePageAndHowToConvertIt) {
  WriteList("A;" + Folder("a") + "\r\n");
  WriteRawFile(tmp_ / "a/PRINFO.DAT", "");
  Create("select Grid1 1\nclick Btn_Select")->Show();
  const std::string codePage874 = ReadRawFile(ImportFile("titles.csv", 26));
  const std::string utf8 = Cp874ToUtf8(codePage874);
  const std::string plain = "Can not load file.";
  const std::string codePage =
      plain + " The file is in UTF-8; it must be in the Thai code page (TIS-620 / code page 874).  Convert it with: ";
  const std::string empty = plain + " The file is empty: it holds no titles and no employees.";
  const struct {
    const char* name;
    std::string bytes;
    std::string box;   // "" when it is the conversion's box
  } cases[] = {
      {"utf8.csv", utf8, ""},
      {"bom.csv", "\xEF\xBB\xBF" + utf8, ""},
      {"o'brien-bom.txt", "\xEF\xBB\xBF" + utf8, ""},
      {"empty.csv", "", empty},
      {"blank-lines.csv", "\r\n,,\r\n \r\n", empty},
      {"other-titles.csv", std::string("code,ชื่อ\r\n"_cp874),
       plain + " แถวหัวตาราง (แถวที่ 1) มีเพียง 2 คอลัมน์: ต้องมีอย่างน้อย 26 คอลัมน์"},
  };
  for (const auto& c : cases) {
    const std::string path = tmp_ / c.name;
    WriteRawFile(path, c.bytes);
    EXPECT_EQ(Choose(path, true), "off|") << c.name;
    const std::string command = Utf8ConversionCommand(Utf8ToCp874(path));
    EXPECT_EQ(transcript_, (std::vector<std::string>{"SHOW TFileDialogForm|Open", "HIDE TFileDialogForm",
                                                     "BOX Error|" + (c.box.empty() ? TranscriptField(codePage + command) : c.box) + "|OK",
                                                     "EXIT 0"}))
        << c.name;
    if (!c.box.empty()) continue;
    ASSERT_EQ(std::system(Cp874ToUtf8(command).c_str()), 0) << command;
    const std::string converted = std::filesystem::path(path).replace_extension(
        ".cp874" + std::filesystem::path(path).extension().string());
    EXPECT_EQ(ReadRawFile(converted), codePage874) << command;
  }
}

// One import of a small file, from the choice of the file to the completion box: the
// load-failure box's text when the file is refused, else the completion box's lines that name the
// rows it did not import, and the employees then on file (code, Thai
// name, c24's amount, c19's and c22's dates, in the order of their records).
struct StoredEmployee {
  StoredEmployee(std::string Code, std::string Name, double Amount, std::string Born = {}, std::string Date22 = {})
      : code(std::move(Code)), name(std::move(Name)), amount(Amount), born(std::move(Born)), date22(std::move(Date22)) {}
  std::string code, name;
  double amount = 0;
  std::string born, date22;
  bool operator==(const StoredEmployee&) const = default;
};
struct ImportOutcome {
  std::string refusal;   // after "Can not load file. ", code page 874
  std::vector<std::string> named;   // code page 874
  std::vector<StoredEmployee> stored;
  bool operator==(const ImportOutcome&) const = default;
};
void PrintTo(const ImportOutcome& o, std::ostream* os) {
  *os << "{refusal " << testing::PrintToString(Cp874ToUtf8(o.refusal)) << ", named";
  for (const std::string& line : o.named) *os << " " << testing::PrintToString(Cp874ToUtf8(line));
  *os << ", stored";
  for (const StoredEmployee& e : o.stored)
    *os << " " << testing::PrintToString(e.code) << "/" << Cp874ToUtf8(e.name) << "/" << e.amount << "/" << e.born
        << "/" << e.date22;
  *os << "}";
}

class ImportOfAFileTest : public MainFormTest {
 protected:
  // Refused: whether the load-failure box is to be answered.  A refused file leaves the window
  // and its company, which holds no employee, to the next file (a company and its window are
  // most of a case's cost); a file imported ends with the company's files closed and read.
  ImportOutcome Import(const std::string& Bytes, bool Refused) {
    if (form_ == nullptr) {
      company_ = "c" + std::to_string(++companies_);
      std::filesystem::create_directories(tmp_ / company_);
      WriteList("A;" + Folder(company_.c_str()) + "\r\n");
      WriteRawFile(tmp_ / (company_ + "/PRINFO.DAT"), "");
      Create("select Grid1 1\nclick Btn_Select")->Show();
    }
    const std::string file = tmp_ / (company_ + "-" + std::to_string(++files_) + ".csv");
    WriteRawFile(file, Bytes);
    ImportOutcome outcome;
    if (Choose(Cp874ToUtf8(file), Refused) == "off|") {
      const std::string box = transcript_.size() > 2 ? transcript_[2] : "";
      const std::string prefix = "BOX Error|Can not load file. ";
      // The box's text between the prefix and "|OK".
      outcome.refusal = box.starts_with(prefix) ? Utf8ToCp874(box.substr(prefix.size(), box.size() - prefix.size() - 3))
                                                : box;
      return outcome;
    }
    {
      PlayedScript played("answer OK");
      form_->kxButton1Click(form_->kxButton1);
      const std::vector<std::string> transcript = played.Finish();
      // The completion box's lines, the first two (done, the count of rows added) left aside.
      // An information box when every row was added or on file, else a warning.
      const std::string information = "BOX Information|", warning = "BOX Warning|";
      const auto box = std::find_if(transcript.begin(), transcript.end(), [&](const std::string& line) {
        return line.starts_with(information) || line.starts_with(warning);
      });
      EXPECT_NE(box, transcript.end()) << "no completion box";
      if (box != transcript.end()) {
        const std::size_t prefix = box->find('|') + 1;
        const std::string text = Utf8ToCp874(box->substr(prefix, box->size() - prefix - 3));
        EXPECT_EQ(box->starts_with(warning), text.find(Utf8ToCp874("ต่อไปนี้:")) != std::string::npos) << *box;
        std::vector<std::string> lines;
        for (std::size_t at = 0; at <= text.size();) {
          const std::size_t end = std::min(text.find("\\n", at), text.size());
          lines.push_back(text.substr(at, end - at));
          at = end + 2;
        }
        EXPECT_GE(lines.size(), 2u);
        // The counts of rows on file and named, and the heading of the texts cut, left aside.
        const std::string leftOut = Utf8ToCp874("ไม่ได้นำเข้า "), cutHeading = Utf8ToCp874("ตัดข้อความให้พอดีช่อง");
        for (std::size_t i = 2; i < lines.size(); ++i)
          if (!lines[i].starts_with(leftOut) && !lines[i].starts_with(cutHeading)) outcome.named.push_back(lines[i]);
      }
    }
    ClosePayrollCompany();
    delete form_;
    form_ = nullptr;
    using namespace employee_record;
    const std::string data = ReadRawFile(tmp_ / (company_ + "/PRFILE01.DAT"));
    for (std::size_t at = kSize; at + kSize <= data.size(); at += kSize) {   // after the header record
      const auto* record = reinterpret_cast<const Byte*>(data.data() + at);
      outcome.stored.push_back({GetFieldText(record, EmployeeCode.offset, EmployeeCode.width),
                                GetFieldText(record, ThaiName.offset, ThaiName.width),
                                Extended80ToDouble(GetFieldFloat(record, Col24Amount)),
                                GetFieldText(record, Col19Date.offset, Col19Date.width),
                                GetFieldText(record, Col22Date.offset, Col22Date.width)});
    }
    return outcome;
  }

  // A line of 26 fields: the code, then the given columns; a code (more than blanks) without a
  // name in c1 or c5 gets the English name "n", as the import leaves a row without a name out.
  static std::string Line(const std::string& Code, std::map<int, std::string> Cells = {}) {
    if (Code.find_first_not_of(std::string(" \t\0\xA0", 4)) != std::string::npos && !Cells.contains(1) &&
        !Cells.contains(5))
      Cells[5] = "n";
    std::string line = Code;
    for (int col = 1; col < 26; ++col) line += "," + (Cells.contains(col) ? Cells.at(col) : std::string());
    return line;
  }
  // A title in every column (a line's empty last field is no column); Title1 in column 1.
  static std::string Titles(const std::string& Title0 = std::string("รหัสพนักงาน"_cp874),
                            const std::string& Title1 = "t1") {
    std::map<int, std::string> titles{{1, Title1}, {5, std::string("ชื่อภาษาอังกฤษ"_cp874)},
                                      {8, std::string("ตำแหน่ง"_cp874)}};
    for (int col = 1; col < 26; ++col) titles.emplace(col, "t" + std::to_string(col));
    return Line(Title0, titles);
  }
  // The titles and the lines, each ended by End.
  static std::string File(const std::vector<std::string>& Lines, const std::string& End = "\r\n") {
    std::string text = Titles() + End;
    for (const std::string& line : Lines) text += line + End;
    return text;
  }

 private:
  std::string company_;
  int companies_ = 0, files_ = 0;
};

// Amounts, line ends, codes and the file's code, each in a file of its own: every row is added
// and every amount read as the file means it, or the row is named in the completion box, or the
// file is refused naming the line or row.
TEST_F(ImportOfAFileTest, EveryRowAndAmountIsReadAsWrittenOrTheFileIsRefused) {
  const auto amount = [](const std::string& text) { return Line("E2", {{24, "\"" + text + "\""}}); };
  const auto cp = [](const char* utf8) { return Utf8ToCp874(utf8); };
  const auto notAmount = [&](const std::string& cell) {
    return cp("แถวที่ 3 คอลัมน์ 25: ไม่ใช่จำนวนเงิน \"") + cell + "\"";
  };
  const auto comma = [&](int row, const std::string& cell) {
    return cp("แถวที่ ") + std::to_string(row) + cp(" คอลัมน์ 25: ใช้จุลภาคได้เฉพาะคั่นหลักพันหน้าจุดทศนิยม (เช่น 45,000.50) \"") +
           cell + "\"";
  };
  const std::string somchai("สมชาย"_cp874), down("ลง"_cp874);   // "ลง" is well-formed UTF-8 too
  const std::string somchaiUtf8 = Cp874ToUtf8(somchai);
  const auto loneCR = [](int line) {
    return std::string("บรรทัดที่ "_cp874) + std::to_string(line) +
           std::string(" จบด้วย CR ตัวเดียว: บรรทัดของแฟ้มต้องจบด้วย CR LF หรือ LF"_cp874);
  };
  const auto ctrlZ = [](int line) {
    return std::string("บรรทัดที่ "_cp874) + std::to_string(line) +
           std::string(" มีไบต์ 0x1A (Ctrl-Z) ซึ่งตัดข้อความที่ตามมาทิ้ง"_cp874);
  };
  const auto noText = [](int row) {
    return std::string("แฟ้มนี้ไม่ใช่แฟ้มข้อความ (เป็นแฟ้มไบนารีหรือ UTF-16): แถวที่ "_cp874) + std::to_string(row) +
           std::string(" มีไบต์ที่ไม่ใช่ตัวอักษร"_cp874);
  };
  const StoredEmployee e1{"E1", "", 100}, e2{"E2", "", 0}, e3{"E3", "", 0};
  std::string utf16{"\xFF\xFE"};   // little-endian, with its mark
  for (const char16_t unit : Cp874ToUtf16(File({Line("E2")}))) utf16 += {char(unit & 0xFF), char(unit >> 8)};
  std::string thaiUtf16;   // little-endian, no mark: no NUL but at the line ends, 0x0E beside every letter
  for (const char16_t unit : std::u16string_view(u"สมชาย\r\nสมหญิง\r\n"))
    thaiUtf16 += {char(unit & 0xFF), char(unit >> 8)};
  // A file of ";" between the cells and decimal commas, as some locales save it.
  std::string semicolons = File({Line("E1", {{24, "45000"}}), Line("E2", {{24, "45000,00"}})});
  for (char& c : semicolons) c = c == ',' ? ';' : c;
  semicolons.replace(semicolons.find("45000;00"), 8, "45000,00");
  const std::string name40 = std::string(39, 'n') + cp("ที่");
  std::string narrow = Titles();   // 25 titles
  narrow.resize(narrow.rfind(','));
  // The file in UTF-8 with Bytes (UTF-8 already) where it holds "@".
  const auto Utf8With = [](const std::string& Text, const std::string& Bytes) {
    std::string utf8 = Cp874ToUtf8(Text);
    utf8.replace(utf8.find('@'), 1, Bytes);
    return utf8;
  };
  std::string titlesAgain = Titles(cp("รหัส"));
  // A name saved in a Western code page, listed under the advice it shares with other rows.
  const auto western = [&](int row, const std::string& cell) {
    return cp("แถวที่ ") + std::to_string(row) + cp(" คอลัมน์ 6: มีอักษรละตินที่อ่านผิดเป็นอักษรไทย \"") + cell + "\"";
  };
  // The line of advice Rows ditto marks share.
  const auto dittos = [&](int rows) {
    return std::to_string(rows) + cp(" แถวมีเครื่องหมายซ้ำแทนข้อความ: เขียนข้อความที่ซ้ำลงในช่องนี้");
  };
  // A ditto mark's line under the advice it shares: Row counted from 0 (the title row), Col from 1.
  const auto ditto = [&](int row, int col, const std::string& cell) {
    return cp("แถวที่ ") + std::to_string(row + 1) + cp(" คอลัมน์ ") + std::to_string(col) +
           cp(": เป็นเครื่องหมายซ้ำที่แทน \"เหมือนข้างบน\" ซึ่งแฟ้มพนักงานเก็บเป็นข้อความไม่ได้ \"") + cell + "\"";
  };
  // The line without its last field (c25 not written).
  const auto without25 = [](const std::string& line) { return line.substr(0, line.rfind(',')); };
  // The line naming c24 and c25 that may be one amount a comma split (row counted from 1).
  const auto split = [](int row, const std::string& salary, const std::string& second) {
    return SplitAmountText(row - 1, salary, second, salary);
  };
  const struct {
    const char* what;
    std::string bytes;
    ImportOutcome outcome;
  } cases[] = {
      {"a blank between thousands", File({Line("E1", {{24, "100"}}), amount("45 000"), Line("E3")}),
       {"", {notAmount("45 000")}, {e1, e3}}},
      {"a letter between digits", File({Line("E1", {{24, "100"}}), amount("4a5")}), {"", {notAmount("4a5")}, {e1}}},
      {"text after the amount", File({amount("45,000.00 THB")}), {"", {}, {{"E2", "", 45000}}}},
      {"a word after the amount", File({amount("5 baht")}), {"", {}, {{"E2", "", 5}}}},
      {"a parenthesised amount", File({amount("(1,234.50)")}), {"", {}, {{"E2", "", -1234.5}}}},
      {"Thai digits in amounts",
       File({amount(cp("45,๐๐๐.๐๐")), Line("E3", {{24, cp("๔5000")}}), Line("E4", {{24, cp("45000.๕๐")}})}),
       {"", {}, {{"E2", "", 45000}, {"E3", "", 45000}, {"E4", "", 45000.5}}}},
      {"a decimal comma", File({amount("45000,50"), Line("E3", {{24, "\"1,5\""}}), Line("E4", {{24, "\"1.000,50\""}})}),
       {"", {comma(2, "45000,50"), comma(3, "1,5"), comma(4, "1.000,50")}, {}}},
      {"semicolons and decimal commas", semicolons, {"", {comma(3, "45000,00")}, {{"E1", "", 45000}}}},
      {"an unquoted comma in an address",
       File({Line("E2", {{3, cp("101 ถนนสุขุมวิท, ซอย 5")}, {24, "45000"}}), Line("E3")}),
       {"",
        {cp("แถวที่ 2 มี 27 ช่อง มากกว่าแถวอื่นของแฟ้มซึ่งมี 26 ช่อง: ข้อความที่มีจุลภาคต้องอยู่ในเครื่องหมายคำพูด")},
        {e3}}},
      {"dates as spreadsheets write them", File({Line("E2", {{19, "5/3/2530"}, {20, "1/6/2560"}, {22, "31/12/2566"}})}),
       {"", {}, {{"E2", "", 0, "05/03/2530", "661231"}}}},
      {"a day February does not have", File({Line("E2", {{20, "31/02/66"}}), Line("E3", {{22, "00/00/00"}})}),
       {"",
        {cp("แถวที่ 2 คอลัมน์ 21: ไม่ใช่วันที่ที่มีจริงในรูป วัน/เดือน/ปี พ.ศ. (เช่น 1/6/2555) \"31/02/66\""),
         cp("แถวที่ 3 คอลัมน์ 23: ไม่ใช่วันที่ที่มีจริงในรูป วัน/เดือน/ปี พ.ศ. (เช่น 1/6/2555) \"00/00/00\"")},
        {}}},
      {"no-break spaces around codes", File({Line("E2"), Line("E2\xA0"), Line("\xA0"), Line("\xA0" "E3")}),
       {"", {cp("แถวที่ 3: รหัส E2 ซ้ำกับแถวที่ 2")}, {e2, e3}}},
      // An unquoted comma in c25 of every row, each line ended by a delimiter more: the title row's
      // trailing empty field names no column (both rows were stored with c25 1).
      {"c25 split in every row of trailing delimiters",
       File({Line("E2", {{25, "1,000"}}), Line("E3", {{25, "1,000"}})}, ",\r\n"),
       {"",
        {cp("2 แถวมีช่องมากกว่าแถวอื่น: ข้อความที่มีจุลภาคต้องอยู่ในเครื่องหมายคำพูด"),
         cp("แถวที่ 2 มี 28 ช่อง มากกว่าแถวหัวตารางซึ่งมี 26 ช่อง"), cp("แถวที่ 3 มี 28 ช่อง มากกว่าแถวหัวตารางซึ่งมี 26 ช่อง")},
        {}}},
      // A note under the table does not set the file's width (one employee and one note line tied,
      // and the employee's note named the row as wider than the file's rows).
      {"one employee of a notes column and a note under the table",
       Titles() + cp(",หมายเหตุ\r\n") + Line("E2") + cp(",ลาออก\r\n") + cp("หมายเหตุ: ข้อมูล ณ 1/12/2569\r\n"),
       {"",
        {cp("แถวที่ 3 มีเพียง 1 ช่อง ไม่ครบ 26 ช่องที่นำเข้า: แถวถูกตัด หรือข้อความที่ขึ้นบรรทัดใหม่ต้องอยู่ในเครื่องหมายคำพูด")},
        {e2}}},
      // A comma in c25 that moved its last digits into the notes column of a row otherwise wider
      // only by an empty field (it was stored with c25 1 and the note "000").
      {"c25 split into a notes column",
       Titles() + cp(",หมายเหตุ,\r\n") + Line("E2") + cp(",ลาออก,\r\n") + Line("E3", {{25, "1,000"}}) + ",,\r\n" +
           Line("E4") + ",,\r\n",
       {"",
        {cp("แถวที่ 3 มี 29 ช่อง มากกว่าแถวอื่นของแฟ้มซึ่งมี 28 ช่อง: ข้อความที่มีจุลภาคต้องอยู่ในเครื่องหมายคำพูด")},
        {e2, {"E4", "", 0}}}},
      {"a name that begins with a quote", File({Line("E2", {{1, cp("\"หนู\" สมชาย ใจดี")}})}),
       {"", {}, {{"E2", cp("\"หนู\" สมชาย ใจดี"), 0}}}},
      // A field the file quotes is its text, a doubled quote inside one quote ("จอ 12""" was named as
      // a stray quote); a cell that is only a ditto mark, quoted or not, is named as one; a quote in
      // a field not quoted is still a stray quote.
      {"quoted quotes and ditto marks",
       File({Line("E2", {{1, "\"" + cp("จอ 12") + "\"\"\""}}), Line("E3", {{1, "\"O\"\"Brien\""}}),
             Line("E4", {{3, "\"\"\"\""}}), Line("E5", {{3, " \x94"}}), Line("E6", {{1, cp("จอ 12") + "\""}}),
             Line("E7", {{1, "\"\"\"\""}})}),
       {"",
        {dittos(3), ditto(3, 4, "\""), ditto(4, 4, " \x94"),
         CellFaultText(5, 1, StrayQuoteText(), cp("จอ 12") + "\""), ditto(6, 2, "\"")},
        {{"E2", cp("จอ 12") + "\"", 0}, {"E3", "O\"Brien", 0}}}},
      // A notes column the title row names, filled on some rows only: those rows are read; one whose
      // note begins as an amount does is named for its width, with no guess at a comma.
      {"notes on some rows",
       Titles() + "," + cp("หมายเหตุ") + "\r\n" + Line("E2") + "\r\n" + Line("E3") + "," + cp("ลาออก") + "\r\n" +
           Line("E4") + "\r\n" + Line("E5") + "," + cp("45 วัน") + "\r\n" + Line("E6") + "\r\n",
       {"", {WiderThanMostRowsText(4, 27, 26)}, {e2, e3, {"E4", "", 0}, {"E6", "", 0}}}},
      {"a repeated title row", File({Line("E2"), titlesAgain, Line("E3")}),
       {"", {cp("แถวที่ 3 เป็นแถวหัวตารางซ้ำ")}, {e2, e3}}},
      {"a new code twice", File({Line("E2", {{1, "first"}}), Line("E2", {{1, "second"}}), Line("e2", {{1, "first"}})}),
       {"",
        {cp("แถวที่ 4: รหัส E2 ซ้ำกับแถวที่ 2"),
         cp("แถวที่ 3: รหัส E2 ซ้ำกับแถวที่ 2 แต่ต่างกัน: คอลัมน์ 2 \"first\" / \"second\"")},
        {{"E2", "first", 0}}}},
      {"line breaks and tabs in a name", File({Line("E2", {{1, "\"two\r\nlines\""}}), Line("E3", {{1, "a\tb"}})}),
       {"", {}, {{"E2", "two lines", 0}, {"E3", "a b", 0}}}},
      {"a name cut before its last letter's marks", File({Line("E2", {{1, name40}})}),
       {"", {CutTextText(1, 1, 40, std::string(39, 'n'), cp("ที่"))}, {{"E2", std::string(39, 'n'), 0}}}},
      {"a dash in the titles and the first row",
       Titles(cp("รหัสพนักงาน"), cp("ชื่อ-นามสกุล")) + "\r\n" + Line("E2", {{3, cp("ซอย 3-5")}}) + "\r\n",
       {"", {}, {e2}}},
      {"25 columns", narrow + "\r\n" + Line("E2").substr(0, Line("E2").rfind(',')) + "\r\n",
       {cp("แถวหัวตาราง (แถวที่ 1) มีเพียง 25 คอลัมน์: ต้องมีอย่างน้อย 26 คอลัมน์"), {}, {}}},
      {"another title in column 1", File({Line("E2")}).substr(cp("รหัสพนักงาน").size()).insert(0, "code"),
       {cp("แถวหัวตาราง (แถวที่ 1) ไม่มีหัวคอลัมน์ที่ต้องมี: คอลัมน์ 1 ต้องเป็น \"รหัสพนักงาน\" (มี \"code\")"), {}, {}}},
      {"CR-only line ends", File({Line("E2"), Line("E3")}, "\r"), {loneCR(1), {}, {}}},
      {"a lone CR between rows", File({Line("E2")}) + Line("E3") + "\r" + Line("E4") + "\r\n", {loneCR(3), {}, {}}},
      {"LF-only line ends", File({Line("E2"), Line("E3")}, "\n"), {"", {}, {e2, e3}}},
      {"a Ctrl-Z inside a row", File({Line("E2"), Line("E3") + "\x1A", Line("E4")}), {ctrlZ(3), {}, {}}},
      {"a Ctrl-Z as the last byte", File({Line("E2"), Line("E3")}) + "\x1A", {"", {}, {e2, e3}}},
      {"a Ctrl-Z and a line end", File({Line("E2"), Line("E3")}) + "\x1A\r\n", {"", {}, {e2, e3}}},
      {"blank, tab and NUL codes",
       File({Line("E2"), Line(" "), Line("\t"), Line(std::string(1, '\0')), std::string(1, '\0'), Line("E3"), " "}),
       {"", {}, {e2, e3}}},
      {"a code with blanks around it beside itself", File({Line("E2"), Line(" E2"), Line(" E3\t")}),
       {"", {cp("แถวที่ 3: รหัส E2 ซ้ำกับแถวที่ 2")}, {e2, e3}}},
      {"Thai names in the code page", File({Line("E2", {{1, somchai}}), Line("E3", {{1, down}})}),
       {"", {}, {{"E2", somchai, 0}, {"E3", down, 0}}}},
      {"UTF-8 names under titles in the code page", File({Line("E2", {{1, somchaiUtf8}})}),
       {std::string("แถวที่ 2 เป็น UTF-8 แต่แถวที่ 1 เป็นรหัสภาษาไทย (TIS-620 / code page 874): "
                    "ทั้งแฟ้มต้องเป็นรหัสเดียวกัน"_cp874),
        {},
        {}}},
      {"UTF-8 with an emoji", Cp874ToUtf8(File({Line("E2", {{1, somchai}})})) + Line("E3", {{1, "\xF0\x9F\x98\x80"}}),
       {cp("แถวที่ 3 เป็น UTF-8 และมีอักขระ U+1F600 ซึ่งรหัสภาษาไทย (TIS-620 / code page 874) ไม่มี: "
           "ทั้งแฟ้มต้องบันทึกเป็นรหัสภาษาไทย"),
        {},
        {}}},
      {"UTF-8 with a thin space", Utf8With(File({Line("E2", {{1, "a@b"}})}), "\xE2\x80\x89"),
       {cp("แถวที่ 2 เป็น UTF-8 และมีอักขระ U+2009 ซึ่งรหัสภาษาไทย (TIS-620 / code page 874) ไม่มี: "
           "ทั้งแฟ้มต้องบันทึกเป็นรหัสภาษาไทย"),
        {},
        {}}},
      {"UTF-8 with a ditto mark", Utf8With(File({Line("E2", {{3, "@"}})}), "\xE3\x80\x83"),
       {cp("แถวที่ 2 เป็น UTF-8 และมีเครื่องหมายซ้ำ (U+3003) ที่แทน \"เหมือนข้างบน\" ซึ่งรหัสภาษาไทย (TIS-620 / code page "
           "874) ไม่มี: เขียนข้อความที่ซ้ำลงในช่องนั้น และบันทึกทั้งแฟ้มเป็นรหัสภาษาไทย"),
        {},
        {}}},
      {"UTF-8 with a full-width digit", Utf8With(File({Line("E2", {{24, "@"}})}), "\xEF\xBC\x91"),
       {cp("แถวที่ 2 เป็น UTF-8 และมีอักขระ U+FF11 ซึ่งรหัสภาษาไทย (TIS-620 / code page 874) ไม่มี: "
           "ทั้งแฟ้มต้องบันทึกเป็นรหัสภาษาไทย"),
        {},
        {}}},
      {"UTF-16", utf16,
       {std::string("แฟ้มนี้บันทึกเป็น UTF-16: ต้องบันทึกเป็นรหัสภาษาไทย (TIS-620 / code page 874)"_cp874), {}, {}}},
      {"bytes the code page leaves undefined", File({Line("E2", {{1, "\x81\xFF"}})}), {noText(2), {}, {}}},
      {"UTF-16 without its mark, Thai only", thaiUtf16, {noText(1), {}, {}}},
      {"a zip archive picked by mistake", std::string("PK\x03\x04\x14\x00\x06\x00", 8) + Titles(), {noText(1), {}, {}}},
      // As spreadsheets and people save files: a ditto mark, a copy cut off, headings and totals,
      // codes kept as text, month-first dates, a Western code page, accounting amounts.
      {"a ditto mark in two rows", File({Line("E2", {{3, "\""}}), Line("E3", {{3, "\""}}), Line("E4")}),
       {"", {dittos(2), ditto(1, 4, "\""), ditto(2, 4, "\"")}, {{"E4", "", 0}}}},
      {"a copy cut off and padded with NUL bytes",
       File({Line("E2")}) + "E3,n" + std::string(15, ',') + "123-4" + std::string(30, '\0'),
       {"",
        {cp("แถวที่ 3 มีเพียง 17 ช่อง ไม่ครบ 26 ช่องที่นำเข้า: แถวถูกตัด หรือข้อความที่ขึ้นบรรทัดใหม่ต้องอยู่ในเครื่องหมายคำพูด")},
        {e2}}},
      {"a heading row and a totals row",
       File({cp("แผนก 1") + std::string(25, ','), Line("E2", {{24, "100"}}), cp("รวม") + std::string(24, ',') + "100,"}),
       {"",
        {cp("แถวที่ 2: รหัส \"แผนก 1\" ไม่มีชื่อ (คอลัมน์ 2 และ 6 ว่าง): แถวหัวข้อหรือแถวยอดรวมไม่ใช่พนักงาน"),
         cp("แถวที่ 4: รหัส \"รวม\" ไม่มีชื่อ (คอลัมน์ 2 และ 6 ว่าง): แถวหัวข้อหรือแถวยอดรวมไม่ใช่พนักงาน")},
        {{"E2", "", 100}}}},
      {"codes kept as text",
       File({Line("=\"0012\""), Line("'0013"), Line("\"=\"\"0014\"\"\""), Line("0012"), Line(" =\"e15\" ")}),
       {"", {cp("แถวที่ 5: รหัส 0012 ซ้ำกับแถวที่ 2")}, {{"0012", "", 0}, {"0013", "", 0}, {"0014", "", 0}, {"E15", "", 0}}}},
      // Each row starts on "1/1/2010" (which shows no order): the run's date stored for an empty
      // start is judged as a typed one, which these end dates would precede.
      {"a month-first date in one row",   // a Gregorian date that cannot tell beside it is named
       File({Line("E2", {{20, "1/1/2010"}, {22, "6/13/2017"}}), Line("E3", {{20, "1/1/2010"}, {22, "6/1/2017"}}),
             Line("E4", {{20, "1/1/2010"}, {22, "5/5/2017"}})}),
       {"",
        {CellFaultText(2, 22, BothOrdersText("06/01/2017", "01/06/2017", FileMonthFirstText({1, 22, "6/13/2017"})),
                       "6/1/2017")},
        {{"E2", "", 0, "", "600613"}, {"E4", "", 0, "", "600505"}}}},
      {"a two-digit birth year in a Gregorian file",
       File({Line("E2", {{19, "15/03/85"}, {20, "1/6/2012"}, {21, "1/7/2012"}})}), {"", {}, {{"E2", "", 0, "15/03/2528"}}}},
      {"names saved in a Western code page",
       File({Line("E2", {{5, "Jos\xE9"}}), Line("E3"), Line("E4", {{5, "G\xF3mez"}}), Line("E5", {{5, "M\xFCller"}})}),
       {"",
        {cp("3 แถวมีอักษรละตินที่อ่านผิดเป็นอักษรไทย: แฟ้มอาจบันทึกด้วยรหัสภาษาตะวันตก (Windows-1252) ไม่ใช่รหัสภาษาไทย"),
         western(2, "Jos\xE9"), western(4, "G\xF3mez"), western(5, "M\xFCller")},
        {e3}}},
      {"an exporter's trailing delimiters", File({Line("E2") + ",,", Line("E3", {{3, "a, b"}}) + ",,", Line("E4") + ",,"}),
       {"", {cp("แถวที่ 3 มี 29 ช่อง มากกว่าแถวอื่นของแฟ้มซึ่งมี 28 ช่อง: ข้อความที่มีจุลภาคต้องอยู่ในเครื่องหมายคำพูด")},
        {e2, {"E4", "", 0}}}},
      // Each convention decided from the whole file: its width beside notes columns in the title
      // and beside trailing delimiters, a last column not written, two-digit years and the order
      // of its dates, a totals row with a count, an address over lines beside a ditto mark.
      {"notes columns after c25 in the title",
       Titles() + ",note1,note2\r\n" + Line("E2", {{24, "18500.00"}}) + "\r\n" + Line("E3", {{24, "45,000.00"}}) +
           "\r\n" + Line("E4", {{24, "20000.00"}}) + "\r\n",
       {"", {split(3, "45", "000.00")}, {{"E2", "", 18500}, {"E4", "", 20000}}}},   // its 27th field is empty
      {"a hand-typed row without the trailing delimiter the others have",
       File({Line("E2", {{24, "18500.00"}}) + ",", Line("E3", {{24, "45,000.00"}}), Line("E4", {{24, "20000.00"}}) + ","}),
       {"",
        {split(3, "45", "000.00")},
        {{"E2", "", 18500}, {"E4", "", 20000}}}},
      {"an unquoted comma in every row's address",
       File({Line("E2", {{3, "a, b"}, {25, "5"}}), Line("E3", {{3, "c, d"}, {25, "5"}})}),
       {"",
        {cp("2 แถวมีช่องมากกว่าแถวอื่น: ข้อความที่มีจุลภาคต้องอยู่ในเครื่องหมายคำพูด"),
         cp("แถวที่ 2 มี 27 ช่อง มากกว่าแถวหัวตารางซึ่งมี 26 ช่อง"), cp("แถวที่ 3 มี 27 ช่อง มากกว่าแถวหัวตารางซึ่งมี 26 ช่อง")},
        {}}},
      {"lines that stop after the salary", File({without25(Line("E2", {{24, "100"}})), without25(Line("E3"))}),
       {"", {}, {{"E2", "", 100}, e3}}},
      {"a row without c25 amid whole rows, and the last one cut off there",
       File({Line("E2"), without25(Line("E3")), Line("E4"), without25(Line("E5"))}),
       {"",
        {cp("แถวที่ 5 มีเพียง 25 ช่อง ไม่ครบ 26 ช่องที่นำเข้า: แถวถูกตัด หรือข้อความที่ขึ้นบรรทัดใหม่ต้องอยู่ในเครื่องหมายคำพูด")},
        {e2, e3, {"E4", "", 0}}}},
      {"a demonstration file with one birth year typed in full",
       File({Line("E2", {{19, "15/03/25"}, {22, "31/12/66"}}), Line("E3", {{19, "15/03/1982"}, {20, "01/06/55"}})}),
       {"", {}, {{"E2", "", 0, "15/03/2525", "661231"}, {"E3", "", 0, "15/03/2525"}}}},
      // E3's dates are possible in 1965 and 2019 only, and "6/13/17", whose era its row leaves
      // open, may be a Gregorian date that shows the month first; an end date of 2017 without a
      // start is before the run's date that stands for the start in either era.
      {"a month-first date with two-digit years in one row",
       File({Line("E2", {{22, "6/13/17"}}), Line("E3", {{19, "11/2/65"}, {20, "01/04/19"}}), Line("E4", {{22, "6/6/17"}})}),
       {"",
        {CellFaultText(1, 22, BeforeRunDateStartText("15/03/2566"), "6/13/17"),
         CellFaultText(2, 19, BothOrdersText("11/02/65", "02/11/65", FileMonthFirstText({1, 22, "6/13/17"})), "11/2/65"),
         CellFaultText(3, 22, BeforeRunDateStartText("15/03/2566"), "6/6/17")},
        {}}},
      {"a month-first export",   // each row's dates in the order the row shows; E5 shows none
       File({Line("E2", {{19, "6/13/1985"}, {20, "1/1/2010"}, {22, "6/1/2012"}}),
             Line("E3", {{19, "12/25/1990"}, {20, "1/1/2010"}, {22, "3/4/2015"}}),
             Line("E4", {{19, "1/31/1979"}, {20, "1/1/2010"}, {22, "11/2/2020"}}),
             Line("E5", {{19, "5/6/1988"}, {20, "1/1/2010"}, {22, "6/1/2012"}})}),
       {"",
        {CellFaultText(4, 19, BothOrdersText("05/06/1988", "06/05/1988", FileMonthFirstText({1, 19, "6/13/1985"})),
                       "5/6/1988")},
        {{"E2", "", 0, "13/06/2528", "550601"},
         {"E3", "", 0, "25/12/2533", "580304"},
         {"E4", "", 0, "31/01/2522", "631102"}}}},
      {"a totals row with a count",
       File({Line("E2", {{24, "\"20,000.00\""}}), Line(cp("รวม"), {{1, cp("10 คน")}, {24, "\"226,500.00\""}})}),
       {"", {cp("แถวที่ 3: \"รวม\" เป็นแถวยอดรวม ไม่ใช่พนักงาน")}, {{"E2", "", 20000}}}},
      {"an address over two lines with a comma on its second",
       File({Line("E2", {{1, cp("\"99/1 หมู่ 4\r\nต.บางพูด, อ.ปากเกร็ด\"")}}), Line("E3")}),
       {"", {}, {{"E2", cp("99/1 หมู่ 4 ต.บางพูด, อ.ปากเกร็ด"), 0}, e3}}},
      {"a name that begins with an apostrophe", File({Line("E2", {{1, cp("'หนู' สมหญิง รักงาน")}})}),
       {"", {}, {{"E2", cp("'หนู' สมหญิง รักงาน"), 0}}}},
      {"accounting amounts", File({amount(cp("฿ (1,500.00)")), Line("E3", {{24, "\"45,000.-\""}}), Line("E4", {{24, "#DIV/0!"}})}),
       {"", {cp("แถวที่ 4 คอลัมน์ 25: เป็นค่าผิดพลาดของตารางคำนวณ ไม่ใช่จำนวนเงิน \"#DIV/0!\"")},
        {{"E2", "", -1500}, {"E3", "", 45000}}}},
      // Each reading the file leaves open named, each it settles stored: ditto marks over a blank
      // line, over a heading and in rows of 25 and 26 fields, whole-baht salaries split by a comma, a daily wage
      // beside its allowance, rows ended with one delimiter more, a UTF-8 mark before the code page.
      {"a ditto mark over a blank line",
       File({Line("E2"), Line("E3", {{3, "\""}}), "", Line("E4", {{3, "\""}}), Line("E5")}),
       {"", {dittos(2), ditto(2, 4, "\""), ditto(4, 4, "\"")}, {e2, {"E5", "", 0}}}},
      {"a ditto mark over a heading line",   // the lines between the quotes need not be rows
       File({Line("E2"), Line("E3", {{3, "\""}}), cp("แผนก 2,,,"), Line("E4", {{3, "\""}}), Line("E5")}),
       {"", {dittos(2), ditto(2, 4, "\""), JoinedRowText(3, 2, 3, 5), ditto(4, 4, "\"")}, {e2, {"E5", "", 0}}}},
      {"a ditto mark in rows of 25 and 26 fields",
       File({without25(Line("E2")), without25(Line("E3", {{3, "\""}})), Line("E4", {{3, "\""}}), without25(Line("E5"))}),
       {"", {dittos(2), ditto(2, 4, "\""), ditto(3, 4, "\"")}, {e2, {"E5", "", 0}}}},
      {"whole-baht salaries split by an unquoted comma",
       File({without25(Line("E2", {{23, "Y"}, {24, "45000"}})), Line("E3", {{23, "Y"}, {24, "38"}, {25, "000"}}),
             Line("E4", {{23, "Y"}, {24, "38"}, {25, "500"}}), without25(Line("E5", {{24, "20000"}})),
             without25(Line("E6"))}),
       {"", {split(3, "38", "000"), split(4, "38", "500")}, {{"E2", "", 45000}, {"E5", "", 20000}, {"E6", "", 0}}}},
      {"a daily wage beside its allowance",   // asked for as "350.00", in any file
       File({Line("E2", {{24, "350"}, {25, "120.00"}}), Line("E3", {{24, "400"}}), Line("E4", {{24, "18500"}})}),
       {"", {split(2, "350", "120.00")}, {{"E3", "", 400}, {"E4", "", 18500}}}},
      {"rows ended with one delimiter more", File({Line("E2"), Line("E3") + ",", Line("E4"), Line("E5") + ","}),
       {"", {}, {e2, e3, {"E4", "", 0}, {"E5", "", 0}}}},
      // Each finding of the import's third round (the run's date is 15 March 2566): a row's era and
      // order are its own; a split amount is named in any file; a row wider than the others by a
      // field its width's last column holds in none is named; a quote that would join rows is read
      // as itself and its rows named; "รวมเงิน" / "2 ท่าน" is a totals row; a text cut is named.
      {"a young office's two-digit Buddhist years",   // 1935 would make employees of 88
       File({Line("E2", {{19, "15/03/35"}, {20, "01/06/60"}}), Line("E3", {{19, "09/09/35"}, {20, "01/06/60"}}),
             Line("E4", {{19, "30/12/31"}, {20, "01/06/60"}})}),
       {"", {}, {{"E2", "", 0, "15/03/2535"}, {"E3", "", 0, "09/09/2535"}, {"E4", "", 0, "30/12/2531"}}}},
      {"Gregorian new hires beside rows each era decides",   // named with a row of each era
       File({Line("E2", {{19, "15/03/25"}, {20, "01/06/55"}}), Line("E3", {{19, "15/08/03"}, {20, "01/06/21"}}),
             Line("E4", {{19, "05/05/75"}})}),
       {"",
        {CellFaultText(2, 19, BothErasText("15/08/2503", "15/08/2003", {1, 19, "15/03/25"}, {3, 19, "05/05/75"}),
                       "15/08/03")},
        {{"E2", "", 0, "15/03/2525"}, {"E4", "", 0, "05/05/2518"}}}},
      {"a birth a year before the run's date, which stands for an empty start",
       File({Line("E2", {{19, "05/05/75"}}), Line("E3", {{19, "15/03/22"}})}),
       {"", {}, {{"E2", "", 0, "05/05/2518"}, {"E3", "", 0, "15/03/2522"}}}},
      {"an end date before the start, named at the end date",
       File({Line("E2", {{19, "15/03/25"}, {20, "01/06/60"}, {22, "31/12/55"}})}),
       {"", {CellFaultText(1, 22, BeforeStartText("01/06/60"), "31/12/55")}, {}}},
      {"a month-first end date beside a start that cannot tell",
       File({Line("E2", {{19, "9/1/1985"}, {22, "12/31/2023"}})}), {"", {}, {{"E2", "", 0, "01/09/2528", "661231"}}}},
      {"a split salary in a file with decimal tails", 
       File({Line("E2", {{24, "45000.00"}}), Line("E3", {{24, "18"}, {25, "500"}}), Line("E4", {{24, "20000.00"}})}),
       {"", {split(3, "18", "500")}, {{"E2", "", 45000}, {"E4", "", 20000}}}},
      {"a split salary in a one-employee file", File({Line("E2", {{24, "18"}, {25, "500"}})}),
       {"", {split(2, "18", "500")}, {}}},
      {"a split salary with a tail among whole amounts",
       File({Line("E2", {{24, "45"}, {25, "500.00"}}), Line("E3", {{24, "20000"}})}),
       {"", {split(2, "45", "500.00")}, {{"E3", "", 20000}}}},
      {"rows ended with one delimiter more, one of them wider by a moved cell",
       File({Line("E2", {{24, "20000"}, {25, "0"}}) + ",", Line("E3", {{24, "45000"}, {25, "1,500"}}) + ",",
             Line("E4") + ",", Line("E5", {{24, "45,500"}}) + ","}),
       {"",
        {cp("แถวที่ 3 มี 28 ช่อง มากกว่าแถวอื่นของแฟ้มซึ่งมี 27 ช่อง: ข้อความที่มีจุลภาคต้องอยู่ในเครื่องหมายคำพูด"),
         split(5, "45", "500")},
        {{"E2", "", 20000}, {"E4", "", 0}}}},
      {"a name's stray opening quote closed by a note under the table",
       File({Line("E2", {{1, "\"" + somchai}}), Line("E3"), Line("E4"), Line("E5"), cp("หมายเหตุ: ข้อมูล ณ \"1/1/2566\"")}),
       {"",
        {JoiningQuoteText(1, 1, 2, 6, "\"" + somchai), JoinedRowText(2, 1, 2, 6), JoinedRowText(3, 1, 2, 6),
         JoinedRowText(4, 1, 2, 6), JoinedRowText(5, 1, 2, 6)},
        {}}},
      {"a ditto mark closed by a later row's address over two lines",
       File({Line("E2"), Line("E3", {{3, "\""}}), Line("E4"), Line("E5", {{3, cp("\"99/1 หมู่ 4\r\nต.บางพูด, อ.ปากเกร็ด\"")}}),
             Line("E6")}),
       {"", {CellFaultText(2, 3, DittoMarkCellText(), "\""), JoinedRowText(3, 2, 3, 5), JoinedRowText(4, 2, 3, 5)},
        {e2, {"E6", "", 0}}}},
      {"a ditto mark closed by the next row's quoted address",   // the quote that closed it opened the address
       File({Line("E2"), Line("E3", {{3, "\""}}), Line("E4", {{2, cp("\"99/1 หมู่ 4\r\nต.บางพูด, อ.ปากเกร็ด\"")}}),
             Line("E5")}),
       {"", {CellFaultText(2, 3, DittoMarkCellText(), "\""), JoinedRowText(3, 2, 3, 4)}, {e2, {"E5", "", 0}}}},
      {"a lone quote without its partner",   // the file was refused as one whose quote never closes
       File({Line("E2"), Line("E3", {{3, "\""}}), Line("E4")}),
       {"", {CellFaultText(2, 3, DittoMarkCellText(), "\"")}, {e2, {"E4", "", 0}}}},
      {"three ditto marks, the last without a partner",
       File({Line("E2", {{3, "\""}}), Line("E3", {{3, "\""}}), Line("E4", {{3, "\""}}), Line("E5")}),
       {"", {dittos(3), ditto(1, 4, "\""), ditto(2, 4, "\""), ditto(3, 4, "\"")}, {{"E5", "", 0}}}},
      // What the round trip of the import (EmployeeImportProperties) shrank its failures to: a stray
      // quote closed by the note under the table, with no row between (the note was lost in the
      // name's cell); a stray quote beside the row's own address over two lines, which it closes
      // (the address's second line was a row of its own).
      {"a stray quote closed by the note under the table",
       File({Line("E2", {{1, "\"" + somchai}}), cp("หมายเหตุ: ข้อมูล ณ \"1/12/2569\"")}),
       {"", {JoiningQuoteText(1, 1, 2, 3, "\"" + somchai), JoinedRowText(2, 1, 2, 3)}, {}}},
      {"a stray quote beside the row's own address over two lines",
       File({Line("E2", {{1, "\"" + somchai}, {2, cp("\"101 ถนนสุขุมวิท\r\nต.บางพูด, อ.ปากเกร็ด\"")}}), Line("E3")}),
       {"", {NarrowRowText(1, 2, 26), CellFaultText(2, 1, StrayQuoteText(), cp(" อ.ปากเกร็ด\""))}, {e3}}},
      {"a totals row of a sum and people",
       File({Line("E2", {{24, "\"45,000.00\""}}), Line(cp("รวมเงิน"), {{1, cp("2 ท่าน")}, {24, "\"90,000.00\""}})}),
       {"", {cp("แถวที่ 3: \"รวมเงิน\" เป็นแถวยอดรวม ไม่ใช่พนักงาน")}, {{"E2", "", 45000}}}},
      {"an address and a position longer than their fields",
       File({Line("E2", {{2, cp("1234/56 หมู่ 4 ต.บางพูด อ.ปากเกร็ด ถนนพระราม 9")}, {8, cp("ผู้ช่วยผู้จัดการฝ่ายบัญชีและการเงิน")}})}),
       {"",
        {CutTextText(1, 2, 40, cp("1234/56 หมู่ 4 ต.บางพูด อ.ปากเกร็ด ถนนพร"), cp("ะราม 9")),
         CutTextText(1, 8, 30, cp("ผู้ช่วยผู้จัดการฝ่ายบัญชีและกา"), cp("รเงิน"))},
        {e2}}},
      {"a UTF-8 mark before the code page", "\xEF\xBB\xBF" + File({Line("E2", {{1, somchai}})}),
       {cp("แฟ้มขึ้นต้นด้วยเครื่องหมาย UTF-8 (byte-order mark EF BB BF) แต่แถวที่ 1 เป็นรหัสภาษาไทย (TIS-620 / code page "
           "874): ต้องบันทึกแฟ้มเป็นรหัสภาษาไทยโดยไม่มีเครื่องหมายนี้"),
        {},
        {}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Import(c.bytes, !c.outcome.refusal.empty()), c.outcome) << c.what;
}

// The file dialog opens where the import file was last taken, also in the next run (QZACC.CFG):
// a bare name typed into it is found there, not in the company's folder.
TEST_F(MainFormTest, TheFileDialogOpensInTheFolderTheImportFileWasLastTakenFrom) {
  WriteList("A;" + Folder("a") + "\r\n");
  WriteRawFile(tmp_ / "a/PRINFO.DAT", "");
  std::filesystem::create_directories(tmp_ / "files");
  const std::string first = ImportFile("files/first.csv", 26), second = ImportFile("files/second.csv", 26);
  for (const std::string& file : {first, second}) {
    SCOPED_TRACE(file);
    Create("select Grid1 1\nclick Btn_Select")->Show();
    if (file == first) {
      ASSERT_EQ(Choose(Cp874ToUtf8(file), false), "on|" + file);
    } else {
      PlayedScript played("set FileNameEdit second.csv\nclick OKButton");
      form_->kxButtonEdit1PropertiesButtonClick(form_->Inp_2, 0);
      played.Finish();
      EXPECT_EQ(form_->Inp_2->Text(), file);
    }
    EXPECT_NE(ReadRawFile(tmp_ / "config/Quendry/QZACC.CFG").find("PRIMPORT_DIR=" + std::string(tmp_ / "files")), std::string::npos);
    ClosePayrollCompany();
    delete form_;
    form_ = nullptr;
  }
}

// A name typed (or pasted) into the file field enables Import while it names an existing file;
// Enter then presses Import, which loads and checks the file first: a refused one gives the
// load-failure box (Import off, the field emptied), an accepted one is imported.  (Import stayed
// grey and Enter did nothing.)
TEST_F(MainFormTest, ANameTypedIntoTheFileFieldEnablesImportWhileItNamesAFile) {
  WriteList("A;" + Folder("a") + "\r\n");
  WriteRawFile(tmp_ / "a/PRINFO.DAT", "");
  Create("select Grid1 1\nclick Btn_Select")->Show();
  const std::string narrow = ImportFile("narrow.csv", 25), good = ImportFile("good.csv", 26);
  const struct {
    std::string typed;
    bool enabled;
    std::string box;   // the box Enter then shows ("": Enter is not pressed)
  } cases[] = {{tmp_ / "missing.csv", false, ""},
               {tmp_.Path(), false, ""},
               {narrow, true, "BOX Error|Can not load file."},
               {good, true, "BOX Information|การทำงานเสร็จเรียบร้อยแล้ว\\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    form_->Inp_2->SetFocus();
    form_->Inp_2->SetText("");
    driver_->Type(c.typed);
    driver_->Settle();
    EXPECT_EQ(form_->kxButton1->Enabled(), c.enabled);
    if (c.box.empty()) continue;
    PlayedScript played("answer OK");
    driver_->PressKey(VK_RETURN);
    driver_->Settle();
    const std::vector<std::string> transcript = played.Finish();
    const auto box = FirstLine(transcript, "BOX ");
    ASSERT_NE(box, transcript.end());
    EXPECT_EQ(box->rfind(c.box, 0), 0u) << *box;
  }
  EXPECT_FALSE(form_->Visible()) << "closed after the import";
}

// A file opened exclusively elsewhere: the grid's error goes on, Import is off and Inp_2 empty.
TEST_F(MainFormTest, AFileThatCannotBeOpenedDisablesImportAndEmptiesTheField) {
  WriteList("A;" + Folder("a") + "\r\n");
  WriteRawFile(tmp_ / "a/PRINFO.DAT", "");
  Create("select Grid1 1\nclick Btn_Select")->Show();
  const std::string good = ImportFile("good.csv", 26), held = ImportFile("held.csv", 26);
  ASSERT_EQ(Choose(Cp874ToUtf8(good), false), "on|" + good);
  TFileStream holder(held, fmOpenRead | fmShareExclusive);
  PlayedScript played("file " + Cp874ToUtf8(held));
  try {
    form_->kxButtonEdit1PropertiesButtonClick(form_->Inp_2, 0);
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Cannot open file " + held);
  }
  played.Finish();
  EXPECT_FALSE(form_->kxButton1->Enabled());
  EXPECT_EQ(form_->Inp_2->Text(), "");
}

// An amount that is no number in row 2: the completion box names it after the wait popup, the
// hourglass and the folder are back as they were; rows 1 and 3 are on file and the window closes.
TEST_F(MainFormTest, ARowLeftOutIsNamedAfterThePopupCursorAndFolderAreBack) {
  WriteList("A;" + Folder("a") + "\r\n");
  WriteRawFile(tmp_ / "a/PRINFO.DAT", "");
  Create("select Grid1 1\nclick Btn_Select")->Show();
  std::string file = ImportFile("amounts.csv", 26);
  const std::string titles = ReadRawFile(file).substr(0, ReadRawFile(file).find("\r\n") + 2);
  WriteRawFile(file, titles + "E1,n" + std::string(24, ',') + "\r\nE2,n" + std::string(22, ',') + ",abc,0\r\nE3,n" +
                         std::string(24, ',') + "\r\n");
  ASSERT_EQ(Choose(Cp874ToUtf8(file), false), "on|" + file);
  const std::string folder = GetCurrentDir();
  {
    PlayedScript played("answer OK");
    form_->kxButton1Click(form_->kxButton1);
    const std::vector<std::string> transcript = played.Finish();
    const auto box = FirstLine(transcript, "BOX ");
    ASSERT_NE(box, transcript.end());
    EXPECT_EQ(*box,
              "BOX Warning|ไม่ได้นำเข้า 1 แถวของแฟ้ม\\nเพิ่มพนักงานใหม่ 2 คน\\nไม่ได้นำเข้า 1 แถวต่อไปนี้:"
              "\\nแถวที่ 3 คอลัมน์ 25: ไม่ใช่จำนวนเงิน \"abc\"|OK");
  }
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_EQ(GetCurrentDir(), folder);
  Application->ProcessMessages();   // the popup frees itself once its close is handled
  bool popupGone = true;
  for (Integer i = 0; i < Screen->CustomFormCount(); ++i)
    if (Screen->CustomForms(i)->Name() == "Form_Wait" && Screen->CustomForms(i)->Visible()) popupGone = false;
  EXPECT_TRUE(popupGone) << "wait popup";
  EXPECT_FALSE(form_->Visible()) << "closed after the completion box";
  EXPECT_EQ(std::filesystem::file_size(tmp_ / "a/PRFILE01.DAT"), 3u * 2567) << "the header record and rows 1 and 3";
}

// Past ten rows left out the box names the list file written beside the import file, which names
// every row left out one a line; where that file cannot be made as a regular file of its own (a
// folder, a link or a FIFO stands in its place) the box names every further row itself, runs as
// ranges, and what stood there is left as it was.
TEST_F(MainFormTest, MoreThanTenRowsLeftOutAreListedInAFileBesideTheImportFileOrByNumber) {
  WriteList("A;" + Folder("a") + "\r\n");
  WriteRawFile(tmp_ / "a/PRINFO.DAT", "");
  const std::string sample = ReadRawFile(ImportFile("titles.csv", 26));
  std::string rows = sample.substr(0, sample.find("\r\n") + 2), lines;
  for (int i = 2; i <= 13; ++i) {   // twelve rows whose c24 is no amount
    rows += "E" + std::to_string(i) + ",n" + std::string(22, ',') + ",abc,0\r\n";
    lines += "แถวที่ " + std::to_string(i) + " คอลัมน์ 25: ไม่ใช่จำนวนเงิน \"abc\"\r\n";
  }
  std::filesystem::create_directories(tmp_ / "blocked.left-out.txt");
  // Names others may have put beside the import file: a link to a file elsewhere, which the list
  // would replace, and a FIFO, whose open would wait for ever.
  WriteRawFile(tmp_ / "elsewhere.txt", "kept");
  std::filesystem::create_symlink(tmp_ / "elsewhere.txt", tmp_ / "linked.left-out.txt");
  ASSERT_EQ(mkfifo((tmp_ / "piped.left-out.txt").c_str(), 0600), 0);
  const std::string byNumber = "และอีก 2 แถว: แถวที่ 12-13";
  const struct {
    std::string file;
    std::string last;   // the box's last line
  } cases[] = {
      {tmp_ / "rows.csv", "และอีก 2 แถว ดูทุกแถวที่ไม่ได้นำเข้าและเหตุผลในแฟ้ม " + std::string(tmp_ / "rows.left-out.txt")},
      {tmp_ / "blocked.csv", byNumber},
      {tmp_ / "linked.csv", byNumber},
      {tmp_ / "piped.csv", byNumber},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    WriteRawFile(c.file, rows);
    Create("select Grid1 1\nclick Btn_Select")->Show();
    ASSERT_EQ(Choose(c.file, false), "on|" + c.file);
    PlayedScript played("answer OK");
    form_->kxButton1Click(form_->kxButton1);
    const std::vector<std::string> transcript = played.Finish();
    const auto box = FirstLine(transcript, "BOX Warning|");
    ASSERT_NE(box, transcript.end());
    EXPECT_TRUE(box->ends_with("\\n" + c.last + "|OK")) << *box;
    ClosePayrollCompany();
    delete form_;
    form_ = nullptr;
  }
  EXPECT_EQ(ReadRawFile(tmp_ / "rows.left-out.txt"), Utf8ToCp874(lines));
  EXPECT_EQ(ReadRawFile(tmp_ / "elsewhere.txt"), "kept");
  EXPECT_TRUE(std::filesystem::is_symlink(tmp_ / "linked.left-out.txt"));
  EXPECT_TRUE(std::filesystem::is_fifo(tmp_ / "piped.left-out.txt"));
}

}  // namespace
}  // namespace uitest
