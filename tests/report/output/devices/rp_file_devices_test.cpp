// The file devices on small pages of saved texts: the bytes of the text file in each format, the
// file device's errors and its file name and type while busy.
#include "report/output/devices/rp_text_file_device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classes/classes_errors.h"
#include "platform/classes/memory_stream.h"
#include "report/core/types/rp_exceptions.h"
#include "report/output/pages/rp_draw_text.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/report/test_pages.h"

namespace {

// Band and Field end up as the save numbers that order the output: texts sharing a Band form one
// record, and Field places them within it. The tests fill this struct by position, so a new member
// belongs at the end with a default value.
struct SavedText {
  Integer Band;
  Integer Field;
  std::string Text;
  Integer SaveLength = 0;
  TAlignment Alignment = taLeftJustify;
  // Clears only the band's save flag; SavedTextPage leaves the component's flag set, so one
  // cleared flag is enough to keep a text out of the file.
  bool Saved = true;
};

// Page No of Count holding Texts in the order given.
PagePtr SavedTextPage(Integer No, Integer Count, const std::vector<SavedText>& Texts) {
  PagePtr page = MakeTestPage(No, Count);
  for (const SavedText& saved : Texts) {
    auto* text = NewObject<TrpDrawText>(nullptr);
    text->SetText(saved.Text);
    text->SetBandSave(saved.Saved);
    text->SetComponentSave(true);
    text->SetBandSaveNo(saved.Band);
    text->SetComponentSaveNo(saved.Field);
    text->SetSaveLength(saved.SaveLength);
    text->SetAlignment(saved.Alignment);
    // Puts the text into the page's command list, so the page keeps the order of Texts and any
    // sorting seen in the output is the device's work.
    text->SetPage(page.get());
  }
  return page;
}

class FileDevicesTest : public ::testing::Test {
 protected:
  FileDevicesTest() { StartPageUnits(); }

  // Runs one job of Device over Pages into the file "out.txt" and answers its bytes.
  std::string RunJob(TrpTextFileOutputDevice& Device, const std::vector<PagePtr>& Pages) {
    // The name has to be set before StartJob, because a busy device keeps the name it started
    // with. The file is read back only once EndJob has finished the job.
    Device.SetFileName(folder_ / "out.txt");
    Device.StartJob();
    for (const PagePtr& page : Pages) Device.ReceivePage(page.get());
    Device.EndJob();
    return ReadRawFile(folder_ / "out.txt");
  }
  std::string RunTextFile(TrpFileType Type, const std::vector<PagePtr>& Pages) {
    TrpTextFileOutputDevice device(nullptr);
    device.SetFileType(Type);
    return RunJob(device, Pages);
  }
  static std::vector<PagePtr> OnePage(const std::vector<SavedText>& Texts) {
    std::vector<PagePtr> pages;
    pages.push_back(SavedTextPage(1, 1, Texts));
    return pages;
  }

