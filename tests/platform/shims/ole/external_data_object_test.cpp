// The data object of drops from other programs: which formats it offers, how it answers
// descriptions it does not serve, and the bytes of text (UTF-16 and code page 874) and files (the
// DROPFILES layout) it renders.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/shims/ole/external_data_object.h"
#include "platform/user/clipboard/clipboard.h"
#include "platform/user/clipboard/drop_files.h"
#include "platform/user/clipboard/global_memory.h"

namespace oletest {
namespace {

// Exercises the data object made by TExternalDataObject::ForText and ForFiles through its
// IDataObject interface. Wanted builds a request, by default for the whole content in global
// memory, and the tests change one part at a time to provoke a refusal. Rendered copies out the
// bytes of a successful GetData and releases the medium, while Enumerated collects the offered
// formats in order. The remaining tests fill a block supplied by the caller and move the format
// enumerator and its clone independently.
FORMATETC Wanted(CLIPFORMAT format, DWORD tymed = TYMED_HGLOBAL, DWORD aspect = DVASPECT_CONTENT, LONG index = -1) {
  return FORMATETC{format, nullptr, aspect, index, tymed};
}

// The bytes GetData renders for the format (empty when it fails).
std::string Rendered(IDataObject* data, CLIPFORMAT format) {
  const FORMATETC wanted = Wanted(format);
  STGMEDIUM medium{};
  if (data->GetData(&wanted, &medium) != S_OK) return "";
  EXPECT_EQ(medium.tymed, TYMED_HGLOBAL);
  // With no pUnkForRelease the receiver owns the block, and ReleaseStgMedium frees it.
  EXPECT_EQ(medium.pUnkForRelease, nullptr);
  // The length is given explicitly, so zeros inside the block are kept, and the copy is made
  // before the block is released.
  const std::string bytes(static_cast<const char*>(GlobalLock(medium.hGlobal)), GlobalSize(medium.hGlobal));
  GlobalUnlock(medium.hGlobal);
  ReleaseStgMedium(&medium);
  EXPECT_EQ(medium.hGlobal, nullptr) << "released and emptied";
  return bytes;
}

std::vector<CLIPFORMAT> Enumerated(IDataObject* data) {
  TInterfacePtr<IEnumFORMATETC> formats;
  EXPECT_EQ(data->EnumFormatEtc(DATADIR_GET, formats), S_OK);
  std::vector<CLIPFORMAT> list;
  FORMATETC one{};
  // The fetched count may be null only because a single element is asked for. The loop ends when
  // Next answers something other than S_OK at the end of the list.
  while (formats->Next(1, &one, nullptr) == S_OK) {
    EXPECT_EQ(one.dwAspect, DVASPECT_CONTENT);
    EXPECT_EQ(one.lindex, -1);
    EXPECT_EQ(one.tymed, TYMED_HGLOBAL);
    list.push_back(one.cfFormat);
  }
  return list;
}

TEST(ExternalDataObjectTest, TextComesAsUtf16AndAsCodePage874) {
  const std::u16string thai = Utf8ToUtf16("เงินเดือน 1,000");
  TInterfacePtr<IDataObject> data = TExternalDataObject::ForText(thai);
  EXPECT_EQ(Enumerated(data.get()), (std::vector<CLIPFORMAT>{CF_UNICODETEXT, CF_TEXT}));
  const std::string wide = Rendered(data.get(), CF_UNICODETEXT);
  // The text is 15 UTF-16 units, so the block must be (15 + 1) * 2 = 32 bytes.
  ASSERT_EQ(wide.size(), (thai.size() + 1) * 2) << "the text and its terminating zero";
  EXPECT_EQ(std::memcmp(wide.data(), (thai + u'\0').data(), wide.size()), 0);
  EXPECT_EQ(Rendered(data.get(), CF_TEXT), Utf16ToCp874(thai) + '\0');
  // The expected bytes are written out here so that the check does not rest on Utf16ToCp874, which
  // the line above uses. Nine Thai bytes and the six of " 1,000" make 15.
  EXPECT_EQ(Rendered(data.get(), CF_TEXT), std::string("\xE0\xA7\xD4\xB9\xE0\xB4\xD7\xCD\xB9 1,000", 15) + '\0');
}

TEST(ExternalDataObjectTest, FilesComeAsADropFilesBlock) {
  TInterfacePtr<IDataObject> data = TExternalDataObject::ForFiles({u"/tmp/a.csv", u"/tmp/\u0E01.xls"});
  EXPECT_EQ(Enumerated(data.get()), (std::vector<CLIPFORMAT>{CF_HDROP}));
  const std::string block = Rendered(data.get(), CF_HDROP);
  ASSERT_GE(block.size(), 20u);
  // Copying with memcpy reads a 32-bit field at any offset without needing the character buffer to
  // be aligned for it.
  auto dword = [&](std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, block.data() + at, 4);
    return v;
  };
  EXPECT_EQ(dword(0), 20u) << "pFiles: the names follow the 20-byte header";
  EXPECT_EQ(dword(4), 0u);
  EXPECT_EQ(dword(8), 0u);
  EXPECT_EQ(dword(16), 1u) << "fWide";
  // The length is spelled out because the literal holds zeros, at which a plain construction would
  // stop. Each name has 10 units and its own zero, and one more zero ends the list: 23 units, so
  // the block is 20 + 46 = 66 bytes.
  const std::u16string expected(u"/tmp/a.csv\0/tmp/\u0E01.xls\0\0", 10 + 1 + 10 + 1 + 1);
  ASSERT_EQ(block.size(), 20 + expected.size() * 2);
  EXPECT_EQ(std::memcmp(block.data() + 20, expected.data(), expected.size() * 2), 0);
}

TEST(ExternalDataObjectTest, DescriptionsItDoesNotServeAreRefusedWithTheirCodes) {
  TInterfacePtr<IDataObject> data = TExternalDataObject::ForText(u"x");
  const struct {
    const char* name;
    FORMATETC format;
    HRESULT expected;
  } cases[] = {
      {"text in global memory", Wanted(CF_TEXT), S_OK},
      {"any medium that includes global memory", Wanted(CF_TEXT, TYMED_HGLOBAL | TYMED_ISTREAM), S_OK},
      {"a format not offered", Wanted(CF_HDROP), DV_E_FORMATETC},
      {"another aspect", Wanted(CF_TEXT, TYMED_HGLOBAL, DVASPECT_ICON), DV_E_FORMATETC},
      {"a part of the data", Wanted(CF_TEXT, TYMED_HGLOBAL, DVASPECT_CONTENT, 0), DV_E_FORMATETC},
      {"a stream only", Wanted(CF_TEXT, TYMED_ISTREAM), DV_E_TYMED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // QueryGetData and GetData must give the same code for the same description, so a caller can
    // rely on asking first.
    EXPECT_EQ(data->QueryGetData(&c.format), c.expected);
    STGMEDIUM medium{};
    const HRESULT got = data->GetData(&c.format, &medium);
    EXPECT_EQ(got, c.expected);
    if (got == S_OK) ReleaseStgMedium(&medium);
  }
  EXPECT_EQ(data->QueryGetData(nullptr), E_INVALIDARG);
  const FORMATETC text = Wanted(CF_TEXT);
  STGMEDIUM medium{TYMED_HGLOBAL, nullptr, nullptr};
  EXPECT_EQ(data->SetData(&text, &medium, TRUE), E_NOTIMPL);
  TInterfacePtr<IEnumFORMATETC> formats;
  EXPECT_EQ(data->EnumFormatEtc(DATADIR_SET, formats), E_NOTIMPL);
  FORMATETC canonical{};
  EXPECT_EQ(data->GetCanonicalFormatEtc(&text, &canonical), E_NOTIMPL);
  EXPECT_EQ(canonical.ptd, nullptr);
  // A nonzero start shows that the refused DAdvise still clears the connection.
  DWORD connection = 7;
  EXPECT_EQ(data->DAdvise(&text, 0, nullptr, &connection), OLE_E_ADVISENOTSUPPORTED);
  EXPECT_EQ(connection, 0u);
  EXPECT_EQ(data->DUnadvise(1), OLE_E_ADVISENOTSUPPORTED);
}

TEST(ExternalDataObjectTest, GetDataHereFillsTheCallersBlockWhenItFits) {
  TInterfacePtr<IDataObject> data = TExternalDataObject::ForText(u"abc");
  const FORMATETC text = Wanted(CF_TEXT);
  STGMEDIUM small{TYMED_HGLOBAL, GlobalAlloc(GHND, 3), nullptr};
  EXPECT_EQ(data->GetDataHere(&text, &small), STG_E_MEDIUMFULL) << "\"abc\" needs 4 bytes with its zero";
  ReleaseStgMedium(&small);
  STGMEDIUM roomy{TYMED_HGLOBAL, GlobalAlloc(GHND, 8), nullptr};
  // The block is filled with 'z' so that the comparison shows both the four bytes written, "abc"
  // and its zero, and the four after them left as they were.
  std::memset(GlobalLock(roomy.hGlobal), 'z', 8);
  GlobalUnlock(roomy.hGlobal);
  ASSERT_EQ(data->GetDataHere(&text, &roomy), S_OK);
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(roomy.hGlobal)), 8), std::string("abc\0zzzz", 8));
  GlobalUnlock(roomy.hGlobal);
  // GetDataHere only fills the block; it stays the caller's to release.
  ReleaseStgMedium(&roomy);
  STGMEDIUM none{TYMED_NULL, nullptr, nullptr};
  EXPECT_EQ(data->GetDataHere(&text, &none), DV_E_TYMED);
}

