#include "platform/ui/edit/rich_edit.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/text/line_breaks.h"
#include "platform/ui/edit/rich_text_layout.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/window_classes/edit/edit_window.h"
#include "tests/support/gdi/test_canvas.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

using uitest::UiTest;

const std::string kTwoColours =
    R"({\rtf1{\colortbl ;\red255\green0\blue0;\red0\green0\blue255;}\cf1 Red text\par\cf2 Blue line\par})";

void Load(TRichEdit* edit, const std::string& text) {
  TMemoryStream stream;
  stream.WriteBuffer(text.data(), Integer(text.size()));
  stream.SetPosition(0);
  edit->Lines()->LoadFromStream(&stream);
}

std::string Saved(TRichEdit* edit) {
  TMemoryStream stream;
  edit->Lines()->SaveToStream(&stream);
  return std::string(static_cast<const char*>(stream.Memory()), size_t(stream.Size()));
}

class RichEditTest : public UiTest {
 protected:
  TRichEdit* NewEdit() {
    TForm* form = NewForm("RichForm" + std::to_string(++forms_));
    auto* edit = new TRichEdit(form);
    edit->SetParent(form);
    edit->SetBounds(0, 0, 100, 40);
    return edit;
  }
  // EM_FORMATRANGE over a canvas, the rectangle given in pixels of its 96 pixels per inch.
  LRESULT FormatRange(TRichEdit* edit, HDC dc, TRect pixels, bool render) {
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    auto twips = [dpi](int v) { return v * 1440 / dpi; };
    TRect rc{twips(pixels.Left), twips(pixels.Top), twips(pixels.Right), twips(pixels.Bottom)};
    FORMATRANGE range{dc, dc, rc, rc, {0, -1}};
    return edit->Perform(EM_FORMATRANGE, render ? 1 : 0, reinterpret_cast<LPARAM>(&range));
  }
  int forms_ = 0;
};

TEST_F(RichEditTest, LinesReadRichTextAndWriteItBack) {
  TRichEdit* edit = NewEdit();
  Load(edit, kTwoColours);
  ASSERT_EQ(edit->Lines()->Count(), 2);
  EXPECT_EQ(edit->Lines()->Strings(1), "Blue line");
  EXPECT_EQ(edit->Document().Paragraphs[0].Runs[0].Format.Color, TColor(0x0000FF));
  const std::string saved = Saved(edit);
  EXPECT_EQ(ReadRichText(saved), edit->Document()) << saved;

  edit->Lines()->Insert(1, "middle");
  edit->Lines()->SetStrings(0, "Changed");
  edit->Lines()->Delete(2);
  EXPECT_EQ(edit->Document().PlainText(), "Changed\r\nmiddle");
  EXPECT_EQ(edit->Document().Paragraphs[0].Runs[0].Format.Color, TColor(0x0000FF));   // Put keeps the format
  // The RTF saved again after each kind of change is the new document's (the kept copy dropped).
  EXPECT_EQ(ReadRichText(Saved(edit)), edit->Document());
  edit->SetSelStart(0);
  edit->SetSelLength(2);
  edit->SetSelText("Re");
  EXPECT_EQ(ReadRichText(Saved(edit)), edit->Document());
  edit->SelectAll();
  edit->SelAttributes()->SetColor(TColor(0x00FF00));
  EXPECT_EQ(ReadRichText(Saved(edit)).Paragraphs[0].Runs[0].Format.Color, TColor(0x00FF00));

  Load(edit, "plain\r\nlines");   // not rich text: lines as they stand
  EXPECT_EQ(edit->Document().PlainText(), "plain\r\nlines");
  edit->SetPlainText(true);
  Load(edit, kTwoColours);   // PlainText: the RTF is text
  EXPECT_EQ(edit->Lines()->Strings(0), kTwoColours);
  EXPECT_EQ(Saved(edit), kTwoColours + "\r\n");
}