  TempFolder folder_;
};

TEST_F(FileDevicesTest, BandsBecomeRecordsInSaveOrderWithoutAFinalLineEnd) {
  // Given out of order, with band numbers that sort apart as text, and one text not saved.
  const auto pages = OnePage({{10, 2, "d"}, {2, 2, "b"}, {10, 1, "c"}, {2, 1, "a"}, {2, 3, "skip", 0, taLeftJustify, false}});
  EXPECT_EQ(RunTextFile(ftComma, pages), "a,b\r\nc,d");
  EXPECT_EQ(RunTextFile(ftTab, pages), "a\tb\r\nc\td");
}

TEST_F(FileDevicesTest, CommaFormatQuotesFieldsWithCommasOrBlanks) {
  struct Case {
    TrpFileType Type;
    std::string Field;
    std::string Written;
  } cases[] = {
      {ftComma, "x y", "\"x y\""},
      {ftComma, "1,5", "\"1,5\""},
      {ftComma, "Hex \"M8\" Bolt", "\"Hex \"\"M8\"\" Bolt\""},   // inner quotes doubled
      {ftComma, "a\"b", "a\"b"},                                 // unquoted fields stay as they are
      {ftTab, "x y", "x y"},
      {ftTab, "1,5", "1,5"},
  };
  for (const Case& c : cases) {
    // The plain field "k" goes first, so each case also shows the delimiter and that quoting is
    // decided field by field.
    EXPECT_EQ(RunTextFile(c.Type, OnePage({{1, 1, "k"}, {1, 2, c.Field}})), (c.Type == ftComma ? "k," : "k\t") + c.Written)
        << c.Field;
  }
}

TEST_F(FileDevicesTest, FixedLengthPadsAndCutsWithoutDelimiters) {
  const auto pages = OnePage({{1, 1, "ab", 5, taRightJustify}, {1, 2, "abcdefg", 5}, {1, 3, "c", 3, taCenter}, {2, 1, "x", 2}});
  // "ab" gets three blanks in front to fill 5, "abcdefg" is cut to "abcde", and "c" is centred in
  // 3 as " c ". Band 2 starts a new line, where "x" is filled up to 2.
  EXPECT_EQ(RunTextFile(ftFixedLength, pages), "   ababcde c \r\nx ");
}

TEST_F(FileDevicesTest, CustomFormatWritesOnlyWhatTheHandlerBuilds) {
  TrpTextFileOutputDevice device(nullptr);
  device.SetFileType(ftCustom);
  std::vector<std::string> positions;
  // Text comes in holding the field and goes out holding what is written; the device adds no
  // delimiter or line end of its own, so the handler's "|" is the only mark of a line's end.
  device.SaveTextHandler = [&](TObject*, TObject*, std::string& Text) {
    positions.push_back(std::to_string(device.ColumnNo()) + std::to_string(device.LineNo()) +
                        (device.FirstLineOfReport() ? "F" : "-") + (device.LastLineOfReport() ? "L" : "-") +
                        (device.EndOfLine() ? "E" : "-") + (device.LastFieldOfPage() ? "P" : "-") +
                        (device.FirstFieldOfLine() ? "f" : "-") + (device.FirstFieldOfPage() ? "p" : "-"));
    Text = "<" + Text + (device.EndOfLine() ? ">|" : ">");
  };
  std::vector<PagePtr> pages;
  pages.push_back(SavedTextPage(1, 2, {{1, 1, "a"}, {1, 2, "b"}}));
  pages.push_back(SavedTextPage(2, 2, {{1, 1, "c"}, {2, 1, "d"}}));
  EXPECT_EQ(RunJob(device, pages), "<a><b>|<c>|<d>|");
  // Column and line count from 0. The column restarts on each line, while the line number runs on
  // over the page break: "c", first on page 2, is "01". It is also the only field of its line,
  // hence both E and f.
  EXPECT_EQ(positions, (std::vector<std::string>{"00F---fp", "10F-EP--", "01--E-fp", "02-LEPf-"}));
  EXPECT_EQ(device.LineNo(), 0);   // cleared at the end of the job
}

TEST_F(FileDevicesTest, PagesWithoutSavedTextsWriteNothing) {
  std::vector<PagePtr> pages;
  pages.push_back(SavedTextPage(1, 3, {}));
  pages.push_back(SavedTextPage(2, 3, {{1, 1, "a"}}));
  pages.push_back(SavedTextPage(3, 3, {{1, 1, "b", 0, taLeftJustify, false}}));
  // Page 2 is not the last of 3, so its record gets a line end.
  EXPECT_EQ(RunTextFile(ftComma, pages), "a\r\n");   // the last page saved nothing: the line end stays
  EXPECT_EQ(RunTextFile(ftComma, {}), "");
}

TEST_F(FileDevicesTest, AnUnwritablePathRaisesUnableToOpen) {
  TrpTextFileOutputDevice device(nullptr);
  const std::string name = folder_ / "missing/out.txt";
  device.SetFileName(name);
  try {
    device.StartJob();
    FAIL() << "no error";
  } catch (const EPrintError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to open file: " + name + ".");
  }
}

// Takes one byte less than it is given.
class ShortWriteStream : public TMemoryStream {
 public:
  Integer Write(const void* Buffer, Integer Count) override {
    // A count of 0 is answered as it is, since taking one off would pass -1 on.
    return Count == 0 ? 0 : TMemoryStream::Write(Buffer, Count - 1);
  }
};

TEST_F(FileDevicesTest, AShortWriteRaisesStreamWriteError) {
  TrpTextFileOutputDevice device(nullptr);
  ShortWriteStream stream;
  device.SetOutputStream(&stream);
  device.StartJob();
  auto page = SavedTextPage(1, 1, {{1, 1, "a"}});
  EXPECT_THROW(device.ReceivePage(page.get()), EWriteError);
  // Ends the failed job while the stream still exists: stream is declared after device and is
  // therefore destroyed before it.
  device.CancelJob();
}

TEST_F(FileDevicesTest, NameAndTypeHoldWhileBusyAndASecondJobStartsTheFileAnew) {
  TrpTextFileOutputDevice device(nullptr);
  const std::string name = folder_ / "out.txt";
  device.SetFileName(name);
  device.StartJob();
  // Both setters are ignored during the job: the name stays, and the fields are still parted by a
  // comma, not a tab.
  device.SetFileName(folder_ / "other.txt");
  device.SetFileType(ftTab);
  auto page = SavedTextPage(1, 1, {{1, 1, "a"}, {1, 2, "b"}});
  device.ReceivePage(page.get());
  device.EndJob();
  EXPECT_EQ(device.FileName(), name);
  EXPECT_EQ(ReadRawFile(name), "a,b");

  device.StartJob();
  auto second = SavedTextPage(1, 1, {{1, 1, "c"}});
  device.ReceivePage(second.get());
  device.EndJob();
  // The second job replaces the content; appending would have given "a,bc".
  EXPECT_EQ(ReadRawFile(name), "c");
}

}  // namespace
