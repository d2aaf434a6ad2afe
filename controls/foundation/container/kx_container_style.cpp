/*
 * Works out how a container looks in its normal, disabled, focused and hot states, and lets
 * several containers share one set of styles through a controller. A value is looked up when it is
 * read: first the style's own assigned value, then the same state's style in each controller up
 * the chain, then a default that often leans on the normal style. The normal style is the root and
 * holds the font, the look and feel and the link to the controller for the other three. Writing
 * marks a value as assigned and reports a change, which waits while an update is open. A
 * controller passes its changes on to the root styles attached to it.
 */
#include "controls/foundation/container/kx_container_style.h"

#include <algorithm>

#include "controls/foundation/container/kx_container.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "platform/classes/filers/filer.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/filers/writer.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/ui/graphics/colors.h"

PR_IMPLEMENT_CLASS(TkxContainerStyles)

PR_PUBLISH(TkxContainerStyle) {
  using S = TkxContainerStyle;
  // Not streamed, because each setter marks its own value as assigned when the property is read
  // back; the font's mark also travels as IsFontAssigned, see DefineProperties.
  p.Property("AssignedValues", &S::AssignedValues, &S::SetAssignedValues).Stored(false);
  p.Property("BorderColor", &S::BorderColor, &S::SetBorderColor).Type(ColorTypeInfo()).NoDefault().Stored(&S::BorderColorStored);
  p.Property("BorderStyle", &S::BorderStyle, &S::SetBorderStyle).NoDefault().Stored(&S::BorderStyleStored);
  p.Property("Color", &S::Color, &S::SetColor).Type(ColorTypeInfo()).NoDefault().Stored(&S::ColorStored);
  p.Property("Edges", &S::Edges, &S::SetEdges).NoDefault().Stored(&S::EdgesStored);
  p.Property("Font", &S::Font, &S::SetFont).Stored(&S::FontStored);
  p.Property("HotTrack", &S::HotTrack, &S::SetHotTrack).NoDefault().Stored(&S::HotTrackStored);
  p.Property("LookAndFeel", &S::LookAndFeel, &S::SetLookAndFeel);
  p.Property("Shadow", &S::Shadow, &S::SetShadow).NoDefault().Stored(&S::ShadowStored);
  p.Property("StyleController", &S::StyleController, &S::SetStyleController).Stored(&S::StyleControllerStored);
  p.Property("TextColor", &S::TextColor, &S::SetTextColor).Type(ColorTypeInfo()).NoDefault().Stored(&S::TextColorStored);
  p.Property("TextStyle", &S::TextStyle, &S::SetTextStyle).NoDefault().Stored(&S::TextStyleStored);
  p.Property("TransparentBorder", &S::TransparentBorder, &S::SetTransparentBorder)
      .NoDefault()
      .Stored(&S::TransparentBorderStored);
}

PR_PUBLISH(TkxStyleController) {
  p.Property("FakeStyleController", &TkxStyleController::FakeStyleController,
             &TkxStyleController::SetFakeStyleController)
      .Stored(false);
}

namespace {

// A name's position is its value index, as used with StyleValueBit, so the order must match the
// csv constants and the length must match the limit in GetStyleValueName.
constexpr const char* kStyleValueNames[] = {"BorderColor", "BorderStyle", "Color",     "Edges",     "Font",
                                            "HotTrack",    "Shadow",      "TextColor", "TextStyle", "TransparentBorder"};

// The default border style of a focused or hot style (row 1 and 3) by the normal style's.
constexpr TkxContainerBorderStyle kDeepenedBorderStyle[] = {cbsFlat, cbsThick,     cbsThick,   cbs3D,
                                                            cbs3D,   cbsUltraFlat, cbsOffice11};

}  // namespace

// --- Construction ---

