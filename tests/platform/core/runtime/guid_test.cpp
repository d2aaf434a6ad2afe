/*
 * Checks the text form of GUIDs, both reading and writing, and the making of new ones from 16
 * random bytes. CreateGUID draws those bytes from a replaceable source that the whole process
 * shares, so the tests install their own through GuidSourceScope, which restores the former one.
 * Fixed bytes make the result predictable; the last test uses the system's own randomness.
 */
#include "platform/core/runtime/guid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "platform/core/runtime/exceptions.h"

namespace {

TEST(Guid, TextReadsBackFieldByFieldInEitherCaseAndWritesUpperCase) {
  const TGUID value = StringToGUID("{0123abcd-4567-89Ab-CDef-0011223344ff}");
  EXPECT_EQ(value.Data1, 0x0123ABCDu);
  EXPECT_EQ(value.Data2, 0x4567u);
  EXPECT_EQ(value.Data3, 0x89ABu);
  const std::uint8_t data4[8] = {0xCD, 0xEF, 0x00, 0x11, 0x22, 0x33, 0x44, 0xFF};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(value.Data4[i], data4[i]) << i;
  EXPECT_EQ(GUIDToString(value), "{0123ABCD-4567-89AB-CDEF-0011223344FF}");
  EXPECT_EQ(StringToGUID(GUIDToString(value)), value);
}

TEST(Guid, MalformedTextsAreRefused) {
  // Each text breaks one rule: empty, a digit short, no braces, a G among the digits, a blank for
  // a dash, and a blank after the end.
  for (const std::string text : {"", "{0123ABCD-4567-89AB-CDEF-0011223344F}", "0123ABCD-4567-89AB-CDEF-0011223344FF",
                                 "{0123ABCD-4567-89AB-CDEF-0011223344FG}", "{0123ABCD 4567-89AB-CDEF-0011223344FF}",
                                 "{0123ABCD-4567-89AB-CDEF-0011223344FF} "}) {
    TGUID value;
    EXPECT_FALSE(TryStringToGUID(text, value)) << text;
    try {
      StringToGUID(text);
      ADD_FAILURE() << text;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "'" + text + "' is not a valid GUID value");
    }
  }
}

bool GuidTestAllOnes(std::uint8_t* Buffer, std::size_t Size) {
  for (std::size_t i = 0; i < Size; ++i) Buffer[i] = 0xFF;
  return true;
}
bool GuidTestAllZeros(std::uint8_t* Buffer, std::size_t Size) {
  for (std::size_t i = 0; i < Size; ++i) Buffer[i] = 0;
  return true;
}
bool GuidTestCounting(std::uint8_t* Buffer, std::size_t Size) {
  // Every byte differs, so a swapped or misplaced one shows in the text.
  for (std::size_t i = 0; i < Size; ++i) Buffer[i] = static_cast<std::uint8_t>(0x10 + i);
  return true;
}
bool GuidTestNoEntropy(std::uint8_t*, std::size_t) { return false; }

// Puts the source back whatever the test does.
class GuidSourceScope {
 public:
  // Setting a source returns the one it replaces, which is kept for the destructor. Scopes must
  // therefore end in the reverse order of their creation, as nested locals do.
  explicit GuidSourceScope(TGuidRandomSource Source) : previous_(SetGuidRandomSource(Source)) {}
  ~GuidSourceScope() { SetGuidRandomSource(previous_); }

 private:
  TGuidRandomSource previous_;
};

// Only six bits are forced: the version digit becomes 4 and the top two bits of Data4[0] become
// 10. In the counting case bytes 6 and 7 are 16 and 17, read as 1716 and turned into 4716, while
// byte 8 goes from 18 to 98.
TEST(CreateGuid, InjectedBytesKeepAllButTheVersionAndVariantBits) {
  struct Case {
    TGuidRandomSource source;
    const char* text;
  };
  // Bytes 0-3, 4-5 and 6-7 are Data1, Data2 and Data3 in little-endian order, then Data4 as is.
  const Case cases[] = {{&GuidTestAllOnes, "{FFFFFFFF-FFFF-4FFF-BFFF-FFFFFFFFFFFF}"},
                        {&GuidTestAllZeros, "{00000000-0000-4000-8000-000000000000}"},
                        {&GuidTestCounting, "{13121110-1514-4716-9819-1A1B1C1D1E1F}"}};
  for (const Case& c : cases) {
    GuidSourceScope scope(c.source);
    TGUID value;
    ASSERT_TRUE(CreateGUID(value));
    EXPECT_EQ(GUIDToString(value), c.text);
  }
}

TEST(CreateGuid, WithoutRandomBytesTheValueStaysAndTheAnswerIsFalse) {
  GuidSourceScope scope(&GuidTestNoEntropy);
  // A known starting value is needed here, to show that the failed call leaves it alone.
  TGUID value = StringToGUID("{0123ABCD-4567-89AB-CDEF-0011223344FF}");
  EXPECT_FALSE(CreateGUID(value));
  EXPECT_EQ(GUIDToString(value), "{0123ABCD-4567-89AB-CDEF-0011223344FF}");
}

TEST(CreateGuid, SystemEntropyGivesDistinctVersionFourIdentifiers) {
  GuidSourceScope scope(nullptr);
  std::set<std::string> seen;
  for (int i = 0; i < 64; ++i) {
    TGUID value;
    ASSERT_TRUE(CreateGUID(value));
    const std::string text = GUIDToString(value);
    // With the opening brace at index 0, the third group starts at 15 with the version digit and
    // the fourth at 20 with the variant, whose leading bits 10 allow just 8, 9, A or B.
    EXPECT_EQ(text[15], '4') << text;
    EXPECT_NE(std::string("89AB").find(text[20]), std::string::npos) << text;
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 64u);
}

}  // namespace
