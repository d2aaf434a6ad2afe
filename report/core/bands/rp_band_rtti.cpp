/*
 * Lets scripts look up, read, write and call the properties of bands by name. Descriptions with
 * properties of their own keep them in a static table: GetPropRec tells what a property is,
 * GetPropValue and SetPropValue reach the band through the entry's reader or writer, and a name
 * the table lacks goes on to the parent description. The component lists need an index, so they
 * stand outside the tables and run through GetParams and CallMethod. rpBandsRTTIUnit makes the
 * descriptions known to the scripting registry.
 */
#include "report/core/bands/rp_band_rtti.h"

#include <array>

#include "platform/classes/lists/tstrings.h"
#include "platform/core/strings/ansi_strings.h"
#include "report/core/bands/rp_band.h"
#include "report/core/bands/rp_custom_band.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/bands/rp_group_bands.h"
#include "report/core/bands/rp_page_bands.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/scripting/sc_property_table.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/bands/rp_component.h"
#include "report/core/bands/rp_stretchable.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/reports/rp_group.h"
#include "report/core/bands/rp_band_engine.h"

SC_IMPLEMENT_DESCRIPTION(TscTrpBandRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTrpCustomBandRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTrpPageBandRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTrpFooterBandRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTrpColumnFooterBandRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTrpReportBandRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTrpDetailBandRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTrpGroupBandRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTrpGroupHeaderBandRTTI)

