/*
 * Lets scripts look up, read and write the properties of printables, components and stretchables
 * by name, and call two methods that change a component's stacking order. Static tables tie each
 * name to a typed getter and, where a write is allowed, a setter. GetPropRec describes a name,
 * while GetPropValue and SetPropValue go through the same table. Whatever a class does not claim
 * passes to its inherited description, from stretchable to component to printable and on to the
 * cacheable. The unit at the end registers the three descriptions and takes them out again.
 */
#include "report/core/bands/rp_printable_rtti.h"

#include "platform/classes/lists/tstrings.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/ui/graphics/font.h"
#include "report/core/bands/rp_band.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/scripting/sc_property_table.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/bands/rp_component.h"
#include "report/core/bands/rp_stretchable.h"
#include "report/core/reports/rp_group.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/printables/rp_font.h"

SC_IMPLEMENT_DESCRIPTION(TscTrpPrintableRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTrpComponentRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTrpStretchableRTTI)

namespace {

// The third value is true for just the two events that GetParams gives a parameter list; OnPrint
// leaves it out. An event with parameters therefore needs both a row here and its name in
// GetParams.
constexpr TscEventEntry kPrintableEvents[] = {{"OnPrint", kEventPrint},
                                              {"OnDrawCommandCreate", kEventDrawCommandCreate, true},
                                              {"OnDrawCommandClick", kEventDrawCommandClick, true}};

// A row gives the script name, the value type, the read-only flag, the getter, the setter, and
// then the class of an object value or the type name of an enumeration. In this table a row marked
// true has no setter. The position can be written as Left in Units or as spLeft, while mmLeft only
// reports the result. Classes are given as the address of StaticClass, so no class function runs
// while the table is being initialised.
const TscPropEntry kPrintableEntries[] = {
    {"Alignment", sdtEnum, false, ScRead<&TrpPrintable::Alignment>, ScWrite<&TrpPrintable::SetAlignment>, nullptr,
     "TAlignment"},
    {"AutoSize", sdtBoolean, false, ScRead<&TrpPrintable::AutoSize>, ScWrite<&TrpPrintable::SetAutoSize>},
    {"Caption", sdtString, false, ScRead<&TrpPrintable::GetCaption>, ScWrite<&TrpPrintable::SetCaption>},
    {"DataField", sdtString, false, ScRead<&TrpPrintable::DataField>, ScWrite<&TrpPrintable::SetDataField>},
    {"DataPipeline", sdtClass, false, ScRead<&TrpPrintable::GetDataPipeline>, ScWrite<&TrpPrintable::SetDataPipeline>,
     &TrpDataPipeline::StaticClass},
    {"DefaultPropHint", sdtString, true, ScRead<&TrpPrintable::GetDefaultPropHint>},
    {"DefaultPropName", sdtString, true, ScRead<&TrpPrintable::DefaultPropName>},
    {"DefaultPropEditType", sdtEnum, true, ScRead<&TrpPrintable::DefaultPropEditType>, nullptr, nullptr,
     "TrpPropEditType"},
    {"Description", sdtString, true, ScRead<&TrpPrintable::GetDescription>},
    {"DrawComponent", sdtBoolean, true, ScRead<&TrpPrintable::DrawComponent>},
    {"GenerationComplete", sdtBoolean, true, ScRead<&TrpPrintable::GenerationComplete>},
    {"LookupPipeline", sdtBoolean, true, ScRead<&TrpPrintable::LookupPipeline>},
    {"OutOfSpace", sdtBoolean, true, ScRead<&TrpPrintable::OutOfSpace>},
    {"OverFlow", sdtBoolean, true, ScRead<&TrpPrintable::OverFlow>},
    {"ResetOnCompute", sdtBoolean, true, ScRead<&TrpPrintable::ResetOnCompute>},
    {"Font", sdtClass, false, ScRead<&TrpPrintable::Font>, ScWrite<&TrpPrintable::SetFont>, &TFont::StaticClass},
    {"Height", sdtSingle, false, ScRead<&TrpPrintable::Height>, ScWrite<&TrpPrintable::SetHeight>},
    {"Left", sdtSingle, false, ScRead<&TrpPrintable::Left>, ScWrite<&TrpPrintable::SetLeft>},
    {"Top", sdtSingle, false, ScRead<&TrpPrintable::Top>, ScWrite<&TrpPrintable::SetTop>},
    {"Width", sdtSingle, false, ScRead<&TrpPrintable::Width>, ScWrite<&TrpPrintable::SetWidth>},
    {"mmHeight", sdtInteger, true, ScRead<&TrpPrintable::mmHeight>},
    {"mmLeft", sdtInteger, true, ScRead<&TrpPrintable::mmLeft>},
    {"mmTop", sdtInteger, true, ScRead<&TrpPrintable::mmTop>},
    {"mmWidth", sdtInteger, true, ScRead<&TrpPrintable::mmWidth>},
    {"SpaceUsed", sdtInteger, true, ScRead<&TrpPrintable::SpaceUsed>},
    {"ZOrder", sdtInteger, true, ScRead<&TrpPrintable::ZOrder>},
    {"ParentHeight", sdtBoolean, false, ScRead<&TrpPrintable::ParentHeight>, ScWrite<&TrpPrintable::SetParentHeight>},
    {"ParentWidth", sdtBoolean, false, ScRead<&TrpPrintable::ParentWidth>, ScWrite<&TrpPrintable::SetParentWidth>},
    {"ReprintOnOverFlow", sdtBoolean, false, ScRead<&TrpPrintable::ReprintOnOverFlow>,
     ScWrite<&TrpPrintable::SetReprintOnOverFlow>},
    {"StretchWithParent", sdtBoolean, false, ScRead<&TrpPrintable::StretchWithParent>,
     ScWrite<&TrpPrintable::SetStretchWithParent>},
    {"Visible", sdtBoolean, false, ScRead<&TrpPrintable::Visible>, ScWrite<&TrpPrintable::SetVisible>},
    {"WordWrap", sdtBoolean, false, ScRead<&TrpPrintable::WordWrap>, ScWrite<&TrpPrintable::SetWordWrap>},
    {"ShiftWithParent", sdtBoolean, false, ScRead<&TrpPrintable::GetShiftWithParent>,
     ScWrite<&TrpPrintable::SetShiftWithParent>},
    {"spHeight", sdtInteger, false, ScRead<&TrpPrintable::spHeight>, ScWrite<&TrpPrintable::SetspHeight>},
    {"spLeft", sdtInteger, false, ScRead<&TrpPrintable::spLeft>, ScWrite<&TrpPrintable::SetspLeft>},
    {"spTop", sdtInteger, false, ScRead<&TrpPrintable::spTop>, ScWrite<&TrpPrintable::SetspTop>},
    {"spWidth", sdtInteger, false, ScRead<&TrpPrintable::spWidth>, ScWrite<&TrpPrintable::SetspWidth>},
    {"Text", sdtString, false, ScRead<&TrpPrintable::GetText>, ScWrite<&TrpPrintable::SetText>},
    {"Units", sdtEnum, false, ScRead<&TrpPrintable::Units>, ScWrite<&TrpPrintable::SetUnits>, nullptr, "TrpUnitType"},
};
// Wraps the rows for the lookups below. A new property needs only a row in the array to be
// described, read and written.
constexpr TscPropTable kPrintableProps(kPrintableEntries);

// The anchor properties: True when Anchors is exactly the combination; a write sets it.
template <TrpAnchorType... Anchors>
void ReadAnchorsAre(TrpComponent& Component, TscValue& Value) {
  // The whole set is compared, not one member. With anchors [atLeft, atTop], AnchorLeftTop reads
  // True while AnchorLeft and AnchorTop both read False. At most one of the nine properties is
  // True at a time, and a set such as [atLeft, atRight] makes none of them True.
  Value.BooleanValue = Component.Anchors() == TrpAnchors{Anchors...};
}
template <TrpAnchorType... Anchors>
void WriteAnchorsTo(TrpComponent& Component, const TscValue& /*Value*/) {
  // The set replaces the old one instead of being added to it, and the written value plays no
  // part. Writing False to AnchorTop sets [atTop] just as True does, and writing AnchorLeft and
  // then AnchorTop ends with [atTop], not with both.
  Component.SetAnchors(TrpAnchors{Anchors...});
}
// Adapts the typed function above to the reader form the table stores. Each combination is fixed
// at compile time as its own instance, so a row needs no extra data; the empty list used by
// AnchorNone stands for the empty set.
template <TrpAnchorType... Anchors>
constexpr TscPropReader kReadComponentAnchors = ScReadBy<TrpComponent, ReadAnchorsAre<Anchors...>>;
// The writer that pairs with kReadComponentAnchors. Both must be given the same anchors in a row,
// or a property would read back a different combination from the one it sets.
template <TrpAnchorType... Anchors>
constexpr TscPropWriter kWriteComponentAnchors = ScWriteBy<TrpComponent, WriteAnchorsTo<Anchors...>>;

// The names of the anchor rows matter beyond lookup: GetPropList picks its rows by the prefix
// "Anchor", so a new combination is listed without further work, and an unrelated property whose
// name starts that way would be listed too. NextSibling and Parent are read-only, so a script can
// follow these links but cannot change them here.
const TscPropEntry kComponentEntries[] = {
    {"Band", sdtClass, false, ScRead<&TrpComponent::Band>, ScWrite<&TrpComponent::SetBand>, &TrpBand::StaticClass},
    {"BandType", sdtEnum, true, ScRead<&TrpComponent::BandType>, nullptr, nullptr, "TrpBandType"},
    {"Index", sdtInteger, true, ScRead<&TrpComponent::Index>},
    {"NextSibling", sdtClass, true, ScRead<&TrpComponent::GetNextSibling>, nullptr, &TrpComponent::StaticClass},
    {"ParentIndex", sdtInteger, true, ScRead<&TrpComponent::ParentIndex>},
    {"GroupNo", sdtInteger, true, ScRead<&TrpComponent::GroupNo>},
    {"Parent", sdtClass, true, ScRead<&TrpComponent::GetParent>, nullptr, &TComponent::StaticClass},
    {"ParentDataPipeline", sdtBoolean, false, ScRead<&TrpComponent::ParentDataPipeline>,
     ScWrite<&TrpComponent::SetParentDataPipeline>},
    {"Region", sdtClass, false, ScRead<&TrpComponent::Region>, ScWrite<&TrpComponent::SetRegion>,
     &TrpComponent::StaticClass},
    {"ResetGroup", sdtClass, true, ScRead<&TrpComponent::ResetGroup>, ScWrite<&TrpComponent::SetResetGroup>,
     &TrpGroup::StaticClass},
    {"AnchorNone", sdtBoolean, false, kReadComponentAnchors<>, kWriteComponentAnchors<>},
    {"AnchorLeft", sdtBoolean, false, kReadComponentAnchors<atLeft>, kWriteComponentAnchors<atLeft>},
    {"AnchorTop", sdtBoolean, false, kReadComponentAnchors<atTop>, kWriteComponentAnchors<atTop>},
    {"AnchorRight", sdtBoolean, false, kReadComponentAnchors<atRight>, kWriteComponentAnchors<atRight>},
    {"AnchorBottom", sdtBoolean, false, kReadComponentAnchors<atBottom>, kWriteComponentAnchors<atBottom>},
    {"AnchorLeftTop", sdtBoolean, false, kReadComponentAnchors<atLeft, atTop>, kWriteComponentAnchors<atLeft, atTop>},
    {"AnchorRightTop", sdtBoolean, false, kReadComponentAnchors<atRight, atTop>,
     kWriteComponentAnchors<atRight, atTop>},
    {"AnchorLeftBottom", sdtBoolean, false, kReadComponentAnchors<atLeft, atBottom>,
     kWriteComponentAnchors<atLeft, atBottom>},
    {"AnchorRightBottom", sdtBoolean, false, kReadComponentAnchors<atRight, atBottom>,
     kWriteComponentAnchors<atRight, atBottom>},
};
// Must follow kComponentEntries, from which it is built at compile time.
constexpr TscPropTable kComponentProps(kComponentEntries);

// Only KeepTogether, ShiftRelativeTo and Stretch can be written; the rest report the state of the
// generation. The accessors of ShiftRelativeTo do more than copy a pointer: reading it clears a
// link whose target has left the band, and writing a target that is refused raises
// EInvalidPropertyError. Writing Stretch runs SetStretch, which may also change anchors, the
// region and the band's height mode.
const TscPropEntry kStretchableEntries[] = {
    {"CurrentPosition", sdtInteger, true, ScRead<&TrpStretchable::CurrentPosition>},
    {"mmBottomOffset", sdtInteger, true, ScRead<&TrpStretchable::mmBottomOffset>},
    {"mmOverFlowOffset", sdtInteger, true, ScRead<&TrpStretchable::mmOverFlowOffset>},
    {"mmStopPosition", sdtInteger, true, ScRead<&TrpStretchable::mmStopPosition>},
    {"PageBottom", sdtInteger, true, ScRead<&TrpStretchable::PageBottom>},
    {"PartialAdjustment", sdtInteger, true, ScRead<&TrpStretchable::PartialAdjustment>},
    {"ShifterCount", sdtInteger, true, ScRead<&TrpStretchable::ShifterCount>},
    {"KeepTogether", sdtBoolean, false, ScRead<&TrpStretchable::KeepTogether>,
     ScWrite<&TrpStretchable::SetKeepTogether>},
    {"KeptTogether", sdtBoolean, true, ScRead<&TrpStretchable::KeptTogether>},
    {"PartialGeneration", sdtBoolean, true, ScRead<&TrpStretchable::PartialGeneration>},
    {"ShiftRelativeTo", sdtClass, false, ScRead<&TrpStretchable::GetShiftRelativeTo>,
     ScWrite<&TrpStretchable::SetShiftRelativeTo>, &TrpStretchable::StaticClass},
    {"Stretch", sdtBoolean, false, ScRead<&TrpStretchable::Stretch>, ScWrite<&TrpStretchable::SetStretch>},
};
constexpr TscPropTable kStretchableProps(kStretchableEntries);

}  // namespace

