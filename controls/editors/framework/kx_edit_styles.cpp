/*
 * Adds button, gradient and popup values to the container style and works out which style supplies
 * each one. A reader asks FindEditValue for the style that assigns the value; if there is none it
 * calls the matching default, which on a state style reads the base style and so repeats the
 * search there. Writers for the numbered values go through StoreEditValue, which sets the field
 * and its assigned bit together and marks the change. The unit record at the end makes the shared
 * controller that styles fall back to, so that fallback exists only between the unit's start and
 * end.
 */
#include "controls/editors/framework/kx_edit_styles.h"

#include <memory>

#include "controls/foundation/container/kx_container.h"
#include "controls/foundation/container/kx_container_routines.h"
#include "platform/classes/type_info/publisher.h"

PR_IMPLEMENT_CLASS(TkxCustomEditStyle)

namespace {

// The editors' names for the container's border styles, as their form images write them.
const TTypeInfo* EditBorderStyleTypeInfo() {
  // Built at the first call and kept, so the returned pointer stays valid for the published
  // property.
  static const TTypeInfo info =
      MakeEnumTypeInfo("TkxEditBorderStyle", "ebsNone, ebsSingle, ebsThick, ebsFlat, ebs3D, ebsUltraFlat, ebsOffice11");
  return &info;
}

}  // namespace

PR_PUBLISH(TkxEditStyle) {
  using S = TkxEditStyle;
  // With no default declared, the Stored function decides whether the value is written. A value
  // set explicitly to its default can thus be told from one never set.
  p.Property("BorderStyle", &S::BorderStyle, &S::SetBorderStyle)
      .Type(EditBorderStyleTypeInfo())
      .NoDefault()
      .Stored(&S::BorderStyleStored);
  p.Property("ButtonStyle", &S::ButtonStyle, &S::SetButtonStyle).NoDefault().Stored(&S::ButtonStyleStored);
  p.Property("ButtonTransparency", &S::ButtonTransparency, &S::SetButtonTransparency)
      .NoDefault()
      .Stored(&S::ButtonTransparencyStored);
  p.Property("Gradient", &S::Gradient, &S::SetGradient).NoDefault().Stored(&S::GradientStored);
  p.Property("GradientDirection", &S::GradientDirection, &S::SetGradientDirection)
      .NoDefault()
      .Stored(&S::GradientDirectionStored);
  p.Property("PopupBorderStyle", &S::PopupBorderStyle, &S::SetPopupBorderStyle)
      .NoDefault()
      .Stored(&S::PopupBorderStyleStored);
}

PR_PUBLISH(TkxEditStyleController) {
  using C = TkxEditStyleController;
  p.Property("Style", &C::Style, &C::SetStyle);
  p.Property("StyleDisabled", &C::StyleDisabled, &C::SetStyleDisabled);
  p.Property("StyleFocused", &C::StyleFocused, &C::SetStyleFocused);
  p.Property("StyleHot", &C::StyleHot, &C::SetStyleHot);
  p.Property("OnStyleChanged", &C::OnStyleChanged);
}

namespace {

// Holds nothing until the unit starts and again after it ends; callers must expect a null
// controller then.
std::unique_ptr<TkxEditStyleController>& DefaultController() {
  static std::unique_ptr<TkxEditStyleController> controller;
  return controller;
}

// Indexed by value number minus 10, so the order must follow the esv constants: 13 gives entry 3,
// "GradientButtons".
constexpr const char* kEditStyleValueNames[] = {"ButtonStyle",     "ButtonTransparency", "PopupBorderStyle",
                                                "GradientButtons", "Gradient",           "GradientDirection"};

}  // namespace

TkxCustomEditStyle::TkxCustomEditStyle(TPersistent* AOwner, Byte AState, TkxContainerStyle* AParentStyle,
                                       bool ADirectAccess)
    : TkxContainerStyle(AOwner, AState, AParentStyle, ADirectAccess) {
  // The container style chose its controller with the container's default; ours may differ (an
  // in-place editor has none).
  if (IsRootStyle()) SetStyleController(nullptr);
}

void TkxCustomEditStyle::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxCustomEditStyle*>(Source);
  // A null source also ends up here, because the cast yields null for it.
  if (source == nullptr) return TkxContainerStyle::Assign(Source);
  BeginUpdate();
  // Plain field copies that set no assigned bits. They come before the container's Assign so that
  // the new values are in place when it runs, and the update bracket encloses both parts.
  buttonStyle_ = source->buttonStyle_;
  buttonTransparency_ = source->buttonTransparency_;
  gradient_ = source->gradient_;
  gradientButtons_ = source->gradientButtons_;
  gradientDirection_ = source->gradientDirection_;
  popupBorderStyle_ = source->popupBorderStyle_;
  popupCloseButton_ = source->popupCloseButton_;
  TkxContainerStyle::Assign(Source);
  MarkChanged();
  EndUpdate();
}

