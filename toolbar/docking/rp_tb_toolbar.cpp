/*
 * Joins an item tree, a chevron item and a view into a toolbar that can dock, float or stand alone
 * on a form. UpdateViewProperties turns the current placement and shrink mode into an axis, a
 * length limit and a wrap length for the view, and CalcSize has the view lay out its items by
 * them. Controls dropped on the bar are wrapped in items so that they take part in the same
 * layout. A menu bar also installs hooks and gains the MDI items while the active child is
 * maximised. The parts depend on one another, so construction and destruction follow a fixed
 * order.
 */
#include "toolbar/docking/rp_tb_toolbar.h"

#include <algorithm>

#include "platform/classes/components/object.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/graphics/pen.h"
#include "platform/ui/graphics/brush.h"
#include "platform/user/windows/window_pos.h"
#include "toolbar/docking/rp_tb_mdi_items.h"
#include "toolbar/support/rp_tb_hook.h"

// Hint follows the item under the mouse: it is never written with the form.
PR_PUBLISH(TrpTBCustomToolbar) { p.Property("Hint", &TControl::Hint, &TControl::SetHint).Stored(false); }

// A dock type that is neither left/right nor floating gives the horizontal axis, which includes a
// toolbar that is not docked.
TrpTBViewAxis ViewAxisOf(TrpTBDockType DockType) {
  if (DockType == dtLeftRight) return vaVertical;
  return DockType == dtFloating ? vaFloating : vaHorizontal;
}

namespace {

// The constructor creates each part as its base type, so a class from another branch has to be
// refused first.
bool ToolbarClassesFit(const TrpTBToolbarClasses& Classes) {
  return Classes.ItemsClass->InheritsFrom(ClassOf<TrpTBRootItem>()) &&
         Classes.ChevronItemClass->InheritsFrom(ClassOf<TrpTBChevronItem>()) &&
         Classes.ViewClass->InheritsFrom(ClassOf<TrpTBToolbarView>());
}

}  // namespace

TrpTBCustomToolbar::TrpTBCustomToolbar(TComponent* AOwner)
    : TrpTBCustomToolbar(AOwner, ClassesOf<TrpTBCustomToolbar>()) {}

TrpTBCustomToolbar::TrpTBCustomToolbar(TComponent* AOwner, const TrpTBToolbarClasses& Classes)
    : TrpTBCustomDockableWindow(AOwner) {
  if (!ToolbarClassesFit(Classes)) RaiseInvalidCast();   // before any part exists: nothing to undo
  TControlStyle style = ControlStyle();
  style.Include(csAcceptsControls);
  style.Include(csActionClient);
  style.Exclude(csCaptureMouse);
  SetControlStyle(style);
  SetDockableWindowStyles({});   // toolbars size from their sides only and leave the cursor free
  // The items come first because the chevron links to them; the view is made once both exist.
  items_.reset(CreateInstance<TrpTBRootItem>(Classes.ItemsClass));
  items_->SetRootParentComponent(this);
  chevronItem_.reset(CreateInstance<TrpTBChevronItem>(Classes.ChevronItemClass, this));
  chevronItem_->SetLinkSubitems(items_.get());
  view_.reset(CreateInstance<TrpTBToolbarView>(Classes.ViewClass, this));
  SetColor(clBtnFace);
  SetBounds(0, 0, 23, 22);
}

TrpTBCustomToolbar::~TrpTBCustomToolbar() {
  // Set first, so that controls leaving during destruction no longer make ControlListChange free
  // their wrappers. The hooks go next, before the parts their handlers could reach, and the view
  // goes before the items it shows.
  destroying_ = true;
  if (menuBarHookInstalled_) UnregisterHookHandler(&MenuBarMessageHook);
  menuBarHookInstalled_ = false;
  RemoveShortCutHook();
  WatchMDIChildren(this, false);
  view_.reset();
  windowButtonsItem_.reset();
  leadingItem_.reset();
  chevronItem_.reset();
  items_.reset();
}

// --- properties ---

