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

// A record refused as PipelineTest::Record reads it: line Line has Width fields where the pipeline
// reads Fields, and its fields Head and Head + 1 read as the amount Amount split at its group
// separator.
std::vector<std::string> SplitAmount(int Line, int Width, int Fields, int Head, const std::string& Amount) {
  const std::string group = Amount.substr(Amount.find(',') + 1);
  return {"!FILE, line " + std::to_string(Line) + ": the record has " + std::to_string(Width) +
          " fields where the pipeline reads " + std::to_string(Fields) + ", and its fields " + std::to_string(Head) +
          " and " + std::to_string(Head + 1) + ", \"" + Amount +
          "\", read as one amount written with a group separator; write the file's amounts without group "
          "separators, or, if \"" + group + "\" is a value of its own, declare a field for each of the record's " +
          std::to_string(Width) + " fields"};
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

// A record is read as written or named: two fields that read as one amount written with a group
// separator ("9,037.25", whatever the other records hold) refuse their record, naming its line and
// field count; other text past the pipeline's fields is read as before and told once a file; a
// record that ends before a number field other records fill is told at each such line (the field
// reads 0).  A quoted text's doubled quotes read as one quote.  Forwards and backwards, with every
// line end and after a byte order mark.
TEST_F(TextPipelineTest, ARecordIsReadAsWrittenOrNamed) {
  struct Case {
    const char* name;
    std::vector<TrpDataType> types;
    std::vector<std::string> lines;
    Records expected;
    std::vector<std::string> told;
  };
  const std::string extra = "FILE, line 1: the record has 3 fields where the pipeline reads 2; what follows field 2 is "
                            "not read (declare a field for each further value to read it)";
  const Case cases[] = {
      {"every amount with a group separator", {dtString, dtDouble}, {"E1,9,037.25", "E2,12,500.00", "E3,45,000.00"},
       {SplitAmount(1, 3, 2, 2, "9,037.25"), SplitAmount(2, 3, 2, 2, "12,500.00"), SplitAmount(3, 3, 2, 2, "45,000.00")},
       {}},
      {"an amount split inside the fields", {dtString, dtString, dtDouble, dtDouble},
       {"T1,Ann,1,250.00,2500.00", "T2,Bob,900.00,100.00"},
       {SplitAmount(1, 5, 4, 3, "1,250.00"), {"T2", "Bob", "900.00", "100.00"}}, {}},
      {"an amount of three groups", {dtString, dtInteger}, {"E1,-1,250,000", "E2,7"},
       {SplitAmount(1, 4, 2, 2, "-1,250"), {"E2", "7"}}, {}},
      {"a note on some records", {dtString, dtDouble}, {"E1,100.00,paid late", "E2,200.00", "E3,300.00,cash"},
       {{"E1", "100.00"}, {"E2", "200.00"}, {"E3", "300.00"}}, {extra}},
      {"digits in text fields are no amount", {dtString, dtString}, {"E1,12,345", "E2,67"},
       {{"E1", "12"}, {"E2", "67"}}, {extra}},
      {"a record cut short before an amount", {dtString, dtDouble}, {"E1,9037.25", "E2", "E3,45000.00", "E4"},
       {{"E1", "9037.25"}, {"E2", ""}, {"E3", "45000.00"}, {"E4", ""}},
       {"FILE, line 2: the record has 1 field and ends before F2, which other records of the file fill; F2 reads as 0",
        "FILE, line 4: the record has 1 field and ends before F2, which other records of the file fill; F2 reads as 0"}},
      {"cut short before a text, or before what no record fills", {dtString, dtString, dtDouble}, {"E1,a", "E2"},
       {{"E1", "a", ""}, {"E2", "", ""}}, {}},
      {"a text field after an amount that may be the amount's rest", {dtString, dtDouble, dtString},
       {"E1,9,037.25", "E2,5,\"100\"", "E3,12,500", "E4,7,late"},
       {{"E1", "9", "037.25"}, {"E2", "5", "100"}, {"E3", "12", "500"}, {"E4", "7", "late"}},
       {"FILE, line 1: its fields 2 and 3, \"9,037.25\", may be one amount written with a group separator, but are "
        "read as F2 9 and F3 \"037.25\" (write the file's amounts without group separators, or quote the text)",
        "FILE, line 3: its fields 2 and 3, \"12,500\", may be one amount written with a group separator, but are "
        "read as F2 12 and F3 \"500\" (write the file's amounts without group separators, or quote the text)"}},
      {"numbers after numbers are numbers", {dtString, dtInteger, dtDouble}, {"E1,5,100.00", "E2,3,250"},
       {{"E1", "5", "100.00"}, {"E2", "3", "250"}}, {}},
      {"doubled quotes", {dtString, dtInteger}, {"\"Hex \"\"M8\"\", Bolt\",12", "\"\"\"M8\"\"\",3", "\"a\"\",b\",4"},
       {{"Hex \"M8\", Bolt", "12"}, {"\"M8\"", "3"}, {"a\",b", "4"}}, {}},
  };
  for (const Case& c : cases) {
    for (const std::string& mark : {std::string(), kByteOrderMark}) {
      for (const std::string end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(std::string(c.name) + EndName(end) + (mark.empty() ? "" : " after a mark"));
        TrpTextPipeline* pipeline = NewPipeline(mark + JoinLines(c.lines, end), std::vector<Integer>(c.types.size(), 10));
        for (std::size_t i = 0; i < c.types.size(); ++i) pipeline->GetField(static_cast<Integer>(i))->SetDataType(c.types[i]);
        std::vector<std::string> told;
        pipeline->OnReadWarning = [&told, pipeline](TObject*, const std::string& Message) {
          told.push_back("FILE" + Message.substr(pipeline->FileName().size()));
        };
        EXPECT_EQ(Forwards(pipeline), c.expected);
        Records backwards = Backwards(pipeline);
        EXPECT_EQ(Records(backwards.rbegin(), backwards.rend()), c.expected);
        EXPECT_EQ(told, c.told) << "told once a line or a file, however often read";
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

// Without a mark the whole file decides, as a template's text does: UTF-8 when it decodes as UTF-8
// holding a Thai letter or only characters code page 874 has, or a character the code page lacks
// in a Latin word ("Café", read as "Caf?" and told a line); code page 874 otherwise (Thai whose
// bytes happen to pair as UTF-8 stays Thai).  A copy of some of its records carries the mark.
TEST_F(TextPipelineTest, AFileWithoutAMarkIsReadInTheCodeItsBytesSay) {
  const std::string lost = ": characters outside code page 874 became '?'";
  const struct {
    const char* what;
    std::string bytes;
    Records read;
    bool utf8;
    std::vector<std::string> told = {};
  } cases[] = {
      {"Thai in UTF-8", "E1,ลด\nE2,ค่ารถ\n", {{"E1", std::string("ลด"_cp874)}, {"E2", std::string("ค่ารถ"_cp874)}}, true},
      {"code page 874 whose bytes pair as UTF-8", "E1," + std::string("ลด"_cp874) + "\nE2," + std::string("รถ"_cp874) + "\n",
       {{"E1", std::string("ลด"_cp874)}, {"E2", std::string("รถ"_cp874)}}, false},
      {"UTF-8 of the code page's own signs", "E1,\xE2\x82\xAC" "5\n", {{"E1", "\x80" "5"}}, true},
      {"UTF-8 of a letter the code page lacks in a Latin word, no Thai", "E1,Caf\xC3\xA9\nE2,x\nE3,Z\xC3\xBC" "rich\n",
       {{"E1", "Caf?"}, {"E2", "x"}, {"E3", "Z?rich"}}, true, {", line 1" + lost, ", line 3" + lost}},
      {"such a letter alone, no Thai", "E1,\xC3\xA9\n", {{"E1", "\xC3\xA9"}}, false},
      {"plain ASCII", "E1,x\n", {{"E1", "x"}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TrpTextPipeline* pipeline = NewPipeline(c.bytes, {10, 10});
    std::vector<std::string> told;
    pipeline->OnReadWarning = [&told, pipeline](TObject*, const std::string& Message) {
      told.push_back(Message.substr(pipeline->FileName().size()));
    };
    EXPECT_EQ(Forwards(pipeline), c.read);
    EXPECT_EQ(Forwards(pipeline), c.read);
    EXPECT_EQ(told, c.told) << "each line told once";
    EXPECT_EQ(pipeline->Reader().Preamble(), c.utf8 ? kByteOrderMark : "");
  }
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

// A closed pipeline reads no field, whatever the last record it stood on held: nothing is refused or
// told of a file no longer open (the reader read it again to find a line's number, and failed).
TEST_F(TextPipelineTest, AClosedPipelineReadsNoFieldOfItsLastRecord) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<TrpDataType> types;
  };
  const Case cases[] = {
      {"a plain record with an amount", "E1,5\n", {dtString, dtDouble}},
      {"a byte 0 cut the record", "a,b\nc,d\0e\n"s, {dtString, dtString}},
      {"a text field may hold the group of an amount", "E1,5,x\nE2,9,037.25\n", {dtString, dtDouble, dtString}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrpTextPipeline* pipeline = NewPipeline(c.bytes, std::vector<Integer>(c.types.size(), 10));
    for (std::size_t i = 0; i < c.types.size(); ++i) pipeline->GetField(static_cast<Integer>(i))->SetDataType(c.types[i]);
    std::vector<std::string> told;
    pipeline->OnReadWarning = [&told](TObject*, const std::string& Message) { told.push_back(Message); };
    pipeline->Open();
    pipeline->Last();
    pipeline->Close();
    const std::size_t toldOpen = told.size();
    for (Integer i = 0; i < pipeline->GetFieldCount(); ++i)
      EXPECT_EQ(pipeline->GetFieldAsString(pipeline->GetField(i)->FieldName()), "");
    EXPECT_EQ(told.size(), toldOpen) << "nothing is told of a closed file";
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

// In a record order (a linked detail's key order) the reader walks, steps back, jumps and goes to
// bookmarks as it does in the file's order, short and empty lines and every line end included.
TEST_F(TextPipelineTest, ARecordOrderIsReadAsTheFilesOwnOrderIs) {
  const std::vector<std::string> lines = {"", "a", "", "bc", "d", "", "efg", "h"};
  const std::vector<std::size_t> order = {3, 0, 7, 5, 1, 6, 2, 4};
  Records expected;
  for (const std::size_t line : order) expected.push_back({lines[line]});
  for (const std::string& mark : {std::string(), kByteOrderMark}) {
    for (const std::string end : {"\r\n", "\n", "\r"}) {
      for (const bool finalEnd : {true, false}) {
        SCOPED_TRACE(EndName(end) + (finalEnd ? "" : " no final end") + (mark.empty() ? "" : " after a mark"));
        TrpTextPipeline* pipeline = NewPipeline(mark + JoinLines(lines, end, finalEnd), {10});
        pipeline->Open();
        TrpFileDataStream& reader = pipeline->Reader();
        std::vector<Integer> bookmarks;
        do bookmarks.push_back(reader.GetBookmark());
        while (reader.MoveBy(1) == 1);
        ASSERT_EQ(bookmarks.size(), lines.size());
        std::vector<Integer> starts;
        for (const std::size_t line : order) starts.push_back(bookmarks[line]);
        reader.SetRecordOrder(starts);
        EXPECT_EQ(Forwards(pipeline), expected);
        Records backwards = Backwards(pipeline);
        EXPECT_EQ(Records(backwards.rbegin(), backwards.rend()), expected);
        // Jumps land where steps one by one would, and stop at either end.
        reader.Rewind();
        EXPECT_EQ(reader.MoveBy(5), 5);
        EXPECT_EQ(Record(pipeline), expected[5]);
        EXPECT_EQ(reader.MoveBy(-3), 3);
        EXPECT_EQ(Record(pipeline), expected[2]);
        EXPECT_FALSE(reader.AtBOF() || reader.AtEOF());
        EXPECT_EQ(reader.MoveBy(9), 5);
        EXPECT_EQ(Record(pipeline), expected[7]);
        EXPECT_TRUE(reader.AtEOF());
        EXPECT_EQ(reader.MoveBy(-20), 7);
        EXPECT_EQ(Record(pipeline), expected[0]);
        EXPECT_TRUE(reader.AtBOF());
        EXPECT_EQ(reader.MoveBy(-1), 0);
        // A bookmark names its record wherever the order puts it; the line is the file's.
        for (std::size_t line = 0; line < lines.size(); ++line) {
          reader.GotoBookmark(bookmarks[line]);
          EXPECT_EQ(reader.GetBookmark(), bookmarks[line]);
          EXPECT_EQ(Record(pipeline), std::vector<std::string>{lines[line]});
          EXPECT_EQ(reader.LineNumber(), static_cast<Int64>(line) + 1);
        }
        pipeline->Close();
        pipeline->Open();
        EXPECT_FALSE(reader.HasRecordOrder()) << "an order lasts until the file closes";
        EXPECT_EQ(Record(pipeline), std::vector<std::string>{lines[0]});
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
