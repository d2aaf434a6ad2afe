// The file devices on small pages of saved texts: the bytes of the text file in each format, the
// file device's errors and its file name and type while busy, the archive file and its reader.
#include "report/output/file_devices/rp_text_file_device.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include <algorithm>
#include <cmath>
#include <memory>

#include <string>
#include <vector>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/components/classes_errors.h"
#include "platform/classes/streams/file_stream.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/lists/string_list.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/window_classes/edit/edit_units.h"
#include "platform/core/runtime/units.h"
#include "platform/os/files/file_ops.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "report/core/printables/rp_font.h"
#include "report/core/hooks/rp_device_classes.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_units.h"
#include "report/output/file_devices/rp_archive_device.h"
#include "report/output/file_devices/rp_archive_file.h"
#include "report/output/file_devices/rp_character_rows.h"
#include "report/output/file_devices/rp_file_devices_unit.h"
#include "report/output/file_devices/rp_report_text_file_device.h"
#include "report/output/outline/rp_outline_draw_command.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "tests/support/os/file_size_limit.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/report/test_pages.h"

namespace {

struct SavedText {
  Integer Band;
  Integer Field;
  std::string Text;
  Integer SaveLength = 0;
  TAlignment Alignment = taLeftJustify;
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
    text->SetPage(page.get());
  }
  return page;
}

class FileDevicesTest : public ::testing::Test {
 protected:
  FileDevicesTest() { StartPageUnits(); }

