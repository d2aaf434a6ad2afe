/*
 * Lets scripts look up, read and write the properties of the graphic and image components by name,
 * and registers those components at start-up. Each description has a table of entries that the
 * record lookup, the read and the write all consult, so one row keeps the three in step. A name
 * the table does not hold passes to the parent description, which tries its own table, so a
 * derived entry comes before a parent's of the same name. The unit at the end registers classes,
 * palette places and descriptions, and takes the three groups back in reverse at exit.
 */
#include "report/components/graphics/rp_graphics_rtti.h"

#include <vector>

#include "platform/classes/type_info/class_registry.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/pen.h"
#include "platform/ui/pictures/picture.h"
#include "report/components/graphics/rp_graphics.h"
#include "report/components/graphics/rp_images.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/scripting/sc_property_table.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/printables/rp_component_registry.h"

SC_IMPLEMENT_DESCRIPTION(TscTrpCustomGraphicRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTrpShapeRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTrpLineRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTrpCustomImageRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTrpDBImageRTTI)

namespace {

// Brush and Pen hand out the component's own objects while their setters copy the assigned one, so
// a script's assignment does not swap the object itself. The class column holds the address of
// StaticClass, not its result, so no class reference is needed while the table is initialised.
const TscPropEntry kGraphicEntries[] = {
    {"Brush", sdtClass, false, ScRead<&TrpCustomGraphic::Brush>, ScWrite<&TrpCustomGraphic::SetBrush>,
     &TBrush::StaticClass},
    {"Pen", sdtClass, false, ScRead<&TrpCustomGraphic::Pen>, ScWrite<&TrpCustomGraphic::SetPen>, &TPen::StaticClass},
};
constexpr TscPropTable kGraphicProps(kGraphicEntries);

// An enumeration has no class, so that column is null and the type's name follows as text.
const TscPropEntry kShapeEntries[] = {
    {"Shape", sdtEnum, false, ScRead<&TrpShape::Shape>, ScWrite<&TrpShape::SetShape>, nullptr, "TShapeType"},
};
constexpr TscPropTable kShapeProps(kShapeEntries);

// LinePosition shares Position's reader and has no writer, so a value is set through Position.
// Weight has no row; a request for it goes on to the parents like other unlisted names.
const TscPropEntry kLineEntries[] = {
    {"Position", sdtEnum, false, ScRead<&TrpLine::Position>, ScWrite<&TrpLine::SetPosition>, nullptr,
     "TrpLinePositionType"},
    {"LinePosition", sdtEnum, false, ScRead<&TrpLine::Position>, nullptr, nullptr, "TrpLinePositionType"},
    {"Style", sdtEnum, false, ScRead<&TrpLine::Style>, ScWrite<&TrpLine::SetStyle>, nullptr, "TrpLineStyleType"},
};
constexpr TscPropTable kLineProps(kLineEntries);

// The rows stand on TrpCustomImage, so TrpDBImage gets them too, through its description's parent.
const TscPropEntry kImageEntries[] = {
    {"Center", sdtBoolean, false, ScRead<&TrpCustomImage::Center>, ScWrite<&TrpCustomImage::SetCenter>},
    {"DirectDraw", sdtBoolean, false, ScRead<&TrpCustomImage::DirectDraw>, ScWrite<&TrpCustomImage::SetDirectDraw>},
    {"MaintainAspectRatio", sdtBoolean, false, ScRead<&TrpCustomImage::MaintainAspectRatio>,
     ScWrite<&TrpCustomImage::SetMaintainAspectRatio>},
    {"Stretch", sdtBoolean, false, ScRead<&TrpCustomImage::Stretch>, ScWrite<&TrpCustomImage::SetStretch>},
    {"Transparent", sdtBoolean, false, ScRead<&TrpCustomImage::Transparent>, ScWrite<&TrpCustomImage::SetTransparent>},
};
constexpr TscPropTable kImageProps(kImageEntries);

// Reading this row does work: GetPicture clears the picture and loads it again, which may raise
// OnGetPicture.
const TscPropEntry kDBImageEntries[] = {
    {"Picture", sdtClass, false, ScRead<&TrpDBImage::GetPicture>, ScWrite<&TrpDBImage::SetPicture>,
     &TPicture::StaticClass},
};
constexpr TscPropTable kDBImageProps(kDBImageEntries);

// The event number must be the one TrpDBImage::LoadPicture passes to SendEventNotify.
constexpr TscEventEntry kDBImageEvents[] = {{"OnGetPicture", kEventGetPicture, true}};

}  // namespace

TClass TscTrpCustomGraphicRTTI::RefClass() const { return TrpCustomGraphic::StaticClass(); }
// The parent is asked only when the table answers false, since || stops at the first success.
bool TscTrpCustomGraphicRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  return kGraphicProps.ToRec(Name, Rec) || inherited::GetPropRec(Class, Name, Rec);
}
bool TscTrpCustomGraphicRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  return kGraphicProps.Read(Object, Name, Value) || inherited::GetPropValue(Object, Name, Value);
}
bool TscTrpCustomGraphicRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  return kGraphicProps.Write(Object, Name, Value) || inherited::SetPropValue(Object, Name, Value);
}

TClass TscTrpShapeRTTI::RefClass() const { return TrpShape::StaticClass(); }
// For "Pen" on a shape, kShapeProps misses, inherited tries kGraphicProps, and its Pen row fills
// Rec.
bool TscTrpShapeRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  return kShapeProps.ToRec(Name, Rec) || inherited::GetPropRec(Class, Name, Rec);
}
bool TscTrpShapeRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  return kShapeProps.Read(Object, Name, Value) || inherited::GetPropValue(Object, Name, Value);
}
bool TscTrpShapeRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  return kShapeProps.Write(Object, Name, Value) || inherited::SetPropValue(Object, Name, Value);
}

