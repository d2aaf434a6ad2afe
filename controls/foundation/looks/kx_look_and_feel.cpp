/*
 * Works out which painter applies from settings that a look either assigns itself or inherits from
 * its master, with the root look as the default master. data_ holds a look's own values, assigned_
 * marks which of them count, and current_ caches the effective result and the painter. When an
 * effective value differs from the cached one, NotifyChanged refreshes the cache, updates the link
 * to the skin registry and tells the listeners, so a change travels down level by level.
 * Controllers are components that forward to the root and do nothing while there is none.
 */
#include "controls/foundation/looks/kx_look_and_feel.h"

#include <algorithm>
#include <memory>

#include "controls/foundation/classes/kx_exit_safe_owner.h"
#include "controls/foundation/graphics/kx_system_palette.h"
#include "controls/foundation/looks/kx_classic_painters.h"
#include "controls/foundation/looks/kx_native_painter.h"
#include "controls/foundation/looks/kx_office11_painter.h"
#include "platform/classes/type_info/publisher.h"

PR_PUBLISH(TkxLookAndFeel) {
  // Not stored, because loading Kind, NativeStyle or SkinName goes through their setters, and each
  // setter turns on its own flag.
  p.Property("AssignedValues", &TkxLookAndFeel::AssignedValues, &TkxLookAndFeel::SetAssignedValues).Stored(false);
  p.Property("Kind", &TkxLookAndFeel::Kind, &TkxLookAndFeel::SetKind)
      .NoDefault()
      .Stored(&TkxLookAndFeel::KindStored);
  p.Property("NativeStyle", &TkxLookAndFeel::NativeStyle, &TkxLookAndFeel::SetNativeStyle)
      .NoDefault()
      .Stored(&TkxLookAndFeel::NativeStyleStored);
  p.Property("SkinName", &TkxLookAndFeel::SkinName, &TkxLookAndFeel::SetSkinName)
      .Stored(&TkxLookAndFeel::SkinNameStored);
}

PR_PUBLISH(TkxLookAndFeelController) {
  // A value equal to its default is left out of the stream, so these defaults must match the
  // fallbacks in InheritedKind and InheritedNativeStyle, which the root reaches on its own.
  p.Property("Kind", &TkxLookAndFeelController::Kind, &TkxLookAndFeelController::SetKind).Default(lfUltraFlat);
  p.Property("NativeStyle", &TkxLookAndFeelController::NativeStyle, &TkxLookAndFeelController::SetNativeStyle)
      .Default(false);
  p.Property("SkinName", &TkxLookAndFeelController::SkinName, &TkxLookAndFeelController::SetSkinName)
      .Stored(&TkxLookAndFeelController::SkinNameStored);
}

namespace {

// The root is held by an exit-safe owner (the unit's finalisation frees it); `root` names it while it
// lives (its destructor clears it).
TkxLookAndFeel* root = nullptr;
// Counts the controllers registered with the root, not those that exist; when it falls back to
// zero the root's assigned values are reset.
Integer controllerCount = 0;

std::unique_ptr<TkxLookAndFeel>& RootOwner() { return ExitSafeOwner<TkxLookAndFeel>(); }

}  // namespace

TkxLookAndFeel* SharedRootLookAndFeel() { return root; }
Integer RootLookAndFeelControllerCount() { return controllerCount; }

TkxLookAndFeelPainterClass PainterClassOfKind(TkxLookAndFeelKind Kind) {
  switch (Kind) {
    case lfFlat: return TkxFlatLookAndFeelPainter::Class();
    case lfStandard: return TkxStandardLookAndFeelPainter::Class();
    case lfOffice11: return TkxOffice11LookAndFeelPainter::Class();
    default: return TkxUltraFlatLookAndFeelPainter::Class();
  }
}

TkxLookAndFeel::TkxLookAndFeel(TPersistent* AOwner) : TkxInterfacedPersistent(AOwner) {
  current_ = data_;
  paletteNotifier_ = std::make_unique<TkxSystemPaletteChangedNotifier>(false);
  paletteNotifier_->OnSystemPaletteChanged = [this] { SystemPaletteChanged(); };
  // No root exists while the first one is being built, so that object keeps the values of data_.
  // Any other look starts as a listener of the root and inherits from it.
  if (root != nullptr) {
    root->RegisterListener(this);
    current_.Kind = GetEffectiveKind();
    current_.NativeStyle = GetEffectiveNativeStyle();
    current_.SkinName = GetEffectiveSkinName();
    skinPainter_ = current_.NativeStyle ? nullptr : GetEffectiveSkinPainter();
  }
  current_.Painter = SelectPainterClass();
}