  // Runs one job of Device over Pages into the file "out.txt" and answers its bytes.
  std::string RunJob(TrpTextFileOutputDevice& Device, const std::vector<PagePtr>& Pages) {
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

TEST_F(FileDevicesTest, CommaFormatQuotesFieldsWithCommasBlanksOrALeadingQuote) {
  struct Case {
    TrpFileType Type;
    std::string Field;
    std::string Written;
  } cases[] = {
      {ftComma, "x y", "\"x y\""},
      {ftComma, "1,5", "\"1,5\""},
      {ftComma, "Hex \"M8\" Bolt", "\"Hex \"\"M8\"\" Bolt\""},   // inner quotes doubled
      {ftComma, "a\"b", "a\"b"},                                 // unquoted fields stay as they are
      {ftComma, "\"M8\"", "\"\"\"M8\"\"\""},                         // but one that begins with a quote
      {ftTab, "x y", "x y"},
      {ftTab, "1,5", "1,5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunTextFile(c.Type, OnePage({{1, 1, "k"}, {1, 2, c.Field}})), (c.Type == ftComma ? "k," : "k\t") + c.Written)
        << c.Field;
  }
}

TEST_F(FileDevicesTest, FixedLengthPadsAndCutsWithoutDelimiters) {
  const auto pages = OnePage({{1, 1, "ab", 5, taRightJustify}, {1, 2, "abcdefg", 5}, {1, 3, "c", 3, taCenter}, {2, 1, "x", 2}});
  EXPECT_EQ(RunTextFile(ftFixedLength, pages), "   ababcde c \r\nx ");
}

// A fixed-length field that cuts a number of its text holds the fill mark in the number's place,
// beside the words it holds ("Net 1,234,56" read as another amount); where the page shows the mark
// the field shows it too, fitted to its length; the comma file writes the whole text.
TEST_F(FileDevicesTest, AFixedLengthFieldShowsTheFillMarkWhereItCutsANumber) {
  const struct {
    const char* what;
    std::string text, hidden;
    Integer length;
    std::string field;
  } cases[] = {
      {"a number cut", "1,234.50", "", 5, "#####"},
      {"a word and its number cut", "Net 1,234.50", "", 8, "Net ####"},
      {"words after the number", "Net 1,234.50 only", "", 10, "Net ######"},
      {"only words cut", "1,234.50 baht only", "", 12, "1,234.50 bah"},
      {"a hyphen is no sign", "SO-1,250.00", "", 6, "SO-###"},
      {"the page's mark", "Net ######", "Net 1,234,567.89", 9, "Net #####"},
      {"the page's mark alone", "####", "1,234,567.89", 6, "######"},
      {"fits", "Net 1,234.50", "", 14, "Net 1,234.50  "},
  };
  for (const auto& c : cases) {
    const auto pages = OnePage({{1, 1, c.text, c.length}});
    if (!c.hidden.empty()) static_cast<TrpDrawText*>(pages[0]->GetDrawCommands(0))->SetHiddenNumber(c.hidden);
    EXPECT_EQ(RunTextFile(ftFixedLength, pages), c.field) << c.what;
    const std::string whole = c.hidden.empty() ? c.text : c.hidden;
    EXPECT_EQ(RunTextFile(ftComma, pages), whole.find_first_of(", ") == std::string::npos ? whole : '"' + whole + '"')
        << c.what;
  }
}

TEST_F(FileDevicesTest, CustomFormatWritesOnlyWhatTheHandlerBuilds) {
  TrpTextFileOutputDevice device(nullptr);
  device.SetFileType(ftCustom);
  std::vector<std::string> positions;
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
  EXPECT_EQ(positions, (std::vector<std::string>{"00F---fp", "10F-EP--", "01--E-fp", "02-LEPf-"}));
  EXPECT_EQ(device.LineNo(), 0);   // cleared at the end of the job
}

TEST_F(FileDevicesTest, PagesWithoutSavedTextsWriteNothing) {
  std::vector<PagePtr> pages;
  pages.push_back(SavedTextPage(1, 3, {}));
  pages.push_back(SavedTextPage(2, 3, {{1, 1, "a"}}));
  pages.push_back(SavedTextPage(3, 3, {{1, 1, "b", 0, taLeftJustify, false}}));
  EXPECT_EQ(RunTextFile(ftComma, pages), "a\r\n");   // the last page saved nothing: the line end stays
}

// A job that saves no field at all (no pages, or no text taking part in text export) leaves no empty
// file: it is deleted and the end of the job says why.
TEST_F(FileDevicesTest, AJobThatSavesNothingLeavesNoFileAndSaysSo) {
  std::vector<PagePtr> unsaved, none;
  unsaved.push_back(SavedTextPage(1, 1, {{1, 1, "b", 0, taLeftJustify, false}}));
  for (const std::vector<PagePtr>* pages : {&unsaved, &none}) {
    TrpTextFileOutputDevice device(nullptr);
    const std::string name = folder_ / "out.txt";
    try {
      RunJob(device, *pages);
      FAIL() << "no error";
    } catch (const EPrintError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Nothing was saved to " + name + ":", 0), 0u) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(name));
    EXPECT_FALSE(device.JobRunning());
  }
}

// A name that cannot be written is refused as the job starts, with the reason, and nothing is made.
TEST_F(FileDevicesTest, AnUnwritablePathRaisesUnableToOpenWithTheReason) {
  WriteRawFile(folder_ / "afile", "kept");
  const struct {
    std::string name, reason;
  } cases[] = {
      {folder_ / "missing/out.txt", "No such file or directory"},
      {folder_.Path(), "it is a folder"},
      {folder_ / "afile/out.txt", folder_ / "afile is not a folder"},
  };
  for (const auto& c : cases) {
    TrpTextFileOutputDevice device(nullptr);
    device.SetFileName(c.name);
    try {
      device.StartJob();
      ADD_FAILURE() << "no error for " << c.name;
    } catch (const EPrintError& e) {
      EXPECT_EQ(std::string(e.what()), "Unable to open file: " + c.name + ". " + c.reason + ".");
    }
    EXPECT_FALSE(device.JobRunning());
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1);
  EXPECT_EQ(ReadRawFile(folder_ / "afile"), "kept");
}

// Each file device, fresh, with the page that fills more than a few dozen bytes of its file.
struct FileDeviceCase {
  const char* Name;
  std::unique_ptr<TrpFileDevice> (*Make)();
};
const FileDeviceCase kFileDevices[] = {
    {"text", [] { return std::unique_ptr<TrpFileDevice>(std::make_unique<TrpTextFileOutputDevice>(nullptr)); }},
    {"report text", [] { return std::unique_ptr<TrpFileDevice>(std::make_unique<TrpReportTextFileDevice>(nullptr)); }},
    {"archive", [] { return std::unique_ptr<TrpFileDevice>(std::make_unique<TrpArchiveOutputDevice>(nullptr)); }},
};
PagePtr LongTextPage() { return SavedTextPage(1, 2, {{1, 1, std::string(200, 'x')}}); }
std::string ArchiveTempFile(TrpFileDevice& Device) {
  auto* archive = dynamic_cast<TrpArchiveOutputDevice*>(&Device);
  return archive != nullptr ? archive->TempFileName() : std::string();
}

// A write the file does not take whole (a file size limit here, as a full disk) ends the job: the
// error names the file and the cause, and neither the new file nor an archive's page file is left;
// an older file of the name stays as it was; the job's end then writes nothing.
TEST_F(FileDevicesTest, AFailedWriteNamesFileAndCauseAndLeavesNoFile) {
  const std::string name = folder_ / "out.x";
  for (const FileDeviceCase& c : kFileDevices)
  for (const char* older : {"", "last month's report"}) {
    SCOPED_TRACE(std::string(c.Name) + (*older != '\0' ? " over an older file" : ""));
    if (*older != '\0') WriteRawFile(name, older);
    const std::unique_ptr<TrpFileDevice> device = c.Make();
    device->SetFileName(name);
    std::string temp;
    {
      const FileSizeLimit limit(64);
      device->StartJob();
      temp = ArchiveTempFile(*device);
      const PagePtr page = LongTextPage();
      try {
        device->ReceivePage(page.get());
        ADD_FAILURE() << "no error";
      } catch (const EWriteError& e) {
        EXPECT_TRUE(e.Message().starts_with("Unable to write " + name)) << e.Message();
        EXPECT_TRUE(e.Message().ends_with(": File too large")) << e.Message();
      }
    }
    EXPECT_FALSE(device->JobRunning());
    device->EndJob();
    if (*older == '\0') EXPECT_FALSE(std::filesystem::exists(name));
    else EXPECT_EQ(ReadRawFile(name), older);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), *older == '\0' ? 0 : 1);
    EXPECT_TRUE(temp.empty() || !std::filesystem::exists(temp)) << temp;
    std::filesystem::remove(name);
  }
}

// The descriptor this process holds open on a file of Folder; -1 when none.
int OpenDescriptorIn(const std::filesystem::path& Folder) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    if (std::filesystem::read_symlink(entry.path(), error).parent_path() == Folder) return std::stoi(entry.path().filename());
  }
  return -1;
}