namespace {

// Events are kept apart from the properties because their record is built from an event number,
// not from a reader and a writer.
constexpr TscEventEntry kBandEvents[] = {{"AfterPrint", kEventBandAfterPrint},
                                         {"BeforePrint", kEventBandBeforePrint},
                                         {"AfterGenerate", kEventBandAfterGenerate},
                                         {"BeforeGenerate", kEventBandBeforeGenerate}};

// An entry holds the script name, the type, the read-only mark, the reader and, where needed, the
// writer, the class and the enumeration type name. The mark and the writer are separate:
// CaptionIndex is marked read-only yet has a writer, while mmHeight is unmarked and has none. The
// class field takes the StaticClass function itself, not its result, so no class is asked for
// while the table is set up. Note that mmWidth answers GetPrintableWidth.
const TscPropEntry kBandEntries[] = {
    {"Caption", sdtString, false, ScRead<&TrpBand::Caption>, ScWrite<&TrpBand::SetCaption>},
    {"CaptionIndex", sdtInteger, true, ScRead<&TrpBand::CaptionIndex>, ScWrite<&TrpBand::SetCaptionIndex>},
    {"DrawPage", sdtBoolean, true, ScRead<&TrpBand::DrawPage>, ScWrite<&TrpBand::SetDrawPage>},
    {"Height", sdtSingle, false, ScRead<&TrpBand::Height>, ScWrite<&TrpBand::SetHeight>},
    {"Index", sdtInteger, true, ScRead<&TrpBand::Index>},
    {"LastBand", sdtBoolean, true, ScRead<&TrpBand::LastBand>},
    {"mmBottomOffset", sdtInteger, false, ScRead<&TrpBand::mmBottomOffset>},
    {"mmHeight", sdtInteger, false, ScRead<&TrpBand::mmHeight>},
    {"mmPrintPosition", sdtInteger, false, ScRead<&TrpBand::mmPrintPosition>},
    {"mmTop", sdtInteger, false, ScRead<&TrpBand::mmTop>},
    {"mmWidth", sdtInteger, false, ScRead<&TrpBand::GetPrintableWidth>},
    {"ObjectCount", sdtInteger, true, ScRead<&TrpBand::ObjectCount>},
    {"SaveCount", sdtInteger, true, ScRead<&TrpBand::SaveCount>},
    {"VariableCount", sdtInteger, true, ScRead<&TrpBand::VariableCount>},
    {"PrintHeight", sdtEnum, false, ScRead<&TrpBand::PrintHeight>, ScWrite<&TrpBand::SetPrintHeight>, nullptr,
     "TrpPrintHeightType"},
    {"Report", sdtClass, false, ScRead<&TrpBand::Report>, ScWrite<&TrpBand::SetReport>, &TrpCustomReport::StaticClass},
    {"Save", sdtBoolean, false, ScRead<&TrpBand::Save>, ScWrite<&TrpBand::SetSave>},
    {"Visible", sdtBoolean, false, ScRead<&TrpBand::Visible>, ScWrite<&TrpBand::SetVisible>},
    {"spHeight", sdtInteger, false, ScRead<&TrpBand::spHeight>, ScWrite<&TrpBand::SetspHeight>},
    {"spTop", sdtInteger, false, ScRead<&TrpBand::spTop>, ScWrite<&TrpBand::SetspTop>},
    {"spWidth", sdtInteger, false, ScRead<&TrpBand::spWidth>},
    {"Rank", sdtString, true, ScRead<&TrpBand::GetRank>},
    {"Units", sdtEnum, false, ScRead<&TrpBand::Units>, nullptr, nullptr, "TrpUnitType"},
};
constexpr TscPropTable kBandProps(kBandEntries);

// The array properties of the band: the component lists.
struct BandListEntry {
  // The script name also goes into the property record, so its spelling here is what a lookup
  // reports.
  const char* name;
  // The count and the item getter must belong to the same list, since the count goes with the
  // index into the call.
  Integer (TrpBand::*count)() const;
  TrpComponent* (TrpBand::*item)(Integer) const;
};
// A list added here is at once found by GetPropRec, GetParams and CallMethod, as all three search
// through FindBandList; GetPropList names its lists separately.
constexpr std::array<BandListEntry, 3> kBandLists = {{{"Objects", &TrpBand::ObjectCount, &TrpBand::Objects},
                                                      {"Saves", &TrpBand::SaveCount, &TrpBand::Saves},
                                                      {"Variables", &TrpBand::VariableCount, &TrpBand::Variables}}};

// Letter case is ignored, so "objects" finds "Objects". Null means the name is no list, and
// callers then try their other sources or the parent.
const BandListEntry* FindBandList(std::string_view Name) {
  for (const BandListEntry& entry : kBandLists)
    if (SameText(Name, entry.name)) return &entry;
  return nullptr;
}

// Every entry is marked read-only and has no writer, as these values are the working state of a
// running generation. CurrentObject and MaxStretchable carry a class, so a script knows which
// properties the answered object has.
const TscPropEntry kCustomBandEntries[] = {
    {"AllObjectsPrinted", sdtBoolean, true, ScRead<&TrpCustomBand::GetAllObjectsPrinted>},
    {"Generating", sdtBoolean, true, ScRead<&TrpCustomBand::GetGenerating>},
    {"GenerationComplete", sdtBoolean, true, ScRead<&TrpCustomBand::GetGenerationComplete>},
    {"OutOfSpace", sdtBoolean, true, ScRead<&TrpCustomBand::GetOutOfSpace>},
    {"OverFlow", sdtBoolean, true, ScRead<&TrpCustomBand::GetOverFlow>},
    {"PartialGeneration", sdtBoolean, true, ScRead<&TrpCustomBand::GetPartialGeneration>},
    {"PrintingSection", sdtBoolean, true, ScRead<&TrpCustomBand::GetPrintingSection>},
    {"PrintPositionBreak", sdtBoolean, true, ScRead<&TrpCustomBand::GetPrintPositionBreak>},
    {"Count", sdtInteger, true, ScRead<&TrpCustomBand::GetCount>},
    {"CurrentPosition", sdtInteger, true, ScRead<&TrpCustomBand::GetCurrentPosition>},
    {"CumulativeCurrentPosition", sdtInteger, true, ScRead<&TrpCustomBand::GetCumulativeCurrentPosition>},
    {"PageBottom", sdtInteger, true, ScRead<&TrpCustomBand::GetPageBottom>},
    {"PartialAdjustment", sdtInteger, true, ScRead<&TrpCustomBand::GetPartialAdjustment>},
    {"SpaceUsed", sdtInteger, true, ScRead<&TrpCustomBand::GetSpaceUsed>},
    {"StartingPosition", sdtInteger, true, ScRead<&TrpCustomBand::GetStartingPosition>},
    {"CurrentObject", sdtClass, true, ScRead<&TrpCustomBand::CurrentObject>, nullptr, &TrpComponent::StaticClass},
    {"MaxStretchable", sdtClass, true, ScRead<&TrpCustomBand::GetMaxStretchable>, nullptr,
     &TrpStretchable::StaticClass},
};
constexpr TscPropTable kCustomBandProps(kCustomBandEntries);

// The page, footer and column footer bands tell scripts that "PrintHeight" is read-only.
bool FixedPrintHeightRec(std::string_view Name, TscPropRec& Rec) {
  if (!SameText(Name, "PrintHeight")) return false;
  // Builds the record by hand with the read-only mark set, since the "PrintHeight" entry in
  // kBandEntries leaves it clear. The type name must stay the one used there.
  TscRTTI::EnumPropToRec("PrintHeight", "TrpPrintHeightType", true, Rec);
  return true;
}

const TscPropEntry kReportBandEntries[] = {
    {"NewPage", sdtBoolean, false, ScRead<&TrpReportBand::NewPage>, ScWrite<&TrpReportBand::SetNewPage>},
};
constexpr TscPropTable kReportBandProps(kReportBandEntries);

// The count lives in the band engine and not in the band, so a function stands in the table
// instead of a member getter.
void ReadBandsPerRecordCount(TrpDetailBand& Band, TscValue& Value) {
  Value.IntegerValue = Band.BandEngine() != nullptr ? Band.BandEngine()->RecordValue() : 0;
}

// PrintCount is read and written by TrpBand's own methods, but is listed only here, so the band
// description does not offer it to the other kinds.
const TscPropEntry kDetailBandEntries[] = {
    {"BandsPerRecord", sdtInteger, false, ScRead<&TrpDetailBand::BandsPerRecord>,
     ScWrite<&TrpDetailBand::SetBandsPerRecord>},
    {"BandsPerRecordCount", sdtInteger, true, ScReadBy<TrpDetailBand, ReadBandsPerRecordCount>},
    {"DataPipeline", sdtClass, false, ScRead<&TrpDetailBand::DataPipeline>, ScWrite<&TrpDetailBand::SetDataPipeline>,
     &TrpDataPipeline::StaticClass},
    {"PrintCount", sdtInteger, false, ScRead<&TrpBand::PrintCount>, ScWrite<&TrpBand::SetPrintCount>},
};
constexpr TscPropTable kDetailBandProps(kDetailBandEntries);

// Answers the default caption, not the caption set on the band. Without a group or a report the
// answer is an empty string, and GetDefaultCaption is not called.
void ReadGroupBandDescription(TrpGroupBand& Band, TscValue& Value) {
  Value.StringValue = Band.Group() != nullptr && Band.Report() != nullptr ? Band.GetDefaultCaption() : std::string();
}

// Group is the one entry here with a writer; the others only report on the band.
const TscPropEntry kGroupBandEntries[] = {
    {"Description", sdtString, true, ScReadBy<TrpGroupBand, ReadGroupBandDescription>},
    {"Generation", sdtBoolean, true, ScRead<&TrpGroupBand::Generation>},
    {"SaveGeneration", sdtBoolean, true, ScRead<&TrpGroupBand::SaveGeneration>},
    {"Group", sdtClass, false, ScRead<&TrpGroupBand::Group>, ScWrite<&TrpGroupBand::SetGroup>, &TrpGroup::StaticClass},
};
constexpr TscPropTable kGroupBandProps(kGroupBandEntries);

const TscPropEntry kGroupHeaderBandEntries[] = {
    {"AlreadyPageBreak", sdtBoolean, true, ScRead<&TrpGroupHeaderBand::AlreadyPageBreak>},
};
constexpr TscPropTable kGroupHeaderBandProps(kGroupHeaderBandEntries);

}  // namespace

