// The clipboard: text formats made from one another, registered formats, ownership, and the text
// mirrored with the display's system clipboard.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/strings/cp874.h"
#include "platform/user/system/backend.h"
#include "platform/user/clipboard/clipboard.h"
#include "platform/user/clipboard/global_memory.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "tests/support/user/system_clipboard_display.h"
#include "tests/support/user/user_test_fixture.h"

namespace usertest {
namespace {

class ClipboardTest : public UserTest {
 protected:
  ClipboardTest() { owner_ = CreateLogWindow("owner", WS_POPUP, 0, 0, 10, 10, nullptr); }
  ~ClipboardTest() override {
    if (OpenClipboard(nullptr)) {
      EmptyClipboard();
      CloseClipboard();
    }
  }
  static HGLOBAL Block(const void* bytes, std::size_t size) {
    HGLOBAL h = GlobalAlloc(GHND, size);
    std::memcpy(GlobalLock(h), bytes, size);
    GlobalUnlock(h);
    return h;
  }
  template <typename Char>
  static std::basic_string<Char> Read(UINT format) {
    HANDLE h = GetClipboardData(format);
    const auto* p = static_cast<const Char*>(GlobalLock(h));
    std::basic_string<Char> text = p ? p : std::basic_string<Char>();
    GlobalUnlock(h);
    return text;
  }
  HWND owner_ = nullptr;
};

TEST_F(ClipboardTest, AnsiTextReadsBackAsUnicodeAndUnicodeAsAnsi) {
  const std::string thai("สวัสดี 123"_cp874);
  ASSERT_TRUE(OpenClipboard(owner_));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, Block(thai.c_str(), thai.size() + 1));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_EQ(Read<char16_t>(CF_UNICODETEXT), u"สวัสดี 123");
  EXPECT_EQ(Read<char>(CF_TEXT), thai);
  EXPECT_EQ(EnumClipboardFormats(0), CF_TEXT);
  EXPECT_EQ(EnumClipboardFormats(CF_TEXT), CF_UNICODETEXT);
  CloseClipboard();

