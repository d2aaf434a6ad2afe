/*
 * Mirrors a collection of sections into the items of a header window and brings the window's
 * notifications back to the sections. A changed section notifies its collection, whose Update has
 * the control rebuild its items. In the other direction, CNNotify turns clicks, tracking and width
 * changes into section updates and events, and CNDrawItem hands owner-drawn sections a canvas.
 * Both directions rely on a window item and its section having the same index. The flag
 * updatingFromWindow_ keeps a width reported by the window from starting a rebuild.
 */
#include "platform/ui/bars/header_control.h"

#include <algorithm>

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control_canvas.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/user/messages/owner_draw.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_styles.h"
#include "platform/window_classes/common_controls/header_window.h"

namespace {

int AlignmentFormat(TAlignment Alignment) {
  switch (Alignment) {
    case taRightJustify: return HDF_RIGHT;
    case taCenter: return HDF_CENTER;
    case taLeftJustify: break;
  }
  return HDF_LEFT;
}

TSectionTrackState TrackState(UINT code) {
  if (code == HDN_BEGINTRACKA) return tsTrackBegin;
  if (code == HDN_TRACKA) return tsTrackMove;
  // CNNotify calls this for the begin, track and end codes only, so what is left here is the end.
  return tsTrackEnd;
}

}  // namespace

PR_PUBLISH(THeaderSection) {
  p.Property("Alignment", &THeaderSection::Alignment, &THeaderSection::SetAlignment).Default(taLeftJustify);
  p.Property("AllowClick", &THeaderSection::AllowClick, &THeaderSection::SetAllowClick).Default(true);
  // The order of the limits matters when the properties are set one after another: a Width of
  // 12000 set while MaxWidth is still 10000 would be cut to 10000, and MinWidth is cut in the same
  // way.
  p.Property("MaxWidth", &THeaderSection::MaxWidth, &THeaderSection::SetMaxWidth).Default(10000);
  p.Property("MinWidth", &THeaderSection::MinWidth, &THeaderSection::SetMinWidth).Default(0);
  p.Property("Style", &THeaderSection::Style, &THeaderSection::SetStyle).Default(hsText);
  p.Property("Text", &THeaderSection::Text, &THeaderSection::SetText);
  p.Property("Width", &THeaderSection::Width, &THeaderSection::SetWidth);
}

PR_IMPLEMENT_CLASS(THeaderSections)

PR_PUBLISH(THeaderControl) {
  PublishAlign(p);
  PublishAnchors(p);
  PublishBiDiMode(p);
  PublishConstraints(p);
  PublishEnabled(p);
  PublishFont(p);
  p.Property("HotTrack", &THeaderControl::HotTrack, &THeaderControl::SetHotTrack).Default(false);
  p.Property("Sections", &THeaderControl::Sections, &THeaderControl::SetSections);
  PublishParentFont(p);
  PublishParentShowHint(p);
  PublishPopupMenu(p);
  PublishShowHint(p);
  PublishVisible(p);
  p.Property("OnDrawSection", &THeaderControl::OnDrawSection);
  p.Property("OnSectionClick", &THeaderControl::OnSectionClick);
  p.Property("OnSectionResize", &THeaderControl::OnSectionResize);
  p.Property("OnSectionTrack", &THeaderControl::OnSectionTrack);
}

// --- THeaderSection ---

// The collection heard of this section from the base constructor, before it was whole: tell it
// again now.
THeaderSection::THeaderSection(TCollection* Collection) : TCollectionItem(Collection) { Changed(false); }

template <class T>
void THeaderSection::Change(T& field, const T& value) {
  // An unchanged value stops here, which spares the window a full rebuild of its items.
  if (field == value) return;
  field = value;
  Changed(false);
}

void THeaderSection::SetAlignment(TAlignment Value) { Change(alignment_, Value); }
// No rebuild is needed: the window's items do not carry this flag, and CNNotify reads it at the
// time of the click.
void THeaderSection::SetAllowClick(bool Value) { allowClick_ = Value; }
void THeaderSection::SetStyle(THeaderSectionStyle Value) { Change(style_, Value); }
void THeaderSection::SetText(const std::string& Value) { Change(text_, Value); }