// --- printable -----------------------------------------------------------------------------------

TClass TscTrpPrintableRTTI::RefClass() const { return TrpPrintable::StaticClass(); }

// Hands the caller a new list that it owns.
std::unique_ptr<TscParamList> TscTrpPrintableRTTI::GetParams(std::string_view MethodName) const {
  // OnPrint is not named here, so a query for it goes to the inherited description like that of
  // any other method.
  if (!ScNameIn(MethodName, {"OnDrawCommandCreate", "OnDrawCommandClick"})) return inherited::GetParams(MethodName);
  auto params = std::make_unique<TscParamList>();
  // Both events share this one parameter, declared with the class TrpDrawCommand so that the
  // script side knows what kind of object it receives.
  params->AddParam("aDrawCommand", sdtClass, TrpDrawCommand::StaticClass());
  return params;
}

// The first source that knows the name fills Rec and ends the search, so an event or property of
// this class hides an inherited one of the same name. False means that nobody in the chain knows
// the name.
bool TscTrpPrintableRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  return EventEntryToRec(*this, kPrintableEvents, Name, Rec) || kPrintableProps.ToRec(Name, Rec) ||
         inherited::GetPropRec(Class, Name, Rec);
}

// Events are not looked up here; their names go straight on to the inherited description.
bool TscTrpPrintableRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  return kPrintableProps.Read(Object, Name, Value) || inherited::GetPropValue(Object, Name, Value);
}

