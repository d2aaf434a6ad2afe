/*
 * Measures and paints rich text by handing the layout to a rich edit control. FormatRange is the
 * one place that sends EM_FORMATRANGE: DrawRichText paints with it, MeasureRange asks it whether a
 * range fits, and CalcHeight calls it repeatedly to find a height. Font sizes are read by
 * selecting characters, so the control's selection serves as working state, which
 * RtfSelectionKeeper puts back. The remaining functions create the control, from a class that can
 * be replaced through SetRichEditClass.
 */
#include "report/components/richtext/rp_rtf_engine.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/float_math.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/text/text_extent.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/graphics/font.h"
#include "platform/user/windows/window_styles.h"
#include "report/core/hooks/rp_output_hooks.h"
#include "report/output/printer/rp_printer.h"

PR_IMPLEMENT_CLASS(TrpRichEdit)
PR_IMPLEMENT_CLASS(TrpRichEditUtils)

namespace {

constexpr int kTwipsPerInch = 1440;
constexpr int kFormatLeftInset = 45;   // twips the formatting rectangle starts inside its left edge

// Holds the one class shared by SetRichEditClass and GetRichEditClass. It is null until one is
// set, which GetRichEditClass turns into TrpRichEdit.
TrpRichEditClass& RegisteredRichEditClass() {
  static TrpRichEditClass richEditClass = nullptr;
  return richEditClass;
}

// The selection of a control, given back when the scope ends.
class RtfSelectionKeeper {
 public:
  // The keeper has to be made before the first SetSelStart of its scope, as it remembers what is
  // selected at this moment. It holds a plain pointer, so the control must outlive it.
  explicit RtfSelectionKeeper(TCustomRichEdit* Edit) : edit_(Edit), start_(Edit->SelStart()), length_(Edit->SelLength()) {}
  ~RtfSelectionKeeper() {
    // The start goes back first because the length counts from it.
    edit_->SetSelStart(start_);
    edit_->SetSelLength(length_);
  }
  // A copy would put the selection back a second time, at the end of its own scope.
  RtfSelectionKeeper(const RtfSelectionKeeper&) = delete;
  RtfSelectionKeeper& operator=(const RtfSelectionKeeper&) = delete;

