// The boxes of a save that failed or that another station's change stopped: the file's name, the
// cause by its number and text (the system's text where the classic texts have none), and that the
// file stays as it was.
#include "suite/runtime/save_failure.h"

#include <gtest/gtest.h>

#include "platform/core/strings/cp874.h"
#include "platform/os/classic_files/classic_io.h"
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

// A save whose new file took the old one's place but whose folder the disk did not confirm says so,
// in the box and in a fatal report's second box; every other result keeps the words of a file left
// as it was.
TEST(SaveFailure, ASaveTheDiskDidNotConfirmIsToldAsWrittenNotAsKept) {
  const std::string written =
      std::string("ได้เขียนข้อมูลใหม่ลงแฟ้ม /p/QZACC.CFG แล้ว แต่ดิสก์ไม่ยืนยันการเปลี่ยนแปลงในโฟลเดอร์ของแฟ้ม"_cp874);
  const std::string advice =
      std::string("หากไฟดับ แฟ้มเดิมอาจกลับมาแทนข้อมูลใหม่ ควรตรวจสอบดิสก์แล้วบันทึกอีกครั้ง"_cp874);
  const std::string cannot = std::string("ไม่สามารถบันทึกแฟ้ม /p/QZACC.CFG ได้"_cp874);
  const std::string asItWas = std::string("แฟ้มเดิมยังคงอยู่ไม่เปลี่ยนแปลง"_cp874);
  const struct {
    Integer result;
    std::string box;     // ReportSaveFailure's
    std::string second;  // SaveFailedFileText's
  } cases[] = {
      {UnconfirmedSaveIOResult, written + " (254: Save not confirmed by the disk) " + advice, written + " " + advice},
      {31, cannot + " (31: A device attached to the system is not functioning) " + asItWas, cannot + " " + asItWas},
      {101, cannot + " (101: Disk full) " + asItWas, cannot + " " + asItWas},
      {FileHeldIOResult,
       cannot + " (255: The process cannot access the file because it is being used by another process) " + asItWas,
       cannot + " " + asItWas},
  };
  for (const auto& c : cases) {
    RecordingUserInterface ui;
    ReportSaveFailure("/p/QZACC.CFG", c.result);
    EXPECT_EQ(ui.transcript, (std::vector<Entry>{{"message", MessageKindError, c.box}})) << c.result;
    EXPECT_EQ(SaveFailedFileText("/p/QZACC.CFG", c.result), c.second) << c.result;
  }
}

}  // namespace