void TrpTBCustomToolbar::SetChevronHint(const std::string& Value) {
  // The caption is derived from the hint, so the two must be set together.
  chevronItem_->Hint = Value;
  chevronItem_->SetCaption(ChevronCaptionOf(Value));
}

bool TrpTBCustomToolbar::IsChevronHintStored() const { return chevronItem_->Hint != LoadResString(&STBChevronHint); }

void TrpTBCustomToolbar::SetChevronMoveItems(bool Value) {
  chevronMoveItems_ = Value;
  // The view keeps priorities at run time only; in the designer the setting is stored but has no
  // effect on it.
  view_->SetKeepsPriority(Value && !Designing());
}

void TrpTBCustomToolbar::SetChevronPriorityForNewItems(TrpTBChevronPriorityForNewItems Value) {
  chevronPriority_ = Value;
  view_->NewViewersFirst = Value == tbcpHighest;
}

void TrpTBCustomToolbar::SetMenuBar(bool Value) {
  if (menuBar_ == Value) return;
  menuBar_ = Value;
  TControlStyle style = ControlStyle();
  if (Value) style.Include(csMenuEvents);
  else style.Exclude(csMenuEvents);
  SetControlStyle(style);
  constexpr Byte kMenuBarStyle = sfMenuBar | sfHideAccels;
  view_->ViewStyle = Value ? Byte(view_->ViewStyle | kMenuBarStyle) : Byte(view_->ViewStyle & ~kMenuBarStyle);
  // While the form is loading these properties are left alone, so values read from the form are
  // not overwritten by the defaults of a menu bar.
  if (!Loading()) {
    SetFullSize(Value);
    SetShrinkMode(Value ? tbsmWrap : tbsmChevron);
    SetCloseButton(!Value);
    SetProcessShortCuts(Value);
  }
  UpdateMenuBarHook();
  UpdateShortCutHook();
  // menuBar_ has already changed at this point. When it is turned off, UpdateMDIItems therefore
  // finds no frame and takes the MDI items away.
  WatchMDIChildren(this, Value && !Designing());
  UpdateMDIItems(nullptr);
}

TCustomForm* TrpTBCustomToolbar::MDIFrame() {
  TCustomForm* form = GetToolWindowParentForm();
  return form != nullptr && form->FormStyle() == fsMDIForm ? form : nullptr;
}

void TrpTBCustomToolbar::UpdateMDIItems(HWND Gone) {
  TCustomForm* frame = menuBar_ ? MDIFrame() : nullptr;
  TCustomForm* child = frame != nullptr ? frame->ActiveMDIChild(Gone) : nullptr;
  const bool wanted = child != nullptr && IsZoomed(child->Handle());
  // The items are rebuilt only when their presence has to change. Switching from one maximised
  // child to another needs nothing, since the items look up the active child themselves.
  if (wanted == (windowButtonsItem_ != nullptr)) return;
  // The old items stay until the view has let go of them.
  std::unique_ptr<TrpTBCustomItem, TObjectDeleter> buttons(wanted ? NewMDIWindowButtons(frame) : nullptr);
  std::unique_ptr<TrpTBCustomItem, TObjectDeleter> leading(wanted ? new TrpTBMDISystemMenuItem(frame) : nullptr);
  // After the swaps the two locals hold the previous items, and they are freed once RebuildViewers
  // has run on the new state.
  windowButtonsItem_.swap(buttons);
  leadingItem_.swap(leading);
  view_->RebuildViewers();
  buttons.reset();
  leading.reset();
  UpdateSize();
  Invalidate();
}

void TrpTBCustomToolbar::UpdateMenuBarHook() {
  // The flag records whether the handler is registered, so repeated calls neither register it
  // twice nor remove it twice.
  if (menuBar_ == menuBarHookInstalled_) return;
  if (menuBar_) RegisterHookHandler(&MenuBarMessageHook, TrpTBHookProcTypes{hcGetMessage}, Designing());
  else UnregisterHookHandler(&MenuBarMessageHook);
  menuBarHookInstalled_ = menuBar_;
}

void TrpTBCustomToolbar::SetProcessShortCuts(bool Value) {
  if (processShortCuts_ == Value) return;
  processShortCuts_ = Value;
  UpdateShortCutHook();
}

