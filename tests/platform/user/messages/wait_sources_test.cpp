// A queue's wait sources: a descriptor that can be read ends the wait and its handler runs inside
// it, and a handler may take sources out of the wait, its own among them (a change watch that
// pauses for a batch does), without running on in a freed handler.
#include <gtest/gtest.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/user/messages/message_queue.h"
#include "tests/support/user/user_test_fixture.h"

namespace {

class WaitSourcesTest : public usertest::UserTest {};

// An eventfd that can be read once written.
struct ReadableFd {
  int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  ~ReadableFd() { close(fd); }
  void Signal() const {
    const std::uint64_t one = 1;
    ASSERT_EQ(write(fd, &one, sizeof one), static_cast<ssize_t>(sizeof one));
  }
  void Drain() const {
    std::uint64_t count = 0;
    if (read(fd, &count, sizeof count) < 0) {}
  }
};

TEST_F(WaitSourcesTest, AHandlerMayTakeItsOwnSourceAndAnothersOutOfTheWait) {
  user::MessageQueue& queue = user::MessageQueue::Current();
  ReadableFd first, second;
  std::vector<std::string> ran;
  // The handler's state lives in what it captured: a handler run on after its own removal would read
  // freed memory (AddressSanitizer), or see a name that is no longer there.
  const auto name = std::make_shared<std::string>("first");
  queue.AddWaitSource(first.fd, [&, name] {
    queue.RemoveWaitSource(first.fd);
    queue.RemoveWaitSource(second.fd);
    first.Drain();
    ran.push_back(*name);
  });
  queue.AddWaitSource(second.fd, [&] { ran.push_back("second"); });
  first.Signal();
  second.Signal();
  queue.Wait(0);
  queue.Wait(0);
  EXPECT_EQ(ran, std::vector<std::string>{"first"}) << "the second source was out of the wait when its turn came";
  first.Signal();
  queue.Wait(0);
  EXPECT_EQ(ran.size(), 1u) << "nothing waits on a removed source";
}

}  // namespace