// A file whose close fails at the end of the job (the system may report a failed write only there:
// a full disk, a network file; here its descriptor closed behind the device's back) is not whole:
// the job's end raises naming the file and the cause, and the file goes.
TEST_F(FileDevicesTest, AFailedCloseAtTheJobsEndNamesFileAndCauseAndLeavesNoFile) {
  const std::string name = folder_ / "out.txt";
  TrpTextFileOutputDevice device(nullptr);
  device.SetFileName(name);
  device.StartJob();
  const PagePtr page = SavedTextPage(1, 1, {{1, 1, "abc"}});
  device.ReceivePage(page.get());
  const int fd = OpenDescriptorIn(std::filesystem::canonical(folder_.Path()));
  ASSERT_GE(fd, 0);
  ASSERT_EQ(close(fd), 0);
  try {
    device.EndJob();
    ADD_FAILURE() << "no error";
  } catch (const EWriteError& e) {
    EXPECT_EQ(e.Message(), "Unable to write " + name + ": Bad file descriptor");
  }
  EXPECT_FALSE(device.JobRunning());
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
}

// Freed while its job runs, a device finishes nothing: the unfinished file (and page file) goes.
TEST_F(FileDevicesTest, ADeviceFreedWhileItsJobRunsLeavesNoFile) {
  const std::string name = folder_ / "out.x";
  for (const FileDeviceCase& c : kFileDevices) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<TrpFileDevice> device = c.Make();
    device->SetFileName(name);
    device->StartJob();
    const std::string temp = ArchiveTempFile(*device);
    const PagePtr page = LongTextPage();
    device->ReceivePage(page.get());
    device.reset();
    EXPECT_FALSE(std::filesystem::exists(name));
    EXPECT_TRUE(temp.empty() || !std::filesystem::exists(temp)) << temp;
  }
}

// Takes one byte less than it is given.
class ShortWriteStream : public TMemoryStream {
 public:
  Integer Write(const void* Buffer, Integer Count) override {
    return Count == 0 ? 0 : TMemoryStream::Write(Buffer, Count - 1);
  }
};

TEST_F(FileDevicesTest, AShortWriteRaisesAWriteErrorSayingHowMuchWasTaken) {
  TrpTextFileOutputDevice device(nullptr);
  ShortWriteStream stream;
  device.SetOutputStream(&stream);
  device.StartJob();
  auto page = SavedTextPage(1, 1, {{1, 1, "abc"}});
  try {
    device.ReceivePage(page.get());
    ADD_FAILURE() << "no error";
  } catch (const EWriteError& e) {
    EXPECT_EQ(e.Message(), "Unable to write the output stream: it took 2 of 3 bytes");
  }
  EXPECT_FALSE(device.JobRunning());
}

TEST_F(FileDevicesTest, NameAndTypeHoldWhileBusyAndASecondJobStartsTheFileAnew) {
  TrpTextFileOutputDevice device(nullptr);
  const std::string name = folder_ / "out.txt";
  device.SetFileName(name);
  device.StartJob();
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
  EXPECT_EQ(ReadRawFile(name), "c");
}

// Runs the archive device over pages 1..Count (those of Request) into "out.raf"; answers the file's
// bytes.  Every page holds a text naming it and an outline command.
class ArchiveDeviceTest : public FileDevicesTest {
 protected:
  ArchiveDeviceTest() { RegisterClass(TrpOutlineDrawCommand::StaticClass()); }

