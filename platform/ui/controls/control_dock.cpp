// Docking: the dock drag object's rectangle, finding the dock site under the mouse, and the
// control's and the site's parts of a dock (the drag itself runs in control_drag.cpp).
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/controls/drag_object.h"
#include "platform/ui/controls/win_control.h"

PR_IMPLEMENT_CLASS(TDragDockObject)

void TDragDockObject::MoveDockRect(TPoint MousePos) {
  // Without a control the rectangle is empty, but still follows the mouse.
  const Integer width = control_ != nullptr ? control_->Width() : 0;
  const Integer height = control_ != nullptr ? control_->Height() : 0;
  // With the mouse at (500, 300), a grab offset of (20, 10) and a 100 by 50 control, the rectangle
  // becomes (480, 290, 580, 340).
  const TPoint topLeft{MousePos.X - grabOffset_.X, MousePos.Y - grabOffset_.Y};
  dockRect_ = TRect{topLeft.X, topLeft.Y, topLeft.X + width, topLeft.Y + height};
}

namespace {

// Whether Site may take Client at Pos: not Client itself nor a control inside it, and its site
// information grants it.
bool SiteTakes(TWinControl* site, TControl* client, TPoint pos) {
  if (!site->DockSite() || site == client) return false;
  // Docking into a site inside the client would make the client a child of its own descendant.
  if (auto* windowed = dynamic_cast<TWinControl*>(client); windowed != nullptr && windowed->ContainsControl(site))
    return false;
  const TPoint origin = site->ClientToScreen(TPoint{0, 0});
  const TRect client_rect = site->ClientRect();
  // The site's client area in screen coordinates is only the starting value: GetSiteInfo may
  // change it, so the position is tested afterwards.
  TRect influence{origin.X, origin.Y, origin.X + client_rect.Right, origin.Y + client_rect.Bottom};
  bool canDock = true;
  site->GetSiteInfo(client, influence, pos, canDock);
  return canDock && pos.X >= influence.Left && pos.X < influence.Right && pos.Y >= influence.Top &&
         pos.Y < influence.Bottom;
}

}  // namespace

TWinControl* FindDockSite(TPoint Pos, TControl* Client) {
  // Climbs from the innermost control under the mouse, so the nearest willing site wins over the
  // ones around it.
  for (TControl* c = FindDragTarget(Pos, false); c != nullptr; c = c->Parent())
    if (auto* site = dynamic_cast<TWinControl*>(c); site != nullptr && SiteTakes(site, Client, Pos)) return site;
  return nullptr;
}

TWinControl* TControl::HostDockSite() const {
  // SetParent can move the control elsewhere while hostDockSite_ keeps the old site, so the field
  // counts only while it is also the parent.
  return hostDockSite_ != nullptr && hostDockSite_ == parent_ ? hostDockSite_ : nullptr;
}

void TControl::Dock(TWinControl* NewDockSite, const TRect& ARect) {
  // The parent comes first because ARect is in the new site's client coordinates.
  SetParent(NewDockSite);
  SetBoundsRect(ARect);
  hostDockSite_ = NewDockSite;
}

void TControl::DoStartDock(TDragObject*& DragObject) {
  TDragDockObject* dock = nullptr;
  OnStartDock(this, dock);
  // If the handler sets nothing, DragObject stays as it was and BeginDrag makes a default dock
  // object.
  if (dock != nullptr) DragObject = dock;
}

void TControl::DoEndDock(TObject* Target, Integer X, Integer Y) { OnEndDock(this, Target, X, Y); }

void TWinControl::GetSiteInfo(TControl* Client, TRect& InfluenceRect, TPoint MousePos, bool& CanDock) {
  OnGetSiteInfo(this, Client, InfluenceRect, MousePos, CanDock);
}

void TWinControl::DockOver(TDragDockObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) {
  OnDockOver(this, Source, X, Y, State, Accept);
}

void TWinControl::DockDrop(TDragDockObject* Source, Integer X, Integer Y) {
  if (TControl* client = Source->Control()) {
    const TRect screen = Source->DockRect();
    // Only the corner is converted and the size is kept: (480, 290, 580, 340) on a site whose
    // client origin is at (400, 200) becomes (80, 90, 180, 140).
    const TPoint topLeft = ScreenToClient(TPoint{screen.Left, screen.Top});
    client->Dock(this, TRect{topLeft.X, topLeft.Y, topLeft.X + (screen.Right - screen.Left),
                             topLeft.Y + (screen.Bottom - screen.Top)});
    // Set after Dock, so the alignment applies within the new site.
    if (Source->DropAlign() != alNone) client->SetAlign(Source->DropAlign());
  }
  OnDockDrop(this, Source, X, Y);
}

bool TWinControl::DoUnDock(TWinControl* NewTarget, TControl* Client) {
  // Leaving is allowed unless a handler clears the flag.
  bool allow = true;
  OnUnDock(this, Client, NewTarget, allow);
  return allow;
}