// --- band ----------------------------------------------------------------------------------------

TClass TscTrpBandRTTI::RefClass() const { return TrpBand::StaticClass(); }

// The parent's names come first, then a selection of this description's own. A name left out can
// still be looked up: "Saves" is not added here, yet GetPropRec answers it.
void TscTrpBandRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  for (const char* name : {"Objects", "ObjectCount", "Report", "Variables", "VariableCount"}) AddPropName(Names, name);
}

bool TscTrpBandRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  // Lists are tried before the tables because they need an array record. The record gets the
  // table's spelling, whatever letter case the script used.
  if (const BandListEntry* list = FindBandList(Name)) {
    ArrayPropToRec(list->name, Rec);
    return true;
  }
  // The first source that knows the name fills Rec and ends the search: events, then properties,
  // then the parent description.
  return EventEntryToRec(*this, kBandEvents, Name, Rec) || kBandProps.ToRec(Name, Rec) ||
         inherited::GetPropRec(Class, Name, Rec);
}

bool TscTrpBandRTTI::CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params, Byte Flag) const {
  auto* band = dynamic_cast<TrpBand*>(Object);
  const BandListEntry* list = FindBandList(MethodName);
  // Both an object that is no band and a method name that is no list go to the parent, so below
  // this line both pointers are valid.
  if (band == nullptr || list == nullptr) return inherited::CallMethod(Object, MethodName, Params, Flag);
  // The count is read at the time of the call, so it matches the list as it stands then. The
  // getter runs through the member pointers of the entry found, which lets one line serve all
  // three lists.
  ScIndexedCall<TObject*>(Params, (band->*list->count)(), [&](Integer Index) { return (band->*list->item)(Index); });
  return true;
}

