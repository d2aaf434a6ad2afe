/*
 * Implements a rich text edit control over one in-memory document of paragraphs and runs, from
 * which painting, page formatting, searching, RTF output and character positions are derived.
 * Typing and text replacement meet in ReplaceSelection, which edits a copy of the document and
 * hands it to SetDocument; formatting changes and the paragraph list go to SetDocument as well.
 * SetDocument stores the copy, clamps the selection and has DocumentChanged drop what was cached.
 * Positions count a run's bytes plus one CR between paragraphs. Selection changes run inside a
 * SelectionWatch, so nested steps notify the parent once, and the attribute objects reach the
 * selection's format through the control's own messages.
 */
#include "platform/ui/edit/rich_edit.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <exception>
#include <utility>

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/streams/stream.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/core/numbers/mul_div.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/edit/rich_text_layout.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_tree.h"
#include "platform/window_classes/edit/edit_window.h"

// The paragraphs of a rich edit as a TStrings (see rich_edit.h).
class TRichEditStrings : public TStrings {
  PR_CLASS(TRichEditStrings, TStrings)

 public:
  // Only the pointer is kept, because the edit is still being constructed when it creates this
  // list. The list holds no text of its own: each call reads or replaces the edit's document.
  explicit TRichEditStrings(TCustomRichEdit* Edit) : edit_(Edit) {}

  void Clear() override { edit_->SetDocument({}); }
  void Delete(Integer Index) override {
    // An index outside the list is ignored, here and in Put, while Get answers it with an empty
    // string.
    if (!InRange(Index)) return;
    TRichDocument document = edit_->Document();
    document.Paragraphs.erase(document.Paragraphs.begin() + Index);
    edit_->SetDocument(std::move(document));
  }
  void Insert(Integer Index, const std::string& S) override {
    TRichDocument document = edit_->Document();
    TRichParagraph paragraph;
    // An empty string becomes a paragraph with no runs rather than one with an empty run. New text
    // has the default character format, not that of its neighbours.
    if (!S.empty()) paragraph.Runs.push_back(TRichRun{S, {}});
    // Clamping puts a negative index at the front and one past the end after the last paragraph,
    // so appending to an empty document works too.
    document.Paragraphs.insert(document.Paragraphs.begin() + std::clamp<Integer>(Index, 0, Count()),
                               std::move(paragraph));
    edit_->SetDocument(std::move(document));
  }
  void LoadFromStream(TStream* Stream) override {
    // Only the bytes from the stream's current position on are loaded; a position past the end
    // counts as nothing left.
    const Int64 size = Stream->Size() - Stream->Position();
    std::string text(static_cast<size_t>(std::max<Int64>(size, 0)), '\0');
    Stream->ReadBuffer(text.data(), static_cast<Integer>(text.size()));
    // The content decides the format: RTF is parsed unless the edit is in plain text mode, in
    // which case even RTF source is shown as text.
    if (edit_->PlainText() || !IsRichText(text)) {
      SetText(text);
      return;
    }
    edit_->SetDocument(ReadRichText(text));
  }
  void SaveToStream(TStream* Stream) override {
    if (edit_->PlainText()) return TStrings::SaveToStream(Stream);
    const std::string& rtf = edit_->DocumentRtf();
    Stream->WriteBuffer(rtf.data(), static_cast<Integer>(rtf.size()));
  }

 protected:
  std::string Get(Integer Index) const override {
    return InRange(Index) ? edit_->Document().Paragraphs[Index].PlainText() : std::string();
  }
  Integer GetCount() const override { return Integer(edit_->Document().Paragraphs.size()); }
  void Put(Integer Index, const std::string& S) override {
    if (!InRange(Index)) return;
    TRichDocument document = edit_->Document();
    TRichParagraph& paragraph = document.Paragraphs[Index];
    // The new text takes the format of the paragraph's first run, so formatting that varied within
    // the paragraph is lost. Alignment, indents and tabs stay, since only the runs are replaced.
    const TRichCharFormat format = paragraph.Runs.empty() ? TRichCharFormat{} : paragraph.Runs.front().Format;
    paragraph.Runs.clear();
    if (!S.empty()) paragraph.Runs.push_back(TRichRun{S, format});
    edit_->SetDocument(std::move(document));
  }

 private:
  bool InRange(Integer Index) const { return Index >= 0 && Index < GetCount(); }

  TCustomRichEdit* edit_;
};

PR_IMPLEMENT_CLASS(TRichEditStrings)
PR_IMPLEMENT_CLASS(TCustomRichEdit)
PR_IMPLEMENT_CLASS(TRichEdit)
PR_IMPLEMENT_CLASS(TTextAttributes)
PR_IMPLEMENT_CLASS(TParaAttributes)

namespace {

// The cast matters because isalnum is undefined for negative values, which bytes from 0x80 up are
// where char is signed. Bytes from 0xA1 up count as word characters whatever the locale says of
// them.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0xA1; }

// Folds ASCII letters only; other bytes compare exactly even when case is ignored.
char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

// Watches the selection over one change, which may take nested ones: when the outermost ends with
// the selection other than it began, EN_SELCHANGE goes out once.  Nothing goes out while an
// exception leaves the change.
class TCustomRichEdit::SelectionWatch {
 public:
  // Remembers the selection as it is now, so the watch has to be created before the change touches
  // selStart_ or selLength_. The count of exceptions already in flight lets a watch made during
  // unwinding still notify.
  explicit SelectionWatch(TCustomRichEdit& Edit)
      : edit_(Edit), start_(Edit.selStart_), length_(Edit.selLength_), exceptions_(std::uncaught_exceptions()) {
    ++edit_.selectionWatches_;
  }
  SelectionWatch(const SelectionWatch&) = delete;
  SelectionWatch& operator=(const SelectionWatch&) = delete;
  // noexcept(false) because the notification runs the parent's code, and an exception from there
  // would otherwise end the program.
  ~SelectionWatch() noexcept(false) {
    // The counter goes down even when nothing is sent; otherwise one failed change would silence
    // later notifications.
    if (--edit_.selectionWatches_ > 0 || std::uncaught_exceptions() > exceptions_) return;
    if (edit_.selStart_ != start_ || edit_.selLength_ != length_) edit_.NotifySelectionChange();
  }

