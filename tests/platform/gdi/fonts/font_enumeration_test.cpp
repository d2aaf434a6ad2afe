// Font enumeration: which faces and styles are listed, under which character sets, and that every
// entry describes the font CreateFontIndirect then makes from it.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/gdi/fonts/font_enumeration.h"
#include "text_test_support.h"

namespace {

// Holds one callback call as copies instead of pointers, so that entries can be examined after the
// enumeration has returned. font repeats the record that ex begins with.
struct Listed {
  LOGFONTA font;
  ENUMLOGFONTEXA ex;
  NEWTEXTMETRICEXA metrics;
  DWORD type;
};

struct Listing {
  std::vector<Listed> entries;
  // The default of -1 equals no entry count, so the listing then runs to its end.
  int stopAfter = -1;   // the callback returns 0 at this entry
};

// Records each entry in the Listing passed through param. The casts rely on the enumeration
// handing over the full extended records, whose first members are the LOGFONT and the TEXTMETRIC.
// Going on is answered with 7 instead of the usual 1, so a test can tell the callback's own last
// result from a plain success.
int Collect(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type, LPARAM param) {
  auto& listing = *reinterpret_cast<Listing*>(param);
  listing.entries.push_back({*font, *reinterpret_cast<const ENUMLOGFONTEXA*>(font),
                             *reinterpret_cast<const NEWTEXTMETRICEXA*>(metrics), type});
  return int(listing.entries.size()) == listing.stopAfter ? 0 : 7;
}

// A null face lists each family once, a name lists the styles of that face. The call's return
// value is dropped, so an empty vector is the only sign that nothing was listed.
std::vector<Listed> Families(HDC dc, const char* face) {
  Listing listing;
  EnumFontFamiliesA(dc, face, Collect, reinterpret_cast<LPARAM>(&listing));
  return listing.entries;
}

// An empty face asks for all families and DEFAULT_CHARSET for all character sets. The request
// starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the name stays terminated
// even when it is cut.
std::vector<Listed> FamiliesEx(HDC dc, const char* face, BYTE charset) {
  LOGFONTA request{};
  request.lfCharSet = charset;
  std::strncpy(request.lfFaceName, face, LF_FACESIZE - 1);
  Listing listing;
  EnumFontFamiliesExA(dc, &request, Collect, reinterpret_cast<LPARAM>(&listing), 0);
  return listing.entries;
}

// Repeated names collapse in the set; comparing its size with the number of entries therefore
// shows whether a face was listed twice.
std::set<std::string> Faces(const std::vector<Listed>& entries) {
  std::set<std::string> faces;
  for (const Listed& e : entries) faces.insert(e.font.lfFaceName);
  return faces;
}

TEST(FontEnumeration, ListsEveryInstalledFamilyOnceInItsRegularStyle) {
  DisplayDc display;
  const std::vector<Listed> all = Families(display.dc(), nullptr);
  const std::set<std::string> faces = Faces(all);
  EXPECT_EQ(faces.size(), all.size()) << "each family once";
  for (const char* family : {"Tahoma", "Noto Looped Thai UI", "Loma", "Liberation Sans", "Liberation Serif",
                             "Liberation Mono", "DejaVu Sans"})
    EXPECT_TRUE(faces.count(family)) << family;
  for (const Listed& e : all) {
    EXPECT_EQ(e.type, TRUETYPE_FONTTYPE) << e.font.lfFaceName;
    EXPECT_EQ(e.metrics.ntmTm.ntmFlags, NTM_REGULAR) << e.font.lfFaceName;
    EXPECT_EQ(e.font.lfWeight, FW_NORMAL) << e.font.lfFaceName;
  }
  // A null face, an empty face and the Ex call must agree on the families. Sets are compared
  // because the Ex call can list one face under several character sets.
  EXPECT_EQ(Faces(Families(display.dc(), "")), faces);
  EXPECT_EQ(Faces(FamiliesEx(display.dc(), "", DEFAULT_CHARSET)), faces);
}

// What an entry says is what the font created from its LOGFONT has: face, metrics, style.
TEST(FontEnumeration, EntriesDescribeTheFontsTheyCreate) {
  DisplayDc display;
  HDC dc = display.dc();
  std::vector<Listed> entries = Families(dc, nullptr);
  // The listing above holds regular styles only. Asking by name adds bold and italic entries, and
  // with Arial and Courier New also names that the configuration maps to other families.
  for (const char* face : {"Arial", "Tahoma", "Courier New"})
    for (const Listed& e : Families(dc, face)) entries.push_back(e);
  for (const Listed& e : entries) {
    const std::string what = std::string(e.ex.elfFullName);
    // The entry's own LOGFONT is created and selected first, so the metrics and face read below
    // are those of the font it leads to.
    Selected font(dc, CreateFontIndirectA(&e.font));
    const TEXTMETRICA tm = Metrics(dc);
    const TEXTMETRICA& listed = e.metrics.ntmTm.tm;
    EXPECT_EQ(tm.tmHeight, listed.tmHeight) << what;
    EXPECT_EQ(tm.tmAscent, listed.tmAscent) << what;
    EXPECT_EQ(tm.tmAveCharWidth, listed.tmAveCharWidth) << what;
    EXPECT_EQ(tm.tmWeight, listed.tmWeight) << what;
    EXPECT_EQ(tm.tmItalic, listed.tmItalic) << what;
    EXPECT_EQ(tm.tmPitchAndFamily, listed.tmPitchAndFamily) << what;
    EXPECT_EQ(tm.tmCharSet, e.font.lfCharSet) << what;
    EXPECT_EQ(e.metrics.ntmTm.ntmCellHeight, UINT(listed.tmHeight)) << what;
    EXPECT_EQ(e.metrics.ntmTm.ntmAvgWidth, UINT(listed.tmAveCharWidth)) << what;
    // TMPF_FIXED_PITCH is set for variable pitch, the reverse of its name, hence the negation. The
    // pitch in a LOGFONT sits in the low two bits.
    EXPECT_EQ((e.font.lfPitchAndFamily & 3) == FIXED_PITCH, !(listed.tmPitchAndFamily & TMPF_FIXED_PITCH)) << what;
    char face[LF_FACESIZE] = {};
    GetTextFaceA(dc, LF_FACESIZE, face);
    EXPECT_STREQ(face, e.font.lfFaceName) << what;
  }
}

// The name comes back spelled as asked, so "tahoma" gives "tahoma Bold". The order of the styles
// counts too, as the full names are compared as vectors.
TEST(FontEnumeration, AFaceListsItsStylesUnderTheNameAsked) {
  DisplayDc display;
  struct Case {
    const char* face;
    std::vector<std::string> fullNames;
  } cases[] = {
      {"Arial", {"Arial", "Arial Bold", "Arial Italic", "Arial Bold Italic"}},
      {"tahoma", {"tahoma", "tahoma Bold"}},
      {"loma", {"loma", "loma Bold", "loma Oblique", "loma Bold Oblique"}},
      {"Liberation Mono", {"Liberation Mono", "Liberation Mono Bold", "Liberation Mono Italic",
                           "Liberation Mono Bold Italic"}},
      {"@Tahoma", {}},   // no vertical faces: a rotated font keeps the plain name
      {"@Arial", {}},
      {"No Such Face", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> fullNames;
    for (const Listed& e : Families(display.dc(), c.face)) {
      fullNames.push_back(e.ex.elfFullName);
      EXPECT_STREQ(e.font.lfFaceName, c.face);
      const bool bold = e.font.lfWeight >= FW_BOLD, italic = e.font.lfItalic;
      const DWORD flags = (bold ? NTM_BOLD : 0) | (italic ? NTM_ITALIC : 0);
      // NTM_REGULAR stands only for a face neither bold nor italic; a bold italic one carries
      // NTM_BOLD and NTM_ITALIC together and no regular flag.
      EXPECT_EQ(e.metrics.ntmTm.ntmFlags, flags ? flags : NTM_REGULAR) << e.ex.elfFullName;
    }
    EXPECT_EQ(fullNames, c.fullNames) << c.face;
  }
}

TEST(FontEnumeration, CharacterSetsFollowWhatTheFacesCover) {
  DisplayDc display;
  HDC dc = display.dc();
  const std::set<std::string> thai = Faces(FamiliesEx(dc, "", THAI_CHARSET));
  const std::set<std::string> latin = Faces(FamiliesEx(dc, "", ANSI_CHARSET));
  EXPECT_TRUE(thai.count("Loma"));
  EXPECT_FALSE(thai.count("Liberation Sans"));
  EXPECT_TRUE(latin.count("Loma"));
  EXPECT_TRUE(latin.count("Liberation Sans"));
  EXPECT_TRUE(FamiliesEx(dc, "", SYMBOL_CHARSET).empty());
  struct Case {
    const char* face;
    BYTE asked;
    // Counts matter here, the order does not. Loma has four styles, each listed once as Western
    // (0) and once as Thai (222), which makes eight entries for DEFAULT_CHARSET and four for
    // THAI_CHARSET.
    std::multiset<int> charsets;   // one per entry
  } cases[] = {
      {"Loma", DEFAULT_CHARSET, {0, 0, 0, 0, 222, 222, 222, 222}},
      {"Loma", THAI_CHARSET, {222, 222, 222, 222}},
      {"Tahoma", DEFAULT_CHARSET, {0, 0}},   // its files are Latin; Thai comes from the fallback
      {"Tahoma", THAI_CHARSET, {}},
      {"Arial", DEFAULT_CHARSET, {0, 0, 0, 0}},
      {"Arial", THAI_CHARSET, {}},
  };
  for (const Case& c : cases) {
    std::multiset<int> charsets;
    for (const Listed& e : FamiliesEx(dc, c.face, c.asked)) {
      charsets.insert(e.font.lfCharSet);
      const bool isThai = e.font.lfCharSet == THAI_CHARSET;
      EXPECT_STREQ(e.ex.elfScript, isThai ? "Thai" : "Western");
      EXPECT_EQ(e.metrics.ntmTm.tm.tmCharSet, e.font.lfCharSet);
      // Bit 16 of the first code page word marks Thai, code page 874. It describes the font and
      // not the entry, so Loma's Western entries carry it as well.
      EXPECT_EQ((e.metrics.ntmFontSig.fsCsb[0] >> 16) & 1, std::string(c.face) == "Loma" ? 1u : 0u) << c.face;
    }
    // For a face with no entries the loop above checks nothing, so this comparison is what catches
    // an unexpected entry.
    EXPECT_EQ(charsets, c.charsets) << c.face << " asked " << int(c.asked);
  }
  // The older calls list each style once, as Thai when it covers Thai.
  for (const Listed& e : Families(dc, "Loma")) EXPECT_EQ(e.font.lfCharSet, THAI_CHARSET);
}

// Keeps only the face name; param is the vector itself here, not a Listing. Returning 1 keeps the
// enumeration going.
int CollectWide(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param) {
  reinterpret_cast<std::vector<std::u16string>*>(param)->emplace_back(font->lfFaceName);
  return 1;
}

TEST(FontEnumeration, CallbackResultsStopTheListingAndAreReturned) {
  DisplayDc display;
  HDC dc = display.dc();
  Listing listing;
  EXPECT_EQ(EnumFontsA(dc, "Arial", Collect, reinterpret_cast<LPARAM>(&listing)), 7) << "the last result";
  EXPECT_EQ(listing.entries.size(), 4u);
  // Empties the entries and makes Collect return 0 once it holds two, which must end the listing
  // and become the call's result.
  listing = {{}, 2};
  EXPECT_EQ(EnumFontFamiliesA(dc, nullptr, Collect, reinterpret_cast<LPARAM>(&listing)), 0);
  EXPECT_EQ(listing.entries.size(), 2u);
  listing = {};
  // The callback is never called here, so the result is 1 and not Collect's 7.
  EXPECT_EQ(EnumFontsA(dc, "@Arial", Collect, reinterpret_cast<LPARAM>(&listing)), 1) << "nothing listed";
  // Collect would dereference the zero param, so these three calls also depend on being refused
  // before any callback.
  EXPECT_EQ(EnumFontsA(nullptr, "Arial", Collect, 0), 0);
  EXPECT_EQ(EnumFontsA(dc, "Arial", nullptr, 0), 0);
  EXPECT_EQ(EnumFontFamiliesExA(dc, nullptr, Collect, 0, 0), 0);
  // The W calls list the same, in UTF-16.
  std::vector<std::u16string> wideFaces;
  EXPECT_EQ(EnumFontFamiliesW(dc, nullptr, CollectWide, reinterpret_cast<LPARAM>(&wideFaces)), 1);
  std::set<std::string> narrow;
  // The wide names are converted to code page 874, the form of the narrow ones, so the two sets
  // can be compared.
  for (const std::u16string& f : wideFaces) narrow.insert(Utf16ToCp874(f));
  EXPECT_EQ(narrow, Faces(Families(dc, nullptr)));
}

}  // namespace
