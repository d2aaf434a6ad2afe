/*
 * Seeds the settings file, sets the company choice in the global CfgSettings, saves, and compares
 * the whole file byte for byte, so line order counts too.
 */
#include "suite/settings/company_settings.h"

#include <gtest/gtest.h>

#include "suite/settings/cfg_settings.h"
#include "tests/support/suite/suite_folder_fixture.h"

namespace {

class CompanySettings : public SuiteFolderFixture {};

TEST_F(CompanySettings, SavingReplacesTheFourKeysByNameAndKeepsEveryOtherLine) {
  std::filesystem::create_directories(CfgPath().parent_path());
  // Names match whole and in any case: opencompany_dir is rewritten in capitals on its own line,
  // while OPENCOMPANY_DIR_PR stays. The empty line is dropped, and keys not yet present go to the
  // end.
  WriteBytes(CfgPath(), CrLfLines({"; shared", "opencompany_dir=D:\\OLD", "OPENCOMPANY_DIR_PR=D:\\PAY", "",
                                   "OPENCOMPANY_SELECT_PR=1", "OTHER=x", "OPENCOMPANY_SELECT=1"}));
  CfgSettings.OpenCompanyDir = "C:\\ACC\\CO2";
  CfgSettings.OpenCompanyCompany = "B";
  CfgSettings.OpenCompanySelect = true;
  CfgSettings.OpenCompanyColPosition = 212;
  SaveCompanySettings();
  EXPECT_EQ(ReadBytes(CfgPath()),
            CrLfLines({"; shared", "OPENCOMPANY_DIR=C:\\ACC\\CO2", "OPENCOMPANY_DIR_PR=D:\\PAY", "OPENCOMPANY_SELECT_PR=1",
                       "OTHER=x", "OPENCOMPANY_SELECT=1", "OPENCOMPANY_COMPANY=B", "OPENCOMPANY_COLPOSITION=212"}));
}

TEST_F(CompanySettings, ClearingTheAutomaticChoiceWritesZeroAndKeepsTheRest) {
  std::filesystem::create_directories(CfgPath().parent_path());
  WriteBytes(CfgPath(), CrLfLines({"OPENCOMPANY_SELECT=1", "OPENCOMPANY_SELECT_PR=1"}));
  CfgSettings.OpenCompanySelect = true;
  CfgSettings.OpenCompanyDir = "C:\\ACC";
  // Saves all four keys, not just the flag: the folder set in memory is appended, and the unset
  // company and column position come out as empty and 0.
  ClearCompanyAutoSelect();
  EXPECT_FALSE(CfgSettings.OpenCompanySelect);
  EXPECT_EQ(ReadBytes(CfgPath()), CrLfLines({"OPENCOMPANY_SELECT=0", "OPENCOMPANY_SELECT_PR=1", "OPENCOMPANY_DIR=C:\\ACC",
                                             "OPENCOMPANY_COMPANY=", "OPENCOMPANY_COLPOSITION=0"}));
}

}  // namespace