TkxContainerStyle::TkxContainerStyle(TPersistent* AOwner, Byte AState, TkxContainerStyle* AParentStyle,
                                     bool ADirectAccess)
    : TkxInterfacedPersistent(AOwner),
      directAccess_(ADirectAccess),
      owner_(AOwner),
      parentStyle_(AState != kxStyleNormal ? AParentStyle : nullptr),
      state_(AState),
      effectiveFont_(std::make_unique<TFont>()) {
  // A direct-access style starts with its colour, font, text colour and text style marked as
  // assigned, and its getters bypass the controllers.
  if (directAccess_)
    assignedValues_ = StyleValueBit(csvColor) | StyleValueBit(csvFont) | StyleValueBit(csvTextColor) |
                      StyleValueBit(csvTextStyle);
  // From here on only the root is set up; state styles reach the font, the look and feel and the
  // controller through it.
  if (!IsRootStyle()) return;
  if (!directAccess_) {
    ownedFont_ = std::make_unique<TFont>();
    font_ = ownedFont_.get();
    // Any edit of the font marks it as assigned, so code that fills it with inherited values must
    // hold LockFontAssignment.
    font_->OnChange = [this](TObject* Sender) { FontChanged(Sender); };
  }
  lookAndFeel_ = std::make_unique<TkxLookAndFeel>(this);
  lookAndFeel_->OnChanged = [this](TkxLookAndFeel*, TkxLookAndFeelValues) { MarkChanged(); };
  // Null selects the default controller if there is one. It must come last, since attaching sets
  // the master of the look and feel and the change reloads the font, and both must exist by then.
  SetStyleController(nullptr);
}

TkxContainerStyle::~TkxContainerStyle() {
  // Set before detaching: changing the look and feel's master can end in MarkChanged, and OnChange
  // must not run for a style that is going away.
  destroying_ = true;
  if (IsRootStyle() && styleController_ != nullptr) styleController_->DetachStyle(this);
  if (font_ != nullptr && ownedFont_ != nullptr) font_->OnChange = nullptr;
}

// --- Change reporting ---

void TkxContainerStyle::EndUpdate() {
  // An EndUpdate without an open update is ignored.
  if (updateCount_ == 0) return;
  --updateCount_;
  RaisePendingChange();
}

void TkxContainerStyle::RaisePendingChange() {
  // While updates are open, changes only set modified_, so several setters between BeginUpdate and
  // the last EndUpdate give a single OnChange.
  if (!modified_ || updateCount_ != 0) return;
  // Cleared before the event, so a change made inside the handler is reported as a new one instead
  // of being lost.
  modified_ = false;
  // A direct-access style drops the pending change without raising the event.
  if (!destroying_ && !directAccess_) OnChange(this);
}

void TkxContainerStyle::MarkChanged() {
  modified_ = true;
  RaisePendingChange();
}

void TkxContainerStyle::FontChanged(TObject*) {
  // Under the lock the change is still reported, but the font keeps counting as inherited.
  if (fontAssignedLock_ == 0) assignedValues_ |= StyleValueBit(csvFont);
  MarkChanged();
}

void TkxContainerStyle::LockFontAssignment(bool Lock) {
  if (Lock) ++fontAssignedLock_;
  else if (fontAssignedLock_ > 0) --fontAssignedLock_;
}

// --- Controllers ---

void TkxContainerStyle::StyleControllerChanged(TkxStyleController*) {
  // The font is the one inherited value kept as a copy; the others are looked up on each read, so
  // they need no refresh here.
  ReloadFont();
  MarkChanged();
}

void TkxContainerStyle::StyleControllerFreed(TkxStyleController* AController) {
  // A controller this style no longer uses is ignored. Passing null falls back to the default
  // controller.
  if (AController == Root()->styleController_) SetStyleController(nullptr);
}

TkxStyleController* TkxContainerStyle::StyleController() const {
  TkxStyleController* controller = Root()->styleController_;
  // The default controller is reported as null, so callers can tell a chosen controller from the
  // fallback, and Assign passes on "none chosen" rather than the default itself.
  return controller == GetDefaultStyleController() ? nullptr : controller;
}

void TkxContainerStyle::SetStyleController(TkxStyleController* Value) {
  TkxContainerStyle* root = Root();
  if (root != this) return root->SetStyleController(Value);
  TkxStyleController* defaultController = GetDefaultStyleController();
  // The default controller's own normal style takes no controller, or it would end up attached to
  // itself.
  if (defaultController != nullptr && defaultController == owner_) return;
  if (Value == nullptr) Value = defaultController;
  // FindAssigningStyle follows this same chain and would never end on a loop. If A's normal style
  // uses B and B's is now given A, the walk goes from A to B, meets this style and leaves the old
  // controller in place.
  for (TkxStyleController* c = Value; c != nullptr; c = c->Styles()->GetNormalStyle()->styleController_)
    if (c->Styles()->GetNormalStyle() == this) return;   // a cycle
  if (Value == styleController_) return;
  // Detach before attach: DetachStyle sets the look and feel's master to null, which would wipe
  // out the master that AttachStyle has just set.
  if (styleController_ != nullptr) styleController_->DetachStyle(this);
  styleController_ = Value;
  if (styleController_ != nullptr) styleController_->AttachStyle(this);
  StyleControllerChanged(styleController_);
}

