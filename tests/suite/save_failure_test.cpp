// The boxes of a save that failed or that another station's change stopped: the file's name, the
// cause by its number and text (the system's text where the classic texts have none), and that the
// file stays as it was.
#include "suite/runtime/save_failure.h"

#include <gtest/gtest.h>

#include "platform/core/strings/cp874.h"
#include "tests/support/suite/recording_user_interface.h"

namespace {

using Entry = RecordingUserInterface::Entry;

TEST(SaveFailure, TheBoxNamesTheFileAndTheCause) {
  RecordingUserInterface ui;
  for (const Integer result : {5, 101, 31}) ReportSaveFailure("/p/USERDRV.INI", result);
  ReportChangedElsewhere("/p/USERDRV.INI");
  const std::string cannot = std::string("ไม่สามารถบันทึกแฟ้ม /p/USERDRV.INI ได้ ("_cp874);
  const std::string asItWas = std::string(") แฟ้มเดิมยังคงอยู่ไม่เปลี่ยนแปลง"_cp874);
  EXPECT_EQ(
      ui.transcript,
      (std::vector<Entry>{
          {"message", MessageKindError, cannot + "5: File access denied" + asItWas},
          {"message", MessageKindError, cannot + "101: Disk full" + asItWas},
          {"message", MessageKindError, cannot + "31: A device attached to the system is not functioning" + asItWas},
          {"message", MessageKindError,
           std::string("ไม่ได้บันทึกแฟ้ม /p/USERDRV.INI เพราะมีการแก้ไขแฟ้มนี้จากเครื่องอื่นหรือโปรแกรมอื่นระหว่างนี้ "
                       "แฟ้มเดิมยังคงอยู่ไม่เปลี่ยนแปลง"_cp874)}}));
  EXPECT_EQ(CannotSaveFileText("PRDEPT.DAT"),
            std::string("ไม่สามารถบันทึกแฟ้ม PRDEPT.DAT ได้ แฟ้มเดิมยังคงอยู่ไม่เปลี่ยนแปลง"_cp874));
}

}  // namespace
