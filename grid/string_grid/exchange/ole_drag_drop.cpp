// The grid's OLE drag and drop; see ole_drag_drop.h.
#include "grid/string_grid/exchange/ole_drag_drop.h"

#include <cstring>

#include "platform/classes/lists/string_list.h"
#include "platform/core/runtime/assertion.h"
#include "platform/core/strings/cp874.h"
#include "platform/shims/ole/do_drag_drop.h"
#include "platform/shims/ole/ole_types.h"
#include "platform/user/clipboard/clipboard.h"
#include "platform/user/clipboard/drop_files.h"
#include "platform/user/clipboard/global_memory.h"
#include "platform/user/messages/message_ids.h"

namespace {

// Carries text, rich text, a column index and file names through OLE drags, in both roles. As a
// target, DragEnter lists the offered formats and stores a verdict that DragOver and Drop rely on,
// so it has to come first; Drop then reads the data and passes it to the overridable handlers. As
// a source, a data object holds either the text or the column index and renders it into a new
// global memory block on request. The registered format numbers and the rich text switch are
// shared by all objects here.
constexpr UINT kText = 1;
constexpr UINT kWideText = 13;
constexpr UINT kFiles = 15;

UINT richTextFormat = 0;
UINT gridColumnFormat = 0;
bool dropRichText = false;

// Registered inside an opened clipboard; when it cannot be opened the numbers stay as they were.
void RegisterDragFormats() {
  if (!OpenClipboard(nullptr)) return;
  // Windows returns the same number whenever the same name is registered, so repeating this for
  // each reader and data object does not change the numbers.
  richTextFormat = RegisterClipboardFormatA("Rich Text Format");
  gridColumnFormat = RegisterClipboardFormatA("Grid Column");
  CloseClipboard();
}

template <class T>
bool ReadAt(const std::vector<unsigned char>& Bytes, size_t Offset, T& Value) {
  // The offset is tested first so that the subtraction cannot wrap round, as Offset + sizeof(T)
  // could for a huge offset. Reading four bytes at offset 4 of a 6-byte block fails, since only 2
  // are left.
  if (Offset > Bytes.size() || Bytes.size() - Offset < sizeof(T)) return false;
  std::memcpy(&Value, Bytes.data() + Offset, sizeof(T));
  return true;
}

// The names of a drop-files block from pFiles on, each ended by its zero, the list by an empty
// name; false when the header or any name (or the closing empty name) leaves the block.
bool ReadDroppedNames(const std::vector<unsigned char>& Bytes, std::vector<std::string>& Names) {
  DROPFILES header{};
  if (!ReadAt(Bytes, 0, header)) return false;
  const bool wide = header.fWide != 0;
  const size_t unit = wide ? sizeof(char16_t) : 1;
  size_t at = header.pFiles;
  for (;;) {
    std::u16string wideName;
    std::string name;
    for (;;) {
      // The first position is pFiles, a value taken from the block itself, so the bounds are
      // tested before each character is read.
      if (at > Bytes.size() || Bytes.size() - at < unit) return false;
      char16_t ch = 0;
      if (wide)
        std::memcpy(&ch, Bytes.data() + at, unit);
      else
        ch = Bytes[at];
      at += unit;
      if (ch == 0) break;
      if (wide)
        wideName += ch;
      else
        name += char(ch);
    }
    if (wide) name = Utf16ToCp874(wideName);
    // An empty name is the list's closing zero: "a", zero, "b", zero, zero yields a and b and then
    // stops here. A list with no names also returns true, which is why GetFiles tests the count.
    if (name.empty()) return true;
    Names.push_back(name);
  }
}

// A shareable, zero-filled, movable block holding Bytes; nullptr when it cannot be made.
HGLOBAL GlobalBlockOf(const std::vector<unsigned char>& Bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_SHARE | GMEM_MOVEABLE | GMEM_ZEROINIT, Bytes.size());
  if (block == nullptr) return nullptr;
  void* target = GlobalLock(block);
  if (target == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  if (!Bytes.empty()) std::memcpy(target, Bytes.data(), Bytes.size());
  GlobalUnlock(block);
  return block;
}

std::vector<unsigned char> BytesWithZero(const std::string& Text) {
  std::vector<unsigned char> bytes(Text.begin(), Text.end());
  bytes.push_back(0);
  return bytes;
}

}  // namespace

UINT RichTextClipboardFormat() { return richTextFormat; }
UINT GridColumnClipboardFormat() { return gridColumnFormat; }
bool OleDropRichTextAllowed() { return dropRichText; }
void SetOleDropRichTextAllowed(bool Value) { dropRichText = Value; }