// The nearest assignment wins, and each controller is asked for the style of the same state. A hot
// style thus sees a controller's hot colour here but not its normal colour, which can come in only
// through the defaults.
const TkxContainerStyle* TkxContainerStyle::FindAssigningStyle(Integer Index) const {
  if (HasOwnBit(Index)) return this;
  for (TkxStyleController* c = Root()->styleController_; c != nullptr;
       c = c->Styles()->GetNormalStyle()->styleController_) {
    const TkxContainerStyle* style = c->GetStyleOfState(state_);
    if (style->HasOwnBit(Index)) return style;
  }
  return nullptr;
}

bool TkxContainerStyle::IsValueAssigned(Integer Index) const {
  // The range is checked first, since the index is turned into a bit.
  return Index >= 0 && Index < GetStyleValueCount() && FindAssigningStyle(Index) != nullptr;
}

// --- Names ---

std::string TkxContainerStyle::GetStyleValueName(Integer Index) const {
  // Indices outside the ten names give an empty string.
  return Index >= 0 && Index < 10 ? kStyleValueNames[Index] : std::string();
}

Integer TkxContainerStyle::FindStyleValue(const std::string& Name) const {
  // Names match whatever their case; an unknown one gives -1.
  const std::string upper = AnsiUpperCase(Name);
  for (Integer i = 0; i < GetStyleValueCount(); ++i)
    if (AnsiUpperCase(GetStyleValueName(i)) == upper) return i;
  return -1;
}

// Edges, hot tracking, shadow and transparent border are read from the root by the state styles
// and the font belongs to the root, so these are offered only on the normal style.
TkxContainerStyleValues TkxContainerStyle::GetUnpublishedExtendedValues() const {
  return StyleValueBit(csvEdges) | StyleValueBit(csvFont) | StyleValueBit(csvHotTrack) | StyleValueBit(csvShadow) |
         StyleValueBit(csvTransparentBorder);
}

bool TkxContainerStyle::IsStateStylePropertyPublished(const std::string& Name) const {
  if (Name == "LookAndFeel" || Name == "StyleController") return false;
  const Integer index = FindStyleValue(Name);
  // A name that isn't a style value counts as published. "Shadow" is held back because its bit is
  // in the set, while "Color" passes.
  return index < 0 || (GetUnpublishedExtendedValues() & StyleValueBit(index)) == 0;
}

// Null when the owner is something else, such as a style controller; the callers below treat that
// as a case of its own.
TkxContainer* TkxContainerStyle::GetOwnerContainer() const { return dynamic_cast<TkxContainer*>(owner_); }

bool TkxContainerStyle::IsValueStored(Integer Index) const {
  // Inherited and default values aren't written, so a loaded style goes on following its
  // controller.
  if (!HasOwnBit(Index)) return false;
  TkxContainer* container = GetOwnerContainer();
  // A container can keep a value out by name; without a container every value of its own is
  // stored.
  return container == nullptr || container->IsStylePropertySupported(GetStyleValueName(Index), !IsRootStyle());
}

// --- Defaults ---

TColor TkxContainerStyle::DefaultBorderColor() const {
  switch (state_) {
    case kxStyleDisabled: return clBtnShadow;
    case kxStyleNormal: return clWindowFrame;
    // Focused and hot styles take the root's effective colour, including one the root gets from a
    // controller.
    default: return Root()->BorderColor();
  }
}

TkxContainerBorderStyle TkxContainerStyle::DefaultBorderStyle() const {
  if (IsRootStyle()) {
    // Indexed by the kind of look and feel, so the entries must follow the order of that
    // enumeration.
    static constexpr TkxContainerBorderStyle kByKind[] = {cbsFlat, cbs3D, cbsUltraFlat, cbsOffice11};
    return kByKind[LookAndFeel()->Kind()];
  }
  const TkxContainerBorderStyle normal = Root()->BorderStyle();
  // With hot tracking off, a focused or hot border stays like the normal one. With it on, a normal
  // cbsSingle turns into cbsThick and cbsNone into cbsFlat, while cbsUltraFlat stays as it is.
  const bool deepened = (state_ == kxStyleFocused || state_ == kxStyleHot) && HotTrack();
  return deepened ? kDeepenedBorderStyle[normal] : normal;
}