  PagePtr ArchivePage(Integer No, Integer Count) {
    PagePtr page = SavedTextPage(No, Count, {{1, 1, "page " + std::to_string(No)}});
    NewObject<TrpOutlineDrawCommand>(nullptr)->SetPage(page.get());
    return page;
  }
  std::string RunArchive(Integer Count, const std::string& PageList = {}) {
    TrpArchiveOutputDevice device(nullptr);
    if (!PageList.empty()) {
      device.PageRequest()->SetPageSetting(psPageList);
      device.PageRequest()->PageList()->SetCommaText(PageList);
    }
    device.SetFileName(path_);
    device.StartJob();
    for (Integer no = 1; no <= Count; ++no) {
      sent_.push_back(ArchivePage(no, Count));
      device.ReceivePage(sent_.back().get());
    }
    device.EndJob();
    return ReadRawFile(path_);
  }

  const std::string path_ = folder_ / "out.raf";
  std::vector<PagePtr> sent_;
};

TEST_F(ArchiveDeviceTest, PagesFollowTheirIndexAndReadBackEqual) {
  const std::string bytes = RunArchive(3);
  TFileStream file(path_, fmOpenRead);
  TrpArchiveReader reader(&file);
  ASSERT_EQ(reader.PageDataStart(), 28);
  ASSERT_EQ(reader.PageCount(), 3);
  for (Integer i = 0; i < 3; ++i) {
    const TrpArchiveIndexEntry& entry = reader.Entry(i);
    EXPECT_EQ(entry.AbsolutePageNo, i + 1);
    EXPECT_EQ(bytes.substr(28 + entry.PageOffset, 4), "TPF0");
    PagePtr read = MakeTestPage(0, 0);
    reader.ReadPage(i, read.get());
    // Each page stream ends where the next begins (or at the end of the file).
    EXPECT_EQ(file.Position(), i < 2 ? 28 + reader.Entry(i + 1).PageOffset : static_cast<Int64>(bytes.size()));
    const TrpPage* sent = sent_[i].get();
    EXPECT_EQ(read->AbsolutePageNo(), sent->AbsolutePageNo());
    ASSERT_EQ(read->GetDrawCommandCount(), sent->GetDrawCommandCount());
    for (Integer c = 0; c < sent->GetDrawCommandCount(); ++c)
      EXPECT_TRUE(read->GetDrawCommands(c)->IsEqual(sent->GetDrawCommands(c))) << "page " << i + 1 << " command " << c;
    EXPECT_EQ(read->GetOutlineDrawCommand() != nullptr, i == 2);   // only the last page keeps the outline
  }
}

TEST_F(ArchiveDeviceTest, APageListKeepsAbsoluteNumbersAndNoPageLeavesFourBytes) {
  RunArchive(3, "2,3");
  {
    TFileStream file(path_, fmOpenRead);
    TrpArchiveReader reader(&file);
    ASSERT_EQ(reader.PageCount(), 2);
    EXPECT_EQ(reader.Entry(0).AbsolutePageNo, 2);
    EXPECT_EQ(reader.Entry(1).AbsolutePageNo, 3);
    EXPECT_GT(reader.Entry(1).PageOffset, 0);
  }

  EXPECT_EQ(RunArchive(0), EncodeArchiveInteger(4));
}

TEST_F(ArchiveDeviceTest, AFailedWriteRaisesAndRemovesTheTemporaryFile) {
  TrpArchiveOutputDevice device(nullptr);
  ShortWriteStream stream;
  device.SetOutputStream(&stream);
  device.StartJob();
  const std::string temp = device.TempFileName();
  ASSERT_TRUE(FileExists(temp));
  auto page = ArchivePage(1, 1);
  EXPECT_THROW(device.ReceivePage(page.get()), EWriteError);
  EXPECT_FALSE(FileExists(temp));
  EXPECT_FALSE(device.JobRunning());
}

// The page file is copied whole at the end or the job fails: one that reads short (cut behind the
// device's back) names itself and how much it gave, and neither file is left.
TEST_F(ArchiveDeviceTest, APageFileThatReadsShortFailsTheJobAndLeavesNoFiles) {
  TrpArchiveOutputDevice device(nullptr);
  device.SetFileName(path_);
  device.StartJob();
  const std::string temp = device.TempFileName();
  std::vector<PagePtr> pages;
  for (Integer no = 1; no <= 2; ++no) {
    pages.push_back(ArchivePage(no, 2));
    device.ReceivePage(pages.back().get());
  }
  const auto written = std::filesystem::file_size(temp);
  std::filesystem::resize_file(temp, written - 10);
  try {
    device.EndJob();
    ADD_FAILURE() << "no error";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), "Unable to read " + path_ + " (its pages' temporary file " + temp + "): it gave " +
                               std::to_string(written - 10) + " of " + std::to_string(written) + " bytes");
  }
  EXPECT_FALSE(FileExists(temp));
  EXPECT_FALSE(FileExists(path_));
}