// The palette notifier goes first so that it cannot call into a dying object. While destroying_ is
// set, a listener that unregisters is not erased, which keeps the index loop valid. The root
// pointer is cleared last, because listeners moving away still look it up through GetMaster.
TkxLookAndFeel::~TkxLookAndFeel() {
  if (TkxExtendedStylePainters* registry = GetSkinPainterRegistry()) registry->DetachListener(this);
  paletteNotifier_.reset();
  destroying_ = true;
  for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->MasterDestroying(this);
  destroying_ = false;
  listeners_.clear();
  if (TkxLookAndFeel* master = GetMaster()) master->UnregisterListener(this);
  if (isRoot_) {
    root = nullptr;
    isRoot_ = false;
  }
}

void TkxLookAndFeel::MakeRoot() {
  auto created = std::make_unique<TkxLookAndFeel>(nullptr);
  // A look made while an older root lives is registered with that root. Setting the flag before
  // the swap makes SetMaster ignore the older root's farewell, so the new root never gets a
  // master.
  created->isRoot_ = true;
  RootOwner() = std::move(created);   // a root made before goes first (and clears `root`)
  root = RootOwner().get();
}

void TkxLookAndFeel::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxLookAndFeel*>(Source);
  if (source == nullptr) return TkxInterfacedPersistent::Assign(Source);
  RememberState();
  data_ = source->data_;
  assigned_ = source->assigned_;
  // SetMaster reports changes itself but returns early when the master stays the same; the report
  // after it covers that case.
  SetMaster(source->GetMaster());
  ReportStateChanges();
}

// Effective values.

const TkxLookAndFeel* TkxLookAndFeel::Source() const { return GetMaster(); }

TkxLookAndFeelKind TkxLookAndFeel::GetEffectiveKind() const {
  return assigned_.Contains(lfvKind) ? data_.Kind : InheritedKind();
}
bool TkxLookAndFeel::GetEffectiveNativeStyle() const {
  return assigned_.Contains(lfvNativeStyle) ? data_.NativeStyle : InheritedNativeStyle();
}
std::string TkxLookAndFeel::GetEffectiveSkinName() const {
  return assigned_.Contains(lfvSkinName) ? data_.SkinName : InheritedSkinName();
}
TkxLookAndFeelPainterClass TkxLookAndFeel::GetEffectiveSkinPainter() const {
  return assigned_.Contains(lfvSkinName) ? FindSkinPainter(data_.SkinName) : InheritedSkinPainter();
}

TkxLookAndFeelKind TkxLookAndFeel::InheritedKind() const {
  const TkxLookAndFeel* source = Source();
  return source != nullptr ? source->Kind() : lfUltraFlat;
}
bool TkxLookAndFeel::InheritedNativeStyle() const {
  const TkxLookAndFeel* source = Source();
  return source != nullptr && source->NativeStyle();
}
std::string TkxLookAndFeel::InheritedSkinName() const {
  const TkxLookAndFeel* source = Source();
  return source != nullptr ? source->SkinName() : std::string();
}
TkxLookAndFeelPainterClass TkxLookAndFeel::InheritedSkinPainter() const {
  const TkxLookAndFeel* source = Source();
  // Looks the name up again and does not take the master's skinPainter_, which is null under
  // native style. A look that turns native style off below a native master can thus still get the
  // skin.
  return source != nullptr ? source->FindSkinPainter(source->SkinName()) : nullptr;
}

TkxLookAndFeelPainterClass TkxLookAndFeel::FindSkinPainter(const std::string& Name) const {
  TkxLookAndFeelPainterClass painter = nullptr;
  const TkxExtendedStylePainters* registry = GetSkinPainterRegistry();
  if (Name.empty() || registry == nullptr || !registry->FindPainterByName(Name, painter)) return nullptr;
  return painter;
}

TkxLookAndFeel* TkxLookAndFeel::GetMaster() const {
  if (isRoot_) return nullptr;
  return master_ != nullptr ? master_ : root;
}