TColor TkxContainerStyle::DefaultColor() const {
  TkxContainer* container = GetOwnerContainer();
  // Styles without a container, such as a controller's, are treated like those of a container that
  // uses its parent's colour.
  const bool parentColorByDefault = container == nullptr || container->UsesParentColorByDefault();
  if (IsRootStyle()) return parentColorByDefault ? clBtnFace : clWindow;
  // A container with a window background thus goes from clWindow to clBtnFace when disabled; other
  // state styles follow the root's current colour.
  if (state_ == kxStyleDisabled && container != nullptr && !container->UsesParentColorByDefault()) return clBtnFace;
  return Root()->GetColor();
}

TColor TkxContainerStyle::DefaultTextColor() const {
  switch (state_) {
    case kxStyleDisabled: return clBtnShadow;
    case kxStyleNormal: return Font()->Color();
    default: return Root()->TextColor();
  }
}

TFontStyles TkxContainerStyle::DefaultTextStyle() const {
  return IsRootStyle() ? Font()->Style() : Root()->TextStyle();
}

// --- Reading ---

TkxContainerStyleValues TkxContainerStyle::AssignedValues() const {
  if (!directAccess_) return assignedValues_;
  // All bits up to the value count: ten values give (1 << 10) - 1 = 1023.
  return (TkxContainerStyleValues(1) << GetStyleValueCount()) - 1;
}

TColor TkxContainerStyle::BorderColor() const {
  if (directAccess_) return clDefault;
  const TkxContainerStyle* s = FindAssigningStyle(csvBorderColor);
  return s != nullptr ? s->borderColor_ : DefaultBorderColor();
}

TkxContainerBorderStyle TkxContainerStyle::BorderStyle() const {
  if (directAccess_) return HasOwnBit(csvBorderStyle) ? borderStyle_ : DefaultBorderStyle();
  const TkxContainerStyle* s = FindAssigningStyle(csvBorderStyle);
  return s != nullptr ? s->borderStyle_ : DefaultBorderStyle();
}

// The normal style of a container with ParentColor on and a parent shows the parent's colour.
bool TkxContainerStyle::ParentColorApplies() const {
  TkxContainer* container = GetOwnerContainer();
  return IsRootStyle() && container != nullptr && container->ParentColor() && container->Parent() != nullptr;
}

TColor TkxContainerStyle::GetColor() const {
  if (directAccess_) return color_;
  // The parent's colour wins here even over a colour assigned to this style. GetBackgroundColor
  // has it the other way round.
  if (ParentColorApplies()) return GetOwnerContainer()->Parent()->Color();
  const TkxContainerStyle* s = FindAssigningStyle(csvColor);
  return s != nullptr ? s->color_ : DefaultColor();
}

TColor TkxContainerStyle::GetBackgroundColor() const {
  if (directAccess_) return color_;
  // An assigned colour comes first here; the parent's colour is used only when none is assigned
  // and the container isn't in in-place mode.
  if (const TkxContainerStyle* s = FindAssigningStyle(csvColor)) return s->color_;
  if (ParentColorApplies() && !GetOwnerContainer()->IsInPlaceMode()) return GetOwnerContainer()->Parent()->Color();
  return DefaultColor();
}

TkxBorders TkxContainerStyle::Edges() const {
  if (directAccess_) return TkxBorders{};
  // One set of edges serves all four states, so state styles read it from the root and SetEdges
  // writes it there. Hot tracking, shadow and transparent border work the same way.
  if (!IsRootStyle()) return Root()->Edges();
  const TkxContainerStyle* s = FindAssigningStyle(csvEdges);
  return s != nullptr ? s->edges_ : DefaultEdges();
}

bool TkxContainerStyle::HotTrack() const {
  if (directAccess_) return HasOwnBit(csvHotTrack) ? hotTrack_ : true;
  if (!IsRootStyle()) return Root()->HotTrack();
  const TkxContainerStyle* s = FindAssigningStyle(csvHotTrack);
  return s != nullptr ? s->hotTrack_ : DefaultHotTrack();
}