void THeaderSection::SetMaxWidth(Integer Value) {
  // With a MinWidth of 20, a maximum of 10 becomes 20. The two limit setters together keep 0 <=
  // minWidth_ <= maxWidth_, which std::clamp in SetWidth requires.
  maxWidth_ = std::max(Value, minWidth_);
  // Setting the current width again pulls it inside the new limits, and rebuilds the items only if
  // it had to move.
  SetWidth(width_);
}

void THeaderSection::SetMinWidth(Integer Value) {
  minWidth_ = std::clamp(Value, Integer(0), maxWidth_);
  SetWidth(width_);
}

void THeaderSection::SetWidth(Integer Value) { Change(width_, std::clamp(Value, minWidth_, maxWidth_)); }

Integer THeaderSection::Left() const {
  Integer left = 0;
  for (Integer i = 0; i < Index(); ++i) left += static_cast<THeaderSection*>(Collection()->Items(i))->Width();
  return left;
}

void THeaderSection::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<THeaderSection*>(Source);
  if (source == nullptr) return inherited::Assign(Source);
  // The fields are copied directly, since the source's width and limits already agree with one
  // another. Going through the setters would clamp against this section's old limits and could
  // rebuild the window after each one.
  alignment_ = source->alignment_;
  allowClick_ = source->allowClick_;
  maxWidth_ = source->maxWidth_;
  minWidth_ = source->minWidth_;
  style_ = source->style_;
  text_ = source->text_;
  width_ = source->width_;
  Changed(false);
}

// --- THeaderSections ---

THeaderSections::THeaderSections(THeaderControl* HeaderControl)
    : TCollection(THeaderSection::StaticClass()), header_(HeaderControl) {}

TPersistent* THeaderSections::GetOwner() const { return header_; }

// The item passed in is ignored: a change to one section rebuilds them all.
void THeaderSections::Update(TCollectionItem*) { header_->UpdateSections(); }

// --- THeaderControl ---

THeaderControl::THeaderControl(TComponent* AOwner)
    : TWinControl(AOwner), sections_(std::make_unique<THeaderSections>(this)), canvas_(std::make_unique<TControlCanvas>()) {
  canvas_->SetControl(this);
  SetControlStyle({});
  SetAlign(alTop);
  SetBounds(Left(), Top(), 170, 17);
}

THeaderControl::~THeaderControl() = default;

void THeaderControl::SetHotTrack(bool Value) {
  if (hotTrack_ == Value) return;
  hotTrack_ = Value;
  // Hot tracking is a window style applied in CreateParams, so an existing window must be
  // recreated to take it.
  RecreateWndIfAllocated();
}

void THeaderControl::CreateParams(TCreateParams& Params) {
  // The class has to be registered before CreateSubClass refers to it by name.
  RegisterHeaderClass();
  inherited::CreateParams(Params);
  CreateSubClass(Params, kHeaderClassName);
  Params.Style |= HDS_BUTTONS | HDS_FULLDRAG;
  if (hotTrack_) Params.Style |= HDS_HOTTRACK;
}

void THeaderControl::CreateWnd() {
  inherited::CreateWnd();
  // A new window has no items, and UpdateSections does nothing without a handle, so sections set
  // up earlier, or kept across a recreation, are inserted here.
  UpdateSections();
}