// A write reaches the printable through its public setter, so the setter's own checks and side
// effects apply to scripts as well.
bool TscTrpPrintableRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  return kPrintableProps.Write(Object, Name, Value) || inherited::SetPropValue(Object, Name, Value);
}

// --- component -----------------------------------------------------------------------------------

TClass TscTrpComponentRTTI::RefClass() const { return TrpComponent::StaticClass(); }

// The inherited names come first and this class adds to them. The list is narrower than what
// GetPropRec resolves: Region and ParentIndex, for example, are found by name but are not added
// here.
void TscTrpComponentRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  AddPropName(Names, "Band");
  // Walks the table instead of repeating the nine names, so the list and the lookup cannot drift
  // apart.
  for (const TscPropEntry& entry : kComponentEntries)
    if (std::string_view(entry.Name).starts_with("Anchor")) AddPropName(Names, entry.Name);
  // The same two names are spelled out in GetPropRec and CallMethod; a further method has to be
  // added in all three places.
  for (const char* name : {"BringToFront", "SendToBack"}) AddMethodName(Names, name);
}

bool TscTrpComponentRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  // The methods are tested before the property table, because they have no row in it.
  if (ScNameIn(Name, {"BringToFront", "SendToBack"})) {
    // Past the test above only two names are possible, so whatever is not BringToFront must be
    // SendToBack. The record gets the spelling written here, not the one in the script:
    // "bringtofront" compares equal under SameText and is recorded as "BringToFront".
    MethodToRec(SameText(Name, "BringToFront") ? "BringToFront" : "SendToBack", false, Rec);
    return true;
  }
  return kComponentProps.ToRec(Name, Rec) || inherited::GetPropRec(Class, Name, Rec);
}