TkxStyleController* TkxCustomEditStyle::GetDefaultStyleController() const {
  if (DirectAccess()) return nullptr;
  TkxContainer* container = GetOwnerContainer();
  // A style with no owner container passes this test and gets the default controller.
  if (container != nullptr && container->IsInPlaceMode()) return nullptr;
  return GetDefaultEditStyleController();
}

// Adds bits 11 to 15. The button style, 10, is left out: it is the one added value that each state
// stores for itself.
TkxContainerStyleValues TkxCustomEditStyle::GetUnpublishedExtendedValues() const {
  return TkxContainerStyle::GetUnpublishedExtendedValues() | StyleValueBit(esvButtonTransparency) |
         StyleValueBit(esvPopupBorderStyle) | StyleValueBit(esvGradientButtons) | StyleValueBit(esvGradient) |
         StyleValueBit(esvGradientDirection);
}

std::string TkxCustomEditStyle::GetStyleValueName(Integer Index) const {
  if (Index >= esvButtonStyle && Index <= esvGradientDirection) return kEditStyleValueNames[Index - esvButtonStyle];
  return TkxContainerStyle::GetStyleValueName(Index);
}

bool TkxCustomEditStyle::IsValueAssigned(Integer Index) const {
  // Outside direct access, a value that only a controller's style assigns counts as assigned too.
  if (Index >= esvButtonStyle && Index <= esvGradientDirection) return FindEditValue(Index) != nullptr;
  return TkxContainerStyle::IsValueAssigned(Index);
}

const TkxCustomEditStyle* TkxCustomEditStyle::BaseEditStyle() const {
  // The cast is unchecked, so the parent style given to an edit style must itself be an edit
  // style.
  return static_cast<const TkxCustomEditStyle*>(Root());
}

TkxCustomEditStyle* TkxCustomEditStyle::BaseEditStyle() { return static_cast<TkxCustomEditStyle*>(Root()); }

const TkxCustomEditStyle* TkxCustomEditStyle::FindEditValue(Integer Index) const {
  if (DirectAccess()) return HasOwnBit(Index) ? this : nullptr;
  // Null when no style assigns the value and also when the assigning style is not an edit style;
  // in both cases the reader goes on to the default.
  return dynamic_cast<const TkxCustomEditStyle*>(FindAssigningStyle(Index));
}

// --- Defaults ---

TkxEditButtonStyle TkxCustomEditStyle::DefaultButtonStyle() const {
  // A hot style with no button style of its own or from a controller asks the base style, which
  // tries its own bit, then its controller, then returns btsDefault. The root answers with a
  // constant, so the search ends there.
  return IsRootStyle() ? btsDefault : BaseEditStyle()->ButtonStyle();
}

TkxEditButtonTransparency TkxCustomEditStyle::DefaultButtonTransparency() const {
  return IsRootStyle() ? ebtNone : BaseEditStyle()->ButtonTransparency();
}

bool TkxCustomEditStyle::DefaultGradient() const { return IsRootStyle() ? false : BaseEditStyle()->Gradient(); }

bool TkxCustomEditStyle::DefaultGradientButtons() const {
  return IsRootStyle() ? false : BaseEditStyle()->GradientButtons();
}

TkxEditGradientDirection TkxCustomEditStyle::DefaultGradientDirection() const {
  return IsRootStyle() ? dirDown : BaseEditStyle()->GradientDirection();
}

TkxEditPopupBorderStyle TkxCustomEditStyle::DefaultPopupBorderStyle() const {
  return IsRootStyle() ? epbsDefault : BaseEditStyle()->PopupBorderStyle();
}

// --- Readers ---

TkxEditButtonStyle TkxCustomEditStyle::ButtonStyle() const {
  const TkxCustomEditStyle* s = FindEditValue(esvButtonStyle);
  return s != nullptr ? s->buttonStyle_ : DefaultButtonStyle();
}

TkxEditButtonTransparency TkxCustomEditStyle::ButtonTransparency() const {
  // After SetButtonTransparency(ebtAlways) on a focused style, bit 11 is on the base style only.
  // If no controller assigns it for the focused state, this finds nothing and the default fetches
  // ebtAlways from the base.
  const TkxCustomEditStyle* s = FindEditValue(esvButtonTransparency);
  return s != nullptr ? s->buttonTransparency_ : DefaultButtonTransparency();
}