 private:
  TCustomRichEdit& edit_;
  Integer start_, length_;
  int exceptions_;
};

TCustomRichEdit::TCustomRichEdit(TComponent* AOwner)
    : TCustomControl(AOwner),
      lines_(std::make_unique<TRichEditStrings>(this)),
      selAttributes_(std::make_unique<TTextAttributes>(this, TTextAttributes::Kind::Selection)),
      defAttributes_(std::make_unique<TTextAttributes>(this, TTextAttributes::Kind::Default)),
      paragraph_(std::make_unique<TParaAttributes>(this)) {
  SetBounds(Left(), Top(), 185, 89);
  SetColor(clWindow);
  SetTabStop(true);
}

TCustomRichEdit::~TCustomRichEdit() = default;

void TCustomRichEdit::SetLines(TStrings* Value) { lines_->Assign(Value); }

// The text stays the same, but line breaks depend on wrapping, so the kept layout is dropped and
// the parent may be asked for a new size.
void TCustomRichEdit::SetWordWrap(bool Value) {
  if (wordWrap_ == Value) return;
  wordWrap_ = Value;
  DocumentChanged();
}

// Takes the new document by value, so callers copy document_, edit the copy and move it in. The
// old selection is kept as far as the new text reaches: with 3..8 selected and a new text of 5
// characters, it becomes 3..5.
void TCustomRichEdit::SetDocument(TRichDocument Value) {
  SelectionWatch watch(*this);
  document_ = std::move(Value);
  // Has to come before the clamping, because CharCount would otherwise answer with the old text's
  // length.
  paragraphStartsValid_ = false;
  selStart_ = std::min(selStart_, CharCount());
  selLength_ = std::min(selLength_, CharCount() - selStart_);
  DocumentChanged();
}

void TCustomRichEdit::Clear() { SetDocument({}); }

// Setting the start also collapses the selection, so a range is set by start first and length
// second. Out-of-range values are clamped, which lets EditKey pass selStart_ - 1 at the start of
// the text.
void TCustomRichEdit::SetSelStart(Integer Value) {
  SelectionWatch watch(*this);
  selStart_ = std::clamp(Value, 0, CharCount());
  selLength_ = 0;
}

void TCustomRichEdit::SetSelLength(Integer Value) {
  SelectionWatch watch(*this);
  selLength_ = std::clamp(Value, 0, CharCount() - selStart_);
}

void TCustomRichEdit::SelectAll() {
  SelectionWatch watch(*this);
  selStart_ = 0;
  selLength_ = CharCount();
}

void TCustomRichEdit::SetSelTextColor(TColor Value) {
  if (selLength_ == 0) return;
  TRichDocument document = document_;
  FormatRichText(document, selStart_, selStart_ + selLength_, [Value](TRichCharFormat& f) { f.Color = Value; });
  SetDocument(std::move(document));
}

// Walks the runs with a running position and cuts each to the selection. A break counts as one
// position but comes out as CR LF, so the result can be longer than selLength_. With paragraphs
// "ab" and "cd" and 1..4 selected, the first gives "b", the break at 2 gives CR LF and the second
// gives "c".
std::string TCustomRichEdit::SelText() const {
  std::string text;
  int position = 0;
  const int from = selStart_, to = selStart_ + selLength_;
  for (size_t p = 0; p < document_.Paragraphs.size() && position < to; ++p) {
    if (p > 0) {
      // The loop condition already holds the position below `to`, so the break is selected when it
      // is not before `from`.
      if (position >= from) text += "\r\n";
      ++position;
    }
    for (const TRichRun& run : document_.Paragraphs[p].Runs) {
      const int end = position + int(run.Text.size());
      // Both ends are clamped into the run and made relative to it; a run outside the selection
      // gets a equal to b and adds nothing.
      const int a = std::clamp(from, position, end) - position, b = std::clamp(to, position, end) - position;
      if (a < b) text += TRichParagraph{{TRichRun{run.Text.substr(size_t(a), size_t(b - a)), run.Format}}}.PlainText();
      position = end;
    }
  }
  return text;
}

void TCustomRichEdit::SetSelText(const std::string& Value) {
  // The new text takes the format of the first selected character, or without a selection that of
  // the character before the caret: at caret 5 it is character 4. At the start of the text there
  // is none before it, so character 0 is used. It is read before the replacement removes that
  // character.
  const TRichCharFormat format = RichFormatAt(document_, selLength_ > 0 || selStart_ == 0 ? selStart_ : selStart_ - 1);
  SelectionWatch watch(*this);
  ReplaceSelection(Value, &format);
}

Integer TCustomRichEdit::FindText(const std::string& SearchStr, Integer StartPos, Integer Length,
                                  TSearchTypes Options) {
  // A negative Length searches to the end of the text; otherwise start 10 and length 5 give the
  // range 10..15. The search runs as EM_FINDTEXT, always downwards, and its -1 for no match is
  // returned as it is.
  FINDTEXTA find{{StartPos, Length < 0 ? -1 : StartPos + Length}, SearchStr.c_str()};
  WPARAM flags = FR_DOWN;
  if (Options.Contains(stWholeWord)) flags |= FR_WHOLEWORD;
  if (Options.Contains(stMatchCase)) flags |= FR_MATCHCASE;
  return Integer(Perform(EM_FINDTEXT, flags, reinterpret_cast<LPARAM>(&find)));
}

namespace {

// The characters of a document one at a time as CharText has them (the runs' bytes, CR at each
// paragraph break), from a paragraph's start, without copying them out.
class RichCharCursor {
 public:
  // The cursor holds a pointer to the document and no copy, so the document must outlive it
  // unchanged. Copying a cursor is cheap, which the search uses to probe a candidate without
  // losing its place.
  RichCharCursor(const TRichDocument& Document, size_t Paragraph) : document_(&Document), paragraph_(Paragraph) {
    Settle();
  }
  bool AtEnd() const { return paragraph_ >= document_->Paragraphs.size(); }
  // The character at the cursor (not at the end).
  char Get() const {
    const std::vector<TRichRun>& runs = document_->Paragraphs[paragraph_].Runs;
    // After Settle, a run index equal to the run count means the cursor stands on the paragraph's
    // break.
    return run_ < runs.size() ? runs[run_].Text[offset_] : '\r';
  }
  void Next() {
    if (run_ < document_->Paragraphs[paragraph_].Runs.size()) {
      ++offset_;
    } else {
      ++paragraph_;
      run_ = 0;
      offset_ = 0;
    }
    Settle();
  }
  // Moves to the character before (not at the text's first character).
  void Prev() {
    // The end is not a character, so stepping back from it starts behind the last paragraph's runs
    // and falls through to the search for the character before.
    if (AtEnd()) {
      paragraph_ = document_->Paragraphs.size() - 1;
      run_ = document_->Paragraphs[paragraph_].Runs.size();
      offset_ = 0;
    } else if (run_ < document_->Paragraphs[paragraph_].Runs.size() && offset_ > 0) {
      --offset_;
      return;
    }
    // The last character of a run before this one in the paragraph, else the break before it.
    const std::vector<TRichRun>& runs = document_->Paragraphs[paragraph_].Runs;
    while (run_ > 0)
      if (!runs[--run_].Text.empty()) {
        offset_ = runs[run_].Text.size() - 1;
        return;
      }
    // Nothing is left in front within this paragraph, so the character before is the previous
    // paragraph's break, which is expressed as its run index equal to its run count.
    --paragraph_;
    run_ = document_->Paragraphs[paragraph_].Runs.size();
    offset_ = 0;
  }
  // Moves Count characters on (stopping at the end).
  void Skip(int Count) {
    for (; Count > 0 && !AtEnd(); --Count) {
      const std::vector<TRichRun>& runs = document_->Paragraphs[paragraph_].Runs;
      if (run_ < runs.size() && offset_ + size_t(Count) < runs[run_].Text.size()) {
        offset_ += size_t(Count);
        return;
      }
      if (run_ < runs.size()) {
        // Jumps to the run's last character and lets Next and the loop's own decrement account for
        // that one. At offset 1 of "hello" with Count 10, four characters remain: Count drops by 3
        // to 7, Next leaves the run, and the loop makes it 6.
        Count -= int(runs[run_].Text.size() - offset_) - 1;
        offset_ = runs[run_].Text.size() - 1;
      }
      Next();
    }
  }

