// Change notification: each change of a watched folder reaches the window as its event with the
// entries' lists, one level down only when the watch is recursive, and nothing after the watch
// ends.  The kernel queues the events when the changing calls return: the test delivers and pumps
// them without waiting.
#include "platform/shims/shell/shell_change_notify.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/shims/shell/shell_items.h"
#include "platform/user/messages/message_queue.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/platform/shims/shell_test_lists.h"
#include "tests/support/shims/shell_test_tree.h"
#include "tests/support/user/user_test_fixture.h"

namespace {

constexpr UINT kChangeMessage = 0xB144;

// "event pidl1 [pidl2]" with lists as item names joined by '/' below the tree's root folder.
std::vector<std::string> changesSeen;
std::string rootBytes;

std::string Below(LPCITEMIDLIST list) {
  std::string bytes = ListBytes(list);
  if (!bytes.starts_with(rootBytes)) return "?";
  std::string names;
  for (std::size_t at = rootBytes.size(); at < bytes.size();) {
    const std::size_t size = std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8;
    names += "/" + std::string(1, bytes[at + 2]) + bytes.substr(at + 3, size - 3);
    at += size;
  }
  return names;
}

LRESULT RecordChange(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kChangeMessage) return DefWindowProcA(hwnd, message, wParam, lParam);
  const auto* record = reinterpret_cast<const TShellChangeRecord*>(wParam);
  std::string line = std::to_string(lParam) + " " + Below(record->pidl1);
  if (record->pidl2 != nullptr) line += " " + Below(record->pidl2);
  changesSeen.push_back(line);
  return 0;
}