void TrpTBCustomToolbar::SetShrinkMode(TrpTBShrinkMode Value) {
  if (shrinkMode_ == Value) return;
  shrinkMode_ = Value;
  // In a dock the change can affect the neighbours, so the whole dock is arranged anew. A floating
  // toolbar needs nothing, because its wrapping follows floatingRightX_ and not the shrink mode.
  if (Docked()) CurrentDock()->ArrangeToolbars();
  else if (!Floating()) UpdateSize();
}

void TrpTBCustomToolbar::SetSystemFont(bool Value) {
  if (systemFont_ == Value) return;
  systemFont_ = Value;
  view_->InvalidateLayout();
  UpdateSize();
}

void TrpTBCustomToolbar::SetFloatingRightX(Integer X) {
  if (floatingRightX_ == X) return;
  // The value is kept even while docked, ready for the next time the toolbar floats; the layout is
  // redone only if it floats now.
  floatingRightX_ = X;
  if (!Floating()) return;
  UpdateViewProperties();
  UpdateSize();
}

// --- room and size ---

bool TrpTBCustomToolbar::OnLeftRightDock() const {
  return Docked() && (CurrentDock()->Position() == dpLeft || CurrentDock()->Position() == dpRight);
}

// Frame size along the toolbar's length: the height on a left or right dock, otherwise the width.
Integer TrpTBCustomToolbar::NonClientLength(bool LeftRight) {
  TSize nc{0, 0};
  GetDockedNCAreaSize(nc);
  return LeftRight ? nc.cy : nc.cx;
}

Integer TrpTBCustomToolbar::GetWrapOffset(TrpTBDock* Dock) {
  if (Dock == nullptr) return floatingRightX_;
  if (!Docked() || shrinkMode_ != tbsmWrap) return 0;
  const bool leftRight = Dock->Position() == dpLeft || Dock->Position() == dpRight;
  // A dock 600 wide and a frame of 13 leave 587 for the items before they wrap.
  return (leftRight ? Dock->ClientHeight() : Dock->ClientWidth()) - NonClientLength(leftRight);
}

Integer TrpTBCustomToolbar::GetChevronOffset(TrpTBDock* Dock, TrpTBViewAxis Axis) {
  if (shrinkMode_ != tbsmChevron || !Docked() || Dock != CurrentDock()) return 0;
  // A shrunk length of 200 with a frame of 13 leaves 187. The lower bound keeps the result from
  // going negative when the frame is longer than the shrunk length.
  return std::max<Integer>(ShrunkLength() - NonClientLength(Axis == vaVertical), 0);
}

void TrpTBCustomToolbar::GetMinRowThickness(TPoint& Size) {
  Size = TPoint{0, 0};
  if (!Docked()) return;
  // This toolbar is left out of the measurement, as its own earlier thickness would otherwise keep
  // the row from getting thinner.
  const Integer thickness = CurrentDock()->GetRowThicknessExcept(EffectiveDockRow(), this);
  if (OnLeftRightDock()) Size.X = thickness;
  else Size.Y = thickness;
}

void TrpTBCustomToolbar::UpdateViewProperties() {
  const TrpTBViewAxis axis = ViewAxisOf(GetDockTypeOf(CurrentDock(), Floating()));
  view_->Axis = axis;
  view_->ChevronLength = kChevronLength;
  if (Docked() || Floating()) {
    view_->LengthLimit = GetChevronOffset(CurrentDock(), axis);
    view_->WrapLength = GetWrapOffset(CurrentDock());
    return;
  }
  view_->LengthLimit = 0;
  view_->WrapLength = 0;
  // Neither docked nor floating: a toolbar that sizes itself, and is not anchored on both sides,
  // follows its content, so no limit is set. Otherwise its present width is the room available.
  if (AutoResize() && !(Anchors().Contains(akLeft) && Anchors().Contains(akRight))) return;
  const Integer room = Width() - NonClientLength(false);
  if (shrinkMode_ == tbsmChevron) view_->LengthLimit = room;
  else if (shrinkMode_ == tbsmWrap) view_->WrapLength = room;
}

