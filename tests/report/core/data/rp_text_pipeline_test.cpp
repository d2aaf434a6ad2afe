#include "report/core/data/rp_text_pipeline.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/dates/date_time.h"
#include "platform/core/strings/cp874.h"
#include "report/core/data/rp_field.h"
#include "report/core/data/rp_file_data_stream.h"
#include "tests/report/core/data/pipeline_fixture.h"

namespace {

using pipelinetest::JoinLines;
using pipelinetest::Records;

class TextPipelineTest : public pipelinetest::PipelineTest {};

const std::string kByteOrderMark = "\xEF\xBB\xBF";

std::string EndName(const std::string& End) { return End == "\r\n" ? " CR LF" : (End == "\n" ? " LF" : " CR"); }

// A record refused for its width, as PipelineTest::Record reads it: line Line has Width fields
// where OthersRecords other records of the file have Others and the pipeline reads Fields.
std::vector<std::string> WiderRecord(int Line, int Width, int OthersRecords, int Others, int Fields) {
  return {"!FILE, line " + std::to_string(Line) + ": the record has " + std::to_string(Width) + " fields where " +
          std::to_string(OthersRecords) + (OthersRecords == 1 ? " other record of the file has " :
                                                                 " other records of the file have ") +
          std::to_string(Others) + " and the pipeline reads " + std::to_string(Fields) +
          "; a delimiter inside a value would put the values after it into the wrong fields"};
}

// Each file with CR LF, LF and CR line ends (a file without a single LF), the last line with and
// without its end, and each after a UTF-8 byte order mark too.
struct TextCase {
  const char* name;
  TrpFileType type;
  std::vector<Integer> lengths;
  std::vector<std::string> lines;
  Records expected;
};

TEST_F(TextPipelineTest, LinesSplitIntoFieldsWithAnyLineEndAndAfterAByteOrderMark) {
  const TextCase cases[] = {
      {"quoted delimiter", ftComma, {10, 10, 10}, {"a,\"b,c\",d"}, {{"a", "b,c", "d"}}},
      {"trailing delimiter", ftComma, {10, 10, 10}, {"a,b,"}, {{"a", "b", ""}}},
      {"quote not closing at a delimiter", ftComma, {10, 10}, {"\"a\"b,c"}, {{"\"a\"b,c", ""}}},
      {"two delimiters", ftComma, {10, 10, 10}, {"a,,b"}, {{"a", "", "b"}}},
      {"tabs only", ftTab, {10, 10, 10}, {"a\tb,c\td"}, {{"a", "b,c", "d"}}},
      {"fixed widths", ftFixedLength, {2, 3, 4}, {"ABCDEFGHI", "ABC"}, {{"AB", "CDE", "FGHI"}, {"AB", "C", ""}}},
      {"several lines", ftComma, {10, 10}, {"1,2", "3,4", "5,6"}, {{"1", "2"}, {"3", "4"}, {"5", "6"}}},
      {"empty line", ftComma, {10, 10}, {"1,2", "", "5,6"}, {{"1", "2"}, {"", ""}, {"5", "6"}}},
      // A number typed with thousands separators makes its record wider than the others: refused.
      {"wider than the others", ftComma, {10, 10, 10, 10}, {"a,b,c", "d,1,250,000.00,e", "f,g,h"},
       {{"a", "b", "c", ""}, WiderRecord(2, 5, 2, 3, 4), {"f", "g", "h", ""}}},
      // Most records typed with a group separator, one without: the wider ones are refused however
      // many they are (they read 9 and 1 before).
      {"wider than fewer that fill the fields", ftComma, {10, 10}, {"a,9,037.25", "b,1,250.00", "c,500.00"},
       {WiderRecord(1, 3, 1, 2, 2), WiderRecord(2, 3, 1, 2, 2), {"c", "500.00"}}},
      {"shorter, or wider by empty fields", ftComma, {10, 10, 10}, {"a,b,c", "d", "f,g,h,,"},
       {{"a", "b", "c"}, {"d", "", ""}, {"f", "g", "h"}}},
      {"every record as wide", ftComma, {10, 10}, {"a,b,x", "c,d,y"}, {{"a", "b"}, {"c", "d"}}},
  };
  for (const TextCase& c : cases) {
    for (const std::string& mark : {std::string(), kByteOrderMark}) {
      for (const std::string end : {"\r\n", "\n", "\r"}) {
        for (const bool finalEnd : {true, false}) {
          SCOPED_TRACE(std::string(c.name) + EndName(end) + (finalEnd ? "" : " no final end") +
                       (mark.empty() ? "" : " after a mark"));
          TrpTextPipeline* pipeline = NewPipeline(mark + JoinLines(c.lines, end, finalEnd), c.lengths, c.type);
          EXPECT_EQ(Forwards(pipeline), c.expected);
          Records backwards = Backwards(pipeline);
          EXPECT_EQ(Records(backwards.rbegin(), backwards.rend()), c.expected);
        }
      }
    }
  }
}

TEST_F(TextPipelineTest, DelimitedFieldTextsKeepTheirQuotesUntilReadAsStrings) {
  TrpTextPipeline* pipeline = NewPipeline("a,\"b,c\",d\n", {10, 10, 10});
  pipeline->Open();
  EXPECT_EQ(pipeline->Reader().Values(), (std::vector<std::string_view>{"a", "\"b,c\"", "d"}));
  EXPECT_EQ(pipeline->GetFieldAsString("F2"), "b,c");
  pipeline->Close();
  pipeline->SetStripQuotes(false);
  pipeline->Open();
  EXPECT_EQ(pipeline->GetFieldAsString("f2"), "\"b,c\"");
}

TEST_F(TextPipelineTest, ValuesByDataType) {
  TrpTextPipeline* pipeline = NewPipeline(JoinLines({"Y,36526.75,12", "y,,\"12\"", "N", ""}, "\r\n"), {});
  pipeline->CreateField("Flag", dtBoolean, 1);
  pipeline->CreateField("Date", dtDate, 10);
  pipeline->CreateField("Number", dtInteger, 10);
  pipeline->SetBooleanTrue("Y");
  pipeline->Open();
  pipeline->First();
  EXPECT_EQ(pipeline->GetFieldValue("Flag").AsBoolean(), true);
  EXPECT_EQ(pipeline->GetFieldValue("Date").AsDateTime(), EncodeDate(2000, 1, 1));
  EXPECT_EQ(pipeline->GetFieldValue("Number").AsInteger(), 12);
  EXPECT_EQ(pipeline->GetField(1)->AsDouble(), 36526.75);
  pipeline->GetField(1)->SetDataType(dtTime);
  EXPECT_EQ(pipeline->GetFieldValue("Date").AsDateTime(), EncodeTime(18, 0, 0, 0));
  pipeline->GetField(1)->SetDataType(dtDateTime);
  EXPECT_EQ(pipeline->GetFieldValue("Date").AsDateTime(), 36526.75);

  pipeline->Next();
  EXPECT_EQ(pipeline->GetFieldValue("Flag").AsBoolean(), false);
  EXPECT_TRUE(pipeline->GetFieldValue("Date").IsNull());   // an empty date prints empty, not 12/30/1899
  try {
    pipeline->GetFieldValue("Number");
    ADD_FAILURE() << "a quoted integer was read";
  } catch (const EDataError& e) {
    EXPECT_EQ(e.Message(), "Invalid Value: Number = '12'");
  }
  pipeline->Next();
  EXPECT_EQ(pipeline->GetFieldValue("Flag").AsBoolean(), false);
  EXPECT_EQ(pipeline->GetFieldValue("Number").AsInteger(), 0);  // a missing column reads empty
  pipeline->Next();
  EXPECT_EQ(pipeline->GetFieldValue("Flag").AsBoolean(), false);
  pipeline->SetBooleanTrue("");
  EXPECT_EQ(pipeline->GetFieldValue("Flag").AsBoolean(), true);
  EXPECT_TRUE(pipeline->GetFieldValue("NoSuchField").IsNull());
}

TEST_F(TextPipelineTest, TextsATypeCannotTakeAreInvalidValuesAndTheBoundsRead) {
  // Integers of 32 bits, doubles, and day numbers of the years 1 to 9999 (0001-01-01 is -693593,
  // 9999-12-31 is 2958465): anything else raises "Invalid Value" naming the field and its text.
  struct Case {
    TrpDataType type;
    const char* text;
    bool read;
  };
  const Case cases[] = {
      {dtInteger, "2147483647", true},   {dtInteger, "-2147483648", true},   {dtInteger, "2.5", false},
      {dtInteger, "   ", false},         {dtInteger, "1 2", false},
      {dtInteger, "2147483648", false},  {dtInteger, "-2147483649", false},  {dtLongint, "99999999999999999999", false},
      {dtDouble, "abc", false},          {dtDouble, "nan", false},           {dtDate, "hello", false},
      {dtDate, "2026-01-01", false},     {dtDate, "-693593.5", true},        {dtDate, "-693594", false},
      {dtDateTime, "2958465.75", true},  {dtDateTime, "2958466", false},     {dtTime, "1e300", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TrpTextPipeline* pipeline = NewPipeline(std::string(c.text) + "\n", {});
    pipeline->CreateField("Value", c.type, 30);
    pipeline->Open();
    try {
      const Variant value = pipeline->GetFieldValue("Value");
      EXPECT_TRUE(c.read);
      EXPECT_FALSE(value.IsNull());
    } catch (const EDataError& e) {
      EXPECT_FALSE(c.read);
      EXPECT_EQ(e.Message(), std::string("Invalid Value: Value = '") + c.text + "'");
    }
  }
}

// An integer reads alike with blanks on either side; hexadecimal after "$" or "0x", as the
// platform's StrToInt takes it (data that printed keeps printing).
TEST_F(TextPipelineTest, IntegersReadAlikeWithBlanksOnEitherSide) {
  const std::pair<const char*, Integer> cases[] = {{"12", 12}, {" 12", 12},  {"12 ", 12},   {"  -12  ", -12},
                                                   {"0x10", 16}, {"$10 ", 16}, {" 0X10", 16}};
  for (const auto& [text, value] : cases) {
    SCOPED_TRACE(text);
    TrpTextPipeline* pipeline = NewPipeline(std::string(text) + "\n", {});
    pipeline->CreateField("Value", dtInteger, 30);
    pipeline->Open();
    EXPECT_EQ(pipeline->GetFieldValue("Value").AsInteger(), value);
  }
}

TEST_F(TextPipelineTest, NextAfterTheLastLineKeepsItsValuesAndAnEmptyFileHasNoRecords) {
  TrpTextPipeline* pipeline = NewPipeline("1\n2", {10});
  pipeline->Open();
  pipeline->First();
  EXPECT_TRUE(pipeline->HasTraversalState(FirstRecord));
  pipeline->Next();
  EXPECT_FALSE(pipeline->GetEOF());
  pipeline->Next();
  EXPECT_TRUE(pipeline->GetEOF());
  EXPECT_TRUE(pipeline->HasTraversalState(LastRecord));
  EXPECT_EQ(pipeline->GetFieldAsString("F1"), "2");

  TrpTextPipeline* empty = NewPipeline("", {10});
  empty->Open();
  EXPECT_EQ(empty->TraversalState(), NoRecords);
  EXPECT_TRUE(empty->GetFieldValue("F1").IsNull());
  EXPECT_EQ(Forwards(empty), Records{});
  EXPECT_EQ(Backwards(empty), Records{});
}

TEST_F(TextPipelineTest, ThaiTextReadsBackByteForByte) {
  // "สวัสดี" and "ภาษาไทย" in code page 874, the first quoted around a comma.
  const std::string hello = "\xCA\xC7\xD1\xCA\xB4\xD5";
  const std::string thai = "\xC0\xD2\xC9\xD2\xE4\xB7\xC2";
  TrpTextPipeline* pipeline = NewPipeline("\"" + hello + "," + thai + "\"," + thai + "\r\n", {20, 20});
  EXPECT_EQ(Forwards(pipeline), (Records{{hello + "," + thai, thai}}));
}

// After a UTF-8 byte order mark the text is UTF-8, read into code page 874: a character the code
// page lacks becomes '?', a line that is no UTF-8 is refused naming the file and the line, and a
// mark alone holds no record.
TEST_F(TextPipelineTest, AFileBeginningWithAByteOrderMarkIsReadAsUtf8) {
  const std::string hello = "\xCA\xC7\xD1\xCA\xB4\xD5";
  const std::string thai = "\xC0\xD2\xC9\xD2\xE4\xB7\xC2";
  const std::string han = "\xE4\xB8\xAD";   // U+4E2D, which code page 874 lacks
  TrpTextPipeline* pipeline = NewPipeline(
      kByteOrderMark + Cp874ToUtf8(hello) + "," + han + "\r\n" + thai + ",x\r\n" + Cp874ToUtf8(thai) + ",y", {20, 20});
  pipeline->Open();
  pipeline->First();
  EXPECT_EQ(Record(pipeline), (std::vector<std::string>{hello, "?"}));
  pipeline->Next();
  try {
    pipeline->GetFieldAsString("F2");
    ADD_FAILURE() << "a line that is no UTF-8 was read";
  } catch (const EDataError& e) {
    EXPECT_EQ(e.Message(), pipeline->FileName() +
                               ", line 2: the file begins with a UTF-8 byte order mark, but this line is no UTF-8 text");
  }
  pipeline->Next();
  EXPECT_EQ(Record(pipeline), (std::vector<std::string>{thai, "y"}));
  pipeline->Prior();
  pipeline->Prior();
  EXPECT_EQ(Record(pipeline), (std::vector<std::string>{hello, "?"}));

  TrpTextPipeline* mark = NewPipeline(kByteOrderMark, {10});
  mark->Open();
  EXPECT_EQ(mark->TraversalState(), NoRecords);
  EXPECT_EQ(Forwards(mark), Records{});
}

TEST_F(TextPipelineTest, ALineLongerThanTheFieldsIsOneRecordWhateverItsEnds) {
  const std::string longValue(5000, 'x');
  // Field lengths 3 and 3: the declared line length is 9 bytes.
  TrpTextPipeline* pipeline = NewPipeline("ab\n" + longValue + ",cd\r\nef\ngh\r\n", {3, 3});
  const Records expected = {{"ab", ""}, {longValue, "cd"}, {"ef", ""}, {"gh", ""}};
  EXPECT_EQ(Forwards(pipeline), expected);
  Records backwards = Backwards(pipeline);
  EXPECT_EQ(Records(backwards.rbegin(), backwards.rend()), expected);

  // Fixed widths still cut the line into the fields' lengths.
  TrpTextPipeline* fixed = NewPipeline("abcdefgh\nij\n", {3, 3}, ftFixedLength);
  EXPECT_EQ(Forwards(fixed), (Records{{"abc", "def"}, {"ij", ""}}));
}

TEST_F(TextPipelineTest, AByteZeroEndsTheLineTextAndTheFieldItCutsIsRefused) {
  // The byte 0 ends the line's text: reading the field it falls in, or a later one, names the
  // file, the line and that field; earlier fields, and a byte 0 past the fields, read as before.
  // Either way the next record starts after the line end, forwards and backwards.
  struct Case {
    const char* name;
    TrpFileType type;
    std::string bytes;
    Integer line;             // the line holding the byte 0
    std::vector<std::string> readable;   // the first fields of that line, read as before
    const char* cutField;     // nullptr: nothing is cut
  };
  using namespace std::string_literals;
  const Case cases[] = {
      {"in the first field", ftComma, "ab\0cd,ef\r\ngh\n"s, 1, {}, "F1"},
      {"in the second field", ftComma, "x\ny,ab\0cd\ngh"s, 2, {"y"}, "F2"},
      {"past the fields", ftComma, "a,b,c\0d\r\ngh,i,j\n"s, 1, {"a", "b"}, nullptr},
      {"in a fixed width", ftFixedLength, "abc\0e\nfg\n"s, 1, {"ab"}, "F2"},
      {"past the fixed widths", ftFixedLength, "abcde\0x\nfg\n"s, 1, {"ab", "cde"}, nullptr},
  };
  const auto firstFields = [](TrpTextPipeline* Pipeline, std::size_t Count) {
    std::vector<std::string> read;
    for (std::size_t i = 0; i < Count; ++i)
      read.push_back(Pipeline->GetFieldAsString(Pipeline->GetField(static_cast<Integer>(i))->FieldName()));
    return read;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrpTextPipeline* pipeline = NewPipeline(c.bytes, {2, 3}, c.type);
    pipeline->Open();
    pipeline->First();
    for (Integer i = 1; i < c.line; ++i) pipeline->Next();
    EXPECT_EQ(firstFields(pipeline, c.readable.size()), c.readable);
    if (c.cutField != nullptr) {
      try {
        pipeline->GetFieldValue("F2");
        ADD_FAILURE() << "a cut field was read";
      } catch (const EDataError& e) {
        EXPECT_EQ(e.Message(), pipeline->FileName() + ", line " + std::to_string(c.line) + ": a byte 0 in field " +
                                   c.cutField + " ends the line's text there; the rest of the line would be lost");
      }
    }
    pipeline->Last();
    EXPECT_EQ(Record(pipeline)[0], c.type == ftComma ? "gh" : "fg");
    pipeline->Prior();   // the cut line again, from the last one
    EXPECT_EQ(firstFields(pipeline, c.readable.size()), c.readable);
  }
}

TEST_F(TextPipelineTest, PriorReachesEveryShortLine) {
  const std::vector<std::string> lines = {"", "a", "", "bc", "d", "", "efg", "h"};
  Records expected;
  for (const std::string& line : lines) expected.push_back({line});
  for (const std::string& mark : {std::string(), kByteOrderMark}) {
    for (const std::string end : {"\r\n", "\n", "\r"}) {
      for (const bool finalEnd : {true, false}) {
        SCOPED_TRACE(EndName(end) + (finalEnd ? "" : " no final end") + (mark.empty() ? "" : " after a mark"));
        TrpTextPipeline* pipeline = NewPipeline(mark + JoinLines(lines, end, finalEnd), {10});
        EXPECT_EQ(Forwards(pipeline), expected);
        Records backwards = Backwards(pipeline);
        EXPECT_EQ(Records(backwards.rbegin(), backwards.rend()), expected);
      }
    }
  }
}

TEST_F(TextPipelineTest, SettingsWrittenWhileOpenTakeEffectAtTheNextOpen) {
  TrpTextPipeline* pipeline = NewPipeline("first;1\n", {10, 10});
  pipeline->Open();
  pipeline->SetFileName(WriteFile("second;2\n"));
  pipeline->SetFileType(ftCustom);
  pipeline->SetCustomDelimiter(';');
  EXPECT_EQ(Record(pipeline), (std::vector<std::string>{"first;1", ""}));
  pipeline->Close();
  EXPECT_FALSE(pipeline->Active());
  EXPECT_EQ(Forwards(pipeline), (Records{{"second", "2"}}));
  EXPECT_EQ(pipeline->GetDataSourceName(), pipeline->FileName());
}

// Writes Bytes to Fifo once a reader has it open and closes it: false when no reader came within
// 60 s (a reader that never opens the FIFO must fail the test, not hang it).
bool WriteWhenRead(const std::string& Fifo, const std::string& Bytes) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int fd;
  while ((fd = open(Fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0) {
    if (errno != ENXIO || std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));   // no reader yet
  }
  const bool written = write(fd, Bytes.data(), Bytes.size()) == static_cast<ssize_t>(Bytes.size());
  close(fd);
  return written;
}

TEST_F(TextPipelineTest, AFifoIsReadWholeOnceAndKeptForTheNextOpen) {
  // A report opens its data again (a second pass): a FIFO cannot be read again, so the first open's
  // bytes serve it.  A second writer waits at the FIFO meanwhile: a pipeline that opened it again
  // would read that writer's record instead.
  const std::string fifo = folder_ / "fifo.csv";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const auto writeOnce = [&fifo](const std::string& Bytes) {
    return std::async(std::launch::async, [&fifo, Bytes] { return WriteWhenRead(fifo, Bytes); });
  };
  TrpTextPipeline* pipeline = NewPipeline("", {10, 10});
  pipeline->SetFileName(fifo);
  std::future<bool> first = writeOnce("1,a\n2,b\n3,c");
  const Records expected{{"1", "a"}, {"2", "b"}, {"3", "c"}};
  EXPECT_EQ(Forwards(pipeline), expected);
  EXPECT_TRUE(first.get()) << "the pipeline did not open the FIFO for its first writer within 60 s";
  std::future<bool> second = writeOnce("9,z\n");
  pipeline->Close();
  Records backwards = Backwards(pipeline);
  EXPECT_EQ(Records(backwards.rbegin(), backwards.rend()), expected);
  // The second writer is let go by a reader of our own, which opens without waiting for it.
  const int drain = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(drain, 0);
  EXPECT_TRUE(second.get()) << "the second writer found no reader within 60 s";
  close(drain);
}

// A stream is held in memory: one that never ends (a character device) is read up to the bound and
// refused by name, and the pipeline stays closed.
TEST_F(TextPipelineTest, AStreamBeyondTheBoundIsRefusedByName) {
  const Int64 previous = TrpFileDataStream::SetMaxStreamSize(1 << 20);
  TrpTextPipeline* pipeline = NewPipeline("", {10});
  pipeline->SetFileName("/dev/zero");
  try {
    pipeline->Open();
    ADD_FAILURE() << "/dev/zero was read";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find("\"/dev/zero\""), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("a stream of more than 1048576 bytes"), std::string::npos) << e.Message();
  }
  TrpFileDataStream::SetMaxStreamSize(previous);
  EXPECT_FALSE(pipeline->Active());
}

TEST_F(TextPipelineTest, AFileThatCannotBeOpenedLeavesThePipelineClosed) {
  TrpTextPipeline* pipeline = NewPipeline("", {10});
  pipeline->SetFileName(folder_ / "missing.txt");
  EXPECT_THROW(pipeline->Open(), Exception);
  EXPECT_FALSE(pipeline->Active());
  EXPECT_TRUE(pipeline->IsDataBOF() && pipeline->IsDataEOF());
}

}  // namespace