// A holder that loaded a text keeps it while ChangeCount stands: every kind of change moves the
// count, and reading, selecting, searching and saving leave it.
TEST_F(RichEditTest, EveryChangeOfTheDocumentMovesTheChangeCount) {
  TRichEdit* edit = NewEdit();
  Load(edit, kTwoColours);
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"load", [&] { Load(edit, kTwoColours); }},
      {"selected text", [&] { edit->SetSelStart(0); edit->SetSelLength(3); edit->SetSelText("Rex"); }},
      {"selection colour", [&] { edit->SelectAll(); edit->SelAttributes()->SetColor(TColor(0x00FF00)); }},
      {"line put", [&] { edit->Lines()->SetStrings(0, "Changed"); }},
      {"line insert", [&] { edit->Lines()->Insert(1, "middle"); }},
      {"line delete", [&] { edit->Lines()->Delete(0); }},
      {"wrapping", [&] { edit->SetWordWrap(!edit->WordWrap()); }},
      {"clear", [&] { edit->Clear(); }},
  };
  for (const auto& [name, change] : changes) {
    Load(edit, kTwoColours);
    const Integer before = edit->ChangeCount();
    EXPECT_EQ(edit->Document().PlainText(), "Red text\r\nBlue line");
    EXPECT_EQ(edit->FindText("Blue", 0, edit->CharCount(), {}), 9);   // a paragraph break is one character
    edit->SetSelStart(4);
    edit->SetSelLength(2);
    (void)Saved(edit);
    (void)edit->SelText();
    EXPECT_EQ(edit->ChangeCount(), before) << name << ": reading changed nothing";
    change();
    EXPECT_NE(edit->ChangeCount(), before) << name;
  }
}

TEST_F(RichEditTest, SelectedTextTakesAColour) {
  TRichEdit* edit = NewEdit();
  Load(edit, R"({\rtf1 abcdef\par gh})");
  edit->SetSelStart(2);
  edit->SetSelLength(6);   // "cdef", the break and "g"
  edit->SetSelTextColor(TColor(0x00FF00));
  const TRichDocument& doc = edit->Document();
  ASSERT_EQ(doc.Paragraphs[0].Runs.size(), 2u);
  EXPECT_EQ(doc.Paragraphs[0].Runs[1].Text, "cdef");
  EXPECT_EQ(doc.Paragraphs[0].Runs[1].Format.Color, TColor(0x00FF00));
  ASSERT_EQ(doc.Paragraphs[1].Runs.size(), 2u);
  EXPECT_EQ(doc.Paragraphs[1].Runs[0].Text, "g");
  EXPECT_EQ(doc.Paragraphs[1].Runs[1].Format.Color, clDefault);
  edit->SelectAll();
  EXPECT_EQ(edit->SelLength(), 9);
}

TEST_F(RichEditTest, FormatRangeDrawsInsideItsRectangleOnly) {
  TRichEdit* edit = NewEdit();
  Load(edit, kTwoColours);
  TestCanvas canvas(200, 100);
  const TRect one{10, 10, 190, 30};   // room for the first line only
  EXPECT_EQ(FormatRange(edit, canvas.dc(), one, false), 9);
  EXPECT_EQ(canvas.Count(0xFFFFFF), 200 * 100) << "measuring draws nothing";
  EXPECT_EQ(FormatRange(edit, canvas.dc(), one, true), 9);
  EXPECT_GT(canvas.Count(RGB(255, 0, 0)), 10) << canvas.Picture();
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      if (x < one.Left || x >= one.Right || y < one.Top || y >= one.Bottom) {
        ASSERT_EQ(canvas.At(x, y), 0xFFFFFFu) << x << "," << y << canvas.Picture();
      }
    }

  TestCanvas tall(200, 100);
  EXPECT_EQ(FormatRange(edit, tall.dc(), {10, 10, 190, 90}, true), edit->Document().CharCount());
  EXPECT_GT(tall.Count(RGB(0, 0, 255)), 10) << tall.Picture();
  EXPECT_EQ(edit->Perform(EM_FORMATRANGE, 0, 0), 0);
}

