// Global atoms: counted references to atom-table names, and window properties keyed by them.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/os_error.h"
#include "platform/user/windows/atom_table.h"
#include "platform/user/windows/global_atoms.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_styles.h"
#include "tests/support/user/user_test_fixture.h"

namespace usertest {
namespace {

// Checks how global atoms count their references, how names are matched and which names are
// refused, and that an atom and its name reach the same window property. Names are compared
// without regard to case, and the wide and CP874 forms meet in one atom. Registered window
// messages take their numbers from the same table but hold no global reference. The tests give
// back the references they add, so that the shared table does not carry them into another test.
class GlobalAtomsTest : public UserTest {};

TEST_F(GlobalAtomsTest, EachAddCountsAReferenceAndTheLastDeleteHidesTheName) {
  const ATOM atom = GlobalAddAtomA("GlobalAtomsTest.Counted");
  ASSERT_GE(atom, 0xC000);
  // The second add, in other letter case, returns the same atom and raises its count to two.
  EXPECT_EQ(GlobalAddAtomA("globalatomstest.COUNTED"), atom);
  EXPECT_EQ(GlobalFindAtomA("GLOBALATOMSTEST.counted"), atom);
  // Zero means success here; a failed delete returns the atom itself, as the third delete below
  // shows.
  EXPECT_EQ(GlobalDeleteAtom(atom), 0);
  EXPECT_EQ(GlobalFindAtomA("GlobalAtomsTest.Counted"), atom);
  EXPECT_EQ(GlobalDeleteAtom(atom), 0);
  EXPECT_EQ(GlobalFindAtomA("GlobalAtomsTest.Counted"), 0);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GlobalDeleteAtom(atom), atom);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // The name gets its old number back, so the table kept the entry while no reference made it
  // findable.
  EXPECT_EQ(GlobalAddAtomA("GlobalAtomsTest.Counted"), atom);
  EXPECT_EQ(GlobalDeleteAtom(atom), 0);
}

TEST_F(GlobalAtomsTest, RegisteredNamesAreNoGlobalAtomsUntilAdded) {
  const UINT message = RegisterWindowMessageA("GlobalAtomsTest.Message");
  EXPECT_EQ(GlobalFindAtomA("GlobalAtomsTest.Message"), 0);
  // Registering the message added no global reference, so there is none to take away and the
  // delete fails.
  EXPECT_EQ(GlobalDeleteAtom(ATOM(message)), ATOM(message));
  EXPECT_EQ(GlobalAddAtomA("GlobalAtomsTest.Message"), message);
  EXPECT_EQ(GlobalDeleteAtom(ATOM(message)), 0);
}

TEST_F(GlobalAtomsTest, WideNamesMeetTheirCodePageForm) {
  const ATOM atom = GlobalAddAtomW(u"อะตอม.GlobalAtomsTest");
  ASSERT_NE(atom, 0);
  EXPECT_EQ(GlobalFindAtomA(std::string("อะตอม.GlobalAtomsTest"_cp874).c_str()), atom);
  // The Thai letters match exactly, and the Latin part matches in another case.
  EXPECT_EQ(GlobalFindAtomW(u"อะตอม.globalatomstest"), atom);
  EXPECT_EQ(GlobalDeleteAtom(atom), 0);
}

TEST_F(GlobalAtomsTest, RefusedNamesAndIntegerAtoms) {
  struct Case {
    const char* name;
    ATOM atom;
  };
  // 255 characters is the longest name accepted; 256 is refused.
  const std::string longest(255, 'x'), tooLong(256, 'y');
  // MAKEINTATOM carries a number in the pointer. Values up to 0xBFFF come back as they are, while
  // 0xC000 begins the range of named atoms and is refused.
  const Case cases[] = {{nullptr, 0},          {"", 0},           {tooLong.c_str(), 0},
                        {MAKEINTATOM(7), 7},   {MAKEINTATOM(0xBFFF), 0xBFFF}, {MAKEINTATOM(0xC000), 0}};
  for (const Case& c : cases) {
    // Cleared so that an error left by an earlier case cannot pass for this one's.
    SetLastError(0);
    EXPECT_EQ(GlobalAddAtomA(c.name), c.atom);
    if (c.atom == 0) {
      EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
  }
  const ATOM atom = GlobalAddAtomA(longest.c_str());
  EXPECT_NE(atom, 0);
  EXPECT_EQ(GlobalDeleteAtom(atom), 0);
  // Integer atoms have no count, so deleting one succeeds without an add.
  EXPECT_EQ(GlobalDeleteAtom(7), 0);
}

// A per-process atom names the property through which a window's record is found again, as a
// wide-text window's trap does.
TEST_F(GlobalAtomsTest, AWindowPropertyKeyedByAGlobalAtomIsTheNamedProperty) {
  HWND w = CreateLogWindow("w", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr);
  const ATOM atom = GlobalAddAtomA("GlobalAtomsTest.Trap.4242");
  ASSERT_NE(atom, 0);
  int record = 0;
  HANDLE value = &record;
  EXPECT_TRUE(SetPropA(w, MAKEINTATOM(atom), value));
  EXPECT_EQ(GetPropA(w, MAKEINTATOM(atom)), value);
  EXPECT_EQ(GetPropW(w, reinterpret_cast<const char16_t*>(MAKEINTATOM(atom))), value);
  EXPECT_EQ(GetPropA(w, "globalatomstest.trap.4242"), value);
  EXPECT_EQ(GetPropW(w, u"GlobalAtomsTest.Trap.4242"), value);
  EXPECT_EQ(RemovePropA(w, MAKEINTATOM(atom)), value);
  EXPECT_EQ(GetPropA(w, "GlobalAtomsTest.Trap.4242"), nullptr);
  EXPECT_TRUE(SetPropA(w, "GlobalAtomsTest.Trap.4242", value));
  EXPECT_EQ(GlobalDeleteAtom(atom), 0);
  // The property outlives the global reference: it was set by name and is still found by number
  // after the delete.
  EXPECT_EQ(GetPropA(w, MAKEINTATOM(atom)), value);
  EXPECT_EQ(RemovePropA(w, MAKEINTATOM(atom)), value);
}

}  // namespace
}  // namespace usertest