// With Update the view's own properties are refreshed and the layout is applied. Without it the
// size is worked out for the given Dock and AFloating, which may differ from the current
// placement, and the view's axis and limits are not set here.
void TrpTBCustomToolbar::CalcSize(bool Update, TrpTBDockType, bool AFloating, TrpTBDock* Dock, TSize& Size) {
  TPoint size{0, 0};
  if (Update) {
    UpdateViewProperties();
    view_->DoUpdateLayout(size);
  } else {
    const TrpTBViewAxis axis = ViewAxisOf(GetDockTypeOf(Dock, AFloating));
    TPoint content{0, 0};
    view_->ComputeLayout(false, axis, GetWrapOffset(Dock), GetChevronOffset(Dock, axis), kChevronLength, content, size,
                         rowCount_);
  }
  Size = TSize{size.X, size.Y};
}

void TrpTBCustomToolbar::GetBaseSize(TSize& Size) {
  // Brings a pending layout up to date before baseSize_ is read.
  view_->ValidateLayout();
  Size = TSize{baseSize_.X, baseSize_.Y};
}

void TrpTBCustomToolbar::GetMinShrinkSize(Integer& MinLength) {
  const bool leftRight = OnLeftRightDock();
  // Room for the top-priority item, the frame and the chevron: an item 23 long and a frame of 13
  // give 36 plus kChevronLength. Without such an item the caller's MinLength is the starting
  // value.
  if (TrpTBItemViewer* top = view_->TopPriorityViewer())
    MinLength = leftRight ? top->Bounds.Height() : top->Bounds.Width();
  MinLength += NonClientLength(leftRight) + kChevronLength;
}

// An item that has no viewer, or whose viewer is not placed, yields an empty rectangle.
TRect TrpTBCustomToolbar::ItemRect(TrpTBCustomItem* Item) {
  view_->ValidateLayout();
  for (Integer i = 0; i < view_->ViewerCount(); ++i) {
    TrpTBItemViewer* viewer = view_->Viewers(i);
    if (viewer->Item() == Item) return viewer->Placed ? viewer->Bounds : TRect{0, 0, 0, 0};
  }
  return TRect{0, 0, 0, 0};
}

void TrpTBCustomToolbar::AlignControls(TControl*, TRect&) {
  // Child changes made while viewUpdating_ is nonzero must not start another size update from
  // inside the first.
  if (viewUpdating_ == 0) UpdateSize();
}

void TrpTBCustomToolbar::InitiateAction() {
  TrpTBCustomDockableWindow::InitiateAction();
  if (updateActions_) view_->UpdateItemActions();
}

// --- dropped controls ---

TrpTBControlItem* TrpTBCustomToolbar::CreateWrapper(Integer Index, TControl* Control) {
  TComponent* owner = Owner();
  auto* wrapper = TrpTBControlItem::CreateControlItem(owner, Control);
  // The designer needs a unique name: with TBControlItem1 and TBControlItem2 taken, the new
  // wrapper becomes TBControlItem3.
  if (Designing() && owner != nullptr) {
    Integer n = 1;
    while (owner->FindComponent("TBControlItem" + std::to_string(n)) != nullptr) ++n;
    wrapper->SetName("TBControlItem" + std::to_string(n));
  }
  items_->InsertAt(Index, wrapper);
  return wrapper;
}

TrpTBControlItem* TrpTBCustomToolbar::FindWrapper(TControl* Control) {
  // Searches the toolbar's direct items only, not those inside submenus.
  for (Integer i = 0; i < items_->Count(); ++i) {
    auto* wrapper = dynamic_cast<TrpTBControlItem*>(items_->GetItem(i));
    if (wrapper != nullptr && wrapper->Control() == Control) return wrapper;
  }
  return nullptr;
}

void TrpTBCustomToolbar::CreateWrappersForAllControls() {
  // Controls that already have a wrapper are passed over, so a second call adds nothing.
  for (Integer i = 0; i < ControlCount(); ++i)
    if (FindWrapper(Controls(i)) == nullptr) CreateWrapper(items_->Count(), Controls(i));
}