TEST_F(RichEditTest, ResizeRequestsReachTheControlAsTheContentGrows) {
  TRichEdit* edit = NewEdit();
  std::vector<TRect> requests;
  TWndMethod original = edit->WindowProc;
  edit->WindowProc = [&requests, original](TMessage& m) {
    if (m.Msg == CN_NOTIFY && reinterpret_cast<NMHDR*>(m.LParam)->code == EN_REQUESTRESIZE)
      requests.push_back(reinterpret_cast<REQRESIZE*>(m.LParam)->rc);
    original(m);
  };
  Load(edit, R"({\rtf1 one})");
  EXPECT_TRUE(requests.empty()) << "no request without the event mask";
  edit->Perform(EM_SETEVENTMASK, 0, ENM_REQUESTRESIZE);
  EXPECT_EQ(edit->Perform(EM_GETEVENTMASK, 0, 0), LRESULT(ENM_REQUESTRESIZE));
  Load(edit, R"({\rtf1 one})");
  Load(edit, R"({\rtf1 one\par two\par three})");
  ASSERT_EQ(requests.size(), 2u);
  const int lineHeight = requests[0].Bottom - requests[0].Top;
  EXPECT_GT(lineHeight, 8);
  EXPECT_EQ(requests[1].Bottom - requests[1].Top, 3 * lineHeight);
  EXPECT_EQ(requests[1].Right - requests[1].Left, edit->ClientWidth());

  Load(edit, R"({\rtf1 a line much too long for a hundred pixels to hold})");   // wraps over lines
  EXPECT_GT(requests.back().Bottom - requests.back().Top, lineHeight);
  edit->SetWordWrap(false);   // one line, as wide as its text
  EXPECT_EQ(requests.back().Bottom - requests.back().Top, lineHeight);
  EXPECT_GT(requests.back().Right - requests.back().Left, 100);
}

// With ENM_SELCHANGE every change of the caret or selection goes to the parent as EN_SELCHANGE,
// once for each key, character or setter, with the new range; the control fires
// OnSelectionChange.  Nothing is sent without the mask or when nothing moved.
TEST_F(RichEditTest, SelectionChangesReachTheControlWithTheEventMask) {
  TRichEdit* edit = NewEdit();
  std::vector<std::string> log;
  TWndMethod original = edit->WindowProc;
  edit->WindowProc = [&log, original](TMessage& m) {
    if (m.Msg == CN_NOTIFY && reinterpret_cast<NMHDR*>(m.LParam)->code == EN_SELCHANGE) {
      const SELCHANGE* change = reinterpret_cast<SELCHANGE*>(m.LParam);
      log.push_back(std::to_string(change->chrg.cpMin) + "-" + std::to_string(change->chrg.cpMax) +
                    (change->seltyp == SEL_TEXT ? " text" : " empty"));
    }
    original(m);
  };
  Integer fired = 0;
  edit->OnSelectionChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, edit);
    ++fired;
  };
  Load(edit, R"({\rtf1 abcd})");
  edit->SetSelStart(2);
  EXPECT_TRUE(log.empty()) << "nothing without the event mask";
  edit->Perform(EM_SETEVENTMASK, 0, ENM_SELCHANGE);
  edit->SetFocus();
  edit->SetSelStart(2);   // where it is already
  edit->SetSelLength(2);
  edit->Perform(WM_CHAR, 'x', 0);
  driver_->PressKey(VK_HOME);
  driver_->PressKey(VK_HOME);   // no move
  edit->SelectAll();
  Load(edit, R"({\rtf1 a})");   // the document cuts the selection short
  EXPECT_EQ(log, (std::vector<std::string>{"2-4 text", "3-3 empty", "0-0 empty", "0-3 text", "0-1 text"}));
  EXPECT_EQ(fired, 5);
}

// The pixels of Colour the edit paints, as a rectangle holding them all.
TRect PaintedInk(TRichEdit* edit, COLORREF colour) {
  TestCanvas canvas(edit->Width(), edit->Height());
  edit->Perform(WM_PAINT, WPARAM(canvas.dc()), 0);
  return canvas.InkBox(colour);
}