void THeaderControl::UpdateSections() {
  // While CNNotify is storing a width, the window already shows it; deleting and inserting the
  // items then would disturb the drag that is reporting it.
  if (!HandleAllocated() || updatingFromWindow_) return;
  HWND w = Handle();
  while (SendMessageA(w, HDM_GETITEMCOUNT, 0, 0) > 0) SendMessageA(w, HDM_DELETEITEM, 0, 0);
  for (Integer i = 0; i < sections_->Count(); ++i) {
    // A section still being constructed is not one yet; it reports itself when whole.
    auto* section = dynamic_cast<THeaderSection*>(sections_->TCollection::Items(i));
    if (section == nullptr) continue;
    HDITEMA item{};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
    item.cxy = section->Width();
    // Points into the section's own string. That is enough because the header copies the text
    // during the insert message.
    item.pszText = section->text_.data();
    // Alignment and content kind are separate bits of one format: a centred owner-drawn section
    // gets HDF_CENTER | HDF_OWNERDRAW.
    item.fmt = AlignmentFormat(section->Alignment()) | (section->Style() == hsOwnerDraw ? HDF_OWNERDRAW : HDF_STRING);
    SendMessageA(w, HDM_INSERTITEMA, WPARAM(i), LPARAM(&item));
  }
}

void THeaderControl::SectionClick(THeaderSection* Section) { OnSectionClick(this, Section); }
void THeaderControl::SectionResize(THeaderSection* Section) { OnSectionResize(this, Section); }
void THeaderControl::SectionTrack(THeaderSection* Section, Integer Width, TSectionTrackState State) {
  OnSectionTrack(this, Section, Width, State);
}
void THeaderControl::DrawSection(THeaderSection* Section, const TRect& Rect, bool Pressed) {
  OnDrawSection(this, Section, Rect, Pressed);
}

void THeaderControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_NOTIFY: return CNNotify(Message);
    case CN_DRAWITEM: return CNDrawItem(Message);
    default: return inherited::Dispatch(Message);
  }
}

void THeaderControl::CNNotify(TMessage& Message) {
  auto& header = *reinterpret_cast<NMHEADERA*>(Message.LParam);
  // Zero is the answer that lets the header begin or go on tracking.
  Message.Result = 0;
  // Notifications that name no existing section are dropped before the index is used.
  if (header.iItem < 0 || header.iItem >= sections_->Count()) return;
  THeaderSection* section = sections_->Items(header.iItem);
  switch (header.hdr.code) {
    case HDN_ITEMCLICKA:
      if (section->AllowClick()) SectionClick(section);
      return;
    case HDN_TRACKA:
      // Written back into the window's own structure, so the drag itself is limited: with a
      // MaxWidth of 200, a request for 260 becomes 200. The shared code below then reports the
      // limited width.
      header.pitem->cxy = std::clamp(header.pitem->cxy, section->MinWidth(), section->MaxWidth());
      [[fallthrough]];
    case HDN_BEGINTRACKA:
    case HDN_ENDTRACKA:
      SectionTrack(section, header.pitem->cxy, TrackState(header.hdr.code));
      return;
    case HDN_ITEMCHANGEDA:
      // Text or format changes arrive under the same code; only those that carry a width concern
      // the section.
      if (header.pitem == nullptr || (header.pitem->mask & HDI_WIDTH) == 0) return;
      // SetWidth notifies the collection, which calls UpdateSections; the flag makes that call
      // return at once. It is cleared before SectionResize, so a handler that changes sections
      // there does get its rebuild.
      updatingFromWindow_ = true;
      section->SetWidth(header.pitem->cxy);
      updatingFromWindow_ = false;
      SectionResize(section);
      return;
  }
}

TCanvas* THeaderControl::Canvas() const { return canvas_.get(); }

void THeaderControl::CNDrawItem(TMessage& Message) {
  const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(Message.LParam);
  if (Integer(item.itemID) >= sections_->Count()) return;
  canvas_->PaintOn(item.hDC, [&] {
    // Font and brush are set afresh for each section, so what a handler changed while drawing one
    // does not carry over to the next.
    canvas_->Font()->Assign(Font());
    canvas_->Brush()->SetColor(clBtnFace);
    canvas_->Brush()->SetStyle(bsSolid);
    DrawSection(sections_->Items(Integer(item.itemID)), item.rcItem, (item.itemState & ODS_SELECTED) != 0);
  });
  // Marks the item as drawn. An index beyond the sections returns earlier and leaves Result as it
  // came.
  Message.Result = 1;
}