// Must agree with CallMethod: the same names are accepted, and the declared result class is the
// TrpComponent that the item getters return.
std::unique_ptr<TscParamList> TscTrpBandRTTI::GetParams(std::string_view MethodName) const {
  if (FindBandList(MethodName) == nullptr) return inherited::GetParams(MethodName);
  return ScIndexedParams(sdtClass, TrpComponent::StaticClass());
}

bool TscTrpBandRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  return kBandProps.Read(Object, Name, Value) || inherited::GetPropValue(Object, Name, Value);
}

// Writing takes the same path as reading: the table first, then the parent for names it does not
// handle.
bool TscTrpBandRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  return kBandProps.Write(Object, Name, Value) || inherited::SetPropValue(Object, Name, Value);
}

// --- custom band ---------------------------------------------------------------------------------

TClass TscTrpCustomBandRTTI::RefClass() const { return TrpCustomBand::StaticClass(); }

// Adds only two of the state properties to the list; the others, such as "PageBottom", are still
// found by GetPropRec.
void TscTrpCustomBandRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  for (const char* name : {"Count", "OverFlow"}) AddPropName(Names, name);
}

bool TscTrpCustomBandRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  return kCustomBandProps.ToRec(Name, Rec) || inherited::GetPropRec(Class, Name, Rec);
}

// There is no matching SetPropValue, since the table has no writers; a write to a custom band goes
// directly to the band description, where "Height" and the like are handled.
bool TscTrpCustomBandRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  return kCustomBandProps.Read(Object, Name, Value) || inherited::GetPropValue(Object, Name, Value);
}

// --- band kinds ----------------------------------------------------------------------------------

TClass TscTrpPageBandRTTI::RefClass() const { return TrpPageBand::StaticClass(); }

bool TscTrpPageBandRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  // Must run before the inherited lookup, which would find the band's own "PrintHeight" entry and
  // answer it without the read-only mark.
  return FixedPrintHeightRec(Name, Rec) || inherited::GetPropRec(Class, Name, Rec);
}

TClass TscTrpFooterBandRTTI::RefClass() const { return TrpFooterBand::StaticClass(); }

bool TscTrpFooterBandRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  return FixedPrintHeightRec(Name, Rec) || inherited::GetPropRec(Class, Name, Rec);
}

TClass TscTrpColumnFooterBandRTTI::RefClass() const { return TrpColumnFooterBand::StaticClass(); }

bool TscTrpColumnFooterBandRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  // The column footer description descends from the custom band's, not from the page band's, so it
  // needs this check of its own.
  return FixedPrintHeightRec(Name, Rec) || inherited::GetPropRec(Class, Name, Rec);
}

TClass TscTrpReportBandRTTI::RefClass() const { return TrpReportBand::StaticClass(); }

