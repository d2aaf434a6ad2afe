/*
 * Maps the store onto the registry: the file name is the home key, sections are keys below it and
 * idents are values in them. Work inside a section goes through InSection, which moves the one
 * shared registry_ there, runs a body and moves it back. ReadSections and EraseSection act
 * straight on the current key, so they rely on registry_ being at home between calls. Numbers,
 * dates and binary data go through the registry's typed calls instead of the text forms of the
 * base class.
 */
#include "platform/classes/ini_files/registry_ini_file.h"

#include <algorithm>
#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/streams/stream.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/numbers/int_text.h"

PR_IMPLEMENT_CLASS(TRegistryIniFile)

TRegistryIniFile::TRegistryIniFile(const std::string& FileName, REGSAM AAccess)
    : TCustomIniFile(FileName), registry_(AAccess) {
  // Creates the key when it is missing and leaves registry_ at home, where InSection expects to
  // start.
  registry_.OpenKey(FileName, true);
}

template <class Body>
bool TRegistryIniFile::InSection(const std::string& Section, bool create, Body body) {
  // The leading backslash makes the path count from the root key. With the current path
  // "Software\App", the section "Main" gives "\Software\App\Main", and an empty section gives the
  // home key itself.
  const std::string path = "\\" + registry_.CurrentPath() + (Section.empty() ? "" : "\\" + Section);
  const std::string home = "\\" + FileName();
  // On failure the body does not run, which is how readers keep their default for a missing
  // section.
  if (!registry_.OpenKey(path, create)) return false;
  // Whatever the body raises, registry_ has to go home before the error leaves. If it stayed in
  // "Main", the next call for "Other" would build its path below "Main".
  try {
    body();
  } catch (...) {
    try {
      registry_.OpenKey(home, false);
    } catch (const ERegistryException&) {
      // The body's own error is the one to tell.
    }
    // The inner handler is finished by now, so this raises the body's exception again and not the
    // one from reopening the home key.
    throw;
  }
  // The section's key is closed here: what the body wrote goes out, and a failure raises.
  registry_.OpenKey(home, false);
  return true;
}

std::string TRegistryIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                         const std::string& Default) {
  std::string result = Default;
  InSection(Section, false, [&] {
    // The body sets result through its capture, so a missing section and a missing value both
    // leave Default in place.
    if (registry_.ValueExists(Ident)) result = registry_.ReadString(Ident);
  });
  return result;
}

void TRegistryIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) {
  InSection(Section, true, [&] { registry_.WriteString(Ident, Value); });
}

Integer TRegistryIniFile::ReadInteger(const std::string& Section, const std::string& Ident, Integer Default) {
  Integer result = Default;
  InSection(Section, false, [&] {
    TRegDataInfo info;
    // Leaves only the body; InSection still returns to the home key.
    if (!registry_.GetDataInfo(Ident, info)) return;
    // A value kept as text is parsed, and text that is no integer gives Default.
    result = info.RegData == rdString ? StrToIntDef(registry_.ReadString(Ident), Default) : registry_.ReadInteger(Ident);
  });
  return result;
}

void TRegistryIniFile::WriteInteger(const std::string& Section, const std::string& Ident, Integer Value) {
  InSection(Section, true, [&] {
    // A value that already exists as a string stays a string, so writing a number does not change
    // its type.
    if (registry_.GetDataType(Ident) == rdString) registry_.WriteString(Ident, IntToStr(Value));
    else registry_.WriteInteger(Ident, Value);
  });
}

double TRegistryIniFile::ReadFloat(const std::string& Section, const std::string& Ident, double Default) {
  double result = Default;
  InSection(Section, false, [&] {
    if (registry_.ValueExists(Ident)) result = registry_.ReadFloat(Ident);
  });
  return result;
}

void TRegistryIniFile::WriteFloat(const std::string& Section, const std::string& Ident, double Value) {
  InSection(Section, true, [&] { registry_.WriteFloat(Ident, Value); });
}