  ASSERT_TRUE(OpenClipboard(owner_));
  EmptyClipboard();
  const std::u16string wide = u"ภาษา";
  SetClipboardData(CF_UNICODETEXT, Block(wide.c_str(), (wide.size() + 1) * 2));
  EXPECT_EQ(Read<char>(CF_TEXT), "ภาษา"_cp874);
  EXPECT_EQ(Read<char>(CF_OEMTEXT), "ภาษา"_cp874);
  EXPECT_EQ(GetClipboardOwner(), owner_);
  CloseClipboard();
}

TEST_F(ClipboardTest, RegisteredFormatRoundTripsItsBytes) {
  const UINT rtf = RegisterClipboardFormatA("Rich Text Format");
  EXPECT_GE(rtf, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormatA("rich text format"), rtf);
  char name[32];
  EXPECT_EQ(GetClipboardFormatNameA(rtf, name, sizeof name), 16);
  EXPECT_STREQ(name, "Rich Text Format");
  const unsigned char bytes[] = {0, 1, 0xFF, 0x80, 0, 7};
  ASSERT_TRUE(OpenClipboard(owner_));
  EmptyClipboard();
  SetClipboardData(rtf, Block(bytes, sizeof bytes));
  CloseClipboard();
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE h = GetClipboardData(rtf);
  ASSERT_EQ(GlobalSize(h), sizeof bytes);
  EXPECT_EQ(std::memcmp(GlobalLock(h), bytes, sizeof bytes), 0);
  GlobalUnlock(h);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
  CloseClipboard();
}

TEST_F(ClipboardTest, CallsNeedTheClipboardOpenAndEmptyingTellsTheOldOwner) {
  EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
  EXPECT_FALSE(EmptyClipboard());
  ASSERT_TRUE(OpenClipboard(owner_));
  EXPECT_FALSE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  HWND other = CreateLogWindow("other", WS_POPUP, 0, 0, 10, 10, nullptr);
  Take();
  ASSERT_TRUE(OpenClipboard(other));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(Take(), (std::vector<std::string>{"owner 0x307"}));
  EXPECT_EQ(GetClipboardOwner(), other);
}

// Only the line ends a text closes with go; blanks and line breaks inside stay.
TEST(ClipboardLineEndsTest, ATextLosesOnlyItsClosingLineEnds) {
  const struct {
    std::string_view text, kept;
  } cases[] = {
      {"1234\r\n", "1234"}, {"1234\n\n", "1234"}, {"12\r\n34\r\n", "12\r\n34"},
      {" 12 \r", " 12 "},   {"\r\n", ""},         {"1234", "1234"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithoutClosingLineEnds(c.text), c.kept) << c.text;
}

class SystemClipboardTest : public ClipboardTest {
 protected:
  ScopedSystemClipboardDisplay display_;
};

TEST_F(SystemClipboardTest, TextSetHereGoesToTheDisplayOnClose) {
  struct Case {
    UINT format;
    std::string bytes;   // zero terminated in the block
  } cases[] = {{CF_TEXT, std::string("ภาษาไทย"_cp874)}, {CF_UNICODETEXT, std::string(reinterpret_cast<const char*>(u"ภาษาไทย"), 14)}};
  for (const Case& c : cases) {
    display_->sets = 0;
    ASSERT_TRUE(OpenClipboard(owner_));
    EmptyClipboard();
    SetClipboardData(c.format, Block(c.bytes.c_str(), c.bytes.size() + 2));
    EXPECT_EQ(display_->sets, 0) << "nothing leaves before the clipboard is closed";
    CloseClipboard();
    EXPECT_EQ(display_->sets, 1);
    EXPECT_EQ(display_->text, u"ภาษาไทย");
    // Reopening finds its own text there: the clipboard keeps its owner and formats.
    ASSERT_TRUE(OpenClipboard(owner_));
    EXPECT_EQ(GetClipboardOwner(), owner_);
    EXPECT_EQ(EnumClipboardFormats(0), c.format);
    CloseClipboard();
    EXPECT_EQ(display_->sets, 1) << "closing without a change gives nothing";
  }
  // Formats other than text stay here.
  const UINT rtf = RegisterClipboardFormatA("Rich Text Format");
  ASSERT_TRUE(OpenClipboard(owner_));
  EmptyClipboard();
  SetClipboardData(rtf, Block("{\\rtf1}", 8));
  CloseClipboard();
  EXPECT_EQ(display_->text, u"ภาษาไทย");
}

TEST_F(SystemClipboardTest, TextFromAnotherProgramReplacesTheClipboard) {
  const UINT rtf = RegisterClipboardFormatA("Rich Text Format");
  ASSERT_TRUE(OpenClipboard(owner_));
  EmptyClipboard();
  SetClipboardData(rtf, Block("{\\rtf1}", 8));
  CloseClipboard();
  display_->text = u"จาก X11";
  ASSERT_TRUE(OpenClipboard(owner_));
  EXPECT_EQ(GetClipboardOwner(), nullptr);
  EXPECT_FALSE(IsClipboardFormatAvailable(rtf));
  EXPECT_EQ(Read<char16_t>(CF_UNICODETEXT), u"จาก X11");
  EXPECT_EQ(Read<char>(CF_TEXT), std::string("จาก X11"_cp874));
  CloseClipboard();
  EXPECT_EQ(display_->sets, 0) << "taken text is not given back";
}

// Another program's text is there for the asking before this process ever copied: the formats
// are available (an edit's Paste command and its Ctrl+V ask first) and the text is what a paste
// reads, in both text forms.
TEST_F(SystemClipboardTest, AnotherProgramsTextIsAvailableAndPastedBeforeAnyCopy) {
  display_->TakenBy(42, u"จาก X11");
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_EQ(CountClipboardFormats(), 3) << "the text and the two forms made from it";
  EXPECT_EQ(ClipboardText(owner_), std::string("จาก X11"_cp874));
  EXPECT_EQ(ClipboardWideText(owner_), u"จาก X11");
  EXPECT_EQ(GetClipboardOwner(), nullptr);
  // A second copy there, the same program's: the new text.
  display_->TakenBy(42, u"ครั้งที่สอง");
  EXPECT_EQ(ClipboardText(owner_), std::string("ครั้งที่สอง"_cp874));
  EXPECT_EQ(display_->sets, 0) << "taken text is not given back";
}

// After this process copied text and a private format, what a paste finds depends on who owns
// the system clipboard then: this process (its own formats), or another program (its text, or
// nothing when it copied no text, never this process's older text).
TEST_F(SystemClipboardTest, AnotherProgramsCopyReplacesThisProcesssTextEvenWithoutText) {
  const UINT rtf = RegisterClipboardFormatA("Rich Text Format");
  const struct {
    const char* what;
    std::uint64_t owner;   // 0: this process stays the owner
    std::optional<std::u16string> text;
    bool textAvailable, rtfAvailable;
    std::string pasted;
  } cases[] = {
      {"still this process's", 0, std::nullopt, true, true, std::string("ของเรา"_cp874)},
      {"another program's text", 42, u"ของเขา", true, false, std::string("ของเขา"_cp874)},
      {"another program's picture", 42, std::nullopt, false, false, ""},
      {"another program's copy of the same text", 43, u"ของเรา", true, false, std::string("ของเรา"_cp874)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(OpenClipboard(owner_));
    EmptyClipboard();
    const std::string ours("ของเรา"_cp874);
    SetClipboardData(CF_TEXT, Block(ours.c_str(), ours.size() + 1));
    SetClipboardData(rtf, Block("{\\rtf1}", 8));
    CloseClipboard();
    ASSERT_EQ(display_->owner, SystemClipboardDisplay::kThisProgram);
    if (c.owner != 0) display_->TakenBy(c.owner, c.text);
    EXPECT_EQ(IsClipboardFormatAvailable(CF_TEXT) != FALSE, c.textAvailable);
    EXPECT_EQ(IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE, c.textAvailable);
    EXPECT_EQ(IsClipboardFormatAvailable(rtf) != FALSE, c.rtfAvailable);
    EXPECT_EQ(ClipboardText(owner_), c.pasted);
    EXPECT_EQ(GetClipboardOwner(), c.owner == 0 ? owner_ : nullptr);
  }
}

// An owner the display cannot tell (0: no window to ask through) is no other program: what this
// process copied then, a private format among it, stays when the owner can be told again and is
// this process; only another program's text, or a known owner's change, replaces it.
TEST_F(SystemClipboardTest, AnOwnerThatCannotBeToldIsNoOtherProgram) {
  const UINT rtf = RegisterClipboardFormatA("Rich Text Format");
  const std::string ours("ของเรา"_cp874);
  for (const bool taken : {false, true}) {
    SCOPED_TRACE(taken ? "another program's text meanwhile" : "still this process's");
    display_->ownerKnown = false;
    ASSERT_TRUE(OpenClipboard(owner_));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, Block(ours.c_str(), ours.size() + 1));
    SetClipboardData(rtf, Block("{\\rtf1}", 8));
    CloseClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(rtf)) << "unknown, then unknown again";
    if (taken) display_->TakenBy(42, u"ของเขา");
    display_->ownerKnown = true;
    EXPECT_EQ(IsClipboardFormatAvailable(rtf) != FALSE, !taken);
    EXPECT_EQ(ClipboardText(owner_), taken ? std::string("ของเขา"_cp874) : ours);
    EXPECT_EQ(GetClipboardOwner(), taken ? nullptr : owner_);
  }
}

}  // namespace
}  // namespace usertest