bool TscTrpReportBandRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  // Reading, writing and looking up "NewPage" all go through kReportBandProps, so the three
  // methods cannot disagree about the name.
  return kReportBandProps.ToRec(Name, Rec) || inherited::GetPropRec(Class, Name, Rec);
}

bool TscTrpReportBandRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  return kReportBandProps.Read(Object, Name, Value) || inherited::GetPropValue(Object, Name, Value);
}

bool TscTrpReportBandRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  return kReportBandProps.Write(Object, Name, Value) || inherited::SetPropValue(Object, Name, Value);
}

TClass TscTrpDetailBandRTTI::RefClass() const { return TrpDetailBand::StaticClass(); }

void TscTrpDetailBandRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  // The inherited list already holds the names of the band and custom band descriptions; this adds
  // the one detail band name.
  AddPropName(Names, "BandsPerRecordCount");
}

bool TscTrpDetailBandRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  return kDetailBandProps.ToRec(Name, Rec) || inherited::GetPropRec(Class, Name, Rec);
}

bool TscTrpDetailBandRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  // For example, "BandsPerRecord" is answered by this table at once, while "Height" misses here
  // and in kCustomBandProps and is read by kBandProps two levels up.
  return kDetailBandProps.Read(Object, Name, Value) || inherited::GetPropValue(Object, Name, Value);
}

bool TscTrpDetailBandRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  // For example, writing "DataPipeline" ends here, while "Visible" passes through to the band
  // description, as the custom band has no write step of its own.
  return kDetailBandProps.Write(Object, Name, Value) || inherited::SetPropValue(Object, Name, Value);
}

TClass TscTrpGroupBandRTTI::RefClass() const { return TrpGroupBand::StaticClass(); }

void TscTrpGroupBandRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  AddPropName(Names, "Group");
}

bool TscTrpGroupBandRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  // "Description" and "Group" are found here for group headers and group footers alike, because
  // both share the group band description unless a closer one exists.
  return kGroupBandProps.ToRec(Name, Rec) || inherited::GetPropRec(Class, Name, Rec);
}

bool TscTrpGroupBandRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  return kGroupBandProps.Read(Object, Name, Value) || inherited::GetPropValue(Object, Name, Value);
}

bool TscTrpGroupBandRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  // A write to "Group" on a group header band also arrives here, as the header's description does
  // not override SetPropValue.
  return kGroupBandProps.Write(Object, Name, Value) || inherited::SetPropValue(Object, Name, Value);
}

TClass TscTrpGroupHeaderBandRTTI::RefClass() const { return TrpGroupHeaderBand::StaticClass(); }

void TscTrpGroupHeaderBandRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  AddPropName(Names, "AlreadyPageBreak");
}

bool TscTrpGroupHeaderBandRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  // Only "AlreadyPageBreak" is answered here; "Group" goes one level up, and "Count" two.
  return kGroupHeaderBandProps.ToRec(Name, Rec) || inherited::GetPropRec(Class, Name, Rec);
}

bool TscTrpGroupHeaderBandRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  return kGroupHeaderBandProps.Read(Object, Name, Value) || inherited::GetPropValue(Object, Name, Value);
}

namespace {

// Each parent stands before its descendants. A new description must be added here too, or this
// unit will not register it.
TscRTTIClass const kBandDescriptions[] = {
    &TscTrpBandRTTI::Class(),       &TscTrpCustomBandRTTI::Class(),       &TscTrpPageBandRTTI::Class(),
    &TscTrpFooterBandRTTI::Class(), &TscTrpColumnFooterBandRTTI::Class(), &TscTrpReportBandRTTI::Class(),
    &TscTrpDetailBandRTTI::Class(), &TscTrpGroupBandRTTI::Class(),        &TscTrpGroupHeaderBandRTTI::Class()};

}  // namespace

const Unit rpBandsRTTIUnit = {"rpBandsRTTI",
                              [] {
                                for (TscRTTIClass description : kBandDescriptions) RegisterRTTIClass(description);
                              },
                              [] {
                                // Takes the descriptions out in the order they were put in, from
                                // the same array, so that start-up and exit cover the same set.
                                for (TscRTTIClass description : kBandDescriptions) UnregisterRTTIClass(description);
                              }};