bool TkxContainerStyle::Shadow() const {
  if (directAccess_) return false;
  if (!IsRootStyle()) return Root()->Shadow();
  const TkxContainerStyle* s = FindAssigningStyle(csvShadow);
  return s != nullptr ? s->shadow_ : DefaultShadow();
}

bool TkxContainerStyle::TransparentBorder() const {
  if (directAccess_) return true;
  if (!IsRootStyle()) return Root()->TransparentBorder();
  const TkxContainerStyle* s = FindAssigningStyle(csvTransparentBorder);
  return s != nullptr ? s->transparentBorder_ : DefaultTransparentBorder();
}

TColor TkxContainerStyle::GetTextColor() const {
  if (directAccess_) return textColor_;
  const TkxContainerStyle* s = FindAssigningStyle(csvTextColor);
  return s != nullptr ? s->textColor_ : DefaultTextColor();
}

TFontStyles TkxContainerStyle::GetTextStyle() const {
  // A direct-access style may have no font, in which case its own field answers.
  if (directAccess_) return Font() != nullptr ? Font()->Style() : textStyle_;
  const TkxContainerStyle* s = FindAssigningStyle(csvTextStyle);
  return s != nullptr ? s->textStyle_ : DefaultTextStyle();
}

bool TkxContainerStyle::HasBorder() const { return IsRootStyle() ? true : Root()->HasBorder(); }

TFont* TkxContainerStyle::GetEffectiveFont() {
  // Copy first, then override: Assign would overwrite the colour and text style. This font has no
  // change handler, so filling it reports nothing. Each call refills the same object, so a caller
  // that needs the values later must copy them.
  effectiveFont_->Assign(Font());
  effectiveFont_->SetColor(GetTextColor());
  effectiveFont_->SetStyle(GetTextStyle());
  return effectiveFont_.get();
}

// --- Writing ---

template <class T>
void TkxContainerStyle::StoreValue(T& Field, const T& Value, Integer Index, bool Equal) {
  // An equal value is skipped only if it is already assigned. Setting a value that merely matches
  // the inherited one still marks it, which keeps it fixed when the controller changes later.
  if (HasOwnBit(Index) && Equal) return;
  Field = Value;
  assignedValues_ |= StyleValueBit(Index);
  MarkChanged();
}

void TkxContainerStyle::SetAssignedValues(TkxContainerStyleValues Value) {
  if (Value == assignedValues_) return;
  assignedValues_ = Value;
  // Taking away the font's mark must bring the inherited font back into font_; if the mark is
  // still there, ReloadFont leaves the font alone.
  if (IsRootStyle()) ReloadFont();
  MarkChanged();
}

void TkxContainerStyle::SetBorderColor(TColor Value) {
  StoreValue(borderColor_, Value, csvBorderColor, borderColor_ == Value);
}

void TkxContainerStyle::SetBorderStyle(TkxContainerBorderStyle Value) {
  StoreValue(borderStyle_, Value, csvBorderStyle, borderStyle_ == Value);
}

void TkxContainerStyle::SetColor(TColor Value) { StoreValue(color_, Value, csvColor, color_ == Value); }

void TkxContainerStyle::SetEdges(TkxBorders Value) {
  TkxContainerStyle* root = Root();
  root->StoreValue(root->edges_, Value, csvEdges, root->edges_ == Value);
}

void TkxContainerStyle::SetHotTrack(bool Value) {
  TkxContainerStyle* root = Root();
  root->StoreValue(root->hotTrack_, Value, csvHotTrack, root->hotTrack_ == Value);
}

void TkxContainerStyle::SetShadow(bool Value) {
  TkxContainerStyle* root = Root();
  root->StoreValue(root->shadow_, Value, csvShadow, root->shadow_ == Value);
}

void TkxContainerStyle::SetTransparentBorder(bool Value) {
  TkxContainerStyle* root = Root();
  root->StoreValue(root->transparentBorder_, Value, csvTransparentBorder, root->transparentBorder_ == Value);
}

void TkxContainerStyle::SetTextColor(TColor Value) {
  StoreValue(textColor_, Value, csvTextColor, GetTextColor() == Value);
}

void TkxContainerStyle::SetTextStyle(TFontStyles Value) {
  StoreValue(textStyle_, Value, csvTextStyle, GetTextStyle() == Value);
}

