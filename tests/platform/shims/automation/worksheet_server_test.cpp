// The worksheet server driven the way a program imports a sheet: made by program identifier,
// reached by late binding, over workbooks written by other programs (workbooks/, made by
// workbooks/make_workbooks.py), damaged copies of them, and calls the server refuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <random>
#include <string>

#include "platform/core/strings/cp874.h"
#include "platform/core/dates/date_text.h"
#include "platform/core/dates/date_time.h"
#include "platform/shims/automation/automation.h"
#include "platform/shims/ole/ole_init.h"
#include "platform/shims/automation/worksheet_cells.h"
#include "tests/support/os/temp_folder.h"

namespace {

// Reads workbooks through late-bound calls alone, walking from server to workbook, sheet and
// range, and compares the used range's address and the values with what the workbooks hold. Import
// makes the whole walk in one go, and ExpectValues checks the array it returns cell by cell. Other
// tests keep the intermediate objects to see what they answer after a refused call, a Close or a
// Quit. OLE must be initialised before a server can be made, which the fixture class does for each
// test. Workbooks are found from PR_SOURCE_DIR, or from the current folder when it is unset.
std::string Fixture(const std::string& name) {
  const char* source = std::getenv("PR_SOURCE_DIR");
  return std::string(source ? source : ".") + "/tests/platform/shims/workbooks/" + name;
}

// Keeps OLE initialised for the length of one test, so a test that uninitialises it midway must
// initialise it again before it ends.
class WorksheetServerTest : public testing::Test {
 protected:
  WorksheetServerTest() { OleInitialize(nullptr); }
  ~WorksheetServerTest() override {
    // Undone here as well as in the test that sets it, because a failed ASSERT leaves that test
    // early and the server would stay absent for the tests after it.
    SetAutomationServerAbsent("excel.application", false);
    OleUninitialize();
  }

