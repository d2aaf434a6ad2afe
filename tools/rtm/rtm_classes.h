// rtm classes: the reference of every class a report template may name and of the objects its
// properties lead to, written from the classes' own property tables (the tables the component
// reader reads templates with), as Markdown.
#pragma once

#include <string>

// The reference of the registered report classes (names "Trp...", template objects only: no draw
// command and no form), each with its parent and its published properties in table order: name,
// type and default ("not stored" for a property the writer never writes); then the persistent
// objects the properties hold (written "Font.Size = 10" in a template) and the enumerations and
// sets their values come from.
std::string ReportClassReference();
