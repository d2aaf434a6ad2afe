// Publishing the properties every control shares: each control class's publisher calls the ones
// it shows, in its own order (the order the component writer writes them in), so that each
// property is declared once with its type, default and stored rule.
//
// Only the .cpp files of control classes include this header (it holds the publisher templates).
#pragma once

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/components/basic_action.h"
#include "platform/ui/graphics/cursors.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/controls/ime_mode.h"
#include "platform/ui/controls/size_constraints.h"
#include "platform/ui/controls/win_control.h"

// Each template adds one property, or a small group, to the publisher it is given, naming the
// accessors as member pointers and chaining any default or stored rule onto the same entry. The
// accessors come from TControl, or from TWinControl for what belongs to a windowed control, while
// the input method pair is looked up in C itself. No control object is at hand here: the calls
// describe a class, and the values come from its objects. The templates that group others call
// them in turn.
template <class C>
void PublishAlign(TPublisher<C>& p) {
  p.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
}
template <class C>
void PublishAnchors(TPublisher<C>& p) {
  // The same pair that AnchorAlign holds for alNone, the default of Align, so the two should
  // change together.
  p.Property("Anchors", &TControl::Anchors, &TControl::SetAnchors).Default(TAnchors{akLeft, akTop});
}
template <class C>
void PublishAction(TPublisher<C>& p) {
  p.Property("Action", &TControl::Action, &TControl::SetAction);
}
// The default is a parameter because classes differ. It only describes the class, so it must agree
// with what the control's constructor sets: pass true where auto-sizing starts on.
template <class C>
void PublishAutoSize(TPublisher<C>& p, bool defaultValue = false) {
  p.Property("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize).Default(defaultValue);
}
template <class C>
void PublishBiDiMode(TPublisher<C>& p) {
  p.Property("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode)
      .Stored(&TControl::IsBiDiModeStored)
      .Default(bdLeftToRight);
}
template <class C>
void PublishCaption(TPublisher<C>& p) {
  p.Property("Caption", &TControl::Caption, &TControl::SetCaption).Stored(&TControl::IsCaptionStored);
}
template <class C>
void PublishColor(TPublisher<C>& p) {
  // The type is named outright instead of being left to the accessors' own type. NoDefault leaves
  // IsColorStored as the only rule for whether the value is stored.
  p.Property("Color", &TControl::Color, &TControl::SetColor)
      .Type(ColorTypeInfo())
      .Stored(&TControl::IsColorStored)
      .NoDefault();
}
template <class C>
void PublishConstraints(TPublisher<C>& p) {
  p.Property("Constraints", &TControl::Constraints, &TControl::SetConstraints);
}
template <class C>
void PublishCtl3D(TPublisher<C>& p) {
  // No default value is given, so IsCtl3DStored alone decides.
  p.Property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).Stored(&TWinControl::IsCtl3DStored);
}
template <class C>
void PublishDragging(TPublisher<C>& p) {
  // DragKind chooses between an ordinary drag (dkDrag) and a dock drag (dkDock), so these three
  // serve both kinds.
  p.Property("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor).Type(CursorTypeInfo()).Default(crDrag);
  p.Property("DragKind", &TControl::DragKind, &TControl::SetDragKind).Default(dkDrag);
  p.Property("DragMode", &TControl::DragMode, &TControl::SetDragMode).Default(dmManual);
}
template <class C>
void PublishEnabled(TPublisher<C>& p) {
  p.Property("Enabled", &TControl::Enabled, &TControl::SetEnabled).Stored(&TControl::IsEnabledStored).Default(true);
}
template <class C>
void PublishFont(TPublisher<C>& p) {
  p.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TControl::IsFontStored);
}
// The input method mode and editor name of a control that keeps them (an edit, a wide combo box).
template <class C>
void PublishIme(TPublisher<C>& p) {
  // Going through C, not TControl, means C must have or inherit all four accessors, or the call
  // does not compile.
  p.Property("ImeMode", &C::ImeMode, &C::SetImeMode).Default(imDontCare);
  p.Property("ImeName", &C::ImeName, &C::SetImeName);
}
template <class C>
void PublishParentBiDiMode(TPublisher<C>& p) {
  p.Property("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode).Default(true);
}
// As with AutoSize, pass false for a class that starts with a color of its own.
template <class C>
void PublishParentColor(TPublisher<C>& p, bool defaultValue = true) {
  p.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(defaultValue);
}
template <class C>
void PublishParentCtl3D(TPublisher<C>& p) {
  p.Property("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D).Default(true);
}
template <class C>
void PublishParentFont(TPublisher<C>& p) {
  p.Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true);
}
template <class C>
void PublishParentShowHint(TPublisher<C>& p) {
  p.Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
}
template <class C>
void PublishPopupMenu(TPublisher<C>& p) {
  p.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
}
template <class C>
void PublishShowHint(TPublisher<C>& p) {
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TControl::IsShowHintStored);
}
template <class C>
void PublishTabOrder(TPublisher<C>& p) {
  p.Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1);
}
// Pass true for a class whose constructor makes it a tab stop.
template <class C>
void PublishTabStop(TPublisher<C>& p, bool defaultValue = false) {
  p.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(defaultValue);
}
template <class C>
void PublishVisible(TPublisher<C>& p) {
  p.Property("Visible", &TControl::Visible, &TControl::SetVisible).Stored(&TControl::IsVisibleStored).Default(true);
}
template <class C>
void PublishMouseEvents(TPublisher<C>& p) {
  // An event is given by one member pointer, with no separate setter and no default.
  p.Property("OnMouseDown", &TControl::OnMouseDown);
  p.Property("OnMouseMove", &TControl::OnMouseMove);
  p.Property("OnMouseUp", &TControl::OnMouseUp);
}
template <class C>
void PublishOnClick(TPublisher<C>& p) {
  // The only event here with a stored rule: the control itself is asked whether its handler is to
  // be stored.
  p.Property("OnClick", &TControl::OnClick).Stored(&TControl::IsOnClickStored);
}
template <class C>
void PublishOnDblClick(TPublisher<C>& p) {
  p.Property("OnDblClick", &TControl::OnDblClick);
}
// For a list where the two events stand side by side; a class that shows one of them calls that
// one's template directly.
template <class C>
void PublishClickEvents(TPublisher<C>& p) {
  PublishOnClick(p);
  PublishOnDblClick(p);
}
// OnDragDrop, OnDragOver, OnEndDock, OnEndDrag: a list in alphabetical order puts OnStartDock and
// OnStartDrag far after them.
template <class C>
void PublishDropEvents(TPublisher<C>& p) {
  p.Property("OnDragDrop", &TControl::OnDragDrop);
  p.Property("OnDragOver", &TControl::OnDragOver);
  p.Property("OnEndDock", &TControl::OnEndDock);
  p.Property("OnEndDrag", &TControl::OnEndDrag);
}
// Kept apart from PublishDropEvents so that a class can publish its key and mouse events in
// between.
template <class C>
void PublishOnStartDrag(TPublisher<C>& p) {
  p.Property("OnStartDock", &TControl::OnStartDock);
  p.Property("OnStartDrag", &TControl::OnStartDrag);
}
// A dock site's switch and the events only a dock site hears.
template <class C>
void PublishDockSite(TPublisher<C>& p) {
  p.Property("DockSite", &TWinControl::DockSite, &TWinControl::SetDockSite).Default(false);
}
// Separate from PublishDockSite because the switch and the events stand at different places in an
// alphabetical list.
template <class C>
void PublishDockSiteEvents(TPublisher<C>& p) {
  p.Property("OnDockDrop", &TWinControl::OnDockDrop);
  p.Property("OnDockOver", &TWinControl::OnDockOver);
  p.Property("OnGetSiteInfo", &TWinControl::OnGetSiteInfo);
  p.Property("OnUnDock", &TWinControl::OnUnDock);
}
// Puts all six drag events together, the four drop events first. A class that needs OnEnter or
// OnKeyDown between OnEndDrag and OnStartDock must call the two halves itself.
template <class C>
void PublishDragEvents(TPublisher<C>& p) {
  PublishDropEvents(p);
  PublishOnStartDrag(p);
}
template <class C>
void PublishKeyEvents(TPublisher<C>& p) {
  p.Property("OnKeyDown", &TWinControl::OnKeyDown);
  p.Property("OnKeyPress", &TWinControl::OnKeyPress);
  p.Property("OnKeyUp", &TWinControl::OnKeyUp);
}
template <class C>
void PublishFocusEvents(TPublisher<C>& p) {
  p.Property("OnEnter", &TWinControl::OnEnter);
  p.Property("OnExit", &TWinControl::OnExit);
}
