/*
 * Holds a rich document with a selection and turns window messages, line edits and key input into
 * changes of it. An edit copies the document, alters the copy and hands it to SetDocument, which
 * swaps it in, cuts the selection to the new length, repaints and may ask the parent for a new
 * size. The line list stores no text of its own but works on the control's document. Selection
 * changes run inside a SelectionWatch, so nested steps end in at most one EN_SELCHANGE. Painting
 * and printing lay the text out afresh from the document.
 */
#include "platform/ui/rich_edit.h"

#include <algorithm>
#include <exception>

#include "platform/classes/publisher.h"
#include "platform/classes/stream.h"
#include "platform/classes/tstrings.h"
#include "platform/core/mul_div.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_constants.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control_messages.h"
#include "platform/ui/font.h"
#include "platform/ui/rich_text_layout.h"
#include "platform/user/message_ids.h"
#include "platform/user/send_message.h"
#include "platform/user/virtual_keys.h"
#include "platform/user/window_dc.h"
#include "platform/user/window_tree.h"
#include "platform/window_classes/edit_window.h"

// The paragraphs of a rich edit as a TStrings (see rich_edit.h).
class TRichEditStrings : public TStrings {
  PR_CLASS(TRichEditStrings, TStrings)

 public:
  // Stores the pointer without reading through it, because the control creates this object while
  // it is itself still under construction.
  explicit TRichEditStrings(TCustomRichEdit* Edit) : edit_(Edit) {}