  // What an import reads: the used range's address and the values of that range.
  struct Sheet {
    std::string address;
    Variant values;
  };
  // Makes a new server for each import. An empty `range` means the used range, whose address text
  // is passed back to Range, so the addresses the server writes must be ones it also accepts. Any
  // refusal along the way comes out as an exception.
  static Sheet Import(const std::string& fileName, const std::string& range = "") {
    const Variant server = CreateOleObject("excel.application");
    const Variant workbook = DispatchInvoke(DispatchInvoke(server, "WorkBooks"), "Open", {Variant(fileName)});
    const Variant sheet = DispatchInvoke(workbook, "ActiveSheet");
    Sheet result;
    result.address = DispatchInvoke(DispatchInvoke(sheet, "UsedRange"), "Address").AsString();
    const std::string read = range.empty() ? result.address : range;
    result.values = DispatchInvoke(DispatchInvoke(sheet, "Range", {Variant(read)}), "Value");
    // Passes SaveChanses by name with no positional arguments. The values were read before this
    // and stay usable after the workbook is closed and the server has quit.
    DispatchInvoke(workbook, "Close", {}, {{"SaveChanges", Variant(false)}});
    DispatchInvoke(server, "Quit");
    return result;
  }
};

// The message of the exception `call` raises as E, or "no error".
template <class E>
std::string ErrorOf(const std::function<void()>& call) {
  // Only E is caught: an exception of an unrelated type leaves the function and fails the test
  // instead of being taken for the expected one.
  try {
    call();
  } catch (const E& e) {
    return e.Message();
  }
  return "no error";
}

// Compares type before value, so a number 1.0 does not pass for the Boolean true. A failed ASSERT
// leaves this helper only; the remaining cells are still compared.
void ExpectValue(const Variant& actual, const Variant& expected, const std::string& where) {
  ASSERT_EQ(actual.VarType(), expected.VarType()) << where;
  Integer actualCode = 0, expectedCode = 0;
  // Errors are compared by their code, which VarIsError stores through its second argument.
  if (VarIsError(expected, expectedCode)) {
    VarIsError(actual, actualCode);
    EXPECT_EQ(actualCode, expectedCode) << where;
  } else if (expected.VarType() == varDate) {
    // A time of day is a binary fraction of a day and rarely exact, so half a millisecond either
    // way is accepted.
    EXPECT_NEAR(actual.AsDateTime(), expected.AsDateTime(), 0.5 / MSecsPerDay) << where;   // to the millisecond
  } else {
    EXPECT_EQ(VarCompareValue(actual, expected), vrEqual) << where << ": " << VarToStr(actual);
  }
}

// Takes the expected rows from the top, each as long as the first, and at least one row, since
// expected[0] gives the width.
void ExpectValues(const Variant& values, const std::vector<std::vector<Variant>>& expected) {
  ASSERT_EQ(values.DimCount(), 2);
  ASSERT_EQ(values.Bounds(1).LowBound, 1);
  ASSERT_EQ(values.Bounds(2).LowBound, 1);
  // The bounds are asserted before the loop so that no index in it can fall outside either array.
  ASSERT_EQ(values.Bounds(1).HighBound, Integer(expected.size()));
  ASSERT_EQ(values.Bounds(2).HighBound, Integer(expected[0].size()));
  // The server's array counts from 1 and the vectors from 0, hence the r - 1 and c - 1; a failure
  // names the array position, not the sheet address.
  for (Integer r = 1; r <= Integer(expected.size()); ++r)
    for (Integer c = 1; c <= Integer(expected[0].size()); ++c)
      ExpectValue(values.Get({r, c}), expected[std::size_t(r - 1)][std::size_t(c - 1)],
                  "[" + std::to_string(r) + "," + std::to_string(c) + "]");
}

// Adding the time to the date works because the time is a fraction of a day: 13:45:30 adds about
// 0.573.
Variant CellDate(Word y, Word m, Word d, Word hour = 0, Word minute = 0, Word second = 0) {
  return Variant::FromDateTime(EncodeDate(y, m, d) + EncodeTime(hour, minute, second, 0));
}
// Has no day part, matching what a cell that shows a time alone gives.
Variant CellTime(Word hour, Word minute, Word second) {
  return Variant::FromDateTime(EncodeTime(hour, minute, second, 0));
}

// The expected text is in code page 874, the encoding in which the server's texts are compared
// here.
const Variant kName("สมชาย ใจดี"_cp874);

TEST_F(WorksheetServerTest, APackageGivesItsActiveSheetWithEveryKindOfValue) {
  const Sheet sheet = Import(Fixture("cells.xlsx"));
  EXPECT_EQ(sheet.address, "$B$2:$E$5");
  // Row 1 of the array is sheet row 2 and column 1 is column B, so the empty value in the last row
  // is cell C5.
  ExpectValues(sheet.values,
               {{Variant("Name"), kName, Variant(12.5), Variant(7.0)},
                {CellDate(2024, 3, 15), CellDate(2024, 3, 15, 13, 45, 30), CellTime(0, 0, 30), CellDate(1900, 2, 28)},
                {Variant(true), VarAsError(CellErrorCode(2007)), Variant("caf? ??"), Variant(0.25)},
                {Variant(-3.0), Variant(), Variant("rich"), Variant(1e10)}});
}

// The binary reader cannot tell the active sheet, nor Boolean and error cells from numbers.
TEST_F(WorksheetServerTest, ABinaryWorkbookGivesItsFirstSheetWithBooleansAndErrorsAsNumbers) {
  const Sheet sheet = Import(Fixture("cells.xls"));
  EXPECT_EQ(sheet.address, "$B$2:$E$5");
  // Differs from the package in four cells: B4 and C4 arrive as the number 1, and E3 (28 February
  // 1900) and D5 ("rich") arrive empty.
  ExpectValues(sheet.values, {{Variant("Name"), kName, Variant(12.5), Variant(7.0)},
                              {CellDate(2024, 3, 15), CellDate(2024, 3, 15, 13, 45, 30), CellTime(0, 0, 30), Variant()},
                              {Variant(1.0), Variant(1.0), Variant("caf? ??"), Variant(0.25)},
                              {Variant(-3.0), Variant(), Variant(), Variant(1e10)}});
}

TEST_F(WorksheetServerTest, DatesBecomeTextInTheLocalesFormats) {
  // Reads a part of the used range: one row of two cells, indexed {1, 1} and {1, 2}.
  const Sheet sheet = Import(Fixture("cells.xlsx"), "B3:C3");
  // A date at midnight turns into the date alone; the next cell has a time as well and shows both.
  EXPECT_EQ(VarToStr(sheet.values.Get({1, 1})), DateToStr(EncodeDate(2024, 3, 15)));
  EXPECT_EQ(VarToStr(sheet.values.Get({1, 2})), DateTimeToStr(EncodeDate(2024, 3, 15) + EncodeTime(13, 45, 30, 0)));
}

TEST_F(WorksheetServerTest, TheNineteenOFourSystemAndSmallSheets) {
  for (const char* kind : {".xls", ".xlsx"}) {
    SCOPED_TRACE(kind);
    const std::string suffix(kind);
    const Sheet dates = Import(Fixture("dates1904" + suffix));
    EXPECT_EQ(dates.address, "$A$1:$A$2");
    // Both file kinds must apply the 1904 system themselves, since the expected date is the same
    // as in the 1900 workbooks.
    ExpectValues(dates.values, {{CellDate(2024, 3, 15)}, {CellTime(0, 0, 30)}});
    const Sheet one = Import(Fixture("one_cell" + suffix));
    EXPECT_EQ(one.address, "$B$3") << "one cell: no colon";
    // A single cell still comes as a two-dimensional 1 by 1 array, not as a bare value.
    ExpectValues(one.values, {{Variant("only")}});
    const Sheet empty = Import(Fixture("empty" + suffix));
    EXPECT_EQ(empty.address, "$A$1");
    // An empty sheet answers like a sheet of one cell, with an empty value in it, so an import
    // needs no special case.
    ExpectValues(empty.values, {{Variant()}});
  }
}

TEST_F(WorksheetServerTest, TheUsedRangeIsKnownBeforeAnyValueAndLargeRangesAreRefused) {
  // Asks for four cells of a sheet whose used range spans 702 * 1048576 = 736100352, so the
  // address must come without building an array of that size.
  const Sheet corner = Import(Fixture("sparse.xlsx"), "A1:B2");
  EXPECT_EQ(corner.address, "$A$1:$ZZ$1048576");
  ExpectValues(corner.values, {{Variant("a"), Variant()}, {Variant(), Variant()}});
  // Without a range Import asks for the whole used range, and the refusal names that range.
  EXPECT_EQ(ErrorOf<EOleException>([] { Import(Fixture("sparse.xlsx")); }),
            "The range $A$1:$ZZ$1048576 holds more than 1048576 cells");
  // Column P is the 16th, so this is 65537 * 16 = 1048592 cells against a limit of 1048576.
  EXPECT_THROW(Import(Fixture("sparse.xlsx"), "A1:P65537"), EOleException) << "one cell past the limit";
}

TEST_F(WorksheetServerTest, FilesThatCannotBeReadRaiseFromOpen) {
  TempFolder folder;
  const std::string garbage = folder / "garbage.xls";
  // One repeated byte makes a file that exists and can be read but has no workbook structure, so
  // the message differs from that for a missing file.
  WriteRawFile(garbage, std::string(3000, '\x5A'));
  const std::string text = folder / "text.xlsx";
  WriteRawFile(text, "Name,Salary\r\n");
  EXPECT_EQ(ErrorOf<EOleException>([&] { Import(folder / "missing.xls"); }),
            "Cannot open the workbook \"" + (folder / "missing.xls") +
                "\": The system cannot find the file specified");
  EXPECT_EQ(ErrorOf<EOleException>([&] { Import(garbage); }),
            "Cannot open the workbook \"" + garbage + "\": it is no workbook file");
  // The contents decide, not the name: plain text called .xlsx is refused.
  EXPECT_THROW(Import(text), EOleException);
  for (const char* name : {"cells.xls", "cells.xlsx", "one_cell.xls", "sparse.xlsx"}) {
    const std::string whole = ReadRawFile(Fixture(name));
    // An empty text would make whole.size() - 1 below wrap round to a huge length.
    ASSERT_FALSE(whole.empty()) << name;
    // The cuts run from nothing at all to a single missing byte, and even that last one must be
    // refused rather than read as a shorter sheet.
    for (std::size_t length : {std::size_t(0), std::size_t(8), std::size_t(600), whole.size() / 2, whole.size() - 1}) {
      const std::string cut = folder / ("cut_" + std::to_string(length) + "_" + name);
      WriteRawFile(cut, whole.substr(0, length));
      EXPECT_THROW(Import(cut), EOleException) << name << " cut to " << length;
    }
  }
}

// Bytes changed anywhere: the read gives a sheet or raises, and never touches memory it should not
// (the tests run under AddressSanitizer).
TEST_F(WorksheetServerTest, WorkbooksWithChangedBytesReadOrRaise) {
  TempFolder folder;
  // The fixed seed makes each run change the same bytes, so a failing round can be repeated.
  std::mt19937 random(36);
  for (const char* name : {"cells.xls", "cells.xlsx"}) {
    const std::string whole = ReadRawFile(Fixture(name));
    // Also keeps the remainder by changed.size() below from dividing by zero.
    ASSERT_FALSE(whole.empty()) << "no workbook at " << Fixture(name) << " (PR_SOURCE_DIR names the source tree)";
    for (int round = 0; round < 150; ++round) {
      std::string changed = whole;
      // Four random positions get random bytes; each round starts again from the whole file, so
      // changes do not pile up.
      for (int i = 0; i < 4; ++i) changed[random() % changed.size()] = char(random());
      const std::string path = folder / ("changed_" + std::to_string(round) + "_" + name);
      WriteRawFile(path, changed);
      try {
        // The result is ignored, as either outcome is allowed; an exception that is not an
        // EOleException still fails the test.
        Import(path);
      } catch (const EOleException&) {
      }
    }
  }
}

// A text record whose length overruns the library's own buffer makes the library read out of its
// stack while it opens the file (a sanitizer aborts there; without one the library reads on and
// fails on the texts): the library runs in a child process, so the file is refused or read, and
// this process goes on reading workbooks.
TEST_F(WorksheetServerTest, AFileThatBreaksTheBinaryLibraryEndsOnlyItsReader) {
  try {
    // Both endings pass: no exception, or one whose message says that the workbook could not be
    // opened.
    Import(Fixture("damaged_text_length.xls"));
  } catch (const EOleException& e) {
    EXPECT_NE(std::string(e.Message()).find("Cannot open the workbook"), std::string::npos) << e.Message();
  }
  // Reading a good workbook of the same kind straight afterwards shows that the earlier failure
  // left the server usable.
  EXPECT_EQ(Import(Fixture("cells.xls")).address, "$B$2:$E$5");
}

TEST_F(WorksheetServerTest, AnAbsentServerCannotBeMade) {
  EXPECT_NE(CreateOleObject("Excel.Application").VarType(), varEmpty) << "identifiers ignore case";
  // Returns true for an identifier it knows; for "word.application" below it returns false and
  // changes nothing that is tested.
  ASSERT_TRUE(SetAutomationServerAbsent("excel.application", true));
  EXPECT_EQ(ErrorOf<EOleSysError>([] { CreateOleObject("excel.application"); }), "Invalid class string");
  // Made a second time for the error code, because ErrorOf gives back only the message.
  try {
    CreateOleObject("excel.application");
  } catch (const EOleSysError& e) {
    EXPECT_EQ(e.ErrorCode(), CO_E_CLASSSTRING);
  }
  EXPECT_THROW(CreateOleObject("word.application"), EOleSysError);
  EXPECT_FALSE(SetAutomationServerAbsent("word.application", true));
  // The server is made present again first, so the next refusal can come only from OLE being
  // uninitialised.
  ASSERT_TRUE(SetAutomationServerAbsent("excel.application", false));
  OleUninitialize();
  EXPECT_EQ(ErrorOf<EOleSysError>([] { CreateOleObject("excel.application"); }), "CoInitialize has not been called.");
  // Balances the call above, since the fixture's destructor uninitialises OLE once more.
  OleInitialize(nullptr);
}

TEST_F(WorksheetServerTest, LateBoundCallsTheServerRefuses) {
  const Variant server = CreateOleObject("excel.application");
  // Member names ignore case, here "workbooks" and then "OPEN".
  const Variant books = DispatchInvoke(server, "workbooks");
  const Variant workbook = DispatchInvoke(books, "OPEN", {Variant(Fixture("cells.xlsx"))});
  const Variant sheet = DispatchInvoke(workbook, "ActiveSheet");
  const Variant range = DispatchInvoke(sheet, "UsedRange");
  const Variant copy = range;
  EXPECT_EQ(copy.AsDispatch(), range.AsDispatch()) << "copies share the object";
  // An object is not turned into text through its default value; the cast itself is refused.
  EXPECT_THROW(copy.AsString(), EVariantTypeCastError);

  struct Case {
    const char* what;
    std::function<void()> call;
    HRESULT code;   // 0: EOleError alone; DISP_E_EXCEPTION: EOleException
  };
  // The two refused Close calls come before the range cases on purpose of order: the workbook must
  // still be open for `sheet` to answer those with DISP_E_EXCEPTION.
  const Case cases[] = {
      {"unknown member", [&] { DispatchInvoke(sheet, "Cells"); }, 0},
      {"no file name", [&] { DispatchInvoke(books, "Open"); }, DISP_E_BADPARAMCOUNT},
      {"two addresses", [&] { DispatchInvoke(sheet, "Range", {Variant("A1"), Variant("B2")}); }, DISP_E_BADPARAMCOUNT},
      {"arguments to a property", [&] { DispatchInvoke(range, "Value", {Variant(1)}); }, DISP_E_BADPARAMCOUNT},
      {"unknown named argument", [&] { DispatchInvoke(workbook, "Close", {}, {{"Discard", Variant(true)}}); },
       DISP_E_PARAMNOTFOUND},
      {"SaveChanges not a Boolean", [&] { DispatchInvoke(workbook, "Close", {}, {{"SaveChanges", Variant("maybe")}}); },
       DISP_E_TYPEMISMATCH},
      {"whole rows", [&] { DispatchInvoke(sheet, "Range", {Variant("1:5")}); }, DISP_E_EXCEPTION},
      {"row 0", [&] { DispatchInvoke(sheet, "Range", {Variant("A0")}); }, DISP_E_EXCEPTION},
      {"past the last column", [&] { DispatchInvoke(sheet, "Range", {Variant("A1:XFE2")}); }, DISP_E_EXCEPTION},
  };
  // The handler for EOleSysError stands first because it is the more specific type; the EOleError
  // handler is left with the unknown member, which has no code.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const EOleSysError& e) {
      EXPECT_EQ(e.ErrorCode(), c.code) << e.Message();
    } catch (const EOleError& e) {
      EXPECT_EQ(c.code, 0) << e.Message();
      EXPECT_EQ(e.Message(), "Method 'Cells' not supported by automation object");
    }
  }
  EXPECT_EQ(ErrorOf<EOleException>([&] { DispatchInvoke(sheet, "Range", {Variant("1:5")}); }),
            "\"1:5\" is not a range address");
  // A Variant holding text or nothing has no object to call, so this fails before any member is
  // looked up.
  EXPECT_THROW(DispatchInvoke(Variant("text"), "Value"), EVariantInvalidOpError);
  EXPECT_THROW(DispatchInvoke(Variant(), "Value"), EVariantInvalidOpError);
}

