// The input-method calls: one context per window, its result string read the way a window reads a
// finished composition (its size first, then the text), and contexts of destroyed windows.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/user/message_log.h"
#include "platform/shims/libraries/input_method.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/user/user_test_fixture.h"

namespace {

using usertest::CreateLogWindow;

class InputMethodTest : public usertest::UserTest {
 protected:
  // Both windows are created anew for each test, after the base fixture is constructed, so a test
  // may destroy one without affecting the next.
  HWND first_ = CreateLogWindow("first", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr);
  HWND second_ = CreateLogWindow("second", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr);
};

// The result string as a window procedure reads it on WM_IME_COMPOSITION with GCS_RESULTSTR.
std::u16string ReadResult(HWND hwnd) {
  HIMC context = ImmGetContext(hwnd);
  // With a null buffer and size 0 the call copies nothing and answers the size in bytes.
  const LONG bytes = ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
  // Two bytes make one UTF-16 unit, so an 8-byte answer needs a string of 4 units; no terminator
  // is counted.
  std::u16string text(std::size_t(bytes) / 2, u'\0');
  EXPECT_EQ(ImmGetCompositionStringW(context, GCS_RESULTSTR, text.data(), DWORD(bytes)), bytes);
  EXPECT_TRUE(ImmReleaseContext(hwnd, context));
  return text;
}

TEST_F(InputMethodTest, EachWindowHasOneContextForItsLife) {
  HIMC first = ImmGetContext(first_);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ImmGetContext(first_), first);
  EXPECT_NE(ImmGetContext(second_), first);
  // A context is released only through the window it belongs to; the wrong pairing fails and
  // leaves the right one working on the next line.
  EXPECT_FALSE(ImmReleaseContext(second_, first));
  EXPECT_TRUE(ImmReleaseContext(first_, first));
  EXPECT_EQ(ImmGetContext(nullptr), nullptr);
  // Destroying the window ends its context as well: lookups by window and calls on the old handle
  // both fail from here on.
  DestroyWindow(first_);
  EXPECT_EQ(ImmGetContext(first_), nullptr);
  EXPECT_FALSE(ImmReleaseContext(first_, first));
  EXPECT_EQ(ImmGetCompositionStringW(first, GCS_RESULTSTR, nullptr, 0), IMM_ERROR_GENERAL);
  EXPECT_FALSE(ime::SetImeResultString(first_, u"x"));
  // The freed window's entries went with it; its context handle is never given to another window.
  const HWND third = CreateLogWindow("third", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr);
  EXPECT_NE(ImmGetContext(third), first);
  // The new window also gets a context apart from that of the window that is still alive.
  EXPECT_NE(ImmGetContext(third), ImmGetContext(second_));
  EXPECT_EQ(ImmGetCompositionStringW(first, GCS_RESULTSTR, nullptr, 0), IMM_ERROR_GENERAL);
}

TEST_F(InputMethodTest, TheResultStringIsPerWindowAndKeepsCharactersOutsideTheCodePage) {
  const std::u16string thai = u"กข€\U0001F600";   // a surrogate pair: two units
  // Both results are set before either is read, so a store shared between windows would show the
  // second string in the first window.
  ASSERT_TRUE(ime::SetImeResultString(first_, thai));
  ASSERT_TRUE(ime::SetImeResultString(second_, u"z"));
  EXPECT_EQ(ReadResult(first_), thai);
  EXPECT_EQ(ReadResult(second_), u"z");
  EXPECT_EQ(ReadResult(first_), thai) << "reading does not consume the result";
  // An empty result is a valid one: setting it succeeds and replaces the earlier text.
  ASSERT_TRUE(ime::SetImeResultString(first_, u""));
  EXPECT_EQ(ReadResult(first_), u"");
}

TEST_F(InputMethodTest, ShortBuffersTakeWholeUnitsAndOtherPartsAreEmpty) {
  ASSERT_TRUE(ime::SetImeResultString(first_, u"abcd"));
  HIMC context = ImmGetContext(first_);
  struct Case {
    DWORD bufferBytes;
    LONG answer;
    std::u16string text;
  };
  // Sizes are in bytes and copies stop at whole units: 7 bytes hold 3 units, so 6 bytes are
  // written and answered. Size 0 is a size query even with a real buffer, hence the answer 8 with
  // nothing copied.
  const Case cases[] = {{0, 8, u""}, {3, 2, u"a"}, {6, 6, u"abc"}, {7, 6, u"abc"}, {20, 8, u"abcd"}};
  for (const Case& c : cases) {
    // The dashes mark untouched units, so a write past the copied text, including a terminator,
    // would be noticed.
    std::vector<char16_t> buffer(16, u'-');
    EXPECT_EQ(ImmGetCompositionStringW(context, GCS_RESULTSTR, buffer.data(), c.bufferBytes), c.answer);
    EXPECT_EQ(std::u16string(buffer.data(), c.text.size()), c.text) << c.bufferBytes;
    EXPECT_EQ(buffer[c.text.size()], u'-') << "nothing written past the copied units";
  }
  for (DWORD part : {GCS_COMPSTR, GCS_COMPATTR, GCS_CURSORPOS, GCS_RESULTREADSTR})
    EXPECT_EQ(ImmGetCompositionStringW(context, part, nullptr, 0), 0) << part;
  // A null buffer is accepted for a size query alone; with a size other than 0 it is an error.
  EXPECT_EQ(ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 8), IMM_ERROR_GENERAL);
}

TEST_F(InputMethodTest, AWindowOffItsContextHasNoneUntilItsOwnIsGivenBack) {
  HIMC own = ImmGetContext(first_);
  EXPECT_TRUE(ime::Composes(first_)) << "a context is open at first";
  // Associating null detaches the context and answers the one the window had, which remains valid
  // for RestoreContext to put back.
  EXPECT_EQ(ImmAssociateContext(first_, nullptr), own);
  EXPECT_EQ(ImmGetContext(first_), nullptr);
  EXPECT_FALSE(ime::Composes(first_));
  // A null answer alone proves little, since the window had no context to report; the check after
  // it shows that the foreign one was not attached.
  EXPECT_EQ(ImmAssociateContext(first_, ImmGetContext(second_)), nullptr);
  EXPECT_EQ(ImmGetContext(first_), nullptr) << "another window's context is not given";
  EXPECT_TRUE(ime::RestoreContext(first_));
  EXPECT_EQ(ImmGetContext(first_), own);

  // Closing the context stops composition but does not detach it, so its modes can still be set
  // and read.
  EXPECT_TRUE(ImmSetOpenStatus(own, FALSE));
  EXPECT_FALSE(ime::Composes(first_));
  EXPECT_TRUE(ImmSetConversionStatus(own, IME_CMODE_NATIVE, 3));
  DWORD conversion = 0, sentence = 0;
  EXPECT_TRUE(ImmGetConversionStatus(own, &conversion, &sentence));
  EXPECT_EQ(conversion, IME_CMODE_NATIVE);
  EXPECT_EQ(sentence, DWORD(3));
  // The handle saved in own outlives the window, and the status calls must reject it as well.
  DestroyWindow(first_);
  EXPECT_FALSE(ImmSetOpenStatus(own, TRUE));
  EXPECT_FALSE(ImmGetConversionStatus(own, &conversion, &sentence));
  EXPECT_FALSE(ime::RestoreContext(first_));
}

}  // namespace