  void Clear() override { edit_->SetDocument({}); }
  void Delete(Integer Index) override {
    if (!InRange(Index)) return;
    TRichDocument document = edit_->Document();
    document.Paragraphs.erase(document.Paragraphs.begin() + Index);
    edit_->SetDocument(std::move(document));
  }
  void Insert(Integer Index, const std::string& S) override {
    TRichDocument document = edit_->Document();
    TRichParagraph paragraph;
    if (!S.empty()) paragraph.Runs.push_back(TRichRun{S, {}});
    document.Paragraphs.insert(document.Paragraphs.begin() + std::clamp<Integer>(Index, 0, Count()),
                               std::move(paragraph));
    edit_->SetDocument(std::move(document));
  }
  void LoadFromStream(TStream* Stream) override {
    const Int64 size = Stream->Size() - Stream->Position();
    std::string text(static_cast<size_t>(std::max<Int64>(size, 0)), '\0');
    Stream->ReadBuffer(text.data(), static_cast<Integer>(text.size()));
    if (edit_->PlainText() || !IsRichText(text)) {
      SetText(text);
      return;
    }
    edit_->SetDocument(ReadRichText(text));
  }
  void SaveToStream(TStream* Stream) override {
    if (edit_->PlainText()) return TStrings::SaveToStream(Stream);
    const std::string rtf = WriteRichText(edit_->Document());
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
    // The first run's format carries over to the new text, and the paragraph keeps its alignment
    // because it is changed in place. A line that starts bold and goes on plain becomes bold
    // throughout.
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

namespace {

// Colours the characters [From, To) of Document, splitting the runs they cut.
void ColorRange(TRichDocument& Document, Integer From, Integer To, TColor Color) {
  Integer position = 0;
  for (TRichParagraph& paragraph : Document.Paragraphs) {
    std::vector<TRichRun> runs;
    for (TRichRun& run : paragraph.Runs) {
      const Integer start = position, end = position + Integer(run.Text.size());
      position = end;
      // Clamping to the run turns the range into offsets inside it. For a run at 10 to 16 and a
      // range of 12 to 14, a is 2 and b is 4, giving three pieces of 2 characters; for a range of
      // 0 to 5 both are 0 and the whole run keeps its colour.
      const Integer a = std::clamp(From, start, end) - start, b = std::clamp(To, start, end) - start;
      const std::string text = run.Text;
      auto add = [&](size_t offset, size_t count, TColor color) {
        if (count == 0) return;
        TRichRun piece{text.substr(offset, count), run.Format};
        piece.Format.Color = color;
        if (!runs.empty() && runs.back().Format == piece.Format) runs.back().Text += piece.Text;
        else runs.push_back(std::move(piece));
      };
      add(0, size_t(a), run.Format.Color);
      add(size_t(a), size_t(b - a), Color);
      add(size_t(b), text.size() - size_t(b), run.Format.Color);
    }
    paragraph.Runs = std::move(runs);
    ++position;   // the paragraph break
  }
}

}  // namespace

// Watches the selection over one change, which may take nested ones: when the outermost ends with
// the selection other than it began, EN_SELCHANGE goes out once.  Nothing goes out while an
// exception leaves the change.
class TCustomRichEdit::SelectionWatch {
 public:
  explicit SelectionWatch(TCustomRichEdit& Edit)
      : edit_(Edit), start_(Edit.selStart_), length_(Edit.selLength_), exceptions_(std::uncaught_exceptions()) {
    ++edit_.selectionWatches_;
  }
  SelectionWatch(const SelectionWatch&) = delete;
  SelectionWatch& operator=(const SelectionWatch&) = delete;
  // Declared noexcept(false) because the notification runs the parent's code; an exception coming
  // back from it would end the program in an ordinary destructor.
  ~SelectionWatch() noexcept(false) {
    // The count drops before either test, so it stays right when an exception unwinds. Comparing
    // with the number of exceptions at construction, not with zero, still lets a watch report when
    // it is created in cleanup code during another unwinding.
    if (--edit_.selectionWatches_ > 0 || std::uncaught_exceptions() > exceptions_) return;
    if (edit_.selStart_ != start_ || edit_.selLength_ != length_) edit_.NotifySelectionChange();
  }

 private:
  TCustomRichEdit& edit_;
  Integer start_, length_;
  int exceptions_;
};

TCustomRichEdit::TCustomRichEdit(TComponent* AOwner)
    : TCustomControl(AOwner), lines_(std::make_unique<TRichEditStrings>(this)) {
  SetBounds(Left(), Top(), 185, 89);
  SetColor(clWindow);
  SetTabStop(true);
}

// Defined here because the header just forward-declares TStrings, and deleting lines_ needs the
// complete type.
TCustomRichEdit::~TCustomRichEdit() = default;

void TCustomRichEdit::SetLines(TStrings* Value) { lines_->Assign(Value); }

void TCustomRichEdit::SetWordWrap(bool Value) {
  if (wordWrap_ == Value) return;
  wordWrap_ = Value;
  DocumentChanged();
}

void TCustomRichEdit::SetDocument(TRichDocument Value) {
  SelectionWatch watch(*this);
  document_ = std::move(Value);
  // The start is cut first because the limit on the length depends on it. Start 8 and length 4
  // become 8 and 2 when the document shrinks to 10 characters, and 5 and 0 when it shrinks to 5.
  selStart_ = std::min(selStart_, document_.CharCount());
  selLength_ = std::min(selLength_, document_.CharCount() - selStart_);
  DocumentChanged();
}

void TCustomRichEdit::Clear() { SetDocument({}); }

void TCustomRichEdit::SetSelStart(Integer Value) {
  SelectionWatch watch(*this);
  selStart_ = std::clamp(Value, 0, document_.CharCount());
  selLength_ = 0;
}

void TCustomRichEdit::SetSelLength(Integer Value) {
  SelectionWatch watch(*this);
  selLength_ = std::clamp(Value, 0, document_.CharCount() - selStart_);
}

void TCustomRichEdit::SelectAll() {
  SelectionWatch watch(*this);
  selStart_ = 0;
  selLength_ = document_.CharCount();
}

void TCustomRichEdit::SetSelTextColor(TColor Value) {
  if (selLength_ == 0) return;
  TRichDocument document = document_;
  ColorRange(document, selStart_, selStart_ + selLength_, Value);
  SetDocument(std::move(document));
}

TRichTextDefaults TCustomRichEdit::Defaults() const {
  return TRichTextDefaults{Font()->Name(), Font()->Size() * 2, Font()->Color()};
}

void TCustomRichEdit::DocumentChanged() {
  Invalidate();
  if ((eventMask_ & ENM_REQUESTRESIZE) != 0) RequestResize();
}

TRect TCustomRichEdit::FormatRect() {
  const TRect client = ClientRect();
  return TRect{client.Left + formatInset_.Left, client.Top + formatInset_.Top, client.Right - formatInset_.Right,
               client.Bottom - formatInset_.Bottom};
}

void TCustomRichEdit::SetFormatRect(const TRect* Rect, bool Redraw) {
  const TRect client = ClientRect();
  // Stores distances from the client's edges, not the rectangle. In a client 200 by 100, a
  // rectangle of 10, 10, 180, 90 gives insets of 10, 10, 20 and 10; at a client width of 300
  // FormatRect then ends at 280.
  formatInset_ = Rect == nullptr ? TRect{} : TRect{Rect->Left - client.Left, Rect->Top - client.Top,
                                                 client.Right - Rect->Right, client.Bottom - Rect->Bottom};
  if (Redraw) Invalidate();
}

void TCustomRichEdit::Paint() {
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(ClientRect());
  HDC dc = Canvas()->Handle();
  const TRichTextDefaults defaults = Defaults();
  const TRect format = FormatRect();
  DrawRichText(dc, LayoutRichText(dc, document_, defaults, format.Right - format.Left, wordWrap_), defaults,
               {format.Left, format.Top}, format);
}

LRESULT TCustomRichEdit::FormatRange(WPARAM Render, const FORMATRANGE* Range) {
  if (Range == nullptr) return 0;
  HDC target = Range->hdcTarget != nullptr ? Range->hdcTarget : Range->hdc;
  const int x = GetDeviceCaps(target, LOGPIXELSX), y = GetDeviceCaps(target, LOGPIXELSY);
  // Twips are 1440 to the inch, so scaling by the target's dots per inch gives its pixels: 2880
  // twips at 600 dots per inch are 1200.
  const TRect r{MulDiv(Range->rc.Left, x, 1440), MulDiv(Range->rc.Top, y, 1440), MulDiv(Range->rc.Right, x, 1440),
                MulDiv(Range->rc.Bottom, y, 1440)};
  const TRichTextDefaults defaults = Defaults();
  const TRichLayout layout = LayoutRichText(target, document_, defaults, r.Right - r.Left, wordWrap_);
  Integer fits = 0;
  for (const TRichLine& line : layout.Lines) {
    // Stops at the first line whose bottom passes the rectangle, so a line that would be cut is
    // not counted. When even the first line is too tall, the answer stays 0.
    if (line.Top + line.Height > r.Bottom - r.Top) break;
    fits = std::min(line.EndChar, document_.CharCount());
  }
  if (Render != 0) DrawRichText(Range->hdc, layout, defaults, {r.Left, r.Top}, r);
  return fits;
}

void TCustomRichEdit::NotifySelectionChange() {
  if ((eventMask_ & ENM_SELCHANGE) == 0 || !HandleAllocated()) return;
  HWND parent = GetParent(Handle());
  if (parent == nullptr) return;
  // The struct can live on the stack, since SendMessageA returns after the parent has handled it.
  // A caret at 5 is sent as 5 to 5 with SEL_EMPTY, three characters selected from there as 5 to 8
  // with SEL_TEXT.
  SELCHANGE change{{Handle(), 0, EN_SELCHANGE}, {selStart_, selStart_ + selLength_}, selLength_ > 0 ? SEL_TEXT : SEL_EMPTY};
  SendMessageA(parent, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&change));
}

void TCustomRichEdit::SelectionChange() { OnSelectionChange(this); }

// Sends without looking at the event mask: DocumentChanged tests it beforehand, while
// EM_REQUESTRESIZE asks outright.
void TCustomRichEdit::RequestResize() {
  if (!HandleAllocated()) return;
  HWND parent = GetParent(Handle());
  if (parent == nullptr) return;
  HDC dc = GetDC(Handle());
  const TRichTextDefaults defaults = Defaults();
  const TRect format = FormatRect();
  const Integer width = format.Right - format.Left;
  const TRichLayout layout = LayoutRichText(dc, document_, defaults, width, wordWrap_);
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
    case EM_REQUESTRESIZE:
      RequestResize();
      Message.Result = 0;
      return;
    case EM_SETEVENTMASK:
      Message.Result = LRESULT(eventMask_);
      eventMask_ = DWORD(Message.LParam);
      return;
    case EM_GETEVENTMASK:
      Message.Result = LRESULT(eventMask_);
      return;
    case EM_SETRECT:
    case EM_SETRECTNP:
      SetFormatRect(reinterpret_cast<const TRect*>(Message.LParam), Message.Msg == EM_SETRECT);
      Message.Result = 0;
      return;
    case EM_GETRECT:
      *reinterpret_cast<TRect*>(Message.LParam) = FormatRect();
      Message.Result = 0;
      return;
    case CN_NOTIFY:
      // The event depends on this round trip through the parent. NotifySelectionChange does not
      // call SelectionChange itself, so with no parent or with the mask bit off a selection change
      // raises no event.
      if (reinterpret_cast<const NMHDR*>(Message.LParam)->code == EN_SELCHANGE) SelectionChange();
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
      Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      return;
    case WM_CHAR: {
      // Opened outside TypeChar because Backspace moves selStart_ before SetDocument's own watch
      // starts; this one holds the values from before the key.
      SelectionWatch watch(*this);
      TypeChar(static_cast<char>(Message.WParam));
      Message.Result = 0;
      return;
    }
    case WM_KEYDOWN:
      // The watch lives to the end of the if statement, so for a key left unhandled it is closed
      // before the inherited handler runs.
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

void TCustomRichEdit::ReplaceSelection(std::string_view Text) {
  TRichDocument document = document_;
  DeleteRichText(document, selStart_, selStart_ + selLength_);
  InsertRichText(document, selStart_, Text);
  // Line feeds are dropped on insertion, while a carriage return makes a break worth one position,
  // so line feeds are left out of the caret's advance: "a\r\nb" inserted at 4 puts the caret at 7.
  const Integer caret = selStart_ + Integer(Text.size() - std::count(Text.begin(), Text.end(), '\n'));
  selLength_ = 0;
  SetDocument(std::move(document));
  selStart_ = std::min(caret, document_.CharCount());
}

void TCustomRichEdit::TypeChar(char Ch) {
  const auto byte = static_cast<unsigned char>(Ch);
  if (Ch == '\b') {
    if (selLength_ == 0 && selStart_ == 0) return;
    // With no selection, Backspace selects the character before the caret and deletes that. At a
    // paragraph's start this is the break, so the two paragraphs join.
    if (selLength_ == 0) {
      --selStart_;
      selLength_ = 1;
    }
    return ReplaceSelection({});
  }
  if (Ch == '\r' || Ch == '\t' || byte >= 0x20) ReplaceSelection(std::string_view(&Ch, 1));
}

bool TCustomRichEdit::EditKey(Word Key) {
  int paragraph = 0, offset = 0;
  LocateRichText(document_, selStart_, paragraph, offset);
  // LocateRichText answers paragraph 0 even for a document without paragraphs, hence the range
  // test.
  const auto paragraphLength = [this](int Index) {
    return Index >= 0 && Index < int(document_.Paragraphs.size()) ? int(document_.Paragraphs[Index].PlainText().size())
                                                                 : 0;
  };
  const Integer paragraphStart = selStart_ - offset;
  switch (Key) {
    case VK_DELETE:
      if (selLength_ == 0 && selStart_ < document_.CharCount()) selLength_ = 1;
      ReplaceSelection({});
      return true;
    // A selection collapses to its end on that side instead of moving further: with 3 to 6
    // selected, Left gives 3 and Right gives 6.
    case VK_LEFT: SetSelStart(selLength_ > 0 ? selStart_ : selStart_ - 1); return true;
    case VK_RIGHT: SetSelStart(selLength_ > 0 ? selStart_ + selLength_ : selStart_ + 1); return true;
    case VK_HOME: SetSelStart(paragraphStart); return true;
    case VK_END: SetSelStart(paragraphStart + paragraphLength(paragraph)); return true;
    // The paragraph above starts at paragraphStart less its length and its break. With "ab" above
    // "wxyz" and the caret at 7, the start is 3 and the offset 4, so the caret goes to 3 - 2 - 1 +
    // 2 = 2, the end of the shorter paragraph.
    case VK_UP:
      if (paragraph > 0)
        SetSelStart(paragraphStart - paragraphLength(paragraph - 1) - 1 + std::min(offset, paragraphLength(paragraph - 1)));
      return true;
    // With "abcdef" above "xy" and the caret at 5, this gives 0 + 6 + 1 + 2 = 9, the end of "xy".
    case VK_DOWN:
      if (paragraph + 1 < int(document_.Paragraphs.size()))
        SetSelStart(paragraphStart + paragraphLength(paragraph) + 1 + std::min(offset, paragraphLength(paragraph + 1)));
      return true;
    default:
      return false;
  }
}
