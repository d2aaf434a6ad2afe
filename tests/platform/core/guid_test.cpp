/*
 * Checks that GUID text in braces is parsed into its fields in either letter case and written back
 * in upper case. Malformed text must make TryStringToGUID return false and StringToGUID throw with
 * the text quoted in the message.
 */
#include "platform/core/guid.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/exceptions.h"

namespace {

TEST(Guid, TextReadsBackFieldByFieldInEitherCaseAndWritesUpperCase) {
  const TGUID value = StringToGUID("{0123abcd-4567-89Ab-CDef-0011223344ff}");
  EXPECT_EQ(value.Data1, 0x0123ABCDu);
  EXPECT_EQ(value.Data2, 0x4567u);
  EXPECT_EQ(value.Data3, 0x89ABu);
  // Data4 takes its bytes in text order across the last two groups: CDEF, then 0011223344FF.
  const std::uint8_t data4[8] = {0xCD, 0xEF, 0x00, 0x11, 0x22, 0x33, 0x44, 0xFF};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(value.Data4[i], data4[i]) << i;
  EXPECT_EQ(GUIDToString(value), "{0123ABCD-4567-89AB-CDEF-0011223344FF}");
  EXPECT_EQ(StringToGUID(GUIDToString(value)), value);
}

TEST(Guid, MalformedTextsAreRefused) {
  for (const std::string text : {"", "{0123ABCD-4567-89AB-CDEF-0011223344F}", "0123ABCD-4567-89AB-CDEF-0011223344FF",
                                 "{0123ABCD-4567-89AB-CDEF-0011223344FG}", "{0123ABCD 4567-89AB-CDEF-0011223344FF}",
                                 "{0123ABCD-4567-89AB-CDEF-0011223344FF} "}) {
    TGUID value;
    EXPECT_FALSE(TryStringToGUID(text, value)) << text;
    try {
      StringToGUID(text);
      // Reached only if StringToGUID did not throw.
      ADD_FAILURE() << text;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "'" + text + "' is not a valid GUID value");
    }
  }
}

}  // namespace