// ---- TEnumFormats ----

TEnumFormats::TEnumFormats(IDataObject* DataObject) : data_(DataObject), files_(std::make_unique<TStringList>()) {
  const bool enumerates = DataObject != nullptr && DataObject->EnumFormatEtc(DATADIR_GET, formats_) == S_OK && formats_;
  Assert(enumerates, "Cannot get the format enumerator");
  if (formats_) formats_->Reset();
  // The named formats need their numbers before HasRichText or HasColumn compares against them.
  RegisterDragFormats();
}

TEnumFormats::~TEnumFormats() = default;

void TEnumFormats::Reset() {
  valid_ = false;
  if (formats_) formats_->Reset();
}

bool TEnumFormats::Next() {
  ULONG fetched = 0;
  // valid_ tells whether current_ describes a real format; ReadCurrent refuses to work from an
  // entry left behind by a failed step.
  valid_ = formats_ && formats_->Next(1, &current_, &fetched) == S_OK && fetched == 1;
  return valid_;
}

// Each search starts from the beginning, so searches can be made in any order. On success the
// enumerator stays on the match, and ReadFormat depends on that to read the right entry.
bool TEnumFormats::HasFormat(UINT Format) {
  Reset();
  while (Next())
    if (current_.cfFormat == Format) return true;
  return false;
}

bool TEnumFormats::ReadCurrent(std::vector<unsigned char>& Bytes) {
  if (!valid_ || (current_.tymed & TYMED_HGLOBAL) == 0) return false;
  FORMATETC format = current_;
  // tymed is a set of bits and may offer several media; the request is narrowed to global memory,
  // the one kind that is read below.
  format.tymed = TYMED_HGLOBAL;
  STGMEDIUM medium{};
  // data_ is a plain pointer, so the data object must outlive the reader. DragEnter and Drop each
  // make a reader that lasts for one call.
  if (data_->GetData(&format, &medium) != S_OK) return false;
  bool read = false;
  if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal != nullptr) {
    // GlobalSize can be larger than the data that was stored, so the callers find the end by a
    // zero or a fixed size, not by the length of Bytes.
    const size_t size = GlobalSize(medium.hGlobal);
    if (const auto* bytes = static_cast<const unsigned char*>(GlobalLock(medium.hGlobal))) {
      Bytes.assign(bytes, bytes + size);
      GlobalUnlock(medium.hGlobal);
      read = true;
    }
  }
  // Needed whenever GetData succeeded, also when the block could not be locked. The bytes have
  // been copied by then, so nothing still points into the medium.
  ReleaseStgMedium(&medium);
  return read;
}

bool TEnumFormats::ReadFormat(UINT Format, std::vector<unsigned char>& Bytes) {
  return HasFormat(Format) && ReadCurrent(Bytes);
}

Integer TEnumFormats::GetInteger(UINT Format) {
  std::vector<unsigned char> bytes;
  std::int32_t value = -1;
  // A stored -1 looks the same as a missing value; Drop takes both as "no column".
  if (!ReadFormat(Format, bytes) || !ReadAt(bytes, 0, value)) return -1;
  return value;
}

std::string TEnumFormats::GetText(UINT Format) {
  std::vector<unsigned char> bytes;
  if (!ReadFormat(Format, bytes)) return std::string();
  const auto* start = reinterpret_cast<const char*>(bytes.data());
  return std::string(start, strnlen(start, bytes.size()));
}

bool TEnumFormats::GetFiles(TStringList* List) {
  // Cleared first, so a failed read leaves an empty list instead of old names. Names are collected
  // apart and added only once the whole block has been read.
  List->Clear();
  std::vector<unsigned char> bytes;
  std::vector<std::string> names;
  if (!ReadFormat(kFiles, bytes) || !ReadDroppedNames(bytes, names)) return false;
  for (const std::string& name : names) List->Add(name);
  return List->Count() > 0;
}

// ---- TPSGDropTarget ----

DWORD TPSGDropTarget::EffectOf(DWORD Keys, DWORD Allowed) {
  if ((Keys & MK_CONTROL) != 0) return DROPEFFECT_COPY;
  return (Allowed & DROPEFFECT_MOVE) != 0 ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
}