TEST_F(ArchiveDeviceTest, ACancelledJobLeavesNoFiles) {
  TrpArchiveOutputDevice device(nullptr);
  device.SetFileName(path_);
  device.StartJob();
  const std::string temp = device.TempFileName();
  auto page = ArchivePage(1, 2);
  device.ReceivePage(page.get());
  device.CancelJob();
  EXPECT_FALSE(FileExists(temp));
  EXPECT_FALSE(FileExists(path_));
}

TEST_F(ArchiveDeviceTest, TheReaderRefusesABrokenIndex) {
  auto entry = [](std::int32_t Offset) { return EncodeArchiveIndexEntry({Offset, 1}); };
  const std::string data(16, 'x');
  struct Case {
    std::string Bytes;
    const char* Cause;
  } cases[] = {
      {std::string("\x04\0", 2), "it is shorter than 4 bytes"},
      {EncodeArchiveInteger(3) + data, "PageDataStart 3 is below 4"},
      {EncodeArchiveInteger(8) + data, "PageDataStart 8 is not 4 + 8 x N"},
      {EncodeArchiveInteger(20) + entry(0), "PageDataStart 20 is past the end of its 12 bytes"},
      {EncodeArchiveInteger(12) + entry(2) + data, "page 1 of the index starts at 2, not after the page before it"},
      {EncodeArchiveInteger(20) + entry(0) + entry(0) + data,
       "page 2 of the index starts at 0, not after the page before it"},
      {EncodeArchiveInteger(20) + entry(0) + entry(16) + data,
       "page 2 of the index starts at 16, but the page data holds 16 bytes: the file is cut short"},
  };
  for (const Case& c : cases) {
    TMemoryStream stream;
    stream.WriteBuffer(c.Bytes.data(), static_cast<Integer>(c.Bytes.size()));
    try {
      TrpArchiveReader reader(&stream, "old.raf");
      ADD_FAILURE() << "read: " << c.Cause;
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), std::string("old.raf is not a report archive: ") + c.Cause);
    }
  }
  TMemoryStream empty;
  const std::string none = EncodeArchiveInteger(4);
  empty.WriteBuffer(none.data(), 4);
  EXPECT_EQ(TrpArchiveReader(&empty).PageCount(), 0);
}

// The character cell of Courier New at Size points on the screen, in thousandths of mm.
struct ReportTextCell {
  Integer Width;
  Integer Height;
};
ReportTextCell CourierCell(Integer Size) {
  TBitmap bitmap;
  bitmap.Canvas()->Font()->SetName("Courier New");
  bitmap.Canvas()->Font()->SetSize(Size);
  auto units = [](Integer Pixels, Integer Axis) {
    return static_cast<Integer>(std::lround(ScreenPixelsToUnits(Pixels, utMMThousandths, Axis, nullptr)));
  };
  return {units(bitmap.Canvas()->TextWidth("0"), 0), units(bitmap.Canvas()->TextHeight("0"), 1)};
}

class ReportTextDeviceTest : public FileDevicesTest {
 protected:
  // A page of Columns x Lines cells of Courier New 8 (or of Cell).
  PagePtr GridPage(Integer No, Integer Count, Integer Columns, Integer Lines, ReportTextCell Cell = CourierCell(8)) {
    PagePtr page = MakeTestPage(No, Count);
    page->GetPageDef()->SetmmWidth(Columns * Cell.Width);
    page->GetPageDef()->SetmmHeight(Lines * Cell.Height);
    return page;
  }
  // A text at Row and Column (from 1) of the 8-point grid, Cells wide.
  TrpDrawText* Put(TrpPage* Page, Integer Row, Integer Column, const std::string& Text, Integer Cells = 0,
                   bool AutoSize = false, const std::string& Font = "Courier New", Integer Size = 8) {
    const ReportTextCell cell = CourierCell(8);
    auto* text = NewObject<TrpDrawText>(nullptr);
    text->SetText(Text);
    text->Font()->SetName(Font);
    text->Font()->SetSize(Size);
    text->SetLeft((Column - 1) * cell.Width);
    text->SetTop((Row - 1) * cell.Height);
    text->SetWidth(Cells * cell.Width);
    text->SetAutoSize(AutoSize);
    text->SetPage(Page);
    return text;
  }
  std::string Run(TrpReportTextFileDevice& Device, const std::vector<PagePtr>& Pages) {
    Device.SetFileName(folder_ / "out.txt");
    Device.StartJob();
    for (const PagePtr& page : Pages) Device.ReceivePage(page.get());
    Device.EndJob();
    return ReadRawFile(folder_ / "out.txt");
  }
};