 private:
  // Past the runs' ends and empty runs; the last paragraph's end is the document's end.
  void Settle() {
    // Establishes what Get relies on: the cursor stands on a character of a run, on a break that
    // has a paragraph after it, or at the end. Next and the constructor call it because a run may
    // be exhausted or empty.
    while (!AtEnd()) {
      const std::vector<TRichRun>& runs = document_->Paragraphs[paragraph_].Runs;
      while (run_ < runs.size() && offset_ >= runs[run_].Text.size()) {
        ++run_;
        offset_ = 0;
      }
      if (run_ < runs.size() || paragraph_ + 1 < document_->Paragraphs.size()) return;
      ++paragraph_;
      run_ = 0;
      offset_ = 0;
    }
  }

  const TRichDocument* document_;
  size_t paragraph_;
  // Index of the run within the paragraph; the run count itself stands for the break.
  size_t run_ = 0;
  size_t offset_ = 0;
};

}  // namespace

// Computes each paragraph's first position on demand, and charCount_ in the same pass, until the
// next change of the document. For paragraphs "ab", "" and "c" the starts are 0, 3 and 4 and the
// count is 5: three letters and two breaks. An empty document has no starts and count 0. The
// reference shows new content once it is recomputed, so it should not be held across a change.
const std::vector<int>& TCustomRichEdit::ParagraphStarts() const {
  if (!paragraphStartsValid_) {
    paragraphStarts_.clear();
    paragraphStarts_.reserve(document_.Paragraphs.size());
    int position = 0;
    for (const TRichParagraph& paragraph : document_.Paragraphs) {
      paragraphStarts_.push_back(position);
      for (const TRichRun& run : paragraph.Runs) position += int(run.Text.size());
      ++position;   // its break
    }
    charCount_ = std::max(position - 1, 0);   // the last paragraph has no break
    paragraphStartsValid_ = true;
  }
  return paragraphStarts_;
}

Integer TCustomRichEdit::CharCount() const {
  // Called for its side effect: it brings charCount_ up to date.
  ParagraphStarts();
  return charCount_;
}

// Copies the whole paragraphs that hold the characters From to To, both inclusive, and reports in
// FirstChar where the copy begins, so that a position in the text minus FirstChar is one in the
// copy. Both ends are clamped to existing characters.
TRichDocument TCustomRichEdit::ParagraphsOf(Integer From, Integer To, Integer& FirstChar) const {
  TRichDocument part;
  FirstChar = 0;
  const std::vector<int>& starts = ParagraphStarts();
  if (starts.empty()) return part;
  const int count = CharCount();
  From = std::clamp<Integer>(From, 0, std::max(count - 1, 0));
  To = std::clamp<Integer>(To, From, std::max(count - 1, 0));
  // The last paragraph starting at or before a position holds it (a break is its paragraph's).
  const auto holding = [&starts](Integer Position) {
    // The first start is 0 and positions are not negative, so upper_bound is at least one past the
    // beginning and the subtraction can't wrap. With starts 0 and 3, position 2, the break,
    // belongs to paragraph 0.
    return size_t(std::upper_bound(starts.begin(), starts.end(), Position) - starts.begin()) - 1;
  };
  // A range ending at a paragraph's break takes the paragraph after it as well: the break is a
  // character of the text only before another paragraph.
  const size_t first = holding(From), last = holding(std::min<Integer>(To + 1, std::max(count - 1, 0)));
  part.Paragraphs.assign(document_.Paragraphs.begin() + std::ptrdiff_t(first),
                         document_.Paragraphs.begin() + std::ptrdiff_t(last) + 1);
  FirstChar = starts[first];
  return part;
}

// Returns the position of the first match in the search direction, or -1. The range's ends may
// come in either order and a negative cpMax means the end of the text. A match must lie whole
// inside the range, though the whole-word test looks at the characters just outside it.
LRESULT TCustomRichEdit::FindTextMessage(WPARAM Flags, const FINDTEXTA* Find) const {
  if (Find == nullptr || Find->lpstrText == nullptr) return -1;
  const std::string_view wanted = Find->lpstrText;
  const int count = CharCount();
  const int a = std::clamp<int>(Find->chrg.cpMin, 0, count);
  const int b = Find->chrg.cpMax < 0 ? count : std::clamp<int>(Find->chrg.cpMax, 0, count);
  const int from = std::min(a, b), to = std::max(a, b);
  const bool matchCase = (Flags & FR_MATCHCASE) != 0, wholeWord = (Flags & FR_WHOLEWORD) != 0;
  // The last position where a match can start: a range ending at 10 and three wanted characters
  // give 7. It also keeps the cursors on real characters, since with a non-empty search text it
  // lies below the character count.
  const int last = to - int(wanted.size());
  if (wanted.empty() || last < from) return -1;
  const int size = int(wanted.size());
  const auto same = [matchCase](char c, char w) { return matchCase ? c == w : FoldCase(c) == FoldCase(w); };
  // A cursor at Position: from its paragraph's start (ParagraphStarts), on to it.
  const std::vector<int>& starts = ParagraphStarts();
  const auto cursorAt = [&](int Position) {
    const size_t paragraph = size_t(std::upper_bound(starts.begin(), starts.end(), Position) - starts.begin()) - 1;
    RichCharCursor cursor(document_, paragraph);
    // Starting from the paragraph's start keeps the walk short: only the characters within that
    // paragraph are skipped, not the text before it.
    cursor.Skip(Position - starts[paragraph]);
    return cursor;
  };
  if ((Flags & FR_DOWN) != 0) {
    // One cursor walks the starts; each candidate is compared through a copy of it.  `before` is
    // the character before the candidate (0 at the text's start).
    RichCharCursor at = cursorAt(from);
    char before = from > 0 ? cursorAt(from - 1).Get() : '\0';
    for (int position = from; position <= last; ++position) {
      const char first = at.Get();
      if (same(first, wanted[0])) {
        RichCharCursor probe = at;
        int i = 0;
        for (; i < size && !probe.AtEnd() && same(probe.Get(), wanted[size_t(i)]); ++i) probe.Next();
        if (i == size && (!wholeWord || ((position == 0 || !IsWordChar(before)) &&
                                         (probe.AtEnd() || !IsWordChar(probe.Get())))))
          return position;
      }
      // Remembering the character here spares the downward search from stepping a cursor back for
      // each whole-word test.
      before = first;
      at.Next();
    }
    return -1;
  }
  // Backward: the same from the last start, a cursor stepping back.
  RichCharCursor at = cursorAt(last);
  for (int position = last;; --position) {
    if (same(at.Get(), wanted[0])) {
      RichCharCursor probe = at;
      int i = 0;
      // No end test is needed here: the match would end at or before `to`, so the probe stays on
      // characters while it compares.
      for (; i < size && same(probe.Get(), wanted[size_t(i)]); ++i) probe.Next();
      const auto wordBefore = [&] {
        RichCharCursor before = at;
        before.Prev();
        return IsWordChar(before.Get());
      };
      if (i == size && (!wholeWord || ((position == 0 || !wordBefore()) && (probe.AtEnd() || !IsWordChar(probe.Get())))))
        return position;
    }
    // Tested before stepping back, because `from` may be 0 and the cursor must not move before the
    // first character.
    if (position == from) return -1;
    at.Prev();
  }
}

// Describes a single character, the first selected one or the one before the caret, even when the
// selection mixes formats. Attributes the run leaves open are filled from the control's font.
CHARFORMAT2A TCustomRichEdit::GetCharFormat() const {
  const TRichCharFormat f = RichFormatAt(document_, selLength_ > 0 || selStart_ == 0 ? selStart_ : selStart_ - 1);
  const TRichTextDefaults defaults = Defaults();
  CHARFORMAT2A format;
  format.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_SIZE | CFM_FACE |
                  CFM_COLOR | CFM_BACKCOLOR | CFM_CHARSET;
  // Default colours are reported through the auto flags as well as by value, so a format read here
  // and written back through SetCharFormat stays default instead of becoming a fixed colour.
  format.dwEffects = (f.Bold ? CFE_BOLD : 0) | (f.Italic ? CFE_ITALIC : 0) | (f.Underline ? CFE_UNDERLINE : 0) |
                     (f.Strike ? CFE_STRIKEOUT : 0) | (f.Protected ? CFE_PROTECTED : 0) |
                     (f.Color == clDefault ? CFE_AUTOCOLOR : 0) | (f.BackColor == clDefault ? CFE_AUTOBACKCOLOR : 0);
  // yHeight is in twips, twenty to the point and so ten to the half-point: 24 half-points, a 12
  // point font, give 240.
  format.yHeight = (f.SizeHalfPoints > 0 ? f.SizeHalfPoints : defaults.SizeHalfPoints) * 10;
  format.crTextColor = ColorToRGB(f.Color == clDefault ? defaults.Color : f.Color);
  format.crBackColor = f.BackColor == clDefault ? 0 : ColorToRGB(f.BackColor);
  format.bCharSet = f.CharSet;
  const std::string& face = f.FontName.empty() ? defaults.FontName : f.FontName;
  face.copy(format.szFaceName, sizeof(format.szFaceName) - 1);
  return format;
}

void TCustomRichEdit::SetCharFormat(WPARAM Scope, const CHARFORMAT2A& Format) {
  const Integer from = (Scope & SCF_ALL) != 0 ? 0 : selStart_;
  const Integer to = (Scope & SCF_ALL) != 0 ? CharCount() : selStart_ + selLength_;
  // An empty range changes nothing, and text that is protected needs consent first. With SCF_ALL
  // the question covers the whole text, so a single protected character is enough to raise it.
  if (from >= to || !MayChange(from, to)) return;
  const DWORD mask = Format.dwMask, effects = Format.dwEffects;
  // The face name may fill its array without a terminator, so its length is bounded by the array.
  const std::string face(Format.szFaceName, strnlen(Format.szFaceName, sizeof(Format.szFaceName)));
  TRichDocument document = document_;
  // Only attributes named in the mask are touched, run by run, so making a mixed selection bold
  // keeps its different fonts and colours.
  FormatRichText(document, from, to, [&](TRichCharFormat& f) {
    if ((mask & CFM_BOLD) != 0) f.Bold = (effects & CFE_BOLD) != 0;
    if ((mask & CFM_ITALIC) != 0) f.Italic = (effects & CFE_ITALIC) != 0;
    if ((mask & CFM_UNDERLINE) != 0) f.Underline = (effects & CFE_UNDERLINE) != 0;
    if ((mask & CFM_STRIKEOUT) != 0) f.Strike = (effects & CFE_STRIKEOUT) != 0;
    if ((mask & CFM_PROTECTED) != 0) f.Protected = (effects & CFE_PROTECTED) != 0;
    // Twips go back to half-points, and a height of zero or less is ignored. The cap of 3276
    // half-points reads back as a yHeight of 32760.
    if ((mask & CFM_SIZE) != 0 && Format.yHeight > 0) f.SizeHalfPoints = std::min<int>(Format.yHeight / 10, 3276);
    if ((mask & CFM_FACE) != 0 && !face.empty()) f.FontName = face;
    if ((mask & CFM_COLOR) != 0) f.Color = (effects & CFE_AUTOCOLOR) != 0 ? clDefault : TColor(Format.crTextColor);
    if ((mask & CFM_BACKCOLOR) != 0)
      f.BackColor = (effects & CFE_AUTOBACKCOLOR) != 0 ? clDefault : TColor(Format.crBackColor);
  });
  SetDocument(std::move(document));
}

// Asks whether the range may be changed, and answers yes at once when no protection is touched. An
// empty range is an insertion, which counts as touching only when the characters on both sides are
// protected, so text can be added at the edge of a protected stretch. The question goes to the
// parent as EN_PROTECTED if it asked for that event, otherwise straight to ProtectChange.
bool TCustomRichEdit::MayChange(Integer From, Integer To) {
  const bool touched = From < To ? IsRichTextProtected(document_, From, To)
                                 : From > 0 && IsRichTextProtected(document_, From - 1, From) &&
                                       IsRichTextProtected(document_, From, From + 1);
  if (!touched) return true;
  if ((eventMask_ & ENM_PROTECTED) != 0 && HandleAllocated() && GetParent(Handle()) != nullptr) {
    ENPROTECTED request{{Handle(), 0, EN_PROTECTED}, 0, 0, 0, {From, To}};
    // The parent answers zero to allow the change. Dispatch gives that answer when the
    // notification comes back as CN_NOTIFY.
    return SendMessageA(GetParent(Handle()), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request)) == 0;
  }
  return ProtectChange(From, To);
}

