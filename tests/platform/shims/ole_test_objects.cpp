/*
 * The OLE drag and drop tests use these helpers to see which calls arrive, in which order and with
 * which values. A drop target and a drop source each append one line per call to a log they hold
 * by reference, so a test can hand both the same log, which must outlive them. The target's enter,
 * over and drop calls all go through Answer, which chooses the effect and logs it.
 */
#include "ole_test_objects.h"

#include <cstdio>

#include "platform/core/strings/cp874.h"
#include "platform/shims/ole/ole_init.h"
#include "platform/user/clipboard/clipboard.h"
#include "platform/user/clipboard/drop_files.h"
#include "platform/user/clipboard/global_memory.h"
#include "platform/user/windows/window_styles.h"

namespace oletest {

namespace {

// What the data object holds: its text, or its file paths one per line.
std::string Contents(IDataObject* data) {
  // Text is asked for first, so data that offers both formats yields its text and its files are
  // not read.
  for (CLIPFORMAT format : {CLIPFORMAT(CF_UNICODETEXT), CLIPFORMAT(CF_HDROP)}) {
    FORMATETC wanted{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (data->GetData(&wanted, &medium) != S_OK) continue;
    std::string text;
    if (format == CF_UNICODETEXT) {
      text = Utf16ToUtf8(static_cast<const char16_t*>(GlobalLock(medium.hGlobal)));
      GlobalUnlock(medium.hGlobal);
    } else {
      // The buffer takes 259 characters and the terminator; a longer path is cut to fit. Index
      // 0xFFFFFFFF asks for the number of files instead of a path.
      char16_t path[260];
      for (UINT i = 0; i < DragQueryFileW(medium.hGlobal, 0xFFFFFFFF, nullptr, 0); ++i) {
        DragQueryFileW(medium.hGlobal, i, path, 260);
        text += Utf16ToUtf8(path) + "\n";
      }
    }
    // The medium may go only now, when the text or paths have been copied out of its memory.
    ReleaseStgMedium(&medium);
    return text;
  }
  return "";
}

}  // namespace

std::string PointText(POINTL point) { return std::to_string(point.x) + "," + std::to_string(point.y); }

std::string Hex(DWORD value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", unsigned(value));
  return text;
}

HRESULT TRecordingTarget::Answer(const char* call, DWORD keys, POINTL point, DWORD* effect) {
  // The caller passes the allowed effects in the same variable that takes the answer, so they are
  // saved before it is overwritten. Allowed 3 (copy and move) with keys 0x1 gives 2, a move; with
  // Ctrl, keys 0x9, it gives 1, a copy.
  const DWORD allowed = *effect;
  *effect = refuse_                        ? DROPEFFECT_NONE
            : (keys & MK_CONTROL) != 0     ? DROPEFFECT_COPY
            : (allowed & DROPEFFECT_MOVE)  ? DROPEFFECT_MOVE
                                           : DROPEFFECT_COPY;
  log_.push_back(std::string(call) + " " + PointText(point) + " keys=" + Hex(keys) + " effect=" +
                 std::to_string(allowed) + " -> " + std::to_string(*effect));
  return S_OK;
}

HRESULT TRecordingTarget::DragEnter(IDataObject*, DWORD keys, POINTL point, DWORD* effect) {
  return Answer("enter", keys, point, effect);
}

HRESULT TRecordingTarget::DragOver(DWORD keys, POINTL point, DWORD* effect) {
  return Answer("over", keys, point, effect);
}

HRESULT TRecordingTarget::DragLeave() {
  log_.push_back("leave");
  return S_OK;
}

HRESULT TRecordingTarget::Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) {
  // The contents are kept even when the target refuses, so a test can see what was delivered apart
  // from the effect answered.
  dropped = Contents(data);
  return Answer("drop", keys, point, effect);
}

HRESULT TRecordingSource::QueryContinueDrag(BOOL escapePressed, DWORD keys) {
  log_.push_back("query esc=" + std::to_string(escapePressed) + " keys=" + Hex(keys));
  // The answer below rests on this call's arguments, so input injected here can show only in a
  // later query.
  if (afterQuery) afterQuery();
  // Escape is tested before the button, so it cancels even when the button is already up.
  if (escapePressed) return DRAGDROP_S_CANCEL;
  return (keys & MK_LBUTTON) != 0 ? S_OK : DRAGDROP_S_DROP;
}

HRESULT TRecordingSource::GiveFeedback(DWORD effect) {
  log_.push_back("feedback " + std::to_string(effect));
  return DRAGDROP_S_USEDEFAULTCURSORS;
}

OleTest::OleTest() {
  OleInitialize(nullptr);
  form_ = usertest::CreateLogWindow("form", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr);
  // Child coordinates count from the parent's client area, which for this borderless popup starts
  // at its corner: 100 + 10 = 110 on the screen.
  list_ = usertest::CreateLogWindow("list", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, form_);
}

// This body runs before the base fixture's destructor, so OLE ends while the base part still
// exists.
OleTest::~OleTest() { OleUninitialize(); }

}  // namespace oletest