// Returns true only when a method was run here or by the inherited description. Neither method
// handled here looks at Params or Flag.
bool TscTrpComponentRTTI::CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params,
                                     Byte Flag) const {
  // The cast gives null for a null object and for one of another class. Both cases fall through to
  // the inherited call instead of being dereferenced.
  auto* component = dynamic_cast<TrpComponent*>(Object);
  if (component != nullptr && SameText(MethodName, "BringToFront")) component->BringToFront();
  else if (component != nullptr && SameText(MethodName, "SendToBack")) component->SendToBack();
  else return inherited::CallMethod(Object, MethodName, Params, Flag);
  return true;
}

// The table is asked first, then the printable's description through the inherited call.
bool TscTrpComponentRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  return kComponentProps.Read(Object, Name, Value) || inherited::GetPropValue(Object, Name, Value);
}

bool TscTrpComponentRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  return kComponentProps.Write(Object, Name, Value) || inherited::SetPropValue(Object, Name, Value);
}

// --- stretchable ---------------------------------------------------------------------------------

TClass TscTrpStretchableRTTI::RefClass() const { return TrpStretchable::StaticClass(); }

// Adds no methods or events of its own; those of the component and the printable are found through
// the inherited call.
bool TscTrpStretchableRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  return kStretchableProps.ToRec(Name, Rec) || inherited::GetPropRec(Class, Name, Rec);
}

