/*
 * Registers the page, page-request and draw-command classes with their script descriptions, and
 * installs the hook through which devices draw commands. Each unit pairs a start-up function with
 * one that undoes it at exit, and neither takes arguments or reports failure. ReportPagesUnits
 * hands the units out in start-up order, so the page registrations are in place before the draw
 * commands add theirs.
 */
#include "report/output/draw_commands/rp_pages_units.h"

#include <array>

#include "platform/classes/type_info/class_registry.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/pages/rp_device.h"
#include "report/core/hooks/rp_device_classes.h"
#include "report/core/hooks/rp_output_hooks.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/types/rp_enum_types.h"
#include "report/core/types/rp_types.h"
#include "report/output/draw_commands/rp_draw_calc.h"
#include "report/output/draw_commands/rp_draw_image.h"
#include "report/output/draw_commands/rp_draw_line.h"
#include "report/output/draw_commands/rp_draw_shape.h"
#include "report/output/draw_commands/rp_draw_var.h"
#include "report/output/draw_commands/rp_draw_variable.h"
#include "report/output/draw_commands/rp_page_descriptions.h"

const Unit rpPageUnit = {"rpPage",
                         [] {
                           RegisterClasses({TrpPage::StaticClass(), TrpPageRequest::StaticClass()});
                           // The page request's enumerations, known to scripts by name.
                           RegisterEnumType("TrpPageSettingType", TypeInfo<TrpPageSettingType>());
                           RegisterEnumType("TrpPageRangeType", TypeInfo<TrpPageRangeType>());
                           RegisterRTTIClass(&TscTrpDrawCommandRTTI::Class());
                           RegisterRTTIClass(&TscTrpPageRTTI::Class());
                         },
                         [] {
                           // Within each kind the removals run backwards: the range enumeration
                           // before the setting one, and the page description before the
                           // draw-command description that was registered ahead of it.
                           UnregisterEnumType("TrpPageRangeType");
                           UnregisterEnumType("TrpPageSettingType");
                           UnregisterRTTIClass(&TscTrpPageRTTI::Class());
                           UnregisterRTTIClass(&TscTrpDrawCommandRTTI::Class());
                           UnRegisterClasses({TrpPage::StaticClass(), TrpPageRequest::StaticClass()});
                           FreeDeviceClasses();
                         }};

const Unit rpDeviceUnit = {"rpDevice",
                           [] {
                             // The lambda captures nothing, so it needs no state of its own;
                             // Redraw alone decides which of the device's two methods gets the
                             // command.
                             SetDeviceDrawHook([](TrpDevice* Device, TrpDrawCommand* Command, bool Redraw) {
                               return Redraw ? Device->Redraw(Command) : Device->Draw(Command);
                             });
                           },
                           [] { SetDeviceDrawHook(nullptr); }};

namespace {

// Both halves of rpDrawUnit read this one list, so a class added here is registered and
// unregistered alike. The array's size is part of its type and must grow with it.
const std::array<TClass, 7>& DrawCommandClasses() {
  static const std::array<TClass, 7> classes = {TrpDrawText::StaticClass(),  TrpDrawVariable::StaticClass(),
                                                TrpDrawVar::StaticClass(),   TrpDrawCalc::StaticClass(),
                                                TrpDrawShape::StaticClass(), TrpDrawLine::StaticClass(),
                                                TrpDrawImage::StaticClass()};
  return classes;
}

}  // namespace

const Unit rpDrawUnit = {"rpDraw",
                         [] {
                           for (TClass drawClass : DrawCommandClasses()) RegisterClass(drawClass);
                           RegisterRTTIClass(&TscTrpDrawTextRTTI::Class());
                         },
                         [] {
                           UnregisterRTTIClass(&TscTrpDrawTextRTTI::Class());
                           const auto& classes = DrawCommandClasses();
                           // Backwards, so TrpDrawImage, registered last, leaves first and
                           // TrpDrawText leaves last.
                           for (auto it = classes.rbegin(); it != classes.rend(); ++it) UnRegisterClass(*it);
                         }};

std::span<const Unit> ReportPagesUnits() {
  // The array is static, so the returned span stays valid after the call.
  static const Unit kUnits[] = {rpPageUnit, rpDeviceUnit, rpDrawUnit};
  return kUnits;
}