TEST_F(RichEditTest, TheFormattingRectanglePlacesClipsAndFollowsTheText) {
  TRichEdit* edit = NewEdit();   // 100 x 40
  edit->SetWordWrap(false);
  Load(edit, R"({\rtf1{\colortbl ;\red255\green0\blue0;}\cf1 Red text running far past the edge})");
  const TRect whole = PaintedInk(edit, RGB(255, 0, 0));
  ASSERT_GT(whole.Right, whole.Left);
  EXPECT_GT(whole.Right, 90) << "without a formatting rectangle the text runs to the client's edge";

  TRect format{5, 3, 60, 38};
  edit->Perform(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&format));
  TRect read{};
  edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&read));
  EXPECT_EQ(read, format);
  const TRect inset = PaintedInk(edit, RGB(255, 0, 0));
  EXPECT_EQ(inset.Left, whole.Left + 5);
  EXPECT_EQ(inset.Top, whole.Top + 3);
  EXPECT_LE(inset.Right, 60) << "clipped at the rectangle's right";
  EXPECT_GT(inset.Right, 50);

  edit->SetBounds(0, 0, 120, 50);   // the rectangle keeps its distances to the client's edges
  edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&read));
  EXPECT_EQ(read, (TRect{5, 3, 80, 48}));
  edit->SetWordWrap(true);
  std::vector<Integer> widths;
  TWndMethod original = edit->WindowProc;
  edit->WindowProc = [&widths, original](TMessage& m) {
    if (m.Msg == CN_NOTIFY && reinterpret_cast<NMHDR*>(m.LParam)->code == EN_REQUESTRESIZE) {
      const TRect& rc = reinterpret_cast<REQRESIZE*>(m.LParam)->rc;
      widths.push_back(rc.Right - rc.Left);
    }
    original(m);
  };
  edit->Perform(EM_REQUESTRESIZE, 0, 0);
  EXPECT_EQ(widths, std::vector<Integer>{75}) << "a wrapped request is as wide as the rectangle";

  edit->Perform(EM_SETRECTNP, 0, 0);   // none: the whole client area again
  edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&read));
  EXPECT_EQ(read, (TRect{0, 0, 120, 50}));
}

// Typing through the focused control: each case starts from "{\b ab}\par cd" (bold "ab", plain
// "cd") with the caret at Caret (Selected characters selected) and presses Keys (a key is a
// virtual key; a character is typed), giving the paragraphs' texts and the caret.
TEST_F(RichEditTest, TypingEditsAtTheCaretAndKeysMoveIt) {
  struct Case {
    const char* name;
    Integer caret, selected;
    std::vector<Word> keys;   // VK_ codes; 0x100 + c types the character c
    std::string text;
    Integer caretAfter;
  } const cases[] = {
      {"a character in the middle", 1, 0, {0x100 + 'x'}, "axb\r\ncd", 2},
      {"over a selection across the break", 1, 3, {0x100 + 'y'}, "ayd", 2},
      {"Return splits the paragraph", 1, 0, {0x100 + '\r'}, "a\r\nb\r\ncd", 2},
      {"Backspace at a paragraph's start joins it", 3, 0, {0x100 + '\b'}, "abcd", 2},
      {"Backspace at the start does nothing", 0, 0, {0x100 + '\b'}, "ab\r\ncd", 0},
      {"Delete at a paragraph's end joins the next", 2, 0, {VK_DELETE}, "abcd", 2},
      {"Down keeps the offset, End goes to the end", 1, 0, {VK_DOWN, VK_END, 0x100 + 'z'}, "ab\r\ncdz", 6},
      {"Up, Home, Left and Right", 4, 0, {VK_UP, VK_HOME, VK_RIGHT, VK_RIGHT, VK_LEFT, 0x100 + 'w'}, "awb\r\ncd", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRichEdit* edit = NewEdit();
    Load(edit, R"({\rtf1{\b ab}\par cd})");
    edit->SetFocus();
    edit->SetSelStart(c.caret);
    edit->SetSelLength(c.selected);
    for (Word key : c.keys) {
      if (key >= 0x100) {
        const char ch = static_cast<char>(key - 0x100);
        edit->Perform(WM_CHAR, WPARAM(static_cast<unsigned char>(ch)), 0);
      } else {
        driver_->PressKey(key);
      }
    }
    EXPECT_EQ(edit->Document().PlainText(), c.text);
    EXPECT_EQ(edit->SelStart(), c.caretAfter);
  }
  // Typed characters take the format before the caret: bold after "a".
  TRichEdit* edit = NewEdit();
  Load(edit, R"({\rtf1{\b ab}\par cd})");
  edit->SetSelStart(1);
  edit->Perform(WM_CHAR, 'x', 0);
  ASSERT_EQ(edit->Document().Paragraphs[0].Runs.size(), 1u);
  EXPECT_TRUE(edit->Document().Paragraphs[0].Runs[0].Format.Bold);
  EXPECT_EQ(edit->Perform(WM_GETDLGCODE, 0, 0) & (DLGC_WANTCHARS | DLGC_WANTARROWS), DLGC_WANTCHARS | DLGC_WANTARROWS);
}

}  // namespace