void TkxContainerStyle::SetFont(TFont* Value) {
  TkxContainerStyle* root = Root();
  if (root->directAccess_) {
    // Only the pointer is kept and no change is reported, so the font must outlive its use by this
    // style.
    root->font_ = Value;
    return;
  }
  // Assigning the font can report a change through FontChanged, and MarkChanged reports another;
  // the open update joins them into one event.
  root->BeginUpdate();
  root->font_->Assign(Value);
  root->assignedValues_ |= StyleValueBit(csvFont);
  root->MarkChanged();
  root->EndUpdate();
}

void TkxContainerStyle::SetLookAndFeel(TkxLookAndFeel* Value) { LookAndFeel()->Assign(Value); }

void TkxContainerStyle::ReloadFont() {
  // A font assigned to this style itself is never replaced by an inherited one.
  if (directAccess_ || !IsRootStyle() || HasOwnBit(csvFont)) return;
  // Without the lock, copying the inherited font would mark it as assigned and cut the style off
  // from later controller changes.
  LockFontAssignment(true);
  const TkxContainerStyle* source = FindAssigningStyle(csvFont);
  TkxContainer* container = GetOwnerContainer();
  if (source != nullptr) font_->Assign(source->Font());
  else if (container == nullptr || !container->ParentFont()) ResetFontToDefaults(font_);
  LockFontAssignment(false);
}

void TkxContainerStyle::ResetFontToDefaults(TFont* AFont) {
  TFont defaults;
  AFont->Assign(&defaults);
}

void TkxContainerStyle::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxContainerStyle*>(Source);
  if (source == nullptr) return TkxInterfacedPersistent::Assign(Source);
  BeginUpdate();
  if (IsRootStyle()) {
    // The controller comes before the font, because switching it may reload font_ and would undo a
    // font copied earlier.
    SetStyleController(source->StyleController());
    LookAndFeel()->Assign(source->LookAndFeel());
  }
  // The raw fields are copied whether assigned or not; the mask copied at the end decides which of
  // them count.
  borderColor_ = source->borderColor_;
  borderStyle_ = source->borderStyle_;
  edges_ = source->edges_;
  hotTrack_ = source->hotTrack_;
  shadow_ = source->shadow_;
  transparentBorder_ = source->transparentBorder_;
  color_ = source->color_;
  if (directAccess_) {
    // A direct-access target shares the source's font object instead of copying it.
    font_ = source->Font();
    textColor_ = source->GetTextColor();
  } else {
    if (IsRootStyle() && source->Font() != nullptr) {
      LockFontAssignment(true);
      font_->Assign(source->Font());
      // A direct-access source keeps its text colour apart from its font, so the colour is put
      // onto the copy.
      if (source->directAccess_) font_->SetColor(source->textColor_);
      LockFontAssignment(false);
    }
    // Text colour and style are taken as the source shows them, even where it only inherits them.
    textColor_ = source->GetTextColor();
    textStyle_ = source->GetTextStyle();
  }
  // Set last, so that it replaces any marks left by the steps above.
  assignedValues_ = source->assignedValues_;
  MarkChanged();
  EndUpdate();
}

void TkxContainerStyle::RestoreDefaults() {
  BeginUpdate();
  // With all marks gone, lookups go straight to the controllers and then the defaults.
  assignedValues_ = 0;
  TkxContainer* container = GetOwnerContainer();
  if (IsRootStyle()) {
    LookAndFeel()->ResetAssignedValues();
    if (container != nullptr) {
      // A container takes its font from its parent again, and its parent colour is switched off
      // until the check below decides.
      container->SetParentColor(false);
      container->SetParentFont(true);
    } else if (!directAccess_) {
      // Locked so that the reset doesn't mark the font as assigned again.
      LockFontAssignment(true);
      ResetFontToDefaults(font_);
      LockFontAssignment(false);
    }
  }
  if (container != nullptr && container->UsesParentColorByDefault()) {
    TkxStyleController* controller = GetEffectiveController();
    // Parent colour would hide a colour given by the controller's normal style, so it is switched
    // on only when that style assigns none.
    if (controller == nullptr || !controller->GetStyleOfState(kxStyleNormal)->HasOwnBit(csvColor))
      container->SetParentColor(true);
  }
  MarkChanged();
  EndUpdate();
}

