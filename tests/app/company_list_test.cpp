// The company list USERDRV.INI: seeding a missing list, reading names, folders and template folders,
// the remembered company, the row operations, and saving: 90 rows with every line the dialog does
// not show, nothing when no row changed, only this station's rows into the file as another station
// left it, and a list that cannot be written left as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>

#include "app/company_files/company_list.h"
#include "platform/os/classic_files/classic_io.h"
#include "platform/os/classic_files/text_file.h"
#include "suite/settings/cfg_settings.h"
#include "suite/settings/suite_folders.h"
#include "tests/support/suite/suite_folder_fixture.h"

namespace {

class CompanyList : public SuiteFolderFixture {
 protected:
  std::string List() const { return ReadBytes(program_ / "USERDRV.INI"); }
  void WriteList(const std::string& bytes) const { WriteBytes(program_ / "USERDRV.INI", bytes); }
  // Ensure and Load, as the dialog does when it is shown.
  TCompanyList Loaded() const {
    TCompanyList list;
    EXPECT_TRUE(list.EnsureCompanyList());
    list.Load();
    return list;
  }
  static std::vector<std::string> Names(const TCompanyList& list, Integer count) {
    std::vector<std::string> names;
    for (Integer i = 1; i <= count; ++i) names.push_back(list.Row(i).Name);
    return names;
  }
};

TEST_F(CompanyList, AMissingListStartsWithTheProgramsDataFolder) {
  const TCompanyList list = Loaded();
  EXPECT_TRUE(list.NewList());
  EXPECT_EQ(List(), ";" + ProgramFolder + "/DATAFILE\r\n");
  EXPECT_EQ(list.Row(1).Folder, ProgramFolder + "/DATAFILE");
  EXPECT_EQ(list.CompanyCount(), 1);
}

TEST_F(CompanyList, USERDRVDEFSeedsOneUnnamedRowPerFolder) {
  WriteBytes(program_ / "USERDRV.DEF", "C:\\ONE\r\n\r\nD:\\TWO\r\n");
  const TCompanyList list = Loaded();
  EXPECT_FALSE(list.NewList());
  EXPECT_EQ(List(), ";C:\\ONE\r\n;D:\\TWO\r\n");
  EXPECT_EQ(list.CompanyCount(), 2);
}

TEST_F(CompanyList, TheRememberedCompanyIsFoundWithoutRegardToCase) {
  WriteBytes(CfgPath(), "OPENCOMPANY_DIR=/data/acme\r\nOPENCOMPANY_COMPANY=acme\r\nOPENCOMPANY_SELECT=1\r\n");
  WriteList("Other;/data/other\r\nACME;/DATA/Acme\r\n");
  TCompanyList list = Loaded();
  EXPECT_EQ(list.RememberedRow(), 2);
  EXPECT_TRUE(list.AutoSelect());
  WriteList("Other;/data/other\r\nACME;/data/elsewhere\r\n");
  list.Load();
  EXPECT_EQ(list.RememberedRow(), 0);
  EXPECT_FALSE(list.AutoSelect());
}

TEST_F(CompanyList, RowsMoveAndTheRememberedRowGoesAlong) {
  WriteBytes(CfgPath(), "OPENCOMPANY_DIR=F2\r\nOPENCOMPANY_COMPANY=B\r\n");
  WriteList("A;F1\r\nB;F2\r\nC;F3\r\nD;F4\r\n");
  TCompanyList list = Loaded();
  ASSERT_EQ(list.RememberedRow(), 2);
  EXPECT_FALSE(list.Changed());
  EXPECT_EQ(list.MoveDown(2), 3);
  EXPECT_EQ(Names(list, 4), (std::vector<std::string>{"A", "C", "B", "D"}));
  EXPECT_EQ(list.RememberedRow(), 3);
  EXPECT_EQ(list.MoveUp(4), 3);   // D passes B, which goes down with its mark
  EXPECT_EQ(list.RememberedRow(), 4);
  EXPECT_EQ(list.MoveUp(1), 1);
  EXPECT_EQ(list.MoveDown(TCompanyList::kRows), TCompanyList::kRows);
  EXPECT_TRUE(list.Changed());
  list.RemoveRow(1);
  EXPECT_EQ(Names(list, 4), (std::vector<std::string>{"C", "D", "B", ""}));
  EXPECT_EQ(list.RememberedRow(), 3);
  EXPECT_TRUE(list.InsertRow(2));
  EXPECT_EQ(Names(list, 5), (std::vector<std::string>{"C", "", "D", "B", ""}));
  EXPECT_EQ(list.RememberedRow(), 4);
  list.RemoveRow(4);
  EXPECT_EQ(list.RememberedRow(), 0) << "removed with its row";
}

TEST_F(CompanyList, InsertingIntoAFullListChangesNothing) {
  std::string lines;
  for (int i = 1; i <= 90; ++i) lines += "R" + std::to_string(i) + ";F" + std::to_string(i) + "\r\n";
  WriteList(lines);
  TCompanyList list = Loaded();
  EXPECT_FALSE(list.InsertRow(5));
  EXPECT_FALSE(list.Changed());
  EXPECT_EQ(list.Row(5).Name, "R5");
  EXPECT_EQ(list.Row(90).Name, "R90");
  list.RemoveRow(90);
  EXPECT_FALSE(list.Row(90).Used());
  EXPECT_EQ(list.Row(89).Name, "R89");
}

// The folder the edit dialog opens an empty row with: DATAFILE for a first company (also beside
// the demo's), otherwise the program folder itself, which opens a new entry.
TEST_F(CompanyList, AnEmptyRowIsEditedWithDataFileOnlyWhileNoRealCompanyHasAFolder) {
  const std::string dataFile = ProgramFolder + "/DATAFILE";
  const struct {
    std::string lines;
    std::string folder;   // of row 3
  } cases[] = {
      {"", dataFile},
      {"Demo;/srv/DATADEMO\r\nNamed only;\r\n", dataFile},
      {"Demo;/srv/datademo\r\n", ProgramFolder},
      {"Demo;/srv/DATADEMO\r\nAcme;/srv/acme\r\n", ProgramFolder},
      {"A;/a\r\nB;/b\r\nC;/c\r\n", "/c"},
  };
  for (const auto& c : cases) {
    WriteList(c.lines);
    EXPECT_EQ(Loaded().FolderToEdit(3), c.folder) << c.lines;
  }
}

// Rows from..to of the form "R<i>;F<i>", a line each.
std::string Rows(int from, int to) {
  std::string lines;
  for (int i = from; i <= to; ++i) lines += "R" + std::to_string(i) + ";F" + std::to_string(i) + "\r\n";
  return lines;
}

TEST_F(CompanyList, RowsAreReadAndAnEditWritesNinetyRowsWithEveryLineTheDialogDoesNotShow) {
  const std::string rest = Rows(5, 90) + "R91;F91\r\n" + "\x1A after the end\r\nX;Y\r\n";
  WriteList("A;C:\\X|C:\\T\r\nno separator\r\n;D:\\ONLY\r\nB\r;\r\n" + rest);
  TCompanyList list = Loaded();
  EXPECT_EQ(list.Row(1).Name, "A");
  EXPECT_EQ(list.Row(1).Folder, "C:\\X");
  EXPECT_EQ(list.Row(1).Template, "C:\\T");
  EXPECT_FALSE(list.Row(2).Used());
  EXPECT_EQ(list.Row(3).Folder, "D:\\ONLY");
  EXPECT_EQ(list.Row(4).Name, "B") << "the classic reader skips a CR inside a line";
  EXPECT_EQ(list.Row(90).Name, "R90");
  EXPECT_EQ(list.CompanyCount(), 88) << "row 91 is not read; rows 2 and 4 have no folder";
  list.Row(3).Name = "D";
  list.SetChanged(true);
  EXPECT_EQ(list.SaveCompanyList().Outcome, TCompanyListSave::Written);
  EXPECT_EQ(List(), "A;C:\\X|C:\\T\r\nno separator\r\nD;D:\\ONLY\r\nB\r;\r\n" + rest);
}

// A line shown as an empty row that its row no longer holds goes after row 90, before the file's own
// lines past the 90th: edited over, pushed out by an insert, or removed.
TEST_F(CompanyList, LinesShownAsEmptyRowsAreKeptAfterRowNinetyWhenTheirRowsGo) {
  std::string lines = "A;/a\r\n[companies]\r\n;|/templates\r\n" + Rows(4, 89) + "# last\r\nR91;F91\r\n";
  WriteList(lines);
  TCompanyList list = Loaded();
  list.Row(2) = {"Two", "/two", "", list.Row(2).Line};
  list.RemoveRow(3);
  EXPECT_TRUE(list.InsertRow(1));
  EXPECT_EQ(list.Row(90).Line, "# last");
  EXPECT_TRUE(list.InsertRow(1));
  EXPECT_EQ(list.SaveCompanyList().Outcome, TCompanyListSave::Written);
  const std::string expected =
      "\r\n\r\nA;/a\r\nTwo;/two\r\n" + Rows(4, 89) + "[companies]\r\n;|/templates\r\n# last\r\nR91;F91\r\n";
  EXPECT_EQ(List(), expected);
  EXPECT_EQ(list.Row(3).Name, "A") << "the rows are the file's after the save";
  EXPECT_EQ(list.SaveCompanyList().Outcome, TCompanyListSave::Unchanged);
}

// The lines are those the classic text reader gives (which the suite's other programs use): LF ends
// a line, the CR of a CR LF belongs to it, other CRs are skipped, a Ctrl-Z ends the text.
TEST_F(CompanyList, TheListsLinesAreThoseOfTheClassicReader) {
  const std::string cases[] = {"",
                               "a",
                               "a\r\n",
                               "a\n\nb",
                               "a\r\r\n\r",
                               "\r\n\r\n",
                               "a\rb\rc\n",
                               "a\x1A\r\nb",
                               "a\r\n\x1A",
                               "a;b\r\nc\n\r\x1A"
                               "d\x1A"};
  for (const std::string& bytes : cases) {
    WriteBytes(program_ / "lines.txt", bytes);
    TextFile file;
    AssignFile(file, "lines.txt");
    Reset(file);
    std::vector<std::string> classic;
    std::string line;
    while (!Eof(file)) {
      ReadLn(file, line);
      classic.push_back(line);
    }
    CloseFile(file);
    ASSERT_EQ(IOResult(), 0);
    const TCompanyListText text = TCompanyListText::Split(bytes);
    std::vector<std::string> shown;
    for (const std::string& kept : text.Lines) shown.push_back(ShownText(kept));
    EXPECT_EQ(shown, classic) << testing::PrintToString(bytes);
    EXPECT_EQ(text.AfterCtrlZ, bytes.substr(std::min(bytes.find('\x1A'), bytes.size())));
  }
}

// Choosing, toggling the check box, moving nothing or moving a row and back change no row: nothing
// is written, even over a file another station rewrote meanwhile.
TEST_F(CompanyList, ASaveThatChangesNoRowWritesNothing) {
  WriteList("A;/a\r\nB;/b\r\n");
  TCompanyList list = Loaded();
  EXPECT_EQ(list.MoveUp(1), 1);
  EXPECT_EQ(list.MoveDown(TCompanyList::kRows), TCompanyList::kRows);
  EXPECT_FALSE(list.Changed()) << "a move that moves nothing is no change";
  list.MoveDown(1);
  list.MoveUp(2);
  EXPECT_TRUE(list.Changed());
  WriteList("A;/a\r\nB;/b\r\nC;/c\r\n");
  EXPECT_EQ(list.SaveCompanyList().Outcome, TCompanyListSave::Unchanged);
  EXPECT_EQ(List(), "A;/a\r\nB;/b\r\nC;/c\r\n");
}

// Text padded with empty lines to 90 lines, as a save writes the rows.
std::string Ninety(std::string text) {
  while (std::count(text.begin(), text.end(), '\n') < 90) text += "\r\n";
  return text;
}

// Another station saved the list between this one's reading and saving: the rows this one changed
// go into the file as it now is, unless the other station changed one of them too (then the file
// stays as the other left it).
TEST_F(CompanyList, ASaveAppliesItsOwnRowsToTheFileAsItNowIsOrLeavesIt) {
  const std::string base = "A;/a\r\nB;/b\r\n";
  const struct {
    const char* what;
    std::string other;                        // the file the other station saved ("" removed it)
    std::function<void(TCompanyList&)> edit;  // this station's change
    TCompanyListSave::TOutcome outcome;
    std::string file;  // afterwards
  } cases[] = {
      {"the other added a company, this one renamed another", base + "C;/c\r\n",
       [](TCompanyList& l) { l.Row(1).Name = "A2"; }, TCompanyListSave::Written, Ninety("A2;/a\r\nB;/b\r\nC;/c\r\n")},
      {"both added a company, in different rows", base + "C;/c\r\n",
       [](TCompanyList& l) {
         l.Row(5) = {"E", "/e", "", ""};
       },
       TCompanyListSave::Written, Ninety(base + "C;/c\r\n\r\nE;/e\r\n")},
      {"the other wrote lines past row 90", base + std::string(88, '\n') + "# kept\r\n",
       [](TCompanyList& l) { l.RemoveRow(1); }, TCompanyListSave::Written, Ninety("B;/b\r\n") + "# kept\r\n"},
      {"the other removed the list", "",
       [](TCompanyList& l) {
         l.Row(3) = {"C", "/c", "", ""};
       },
       TCompanyListSave::Written, Ninety("\r\n\r\nC;/c\r\n")},
      {"both changed row 1", "A;/elsewhere\r\nB;/b\r\n", [](TCompanyList& l) { l.Row(1).Name = "A2"; },
       TCompanyListSave::ChangedElsewhere, "A;/elsewhere\r\nB;/b\r\n"},
      {"the other removed row 1, this one moved row 2 up", "B;/b\r\n", [](TCompanyList& l) { l.MoveUp(2); },
       TCompanyListSave::ChangedElsewhere, "B;/b\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteList(base);
    TCompanyList list = Loaded();
    c.edit(list);
    if (c.other.empty()) std::filesystem::remove(program_ / "USERDRV.INI");
    else WriteList(c.other);
    EXPECT_EQ(list.SaveCompanyList().Outcome, c.outcome);
    EXPECT_EQ(List(), c.file);
  }
}

// A list that cannot be written (a folder in its place, the read-only attribute) is left as it is,
// and the save says why.
TEST_F(CompanyList, AListThatCannotBeWrittenIsLeftAndTheSaveSaysWhy) {
  WriteList("A;/a\r\n");
  TCompanyList list = Loaded();
  list.Row(1).Name = "B";
  chmod((program_ / "USERDRV.INI").c_str(), 0444);
  TCompanyListSave save = list.SaveCompanyList();
  EXPECT_EQ(save.Outcome, TCompanyListSave::Failed);
  EXPECT_EQ(save.Result, 5);
  EXPECT_EQ(List(), "A;/a\r\n");
  std::filesystem::remove(program_ / "USERDRV.INI");
  std::filesystem::create_directory(program_ / "USERDRV.INI");
  save = list.SaveCompanyList();
  EXPECT_EQ(save.Outcome, TCompanyListSave::Failed);
  EXPECT_EQ(save.Result, 5);
}

}  // namespace