bool TCustomRichEdit::ProtectChange(Integer StartPos, Integer EndPos) {
  // Refusal is the starting answer, so a protected range changes only when the event sets allow to
  // true.
  bool allow = false;
  OnProtectChange(this, StartPos, EndPos, allow);
  return allow;
}

TRichTextDefaults TCustomRichEdit::Defaults() const {
  return TRichTextDefaults{Font()->Name(), Font()->Size() * 2, Font()->Color()};
}

// The RTF is written once per change of the document and then reused; the reference holds good
// until the next change.
const std::string& TCustomRichEdit::DocumentRtf() const {
  if (!rtfValid_) {
    rtf_ = WriteRichText(document_);
    rtfValid_ = true;
  }
  return rtf_;
}

// Everything derived from the document is invalidated before the parent hears of the change,
// because its handler may query or format this control from inside the notification.
void TCustomRichEdit::DocumentChanged() {
  ++changeCount_;
  formatCache_.Valid = false;
  rtfValid_ = false;
  paragraphStartsValid_ = false;
  Invalidate();
  if ((eventMask_ & ENM_REQUESTRESIZE) != 0) RequestResize();
}

// The formatting rectangle is kept as distances from the client edges, so it follows a resize.
// Setting 10,5,190,95 in a 200 by 100 client stores 10,5,10,5; at a width of 300 the right edge
// becomes 290.
TRect TCustomRichEdit::FormatRect() {
  const TRect client = ClientRect();
  return TRect{client.Left + formatInset_.Left, client.Top + formatInset_.Top, client.Right - formatInset_.Right,
               client.Bottom - formatInset_.Bottom};
}

