#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "tests/support/os/child_process.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/classic_files/classic_io.h"
#include "platform/os/files/file.h"
#include "platform/os/classic_files/text_file.h"
#include "platform/os/classic_files/typed_file.h"
#include "tests/support/os/temp_folder.h"

namespace {

constexpr Integer kRec = 4;

class ClassicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    IOResult();
    FileMode = 2;
    WriteRawFile(tmp / "recs.dat", "AAAABBBBCC");
    WriteRawFile(tmp / "lines.txt", "one\r\ntwo\n");
  }
  void TearDown() override { FileMode = 2; }
  TempFolder tmp;
};

// Every outcome an open and a first operation can have, as IOResult reports it.
TEST_F(ClassicFileTest, OutcomesOfTypedAndTextFiles) {
  // A child holds one file open without sharing: the program sees the "held" result, 255.
  ChildProcess holder([path = tmp / "held.dat"](Channel& ch) {
    WriteRawFile(path, "HELD");
    File f;
    ch.Send(f.Open(path, GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING));
    ch.Receive();
    return 0;
  });
  ASSERT_EQ(holder.Receive(), ERROR_SUCCESS);

  struct Case {
    const char* what;
    std::function<void()> run;
    Integer expected;
  };
  char rec[kRec];
  std::string line;
  TypedFile typed;
  TextFile text;
  const std::vector<Case> cases = {
      {"typed missing file", [&] { AssignFile(typed, tmp / "none.dat"); Reset(typed, kRec); }, 2},
      {"typed missing folder", [&] { AssignFile(typed, tmp / "none/x.dat"); Reset(typed, kRec); }, 3},
      {"typed held elsewhere", [&] { AssignFile(typed, tmp / "held.dat"); Reset(typed, kRec); }, 255},
      {"typed rewrite held", [&] { AssignFile(typed, tmp / "HELD.DAT"); Rewrite(typed, kRec); }, 255},
      {"typed read past end", [&] { AssignFile(typed, tmp / "recs.dat"); Reset(typed, kRec); Read(typed, rec); Read(typed, rec); Read(typed, rec); }, 100},
      {"typed not assigned", [&] { TypedFile fresh; Reset(fresh, kRec); }, 102},
      {"typed not open", [&] { TypedFile fresh; Read(fresh, rec); }, 103},
      {"typed bad file mode", [&] { FileMode = 3; AssignFile(typed, tmp / "recs.dat"); Reset(typed, kRec); }, 12},
      {"typed write on read", [&] { FileMode = 0; AssignFile(typed, tmp / "recs.dat"); Reset(typed, kRec); Write(typed, "XXXX"); }, 5},
      {"typed seek before start", [&] { AssignFile(typed, tmp / "recs.dat"); Reset(typed, kRec); Seek(typed, -1); }, 131},
      {"text missing file", [&] { AssignFile(text, tmp / "none.txt"); Reset(text); }, 2},
      {"text missing folder", [&] { AssignFile(text, tmp / "none/x.txt"); Append(text); }, 3},
      {"text held elsewhere", [&] { AssignFile(text, tmp / "held.dat"); Reset(text); }, 255},
      {"text read on output", [&] { AssignFile(text, tmp / "out.txt"); Rewrite(text); ReadLn(text, line); }, 104},
      {"text write on input", [&] { AssignFile(text, tmp / "lines.txt"); Reset(text); WriteLn(text, "x"); }, 105},
      {"text not assigned", [&] { TextFile fresh; Rewrite(fresh); }, 102},
      {"text close twice", [&] { AssignFile(text, tmp / "lines.txt"); Reset(text); CloseFile(text); CloseFile(text); }, 103},
      {"text size on output", [&] { AssignFile(text, tmp / "out.txt"); Rewrite(text); FileSize(text); }, 104},
      {"text size closed", [&] { TextFile fresh; FileSize(fresh); }, 103},
      {"text all fine", [&] { AssignFile(text, tmp / "lines.txt"); Reset(text); ReadLn(text, line); CloseFile(text); }, 0},
  };
  for (const Case& c : cases) {
    FileMode = 2;
    c.run();
    EXPECT_EQ(IOResult(), c.expected) << c.what;
    EXPECT_EQ(IOResult(), 0) << c.what;   // reading the result clears it
  }
  holder.Send(1);
  EXPECT_EQ(holder.Wait(), 0);
  EXPECT_EQ(ReadRawFile(tmp / "held.dat"), "HELD");
}