 private:
  TCustomRichEdit* edit_;
  Integer start_, length_;
};

// Describes whatever is selected at the time, so a caller interested in one character has to
// select it first.
CHARFORMAT2A SelectedCharFormat(TCustomRichEdit* Edit) {
  CHARFORMAT2A format;
  Edit->Perform(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  return format;
}

// The descent of a character format's font on the process's printer; 0 without one.
Integer PrinterDescent(const CHARFORMAT2A& Format) {
  // The cast also gives null for a printer that is no TrpCustomPrinter, which then counts as none;
  // the callers simply add a descent of 0.
  auto* printer = dynamic_cast<TrpCustomPrinter*>(GetGlobalPrinter());
  if (printer == nullptr || printer->GetDeviceContext() == nullptr) return 0;
  TCanvas* canvas = printer->GetCanvas();
  Integer x = 0, y = 0;
  printer->GetPixelsPerInch(x, y);
  // The vertical resolution is set before the size, because a font's points become pixels through
  // it. The font of the printer's canvas keeps these settings after the call.
  canvas->Font()->SetPixelsPerInch(y);
  // strnlen stops at the end of the array, so a face name that fills it without a closing null is
  // still read within bounds.
  canvas->Font()->SetName(std::string(Format.szFaceName, strnlen(Format.szFaceName, sizeof(Format.szFaceName))));
  // Twips to whole points: 240 gives 12, and 250 gives 12 as well, since the fraction is cut off.
  canvas->Font()->SetSize(Integer(Format.yHeight / 20));
  TEXTMETRICA metrics{};
  GetTextMetricsA(canvas->Handle(), &metrics);
  return Integer(metrics.tmDescent);
}

// Points of the selected character's font (twips / 20).
double SelectedPoints(TCustomRichEdit* Edit, CHARFORMAT2A* Format = nullptr) {
  const CHARFORMAT2A format = SelectedCharFormat(Edit);
  if (Format != nullptr) *Format = format;
  return format.yHeight / 20.0;
}

}  // namespace

std::recursive_mutex& RichTextLock() {
  static std::recursive_mutex lock;
  return lock;
}

Integer TrpRTFEngine::FormatRange(TCustomRichEdit* RichEdit, HDC DC, HDC TargetDC, const TRect& Rect,
                                  const CHARRANGE& Range, bool Render) {
  std::lock_guard<std::recursive_mutex> guard(RichTextLock());
  // GetDeviceCaps can answer 0 for a context it cannot query; the lower bound of 1 keeps the
  // divisions below defined.
  const int dpiX = std::max(1, GetDeviceCaps(DC, LOGPIXELSX)), dpiY = std::max(1, GetDeviceCaps(DC, LOGPIXELSY));
  // Multiplies before dividing, so that whole-number division loses little. At 96 dpi a rectangle
  // from 96 to 192 across becomes 1485 to 2880: the left edge is 1440 plus the inset of 45.
  const TRect twips{Rect.Left * kTwipsPerInch / dpiX + kFormatLeftInset, Rect.Top * kTwipsPerInch / dpiY,
                    Rect.Right * kTwipsPerInch / dpiX, Rect.Bottom * kTwipsPerInch / dpiY};
  FORMATRANGE format{DC, TargetDC, twips, twips, Range};
  // In MM_TEXT one logical unit is one device pixel. Restore brings the old mode back on leaving
  // the function, after the message has been handled.
  const int oldMode = SetMapMode(DC, MM_TEXT);
  struct Restore {
    HDC dc;
    int mode;
    ~Restore() { SetMapMode(dc, mode); }
  } restore{DC, oldMode};
  return Integer(RichEdit->Perform(EM_FORMATRANGE, Render ? 1 : 0, reinterpret_cast<LPARAM>(&format)));
}

Integer TrpRTFEngine::DrawRichText(TCustomRichEdit* RichEdit, HDC DC, HDC TargetDC, const TRect& Rect,
                                   const CHARRANGE& Range) {
  return FormatRange(RichEdit, DC, TargetDC, Rect, Range, true);
}

bool TrpRTFEngine::MeasureRange(TCustomRichEdit* RichEdit, HDC DC, Integer& Height, Integer& LastChar,
                                const TRect& Rect, const CHARRANGE& Range) {
  std::lock_guard<std::recursive_mutex> guard(RichTextLock());
  const Integer answer = FormatRange(RichEdit, DC, DC, Rect, Range, false);
  // A negative cpMax stands for the last character: with 10 characters last is 9, and an answer of
  // 10 means that all of them fit.
  const Integer last = Range.cpMax < 0 ? RichEdit->CharCount() - 1 : Range.cpMax;
  bool fits = answer > last;
  if (fits) {
    LastChar = std::min(answer, last);
    Height = CalcHeight(RichEdit, DC, Rect, Range);
    return true;
  }
  // Provisional result for text that does not fit: an answer of 7 makes 6 the last fitting
  // character. Both values are replaced below if only a line break is left over.
  LastChar = answer - 1;
  Height = Rect.Bottom - Rect.Top;
  // Only the closing paragraph break left over: the text itself fits.  (A rest of more than two
  // characters is more than a break: it is not copied out, as it may be the rest of a long text.)
  if (last - answer + 1 > 2) return fits;
  // The rest can only be looked at by selecting it. With last 9 and an answer of 8 that is 2
  // characters, room for a carriage return and a line feed.
  RtfSelectionKeeper keep(RichEdit);
  RichEdit->SetSelStart(answer);
  RichEdit->SetSelLength(last - answer + 1);
  const std::string rest = RichEdit->SelText();
  if (rest == "\r\n" || rest == "\n" || rest == "\r") {
    fits = true;
    LastChar = last;
    Height = CalcHeight(RichEdit, DC, Rect, Range);
  }
  return fits;
}

// Bisects the height of the rectangle: each probe formats the range without drawing and asks
// whether it fits. The search ends once the interval is no larger than one line in the font of the
// last visible character, so the result is accurate to about a line, not to a pixel.
Integer TrpRTFEngine::CalcHeight(TCustomRichEdit* RichEdit, HDC DC, const TRect& Rect, const CHARRANGE& Range) {
  std::lock_guard<std::recursive_mutex> guard(RichTextLock());
  const int dpiY = std::max(1, GetDeviceCaps(DC, LOGPIXELSY));
  const Integer last = Range.cpMax < 0 ? RichEdit->CharCount() - 1 : Range.cpMax;
  Integer lineHeight = 0, descent = 0;
  {
    RtfSelectionKeeper keep(RichEdit);
    RichEdit->SetSelStart(Range.cpMin);
    RichEdit->SetSelLength(last - Range.cpMin + 1);
    std::string text = RichEdit->SelText();
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // Selects the last character before the trailing breaks. With cpMin 0 and ABC followed by a
    // line feed, 3 characters remain and index 2 is selected; if nothing remains, the first
    // character of the range is taken.
    RichEdit->SetSelStart(text.empty() ? Range.cpMin : Range.cpMin + Integer(text.size()) - 1);
    RichEdit->SetSelLength(1);
    CHARFORMAT2A format;
    const double points = SelectedPoints(RichEdit, &format);
    descent = PrinterDescent(format);
    // 12 points at 96 dpi give 96 * 12 / 72 = 16 pixels. The selection is given back at the end of
    // this block, before the probing starts.
    lineHeight = Integer(Round(dpiY * std::abs(points) / 72.0));
  }
  Integer lo = 0, hi = Rect.Bottom - Rect.Top, mid = 0;
  bool fits = false;
  for (;;) {
    // With a rectangle 100 high, a line of 16 and text that needs 30: 50 fits, 25 does not, 37
    // fits. The interval from 25 to 37 is then smaller than a line, so 31 is the last probe, and
    // it fits.
    mid = lo + (hi - lo) / 2;
    TRect probe = Rect;
    probe.Bottom = Rect.Top + mid;
    fits = FormatRange(RichEdit, DC, DC, probe, Range, false) > last;
    if (lineHeight >= hi - lo) break;
    if (fits) hi = mid;
    else lo = mid;
  }
  // If the last probe failed, hi is used: the smallest height seen to fit or, when no probe
  // fitted, the full rectangle.
  const Integer height = fits ? mid : hi;
  // A result of one line or less lies within the coarseness of the search, so the largest font of
  // the range decides instead.
  return lineHeight < height ? height + descent : CalcMaxFontHeight(RichEdit, DC, Rect, Range);
}

// Selects the characters one by one, because a selection spanning several fonts has no single
// size; the time needed grows with the range. Among equal sizes the first one's descent counts,
// and an empty range gives 0.
Integer TrpRTFEngine::CalcMaxFontHeight(TCustomRichEdit* RichEdit, HDC DC, const TRect& /*Rect*/,
                                        const CHARRANGE& Range) {
  std::lock_guard<std::recursive_mutex> guard(RichTextLock());
  const int dpiY = std::max(1, GetDeviceCaps(DC, LOGPIXELSY));
  const Integer last = Range.cpMax < 0 ? RichEdit->CharCount() - 1 : Range.cpMax;
  RtfSelectionKeeper keep(RichEdit);
  double largest = 0;
  Integer descent = 0;
  for (Integer i = std::max<Integer>(Range.cpMin, 0); i <= last; ++i) {
    RichEdit->SetSelStart(i);
    RichEdit->SetSelLength(1);
    CHARFORMAT2A format;
    const double points = SelectedPoints(RichEdit, &format);
    if (std::abs(points) > std::abs(largest)) {
      largest = points;
      descent = PrinterDescent(format);
    }
  }
  return Integer(Round(std::abs(largest) * dpiY / 72.0)) + descent;
}

TColor TrpRTFEngine::SetSelectionBackColor(TCustomRichEdit* RichEdit, TColor Color, bool& Flag) {
  std::lock_guard<std::recursive_mutex> guard(RichTextLock());
  // Read before the new colour is applied, since the answer has to describe the selection as it
  // was.
  const CHARFORMAT2A current = SelectedCharFormat(RichEdit);
  Flag = true;
  TColor restore = (current.dwEffects & CFE_AUTOBACKCOLOR) != 0 ? TColor(0) : TColor(current.crBackColor);
  // Reached for an automatic background and for an explicit black one, as both are 0 here. White
  // text keeps 0; other text gets white, and Flag stays true only if that text is black. Red text
  // on an automatic background thus answers white with Flag false.
  if (restore == 0) {
    const COLORREF text = current.crTextColor;
    if (text == 0xFFFFFF) {
      restore = TColor(0);
    } else {
      restore = TColor(0xFFFFFF);
      if (text != 0) Flag = false;
    }
  }
  CHARFORMAT2A format;
  // The mask limits the change to the background; font, size and text colour stay as they were.
  format.dwMask = CFM_BACKCOLOR;
  format.crBackColor = Color == clDefault || Color == clNone ? COLORREF(restore) : ColorToRGB(Color);
  RichEdit->Perform(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  return restore;
}

void TrpRichEdit::WndProc(TMessage& Message) {
  // The flag is added before the inherited handler passes the message on, because newer rich edit
  // controls search backward without it.
  if (Message.Msg == EM_FINDTEXT) Message.WParam |= FR_DOWN;
  inherited::WndProc(Message);
}

void TrpRichEdit::CreateParams(TCreateParams& Params) {
  std::lock_guard<std::recursive_mutex> guard(RichTextLock());
  // Runs first because it fills in the styles from which bits are cleared below.
  inherited::CreateParams(Params);
  // ES_DISABLENOSCROLL and ES_NOHIDESEL stay off: the control hides its scroll bars and its
  // selection (it has no HideScrollBars or HideSelection to turn them on).
  if (Parent() == nullptr) Params.Style &= ~WS_CHILD;
  if (WordWrap()) Params.Style &= ~WS_HSCROLL;
}

void TrpRichEditUtils::ProtectChangeHandler(TObject* /*Sender*/, Integer /*StartPos*/, Integer /*EndPos*/,
                                            bool& AllowChange) {
  AllowChange = true;
}

TrpRichEditUtils* RichEditUtils() {
  static TrpRichEditUtils utils;
  return &utils;
}

void SetRichEditClass(TrpRichEditClass Value) { RegisteredRichEditClass() = Value; }

TrpRichEditClass GetRichEditClass() {
  const TrpRichEditClass registered = RegisteredRichEditClass();
  return registered != nullptr ? registered : TrpRichEdit::StaticClass();
}

TCustomRichEdit* CreateRichEdit(TComponent* Owner) {
  TClass richEditClass = GetRichEditClass();
  // SetRichEditClass accepts a class without checking it, so the check is made here. Without it
  // the static_cast below would be wrong for a class that is no TCustomRichEdit.
  if (!richEditClass->InheritsFrom(TCustomRichEdit::StaticClass())) richEditClass = TrpRichEdit::StaticClass();
  auto* edit = static_cast<TCustomRichEdit*>(richEditClass->Create(Owner));
  TrpRichEditUtils* utils = RichEditUtils();
  // The handler captures a plain pointer, which stays valid because RichEditUtils answers a static
  // object and not one tied to this control.
  edit->OnProtectChange = [utils](TObject* Sender, Integer StartPos, Integer EndPos, bool& AllowChange) {
    utils->ProtectChangeHandler(Sender, StartPos, EndPos, AllowChange);
  };
  return edit;
}

TCustomRichEdit* CreateHiddenRichEdit(TComponent* Owner) {
  TCustomRichEdit* edit = CreateRichEdit(Owner);
  edit->SetVisible(false);
  edit->SetTop(-1500);
  edit->SetLeft(-1500);
  return edit;
}

TStrings* GetRichEditLines(TCustomRichEdit* RichEdit) { return RichEdit->Lines(); }