class ShellChangeNotifyTest : public usertest::UserTest {
 protected:
  ShellChangeNotifyTest() {
    user::EnsureClassRegistered(user::ClassRecord("ShellChangeWatcher", &RecordChange));
    window_ = CreateWindowExA(0, "ShellChangeWatcher", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    rootBytes = Item('C', "") + Item('R', tree_.Root());
    changesSeen.clear();
  }
  ULONG WatchData(bool recursive) {
    LPITEMIDLIST data = MakeList(rootBytes + Item('D', "Data"));
    const SHChangeNotifyEntry entry{data, recursive ? TRUE : FALSE};
    const ULONG id = SHChangeNotifyRegister(window_, SHCNRF_InterruptLevel | SHCNRF_ShellLevel, 0x2B81F,
                                            kChangeMessage, 1, &entry);
    shell::TaskFree(data);
    return id;
  }
  std::vector<std::string> Delivered() {
    DeliverShellChangeNotifications();
    Pump();
    return std::exchange(changesSeen, {});
  }

  ShellTestTree tree_;
  HWND window_ = nullptr;
};

TEST_F(ShellChangeNotifyTest, EachChangeArrivesAsItsEventWithItsLists) {
  const ULONG id = WatchData(false);
  ASSERT_NE(id, 0u);
  ASSERT_EQ(mkdir((tree_ / "Data/New").c_str(), 0755), 0);
  EXPECT_EQ(Delivered(), std::vector<std::string>{"8 /DData/DNew"});   // SHCNE_MKDIR
  ASSERT_EQ(rmdir((tree_ / "Data/New").c_str()), 0);
  EXPECT_EQ(Delivered(), std::vector<std::string>{"16 /DData/DNew"});   // SHCNE_RMDIR
  WriteRawFile(tree_ / "Data/made.txt", "x");
  EXPECT_EQ(Delivered(), (std::vector<std::string>{"2 /DData/Fmade.txt", "8192 /DData/Fmade.txt"}));
  ASSERT_EQ(std::rename((tree_ / "Data/made.txt").c_str(), (tree_ / "Data/kept.txt").c_str()), 0);
  EXPECT_EQ(Delivered(), std::vector<std::string>{"1 /DData/Fmade.txt /DData/Fkept.txt"});   // SHCNE_RENAMEITEM
  ASSERT_EQ(chmod((tree_ / "Data/kept.txt").c_str(), 0600), 0);
  EXPECT_EQ(Delivered(), std::vector<std::string>{"2048 /DData/Fkept.txt"});   // SHCNE_ATTRIBUTES
  ASSERT_EQ(unlink((tree_ / "Data/kept.txt").c_str()), 0);
  EXPECT_EQ(Delivered(), std::vector<std::string>{"4 /DData/Fkept.txt"});   // SHCNE_DELETE
  ASSERT_EQ(mkdir((tree_ / "Data/Sub/Deep").c_str(), 0755), 0);
  EXPECT_EQ(Delivered(), std::vector<std::string>{});   // not recursive
  EXPECT_TRUE(SHChangeNotifyDeregister(id));
  EXPECT_FALSE(SHChangeNotifyDeregister(id));
  ASSERT_EQ(mkdir((tree_ / "Data/After").c_str(), 0755), 0);
  EXPECT_EQ(Delivered(), std::vector<std::string>{});
}

TEST_F(ShellChangeNotifyTest, ARecursiveWatchSeesBelowAndARecordIsFreedWhenTheWatchEnds) {
  const ULONG id = WatchData(true);
  ASSERT_EQ(mkdir((tree_ / "Data/Sub/Deep").c_str(), 0755), 0);
  EXPECT_EQ(Delivered(), std::vector<std::string>{"8 /DData/DSub/DDeep"});
  ASSERT_EQ(mkdir((tree_ / "Data/Sub/Deep/Deeper").c_str(), 0755), 0);   // a folder made later is watched too
  EXPECT_EQ(Delivered(), std::vector<std::string>{"8 /DData/DSub/DDeep/DDeeper"});
  // Posted but not yet handled when the watch ends: freed with it, never handled.
  ASSERT_EQ(mkdir((tree_ / "Data/Late").c_str(), 0755), 0);
  DeliverShellChangeNotifications();
  EXPECT_TRUE(SHChangeNotifyDeregister(id));
  Pump();
  EXPECT_EQ(changesSeen, std::vector<std::string>{});
}

// A registration for folder events hears nothing of files (a file written or touched is not even
// asked of the kernel), and grows by the folders added to it.
TEST_F(ShellChangeNotifyTest, AFolderRegistrationHearsNoFilesAndGrowsByTheFoldersAdded) {
  LPITEMIDLIST data = MakeList(rootBytes + Item('D', "Data"));
  LPITEMIDLIST reports = MakeList(rootBytes + Item('D', "Reports"));
  const SHChangeNotifyEntry dataEntry{data, FALSE}, reportsEntry{reports, FALSE};
  const ULONG id = SHChangeNotifyRegister(window_, 3, SHCNE_MKDIR | SHCNE_RMDIR | SHCNE_RENAMEFOLDER, kChangeMessage,
                                          1, &dataEntry);
  ASSERT_NE(id, 0u);
  WriteRawFile(tree_ / "Data/made.txt", "x");
  WriteRawFile(tree_ / "Data/d.txt", "written");
  ASSERT_EQ(chmod((tree_ / "Data/d.txt").c_str(), 0600), 0);
  EXPECT_EQ(Delivered(), std::vector<std::string>{});
  ASSERT_EQ(mkdir((tree_ / "Reports/New").c_str(), 0755), 0);
  EXPECT_EQ(Delivered(), std::vector<std::string>{});   // not watched yet
  EXPECT_TRUE(AddShellChangeNotifyEntries(id, 1, &reportsEntry));
  ASSERT_EQ(std::rename((tree_ / "Reports/New").c_str(), (tree_ / "Reports/Old").c_str()), 0);
  ASSERT_EQ(mkdir((tree_ / "Data/New").c_str(), 0755), 0);
  EXPECT_EQ(Delivered(), (std::vector<std::string>{"131072 /DReports/DNew /DReports/DOld", "8 /DData/DNew"}));
  EXPECT_TRUE(SHChangeNotifyDeregister(id));
  EXPECT_FALSE(AddShellChangeNotifyEntries(id, 1, &reportsEntry));
  shell::TaskFree(data);
  shell::TaskFree(reports);
}

// The queue wakes for notices at most once a batch's time (100 ms) while they keep coming: a wake-up
// reads what came, and what comes after it waits for the batch's timer, which reads it then; a
// batch that finds nothing puts the watch back into the queue's wait, so that a change after a
// quiet spell wakes it at once.  (Each change woke the interface thread: an open folder drop-down
// beside a folder where 50 files a second were made and removed took ten times its quiet cost.)
TEST_F(ShellChangeNotifyTest, NoticesThatKeepComingWakeTheQueueOnceABatch) {
  const ULONG id = WatchData(false);
  ASSERT_NE(id, 0u);
  // What the queue's wait gives (its sources' handlers run inside it), then the messages.  The
  // first wait may only take a wake-up left from before (a message posted meanwhile).
  const auto woken = [] {
    user::MessageQueue::Current().Wait(0);
    user::MessageQueue::Current().Wait(0);
    Pump();
    return std::exchange(changesSeen, {});
  };
  const auto made = [&](const char* name) { ASSERT_EQ(mkdir((tree_ / name).c_str(), 0755), 0); };
  made("Data/A");
  EXPECT_EQ(woken(), std::vector<std::string>{"8 /DData/DA"});   // a quiet watch wakes at once
  made("Data/B");
  made("Data/C");
  EXPECT_EQ(woken(), std::vector<std::string>{}) << "no wake-up within the batch's time";
  clock_.Advance(99);
  Pump();
  EXPECT_EQ(changesSeen, std::vector<std::string>{});
  clock_.Advance(1);
  Pump();
  EXPECT_EQ(std::exchange(changesSeen, {}), (std::vector<std::string>{"8 /DData/DB", "8 /DData/DC"}));
  made("Data/D");
  EXPECT_EQ(woken(), std::vector<std::string>{}) << "still coming: the next batch";
  clock_.Advance(100);
  Pump();
  EXPECT_EQ(std::exchange(changesSeen, {}), std::vector<std::string>{"8 /DData/DD"});
  clock_.Advance(100);   // a batch that finds nothing ends the batching
  Pump();
  made("Data/E");
  EXPECT_EQ(woken(), std::vector<std::string>{"8 /DData/DE"});
  // Ended while a batch runs: its timer goes with it, and nothing is delivered after.
  made("Data/F");
  EXPECT_TRUE(SHChangeNotifyDeregister(id));
  clock_.Advance(100);
  Pump();
  EXPECT_EQ(woken(), std::vector<std::string>{});
}

TEST_F(ShellChangeNotifyTest, NothingToWatchGivesNoRegistration) {
  LPITEMIDLIST computer = MakeList(Item('C', ""));
  const SHChangeNotifyEntry entry{computer, FALSE};
  EXPECT_EQ(SHChangeNotifyRegister(window_, 3, 0x2B81F, kChangeMessage, 1, &entry), 0u);
  EXPECT_EQ(SHChangeNotifyRegister(nullptr, 3, 0x2B81F, kChangeMessage, 1, &entry), 0u);
  shell::TaskFree(computer);
}

}  // namespace