// The lines read, and what reading passed over: the line of the first CR that text follows on its
// line (two lines read as one) and of a Ctrl-Z that more than Ctrl-Z bytes follow (unread).
TEST_F(ClassicFileTest, TextLineEnds) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
    Int64 loneCR = 0;
    Int64 ctrlZCut = 0;
  };
  const Case cases[] = {
      {"one\r\ntwo\nthree", {"one", "two", "three"}},
      {"a\rb\r\n", {"ab"}, 1},
      {"a\n\n\r\nb", {"a", "", "", "b"}},
      {"top\r\n\x1A" "after\r\n", {"top"}, 0, 2},
      {"x\x1Ay", {"x"}, 0, 1},
      {"", {}},
      {"\r", {}},
      // CRs that part nothing: before CR LF, LF, the end, a final Ctrl-Z; a Ctrl-Z that only more
      // of them follow.
      {"a\r\r\nb\r\r\nc\r", {"a", "b", "c"}},
      {"a\r\r\x1A", {"a"}},
      {"a\r\n\x1A\x1A\x1A", {"a"}},
      // Nor one that line ends, blanks and tabs follow (an old editor's last line), but text after
      // them is cut.
      {"a\r\n\x1A\r\n", {"a"}},
      {"a\n\x1A \t\x1A\n\n", {"a"}},
      {"a\n\x1A\r\n b", {"a"}, 0, 2},
      // The first of several, counted by the LFs before it.
      {"a\nb\rc\nd\re\n", {"a", "bc", "de"}, 2},
      {std::string(5000, 'w') + "\nend", {std::string(5000, 'w'), "end"}},
      // A CR as the last byte of the first 4 KiB read, the line going on in the next read.
      {std::string(4095, 'v') + "\rv\x1A" "after", {std::string(4096, 'v')}, 1, 1},
      // A Ctrl-Z as the last byte of the first read: the next reads tell what follows it.
      {"r\n" + std::string(4093, 'v') + "\x1A" + std::string(9000, '\x1A') + "after", {"r", std::string(4093, 'v')}, 0, 2},
      // The same at the end of the second read, which asks for twice as much (reads grow to 64 KiB).
      {std::string(12287, 'v') + "\r\nw\r\n" + std::string(200000, 'x'),
       {std::string(12287, 'v'), "w", std::string(200000, 'x')}},
  };
  for (const Case& c : cases) {
    WriteRawFile(tmp / "t.txt", c.bytes);
    TextFile f;
    AssignFile(f, tmp / "t.txt");
    Reset(f);
    EXPECT_EQ(FileSize(f), Int64(c.bytes.size()));   // every byte, past a Ctrl-Z too
    std::vector<std::string> lines;
    std::string line;
    while (!Eof(f)) {
      ReadLn(f, line);
      lines.push_back(line);
    }
    EXPECT_EQ(FileSize(f), Int64(c.bytes.size()));
    EXPECT_EQ(LoneCRLine(f), c.loneCR) << c.bytes.substr(0, 20);
    EXPECT_EQ(CtrlZCutLine(f), c.ctrlZCut) << c.bytes.substr(0, 20);
    Reset(f);   // a new reading notes afresh
    EXPECT_EQ(LoneCRLine(f) + CtrlZCutLine(f), 0);
    CloseFile(f);
    EXPECT_EQ(IOResult(), 0);
    EXPECT_EQ(lines, c.lines) << c.bytes.substr(0, 20);
  }
}

TEST_F(ClassicFileTest, TextWritingEndsLinesWithCrLfAndAppendCutsAtCtrlZ) {
  {
    TextFile f;
    AssignFile(f, tmp / "w.txt");
    Rewrite(f);
    Write(f, "a");
    WriteLn(f, "b");
    WriteLn(f);
    WriteLn(f, std::string(5000, 'z'));
    CloseFile(f);
  }
  EXPECT_EQ(ReadRawFile(tmp / "w.txt"), "ab\r\n\r\n" + std::string(5000, 'z') + "\r\n");
  WriteRawFile(tmp / "old.txt", "first\r\n\x1A\x1A");
  {
    TextFile f;
    AssignFile(f, tmp / "old.txt");
    Append(f);
    WriteLn(f, "second");
  }   // destruction writes what is buffered
  EXPECT_EQ(IOResult(), 0);
  EXPECT_EQ(ReadRawFile(tmp / "old.txt"), "first\r\nsecond\r\n");

  TextFile f;
  AssignFile(f, tmp / "old.txt");
  Reset(f);
  std::string part;
  Read(f, part);
  EXPECT_EQ(part, "first");
  EXPECT_TRUE(Eoln(f));
  ReadLn(f);
  EXPECT_FALSE(Eoln(f));
  ReadLn(f, part);
  EXPECT_EQ(part, "second");
  EXPECT_TRUE(Eof(f));
}