namespace {

std::string RichWords(int Count) {
  std::string rtf = R"({\rtf1 )";
  for (int i = 0; i < Count; ++i) rtf += "word" + std::to_string(i) + (i % 7 == 6 ? "\\par " : " ");
  return rtf + "}";
}

class RichEditRangeTest : public RichEditTest {
 protected:
  LRESULT Format(TRichEdit* edit, HDC dc, TRect pixels, CHARRANGE range, bool render) {
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    auto twips = [dpi](int v) { return v * 1440 / dpi; };
    TRect rc{twips(pixels.Left), twips(pixels.Top), twips(pixels.Right), twips(pixels.Bottom)};
    FORMATRANGE format{dc, dc, rc, rc, range};
    return edit->Perform(EM_FORMATRANGE, render ? 1 : 0, reinterpret_cast<LPARAM>(&format));
  }
};

// Pages cut at the answers follow each other and cover the text once, measuring answers as
// drawing does, from the kept lines and from a fresh control alike.
TEST_F(RichEditRangeTest, RangesFromAnyCharacterFollowEachOtherAndMeasureAsTheyDraw) {
  TRichEdit* edit = NewEdit();
  Load(edit, RichWords(60));
  TestCanvas canvas(200, 200);
  const int count = edit->Document().CharCount();
  int start = 0, pages = 0;
  while (start < count) {
    const CHARRANGE range{start, -1};
    const LRESULT measured = Format(edit, canvas.dc(), {0, 0, 120, 60}, range, false);
    EXPECT_EQ(Format(edit, canvas.dc(), {0, 0, 120, 60}, range, true), measured);
    TRichEdit* fresh = NewEdit();
    Load(fresh, RichWords(60));
    EXPECT_EQ(Format(fresh, canvas.dc(), {0, 0, 120, 60}, range, false), measured) << start;
    ASSERT_GT(measured, start);
    start = int(measured);
    ++pages;
  }
  EXPECT_EQ(start, count);
  EXPECT_GT(pages, 2);
  // A range ending early answers past its last character once all of it fits.
  EXPECT_EQ(Format(edit, canvas.dc(), {0, 0, 120, 200}, {3, 9}, false), 10);
  // Nothing fits: the answer is the range's start.
  EXPECT_EQ(Format(edit, canvas.dc(), {0, 0, 120, 2}, {5, -1}, false), 5);
}

TEST_F(RichEditRangeTest, LinesBreakBetweenThaiWordsAndNeverBeforeAMark) {
  // "ภาษาไทยเป็นภาษาที่สวยงาม" repeated: Thai words without blanks between them.
  const std::string thai = "\xc0\xd2\xc9\xd2\xe4\xb7\xc2\xe0\xbb\xe7\xb9\xc0\xd2\xc9\xd2\xb7\xd5\xe8\xca\xc7\xc2\xa7\xd2\xc1";
  TRichDocument doc;
  doc.Paragraphs.push_back({{{thai + thai + " " + thai, {}}}});
  TestCanvas canvas(300, 300);
  const TRichLayout layout = LayoutRichText(canvas.dc(), doc, TRichTextDefaults{}, 60, true);
  ASSERT_GT(layout.Lines.size(), 2u);
  const std::u16string units = RichTextToUnicode(doc.Paragraphs[0].Runs[0].Text, kRichThaiCharSet);
  const std::vector<bool> breaks = gdi::LineBreaks(units);
  for (size_t i = 0; i + 1 < layout.Lines.size(); ++i) {
    const int end = layout.Lines[i].EndChar;
    EXPECT_TRUE(breaks[size_t(end)]) << "line " << i << " ends inside a word at " << end;
    const char16_t next = units[size_t(end)];
    EXPECT_FALSE(next == 0x0E31 || (next >= 0x0E34 && next <= 0x0E3A) || (next >= 0x0E47 && next <= 0x0E4E));
  }
}

TEST_F(RichEditRangeTest, IndentsSpacingAndTabsPlaceTheText) {
  TestCanvas canvas(400, 400);   // 96 pixels per inch: 1440 twips = 96 pixels
  const TRichDocument doc = ReadRichText(R"({\rtf1\pard\li1440\fi-720\sb720 a b c d e f g h i j k l m n o p q r s t u v w x y z a b c d e f g h i j k l m n o p\par)"
                                         R"(\pard\tx2880 x\tab y})");
  const TRichLayout layout = LayoutRichText(canvas.dc(), doc, TRichTextDefaults{}, 250, true);
  ASSERT_GE(layout.Lines.size(), 3u);
  EXPECT_EQ(layout.Lines[0].Pieces[0].X, 48);   // left indent less the first line's
  EXPECT_EQ(layout.Lines[1].Pieces[0].X, 96);
  EXPECT_EQ(layout.Lines[0].Baseline - layout.Lines[1].Baseline, 48);   // the space before
  const TRichLine& tabbed = layout.Lines.back();
  ASSERT_EQ(tabbed.Pieces.size(), 2u);
  EXPECT_EQ(tabbed.Pieces[1].X, 192);
}

// Every match of a text in a long document of many paragraphs and runs is found once and in order,
// as a plain scan of its characters finds them: forward from the end of each match (FindText),
// backward from the start of each (EM_FINDTEXT without FR_DOWN); matches cut by format changes
// and paragraph breaks count, and overlapping ones are skipped as a search from a match's end does.
TEST_F(RichEditTest, AFindOverManyMatchesReturnsEachOnceInOrder) {
  TRichEdit* edit = NewEdit();
  std::string rtf = R"({\rtf1{\colortbl ;\red255\green0\blue0;})";
  for (int i = 0; i < 400; ++i)
    rtf += "p" + std::to_string(i) + R"( a\b b\b0  AB ab-ab\cf1 a\cf0 b cab ababa\par )";
  Load(edit, rtf + "}");
  const std::string chars = edit->Document().CharText();
  ASSERT_EQ(int(chars.size()), edit->Document().CharCount());
  const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  const auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  // The matches a plain scan finds, in the order the searches give them.
  const auto scan = [&](const std::string& Text, WPARAM Flags) {
    const auto at = [&](size_t p) {
      for (size_t i = 0; i < Text.size(); ++i)
        if ((Flags & FR_MATCHCASE) != 0 ? chars[p + i] != Text[i] : fold(chars[p + i]) != fold(Text[i])) return false;
      const size_t end = p + Text.size();
      return (Flags & FR_WHOLEWORD) == 0 ||
             ((p == 0 || !wordChar(chars[p - 1])) && (end >= chars.size() || !wordChar(chars[end])));
    };
    std::vector<int> found;
    if ((Flags & FR_DOWN) != 0) {
      for (size_t p = 0; p + Text.size() <= chars.size();)
        if (at(p)) {
          found.push_back(int(p));
          p += Text.size();
        } else {
          ++p;
        }
    } else {
      for (size_t to = chars.size(); to >= Text.size();) {
        size_t p = to - Text.size() + 1;
        while (p-- > 0 && !at(p)) {
        }
        if (p == size_t(-1)) break;
        found.push_back(int(p));
        to = p;
      }
    }
    return found;
  };
  struct Case {
    const char* text;
    WPARAM flags;
  };
  const Case cases[] = {{"ab", FR_DOWN},
                        {"ab", FR_DOWN | FR_MATCHCASE},
                        {"ab", FR_DOWN | FR_WHOLEWORD},
                        {"aba", FR_DOWN},
                        {"ba\rp", FR_DOWN},
                        {"ab", 0},
                        {"ba\rp", 0},
                        {"ab", FR_WHOLEWORD},
                        {"AB", FR_MATCHCASE | FR_WHOLEWORD}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " flags " + std::to_string(c.flags));
    const std::string text = c.text;
    const std::vector<int> expected = scan(text, c.flags);
    ASSERT_GE(expected.size(), 300u);
    std::vector<int> found;
    if ((c.flags & FR_DOWN) != 0) {
      TSearchTypes options;
      if ((c.flags & FR_MATCHCASE) != 0) options.Include(stMatchCase);
      if ((c.flags & FR_WHOLEWORD) != 0) options.Include(stWholeWord);
      for (Integer at = edit->FindText(text, 0, -1, options); at >= 0 && found.size() <= expected.size();
           at = edit->FindText(text, at + Integer(text.size()), -1, options))
        found.push_back(at);
    } else {
      LONG to = edit->Document().CharCount();
      for (;;) {
        FINDTEXTA find{{0, to}, c.text};
        const LRESULT at = edit->Perform(EM_FINDTEXT, c.flags, reinterpret_cast<LPARAM>(&find));
        if (at < 0 || found.size() > expected.size()) break;
        found.push_back(int(at));
        to = LONG(at);
      }
    }
    EXPECT_EQ(found, expected);
  }
}