bool TkxCustomEditStyle::Gradient() const {
  const TkxCustomEditStyle* s = FindEditValue(esvGradient);
  return s != nullptr ? s->gradient_ : DefaultGradient();
}

bool TkxCustomEditStyle::GradientButtons() const {
  const TkxCustomEditStyle* s = FindEditValue(esvGradientButtons);
  return s != nullptr ? s->gradientButtons_ : DefaultGradientButtons();
}

TkxEditGradientDirection TkxCustomEditStyle::GradientDirection() const {
  const TkxCustomEditStyle* s = FindEditValue(esvGradientDirection);
  return s != nullptr ? s->gradientDirection_ : DefaultGradientDirection();
}

TkxEditPopupBorderStyle TkxCustomEditStyle::PopupBorderStyle() const {
  const TkxCustomEditStyle* s = FindEditValue(esvPopupBorderStyle);
  return s != nullptr ? s->popupBorderStyle_ : DefaultPopupBorderStyle();
}

// --- Writers ---

template <class T>
void TkxCustomEditStyle::StoreEditValue(T& Field, const T& Value, Integer Index) {
  // Both tests are needed. gradient_ starts false, so SetGradient(false) on a fresh style changes
  // no field, yet it must set bit 14 to override a controller whose gradient is true.
  if (HasOwnBit(Index) && Field == Value) return;
  Field = Value;
  IncludeAssignedValue(Index);
  MarkChanged();
}

void TkxCustomEditStyle::SetButtonStyle(TkxEditButtonStyle Value) {
  // Stores on this style, not on the base, so each state can keep its own button style.
  StoreEditValue(buttonStyle_, Value, esvButtonStyle);
}

void TkxCustomEditStyle::SetButtonTransparency(TkxEditButtonTransparency Value) {
  // Setting this on any state style changes the base, and with it the states that fall back to it.
  TkxCustomEditStyle* base = BaseEditStyle();
  base->StoreEditValue(base->buttonTransparency_, Value, esvButtonTransparency);
}

void TkxCustomEditStyle::SetGradient(bool Value) {
  TkxCustomEditStyle* base = BaseEditStyle();
  base->StoreEditValue(base->gradient_, Value, esvGradient);
}

void TkxCustomEditStyle::SetGradientDirection(TkxEditGradientDirection Value) {
  // dirNone sorts below dirLeft, so it is turned away here before the field or its bit is touched.
  if (Value < dirLeft || Value > dirDown) return;
  TkxCustomEditStyle* base = BaseEditStyle();
  base->StoreEditValue(base->gradientDirection_, Value, esvGradientDirection);
}

void TkxCustomEditStyle::SetPopupBorderStyle(TkxEditPopupBorderStyle Value) {
  TkxCustomEditStyle* base = BaseEditStyle();
  base->StoreEditValue(base->popupBorderStyle_, Value, esvPopupBorderStyle);
}

void TkxCustomEditStyle::SetPopupCloseButton(bool Value) {
  TkxCustomEditStyle* base = BaseEditStyle();
  // This value has no assigned bit and is not looked up in a controller, so comparing the field is
  // enough.
  if (base->popupCloseButton_ == Value) return;
  base->popupCloseButton_ = Value;
  base->MarkChanged();
}

// --- TkxEditStyleController ---

TkxEditStyleController::TkxEditStyleController(TComponent* AOwner) : TkxStyleController(AOwner) { RecreateStyles(); }

TkxEditStyle* TkxEditStyleController::GetStyleForState(Byte AState) const {
  // The cast relies on GetContainerStyleClass, which makes TkxEditStyle objects. The base
  // constructor cannot see that override, hence the RecreateStyles call in this class's
  // constructor.
  return static_cast<TkxEditStyle*>(GetStyleOfState(AState));
}

// --- The default controller ---

TkxEditStyleController* GetDefaultEditStyleController() { return DefaultController().get(); }

const Unit kxEditStylesUnit = {"kxEditStyles",
                               [] {
                                 // The pointer is assigned only once construction has finished, so
                                 // GetDefaultEditStyleController still answers null while the
                                 // controller builds its own styles. It has no owner component;
                                 // the unique_ptr alone frees it.
                                 DefaultController() = std::make_unique<TkxEditStyleController>(nullptr);
                                 SetUnitDefaultStyleController(DefaultController().get());
                               },
                               [] {
                                 // Cleared first, so the container unit does not hold a pointer to
                                 // a freed controller.
                                 SetUnitDefaultStyleController(nullptr);
                                 DefaultController().reset();
                               }};