void TCustomRichEdit::SetFormatRect(const TRect* Rect, bool Redraw) {
  const TRect client = ClientRect();
  formatInset_ = Rect == nullptr ? TRect{} : TRect{Rect->Left - client.Left, Rect->Top - client.Top,
                                                 client.Right - Rect->Right, client.Bottom - Rect->Bottom};
  if (Redraw) Invalidate();
}

void TCustomRichEdit::Paint() {
  Canvas()->Brush()->SetColor(Color());
  // The whole client area is filled, not just the formatting rectangle, so the margins around the
  // text get the background too.
  Canvas()->FillRect(ClientRect());
  HDC dc = Canvas()->Handle();
  const TRichTextDefaults defaults = Defaults();
  const TRect format = FormatRect();
  DrawRichText(dc, LayoutRichText(dc, document_, defaults, format.Right - format.Left, wordWrap_), defaults,
               {format.Left, format.Top}, format);
}

// Lays out one page of the text for a device and returns the position where the next page starts;
// the caller passes that back as cpMin. With Render zero it only measures. A null Range releases
// the kept layout.
LRESULT TCustomRichEdit::FormatRange(WPARAM Render, const FORMATRANGE* Range) {
  if (Range == nullptr) {
    formatCache_.Valid = false;
    return 0;
  }
  // Lines are measured on the target device and drawn on hdc, so line breaks follow the target's
  // metrics.
  HDC target = Range->hdcTarget != nullptr ? Range->hdcTarget : Range->hdc;
  const int dpiX = GetDeviceCaps(target, LOGPIXELSX), dpiY = GetDeviceCaps(target, LOGPIXELSY);
  // The rectangle comes in twips, 1440 to the inch: a width of 12240 at 600 dots per inch becomes
  // 5100 pixels.
  const TRect r{MulDiv(Range->rc.Left, dpiX, 1440), MulDiv(Range->rc.Top, dpiY, 1440), MulDiv(Range->rc.Right, dpiX, 1440),
                MulDiv(Range->rc.Bottom, dpiY, 1440)};
  const int count = CharCount();
  const int first = std::clamp<int>(Range->chrg.cpMin, 0, count);
  // Index of the last character included; a negative cpMax or one at or past the end means the
  // rest of the text.
  const int last = Range->chrg.cpMax < 0 || Range->chrg.cpMax >= count ? count - 1 : int(Range->chrg.cpMax);
  const int width = r.Right - r.Left, height = r.Bottom - r.Top;
  const TRichTextDefaults defaults = Defaults();

  // The lines from `first`: from the kept layout of the whole text when one of its lines starts
  // there, else laid out afresh as far down as the rectangle reaches.
  FormatCache& cache = formatCache_;
  // When the range runs to the end of the text, the whole text is laid out once and kept, so
  // printing page after page doesn't repeat it. Width, resolution, wrapping and defaults form the
  // key; changes of the text clear Valid through DocumentChanged.
  if (last == count - 1 && !(cache.Valid && cache.Width == width && cache.DpiX == dpiX && cache.DpiY == dpiY &&
                             cache.WordWrap == wordWrap_ && cache.Defaults == defaults)) {
    cache = FormatCache{true, width, dpiX, dpiY, wordWrap_, defaults,
                        LayoutRichText(target, document_, defaults, width, wordWrap_)};
  }
  const std::vector<TRichLine>* lines = nullptr;
  size_t startLine = 0;
  TRichLayout fresh;
  if (last == count - 1) {
    const std::vector<TRichLine>& kept = cache.Layout.Lines;
    // Position 0 needs its own test because the search below finds a start through the line that
    // ends there, and the first line has none before it.
    if (first == 0) lines = &kept;
    // The lines end in ascending order: the one ending at `first` is found by halving.
    const auto ending = std::lower_bound(kept.begin(), kept.end(), first,
                                         [](const TRichLine& Line, int Char) { return Line.EndChar < Char; });
    // A line starts at `first` exactly when another ends there and is not the last. Otherwise, say
    // when `first` is in the middle of a line, the kept breaks don't apply and the text is laid
    // out afresh from that character.
    if (lines == nullptr && ending != kept.end() && ending->EndChar == first && ending + 1 != kept.end()) {
      lines = &kept;
      startLine = size_t(ending - kept.begin()) + 1;
    }
  }
  if (lines == nullptr) {
    fresh = LayoutRichText(target, document_, defaults, width, wordWrap_, TRichLayoutRange{first, last, height});
    lines = &fresh.Lines;
  }
  TRichLayout fitting;
  // Line tops in the kept layout count from the start of the text; subtracting the first line's
  // top moves the page to the top of the rectangle.
  const int top = startLine < lines->size() ? (*lines)[startLine].Top : 0;
  // If not even the first line fits, the answer stays at `first`, which tells the caller that no
  // progress was made.
  Integer answer = first;
  for (size_t i = startLine; i < lines->size(); ++i) {
    const TRichLine& line = (*lines)[i];
    if (line.Top - top + line.Height > height) break;
    answer = std::min(line.EndChar, last + 1);
    if (Render != 0) fitting.Lines.push_back(line);
  }
  if (Render != 0) DrawRichText(Range->hdc, fitting, defaults, {r.Left, r.Top - top}, r);
  return answer;
}