HRESULT TPSGDropTarget::DragEnter(IDataObject* data, DWORD keys, POINTL, DWORD* effect) {
  TEnumFormats formats(data);
  formats_ = 0;
  if (formats.HasText()) formats_ |= dfText;
  if (formats.HasFiles()) formats_ |= dfFiles;
  if (formats.HasColumn()) formats_ |= dfColumn;
  if (formats.HasRichText()) formats_ |= dfRichText;
  // Rich text needs the process-wide switch as well as acceptText_. The verdict is kept for the
  // rest of the drag, because DragOver gets no data object to look at.
  accepted_ = ((formats_ & dfText) != 0 && acceptText_) || ((formats_ & dfFiles) != 0 && acceptFiles_) ||
              ((formats_ & dfRichText) != 0 && dropRichText && acceptText_) ||
              ((formats_ & dfColumn) != 0 && acceptColumns_);
  // On entry *effect holds the effects the source allows, on return the chosen one, so EffectOf
  // has to read it before it is overwritten.
  if (effect != nullptr) *effect = accepted_ ? EffectOf(keys, *effect) : DROPEFFECT_NONE;
  DragEntered();
  return S_OK;
}

HRESULT TPSGDropTarget::DragOver(DWORD keys, POINTL point, DWORD* effect) {
  if (effect == nullptr) return E_INVALIDARG;
  *effect = accepted_ ? EffectOf(keys, *effect) : DROPEFFECT_NONE;
  bool allow = *effect != DROPEFFECT_NONE;
  DragMoved(TPoint{point.x, point.y}, allow, formats_);
  // The effect is only lowered here: a handler that sets allow to true cannot revive a drag whose
  // effect was already none.
  if (!allow) *effect = DROPEFFECT_NONE;
  return S_OK;
}

HRESULT TPSGDropTarget::DragLeave() {
  DragLeft();
  return S_OK;
}

// OLE ends a drag over a target with either DragLeave or Drop, so the drop handlers themselves
// must clear whatever DragMoved has drawn.
HRESULT TPSGDropTarget::Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) {
  if (effect == nullptr) return E_INVALIDARG;
  if (!accepted_) {
    *effect = DROPEFFECT_NONE;
    return S_OK;
  }
  const TPoint at{point.x, point.y};
  TEnumFormats formats(data);
  const Integer column = formats.GetColumn();
  // The column is tried before the text formats, because a column drag lists those as well without
  // serving them.
  if (column != -1) {
    ColumnDropped(at, column);
  } else {
    if (formats.HasRichText() && dropRichText)
      RichTextDropped(at, formats.GetRichText());
    else if (formats.HasText())
      TextDropped(at, formats.GetPlainText());
    // Files are handled apart from the text choice above, so a drag that offers both text and
    // files reaches two handlers.
    TStringList files;
    if (formats.HasFiles() && formats.GetFiles(&files)) FilesDropped(at, &files);
  }
  *effect = EffectOf(keys, *effect);
  return S_OK;
}

// ---- TPSGDropSource ----

HRESULT TPSGDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keys) {
  DragProgress();
  // Escape is tested before the button, so pressing it cancels even when the button is released at
  // the same moment.
  if (escapePressed) return DRAGDROP_S_CANCEL;
  if ((keys & MK_LBUTTON) == 0) return DRAGDROP_S_DROP;
  return S_OK;
}

HRESULT TPSGDropSource::GiveFeedback(DWORD effect) {
  // Remembered for RunDrag, which judges the finished drag by the last effect shown.
  lastEffectNone_ = effect == DROPEFFECT_NONE;
  EffectFeedback(effect);
  return DRAGDROP_S_USEDEFAULTCURSORS;
}

HRESULT TPSGDropSource::RunDrag(IDataObject* Data, DWORD AllowedEffects, DWORD& Effect) {
  // Holds the newly made data object for the length of the drag and lets it go on return.
  TInterfacePtr<IDataObject> data(Data);
  const HRESULT result = DoDragDrop(Data, this, AllowedEffects, &Effect);
  // After a last feedback of none the drag counts as cancelled, whatever DoDragDrop reported.
  return lastEffectNone_ ? DRAGDROP_S_CANCEL : result;
}

HRESULT TPSGDropSource::StartTextDrag(const std::string& Text, const std::string& RtfText, DWORD AllowedEffects,
                                      DWORD& Effect) {
  return RunDrag(new TSourceDataObject(Text, RtfText, -1), AllowedEffects, Effect);
}

HRESULT TPSGDropSource::StartColumnDrag(Integer ColumnIndex, DWORD AllowedEffects, DWORD& Effect) {
  return RunDrag(new TSourceDataObject(std::string(), std::string(), ColumnIndex), AllowedEffects, Effect);
}

// ---- TSourceDataObject ----