TkxLookAndFeelPainterClass TkxLookAndFeel::SelectPainterClassForType(ThemedObjectType Type) const {
  if (current_.NativeStyle && IsThemeTypeAvailable(Type)) return TkxWinXPLookAndFeelPainter::Class();
  return skinPainter_ != nullptr ? skinPainter_ : PainterClassOfKind(current_.Kind);
}

TkxLookAndFeelPainterClass TkxLookAndFeel::SelectPainterClass(ThemedObjectTypes Types) const {
  // Native style comes first, then the skin, then the kind. With native style on, skinPainter_ is
  // null, so if visual styles are unavailable a look of kind lfFlat gets the flat painter even
  // when it has a skin name.
  if (current_.NativeStyle && AreVisualStylesAvailable(Types)) return TkxWinXPLookAndFeelPainter::Class();
  return skinPainter_ != nullptr ? skinPainter_ : PainterClassOfKind(current_.Kind);
}

// Changing values.

void TkxLookAndFeel::SetKind(TkxLookAndFeelKind Value) {
  const TkxLookAndFeelKind before = current_.Kind;
  assigned_.Include(lfvKind);
  data_.Kind = Value;
  // The flag stays set even when nothing visible changes. A look that inherits lfFlat and is set
  // to lfFlat sends no notice, but keeps lfFlat when its master later turns to lfStandard.
  if (GetEffectiveKind() != before) NotifyChanged({lfvKind});
}

void TkxLookAndFeel::SetNativeStyle(bool Value) {
  const bool before = current_.NativeStyle;
  assigned_.Include(lfvNativeStyle);
  data_.NativeStyle = Value;
  if (GetEffectiveNativeStyle() != before) NotifyChanged({lfvNativeStyle});
}

void TkxLookAndFeel::SetSkinName(const std::string& Value) {
  const std::string before = current_.SkinName;
  assigned_.Include(lfvSkinName);
  data_.SkinName = Value;
  if (GetEffectiveSkinName() != before) NotifyChanged({lfvSkinName});
}

void TkxLookAndFeel::SetAssignedValues(TkxLookAndFeelValues Value) {
  if (Value == assigned_) return;
  RememberState();
  // data_ is left alone, so clearing a flag only hides the look's own value, and setting the flag
  // again brings it back.
  assigned_ = Value;
  ReportStateChanges();
}

void TkxLookAndFeel::SetMaster(TkxLookAndFeel* Value) {
  if (isRoot_ || Value == this || Value == GetMaster()) return;
  RememberState();
  // GetMaster is asked before and after master_ changes because a null master_ stands for the
  // root: SetMaster(nullptr) moves the registration from the old master to the root.
  if (TkxLookAndFeel* old = GetMaster()) old->UnregisterListener(this);
  master_ = Value;
  if (TkxLookAndFeel* now = GetMaster()) now->RegisterListener(this);
  ReportStateChanges();
}

void TkxLookAndFeel::RememberState() { saved_ = current_; }

void TkxLookAndFeel::ReportStateChanges() {
  TkxLookAndFeelValues changed;
  if (GetEffectiveKind() != saved_.Kind) changed.Include(lfvKind);
  if (GetEffectiveNativeStyle() != saved_.NativeStyle) changed.Include(lfvNativeStyle);
  if (GetEffectiveSkinName() != saved_.SkinName) changed.Include(lfvSkinName);
  NotifyChanged(changed);
}

// No setting has changed, but an empty set would stop NotifyChanged at once. A look with its own
// NativeStyle drops this value in MasterChanged, yet it still reacts through its own notifier.
void TkxLookAndFeel::SystemPaletteChanged() { NotifyChanged({lfvNativeStyle}); }

// Listeners.

void TkxLookAndFeel::RegisterListener(IkxLookAndFeelChangeListener* Listener) {
  if (Listener == nullptr) return;
  const bool controller = dynamic_cast<TkxLookAndFeelController*>(Listener->GetObject()) != nullptr;
  // Only the root accepts controllers, and duplicates are turned away below, so controllerCount
  // rises once for each registration.
  if (controller && !isRoot_) return;
  if (std::find(listeners_.begin(), listeners_.end(), Listener) != listeners_.end()) return;
  listeners_.push_back(Listener);
  if (controller) ++controllerCount;
}

