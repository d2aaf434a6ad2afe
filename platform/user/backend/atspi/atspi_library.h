// The desktop's accessibility toolkit libraries, opened when the bridge starts rather than at every
// program's start: ATK (the object model screen readers are served from), its bridge to the
// accessibility bus, and the object system and main loop under them.  A program that never meets
// a bus never loads them.  The shared-object names come from the build (PR_ATK_SONAME,
// PR_ATK_BRIDGE_SONAME, PR_GOBJECT_SONAME, PR_GLIB_SONAME).  They stay loaded to the end of the
// process.
//
// GLib's headers define TRUE and FALSE as macros: a file including this header includes it after
// every platform header.
#pragma once

#include <atk-bridge.h>
#include <atk/atk.h>

// One pointer per call made, named as the library's function.
#define PR_GLIB_FUNCTIONS(X) X(g_main_context_iteration) X(g_free) X(g_strdup) X(g_log_set_handler)
#define PR_GOBJECT_FUNCTIONS(X)                                                                       \
  X(g_type_register_static) X(g_type_add_interface_static) X(g_type_class_ref) X(g_type_class_peek_parent) \
  X(g_object_new) X(g_object_ref) X(g_object_unref) X(g_signal_emit_by_name) X(g_object_notify)
#define PR_ATK_FUNCTIONS(X)                                                                            \
  X(atk_object_get_type) X(atk_util_get_type) X(atk_component_get_type) X(atk_action_get_type) X(atk_text_get_type)        \
  X(atk_window_get_type)                                                                               \
  X(atk_state_set_new) X(atk_state_set_add_state) X(atk_object_notify_state_change)
#define PR_ATK_BRIDGE_FUNCTIONS(X) X(atk_bridge_adaptor_init)

struct TAtspiLibrary {
#define PR_ATSPI_DECLARE(name) decltype(&::name) name = nullptr;
  PR_GLIB_FUNCTIONS(PR_ATSPI_DECLARE)
  PR_GOBJECT_FUNCTIONS(PR_ATSPI_DECLARE)
  PR_ATK_FUNCTIONS(PR_ATSPI_DECLARE)
  PR_ATK_BRIDGE_FUNCTIONS(PR_ATSPI_DECLARE)
#undef PR_ATSPI_DECLARE
  // The older focus announcement ("focus:" on the bus), which ATK keeps but marks as going; null
  // when the library no longer has it (the state change alone is announced then).
  void (*atk_focus_tracker_notify)(AtkObject*) = nullptr;
};

// The calls, loading the libraries on the first call; nullptr when one cannot be loaded or lacks a
// call (on this and every later call).
const TAtspiLibrary* AtspiLibrary();