TEST_F(ReportTextDeviceTest, TheFirstTextsFontChoosesTheGrid) {
  struct Case {
    Integer FontSize;
    Integer GridSize;
  } cases[] = {{6, 8}, {8, 8}, {10, 10}, {20, 12}};
  for (const Case& c : cases) {
    const ReportTextCell grid = CourierCell(c.GridSize);
    std::vector<PagePtr> pages;
    pages.push_back(MakeTestPage(1, 1));
    pages[0]->GetPageDef()->SetmmWidth(100000);
    pages[0]->GetPageDef()->SetmmHeight(150000);
    Put(pages[0].get(), 1, 1, "x", 0, false, "Courier New", c.FontSize);
    TrpReportTextFileDevice device(nullptr);
    Run(device, pages);
    EXPECT_EQ(device.CharsPerLine(), 100000 / grid.Width) << c.FontSize;
    EXPECT_EQ(device.LinesPerPage(), 150000 / grid.Height) << c.FontSize;
  }
}

TEST_F(ReportTextDeviceTest, TextsLandOnTheirCellsAndKeepEveryCharacter) {
  std::vector<PagePtr> pages;
  pages.push_back(GridPage(1, 1, 20, 5));
  TrpPage* page = pages[0].get();
  Put(page, 1, 3, "ab");               // width 0: one cell, one row: "b" has no room
  Put(page, 1, 6, "xyz", 0, true);     // auto-sized: the whole text
  Put(page, 1, 7, "Q");                // later on the row: moves past the characters it would cover, a blank after them
  Put(page, 2, 1, "mid", 2);
  Put(page, 0, 1, "above");            // a row above the first: left out alone
  Put(page, 5, 2, "end", 2);           // its Top of five digits sorts after the negative one
  TrpReportTextFileDevice device(nullptr);
  EXPECT_EQ(Run(device, pages), "  a  xyz Q\r\nmid\r\n\r\n\r\n end");
  EXPECT_EQ(device.UnplacedTexts(), (std::vector<std::string>{"page 1: above", "page 1: b"}));
}

// Right-aligned amounts whose boxes meet: the field of each reaches one cell into the next box, and
// a blank always stands between two texts (fault: "47,904.6412,345.67" read as one number).
TEST_F(ReportTextDeviceTest, AmountsSideBySideKeepEveryDigit) {
  struct Case {
    std::string left, right, line;
  } cases[] = {
      {"47,904.64", "1,234.56", "47,904.64 1,234.56"},     // it would start right after the last digit
      {"47,904.64", "12,345.67", "47,904.64 12,345.67"},   // its first digit would cover it
      {"904.64", "5.00", "   904.64    5.00"},
  };
  for (const Case& c : cases) {
    std::vector<PagePtr> pages;
    pages.push_back(GridPage(1, 1, 30, 1));
    Put(pages[0].get(), 1, 1, c.left, 8)->SetAlignment(taRightJustify);
    Put(pages[0].get(), 1, 9, c.right, 8)->SetAlignment(taRightJustify);
    TrpReportTextFileDevice device(nullptr);
    EXPECT_EQ(Run(device, pages), c.line) << c.left << " " << c.right;
    EXPECT_TRUE(device.UnplacedTexts().empty());
  }
}