TDateTime TRegistryIniFile::ReadDate(const std::string& Section, const std::string& Ident, TDateTime Default) {
  // A date is stored as its floating-point number, so it does not depend on the regional settings
  // as the base class's text form does. The other date and time methods do the same.
  return ReadFloat(Section, Ident, Default);
}
void TRegistryIniFile::WriteDate(const std::string& Section, const std::string& Ident, TDateTime Value) {
  WriteFloat(Section, Ident, Value);
}
TDateTime TRegistryIniFile::ReadDateTime(const std::string& Section, const std::string& Ident, TDateTime Default) {
  return ReadFloat(Section, Ident, Default);
}
void TRegistryIniFile::WriteDateTime(const std::string& Section, const std::string& Ident, TDateTime Value) {
  WriteFloat(Section, Ident, Value);
}
TDateTime TRegistryIniFile::ReadTime(const std::string& Section, const std::string& Ident, TDateTime Default) {
  return ReadFloat(Section, Ident, Default);
}
void TRegistryIniFile::WriteTime(const std::string& Section, const std::string& Ident, TDateTime Value) {
  WriteFloat(Section, Ident, Value);
}

Integer TRegistryIniFile::ReadBinaryStream(const std::string& Section, const std::string& Ident, TStream* Value) {
  Integer count = 0;
  InSection(Section, false, [&] {
    const Integer size = registry_.GetDataSize(Ident);
    // With no data to read, Value stays untouched and the answer is 0.
    if (size <= 0) return;
    std::vector<Byte> data(static_cast<std::size_t>(size));
    count = registry_.ReadBinaryData(Ident, data.data(), size);
    // Passes on only the count that ReadBinaryData reported, which is also the answer.
    Value->WriteBuffer(data.data(), count);
  });
  return count;
}

void TRegistryIniFile::WriteBinaryStream(const std::string& Section, const std::string& Ident, TStream* Value) {
  // Takes the bytes from the stream's position to its end; at the end this is zero bytes.
  std::vector<Byte> data(static_cast<std::size_t>(Value->Size() - Value->Position()));
  // Reading before the section is opened means that a failing stream neither creates the section
  // nor changes the value.
  Value->ReadBuffer(data.data(), static_cast<Integer>(data.size()));
  InSection(Section, true, [&] { registry_.WriteBinaryData(Ident, data.data(), static_cast<Integer>(data.size())); });
}

void TRegistryIniFile::ReadSection(const std::string& Section, TStrings* Strings) {
  // Cleared outside the body, since for a missing section the body does not run and old lines
  // would remain.
  Strings->Clear();
  InSection(Section, false, [&] { registry_.GetValueNames(Strings); });
}

void TRegistryIniFile::ReadSections(TStrings* Strings) { registry_.GetKeyNames(Strings); }

void TRegistryIniFile::ReadSectionValues(const std::string& Section, TStrings* Strings) {
  Strings->Clear();
  InSection(Section, false, [&] {
    // The names are gathered first, and each value is then read while the section is still the
    // current key.
    TStringList names;
    registry_.GetValueNames(&names);
    for (Integer i = 0; i < names.Count(); ++i) Strings->Add(names.Strings(i) + "=" + ValueText(names.Strings(i)));
  });
}

// Name is looked up in the current key, so this has to be called from within an InSection body.
std::string TRegistryIniFile::ValueText(const std::string& Name) {
  switch (registry_.GetDataType(Name)) {
    case rdString: case rdExpandString: return registry_.ReadString(Name);
    case rdInteger: return IntToStr(registry_.ReadInteger(Name));
    default: {
      // A negative size would turn into a huge one in the cast, so it is raised to 0 first.
      std::vector<Byte> data(static_cast<std::size_t>(std::max(registry_.GetDataSize(Name), 0)));
      registry_.ReadBinaryData(Name, data.data(), static_cast<Integer>(data.size()));
      std::string hex;
      // Two digits for each byte keep the text divisible into pairs: 10 gives "0A".
      for (Byte b : data) hex += IntToHex(b, 2);
      return hex;
    }
  }
}

// Section is taken relative to the home key, so no move into the section is needed.
void TRegistryIniFile::EraseSection(const std::string& Section) { registry_.DeleteKey(Section); }

void TRegistryIniFile::DeleteKey(const std::string& Section, const std::string& Ident) {
  // Opening without creating means that deleting from a missing section does not bring it into
  // being.
  InSection(Section, false, [&] { registry_.DeleteValue(Ident); });
}