// Sent only if the parent asked for it through the event mask and both windows exist;
// SelectionWatch decides when.
void TCustomRichEdit::NotifySelectionChange() {
  if ((eventMask_ & ENM_SELCHANGE) == 0 || !HandleAllocated()) return;
  HWND parent = GetParent(Handle());
  if (parent == nullptr) return;
  SELCHANGE change{{Handle(), 0, EN_SELCHANGE}, {selStart_, selStart_ + selLength_}, selLength_ > 0 ? SEL_TEXT : SEL_EMPTY};
  SendMessageA(parent, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&change));
}

void TCustomRichEdit::SelectionChange() { OnSelectionChange(this); }

// Lays out the text to learn its size and tells the parent which rectangle, in the parent's
// coordinates, would hold it. The control doesn't resize itself.
void TCustomRichEdit::RequestResize() {
  if (!HandleAllocated()) return;
  HWND parent = GetParent(Handle());
  if (parent == nullptr) return;
  HDC dc = GetDC(Handle());
  const TRichTextDefaults defaults = Defaults();
  const TRect format = FormatRect();
  const Integer width = format.Right - format.Left;
  const TRichLayout layout = LayoutRichText(dc, document_, defaults, width, wordWrap_);
  // The device context is released before the message, so it isn't held while the parent's code
  // runs.
  ReleaseDC(Handle(), dc);
  REQRESIZE request{{Handle(), 0, EN_REQUESTRESIZE},
                    {Left(), Top(), Left() + (wordWrap_ ? width : layout.Width), Top() + layout.Height}};
  SendMessageA(parent, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
}

void TCustomRichEdit::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case EM_FORMATRANGE:
      Message.Result = FormatRange(Message.WParam, reinterpret_cast<const FORMATRANGE*>(Message.LParam));
      return;
    case EM_FINDTEXT:
      Message.Result = FindTextMessage(Message.WParam, reinterpret_cast<const FINDTEXTA*>(Message.LParam));
      return;
    case EM_EXLIMITTEXT:
      SetMaxLength(Integer(Message.LParam));
      Message.Result = 0;
      return;
    case EM_GETCHARFORMAT:
      if (Message.LParam != 0) {
        CHARFORMAT2A* format = reinterpret_cast<CHARFORMAT2A*>(Message.LParam);
        *format = GetCharFormat();
        Message.Result = LRESULT(format->dwMask);
      }
      return;
    case EM_SETCHARFORMAT:
      if (Message.LParam != 0) SetCharFormat(Message.WParam, *reinterpret_cast<const CHARFORMAT2A*>(Message.LParam));
      Message.Result = 1;
      return;
    case EM_REQUESTRESIZE:
      RequestResize();
      Message.Result = 0;
      return;
    case EM_SETEVENTMASK:
      // The old mask is the message's result, so it has to be read before it is overwritten.
      Message.Result = LRESULT(eventMask_);
      eventMask_ = DWORD(Message.LParam);
      return;
    case EM_GETEVENTMASK:
      Message.Result = LRESULT(eventMask_);
      return;
    case EM_SETRECT:
    case EM_SETRECTNP:
      // EM_SETRECTNP differs from EM_SETRECT only in not repainting.
      SetFormatRect(reinterpret_cast<const TRect*>(Message.LParam), Message.Msg == EM_SETRECT);
      Message.Result = 0;
      return;
    case EM_GETRECT:
      *reinterpret_cast<TRect*>(Message.LParam) = FormatRect();
      Message.Result = 0;
      return;
    case CN_NOTIFY:
      // A selection notification raises the event and still goes on to the inherited handling. A
      // protection request ends here, because its result is the answer MayChange is waiting for: 0
      // allows, 1 refuses.
      if (reinterpret_cast<const NMHDR*>(Message.LParam)->code == EN_SELCHANGE) SelectionChange();
      if (reinterpret_cast<const NMHDR*>(Message.LParam)->code == EN_PROTECTED) {
        const ENPROTECTED* request = reinterpret_cast<const ENPROTECTED*>(Message.LParam);
        Message.Result = ProtectChange(request->chrg.cpMin, request->chrg.cpMax) ? 0 : 1;
        return;
      }
      inherited::Dispatch(Message);
      return;
    default:
      inherited::Dispatch(Message);
  }
}

// ---- Typing ----

void TCustomRichEdit::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      // Claims arrows and characters from dialog navigation, which would otherwise use the arrows
      // to move the focus. Tab is not claimed.
      Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      return;
    case WM_CHAR: {
      // The watch spans the whole keystroke: a backspace first selects a character and then
      // deletes it, and the parent should hear only of the final caret.
      SelectionWatch watch(*this);
      TypeChar(static_cast<char>(Message.WParam));
      Message.Result = 0;
      return;
    }
    case WM_KEYDOWN:
      // The watch lives until the if statement ends, so it covers EditKey's changes. Keys that
      // EditKey doesn't know go on to the inherited handler.
      if (SelectionWatch watch(*this); EditKey(static_cast<Word>(Message.WParam))) {
        Message.Result = 0;
        return;
      }
      break;
    default:
      break;
  }
  inherited::DefaultHandler(Message);
}