TEST_F(ClassicFileTest, TypedRecordsMoveWholeAndCountInRecords) {
  TypedFile f;
  AssignFile(f, tmp / "NEW.DAT");
  Rewrite(f, kRec);
  for (const char* r : {"1111", "2222", "3333"}) Write(f, r);
  EXPECT_EQ(FileSize(f), 3);
  EXPECT_EQ(FilePos(f), 3);
  EXPECT_TRUE(Eof(f));
  Seek(f, 1);
  char rec[kRec + 1] = {};
  Read(f, rec);
  EXPECT_STREQ(rec, "2222");
  EXPECT_FALSE(Eof(f));
  Truncate(f);
  EXPECT_EQ(FileSize(f), 2);
  Seek(f, 4);   // past the end: a write fills the gap
  Write(f, "5555");
  CloseFile(f);
  EXPECT_EQ(IOResult(), 0);
  EXPECT_EQ(ReadRawFile(tmp / "NEW.DAT"), std::string("11112222") + std::string(8, '\0') + "5555");

  // A record cut short by the end of the file is not read and does not move the position.
  AssignFile(f, tmp / "recs.dat");
  FileMode = 0;
  Reset(f, kRec);
  Seek(f, 2);
  Read(f, rec);
  EXPECT_EQ(IOResult(), 100);
  EXPECT_EQ(FilePos(f), 2);
  EXPECT_EQ(FileSize(f), 2);
}

TEST_F(ClassicFileTest, APendingFailureStopsLaterOperationsUntilRead) {
  TextFile f;
  AssignFile(f, tmp / "none.txt");
  Reset(f);   // 2 is now pending
  AssignFile(f, tmp / "lines.txt");
  Reset(f);   // does nothing
  EXPECT_TRUE(Eof(f));
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(IOResult(), 2);
  Reset(f);
  std::string line;
  ReadLn(f, line);
  EXPECT_EQ(line, "one");
  EXPECT_EQ(IOResult(), 0);
}

// A file whose server went away (the lost connection, 64) is named as such: the payroll tool's
// closing box read "I/O error 64" when PRINFO.DAT could not be written back.
TEST_F(ClassicFileTest, ALostFileServerIsNamed) {
  EXPECT_EQ(InOutErrorMessage(static_cast<Integer>(ERROR_NETNAME_DELETED)), "File server not reachable");
  EXPECT_EQ(InOutErrorMessage(103), "I/O error 103");
}

TEST_F(ClassicFileTest, InsideAnIOCheckScopeFailuresRaise) {
  struct Case {
    std::function<void()> run;
    Integer code;
    const char* message;
  };
  TypedFile typed;
  char rec[kRec];
  const Case cases[] = {
      {[&] { AssignFile(typed, tmp / "none.dat"); Reset(typed, kRec); }, 2, "File not found"},
      {[&] { AssignFile(typed, tmp / "none/x.dat"); Reset(typed, kRec); }, 3, "Invalid filename"},
      {[&] { AssignFile(typed, tmp / "recs.dat"); Reset(typed, 16); Read(typed, rec); }, 100, "Read beyond end of file"},
      {[&] { TypedFile fresh; CloseFile(fresh); }, 103, "I/O error 103"},
  };
  for (const Case& c : cases) {
    IOCheckScope checks;
    try {
      c.run();
      ADD_FAILURE() << "no exception for " << c.message;
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.ErrorCode(), c.code);
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(IOResult(), 0);   // nothing stays pending
  }
  {
    IOCheckScope checks(false);   // an inner {$I-} region
    Reset(typed, kRec);
  }
  CloseFile(typed);
  EXPECT_EQ(IOResult(), 0);
}

TEST_F(ClassicFileTest, ChDirReportsAClassicResult) {
  char* saved = getcwd(nullptr, 0);
  ChDir(tmp / "none");
  EXPECT_EQ(IOResult(), 2);
  ChDir(tmp.Path());
  EXPECT_EQ(IOResult(), 0);
  TextFile f;
  AssignFile(f, "LINES.TXT");
  Reset(f);
  EXPECT_EQ(IOResult(), 0);
  EXPECT_EQ(chdir(saved), 0);
  free(saved);
}

}  // namespace