void TrpTBCustomToolbar::Loaded() {
  // Done at the end of loading, when the items read from the form are present, so only controls
  // without one get a new wrapper.
  CreateWrappersForAllControls();
  TrpTBCustomDockableWindow::Loaded();
}

void TrpTBCustomToolbar::ControlChange(TMessage& Message) {
  TrpTBCustomDockableWindow::Dispatch(Message);
  auto* control = reinterpret_cast<TControl*>(Message.WParam);
  const bool inserted = Message.LParam != 0;
  // Skipped while loading, as the wrapper may still be on its way from the form; Loaded fills the
  // gaps afterwards.
  if (inserted && !Loading() && !ComponentState().Contains(csUpdating) && FindWrapper(control) == nullptr)
    CreateWrapper(items_->Count(), control);
}

void TrpTBCustomToolbar::ControlListChange(TMessage& Message) {
  TrpTBCustomDockableWindow::Dispatch(Message);
  if (Message.LParam != 0 || destroying_) return;
  auto* control = reinterpret_cast<TControl*>(Message.WParam);
  while (TrpTBControlItem* wrapper = FindWrapper(control)) {
    // The control is leaving the toolbar and may live on, so the wrapper must not free it along
    // with itself. The loop relies on a freed wrapper dropping out of items_.
    wrapper->DontFreeControl = true;
    FreeObject(wrapper);
  }
}

void TrpTBCustomToolbar::GetChildren(TGetChildProc Proc, TComponent* Root) {
  // Items are reported before the inherited children.
  items_->GetChildren(Proc, Root);
  TrpTBCustomDockableWindow::GetChildren(Proc, Root);
}

void TrpTBCustomToolbar::SetChildOrder(TComponent* Child, Integer Order) {
  if (dynamic_cast<TrpTBCustomItem*>(Child) != nullptr) items_->SetChildOrder(Child, Order);
  else TrpTBCustomDockableWindow::SetChildOrder(Child, Order);
}

void TrpTBCustomToolbar::GetTabOrderList(std::vector<TWinControl*>& List) {
  // Controls hosted by the view, and windows nested inside them, are taken out of the list the
  // base class builds, so ordinary Tab order does not visit them.
  TrpTBCustomDockableWindow::GetTabOrderList(List);
  std::vector<TControl*> hosted;
  view_->CollectControls(hosted);
  auto isHosted = [&hosted](TWinControl* Control) {
    for (TControl* host : hosted) {
      auto* hostWindow = dynamic_cast<TWinControl*>(host);
      if (Control == host || (hostWindow != nullptr && hostWindow->ContainsControl(Control))) return true;
    }
    return false;
  };
  List.erase(std::remove_if(List.begin(), List.end(), isHosted), List.end());
}

// --- persistence ---

void TrpTBCustomToolbar::ReadPositionData(const TrpTBReadPositionData& Data) {
  // A toolbar without a stored value gets 0, meaning that it does not wrap while floating.
  SetFloatingRightX(Data.ReadIntProc(Name(), "FloatRightX", 0, Data.ExtraData));
}

void TrpTBCustomToolbar::WritePositionData(const TrpTBWritePositionData& Data) {
  Data.WriteIntProc(Name(), "FloatRightX", floatingRightX_, Data.ExtraData);
}

// --- painting ---

void TrpTBCustomToolbar::Paint() {
  TCanvas* canvas = Canvas();
  // In the designer an undocked toolbar gets a dotted outline to show its extent. The clear brush
  // keeps the rectangle from being filled.
  if (Designing() && !Docked()) {
    canvas->Pen()->SetColor(clBtnShadow);
    canvas->Pen()->SetStyle(psDot);
    canvas->Brush()->SetStyle(bsClear);
    const TRect r = ClientRect();
    canvas->Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    // The view draws on this same canvas next, so the pen and brush styles are set back to solid
    // first.
    canvas->Pen()->SetStyle(psSolid);
    canvas->Brush()->SetStyle(bsSolid);
  }
  view_->DrawAll(canvas);
}
