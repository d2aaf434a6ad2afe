/*
 * Draws a bar of text panels, or one simple text across its width, and describes the same items to
 * accessibility clients. A change to a panel travels through its collection to Update, which
 * invalidates the whole bar, and Paint then lays the panels out again. PanelRect is the single
 * source of geometry for painting and accessibility, and SizeGripRect serves painting, layout and
 * hit testing alike. Text changes are also announced through AnnounceText, but only while live
 * texts are on and the changed text is the one on show.
 */
#include "platform/ui/bars/status_bar.h"

#include <algorithm>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/cp874.h"
#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/shims/accessibility/accessible_item.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/ui/forms/form.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/system/system_metrics.h"

namespace {

constexpr Integer kPanelTop = 2;    // pixels between the bar's top and its panels
constexpr Integer kPanelGap = 2;    // pixels after each panel but the last
constexpr Integer kTextInset = 2;   // pixels between a panel's frame and its text

// 0 stands for no edge; PaintPanel then skips the frame and leaves the rectangle at full size.
UINT BevelEdge(TStatusPanelBevel Bevel) {
  switch (Bevel) {
    case pbLowered: return BDR_SUNKENOUTER;
    case pbRaised: return BDR_RAISEDINNER;
    case pbNone: break;
  }
  return 0;
}

UINT PanelAlignmentFormat(TAlignment Alignment) {
  switch (Alignment) {
    case taRightJustify: return DT_RIGHT;
    case taCenter: return DT_CENTER;
    case taLeftJustify: break;
  }
  return DT_LEFT;
}

}  // namespace

