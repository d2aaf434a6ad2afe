// TCustomForm: construction from form images, window parameters, showing and hiding, painting.
#include "platform/ui/forms/form.h"

#include <algorithm>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/filers/form_image.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/core/strings/format.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/controls/control_canvas.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/ui/pictures/icon.h"
#include "platform/ui/forms/screen.h"
#include "platform/shims/accessibility/standard_accessible.h"
#include "platform/ui/graphics/colors.h"
#include "platform/user/painting/layered_window.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_parameters.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"

// TCustomForm publishes nothing of its own. The properties it implements become readable from a
// form image only through the list of TForm below.
PR_PUBLISH(TCustomForm) {}

PR_PUBLISH(TForm) {
  PublishAlign(p);
  PublishAnchors(p);
  PublishBiDiMode(p);
  // The defaults in this list belong with the values a new form starts from: Visible, for one, is
  // declared false here because the constructor sets it false. Change one side and the other has
  // to follow.
  p.Property("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons)
      .Default(TBorderIcons{biSystemMenu, biMinimize, biMaximize});
  p.Property("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle).Default(bsSizeable);
  p.Property("BorderWidth", &TWinControl::BorderWidth, &TWinControl::SetBorderWidth).Default(0);
  p.Property("AutoScroll", &TCustomForm::AutoScroll, &TCustomForm::SetAutoScroll).Default(true);
  PublishAutoSize(p);
  PublishCaption(p);
  // Client sizes go through the ...Value accessors and not SetClientHeight directly, so that a
  // size met while the image is being read can be held back until ReadState applies it.
  p.Property("ClientHeight", &TCustomForm::ClientHeightValue, &TCustomForm::SetClientHeightValue).NoDefault();
  p.Property("ClientWidth", &TCustomForm::ClientWidthValue, &TCustomForm::SetClientWidthValue).NoDefault();
  PublishColor(p);
  PublishConstraints(p);
  PublishCtl3D(p);
  PublishEnabled(p);
  PublishFont(p);
  p.Property("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle).Default(fsNormal);
  p.Property("Icon", &TCustomForm::Icon, &TCustomForm::SetIcon);
  p.Property("AlphaBlend", &TCustomForm::AlphaBlend, &TCustomForm::SetAlphaBlend).Default(false);
  p.Property("AlphaBlendValue", &TCustomForm::AlphaBlendValue, &TCustomForm::SetAlphaBlendValue).Default(Byte{255});
  p.Property("TransparentColor", &TCustomForm::TransparentColor, &TCustomForm::SetTransparentColor).Default(false);
  p.Property("TransparentColorValue", &TCustomForm::TransparentColorValue, &TCustomForm::SetTransparentColorValue)
      .Default(TColor{0});
  p.Property("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview).Default(false);
  p.Property("Menu", &TCustomForm::Menu, &TCustomForm::SetMenu);
  p.Property("OldCreateOrder", &TCustomForm::OldCreateOrder, &TCustomForm::SetOldCreateOrder).Default(false);
  PublishParentBiDiMode(p);
  p.Property("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch).NoDefault();
  PublishPopupMenu(p);
  p.Property("Position", &TCustomForm::Position, &TCustomForm::SetPosition).Default(poDesigned);
  p.Property("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled).Default(true);
  PublishShowHint(p);
  p.Property("Visible", &TControl::Visible, &TControl::SetVisible).Default(false);
  p.Property("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState).Default(wsNormal);
  p.Property("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight).Stored(false);
  p.Property("OnActivate", &TCustomForm::OnActivate);
  p.Property("OnClick", &TControl::OnClick);
  p.Property("OnClose", &TCustomForm::OnClose);
  p.Property("OnCloseQuery", &TCustomForm::OnCloseQuery);
  p.Property("OnCreate", &TCustomForm::OnCreate);
  p.Property("OnDblClick", &TControl::OnDblClick);
  p.Property("OnDeactivate", &TCustomForm::OnDeactivate);
  p.Property("OnDestroy", &TCustomForm::OnDestroy);
  p.Property("OnHide", &TCustomForm::OnHide);
  PublishKeyEvents(p);
  PublishMouseEvents(p);
  p.Property("OnPaint", &TCustomForm::OnPaint);
  p.Property("OnResize", &TControl::OnResize);
  p.Property("OnShortCut", &TCustomForm::OnShortCut);
  p.Property("OnShow", &TCustomForm::OnShow);
}

// Delegates to the constructor below and then sets the flag that makes AfterConstruction look for
// a form image. A form made with CreateNewTag skips that search and gets its OnCreate straight
// away.
TCustomForm::TCustomForm(TComponent* AOwner) : TCustomForm(AOwner, CreateNewTag{}) { loadImage_ = true; }

TCustomForm::TCustomForm(TComponent* AOwner, CreateNewTag)
    : TWinControl(AOwner),
      canvas_(std::make_unique<TControlCanvas>()),
      icon_(std::make_unique<TIcon>()) {
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
  SetBounds(0, 0, 320, 240);
  canvas_->SetControl(this);
  // Screen is tested here, in the destructor and in PlaceAtPosition because forms may exist
  // without the global; such a form keeps the initial pixelsPerInch_ and is in no screen list.
  if (Screen != nullptr) pixelsPerInch_ = Screen->PixelsPerInch();
  SetVisible(false);
  SetColor(clBtnFace);
  SetParentFont(false);
  if (Screen != nullptr) Screen->AddForm(this);
}

// The order matters: OnHide and OnDestroy run inside BeforeDestruction while the window and the
// screen's entry still exist, then the window goes, and the screen forgets the form last. If
// BeforeDestruction has already run, the call here returns at once.
TCustomForm::~TCustomForm() {
  BeforeDestruction();
  DestroyHandle();
  if (Screen != nullptr) Screen->RemoveForm(this);
}

// Reads the form image after the constructors are done, so the object has its final class and
// ClassType names the right image. fsCreating is set only during the reading, and the scope exit
// clears it even when reading raises.
void TCustomForm::AfterConstruction() {
  if (loadImage_ && !ComponentState().Contains(csDesigning)) {
    formState_.Include(fsCreating);
    const ScopeExit atEnd([&] { formState_.Exclude(fsCreating); });
    // A plain TForm needs no image. For a derived class, InitInheritedComponent gets TForm as the
    // class to stop at, and a false answer means no image was found, which ends the construction
    // with EResNotFound.
    if (ClassType() != TForm::StaticClass() && !InitInheritedComponent(this, TForm::StaticClass()))
      throw EResNotFound(Format(classes_text::kResNotFound, {ClassName()}));
  }
  if (!oldCreateOrder_ || !loadImage_) DoCreate();
}

// Runs once, guarded by destroyingStarted_, since it can be called before the destructor and again
// from it. The visible form is hidden before DoDestroy, so OnHide comes before OnDestroy.
void TCustomForm::BeforeDestruction() {
  if (destroyingStarted_) return;
  destroyingStarted_ = true;
  Destroying();
  if (Screen != nullptr) Screen->ForgetSavedFocus(this);
  // MDI children are left out because VisibleChanging raises when a visible one is hidden, which
  // would break off the destruction.
  if (formStyle_ != fsMDIChild && Visible()) Hide();
  DoDestroy();
}

// An exception from OnCreate is reported through the application and the form lives on; without an
// Application there is no one to report to, so it goes to the caller.
void TCustomForm::DoCreate() {
  try {
    OnCreate(this);
  } catch (...) {
    if (Application == nullptr) throw;
    Application->HandleException(this);
  }
  // A form marked fsVisible is shown only now, so OnCreate can finish setting it up before OnShow
  // runs. This also happens after a reported OnCreate error, but not after a rethrown one.
  if (formState_.Contains(fsVisible)) SetVisible(true);
}

void TCustomForm::DoDestroy() {
  try {
    OnDestroy(this);
  } catch (...) {
    if (Application == nullptr) throw;
    Application->HandleException(this);
  }
}

// Controls with a parent are reached through that parent. Components without one, such as menus,
// belong to no control's children, so the form adds them here. It does so only as the root,
// because under another root they are not part of what is being walked.
void TCustomForm::GetChildren(TGetChildProc Proc, TComponent* Root) {
  inherited::GetChildren(Proc, Root);
  if (Root != this) return;
  for (Integer i = 0; i < ComponentCount(); ++i)
    if (!Components(i)->HasParent()) Proc(Components(i));
}

// Zeroes the held sizes, lets the base class read the properties, then applies the sizes. With
// ClientWidth 400 in the image, SetClientWidthValue stores 400 and SetClientWidth(400) runs after
// the whole state is read, when border style and the rest are known. A size left at 0 changes
// nothing.
void TCustomForm::ReadState(TReader* Reader) {
  DisableAlign();
  clientWidth_ = 0;
  clientHeight_ = 0;
  textHeight_ = 0;
  // Declared before the reading so that alignment is switched on again on every way out, an
  // exception included. On the normal path it happens after the client size is set, so children
  // are aligned to the final size.
  const ScopeExit enableAlign([&] { EnableAlign(); });
  inherited::ReadState(Reader);
  if (clientWidth_ > 0) SetClientWidth(clientWidth_);
  if (clientHeight_ > 0) SetClientHeight(clientHeight_);
  Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
}

void TCustomForm::Loaded() {
  inherited::Loaded();
  if (activeControl_ != nullptr) {
    // The form image names the active control before the form can give it the focus.
    TWinControl* control = activeControl_;
    // The field is cleared first and set again only if the control can take the focus or the form
    // is still loading. A control that cannot, for instance a disabled one, leaves the form
    // without an active control.
    activeControl_ = nullptr;
    if (control->CanFocus() || ComponentState().Contains(csLoading)) activeControl_ = control;
  }
}

// While csReadingState is set the value is only stored for ReadState; at other times it resizes
// the form at once.
void TCustomForm::SetClientWidthValue(Integer Value) {
  if (ControlState().Contains(csReadingState))
    clientWidth_ = Value;
  else
    SetClientWidth(Value);
}

void TCustomForm::SetClientHeightValue(Integer Value) {
  if (ControlState().Contains(csReadingState))
    clientHeight_ = Value;
  else
    SetClientHeight(Value);
}

TCanvas* TCustomForm::Canvas() const { return canvas_.get(); }

void TCustomForm::SetIcon(TIcon* Value) { icon_->Assign(Value); }

void TCustomForm::SetMenu(TComponent* Value) {
  menu_ = Value;
  // The menu may be owned by another component than this form. Asking for its free notification
  // lets Notification clear menu_ when it is destroyed, where the pointer would otherwise dangle.
  if (Value != nullptr) Value->FreeNotification(this);
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // The checks below are separate and not an else chain, because one control can be both the
  // active and the focused one and both pointers must be cleared.
  if (Operation != opRemove) return;
  if (AComponent == menu_) menu_ = nullptr;
  if (AComponent == activeControl_) activeControl_ = nullptr;
  if (AComponent == focusedControl_) focusedControl_ = nullptr;
}

// --- window parameters ---

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
  if (borderStyle_ == Value) return;
  borderStyle_ = Value;
  // Border style and icons take effect in CreateParams, so an existing window has to be made anew.
  // Without a window the stored value simply waits for its creation.
  RecreateWndIfAllocated();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
  if (borderIcons_ == Value) return;
  borderIcons_ = Value;
  RecreateWndIfAllocated();
}

void TCustomForm::SetFormStyle(TFormStyle Value) {
  if (formStyle_ == Value) return;
  const bool wasTopMost = formStyle_ == fsStayOnTop;
  formStyle_ = Value;
  if (WindowHandle() == nullptr || ComponentState().Contains(csDesigning)) return;
  // Only a change into or out of fsStayOnTop touches the z-order. Going from fsStayOnTop to
  // fsNormal passes HWND_NOTOPMOST; a form without a window gets its topmost place later, in
  // CreateWnd.
  if (wasTopMost || Value == fsStayOnTop)
    SetWindowPos(WindowHandle(), Value == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::SetPosition(TPosition Value) { position_ = Value; }

void TCustomForm::SetWindowState(TWindowState Value) {
  if (windowState_ == Value) return;
  windowState_ = Value;
  // A form that is not showing only remembers the state; CreateParams and ShowWindowNow use it
  // later. The table is indexed by TWindowState, so its order must follow that enumeration.
  if (!ComponentState().Contains(csDesigning) && Showing()) {
    static constexpr int kCommands[] = {SW_SHOWNORMAL, SW_MINIMIZE, SW_SHOWMAXIMIZED};
    ShowWindow(WindowHandle(), kCommands[Value]);
  }
}

// Turns the form's border, icon, position and state properties into window styles on top of what
// the base class filled in. It runs for each window creation, so these properties must hold all
// that a recreated window needs.
void TCustomForm::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  if (Parent() == nullptr && ParentWindow() == nullptr) {
    // A form without a parent becomes a top-level window owned by the application's hidden window,
    // so the child-only style bits have to go.
    Params.WndParent = Application != nullptr ? Application->Handle() : nullptr;
    Params.Style &= ~(WS_CHILD | WS_GROUP | WS_TABSTOP);
  }
  Params.WindowClass.style = CS_DBLCLKS;
  const bool designingTop = ComponentState().Contains(csDesigning) && Parent() == nullptr;
  // At design time a top-level form gets a full sizeable frame whatever its properties say, and
  // none of the run-time choices below apply.
  if (designingTop) {
    Params.Style |= WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU;
    return;
  }
  if (position_ == poDefault || position_ == poDefaultPosOnly) Params.X = Params.Y = CW_USEDEFAULT;
  TBorderIcons icons = borderIcons_;
  switch (borderStyle_) {
    case bsNone:
      if (Parent() == nullptr && ParentWindow() == nullptr) Params.Style |= WS_POPUP;
      icons = {};
      break;
    case bsSingle:
    case bsToolWindow: Params.Style |= WS_CAPTION | WS_BORDER; break;
    case bsSizeable:
    case bsSizeToolWin:
      Params.Style |= WS_CAPTION | WS_THICKFRAME;
      if (position_ == poDefault || position_ == poDefaultSizeOnly) Params.Width = Params.Height = CW_USEDEFAULT;
      break;
    case bsDialog:
      Params.Style |= WS_POPUP | WS_CAPTION;
      Params.ExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
      // The product of two sets is their intersection. The default icons {biSystemMenu,
      // biMinimize, biMaximize} leave only biSystemMenu here, so a dialog gets WS_SYSMENU and no
      // minimize or maximize box; biHelp has to be asked for.
      icons = icons * TBorderIcons{biSystemMenu, biHelp};
      Params.WindowClass.style |= CS_DBLCLKS | CS_SAVEBITS | CS_BYTEALIGNWINDOW;
      break;
  }
  if (borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin) {
    Params.ExStyle = WS_EX_TOOLWINDOW;
    icons = icons * TBorderIcons{biSystemMenu};
  }
  if (borderStyle_ == bsSingle || borderStyle_ == bsSizeable || borderStyle_ == bsNone) {
    if (icons.Contains(biMinimize)) Params.Style |= WS_MINIMIZEBOX;
    if (icons.Contains(biMaximize)) Params.Style |= WS_MAXIMIZEBOX;
    if (windowState_ == wsMinimized) Params.Style |= WS_MINIMIZE;
    else if (windowState_ == wsMaximized) Params.Style |= WS_MAXIMIZE;
  } else {
    // Dialogs and tool windows cannot start minimized or maximized. Resetting the field itself,
    // and not just the style, keeps ShowWindowNow from applying the old state afterwards.
    windowState_ = wsNormal;
  }
  if (icons.Contains(biSystemMenu)) Params.Style |= WS_SYSMENU;
  if (icons.Contains(biHelp)) Params.ExStyle |= WS_EX_CONTEXTHELP;
  if (formStyle_ == fsMDIChild) MDIChildParams(Params);
}

void TCustomForm::CreateWnd() {
  inherited::CreateWnd();
  if (formStyle_ == fsMDIForm && !ComponentState().Contains(csDesigning)) CreateMDIClient();
  // A newly made window has neither the layered look nor the topmost place, so both are put back
  // here from the fields; this is also what keeps them across a recreation.
  ApplyLayeredAttributes();
  if (!ComponentState().Contains(csDesigning) && formStyle_ == fsStayOnTop)
    SetWindowPos(WindowHandle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// --- the layered-window look ---

void TCustomForm::SetAlphaBlend(bool Value) {
  alphaBlend_ = Value;
  ApplyLayeredAttributes();
}

void TCustomForm::SetAlphaBlendValue(Byte Value) {
  alphaBlendValue_ = Value;
  ApplyLayeredAttributes();
}

void TCustomForm::SetTransparentColor(bool Value) {
  transparentColor_ = Value;
  ApplyLayeredAttributes();
}

void TCustomForm::SetTransparentColorValue(TColor Value) {
  transparentColorValue_ = Value;
  ApplyLayeredAttributes();
}

// Brings the window in line with the four layered fields; each setter stores its value and calls
// this. Without a handle it does nothing and CreateWnd calls it later. AlphaBlend on with value
// 128 and TransparentColor off gives LWA_ALPHA alone, so the colour passed along has no effect.
void TCustomForm::ApplyLayeredAttributes() {
  if (!HandleAllocated()) return;
  const DWORD flags = (alphaBlend_ ? LWA_ALPHA : 0) | (transparentColor_ ? LWA_COLORKEY : 0);
  const HWND wnd = WindowHandle();
  const LONG_PTR exStyle = GetWindowLongA(wnd, GWL_EXSTYLE);
  if (flags == 0) {
    // With neither effect wanted the layered bit is taken off, and the form is an ordinary window
    // again.
    if ((exStyle & WS_EX_LAYERED) != 0) SetWindowLongA(wnd, GWL_EXSTYLE, exStyle & ~WS_EX_LAYERED);
    return;
  }
  // The bit must be on before the next call, since SetLayeredWindowAttributes fails for a window
  // that is not layered.
  if ((exStyle & WS_EX_LAYERED) == 0) SetWindowLongA(wnd, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
  SetLayeredWindowAttributes(wnd, ColorToRGB(transparentColorValue_), alphaBlendValue_, flags);
}

// --- showing ---

void TCustomForm::Show() {
  // BringToFront follows in every case, so Show also raises a form that was visible already.
  SetVisible(true);
  BringToFront();
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::VisibleChanging() {
  // Visible still has its old value at this point, so the test catches an MDI child about to be
  // hidden, while one about to be shown passes.
  if (formStyle_ == fsMDIChild && Visible()) throw EInvalidOperation("Cannot hide an MDI Child Form");
}

void TCustomForm::CMShowingChanged(TMessage&) {
  // fsShowing is set for as long as OnShow or OnHide runs. A handler that changes Visible comes
  // back in here and gets this exception, not a show nested inside a hide.
  if (!ComponentState().Contains(csDesigning) && formState_.Contains(fsShowing))
    throw EInvalidOperation("Cannot change Visible in OnShow or OnHide");
  formState_.Include(fsShowing);
  const ScopeExit atEnd([&] { formState_.Exclude(fsShowing); });
  if (!ComponentState().Contains(csDesigning)) {
    if (Showing()) ShowWindowNow();
    else HideWindowNow();
  }
}

// OnShow runs first, so what it does to size or Position counts when the form is placed, and the
// form appears already set up. An error in OnShow is reported and the window is shown all the
// same.
void TCustomForm::ShowWindowNow() {
  try {
    DoShow();
  } catch (...) {
    if (Application == nullptr) throw;
    Application->HandleException(this);
  }
  PlaceAtPosition();
  static constexpr int kCommands[] = {SW_SHOWNORMAL, SW_SHOWMINNOACTIVE, SW_SHOWMAXIMIZED};
  ShowWindow(WindowHandle(), kCommands[windowState_]);
}

void TCustomForm::HideWindowNow() {
  try {
    DoHide();
  } catch (...) {
    if (Application == nullptr) throw;
    Application->HandleException(this);
  }
  // A modal form is hidden with SWP_NOACTIVATE because ShowWindow with SW_HIDE may activate some
  // other window of its own choice.
  if (formState_.Contains(fsModal)) {
    SetWindowPos(WindowHandle(), nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    ShowWindow(WindowHandle(), SW_HIDE);
  }
}

// Centring positions apply once, at the first showing; the form then keeps where it is.  The
// screen is the primary monitor, the desktop every monitor.  The form is kept inside the work
// area of the monitor it lies on most, and one larger than that starts at its top-left.
void TCustomForm::PlaceAtPosition() {
  if (Screen == nullptr) return;
  TRect around{0, 0, Screen->Width(), Screen->Height()};
  switch (position_) {
    case poScreenCenter: break;
    case poDesktopCenter:
      around = Bounds(Screen->DesktopLeft(), Screen->DesktopTop(), Screen->DesktopWidth(), Screen->DesktopHeight());
      break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
      TCustomForm* center = Application != nullptr ? Application->MainForm() : nullptr;
      // An owner that is not a form, such as the application, leaves the main form as the one to
      // centre on. If there is no main form, or it is this form, the screen rectangle set above
      // stays in use.
      if (position_ == poOwnerFormCenter)
        if (auto* owner = dynamic_cast<TCustomForm*>(Owner())) center = owner;
      if (center != nullptr && center != this) around = center->BoundsRect();
      break;
    }
    default: return;
  }
  // A 400 by 300 form on a 1920 by 1080 screen gets x = (1920 - 400) / 2 = 760 and y = (1080 -
  // 300) / 2 = 390.
  const Integer x = around.Left + (around.Width() - Width()) / 2;
  const Integer y = around.Top + (around.Height() - Height()) / 2;
  const TRect centred = Bounds(x, y, Width(), Height());
  MONITORINFO monitor{sizeof(MONITORINFO), {}, {}, 0};
  GetMonitorInfoA(MonitorFromRect(&centred, MONITOR_DEFAULTTONEAREST), &monitor);
  const TRect work = monitor.rcWork;
  // The maximum is taken last so that the top-left edge wins. With a work area from 0 to 1040 and
  // a form 1200 high, y is -60, the minimum with 1040 - 1200 gives -160, and the maximum with 0
  // gives 0.
  SetBounds(std::max(work.Left, std::min(x, work.Right - Width())),
            std::max(work.Top, std::min(y, work.Bottom - Height())), Width(), Height());
  // From here on the position counts as designed, so the next showing takes the default branch
  // above and leaves the form where the user put it.
  position_ = poDesigned;
}

void TCustomForm::DoShow() { OnShow(this); }

void TCustomForm::DoHide() { OnHide(this); }

// --- painting ---

void TCustomForm::Paint() { OnPaint(this); }

// The canvas is tied to the given DC while Paint runs, so what OnPaint draws on Canvas lands in
// the window being painted.
void TCustomForm::PaintWindow(HDC DC) {
  canvas_->PaintOn(DC, [this] { Paint(); });
}

void TCustomForm::WMPaint(TMessage& Message) {
  // csCustomPaint is set just for the time the base class handles the message. Calling its
  // Dispatch by name hands the message on without entering this handler again.
  SetControlState(ControlState() + TControlState{csCustomPaint});
  inherited::Dispatch(Message);
  SetControlState(ControlState() - TControlState{csCustomPaint});
}

void TCustomForm::DescribeAccessible(TAccDescription& Description) {
  // The dialog role depends on how the form is running and not on its border style: the same form
  // has it in a modal loop and loses it when shown normally.
  if (FormState().Contains(fsModal)) Description.Role = ROLE_SYSTEM_DIALOG;
}

TCustomForm* GetParentForm(const TControl* Control) {
  // Gives null both when the control has no parent form and when what ParentFormOf finds is not a
  // TCustomForm.
  return dynamic_cast<TCustomForm*>(ParentFormOf(Control));
}

// For callers that cannot go on without a form: it raises where GetParentForm answers null.
// Control itself must not be null, as its name goes into the message.
TCustomForm* ValidParentForm(TControl* Control) {
  TCustomForm* form = GetParentForm(Control);
  if (form == nullptr) throw EInvalidOperation("Control '" + Control->Name() + "' has no parent window");
  return form;
}
