/*
 * Gives cursor numbers their names for streaming and finds the system cursor that stands for a
 * built-in number. The name table works in both directions and is registered with the TCursor type
 * information, while SystemCursor has a separate table of its own.
 */
#include "platform/ui/graphics/cursors.h"

#include "platform/classes/type_info/integer_idents.h"
#include "platform/user/input/cursor.h"

namespace {

// crSize and crSizeAll are both -22. The first entry for a value supplies its name, so -22 is
// written as crSizeAll, while crSize can still be read.
constexpr TIdentMapEntry kCursors[] = {
    {crDefault, "crDefault"},     {crNone, "crNone"},         {crArrow, "crArrow"},
    {crCross, "crCross"},         {crIBeam, "crIBeam"},       {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"}, {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},     {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},   {crNo, "crNo"},
    {crAppStart, "crAppStart"},   {crHelp, "crHelp"},         {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},     {crSize, "crSize"},
};

}  // namespace

bool CursorToIdent(Integer Cursor, std::string& Ident) { return IntToIdent(Cursor, Ident, kCursors); }

bool IdentToCursor(std::string_view Ident, Integer& Cursor) { return IdentToInt(Ident, Cursor, kCursors); }

const TTypeInfo* CursorTypeInfo() {
  static const TTypeInfo* info = [] {
    // A separate static copy keeps the cursor names off plain SmallInt properties, and its address
    // stays valid for the registration.
    static TTypeInfo t = *TypeInfo<SmallInt>();
    t.Name = "TCursor";
    RegisterIntegerConsts(&t, &IdentToCursor, &CursorToIdent);
    return &t;
  }();
  return info;
}

HCURSOR SystemCursor(TCursor Cursor) {
  static const struct {
    TCursor cursor;
    const char* id;   // the window layer's standard cursor (IDC_...)
  } kSystem[] = {{crArrow, IDC_ARROW},       {crCross, IDC_CROSS},     {crIBeam, IDC_IBEAM},
                 {crSizeNESW, IDC_SIZENESW}, {crSizeNS, IDC_SIZENS},   {crSizeNWSE, IDC_SIZENWSE},
                 {crSizeWE, IDC_SIZEWE},     {crUpArrow, IDC_UPARROW}, {crHourGlass, IDC_WAIT},
                 {crDrag, IDC_ARROW},        {crNoDrop, IDC_NO},       {crHSplit, IDC_SIZEWE},
                 {crVSplit, IDC_SIZENS},     {crMultiDrag, IDC_ARROW}, {crSQLWait, IDC_WAIT},
                 {crNo, IDC_NO},             {crAppStart, IDC_APPSTARTING}, {crHelp, IDC_HELP},
                 {crHandPoint, IDC_HAND},    {crSizeAll, IDC_SIZEALL}};
  // Several numbers may share one system cursor, as crHourGlass and crSQLWait do. crSize needs no
  // row, being equal to crSizeAll.
  for (const auto& entry : kSystem)
    if (entry.cursor == Cursor) return LoadCursorA(nullptr, entry.id);
  // Numbers a program adds itself end here too, so the caller has to deal with nullptr.
  return nullptr;
}