// Replaces the selection by Text and puts the caret behind it, or returns false with the text
// unchanged when protection forbids it. Callers hold a SelectionWatch: the caret is set after
// SetDocument has ended its own watch, so without an outer one an intermediate selection could be
// reported and the final one missed. A null Format leaves the choice of format to InsertRichText.
bool TCustomRichEdit::ReplaceSelection(std::string_view Text, const TRichCharFormat* Format) {
  if (!MayChange(selStart_, selStart_ + selLength_)) return false;
  std::string text(Text);
  // A break is a lone CR in the text, so CR LF must lose its LF; this also keeps the caret's
  // advance equal to the characters inserted.
  std::erase(text, '\n');
  if (maxLength_ > 0) {
    // The characters about to be replaced make room: with a limit of 10, 8 characters and 3 of
    // them selected, 5 fit. Longer text is cut to fit, and a text already over the limit leaves no
    // room. A limit of 0 means none.
    const Integer room = std::max<Integer>(maxLength_ - (CharCount() - selLength_), 0);
    if (Integer(text.size()) > room) text.resize(size_t(room));
  }
  TRichDocument document = document_;
  DeleteRichText(document, selStart_, selStart_ + selLength_);
  if (Format != nullptr) InsertRichText(document, selStart_, text, *Format);
  else InsertRichText(document, selStart_, text);
  // Worked out before SetDocument, which may clamp selStart_ to the new text.
  const Integer caret = selStart_ + Integer(text.size());
  selLength_ = 0;
  SetDocument(std::move(document));
  selStart_ = std::min(caret, CharCount());
  return true;
}

void TCustomRichEdit::TypeChar(char Ch) {
  // Where char is signed, bytes from 0x80 up are negative and would fail the test against 0x20
  // without this cast.
  const auto byte = static_cast<unsigned char>(Ch);
  if (Ch == '\b') {
    if (selLength_ == 0 && selStart_ == 0) return;
    if (selLength_ == 0) {
      // With no selection, the character before the caret is selected first, so one path deletes
      // both: a caret at 5 becomes the selection 4..5 and ends at 4.
      --selStart_;
      selLength_ = 1;
    }
    ReplaceSelection({});
    return;
  }
  // CR starts a new paragraph and a tab is text; other control characters are dropped.
  if (Ch == '\r' || Ch == '\t' || byte >= 0x20) ReplaceSelection(std::string_view(&Ch, 1));
}

// Handles the caret and delete keys and returns whether the key was one of them. Movement goes by
// paragraphs and characters, not by wrapped lines or pixels: Home and End go to the paragraph's
// ends, Up and Down to the neighbouring paragraph.
bool TCustomRichEdit::EditKey(Word Key) {
  int paragraph = 0, offset = 0;
  LocateRichText(document_, selStart_, paragraph, offset);
  const auto paragraphLength = [this](int Index) {
    return Index >= 0 && Index < int(document_.Paragraphs.size()) ? int(document_.Paragraphs[Index].PlainText().size())
                                                                 : 0;
  };
  // The offset within the paragraph, taken from the caret, gives the position where the paragraph
  // starts.
  const Integer paragraphStart = selStart_ - offset;
  switch (Key) {
    case VK_DELETE:
      if (selLength_ == 0 && selStart_ < CharCount()) selLength_ = 1;
      ReplaceSelection({});
      return true;
    // With a selection, Left and Right only collapse it to its start or end; without one they move
    // by one character.
    case VK_LEFT: SetSelStart(selLength_ > 0 ? selStart_ : selStart_ - 1); return true;
    case VK_RIGHT: SetSelStart(selLength_ > 0 ? selStart_ + selLength_ : selStart_ + 1); return true;
    case VK_HOME: SetSelStart(paragraphStart); return true;
    case VK_END: SetSelStart(paragraphStart + paragraphLength(paragraph)); return true;
    case VK_UP:
      // The target is the previous paragraph's start plus the same offset, cut to its length; the
      // extra 1 is the break. With "ab" above "hello" and the caret at 7, offset 4, this gives 3 -
      // 2 - 1 + 2 = 2, the end of "ab".
      if (paragraph > 0)
        SetSelStart(paragraphStart - paragraphLength(paragraph - 1) - 1 + std::min(offset, paragraphLength(paragraph - 1)));
      return true;
    case VK_DOWN:
      if (paragraph + 1 < int(document_.Paragraphs.size()))
        SetSelStart(paragraphStart + paragraphLength(paragraph) + 1 + std::min(offset, paragraphLength(paragraph + 1)));
      return true;
    default:
      return false;
  }
}

// ---- Attributes ----

namespace {

// One table serves both conversions below, so a style added here is translated in both directions.
constexpr std::pair<TFontStyle, DWORD> kStyleEffects[] = {
    {fsBold, CFE_BOLD}, {fsItalic, CFE_ITALIC}, {fsUnderline, CFE_UNDERLINE}, {fsStrikeOut, CFE_STRIKEOUT}};

DWORD EffectsOfStyle(TFontStyles Style) {
  DWORD effects = 0;
  for (const auto& [style, effect] : kStyleEffects)
    if (Style.Contains(style)) effects |= effect;
  return effects;
}

TFontStyles StyleOfEffects(DWORD Effects) {
  TFontStyles style;
  for (const auto& [fontStyle, effect] : kStyleEffects)
    if ((Effects & effect) != 0) style.Include(fontStyle);
  return style;
}

}  // namespace

// The selection's format is asked for by message, while the default kind is built from the
// control's font. dwMask is not set for the default kind, so callers of Write have to set it
// themselves.
CHARFORMAT2A TTextAttributes::Read() const {
  if (kind_ == Kind::Selection) {
    CHARFORMAT2A format;
    edit_->Perform(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    return format;
  }
  const TFont* font = edit_->Font();
  CHARFORMAT2A format;
  // Font sizes are whole points and yHeight is twips: 10 points give 200.
  format.yHeight = font->Size() * 20;
  format.crTextColor = ColorToRGB(font->Color());
  font->Name().copy(format.szFaceName, sizeof(format.szFaceName) - 1);
  format.dwEffects = EffectsOfStyle(font->Style()) | CFE_AUTOBACKCOLOR;
  return format;
}

// Applies only what Format.dwMask names. For the default kind that means face, size, colour and
// style of the control's font; the background and protection bits have no effect there.
void TTextAttributes::Write(CHARFORMAT2A Format) const {
  if (kind_ == Kind::Selection) {
    edit_->Perform(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Format));
    return;
  }
  TFont* font = edit_->Font();
  if ((Format.dwMask & CFM_FACE) != 0) font->SetName(Format.szFaceName);
  if ((Format.dwMask & CFM_SIZE) != 0) font->SetSize(Format.yHeight / 20);
  if ((Format.dwMask & CFM_COLOR) != 0) font->SetColor(TColor(Format.crTextColor));
  // CFM_BOLD stands for all four styles here, since the font's style is set as a whole. The
  // callers that set styles put all four bits in the mask.
  if ((Format.dwMask & CFM_BOLD) != 0) font->SetStyle(StyleOfEffects(Format.dwEffects));
}

std::string TTextAttributes::Name() const {
  const CHARFORMAT2A format = Read();
  return std::string(format.szFaceName, strnlen(format.szFaceName, sizeof(format.szFaceName)));
}