// A miss climbs one class at a time. Reading "Caption" of a stretchable fails in kStretchableProps
// and in kComponentProps and is answered by kPrintableProps.
bool TscTrpStretchableRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  return kStretchableProps.Read(Object, Name, Value) || inherited::GetPropValue(Object, Name, Value);
}

// Follows the same path as the read, so "Width" written on a stretchable ends in the printable's
// SetWidth.
bool TscTrpStretchableRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  return kStretchableProps.Write(Object, Name, Value) || inherited::SetPropValue(Object, Name, Value);
}

// The first function runs when the unit starts and the second when it ends.
const Unit rpPrintableRTTIUnit = {"rpPrintableRTTI",
                                  [] {
                                    // Base descriptions go in before those derived from them.
                                    RegisterRTTIClass(&TscTrpPrintableRTTI::Class());
                                    RegisterRTTIClass(&TscTrpComponentRTTI::Class());
                                    RegisterRTTIClass(&TscTrpStretchableRTTI::Class());
                                  },
                                  [] {
                                    // Removal runs in the reverse order, so no derived description
                                    // stays registered after its base.
                                    UnregisterRTTIClass(&TscTrpStretchableRTTI::Class());
                                    UnregisterRTTIClass(&TscTrpComponentRTTI::Class());
                                    UnregisterRTTIClass(&TscTrpPrintableRTTI::Class());
                                  }};