void TkxLookAndFeel::UnregisterListener(IkxLookAndFeelChangeListener* Listener) {
  if (Listener == nullptr) return;
  const auto it = std::find(listeners_.begin(), listeners_.end(), Listener);
  if (it == listeners_.end()) return;
  const bool controller = dynamic_cast<TkxLookAndFeelController*>(Listener->GetObject()) != nullptr;
  if (!destroying_) listeners_.erase(it);
  // With two controllers, the first to leave takes the count from 2 to 1 and nothing happens; the
  // second takes it to 0 and triggers the reset.
  if (isRoot_ && controller && --controllerCount == 0) ResetAssignedValues();
}

void TkxLookAndFeel::MasterChanged(TkxLookAndFeel*, TkxLookAndFeelValues Values) {
  // Values assigned here hide the master's: a change of kind and skin reaching a look that assigns
  // its kind is passed on as skin only.
  NotifyChanged(Values - assigned_);
}

void TkxLookAndFeel::MasterDestroying(TkxLookAndFeel*) { SetMaster(nullptr); }

// A known name may now lead to another painter although no setting differs, so all values are
// reported without comparing.
void TkxLookAndFeel::SkinPaintersChanged() { NotifyChanged(kxLookAndFeelValuesAll); }

void TkxLookAndFeel::RefreshCurrentState() {
  current_.Kind = GetEffectiveKind();
  current_.NativeStyle = GetEffectiveNativeStyle();
  current_.SkinName = GetEffectiveSkinName();
  // Needs current_.NativeStyle from above, and SelectPainterClass below needs this result, so the
  // order matters.
  skinPainter_ = current_.NativeStyle ? nullptr : GetEffectiveSkinPainter();
  current_.Painter = SelectPainterClass();
}

void TkxLookAndFeel::NotifyChanged(TkxLookAndFeelValues Values) {
  if (Values.Empty() || destroying_) return;
  RefreshCurrentState();
  if (TkxExtendedStylePainters* registry = GetSkinPainterRegistry()) {
    if (skinPainter_ != nullptr)
      registry->AttachListener(this);
    else
      registry->DetachListener(this);
  }
  // A listener that leaves the list during its call does not make the next one miss its turn.
  std::size_t i = 0;
  while (i < listeners_.size()) {
    const std::size_t count = listeners_.size();
    listeners_[i]->MasterChanged(this, Values);
    // With listeners A, B and C, if B leaves during its call at index 1, the size drops from 3 to
    // 2 and i stays at 1, where C now stands.
    if (listeners_.size() == count) ++i;
  }
  OnChanged(this, Values);
}

// Controller.

TkxLookAndFeelController::TkxLookAndFeelController(TComponent* AOwner) : TComponent(AOwner) {
  if (root != nullptr) root->RegisterListener(this);
}

TkxLookAndFeelController::~TkxLookAndFeelController() {
  // The root may already be gone when a controller is destroyed late, hence the check.
  if (root != nullptr) root->UnregisterListener(this);
}

TkxLookAndFeelKind TkxLookAndFeelController::Kind() const { return root != nullptr ? root->Kind() : lfUltraFlat; }
void TkxLookAndFeelController::SetKind(TkxLookAndFeelKind Value) {
  if (root != nullptr) root->SetKind(Value);
}
bool TkxLookAndFeelController::NativeStyle() const { return root != nullptr && root->NativeStyle(); }
void TkxLookAndFeelController::SetNativeStyle(bool Value) {
  if (root != nullptr) root->SetNativeStyle(Value);
}
std::string TkxLookAndFeelController::SkinName() const { return root != nullptr ? root->SkinName() : std::string(); }
void TkxLookAndFeelController::SetSkinName(const std::string& Value) {
  if (root != nullptr) root->SetSkinName(Value);
}

namespace {

void InitializeLookAndFeels() { TkxLookAndFeel::MakeRoot(); }
void FinalizeLookAndFeels() { RootOwner().reset(); }

}  // namespace

// Initialisation creates the root, so looks and controllers made before it do not register with
// it.
const Unit kxLookAndFeelsUnit = {"kxLookAndFeels", InitializeLookAndFeels, FinalizeLookAndFeels};