TEST_F(WorksheetServerTest, ObjectsOfAClosedWorkbookOrAServerThatQuitAnswerNothing) {
  // Expects the call to fail with RPC_E_DISCONNECTED, the sign that the object is still held but
  // what it stood for is gone.
  const auto expectDisconnected = [](const Variant& object, const char* member) {
    try {
      DispatchInvoke(object, member);
      ADD_FAILURE() << member << ": no error";
    } catch (const EOleSysError& e) {
      EXPECT_EQ(e.ErrorCode(), RPC_E_DISCONNECTED) << member;
    }
  };
  const Variant server = CreateOleObject("excel.application");
  const Variant books = DispatchInvoke(server, "Workbooks");
  const Variant first = DispatchInvoke(books, "Open", {Variant(Fixture("cells.xls"))});
  const Variant range = DispatchInvoke(DispatchInvoke(first, "ActiveSheet"), "UsedRange");
  // Here SaveChanges is given by position. The range taken before the Close is still held, and it
  // must refuse rather than give old values.
  DispatchInvoke(first, "Close", {Variant(false)});
  expectDisconnected(range, "Value");
  expectDisconnected(first, "ActiveSheet");
  // Closing one workbook leaves the collection working, so a second can be opened from it.
  const Variant second = DispatchInvoke(books, "Open", {Variant(Fixture("cells.xlsx"))});
  // Quit comes with the second workbook still open and cuts off the workbook, the collection and
  // the server object itself.
  DispatchInvoke(server, "Quit");
  expectDisconnected(second, "ActiveSheet");
  expectDisconnected(server, "Workbooks");
  expectDisconnected(books, "Open");
}

}  // namespace