PR_PUBLISH(TStatusPanel) {
  p.Property("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment).Default(taLeftJustify);
  p.Property("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel).Default(pbLowered);
  p.Property("Style", &TStatusPanel::Style, &TStatusPanel::SetStyle).Default(psText);
  p.Property("Text", &TStatusPanel::Text, &TStatusPanel::SetText);
  p.Property("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth).Default(50);
}

PR_IMPLEMENT_CLASS(TStatusPanels)

PR_PUBLISH(TStatusBar) {
  PublishAlign(p);
  PublishAnchors(p);
  PublishBiDiMode(p);
  PublishColor(p);
  PublishConstraints(p);
  PublishEnabled(p);
  PublishFont(p);
  p.Property("Panels", &TStatusBar::Panels, &TStatusBar::SetPanels);
  PublishParentColor(p, false);
  PublishParentFont(p);
  PublishParentShowHint(p);
  PublishPopupMenu(p);
  PublishShowHint(p);
  p.Property("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel).Default(false);
  p.Property("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText);
  p.Property("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip).Default(true);
  PublishVisible(p);
  PublishClickEvents(p);
  PublishMouseEvents(p);
  p.Property("OnDrawPanel", &TStatusBar::OnDrawPanel);
}

// --- TStatusPanel ---

TStatusPanel::TStatusPanel(TCollection* Collection) : TCollectionItem(Collection) {}

// Stores a value and notifies the collection only if it differs, so setting the same value again
// costs no repaint.
template <class T>
void TStatusPanel::Change(T& field, const T& value) {
  if (field == value) return;
  field = value;
  Changed(false);
}

void TStatusPanel::SetAlignment(TAlignment Value) { Change(alignment_, Value); }
void TStatusPanel::SetBevel(TStatusPanelBevel Value) { Change(bevel_, Value); }
void TStatusPanel::SetStyle(TStatusPanelStyle Value) { Change(style_, Value); }
void TStatusPanel::SetText(const std::string& Value) {
  // Change doesn't tell whether anything changed, so equality is tested here as well; without this
  // test the same text would be announced again.
  if (text_ == Value) return;
  Change(text_, Value);
  // The announcement follows the store, so a client that asks for the item gets the new text.
  if (auto* panels = dynamic_cast<TStatusPanels*>(Collection())) panels->StatusBar()->AnnounceText(Index());
}
// The limit is applied before the comparison: -5 becomes 0, and on a panel already 0 wide nothing
// happens.
void TStatusPanel::SetWidth(Integer Value) { Change(width_, Value < 0 ? 0 : Value); }

void TStatusPanel::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TStatusPanel*>(Source);
  if (source == nullptr) return inherited::Assign(Source);
  // The fields are copied directly rather than through the setters, so five values give one
  // notification. A source of another type is left to the inherited Assign.
  alignment_ = source->alignment_;
  bevel_ = source->bevel_;
  style_ = source->style_;
  text_ = source->text_;
  width_ = source->width_;
  Changed(false);
}

// --- TStatusPanels ---

TStatusPanels::TStatusPanels(TStatusBar* StatusBar)
    : TCollection(TStatusPanel::StaticClass()), statusBar_(StatusBar) {}

TPersistent* TStatusPanels::GetOwner() const { return statusBar_; }

// The item is ignored and the whole bar repainted, since a new width shifts all panels to its
// right.
void TStatusPanels::Update(TCollectionItem*) { statusBar_->Invalidate(); }

// --- TStatusBar ---

TStatusBar::TStatusBar(TComponent* AOwner)
    : TCustomControl(AOwner), panels_(std::make_unique<TStatusPanels>(this)) {
  // csOpaque holds because Paint fills the entire client area before drawing anything else.
  SetControlStyle({csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
  SetColor(clBtnFace);
  SetBounds(Left(), Top(), 150, 19);
  SetAlign(alBottom);
}

TStatusBar::~TStatusBar() = default;

void TStatusBar::SetSimplePanel(bool Value) {
  if (simplePanel_ == Value) return;
  simplePanel_ = Value;
  Invalidate();
}

void TStatusBar::SetSimpleText(const std::string& Value) {
  if (simpleText_ == Value) return;
  simpleText_ = Value;
  // In panel mode the simple text isn't visible, so no repaint is needed; AnnounceText makes the
  // same distinction itself.
  if (simplePanel_) Invalidate();
  AnnounceText(-1);
}

void TStatusBar::SetSizeGrip(bool Value) {
  if (sizeGrip_ == Value) return;
  sizeGrip_ = Value;
  Invalidate();
}

// The grip needs a form as direct parent with a sizeable border. A bar with no parent, or inside
// another control, shows none, whatever SizeGrip says.
bool TStatusBar::ShowsSizeGrip() const {
  auto* form = dynamic_cast<TCustomForm*>(Parent());
  return sizeGrip_ && form != nullptr &&
         (form->BorderStyle() == bsSizeable || form->BorderStyle() == bsSizeToolWin);
}

// Gives a square as wide as a vertical scroll bar in the bottom right corner: with a 150 by 19
// client and a metric of 17, it is 133,2 to 150,19. Without a grip it is empty, and PanelRect
// relies on its width then being 0.
TRect TStatusBar::SizeGripRect() {
  if (!ShowsSizeGrip()) return {};
  const TRect client = ClientRect();
  const Integer size = GetSystemMetrics(SM_CXVSCROLL);
  return TRect{client.Right - size, client.Bottom - size, client.Right, client.Bottom};
}

void TStatusBar::WndProc(TMessage& Message) {
  inherited::WndProc(Message);
  // Only points the inherited handling calls client area are reconsidered; other hit results pass
  // unchanged.
  if (Message.Msg != WM_NCHITTEST || Message.Result != HTCLIENT) return;
  const TRect grip = SizeGripRect();
  // The message carries screen coordinates. The macros keep their sign, which matters on monitors
  // left of or above the primary one.
  const TPoint at = ScreenToClient(TPoint{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
  if (PtInRect(&grip, at)) Message.Result = HTBOTTOMRIGHT;
}

// A negative Index means the simple panel, which takes the full width, grip included. Otherwise
// Index must be below the panel count. Three panels of 50 in a client 150 wide with a 17 pixel
// grip give 0 to 48, 50 to 98, and 100 to 133: the last one stretches or shrinks to the space
// left.
TRect TStatusBar::PanelRect(Integer Index) {
  const TRect client = ClientRect();
  const Integer right = client.Right - SizeGripRect().Width();
  if (Index < 0) return TRect{0, kPanelTop, client.Right, client.Bottom};
  Integer left = 0;
  for (Integer i = 0; i < Index; ++i) left += panels_->Items(i)->Width();
  const bool last = Index == panels_->Count() - 1;
  const Integer end = last ? right : std::min(left + panels_->Items(Index)->Width() - kPanelGap, right);
  // A panel starting beyond the usable width gets an empty rectangle, not an inverted one: with
  // left 200 and end 133, both sides become 200.
  return TRect{left, kPanelTop, std::max(left, end), client.Bottom};
}

Integer TStatusBar::AccessibleItemCount() { return simplePanel_ ? 1 : panels_->Count(); }

bool TStatusBar::DescribeAccessibleItem(Integer Index, TAccItem& Item) {
  if (Index < 0 || Index >= AccessibleItemCount()) return false;
  Item.Description.Role = ROLE_SYSTEM_STATICTEXT;
  // Panel texts are held in code page 874, while the accessible name is UTF-16.
  Item.Description.Name = Cp874ToUtf16(simplePanel_ ? simpleText_ : panels_->Items(Index)->Text());
  // The simple text is item 0 to clients but -1 to PanelRect.
  Item.Bounds = PanelRect(simplePanel_ ? -1 : Index);
  return true;
}

void TStatusBar::SetLiveTexts(bool Value) {
  if (liveTexts_ == Value) return;
  // Set before the loop, since AnnounceText returns at once while the flag is off. Switching on
  // announces the texts already showing; switching off is silent.
  liveTexts_ = Value;
  if (!Value) return;
  if (simplePanel_) return AnnounceText(-1);
  for (Integer i = 0; i < panels_->Count(); ++i) AnnounceText(i);
}

void TStatusBar::AnnounceText(Integer Index) {
  // The last test drops texts that aren't on show: in simple mode a change to panel 2 compares
  // true with false and returns, and in panel mode so does -1. HandleAllocated is checked ahead of
  // WindowHandle, as an event needs an existing window.
  if (!liveTexts_ || !HandleAllocated() || simplePanel_ != (Index < 0)) return;
  NotifyItemEvent(EVENT_OBJECT_LIVEREGIONCHANGED, WindowHandle(), std::size_t(std::max<Integer>(Index, 0)));
}

void TStatusBar::PaintPanel(TRect Rect, TStatusPanelBevel Bevel, const std::string& Text, TAlignment Alignment,
                            TStatusPanel* OwnerDrawn) {
  const UINT edge = BevelEdge(Bevel);
  // BF_ADJUST shrinks Rect to the inside of the frame. Rect is a copy, so the caller's rectangle
  // isn't affected.
  if (edge != 0) DrawEdge(Canvas()->Handle(), &Rect, edge, BF_RECT | BF_ADJUST);
  // An owner-drawn panel gets the area inside the frame without the text inset, and its Text isn't
  // drawn here.
  if (OwnerDrawn != nullptr) return DrawPanel(OwnerDrawn, Rect);
  InflateRect(&Rect, -kTextInset, 0);
  // A clear brush lets the text be drawn without a filled background. It stays set afterwards,
  // which is why Paint restores bsSolid before each panel.
  Canvas()->Brush()->SetStyle(bsClear);
  // DrawTextA works on the raw handle, so the canvas must first have selected its font and brush
  // into it.
  Canvas()->RequiredState({csHandleValid, csFontValid, csBrushValid});
  // DT_VCENTER takes effect only with DT_SINGLELINE, and DT_NOPREFIX makes an ampersand in the
  // text appear as itself.
  const UINT format = PanelAlignmentFormat(Alignment) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  DrawTextA(Canvas()->Handle(), Text.data(), int(Text.size()), &Rect, UINT(DrawTextBiDiModeFlags(Integer(format))));
}

void TStatusBar::DrawPanel(TStatusPanel* Panel, const TRect& Rect) {
  if (OnDrawPanel) OnDrawPanel(this, Panel, Rect);
}

void TStatusBar::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(ClientRect());
  if (simplePanel_) {
    PaintPanel(PanelRect(-1), pbLowered, simpleText_, taLeftJustify, nullptr);
  } else {
    for (Integer i = 0; i < panels_->Count(); ++i) {
      TStatusPanel* panel = panels_->Items(i);
      canvas->Brush()->SetStyle(bsSolid);
      PaintPanel(PanelRect(i), panel->Bevel(), panel->Text(), panel->Alignment(),
                 panel->Style() == psOwnerDraw ? panel : nullptr);
    }
  }
  // The grip is drawn last because the simple panel runs beneath it and would otherwise cover it.
  TRect grip = SizeGripRect();
  if (!IsRectEmpty(&grip)) DrawFrameControl(canvas->Handle(), &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
}