TEST(ExternalDataObjectTest, TheFormatEnumeratorSkipsResetsAndClones) {
  TInterfacePtr<IDataObject> data = TExternalDataObject::ForText(u"x");
  TInterfacePtr<IEnumFORMATETC> formats;
  ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, formats), S_OK);
  FORMATETC got[3]{};
  ULONG fetched = 9;
  EXPECT_EQ(formats->Next(3, got, &fetched), S_FALSE) << "only two are offered";
  EXPECT_EQ(fetched, 2u);
  EXPECT_EQ(formats->Next(1, got, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);
  EXPECT_EQ(formats->Reset(), S_OK);
  // After Reset and Skip(1) the position is 1, with one format left. The clone is made there, so
  // the original running off the end with Skip(2) does not move it, and the clone still yields the
  // second format, CF_TEXT.
  EXPECT_EQ(formats->Skip(1), S_OK);
  TInterfacePtr<IEnumFORMATETC> clone;
  ASSERT_EQ(formats->Clone(clone), S_OK);
  EXPECT_EQ(formats->Skip(2), S_FALSE) << "one was left";
  ASSERT_EQ(clone->Next(1, got, nullptr), S_OK) << "the clone kept the position it was made at";
  EXPECT_EQ(got[0].cfFormat, CF_TEXT);
}

}  // namespace
}  // namespace oletest
