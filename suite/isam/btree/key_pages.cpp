// Page fetch, change tracking and page allocation for one key.
#include "suite/isam/btree/key_pages.h"

#include <cassert>
#include <limits>
#include <string>

#include "suite/isam/status/isam_errors.h"
#include "suite/isam/pages/isam_format.h"
#include "suite/isam/status/isam_status.h"
#include "suite/isam/pages/le_bytes.h"
#include "suite/isam/io/write_ahead.h"

// The range test stops a damaged child number before it becomes a file offset. With 5 pages
// allocated, 0 and 6 both fail here, so a leaf's child 0 must not be passed in.
PageRef KeyPages::Fetch(Integer pageNo) {
  if (pageNo < 1 || pageNo > Header().allocated) {
    IsamFail(isam_error::RebuildNeeded, "key " + std::to_string(key_) + ", page " + std::to_string(pageNo) +
                                            ": a child out of range (the key has " +
                                            std::to_string(Header().allocated) + " pages)");
    return PageRef();
  }
  return IsamPagePool().Fetch(&fb_, key_, pageNo);
}

bool KeyPages::Modify(PageRef& page) {
  page->ClearTails();   // the before-image and the page written back carry zeros there
  // Journaling comes before the dirty mark and before the caller alters any entry, so a false
  // return means the caller must leave the page's entries alone.
  if (!WriteAheadJournalPage(fb_, page.Buffer())) return false;
  IsamPagePool().MarkDirty(page.Buffer());
  return true;
}

PageRef KeyPages::Modify(Integer pageNo) {
  PageRef page = Fetch(pageNo);
  // A failed journal gives up the pin as well, leaving callers one test for both failures.
  if (page && !Modify(page)) return PageRef();
  return page;
}

bool KeyPages::ChangeHeader() {
  FileSectionInfo& h = Header();
  if (!WriteAheadJournalHeader(fb_, key_)) return false;
  h.dirty = true;
  h.changedSincePublish = true;
  return true;
}

namespace {
}  // namespace

bool KeyPages::MayTakeFromChain(Integer pageNo) {
  // A page of the tree on the free-page chain (the root, or any page held in a buffer: a free page
  // never is) would be handed out twice.
  const FileSectionInfo& h = Header();
  // The root is compared by number because it need not be in a buffer. The count must be positive,
  // or the decrement in New would take it below zero.
  return isam_format::ValidFreeLink(pageNo, h.allocated) && pageNo != h.root && h.freeCount > 0 &&
         !IsamPagePool().Holds(&fb_, key_, pageNo);
}

PageRef KeyPages::New() {
  FileSectionInfo& h = Header();
  Integer pageNo = 0;
  const bool fromChain = h.freeHead != -1 && WriteAheadMayTakeFromChain(fb_, key_);
  if (fromChain) {
    if (!MayTakeFromChain(h.freeHead)) return IsamFail(isam_error::FreeChainDamaged), PageRef();
    Byte link[4];
    // The link is read straight from the index file, where Free wrote it after dropping the page's
    // buffer.
    if (!fb_.index.ReadAt(fb_.PageOffset(key_, h.freeHead), link, 4)) return PageRef();
    const Integer next = GetInt32LE(link);
    // A page linking to itself would stay the head and be handed out again by the next call.
    if (!isam_format::ValidFreeLink(next, h.allocated) || next == h.freeHead) return IsamFail(isam_error::FreeChainDamaged), PageRef();
    if (!WriteAheadJournalHeader(fb_, key_, next)) return PageRef();
    pageNo = h.freeHead;
    h.freeHead = next;
    --h.freeCount;
  } else {
    if (h.allocated == std::numeric_limits<Integer>::max()) return IsamFail(isam_error::ShortWrite), PageRef();
    if (!WriteAheadJournalHeader(fb_, key_)) return PageRef();
    pageNo = h.allocated + 1;
    // A slot has room for one page of each key, so another key may already have grown the file.
    // With 7 slots in use, a key going from 5 to 6 pages writes nothing here; one going from 7 to
    // 8 adds a slot.
    if (fb_.slotsInUse < pageNo) {
      if (!WriteAheadBeforeWrite(fb_) ||
          !fb_.index.WriteZeros(static_cast<Int64>(pageNo) * fb_.slotSize, static_cast<DWORD>(fb_.slotSize)))
        return PageRef();
      fb_.slotsInUse = pageNo;
    }
    h.allocated = pageNo;
  }
  h.tookFromFreeChain = fromChain;
  h.dirty = true;
  h.changedSincePublish = true;
  PageRef page = IsamPagePool().Take(&fb_, key_, pageNo);
  if (!page) return page;
  page->Reset(Header().maxKeyLength);
  IsamPagePool().MarkDirty(page.Buffer());
  return page;
}

bool KeyPages::Free(PageRef page) {
  FileSectionInfo& h = Header();
  const Integer pageNo = page.Number();
  assert(pageNo >= 1 && pageNo <= h.allocated);
  page.Release();
  // A page of the tree while the count says every page is free: the count is damaged.
  if (h.freeCount >= h.allocated) return IsamFail(isam_error::FreeChainDamaged);
  if (!WriteAheadJournalHeader(fb_, key_) || !WriteAheadBeforeWrite(fb_)) return false;
  Byte link[4];
  PutInt32LE(link, h.freeHead);
  // The buffer goes first, so that no later write-back of the old page can overwrite the link.
  IsamPagePool().Drop(&fb_, key_, pageNo);
  if (!fb_.index.WriteAt(fb_.PageOffset(key_, pageNo), link, 4)) return false;
  // The head moves only once the link is on disk, so a failed write leaves the old chain in force.
  // Freeing page 3 with head 7 stores 7 in page 3 and makes 3 the head.
  h.freeHead = pageNo;
  ++h.freeCount;
  h.dirty = true;
  h.changedSincePublish = true;
  return true;
}
