/*
 * Checks that QueryFileVersion goes by the last part of the name, in upper or lower case, and that
 * no file need exist for the built-in library to answer 6.10.
 */
#include "platform/os/files/file_version.h"

#include <gtest/gtest.h>

#include "tests/support/os/temp_folder.h"

namespace {

// Only the first file exists; the second name merely begins like the library's, and all three give
// an empty optional.
TEST(FileVersion, NoFileHasVersionInformation) {
  TempFolder folder;
  WriteRawFile(folder / "program.exe", "MZ");
  EXPECT_FALSE(QueryFileVersion(folder / "program.exe").has_value());
  EXPECT_FALSE(QueryFileVersion(folder / "comctl32.dll.bak").has_value());
  EXPECT_FALSE(QueryFileVersion("").has_value());
}

// The built-in common-controls library answers its version whatever folder or case names it.
TEST(FileVersion, TheCommonControlsLibraryAnswersItsVersion) {
  for (const char* name : {"comctl32.dll", "COMCTL32.DLL", "C:\\WINDOWS\\system32\\ComCtl32.dll", "/opt/comctl32.dll"}) {
    SCOPED_TRACE(name);
    const std::optional<TFileVersion> version = QueryFileVersion(name);
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(version->Major, 6);
    EXPECT_EQ(version->Minor, 10);
  }
}

}   // namespace
