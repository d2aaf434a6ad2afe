/*
 * Supplies the unit's pair of functions, one adding three streamable classes to the class
 * registry, the other taking them out.
 */
#include "report/preview/viewer/rp_viewer_units.h"

#include "platform/classes/type_info/class_registry.h"
#include "report/preview/dialogs/rp_scroll_box.h"
#include "report/preview/viewer/rp_viewer.h"

const Unit rpViewerUnit = {"rpViewer",
                           [] {
                             RegisterClasses({TrpViewer::StaticClass(), TrpPaintBox::StaticClass(),
                                              TrpScrollBox::StaticClass()});
                           },
                           [] {
                             // Keep this list equal to the one above: a class added only there
                             // would stay registered after exit.
                             UnRegisterClasses({TrpViewer::StaticClass(), TrpPaintBox::StaticClass(),
                                                TrpScrollBox::StaticClass()});
                           }};
