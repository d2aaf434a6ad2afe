// The toolbar framework's streamable classes, plain and themed: docks, toolbars, popup menus and
// every item class a form image may name (its root items, chevrons and viewers never appear in
// one).  A program that reads forms holding toolbars registers them once.
#pragma once

void RegisterToolbarClasses();
