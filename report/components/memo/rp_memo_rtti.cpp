/*
 * Answers property and event queries about the memos from static tables, and enters both memo
 * classes in the registries at start-up. A lookup tries the class's own table and falls to the
 * inherited description when the name is not there, so a name asked of a data memo can pass
 * through the data memo's tables, then the custom memo's, then the stretchable's. GetPropRec,
 * GetPropValue and SetPropValue share one table per class, so a single entry serves the type, the
 * read and the write. The unit's second function undoes at exit what its first one registered.
 */
#include "report/components/memo/rp_memo_rtti.h"

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/lists/tstrings.h"
#include "report/components/memo/rp_memo.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/scripting/sc_property_table.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/printables/rp_component_registry.h"

SC_IMPLEMENT_DESCRIPTION(TscTrpCustomMemoRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTrpDBMemoRTTI)

namespace {

constexpr Integer kMemoToolbarPosition = 1;
constexpr Integer kMemoHintMessage = 175;
constexpr Integer kDBMemoHintMessage = 166;

// The flag after the type is true for the entries that have no setter, and an sdtClass entry also
// ends with its class accessor; a new entry must keep both rules. GetLines and SetLines are
// virtual, so a call through these pointers reaches an override such as TrpMemo's SetLines.
const TscPropEntry kCustomMemoEntries[] = {
    {"CharWrap", sdtBoolean, false, ScRead<&TrpCustomMemo::CharWrap>, ScWrite<&TrpCustomMemo::SetCharWrap>},
    {"Color", sdtInteger, false, ScRead<&TrpCustomMemo::Color>, ScWrite<&TrpCustomMemo::SetColor>},
    {"Leading", sdtSingle, false, ScRead<&TrpCustomMemo::GetLeading>, ScWrite<&TrpCustomMemo::SetLeading>},
    {"Lines", sdtClass, false, ScRead<&TrpCustomMemo::GetLines>, ScWrite<&TrpCustomMemo::SetLines>,
     &TStrings::StaticClass},
    {"MemoStream", sdtClass, true, ScRead<&TrpCustomMemo::GetMemoStream>, nullptr, &TMemoryStream::StaticClass},
    {"mmLeading", sdtInteger, true, ScRead<&TrpCustomMemo::mmLeading>},
    {"PrintLines", sdtClass, true, ScRead<&TrpCustomMemo::GetPrintLines>, nullptr, &TStrings::StaticClass},
    {"spLeading", sdtInteger, true, ScRead<&TrpCustomMemo::spLeading>},
    {"TabStopPositions", sdtClass, false, ScRead<&TrpCustomMemo::GetTabStopPositions>,
     ScWrite<&TrpCustomMemo::SetTabStopPositions>, &TStrings::StaticClass},
};
constexpr TscPropTable kCustomMemoProps(kCustomMemoEntries);

const TscPropEntry kDBMemoEntries[] = {
    {"AutoDisplay", sdtBoolean, false, ScRead<&TrpDBMemo::AutoDisplay>, ScWrite<&TrpDBMemo::SetAutoDisplay>},
};
constexpr TscPropTable kDBMemoProps(kDBMemoEntries);

constexpr TscEventEntry kDBMemoEvents[] = {{"OnGetMemo", kEventGetMemo, true}};

}  // namespace

// --- TscTrpCustomMemoRTTI ------------------------------------------------------------------------

TClass TscTrpCustomMemoRTTI::RefClass() const { return TrpCustomMemo::StaticClass(); }

void TscTrpCustomMemoRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  // Text has no entry in kCustomMemoEntries, so a lookup of this name falls through to the
  // inherited description.
  AddPropName(Names, "Text");
}

bool TscTrpCustomMemoRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  // The own table is asked first, so an entry here hides an inherited one of the same name. The
  // result is false when neither side knows the name.
  return kCustomMemoProps.ToRec(Name, Rec) || inherited::GetPropRec(Class, Name, Rec);
}

bool TscTrpCustomMemoRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  return kCustomMemoProps.Read(Object, Name, Value) || inherited::GetPropValue(Object, Name, Value);
}

bool TscTrpCustomMemoRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  return kCustomMemoProps.Write(Object, Name, Value) || inherited::SetPropValue(Object, Name, Value);
}

// --- TscTrpDBMemoRTTI ----------------------------------------------------------------------------

TClass TscTrpDBMemoRTTI::RefClass() const { return TrpDBMemo::StaticClass(); }

void TscTrpDBMemoRTTI::GetEventList(TClass Class, TStrings* Names) const {
  inherited::GetEventList(Class, Names);
  AddPropName(Names, "OnGetMemo");
}

bool TscTrpDBMemoRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  // Three steps, the first match wins: "OnGetMemo" is found among the events, "AutoDisplay" among
  // the properties, and "Leading" goes up to the custom memo's table.
  return EventEntryToRec(*this, kDBMemoEvents, Name, Rec) || kDBMemoProps.ToRec(Name, Rec) ||
         inherited::GetPropRec(Class, Name, Rec);
}

std::unique_ptr<TscParamList> TscTrpDBMemoRTTI::GetParams(std::string_view MethodName) const {
  if (!ScNameIn(MethodName, {"OnGetMemo"})) return inherited::GetParams(MethodName);
  auto params = std::make_unique<TscParamList>();
  // A handler gets one argument, an object described as TStrings. The caller owns the returned
  // list.
  params->AddParam("Lines", sdtClass, TStrings::StaticClass());
  return params;
}

bool TscTrpDBMemoRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  return kDBMemoProps.Read(Object, Name, Value) || inherited::GetPropValue(Object, Name, Value);
}

bool TscTrpDBMemoRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  return kDBMemoProps.Write(Object, Name, Value) || inherited::SetPropValue(Object, Name, Value);
}

// --- start-up ------------------------------------------------------------------------------------

const Unit rpMemoUnit = {"rpMemo",
                         [] {
                           RegisterClasses({TrpMemo::StaticClass(), TrpDBMemo::StaticClass()});
                           RegisterReportComponent(TrpMemo::StaticClass(), "Standard Components",
                                                   kMemoToolbarPosition, kMemoHintMessage, {}, 0);
                           RegisterReportComponent(TrpDBMemo::StaticClass(), "Data Components",
                                                   kMemoToolbarPosition, kDBMemoHintMessage, {}, 0);
                           // TrpMemo gets no description of its own here; the shared one is tied
                           // to TrpCustomMemo through RefClass.
                           RegisterRTTIClass(&TscTrpCustomMemoRTTI::Class());
                           RegisterRTTIClass(&TscTrpDBMemoRTTI::Class());
                         },
                         [] {
                           // The descriptions go in the reverse order of their registration, the
                           // derived one before the one it inherits from.
                           UnregisterRTTIClass(&TscTrpDBMemoRTTI::Class());
                           UnregisterRTTIClass(&TscTrpCustomMemoRTTI::Class());
                           UnregisterReportComponent(TrpDBMemo::StaticClass());
                           UnregisterReportComponent(TrpMemo::StaticClass());
                           UnRegisterClasses({TrpMemo::StaticClass(), TrpDBMemo::StaticClass()});
                         }};