TEST_F(RichEditTest, SelectionFormatsTextSearchesLimitsAndProtects) {
  TRichEdit* edit = NewEdit();
  Load(edit, R"({\rtf1{\colortbl ;\red255\green0\blue0;}Hello {\cf1\b World} and {\protect locked} Word})");
  // SelText keeps the replaced text's format.
  edit->SetSelStart(6);
  edit->SetSelLength(5);
  EXPECT_EQ(edit->SelText(), "World");
  edit->SetSelText("Earth");
  EXPECT_EQ(edit->Document().Paragraphs[0].Runs[1].Text, "Earth");
  EXPECT_TRUE(edit->Document().Paragraphs[0].Runs[1].Format.Bold);
  // Per-character formats through the selection.
  edit->SetSelStart(0);
  edit->SetSelLength(5);
  edit->SelAttributes()->SetSize(20);
  edit->SelAttributes()->SetName("Courier New");
  edit->SelAttributes()->SetBackColor(TColor(0x00FF00));
  EXPECT_EQ(edit->SelAttributes()->Size(), 20);
  EXPECT_EQ(edit->SelAttributes()->Name(), "Courier New");
  EXPECT_EQ(edit->SelAttributes()->BackColor(), TColor(0x00FF00));
  edit->SetSelStart(7);   // a caret reads the character before it
  EXPECT_EQ(edit->SelAttributes()->Color(), TColor(0x0000FF));
  EXPECT_TRUE(edit->SelAttributes()->Style().Contains(fsBold));
  // Searches: forward and backward, case and whole words.
  const auto find = [&](const char* text, CHARRANGE range, WPARAM flags) {
    FINDTEXTA f{range, text};
    return edit->Perform(EM_FINDTEXT, flags, reinterpret_cast<LPARAM>(&f));
  };
  EXPECT_EQ(find("word", {0, -1}, FR_DOWN), 23);
  EXPECT_EQ(find("word", {0, -1}, FR_DOWN | FR_MATCHCASE), -1);
  EXPECT_EQ(find("an", {0, -1}, FR_DOWN | FR_WHOLEWORD), -1);
  EXPECT_EQ(find("e", {0, -1}, 0), 20);   // backward: the last one
  EXPECT_EQ(edit->FindText("Earth", 0, -1, {}), 6);
  // Protected text changes only when OnProtectChange allows it.
  edit->SetSelStart(16);
  edit->SetSelLength(6);
  ASSERT_EQ(edit->SelText(), "locked");
  edit->SetSelText("open");
  EXPECT_EQ(edit->Document().PlainText(), "Hello Earth and locked Word");
  std::vector<std::pair<Integer, Integer>> asked;
  edit->OnProtectChange = [&](TObject*, Integer from, Integer to, bool& allow) {
    asked.emplace_back(from, to);
    allow = true;
  };
  edit->SetSelText("open");
  EXPECT_EQ(edit->Document().PlainText(), "Hello Earth and open Word");
  EXPECT_EQ(asked, (std::vector<std::pair<Integer, Integer>>{{16, 22}}));
  // MaxLength cuts what is typed or set, not what is loaded.
  edit->SetMaxLength(edit->Document().CharCount() + 2);
  edit->SetSelStart(0);
  edit->SetSelText("ABCDE");
  EXPECT_EQ(edit->Document().PlainText(), "ABHello Earth and open Word");
}

}  // namespace