// Thai marks above and below take no column; a text wider than its box goes on in its next rows,
// cut between words (never after a leading vowel); what no row holds is named, and a number no
// row holds whole shows the fill mark across its field.
TEST_F(ReportTextDeviceTest, ThaiTextsAndMemosKeepEveryCodePointByDisplayColumn) {
  const ReportTextCell cell = CourierCell(8);
  const std::string tax("ภาษีเงินได้หัก ณ ที่จ่าย"_cp874);             // 18 columns, 24 code points
  // A memo's lines as the layout fitted them to its box: 11 and 9 columns of its 12.
  const std::vector<std::string> memo{std::string("สามสิบเจ็ดบาท"_cp874), std::string("ถ้วน 10330"_cp874)};
  std::vector<PagePtr> pages;
  pages.push_back(GridPage(1, 1, 40, 12));
  TrpPage* page = pages[0].get();
  Put(page, 1, 1, tax, 30);
  Put(page, 1, 32, "X");                                   // after the Thai text: at display column 32
  TrpDrawText* narrow = Put(page, 3, 1, tax, 9);           // 10 columns, three rows
  narrow->SetHeight(3 * cell.Height);
  TrpDrawText* lines = Put(page, 7, 1, "", 11);            // a memo's lines, 12 columns, five rows
  lines->SetHeight(5 * cell.Height);
  TStringList wrapped;
  for (const std::string& line : memo) wrapped.Add(line);
  lines->SetWrappedText(&wrapped);
  lines->SetIsMemo(true);
  TrpDrawText* cut = Put(page, 12, 1, "abcdefghij", 3);    // one row left on the page
  cut->SetHeight(3 * cell.Height);
  TrpDrawText* number = Put(page, 12, 20, "1234567890", 3);   // a number there shows whole or not at all
  number->SetHeight(3 * cell.Height);
  TrpReportTextFileDevice device(nullptr);
  const std::string file = Run(device, pages);
  std::vector<std::string> rows;
  for (std::size_t at = 0; at <= file.size();) {
    const std::size_t end = std::min(file.find("\r\n", at), file.size());
    rows.push_back(file.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(rows.size(), 12u);
  const auto columns = [](const std::string& Text) { return static_cast<Integer>(TextColumns(Text).size()); };
  EXPECT_EQ(rows[0], tax + std::string(31 - columns(tax), ' ') + "X") << "columns as a reader counts them";
  const auto joinedRows = [&](std::size_t From, std::size_t To, Integer Columns) {
    std::string joined;
    for (std::size_t row = From; row < To; ++row) {
      EXPECT_LE(columns(rows[row]), Columns) << row;
      if (!rows[row].empty()) {
        EXPECT_FALSE(edit::IsLeadingVowel(static_cast<unsigned char>(rows[row].back()))) << "row " << row;
      }
      joined += rows[row];
    }
    return joined;
  };
  const auto withoutBlanks = [](std::string Text) {
    Text.erase(std::remove(Text.begin(), Text.end(), ' '), Text.end());
    return Text;
  };
  EXPECT_EQ(withoutBlanks(joinedRows(2, 5, 10)), withoutBlanks(tax)) << "every code point, in order";
  std::string memoText;
  for (const std::string& line : memo) memoText += line;
  EXPECT_EQ(withoutBlanks(joinedRows(6, 11, 12)), withoutBlanks(memoText));
  EXPECT_EQ(rows[6], memo[0]);
  EXPECT_EQ(rows[7], memo[1]);
  EXPECT_EQ(rows[11], "abcd" + std::string(15, ' ') + "####");
  EXPECT_EQ(device.UnplacedTexts(), (std::vector<std::string>{"page 1: efghij", "page 1: 1234567890"}));
}

// A text with words shows the fill mark where the page shows it, fitted to its field's columns
// beside the words the page kept (a wrapped text on its last line), and where its field cuts its
// number; a cut among its words keeps the words' cut (named with what no row holds).
TEST_F(ReportTextDeviceTest, ATextWithWordsShowsTheFillMarkInItsNumbersPlace) {
  const struct {
    const char* what;
    std::vector<std::string> lines;   // several: a wrapped text's
    std::string hidden;
    std::string row;                  // its one row of 10 columns (11 with the field's one more)
    std::vector<std::string> unplaced;
    TAlignment alignment = taLeftJustify;
  } cases[] = {
      {"the page's mark, refitted", {"Net ##"}, "Net 1,234,567.89", "Net #######", {}},
      {"the page's mark after a Thai word", {"ยอด ####"}, "ยอด 1,234,567.89", "ยอด #######", {}},
      {"a wrapped text's last line", {"Total", "due ##"}, "Total due 1,234,567.89", "Total", {}},
      {"the field cuts the number", {"Net 1,234,567.89"}, "", "Net #######", {"page 1: Net 1,234,567.89"}},
      {"the field cuts the words", {"Sum 12 of the year"}, "", "Sum 12 of", {"page 1: the year"}},
      // Aligned right, the row shows the line's end as the page does: cut from its start, the amount
      // was left out and "Net" shown.
      {"the field cuts a right-aligned line's words", {"Net 45,000.00"}, "", "t 45,000.00", {"page 1: Ne"},
       taRightJustify},
  };
  for (const auto& c : cases) {
    std::vector<PagePtr> pages;
    pages.push_back(GridPage(1, 1, 30, 3));
    TrpDrawText* text = Put(pages[0].get(), 1, 1, Utf8ToCp874(c.lines[0]), 10);
    text->SetAlignment(c.alignment);
    if (c.lines.size() > 1) {
      TStringList wrapped;
      for (const std::string& line : c.lines) wrapped.Add(Utf8ToCp874(line));
      text->SetWrappedText(&wrapped);
      text->SetWordWrap(true);
      text->SetHeight(3 * CourierCell(8).Height);
    }
    text->SetHiddenNumber(Utf8ToCp874(c.hidden));
    TrpReportTextFileDevice device(nullptr);
    const std::string file = Run(device, pages);
    EXPECT_EQ(Trim(file.substr(0, file.find("\r\n"))), Utf8ToCp874(c.row)) << c.what;
    if (c.lines.size() > 1) {
      EXPECT_NE(file.find("due #######"), std::string::npos) << c.what << ": " << file;
    }
    EXPECT_EQ(device.UnplacedTexts(), c.unplaced) << c.what;
  }
}

// A number its box shows whole while it clips the words beside it shows whole in its field too:
// the grid of a font wider than Courier New's 8 points gave "-100.00 baht" in a box of 10 mm a
// field of six columns, and the file read "# baht" where the page showed the amount.
TEST_F(ReportTextDeviceTest, ANumberShownBesideClippedWordsShowsWholeInItsField) {
  const struct {
    const char* text;
    Integer width;   // thousandths of a mm
    TAlignment alignment;
    const char* number;
  } cases[] = {
      {"-100.00 baht", 10000, taLeftJustify, "-100.00"},
      {"Net 45,000.00", 14000, taRightJustify, "45,000.00"},
  };
  for (const auto& c : cases) {
    std::vector<PagePtr> pages;
    pages.push_back(GridPage(1, 1, 60, 2));
    auto* text = NewObject<TrpDrawText>(nullptr);   // in the report's own font
    text->SetText(c.text);
    text->SetWidth(c.width);
    text->SetAlignment(c.alignment);
    text->SetPage(pages[0].get());
    TrpReportTextFileDevice device(nullptr);
    const std::string file = Run(device, pages);
    const std::string row = Trim(file.substr(0, file.find("\r\n")));
    EXPECT_NE(row.find(c.number), std::string::npos) << c.text << ": " << row;
    EXPECT_EQ(row.find('#'), std::string::npos) << c.text << ": " << row;
  }
}

// A large first text no longer takes the grid: a memo of small lines after it keeps each line.
TEST_F(ReportTextDeviceTest, ALargeTitleKeepsTheLinesOfASmallMemoApart) {
  std::vector<PagePtr> pages;
  pages.push_back(MakeTestPage(1, 1));
  pages[0]->GetPageDef()->SetmmWidth(100000);
  pages[0]->GetPageDef()->SetmmHeight(100000);
  Put(pages[0].get(), 1, 1, "PAYSLIP", 40, false, "Arial", 14);
  TrpDrawText* memo = Put(pages[0].get(), 5, 1, "", 40, false, "Arial", 7);
  memo->SetHeight(40000);
  memo->SetIsMemo(true);
  TStringList wrapped;
  for (const char* line : {"one thousand", "eight hundred", "baht, two", "satang", "paid on", "30/1/2569"})
    wrapped.Add(line);
  memo->SetWrappedText(&wrapped);
  TrpReportTextFileDevice device(nullptr);
  const std::string file = Run(device, pages);
  std::size_t at = file.find("PAYSLIP");
  for (const char* line : {"one thousand", "eight hundred", "baht, two", "satang", "paid on", "30/1/2569"}) {
    const std::size_t found = file.find(std::string(line) + "\r\n", at);
    ASSERT_NE(found, std::string::npos) << line << " in\n" << file;
    at = found;
  }
  EXPECT_TRUE(device.UnplacedTexts().empty());
}

TEST_F(ReportTextDeviceTest, EveryPageWithTextsHasItsLinesAndEmptyPagesNone) {
  std::vector<PagePtr> pages;
  pages.push_back(GridPage(1, 3, 10, 3));
  Put(pages[0].get(), 1, 1, "one", 2);
  pages.push_back(GridPage(2, 3, 10, 3));   // no texts
  pages.push_back(GridPage(3, 3, 10, 3));
  Put(pages[2].get(), 3, 1, "three", 4);
  TrpReportTextFileDevice device(nullptr);
  EXPECT_EQ(Run(device, pages), "one\r\n\r\n\r\n\r\n\r\nthree");
}

TEST_F(FileDevicesTest, TheUnitRegistersTheFileDevicesInOrderWithTheirTexts) {
  rpFilDevUnit.initialize();
  std::vector<TrpDeviceClassEntry> entries;
  GetDeviceClasses(entries);
  std::vector<std::string> names;
  for (const TrpDeviceClassEntry& entry : entries) names.push_back(entry.DeviceName);
  rpFilDevUnit.finalize();
  ASSERT_GE(names.size(), 3u);   // after any device another test left registered
  EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
            (std::vector<std::string>{"TextFile", "ReportTextFile", "ArchiveFile"}));
  EXPECT_EQ(GetDeviceClassByName("TextFile"), nullptr);

  TrpTextFileOutputDevice text(nullptr);
  TrpReportTextFileDevice reportText(nullptr);
  TrpArchiveOutputDevice archive(nullptr);
  EXPECT_EQ(text.Description(0), "Text File");
  EXPECT_EQ(reportText.Description(0), "Report Emulation Text File");
  EXPECT_EQ(archive.Description(0), "Archive File");
  EXPECT_EQ(reportText.FileFilter(), "Text files|*.TXT|All files|*.*");
  EXPECT_EQ(archive.DefaultExt(), "raf");
}

}  // namespace