TClass TscTrpLineRTTI::RefClass() const { return TrpLine::StaticClass(); }
bool TscTrpLineRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  return kLineProps.ToRec(Name, Rec) || inherited::GetPropRec(Class, Name, Rec);
}
bool TscTrpLineRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  return kLineProps.Read(Object, Name, Value) || inherited::GetPropValue(Object, Name, Value);
}
bool TscTrpLineRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  return kLineProps.Write(Object, Name, Value) || inherited::SetPropValue(Object, Name, Value);
}

TClass TscTrpCustomImageRTTI::RefClass() const { return TrpCustomImage::StaticClass(); }
bool TscTrpCustomImageRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  return kImageProps.ToRec(Name, Rec) || inherited::GetPropRec(Class, Name, Rec);
}
bool TscTrpCustomImageRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  return kImageProps.Read(Object, Name, Value) || inherited::GetPropValue(Object, Name, Value);
}
bool TscTrpCustomImageRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  return kImageProps.Write(Object, Name, Value) || inherited::SetPropValue(Object, Name, Value);
}

TClass TscTrpDBImageRTTI::RefClass() const { return TrpDBImage::StaticClass(); }
// The parents' names go in first. Picture is appended by hand, so a new row in kDBImageProps also
// needs a line here for this method to list it.
void TscTrpDBImageRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  AddPropName(Names, "Picture");
}
void TscTrpDBImageRTTI::GetEventList(TClass Class, TStrings* Names) const {
  inherited::GetEventList(Class, Names);
  AddPropName(Names, "OnGetPicture");
}
bool TscTrpDBImageRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  // Events are looked up before properties. The read and write below consult the property table
  // alone and leave an event's name to the parents.
  return EventEntryToRec(*this, kDBImageEvents, Name, Rec) || kDBImageProps.ToRec(Name, Rec) ||
         inherited::GetPropRec(Class, Name, Rec);
}
bool TscTrpDBImageRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  return kDBImageProps.Read(Object, Name, Value) || inherited::GetPropValue(Object, Name, Value);
}
bool TscTrpDBImageRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  return kDBImageProps.Write(Object, Name, Value) || inherited::SetPropValue(Object, Name, Value);
}
// The parameter's name, type and class must match what TrpDBImage::LoadPicture adds when it sends
// the event. The method name is compared without regard to case, and the caller owns the list
// returned.
std::unique_ptr<TscParamList> TscTrpDBImageRTTI::GetParams(std::string_view MethodName) const {
  if (!SameText(MethodName, "OnGetPicture")) return inherited::GetParams(MethodName);
  auto params = std::make_unique<TscParamList>();
  params->AddParam("aPicture", sdtClass, TPicture::StaticClass());
  return params;
}

// --- start-up ------------------------------------------------------------------------------------

namespace {

// The five descriptions, parents first.
const std::vector<TscRTTIClass>& GraphicsDescriptions() {
  // Built on the first call, so the Class() objects are not needed during static initialisation.
  // The vector keeps their addresses, and start-up and exit walk the same list.
  static const std::vector<TscRTTIClass> descriptions = {&TscTrpCustomGraphicRTTI::Class(), &TscTrpShapeRTTI::Class(),
                                                         &TscTrpLineRTTI::Class(), &TscTrpCustomImageRTTI::Class(),
                                                         &TscTrpDBImageRTTI::Class()};
  return descriptions;
}

}  // namespace

namespace {

// Their palette places: class, page, position and hint message.
struct GraphicsPaletteEntry {
  TClass componentClass;
  const char* page;
  Integer position;
  Integer hintMessage;
};

// Made anew for each caller, so StaticClass() is called when the unit starts or ends. The two
// custom base classes have no place here, though they have descriptions for the others to inherit
// from.
std::vector<GraphicsPaletteEntry> GraphicsPalette() {
  return {{TrpImage::StaticClass(), "Standard Components", 5, 170},
          {TrpShape::StaticClass(), "Standard Components", 6, 178},
          {TrpLine::StaticClass(), "Standard Components", 7, 174},
          {TrpDBImage::StaticClass(), "Data Components", 4, 165}};
}

}  // namespace

const Unit rpGraphicsUnit = {
    "rpGraphics",
    [] {
      RegisterClasses({TrpShape::StaticClass(), TrpLine::StaticClass(), TrpImage::StaticClass(), TrpDBImage::StaticClass()});
      for (const GraphicsPaletteEntry& entry : GraphicsPalette())
        RegisterReportComponent(entry.componentClass, entry.page, entry.position, entry.hintMessage, {}, 0);
      for (TscRTTIClass description : GraphicsDescriptions()) RegisterRTTIClass(description);
    },
    [] {
      // Takes back what start-up added, last group first: descriptions, palette places, then
      // classes.
      for (TscRTTIClass description : GraphicsDescriptions()) UnregisterRTTIClass(description);
      for (const GraphicsPaletteEntry& entry : GraphicsPalette()) UnregisterReportComponent(entry.componentClass);
      UnRegisterClasses({TrpShape::StaticClass(), TrpLine::StaticClass(), TrpImage::StaticClass(), TrpDBImage::StaticClass()});
      // Also drops types added through RegisterGraphicType; a later lookup would start again from
      // the built-in ones.
      ClearGraphicTypes();
    }};