void TTextAttributes::SetName(const std::string& Value) {
  CHARFORMAT2A format;
  format.dwMask = CFM_FACE;
  Value.substr(0, sizeof(format.szFaceName) - 1).copy(format.szFaceName, sizeof(format.szFaceName) - 1);
  Write(format);
}

// Whole points only: a 10.5 point run has a yHeight of 210 and reads as 10.
Integer TTextAttributes::Size() const { return Integer(Read().yHeight / 20); }

void TTextAttributes::SetSize(Integer Value) {
  CHARFORMAT2A format;
  format.dwMask = CFM_SIZE;
  format.yHeight = Value * 20;
  Write(format);
}

// Text in the default colour reads as the actual colour, whereas BackColor reports an automatic
// background as clDefault.
TColor TTextAttributes::Color() const { return TColor(Read().crTextColor); }

void TTextAttributes::SetColor(TColor Value) {
  CHARFORMAT2A format;
  format.dwMask = CFM_COLOR;
  if (Value == clDefault) format.dwEffects = CFE_AUTOCOLOR;
  else format.crTextColor = ColorToRGB(Value);
  Write(format);
}

TColor TTextAttributes::BackColor() const {
  const CHARFORMAT2A format = Read();
  return (format.dwEffects & CFE_AUTOBACKCOLOR) != 0 ? clDefault : TColor(format.crBackColor);
}

void TTextAttributes::SetBackColor(TColor Value) {
  CHARFORMAT2A format;
  format.dwMask = CFM_BACKCOLOR;
  if (Value == clDefault) format.dwEffects = CFE_AUTOBACKCOLOR;
  else format.crBackColor = ColorToRGB(Value);
  Write(format);
}

TFontStyles TTextAttributes::Style() const { return StyleOfEffects(Read().dwEffects); }

void TTextAttributes::SetStyle(TFontStyles Value) {
  CHARFORMAT2A format;
  format.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
  format.dwEffects = EffectsOfStyle(Value);
  Write(format);
}

bool TTextAttributes::Protected() const { return (Read().dwEffects & CFE_PROTECTED) != 0; }

void TTextAttributes::SetProtected(bool Value) {
  CHARFORMAT2A format;
  format.dwMask = CFM_PROTECTED;
  format.dwEffects = Value ? CFE_PROTECTED : 0;
  Write(format);
}

// A font is copied property by property, another attributes object in a single write. The mask set
// for the latter leaves out the background and protection, so those of the target stay.
void TTextAttributes::Assign(TPersistent* Source) {
  if (auto* font = dynamic_cast<TFont*>(Source)) {
    SetName(font->Name());
    SetSize(font->Size());
    SetColor(font->Color());
    SetStyle(font->Style());
    return;
  }
  if (auto* other = dynamic_cast<TTextAttributes*>(Source)) {
    CHARFORMAT2A format = other->Read();
    format.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_FACE | CFM_COLOR;
    Write(format);
    return;
  }
  inherited::Assign(Source);
}

namespace {

constexpr int kTwipsPerPoint = 20;

const TRichParagraph& SelectedParagraph(const TCustomRichEdit& Edit) {
  // Static because the function returns a reference; it stands in when the document has no
  // paragraph, so the getters then read default values.
  static const TRichParagraph kEmpty;
  int paragraph = 0, offset = 0;
  // The paragraph at the selection's start speaks for the whole selection in the getters, while
  // the setters go through ChangeSelectedParagraphs.
  LocateRichText(Edit.Document(), Edit.SelStart(), paragraph, offset);
  const auto& paragraphs = Edit.Document().Paragraphs;
  return paragraph < int(paragraphs.size()) ? paragraphs[size_t(paragraph)] : kEmpty;
}

}  // namespace

TAlignment TParaAttributes::Alignment() const {
  switch (SelectedParagraph(*edit_).Alignment) {
    case TRichAlignment::Right: return taRightJustify;
    case TRichAlignment::Center: return taCenter;
    // Alignments other than right and centre read as left.
    default: return taLeftJustify;
  }
}

void TParaAttributes::SetAlignment(TAlignment Value) {
  const TRichAlignment alignment = Value == taRightJustify ? TRichAlignment::Right
                                   : Value == taCenter      ? TRichAlignment::Center
                                                            : TRichAlignment::Left;
  edit_->ChangeSelectedParagraphs([alignment](TRichParagraph& p) { p.Alignment = alignment; });
}

// Indents and tabs are stored in twips and offered in whole points; the division drops the rest,
// so 250 twips read as 12.
Integer TParaAttributes::FirstIndent() const { return SelectedParagraph(*edit_).FirstIndent / kTwipsPerPoint; }
void TParaAttributes::SetFirstIndent(Integer Value) {
  edit_->ChangeSelectedParagraphs([Value](TRichParagraph& p) { p.FirstIndent = Value * kTwipsPerPoint; });
}
Integer TParaAttributes::LeftIndent() const { return SelectedParagraph(*edit_).LeftIndent / kTwipsPerPoint; }
void TParaAttributes::SetLeftIndent(Integer Value) {
  edit_->ChangeSelectedParagraphs([Value](TRichParagraph& p) { p.LeftIndent = Value * kTwipsPerPoint; });
}
Integer TParaAttributes::RightIndent() const { return SelectedParagraph(*edit_).RightIndent / kTwipsPerPoint; }
void TParaAttributes::SetRightIndent(Integer Value) {
  edit_->ChangeSelectedParagraphs([Value](TRichParagraph& p) { p.RightIndent = Value * kTwipsPerPoint; });
}
Integer TParaAttributes::TabCount() const { return Integer(SelectedParagraph(*edit_).Tabs.size()); }
Integer TParaAttributes::Tab(Integer Index) const {
  const std::vector<int>& tabs = SelectedParagraph(*edit_).Tabs;
  // An index outside the tab list reads as 0 rather than failing.
  return Index >= 0 && Index < Integer(tabs.size()) ? tabs[size_t(Index)] / kTwipsPerPoint : 0;
}
void TParaAttributes::SetTab(Integer Index, Integer Value) {
  if (Index < 0) return;
  edit_->ChangeSelectedParagraphs([Index, Value](TRichParagraph& p) {
    // Setting a tab beyond the list fills the gap with zeros: index 2 at 36 points in an empty
    // list gives 0, 0, 720.
    if (size_t(Index) >= p.Tabs.size()) p.Tabs.resize(size_t(Index) + 1, 0);
    p.Tabs[size_t(Index)] = Value * kTwipsPerPoint;
    // Sorting keeps the stops ascending, so the new stop may end up at another index. With stops
    // at 36 and 72 points, setting index 0 to 100 leaves 72 and 100, and Tab(0) then returns 72.
    std::sort(p.Tabs.begin(), p.Tabs.end());
  });
}
