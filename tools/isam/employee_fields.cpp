// The employee record's fields by name, in record order.
#include "tools/isam/employee_fields.h"

#include <string_view>

#include "app/record_layouts/employee_record.h"
#include "app/record_layouts/record_fields.h"
#include "platform/core/extended80/extended80_text.h"

namespace {

using namespace employee_record;

enum class FieldKind { Int32, Text, Byte, Amount };

struct ShownField {
  std::string_view name;
  FieldKind kind;
  Integer offset;
  Integer width;   // a text's width; 0 for the others
};

constexpr ShownField Text(std::string_view name, TextField field) {
  return {name, FieldKind::Text, field.offset, field.width};
}
constexpr ShownField Number(std::string_view name, FieldKind kind, Integer offset) { return {name, kind, offset, 0}; }

// docs/format-payroll-files.md, "Employee record (PRFILE01)", in offset order.
constexpr ShownField kFields[] = {
    Number("status", FieldKind::Int32, Status),
    Text("employee code", EmployeeCode),
    Text("Thai name", ThaiName),
    Text("column 2", Col2Text),
    Text("column 3", Col3Text),
    Text("column 4", Col4Text),
    Text("column 15", Col15Text),
    Text("column 16", Col16Text),
    Text("column 17", Col17Text),
    Text("column 18", Col18Text),
    Text("department code", DepartmentCode),
    Text("position", Position),
    Number("column 6", FieldKind::Byte, Col6Choice),
    Number("column 12", FieldKind::Byte, Col12Byte),
    Number("column 13", FieldKind::Byte, Col13Byte),
    Number("column 14", FieldKind::Byte, Col14Byte),
    Text("column 21 date", Col21Date),
    Text("column 20 date", Col20Date),
    Text("column 22 date", Col22Date),
    Number("column 9", FieldKind::Byte, Col9Byte),
    Number("column 10", FieldKind::Byte, Col10Byte),
    Number("column 25 amount", FieldKind::Amount, Col25Amount),
    Number("column 24 amount", FieldKind::Amount, Col24Amount),
    Number("column 23", FieldKind::Byte, Col23Flag),
    Number("column 11", FieldKind::Byte, Col11Byte),
    Text("column 19 date", Col19Date),
    Text("English name", EnglishName),
};

Integer Int32At(const Byte* record, Integer offset) {
  Cardinal bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | record[offset + i];
  return static_cast<Integer>(bits);
}

// `text` between quotes on one line, the bytes that would not show as themselves escaped: a quote
// and a backslash behind a backslash, a control byte (a line break, an escape, a byte 0) as \xHH.
// (Written raw, a line break in a name showed a line of a field the record does not hold, and an
// escape sequence re-coloured the terminal.)
std::string Quoted(std::string_view text) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string quoted = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') quoted.append(1, '\\').append(1, c);
    else if (byte < 0x20 || byte == 0x7F) quoted.append("\\x").append(1, kHex[byte >> 4]).append(1, kHex[byte & 15]);
    else quoted.push_back(c);
  }
  return quoted + "\"";
}

std::string ValueText(const Byte* record, const ShownField& f) {
  switch (f.kind) {
    case FieldKind::Int32: return std::to_string(Int32At(record, f.offset));
    case FieldKind::Byte: return std::to_string(record[f.offset]);
    case FieldKind::Amount: return Extended80ToText(GetFieldFloat(record, f.offset));
    case FieldKind::Text: break;
  }
  std::string text = Quoted(GetFieldText(record, f.offset, f.width));
  if (!FieldTextFits(record, f.offset, f.width))
    text += " (its length byte says " + std::to_string(record[f.offset]) + ", over the field's " +
            std::to_string(f.width) + ")";
  return text;
}

}  // namespace

std::string EmployeeFieldLines(const Byte* record) {
  std::string lines;
  for (const ShownField& f : kFields) lines.append(f.name).append(": ").append(ValueText(record, f)).append("\n");
  return lines;
}
