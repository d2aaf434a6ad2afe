// Names, properties by name, system-variable texts, event codes, folders and temporary files, and
// which thread counts as the main one.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/classes/lists/string_list.h"
#include "platform/core/dates/date_time.h"
#include "platform/core/strings/format.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/os/system/clock.h"
#include "platform/os/system/embedded_resources.h"
#include "platform/os/system/environment.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/folders/folders.h"
#include "platform/os/locale/locale.h"
#include "report/core/utilities/rp_file_utils.h"
#include "report/core/utilities/rp_name_utils.h"
#include "report/core/utilities/rp_property_utils.h"
#include "report/core/utilities/rp_system_variables.h"
#include "report/core/utilities/rp_thread_context.h"
#include "report_test_classes.h"
#include "tests/support/os/scoped_env.h"
#include "tests/support/os/temp_folder.h"

namespace reporttest {
namespace {

using ReportUtilsTest = ReportTest;

TEST_F(ReportUtilsTest, ClassNamesAndUniqueComponentNames) {
  EXPECT_EQ(ClassNameAfterT(band_), "TestDetailBand");
  EXPECT_EQ(ClassNameAfterPrefix(report_), "stReport");
  auto* a = NewComponent(band_, "Prefix1");
  NewComponent(band_, "prefix3");
  NewComponent<TTestText>(band_, "Prefix2x");  // not a number after the prefix
  new TTestScriptee(form_);                    // another class: its name does not count
  // The scriptee was created with the form as its owner just above, so it is the form's last
  // component. A component created between the two lines would get the name instead.
  form_->Components(form_->ComponentCount() - 1)->SetName("Prefix2");
  auto* fresh = NewComponent(band_);
  // Number 1 is taken by a. Neither "Prefix2x" nor the other class's "Prefix2" takes number 2, so
  // 2 is the lowest one free.
  EXPECT_EQ(GetUniqueComponentName(form_, "Prefix", fresh), "Prefix2");
  EXPECT_EQ(GetUniqueComponentName(form_, "Prefix", a), "Prefix1");  // its own name is free to it
  // Without an owner there are no names to compare with, and the bare prefix comes back. With an
  // owner even an unused prefix gets a number, as "Other1" shows.
  EXPECT_EQ(GetUniqueComponentName(nullptr, "Prefix", fresh), "Prefix");
  EXPECT_EQ(GetUniqueComponentName(form_, "Other", fresh), "Other1");
}

TEST(ReportUtils, LowestFreeNumberInNumericOrder) {
  TStringList numbers;
  // Padding to eight places makes text order equal numeric order; unpadded, "10" would sort before
  // "2". With 1 to 10 and 12 present the first gap is 11, and once 11 is added the answer moves
  // past 12 to 13.
  for (Integer n : {10, 3, 2, 1, 5, 4, 6, 7, 9, 8, 12}) numbers.Add(Format("%8d", {n}));
  EXPECT_EQ(LowestFreeNumber(&numbers), 11);
  numbers.Add(Format("%8d", {11}));
  EXPECT_EQ(LowestFreeNumber(&numbers), 13);
  TStringList none;
  EXPECT_EQ(LowestFreeNumber(&none), 1);
}

TEST_F(ReportUtilsTest, PropertiesByName) {
  auto* scriptee = new TTestScriptee(form_);
  scriptee->Caption = "cap";
  scriptee->Count = 9;
  EXPECT_TRUE(HasPublishedProperty(scriptee, "caption"));
  EXPECT_FALSE(HasPublishedProperty(scriptee, "Nope"));
  EXPECT_FALSE(HasPublishedProperty(nullptr, "Caption"));
  // The getter answers 0 for a null object or a property that is not an ordinal, so 0 alone does
  // not tell such a case from a property that holds 0.
  EXPECT_EQ(GetOrdPropByName(scriptee, "Count"), 9);
  EXPECT_EQ(GetOrdPropByName(scriptee, "Caption"), 0);  // not an ordinal
  EXPECT_EQ(GetOrdPropByName(nullptr, "Count"), 0);
  EXPECT_EQ(GetStrPropByName(scriptee, "Caption"), "cap");
  EXPECT_EQ(GetStrPropByName(scriptee, "Nope"), "");
  SetOrdPropByName(scriptee, "Kind", vtTime);
  // Setting an unknown name must pass quietly and leave the object's other properties alone.
  SetOrdPropByName(scriptee, "Nope", 1);
  EXPECT_EQ(scriptee->Kind, vtTime);
  EXPECT_EQ(GetEnumNameText(TypeInfo<TrpVarType>(), vtTime), "vtTime");

  // A method value pairs code with the object it runs on. Data must be this scriptee, or the call
  // through OnChange below would not raise its Changes counter.
  const TMethod handler = GetMethodByName(scriptee, "HandleChange");
  EXPECT_FALSE(handler.Code.IsNull());
  EXPECT_EQ(handler.Data, scriptee);
  EXPECT_TRUE(GetMethodByName(scriptee, "Nope").Code.IsNull());
  SetMethodPropByName(scriptee, "OnChange", handler);
  SetMethodPropByName(scriptee, "OnNothing", handler);
  scriptee->OnChange(scriptee);
  EXPECT_EQ(scriptee->Changes, 1);
}

TEST_F(ReportUtilsTest, SystemVariableTexts) {
  ScopedLocale thai("th-TH");
  // The fixed clock makes the date and time texts repeatable. The Thai locale writes years of the
  // Buddhist era, 543 ahead: 2026 shows as 2569 and the print date's 2025 as 2568.
  clock_.SetNow(EncodeDate(2026, 3, 4) + EncodeTime(13, 30, 55, 0));
  const double printed = EncodeDate(2025, 12, 31) + EncodeTime(8, 5, 0, 0);
  struct {
    TrpVarType VarType;
    bool HasPageInfo;
    const char* Expected;
  } const cases[] = {
      {vtDate, true, "4/3/2569"},
      {vtDateTime, true, "4/3/2569 13:30:55"},
      {vtDocumentName, true, "unchanged"},
      {vtPrintDateTime, true, "31/12/2568 8:05:00"},
      {vtPrintDateTime, false, "4/3/2569 13:30:55"},
      {vtPageCount, true, "10"},
      {vtPageSet, true, "3 of 10"},
      {vtPageSetDesc, true, "Page 3 of 10"},
      {vtPageSetDesc, false, "Page 1 of 1"},
      {vtPageNo, true, "3"},
      {vtPageNoDesc, false, "Page 1"},
      {vtTime, true, "13:30:55"},
  };
  for (const auto& c : cases) {
    // The seed shows which types write nothing: vtDocumentName must leave it standing. Without
    // page information the page texts fall back to page 1 of 1, and the print time to the clock's.
    std::string text = "unchanged";
    FormatSystemVariable(c.VarType, 3, 10, printed, 7, c.HasPageInfo, text);
    EXPECT_EQ(text, c.Expected) << c.VarType << " " << c.HasPageInfo;
    FormatCalcValue(c.VarType, 3, 10, printed, 7, c.HasPageInfo, text);
    EXPECT_EQ(text, c.Expected) << c.VarType << " " << c.HasPageInfo;
  }
}

TEST(ReportUtils, EventCodesRectanglesAndCalcTypes) {
  // Indexed by the event type's ordinal, so the entries must stay in the enumeration's order. The
  // codes themselves follow no sequence that would reveal a shifted entry.
  const Integer codes[] = {35, 39, 21, 17, 19, 15, 13, 14, 28, 27, 29, 30};
  for (Integer type = veTraversal; type <= veGroupBeforeFooter; ++type) {
    EXPECT_EQ(VarEventTypeToEventCode(static_cast<TrpVarEventType>(type)), codes[type]) << type;
  }
  TRect rect;
  MakeRect(1, 2, 3, 4, rect);
  EXPECT_EQ(rect, (TRect{1, 2, 3, 4}));
  EXPECT_TRUE(IsThemeCapablePlatform());  // the platform answers version 6.1
}

TEST(ReportUtils, FoldersAndTemporaryFiles) {
  TempFolder temp;
  // Declared after the folder, so the variable gets its old value back before the folder object is
  // destroyed.
  ScopedEnv tmpdir("TMPDIR", temp.Path());
  EXPECT_EQ(GetTempFolder(), temp.Path() + "/");
  EXPECT_EQ(GetSystemFolder(), GetSystemDirectory());
  // A folder deeper than the desktop system's 260 characters.
  std::string deep = temp.Path();
  // Each level adds 29 characters and is created before the next, since CreateDir makes one level
  // at a time. The loop stops at the first path longer than 300.
  while (deep.size() <= 300) {
    deep += "/a-folder-name-of-some-length";
    ASSERT_TRUE(CreateDir(deep));
  }
  // The call also creates the file, which keeps the name taken: the second call, with the same
  // folder and prefix, must find another.
  const std::string first = GetTempFileName(deep, "cache");
  const std::string second = GetTempFileName(deep, "cache");
  EXPECT_GT(first.size(), 300u);
  EXPECT_TRUE(FileExists(first));
  EXPECT_TRUE(FileExists(second));
  EXPECT_NE(first, second);
  EXPECT_EQ(first.substr(deep.size(), 4), "/cac");
  // A folder that does not exist gives an empty name, not an exception.
  EXPECT_EQ(GetTempFileName(temp / "missing", "x"), "");
}

// A 1 x 1 pixel 24-bit BMP file: file header, information header, one red pixel padded to 4 bytes.
constexpr Byte kOnePixelBitmap[58] = {'B', 'M', 58,   0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
                                      40,  0,   0,    0, 1, 0, 0, 0, 1, 0, 0,  0, 1, 0, 24, 0,
                                      0,   0,   0,    0, 4, 0, 0, 0,                            // information header
                                      0,   0,   0,    0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0,  //
                                      0,   0,   0xFF, 0};  // the pixel (BGR) and padding
// Initialising this constant registers the bitmap before the tests run; the test below asserts the
// result first, so a failed registration is not mistaken for a failed load.
const bool kOnePixelBitmapEmbedded =
    RegisterEmbeddedResource(RT_BITMAP, "RPTESTPIXEL", kOnePixelBitmap, sizeof kOnePixelBitmap);

TEST(ReportUtils, LoadModuleBitmapReadsTheProgramsBitmaps) {
  ASSERT_TRUE(kOnePixelBitmapEmbedded);
  // The lower-case name must find the resource registered in capitals. The caller owns the
  // returned handle and has to delete it.
  const HBITMAP bitmap = LoadModuleBitmap("rptestpixel");
  ASSERT_NE(bitmap, nullptr);
  DeleteObject(bitmap);
  EXPECT_EQ(LoadModuleBitmap("NO_SUCH_BITMAP"), nullptr);
}

TEST(ReportUtils, BackgroundPrintingCountsPerThread) {
  // A worker inside its bracket counts as the main thread; the bracket never leaks to another
  // thread, nor outlives its leave.
  ASSERT_TRUE(IsMainThreadContext());
  // Each flag starts at the opposite of what is expected, so an assignment that never ran fails
  // the test. The flags are read only after the join, when no thread writes them any more.
  bool plainWorker = true, inBracket = false, afterLeave = true, otherDuringBracket = true;
  std::thread worker([&] {
    plainWorker = IsMainThreadContext();
    EnterBackgroundPrinting();
    EnterBackgroundPrinting();
    LeaveBackgroundPrinting();
    // Two enters and one leave: the brackets nest, so the worker is still inside.
    inBracket = IsMainThreadContext();
    std::thread other([&] { otherDuringBracket = IsMainThreadContext(); });
    other.join();
    LeaveBackgroundPrinting();
    // The count must stop at zero. If it fell to -1, the next enter would only bring it back to 0
    // and the worker would not count as inside.
    LeaveBackgroundPrinting();  // one too many: nothing
    afterLeave = IsMainThreadContext();
  });
  worker.join();
  EXPECT_FALSE(plainWorker);
  EXPECT_TRUE(inBracket);
  EXPECT_FALSE(otherDuringBracket);
  EXPECT_FALSE(afterLeave);
  EXPECT_TRUE(IsMainThreadContext());
}

}  // namespace
}  // namespace reporttest
