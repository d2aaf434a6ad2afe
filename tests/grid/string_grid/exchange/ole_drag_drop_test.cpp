// The grid's OLE drag-and-drop unit: reading incoming data only inside each block (drop-files
// blocks shorter than their names, texts without their zero, short integers), the drop target's
// acceptance, effects and hooks, the offered data object's formats and bytes, and the source's
// answers to the drag loop.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "grid/string_grid/exchange/ole_drag_drop.h"
#include "platform/classes/lists/string_list.h"
#include "platform/shims/ole/external_data_object.h"
#include "platform/shims/ole/ole_types.h"
#include "platform/user/clipboard/drop_files.h"
#include "platform/user/clipboard/global_memory.h"
#include "platform/user/messages/message_ids.h"

namespace {

using FormatBytes = std::vector<unsigned char>;

// A data object offering the given bytes per format, in global memory.
class TBytesDataObject : public TOleInterfacedObject<IDataObject> {
 public:
  explicit TBytesDataObject(std::map<UINT, FormatBytes> Formats) : formats_(std::move(Formats)) {}

  HRESULT GetData(const FORMATETC* format, STGMEDIUM* medium) override {
    // Only the format number is compared; the medium and aspect that the caller asks for play no
    // part in the answer.
    if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    const FormatBytes& bytes = formats_.at(format->cfFormat);
    // The block gets exactly the size of the bytes, so its end lies where the case put it. The
    // null release field in the medium leaves it to the receiver to free the block.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    // An empty vector may return a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!bytes.empty()) std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    *medium = STGMEDIUM{TYMED_HGLOBAL, block, nullptr};
    return S_OK;
  }
  HRESULT GetDataHere(const FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT QueryGetData(const FORMATETC* format) override {
    return formats_.count(format->cfFormat) != 0 ? S_OK : DV_E_FORMATETC;
  }
  HRESULT GetCanonicalFormatEtc(const FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
  HRESULT SetData(const FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT EnumFormatEtc(DWORD, TInterfacePtr<IEnumFORMATETC>& formats) override {
    std::vector<FORMATETC> list;
    for (const auto& entry : formats_) list.push_back(GlobalFormat(CLIPFORMAT(entry.first)));
    formats = TInterfacePtr<IEnumFORMATETC>(new TFormatEnumerator(list));
    return S_OK;
  }

 private:
  std::map<UINT, FormatBytes> formats_;
};

TInterfacePtr<IDataObject> DataOf(std::map<UINT, FormatBytes> Formats) {
  return TInterfacePtr<IDataObject>(new TBytesDataObject(std::move(Formats)));
}

FormatBytes TextBytes(const std::string& Text) {
  FormatBytes bytes(Text.begin(), Text.end());
  // The closing zero belongs to a well-formed text block. The test for a text without one builds
  // its bytes by hand instead.
  bytes.push_back(0);
  return bytes;
}

// A drop-files block: the header (pFiles 20, fWide Wide) and the names, each with its zero, then
// the closing empty name.
FormatBytes DropFilesBlock(const std::vector<std::string>& Names, bool Wide) {
  // The names start right behind the header, at the offset stored in pFiles. The header is copied
  // in as raw bytes because the block is a plain byte vector.
  FormatBytes bytes(sizeof(DROPFILES), 0);
  DROPFILES header{};
  header.pFiles = sizeof(DROPFILES);
  header.fWide = Wide ? 1 : 0;
  std::memcpy(bytes.data(), &header, sizeof(header));
  const auto put = [&](const std::string& Name) {
    for (char ch : Name) {
      bytes.push_back(static_cast<unsigned char>(ch));
      // A zero high byte after each character makes little-endian 16-bit text, which is correct
      // for ASCII names only. The name "a.csv" takes 12 bytes this way, its zero included.
      if (Wide) bytes.push_back(0);
    }
    bytes.push_back(0);
    if (Wide) bytes.push_back(0);
  };
  for (const std::string& name : Names) put(name);
  put("");
  return bytes;
}

std::vector<std::string> FilesOf(TEnumFormats& Reader) {
  TStringList list;
  Reader.GetFiles(&list);
  std::vector<std::string> names;
  for (Integer i = 0; i < list.Count(); ++i) names.push_back(list.Strings(i));
  return names;
}

TEST(OleDragDropTest, TheReaderReadsOnlyInsideEachBlock) {
  struct Case {
    const char* name;
    FormatBytes block;
    std::vector<std::string> files;
  };
  const FormatBytes wide = DropFilesBlock({"a.csv", "b.xls"}, true);
  const FormatBytes narrow = DropFilesBlock({"a.csv", "b.xls"}, false);
  FormatBytes farOffset = narrow;
  // This is the lowest byte of pFiles, so the offset becomes 240 in a block of 33 bytes.
  farOffset[0] = 0xF0;   // pFiles past the block's end
  // The wide block has 20 + 12 + 12 + 2 = 46 bytes. Cut by 9 it ends at 37, inside the second
  // name, although the first ends at 32. The expected list is still empty: a damaged block yields
  // no names at all, not the part that could be read.
  const Case cases[] = {
      {"wide names", wide, {"a.csv", "b.xls"}},
      {"8-bit names", narrow, {"a.csv", "b.xls"}},
      {"a block shorter than its names", FormatBytes(wide.begin(), wide.end() - 9), {}},
      {"a list without its closing empty name", FormatBytes(narrow.begin(), narrow.end() - 1), {}},
      {"a name list starting past the block", farOffset, {}},
      {"a block shorter than its header", FormatBytes(narrow.begin(), narrow.begin() + 10), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TInterfacePtr<IDataObject> data = DataOf({{15, c.block}});
    TEnumFormats reader(data.get());
    // True for the damaged blocks too: the answer depends on the offered format, and the contents
    // are judged only when the names are read.
    EXPECT_TRUE(reader.HasFiles());
    EXPECT_EQ(FilesOf(reader), c.files);
  }
  TEnumFormats probe(DataOf({}).get());   // registers the two formats
  const UINT column = GridColumnClipboardFormat();
  // Zero would mean that the registration failed, and the column entry below would then be stored
  // under format 0.
  ASSERT_NE(column, 0u);
  // Neither block is complete. The text has no closing zero, and the column has two bytes, from
  // which a careless reader would get 7.
  TInterfacePtr<IDataObject> data = DataOf({{1, FormatBytes{'a', 'b', 'c'}}, {column, FormatBytes{7, 0}}});
  TEnumFormats reader(data.get());
  EXPECT_EQ(reader.GetPlainText(), "abc");   // no zero: the text ends with its block
  EXPECT_EQ(reader.GetColumn(), -1);         // two bytes are no 32-bit index
  EXPECT_EQ(reader.GetRichText(), "");
}

// Logs the hooks it hears.
class TLoggingTarget : public TPSGDropTarget {
 public:
  std::vector<std::string> log;

 protected:
  void TextDropped(TPoint, const std::string& Text) override { log.push_back("text " + Text); }
  void ColumnDropped(TPoint, Integer Column) override { log.push_back("column " + std::to_string(Column)); }
  void RichTextDropped(TPoint, const std::string& Rtf) override { log.push_back("rtf " + Rtf); }
  // Logs the first name only, so a case with several files would not show the others.
  void FilesDropped(TPoint, TStringList* Files) override { log.push_back("files " + Files->Strings(0)); }
  void DragEntered() override { log.push_back("enter"); }
};

TEST(OleDragDropTest, TheTargetAcceptsByItsSwitchesAndPassesEachFormatToItsHook) {
  // Has to come before the two format numbers are read, because the cases use them as map keys.
  TEnumFormats probe(DataOf({}).get());
  const UINT rtf = RichTextClipboardFormat();
  const UINT column = GridColumnClipboardFormat();
  struct Case {
    const char* name;
    std::map<UINT, FormatBytes> formats;
    bool acceptText, richText;
    DWORD keys, allowed, effect;
    std::vector<std::string> log;
  };
  // A column index travels as four bytes, lowest first, so these mean column 2.
  const FormatBytes columnTwo{2, 0, 0, 0};
  // The field allowed is what the source permits, and effect is the expected answer. With both
  // permitted a plain drag moves and Ctrl copies; with copy alone permitted, a plain drag copies.
  // Rich text, when allowed, replaces the plain text, while files are reported in addition to it.
  const Case cases[] = {
      {"text refused", {{1, TextBytes("t")}}, false, false, MK_LBUTTON, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_NONE, {"enter"}},
      {"move allowed", {{1, TextBytes("t")}}, true, false, MK_LBUTTON, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE, {"enter", "text t"}},
      {"Ctrl copies", {{1, TextBytes("t")}}, true, false, MK_LBUTTON | MK_CONTROL, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY, {"enter", "text t"}},
      {"copy only", {{1, TextBytes("t")}}, true, false, MK_LBUTTON, DROPEFFECT_COPY, DROPEFFECT_COPY, {"enter", "text t"}},
      {"rich text allowed", {{1, TextBytes("t")}, {rtf, TextBytes("{r}")}}, true, true, MK_LBUTTON, DROPEFFECT_COPY, DROPEFFECT_COPY, {"enter", "rtf {r}"}},
      {"rich text not allowed", {{1, TextBytes("t")}, {rtf, TextBytes("{r}")}}, true, false, MK_LBUTTON, DROPEFFECT_COPY, DROPEFFECT_COPY, {"enter", "text t"}},
      {"text and files", {{1, TextBytes("t")}, {15, DropFilesBlock({"x.csv"}, true)}}, true, false, MK_LBUTTON, DROPEFFECT_COPY, DROPEFFECT_COPY, {"enter", "text t", "files x.csv"}},
      {"a column", {{column, columnTwo}}, true, false, MK_LBUTTON, DROPEFFECT_MOVE, DROPEFFECT_MOVE, {"enter", "column 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The switch is global and not part of the target, so each case sets it anew and the test
    // turns it off at the end. The next test relies on finding it off.
    SetOleDropRichTextAllowed(c.richText);
    TInterfacePtr<TLoggingTarget> target(new TLoggingTarget);
    target->SetAcceptText(c.acceptText);
    target->SetAcceptColumns(true);
    TInterfacePtr<IDataObject> data = DataOf(c.formats);
    DWORD effect = c.allowed;
    EXPECT_EQ(target->DragEnter(data.get(), c.keys, POINTL{5, 5}, &effect), S_OK);
    EXPECT_EQ(effect, c.effect);
    // The effect goes in as the permitted set and comes out as the answer, so it is refilled
    // before each call. Otherwise DragOver would be offered only what DragEnter had chosen.
    effect = c.allowed;
    target->DragOver(c.keys, POINTL{6, 6}, &effect);
    EXPECT_EQ(effect, c.effect);
    effect = c.allowed;
    // Drop is also called when the text was refused. The log must then hold "enter" alone, which
    // shows that no hook heard the data.
    target->Drop(data.get(), c.keys, POINTL{6, 6}, &effect);
    EXPECT_EQ(effect, c.effect);
    EXPECT_EQ(target->log, c.log);
  }
  SetOleDropRichTextAllowed(false);
}

std::vector<UINT> OfferedFormats(IDataObject* Data) {
  TInterfacePtr<IEnumFORMATETC> formats;
  EXPECT_EQ(Data->EnumFormatEtc(DATADIR_GET, formats), S_OK);
  std::vector<UINT> list;
  FORMATETC format{};
  while (formats->Next(1, &format, nullptr) == S_OK) list.push_back(format.cfFormat);
  return list;
}

TEST(OleDragDropTest, TheOfferedDataObjectServesItsFormatsInGlobalMemory) {
  TEnumFormats probe(DataOf({}).get());
  const UINT rtf = RichTextClipboardFormat();
  const UINT column = GridColumnClipboardFormat();
  // The arguments are the text, the rich text and the column; -1 stands for no column and keeps
  // the column format out of the offered list.
  TInterfacePtr<IDataObject> text(new TSourceDataObject("ab", "{r}", -1));
  TInterfacePtr<IDataObject> columnData(new TSourceDataObject("", "", 3));
  EXPECT_EQ(OfferedFormats(text.get()), (std::vector<UINT>{1, 13, rtf}));
  // The list names text and rich text even though both are empty here. Being listed does not mean
  // being served: reading format 1 from this object fails further down.
  EXPECT_EQ(OfferedFormats(columnData.get()), (std::vector<UINT>{1, 13, rtf, column}));
  const auto read = [](IDataObject* Data, UINT Format) {
    FORMATETC format = GlobalFormat(CLIPFORMAT(Format));
    STGMEDIUM medium{};
    // The single byte 0xEE marks a refused read. No block that the test expects to be served has
    // this content.
    if (Data->GetData(&format, &medium) != S_OK) return FormatBytes{0xEE};
    const auto* bytes = static_cast<const unsigned char*>(GlobalLock(medium.hGlobal));
    // The copy covers the whole block and not just the text up to its zero, so surplus or missing
    // bytes fail the comparison. It is made before the medium is released, as the release frees
    // the block.
    FormatBytes copy(bytes, bytes + GlobalSize(medium.hGlobal));
    GlobalUnlock(medium.hGlobal);
    ReleaseStgMedium(&medium);
    return copy;
  };
  EXPECT_EQ(read(text.get(), 1), TextBytes("ab"));
  EXPECT_EQ(read(text.get(), 13), (FormatBytes{'a', 0, 'b', 0, 0, 0}));
  EXPECT_EQ(read(text.get(), rtf), FormatBytes{0xEE});   // rich text only while allowed
  SetOleDropRichTextAllowed(true);
  EXPECT_EQ(read(text.get(), rtf), TextBytes("{r}"));
  SetOleDropRichTextAllowed(false);
  EXPECT_EQ(read(text.get(), column), FormatBytes{0xEE});
  EXPECT_EQ(read(columnData.get(), column), (FormatBytes{3, 0, 0, 0}));
  EXPECT_EQ(read(columnData.get(), 1), FormatBytes{0xEE});
  // Round trip: the index written by the source object is read back by the class that the drop
  // side uses.
  TEnumFormats reader(columnData.get());
  EXPECT_EQ(reader.GetColumn(), 3);
}

TEST(OleDragDropTest, TheSourceCancelsOnEscapeDropsOnReleaseAndUsesTheDefaultCursors) {
  struct Case {
    BOOL escape;
    DWORD keys;
    HRESULT answer;
  };
  // Escape wins although the button is still down. Without Escape, a released button drops and a
  // held one lets the drag go on.
  const Case cases[] = {{TRUE, MK_LBUTTON, DRAGDROP_S_CANCEL}, {FALSE, 0, DRAGDROP_S_DROP}, {FALSE, MK_LBUTTON, S_OK}};
  TInterfacePtr<TPSGDropSource> source(new TPSGDropSource);
  for (const Case& c : cases) EXPECT_EQ(source->QueryContinueDrag(c.escape, c.keys), c.answer);
  EXPECT_EQ(source->GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
}

}  // namespace
