/*
 * Paints a row of raised sections and lets the user drag their right edges. The texts live in a
 * string list and the widths in a parallel vector, which SectionsChanged keeps at the same length.
 * A drag begins in MouseDown, which stores the section in tracking_, is reported from MouseMove,
 * and changes the stored width only in MouseUp.
 */
#include "platform/ui/bars/header.h"

#include <algorithm>
#include <utility>

#include "platform/classes/filers/reader.h"
#include "platform/classes/filers/writer.h"
#include "platform/classes/lists/string_list.h"
#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/ui/graphics/cursors.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/user/windows/window_styles.h"

PR_PUBLISH(THeader) {
  PublishAlign(p);
  // The defaults declared here match the initial values of the fields; a change to one needs the
  // same change to the other.
  p.Property("AllowResize", &THeader::AllowResize, &THeader::SetAllowResize).Default(true);
  PublishAnchors(p);
  p.Property("BorderStyle", &THeader::BorderStyle, &THeader::SetBorderStyle).Default(bsSingle);
  PublishEnabled(p);
  PublishFont(p);
  PublishParentFont(p);
  PublishParentShowHint(p);
  PublishPopupMenu(p);
  p.Property("Sections", &THeader::Sections, &THeader::SetSections);
  PublishShowHint(p);
  PublishTabOrder(p);
  PublishTabStop(p);
  PublishVisible(p);
  p.Property("OnSized", &THeader::OnSized);
  p.Property("OnSizing", &THeader::OnSizing);
}

THeader::THeader(TComponent* AOwner) : TCustomControl(AOwner), sections_(std::make_unique<TStringList>()) {
  sections_->OnChange = [this](TObject* Sender) { SectionsChanged(Sender); };
  // With the mouse captured, a drag goes on receiving moves and the release when the pointer
  // leaves the control.
  SetControlStyle(ControlStyle() + TControlStyle{csCaptureMouse});
  SetBounds(0, 0, 250, 25);
}

THeader::~THeader() = default;

TStrings* THeader::Sections() const { return sections_.get(); }

void THeader::SetSections(TStrings* Value) { sections_->Assign(Value); }

// A section added takes the default width; the widths of those kept stay by position.
void THeader::SectionsChanged(TObject*) {
  // Widths do not travel with their texts: inserting a section in front of widths 100 and 50 gives
  // 100, 50, 64, so the new first section takes the 100.
  widths_.resize(std::size_t(sections_->Count()), kDefaultSectionWidth);
  Invalidate();
}

Integer THeader::SectionWidth(Integer Index) const {
  return Index >= 0 && std::size_t(Index) < widths_.size() ? widths_[std::size_t(Index)] : 0;
}

void THeader::SetSectionWidth(Integer Index, Integer Value) {
  if (Index < 0 || std::size_t(Index) >= widths_.size()) return;
  widths_[std::size_t(Index)] = std::max<Integer>(Value, 0);
  Invalidate();
}

void THeader::SetBorderStyle(TBorderStyle Value) {
  if (borderStyle_ == Value) return;
  borderStyle_ = Value;
  // The border is a window style that CreateParams sets, so an existing window has to be made anew
  // to show the change.
  RecreateWndIfAllocated();
}

void THeader::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  if (borderStyle_ == bsSingle) Params.Style |= WS_BORDER;
}

void THeader::DefineProperties(TFiler* Filer) {
  TCustomControl::DefineProperties(Filer);
  Filer->DefineProperty(
      "SectionWidths",
      [this](TReader* Reader) {
        Reader->ReadListBegin();
        for (std::size_t i = 0; !Reader->EndOfList(); ++i) {
          const Integer width = Reader->ReadInteger();
          // Only sections that already exist take a width, so Sections must be loaded before this
          // list. Surplus numbers are still read, which keeps the reader in step up to the end of
          // the list.
          if (i < widths_.size()) widths_[i] = std::max<Integer>(width, 0);
        }
        Reader->ReadListEnd();
      },
      [this](TWriter* Writer) {
        Writer->WriteListBegin();
        for (Integer width : widths_) Writer->WriteInteger(width);
        Writer->WriteListEnd();
      },
      !widths_.empty());
}

Integer THeader::SectionLeft(Integer Index) const {
  Integer left = 0;
  for (Integer i = 0; i < Index; ++i) left += SectionWidth(i);
  return left;
}

Integer THeader::SectionEdgeAt(Integer X) const {
  for (Integer i = 0; i < sections_->Count(); ++i) {
    const Integer edge = SectionLeft(i) + SectionWidth(i);
    // With two sections of 64 the edges are at 64 and 128, so X from 62 to 66 returns 0. Where
    // grips overlap, the lower index wins.
    if (X >= edge - kHeaderGrip && X <= edge + kHeaderGrip) return i;
  }
  return -1;
}

// For section 1 starting at 64, X = 150 gives 86; a pointer left of the section's start gives 0.
// Meaningful only while tracking_ holds a section.
Integer THeader::TrackedWidth(Integer X) const { return std::max<Integer>(X - SectionLeft(tracking_), 0); }

void THeader::Paint() {
  TCanvas* canvas = Canvas();
  const TRect client = ClientRect();
  canvas->Brush()->SetColor(clBtnFace);
  canvas->FillRect(client);
  canvas->Font()->Assign(Font());
  canvas->Brush()->SetStyle(bsClear);
  Integer left = 0;
  // Stops at the first section that would start beyond the client area, since nothing after it
  // could be seen.
  for (Integer i = 0; i < sections_->Count() && left < client.Right; ++i) {
    TRect r{left, 0, left + SectionWidth(i), client.Bottom};
    left = r.Right;
    TRect edge = r;
    DrawEdge(canvas->Handle(), &edge, EDGE_RAISED, BF_RECT);
    TRect text{r.Left + 2, r.Top + 1, r.Right - 2, r.Bottom - 1};
    canvas->TextRect(text, text.Left, text.Top, sections_->Strings(i));
  }
  // Paint sets only the brush's colour before its background fill, so the solid style is put back
  // for the next run.
  canvas->Brush()->SetStyle(bsSolid);
}

void THeader::Sizing(Integer ASection, Integer AWidth) { OnSizing(this, ASection, AWidth); }

void THeader::Sized(Integer ASection, Integer AWidth) { OnSized(this, ASection, AWidth); }

void THeader::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // A press away from the edges stores -1, which means no drag. This is settled before the
  // inherited call, so code run from there already sees the drag state.
  if (Button == mbLeft && allowResize_) tracking_ = SectionEdgeAt(X);
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void THeader::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (tracking_ >= 0) {
    Sizing(tracking_, TrackedWidth(X));
  } else {
    SetCursor(allowResize_ && SectionEdgeAt(X) >= 0 ? crHSplit : crDefault);
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void THeader::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button == mbLeft && tracking_ >= 0) {
    // The width is taken first because TrackedWidth reads tracking_. The drag is then ended and
    // the width stored before Sized runs, so a handler finds the new width and no drag in
    // progress.
    const Integer width = TrackedWidth(X);
    const Integer section = std::exchange(tracking_, -1);
    SetSectionWidth(section, width);
    Sized(section, width);
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}