// The offered formats' numbers must be known before any reader registers them: the first drag of
// a process would otherwise offer a column or rich text as format 0.
TSourceDataObject::TSourceDataObject(std::string Text, std::string RtfText, Integer ColumnIndex)
    : text_(std::move(Text)), rtfText_(std::move(RtfText)), column_(ColumnIndex) {
  RegisterDragFormats();
}

HRESULT TSourceDataObject::QueryGetData(const FORMATETC* format) {
  if (format == nullptr || (format->tymed & TYMED_HGLOBAL) == 0 || format->dwAspect != DVASPECT_CONTENT)
    return DV_E_FORMATETC;
  const UINT cf = format->cfFormat;
  // The registered numbers are 0 until registration succeeds, so without cf != 0 a request for
  // format 0 would match an unregistered format. A text object and a column object serve separate
  // formats.
  if (column_ == -1 && (cf == kText || cf == kWideText || (cf == richTextFormat && cf != 0 && dropRichText)))
    return S_OK;
  if (column_ != -1 && cf == gridColumnFormat && cf != 0) return S_OK;
  return DV_E_FORMATETC;
}

bool TSourceDataObject::Render(UINT Format, std::vector<unsigned char>& Bytes) const {
  if (Format == kText) {
    Bytes = BytesWithZero(text_);
  } else if (Format == kWideText) {
    std::u16string wide = Cp874ToUtf16(text_);
    wide.push_back(u'\0');
    // The size is in bytes: three characters and the zero make 4 units, or 8 bytes.
    Bytes.resize(wide.size() * sizeof(char16_t));
    std::memcpy(Bytes.data(), wide.data(), Bytes.size());
  } else if (Format == richTextFormat && column_ == -1) {
    // QueryGetData accepts rich text without looking at rtfText_, so an empty one is turned down
    // here and GetData fails for it.
    if (rtfText_.empty()) return false;
    Bytes = BytesWithZero(rtfText_);
  } else {
    // Only the column format gets here by way of GetData, which asks QueryGetData first. The fixed
    // 32-bit type matches what GetInteger reads back.
    const std::int32_t column = column_;
    Bytes.resize(sizeof(column));
    std::memcpy(Bytes.data(), &column, sizeof(column));
  }
  return true;
}

HRESULT TSourceDataObject::GetData(const FORMATETC* format, STGMEDIUM* medium) {
  if (medium == nullptr) return E_INVALIDARG;
  // This also rejects a null format, so the pointer can be used below.
  if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
  std::vector<unsigned char> bytes;
  if (!Render(format->cfFormat, bytes)) return DV_E_FORMATETC;
  HGLOBAL block = GlobalBlockOf(bytes);
  if (block == nullptr) return DV_E_FORMATETC;
  medium->tymed = TYMED_HGLOBAL;
  medium->hGlobal = block;
  // With no release object set, the block belongs to the receiver, whose ReleaseStgMedium call
  // frees it.
  medium->pUnkForRelease = nullptr;
  return S_OK;
}

HRESULT TSourceDataObject::GetDataHere(const FORMATETC*, STGMEDIUM*) { return DV_E_FORMATETC; }
HRESULT TSourceDataObject::SetData(const FORMATETC*, STGMEDIUM*, BOOL) { return DV_E_FORMATETC; }

HRESULT TSourceDataObject::GetCanonicalFormatEtc(const FORMATETC*, FORMATETC* canonical) {
  if (canonical != nullptr) canonical->ptd = nullptr;
  return E_NOTIMPL;
}

HRESULT TSourceDataObject::EnumFormatEtc(DWORD direction, TInterfacePtr<IEnumFORMATETC>& formats) {
  if (direction != DATADIR_GET) return E_NOTIMPL;
  formats = TInterfacePtr<IEnumFORMATETC>(new TSourceEnumFormatEtc(column_ != -1));
  return S_OK;
}

// ---- TSourceEnumFormatEtc ----

namespace {

std::vector<FORMATETC> SourceFormats(bool Column) {
  // The text and rich text formats are listed for a column drag too, although QueryGetData refuses
  // them there. A reader must therefore look for the column first.
  std::vector<FORMATETC> formats{GlobalFormat(kText), GlobalFormat(kWideText), GlobalFormat(CLIPFORMAT(richTextFormat))};
  if (Column) formats.push_back(GlobalFormat(CLIPFORMAT(gridColumnFormat)));
  return formats;
}

}  // namespace

// The list is fixed at this point, with the format numbers as they are now; the data object's
// constructor has run RegisterDragFormats before it can make an enumerator.
TSourceEnumFormatEtc::TSourceEnumFormatEtc(bool Column) : TFormatEnumerator(SourceFormats(Column)) {}