void TkxContainerStyle::DefineProperties(TFiler* Filer) {
  TkxInterfacedPersistent::DefineProperties(Filer);
  Filer->DefineProperty(
      "IsFontAssigned",
      [this](TReader* Reader) {
        // The value itself is ignored but must be read to move past it; the entry being there is
        // what marks the font as assigned.
        Reader->ReadBoolean();
        SetAssignedValues(assignedValues_ | StyleValueBit(csvFont));
      },
      [](TWriter* Writer) { Writer->WriteBoolean(true); }, FontStored());
}

// --- The four styles ---

TkxContainerStyles::TkxContainerStyles(TPersistent* AOwner, TkxContainerStyleClass AStyleClass) {
  // The normal style must be built first, since the other three receive it as their parent.
  for (Byte state = kxStyleNormal; state <= kxStyleHot; ++state)
    styles_[state].reset(
        AStyleClass(AOwner, state, state == kxStyleNormal ? nullptr : styles_[kxStyleNormal].get(), false));
}

TkxContainerStyles::~TkxContainerStyles() = default;

void TkxContainerStyles::SetChangeHandler(std::function<void(TObject*)> Handler) {
  for (const std::unique_ptr<TkxContainerStyle>& style : styles_) {
    // An empty Handler clears the events instead of being stored in them as something to call.
    if (Handler) style->OnChange = Handler;
    else style->OnChange = nullptr;
  }
}

// --- The style controller ---

TkxStyleController::TkxStyleController(TComponent* AOwner) : TComponent(AOwner) { RecreateStyles(); }

void TkxStyleController::RecreateStyles() {
  // The old styles are silenced before they are replaced, so their destruction can't call back
  // into this controller. On the first call, from the constructor, there are none yet.
  if (styles_ != nullptr) styles_->SetChangeHandler(nullptr);
  styles_.reset(GetContainerStylesClass()(this, GetContainerStyleClass()));
  styles_->SetChangeHandler([this](TObject* Sender) { StylesChanged(Sender); });
}

TkxStyleController::~TkxStyleController() {
  // Keeps NotifyListeners from reaching the attached styles while they are being let go.
  destroying_ = true;
  while (!listeners_.empty()) {
    TkxContainerStyle* style = listeners_.back();
    // A style that gives up this controller removes itself from listeners_ by way of DetachStyle.
    // The call below covers the rest, so the list gets shorter on each pass and the loop ends.
    style->StyleControllerFreed(this);
    DetachStyle(style);   // a style that did not let go is dropped all the same
  }
  styles_->SetChangeHandler(nullptr);
  // Freed only after every listener is detached, because their look and feel objects had the one
  // in styles_ as their master.
  styles_.reset();
}

// Attaching twice has no effect, so a style is notified once per change. The list holds plain
// pointers; a root style takes itself off in its destructor.
void TkxStyleController::AttachStyle(TkxContainerStyle* AStyle) {
  if (AStyle == nullptr || std::find(listeners_.begin(), listeners_.end(), AStyle) != listeners_.end()) return;
  listeners_.push_back(AStyle);
  AStyle->LookAndFeel()->SetMaster(styles_->GetNormalStyle()->LookAndFeel());
}

void TkxStyleController::DetachStyle(TkxContainerStyle* AStyle) {
  const auto it = std::find(listeners_.begin(), listeners_.end(), AStyle);
  // A style that isn't attached keeps its look and feel's master, which may belong to another
  // controller.
  if (it == listeners_.end()) return;
  listeners_.erase(it);
  AStyle->LookAndFeel()->SetMaster(nullptr);
}

void TkxStyleController::Loaded() {
  TComponent::Loaded();
  // Attached styles are told once loading is done, when the controller's own values are in place.
  NotifyListeners();
}

void TkxStyleController::NotifyListeners() {
  OnStyleChanged(this);
  // OnStyleChanged has already run at this point, also during destruction; only the attached
  // styles are left out.
  if (destroying_) return;
  // A copy, because a style may attach or detach while it reacts, which would upset a loop over
  // listeners_ itself.
  const std::vector<TkxContainerStyle*> listeners = listeners_;
  for (TkxContainerStyle* style : listeners) style->StyleControllerChanged(this);
}

TkxStyleController* TkxStyleController::FakeStyleController() const {
  // Gives the controller this one builds on, or null when that is just the default controller.
  return styles_->GetNormalStyle()->StyleController();
}
