/*
 * Checks three stores of sections, keys and values against files and keys made in a temporary
 * folder. Each test builds its own TempFolder, writes raw bytes or goes through the class, then
 * compares either the bytes on disk or the values read back. TIniFile edits the text in place at
 * each write, TMemIniFile works on a copy in memory that UpdateFile writes out in its own layout,
 * and TRegistryIniFile maps sections to registry subkeys. The registry tests first point the
 * registry at the temporary folder with SetRegistryFolder, a setting that outlives the test's
 * objects.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/ini_files/ini_file.h"
#include "platform/classes/ini_files/mem_ini_file.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/ini_files/registry_ini_file.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/format_settings.h"
#include "tests/support/os/temp_folder.h"

namespace {

// Copies the strings into a vector, so that one EXPECT_EQ compares count, order and content and
// prints both sides on a failure.
std::vector<std::string> IniItems(const TStrings& list) {
  std::vector<std::string> items;
  for (Integer i = 0; i < list.Count(); ++i) items.push_back(list.Strings(i));
  return items;
}

// Mixes what an edit in place has to preserve: comments, a line without '=', blanks around '=' and
// after a quoted value, a blank line between sections, and CRLF in the first section against LF in
// the second.
const char* const kSample =
    "; settings of the import\r\n"
    "[Main]\r\n"
    "Company=ACME\r\n"
    "; the folder\r\n"
    "DataPath = \"C:\\DATA\" \r\n"
    "some unknown line\r\n"
    "\r\n"
    "[Colors]\n"
    "Back=$00FF00\n";

// The comparison is byte for byte, so it also pins where new lines go. A replaced line takes the
// caller's spelling of the key ("company"), while the section header keeps the file's spelling.
// Added lines end in CRLF even in [Colors], whose own lines end in LF.
TEST(IniFile, AWriteKeepsCommentsUnknownLinesAndLineEnds) {
  TempFolder folder;
  WriteRawFile(folder / "a.ini", kSample);
  TIniFile ini(folder / "a.ini");
  ini.WriteString("MAIN", "company", "Quendry");   // any case finds the key
  ini.WriteString("main", "NewKey", "1");           // after the section's last line that is not blank
  ini.WriteString("colors", "Fore", "0");
  ini.WriteString("Extra", "Key", "v");
  EXPECT_EQ(ReadRawFile(folder / "a.ini"),
            "; settings of the import\r\n"
            "[Main]\r\n"
            "company=Quendry\r\n"
            "; the folder\r\n"
            "DataPath = \"C:\\DATA\" \r\n"
            "some unknown line\r\n"
            "NewKey=1\r\n"
            "\r\n"
            "[Colors]\n"
            "Back=$00FF00\n"
            "Fore=0\r\n"
            "[Extra]\r\n"
            "Key=v\r\n");
}

// Names match in any case, and the value loses its outer blanks and its quotes: ' "C:\DATA" '
// reads as C:\DATA.
TEST(IniFile, ReadsValuesTrimmedAndUnquotedAndDefaultsWhenMissing) {
  TempFolder folder;
  WriteRawFile(folder / "a.ini", kSample);
  TIniFile ini(folder / "a.ini");
  EXPECT_EQ(ini.ReadString("main", "DATAPATH", "x"), "C:\\DATA");
  EXPECT_EQ(ini.ReadString("Main", "Missing", "default"), "default");
  EXPECT_EQ(ini.ReadString("Nowhere", "Company", "d"), "d");
  // A comment line cannot be read as a key, so the default comes back.
  EXPECT_EQ(ini.ReadString("Main", "; the folder", "not a key"), "not a key");
  // A leading '$' marks hexadecimal, as "0x" does.
  EXPECT_EQ(ini.ReadInteger("Colors", "Back", 0), 0x00FF00);
  EXPECT_TRUE(ini.SectionExists("colors"));
  EXPECT_FALSE(ini.ValueExists("Colors", "Fore"));
  TStringList list;
  ini.ReadSections(&list);
  EXPECT_EQ(IniItems(list), (std::vector<std::string>{"Main", "Colors"}));
  // The list still holds the section names here; the expected result shows that reading replaces
  // the content rather than adding to it.
  ini.ReadSection("Main", &list);
  EXPECT_EQ(IniItems(list), (std::vector<std::string>{"Company", "DataPath"}));
  ini.ReadSectionValues("Main", &list);
  EXPECT_EQ(IniItems(list), (std::vector<std::string>{"Company=ACME", "DataPath=C:\\DATA"}));
  // A file that does not exist reads as one without sections: defaults come back and nothing is
  // thrown.
  TIniFile missing(folder / "missing.ini");
  EXPECT_EQ(missing.ReadInteger("A", "B", 7), 7);
  EXPECT_FALSE(missing.SectionExists("A"));
}

// A section that occurs again under any case is listed once, where it first occurs.
TEST(IniFile, SectionListNamesEachSectionOnce) {
  TempFolder folder;
  // Blanks inside the brackets do not count, so "[ a ]" repeats "[A]", and "[B]" repeats "[b]". Of
  // the six headers three names remain, in the order and spelling of their first occurrence.
  WriteRawFile(folder / "s.ini", "[b]\r\nX=1\r\n[A]\r\n[B]\r\n[ a ]\r\n[c]\r\n[b]\r\n");
  TIniFile ini(folder / "s.ini");
  TStringList list;
  ini.ReadSections(&list);
  EXPECT_EQ(IniItems(list), (std::vector<std::string>{"b", "A", "c"}));
}

// The blank line before [Colors] belongs to [Main] and so survives the erasing of [Colors].
// Deleting from a section that does not exist changes nothing.
TEST(IniFile, DeletingAndErasingTouchOnlyWhatTheyName) {
  TempFolder folder;
  WriteRawFile(folder / "a.ini", kSample);
  TIniFile ini(folder / "a.ini");
  ini.DeleteKey("Main", "company");
  ini.EraseSection("COLORS");
  ini.DeleteKey("Nowhere", "x");
  EXPECT_EQ(ReadRawFile(folder / "a.ini"),
            "; settings of the import\r\n[Main]\r\n; the folder\r\nDataPath = \"C:\\DATA\" \r\nsome unknown line\r\n\r\n");
}

TEST(IniFile, TypedValuesAndAWriteThatFails) {
  TempFolder folder;
  // FormatSettings is global, so the test keeps a copy and puts it back before it ends; otherwise
  // later tests would format numbers with a decimal comma.
  const TFormatSettings saved = FormatSettings;
  FormatSettings.DecimalSeparator = ',';
  TIniFile ini(folder / "t.ini");
  ini.WriteInteger("S", "Int", -42);
  ini.WriteBool("S", "Flag", true);
  ini.WriteFloat("S", "Ratio", 2.5);
  ini.WriteString("S", "Hex", "0x1F");
  ini.WriteString("S", "Junk", "12ab");
  TMemoryStream data;
  data.WriteBuffer("\x01\xAB\xFF", 3);
  // Writing left the position behind the three bytes; going back to the start lets the stream be
  // stored from its first byte.
  data.SetPosition(0);
  ini.WriteBinaryStream("S", "Data", &data);
  EXPECT_EQ(ini.ReadString("S", "Ratio", ""), "2,5");   // the regional settings' separator
  EXPECT_EQ(ini.ReadFloat("S", "Ratio", 0), 2.5);
  EXPECT_EQ(ini.ReadInteger("S", "Int", 0), -42);
  EXPECT_TRUE(ini.ReadBool("S", "Flag", false));
  EXPECT_EQ(ini.ReadInteger("S", "Hex", 0), 31);
  // "12ab" is not read as 12: text that is not a number as a whole gives the default, for integers
  // and for floats.
  EXPECT_EQ(ini.ReadInteger("S", "Junk", 5), 5);
  EXPECT_EQ(ini.ReadFloat("S", "Junk", 1.5), 1.5);
  // Binary data is stored as text with two hexadecimal digits per byte, so the bytes 01, AB and FF
  // become six characters.
  EXPECT_EQ(ini.ReadString("S", "Data", ""), "01ABFF");
  TMemoryStream back;
  EXPECT_EQ(ini.ReadBinaryStream("S", "Data", &back), 3);
  EXPECT_EQ(std::string(static_cast<const char*>(back.Memory()), 3), "\x01\xAB\xFF");
  FormatSettings = saved;
  // Constructing on a path in a folder that does not exist is no error, which is why this line
  // stands outside the try block; the write is what fails.
  TIniFile blocked(folder / "no-such-folder/x.ini");
  try {
    blocked.WriteString("A", "B", "C");
    FAIL() << "no exception";
  } catch (const EIniFileException& e) {
    EXPECT_EQ(e.Message(), "Unable to write to " + folder / "no-such-folder/x.ini");
  }
}

TEST(MemIniFile, ChangesStayInMemoryUntilUpdateFile) {
  TempFolder folder;
  WriteRawFile(folder / "m.ini", kSample);
  TMemIniFile ini(folder / "m.ini");
  EXPECT_EQ(ini.ReadString("MAIN", "datapath", ""), "\"C:\\DATA\"");   // kept as written, trimmed
  ini.WriteString("Main", "Company", "Quendry");
  ini.WriteString("New", "A", "1");
  ini.DeleteKey("Colors", "Back");
  // Three changes have been made by now, yet the file must still hold the original bytes.
  EXPECT_EQ(ReadRawFile(folder / "m.ini"), kSample);
  ini.UpdateFile();
  // The file is rebuilt rather than edited: the comments are gone, the blanks around '=' are
  // dropped, line ends are all CRLF and each section is followed by one blank line. [Colors] lost
  // its last key but keeps its header.
  EXPECT_EQ(ReadRawFile(folder / "m.ini"),
            "[Main]\r\nCompany=Quendry\r\nDataPath=\"C:\\DATA\"\r\nsome unknown line\r\n\r\n"
            "[Colors]\r\n\r\n[New]\r\nA=1\r\n\r\n");
  TStringList list;
  ini.ReadSection("main", &list);
  // The empty third entry stems from "some unknown line", which was kept but has no '=' and
  // therefore no name.
  EXPECT_EQ(IniItems(list), (std::vector<std::string>{"Company", "DataPath", ""}));
  ini.EraseSection("colors");
  ini.ReadSections(&list);
  EXPECT_EQ(IniItems(list), (std::vector<std::string>{"Main", "New"}));
  TMemIniFile fresh(folder / "fresh.ini");
  EXPECT_EQ(fresh.ReadInteger("A", "B", 3), 3);
  fresh.UpdateFile();
  EXPECT_EQ(ReadRawFile(folder / "fresh.ini"), "");
}

TEST(RegistryIniFile, SectionsAreSubkeysAndValuesKeepTheirTypes) {
  TempFolder folder;
  // Must come before the first registry object, so that keys are read and written in the temporary
  // folder.
  SetRegistryFolder(folder.Path());
  {
    // The inner scope ends this object before a second one reads the same path, so the checks
    // below see what was stored and not what the first object remembered.
    TRegistryIniFile ini("Software\\Quendry\\Test");
    ini.WriteString("Window", "Caption", "Main");
    ini.WriteInteger("Window", "Left", -5);
    ini.WriteBool("Window", "Visible", true);
    ini.WriteFloat("Window", "Ratio", 0.25);
    ini.WriteString("Old", "Count", "12");
    // The value already exists with type string, so the integer is written as the text "13" and
    // the type does not change.
    ini.WriteInteger("Old", "Count", 13);   // stays a string
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Quendry\\Test\\Old", false));
    EXPECT_EQ(reg.GetDataType("Count"), rdString);
    EXPECT_EQ(reg.ReadString("Count"), "13");
  }
  TRegistryIniFile ini("Software\\Quendry\\Test");
  EXPECT_EQ(ini.ReadString("Window", "Caption", ""), "Main");
  EXPECT_EQ(ini.ReadInteger("Window", "Left", 0), -5);
  EXPECT_TRUE(ini.ReadBool("Window", "Visible", false));
  EXPECT_EQ(ini.ReadFloat("Window", "Ratio", 0), 0.25);
  EXPECT_EQ(ini.ReadInteger("Old", "Count", 0), 13);
  EXPECT_EQ(ini.ReadString("Window", "Missing", "d"), "d");
  EXPECT_EQ(ini.ReadInteger("NoSection", "X", 9), 9);
  TStringList list;
  ini.ReadSections(&list);
  // "Window" was written first, yet "Old" is listed first: sections do not come in the order of
  // writing.
  EXPECT_EQ(IniItems(list), (std::vector<std::string>{"Old", "Window"}));
  ini.ReadSectionValues("Window", &list);
  // The float is stored as the eight bytes of a double and listed in hexadecimal, lowest byte
  // first: 0.25 is 2^-2, its exponent field is 1023 - 2 = 0x3FD, the bits are 3FD0000000000000,
  // and reversing the bytes gives 000000000000D03F.
  EXPECT_EQ(IniItems(list), (std::vector<std::string>{"Caption=Main", "Left=-5", "Visible=1", "Ratio=000000000000D03F"}));
  ini.DeleteKey("Window", "Caption");
  EXPECT_FALSE(ini.ValueExists("Window", "Caption"));
  ini.EraseSection("Window");
  EXPECT_FALSE(ini.SectionExists("Window"));
  EXPECT_EQ(ini.ReadString("Old", "Count", ""), "13");
  SetRegistryFolder("");
}

// Runs one TRegistry through its failures; the steps depend on each other, because each relative
// path counts from the key that is open at that moment.
TEST(Registry, ErrorsOfTheClassLibrary) {
  TempFolder folder;
  SetRegistryFolder(folder.Path());
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("Software\\A", true));
  EXPECT_EQ(reg.CurrentPath(), "Software\\A");
  reg.WriteString("Text", "t");
  reg.WriteInteger("Number", 1);
  // A missing string reads as empty, whereas a missing integer throws, as the next check shows.
  EXPECT_EQ(reg.ReadString("Missing"), "");
  try {
    reg.ReadInteger("Missing");
    FAIL() << "no exception";
  } catch (const ERegistryException& e) {
    EXPECT_EQ(e.Message(), "Failed to get data for 'Missing'");
  }
  try {
    reg.ReadInteger("Text");
    FAIL() << "no exception";
  } catch (const ERegistryException& e) {
    EXPECT_EQ(e.Message(), "Invalid data type for 'Text'");
  }
  ASSERT_TRUE(reg.OpenKey("B\\C", true));   // relative to the open key
  EXPECT_EQ(reg.CurrentPath(), "Software\\A\\B\\C");
  reg.CloseKey();
  // With no key open, paths count from the root again, so the full path is needed.
  EXPECT_TRUE(reg.KeyExists("Software\\A\\B"));
  // The key still has the subkeys B and B\C; the deletion takes them along instead of refusing.
  EXPECT_TRUE(reg.DeleteKey("Software\\A"));
  EXPECT_FALSE(reg.KeyExists("Software\\A"));
  EXPECT_FALSE(reg.OpenKey("Software\\A", false));
  // The values written into a key go out when it is closed; a close that cannot write them says so.
  ASSERT_TRUE(reg.OpenKey("Software\\B", true));
  const std::string file = folder / "current-user.registry";
  // Makes the file behind the registry read-only after the key was opened, so that opening
  // succeeds and the later write fails.
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  // Does not throw, since the value is held back until the key is closed.
  reg.WriteString("Lost", "x");
  try {
    reg.CloseKey();
    FAIL() << "no exception";
  } catch (const ERegistryException& e) {
    EXPECT_EQ(e.Message(), "Failed to set data for 'Software\\B'");
  }
  // A close that failed still leaves no key open, so the object can be used further.
  EXPECT_EQ(reg.CurrentKey(), nullptr);
  EXPECT_FALSE(reg.OpenKey("Software\\C", true));   // a key made is written at once, or not made
  EXPECT_EQ(reg.CurrentKey(), nullptr);
  SetRegistryFolder("");
}

}  // namespace
