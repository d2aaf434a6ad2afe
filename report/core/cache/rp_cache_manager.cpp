/*
 * Gives each registered object a slot in the stream of its record size and drives saving,
 * restoring and truncating of pages over all of them. Objects are first added, then ForAll runs
 * Register to hand out streams and slots and Recount to tell them the final slots per page; later
 * steps renew those links before acting. cachedObjects_ and positions_ run side by side and must
 * shrink together. A failed write arrives through EventNotify and moves the streams to files or
 * ends in CacheFailure.
 */
#include "report/core/cache/rp_cache_manager.h"

#include <algorithm>
#include <iterator>

#include "platform/classes/streams/file_stream.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/os/files/file_ops.h"
#include "report/core/cache/rp_cache_blocks.h"
#include "report/core/cache/rp_cache_stream.h"
#include "report/core/cache/rp_cacheable.h"
#include "report/core/cache/rp_cache_owner.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"
#include "report/core/utilities/rp_file_utils.h"

PR_IMPLEMENT_CLASS(TrpCacheManager)

namespace {
constexpr const char* kCacheFilePrefix = "cch";
}  // namespace

TrpCacheManager::TrpCacheManager(TComponent* Report)
    : TrpCommunicator(Report), report_(Report), cacheFolder_(GetTempFolder()) {
  EventMask().set(kEventCacheWriteFailed);
  EventMask().set(kEventCacheFailure);
}

// Clear unhooks the objects before the streams go, so none keeps a pointer to a freed stream.
TrpCacheManager::~TrpCacheManager() { Clear(); }

TrpCacheStream* TrpCacheManager::CacheStreams(Integer Index) const {
  return streams_.at(static_cast<std::size_t>(Index)).data.get();
}

TrpCacheManager::Stream* TrpCacheManager::StreamOf(Integer RecordSize) {
  const auto it = std::find_if(streams_.begin(), streams_.end(), [&](const Stream& s) { return s.recordSize == RecordSize; });
  return it == streams_.end() ? nullptr : &*it;
}

std::unique_ptr<TStream> TrpCacheManager::NewCacheFile(std::vector<std::string>& Names) const {
  const std::string name = GetTempFileName(cacheFolder_, kCacheFilePrefix);
  if (name.empty()) return nullptr;
  // Recorded before the file is opened, so that DeleteFiles still finds the name if opening
  // throws.
  Names.push_back(name);
  return std::make_unique<TFileStream>(name, fmCreate);
}

std::unique_ptr<TStream> TrpCacheManager::NewStorage() {
  if (cacheKind_ == ckMemory) return std::make_unique<TrpCacheBlocks>();
  std::unique_ptr<TStream> file = NewCacheFile(cacheFiles_);
  // CacheFailure throws, so callers never receive a null storage.
  if (file == nullptr) CacheFailure();
  return file;
}

void TrpCacheManager::DeleteFiles(const std::vector<std::string>& Names) {
  for (const std::string& name : Names)
    if (FileExists(name)) DeleteFile(name);
}

// Register must run over every object before Recount, because a stream's objectCount is final only
// then. Record sizes 12, 12 and 40 give slots 0, 1 and 0, and then counts 2, 2 and 1. Register
// counts on from the present objectCount, so the streams should be empty when it starts, as after
// Clear.
void TrpCacheManager::ForAll(Step What, Integer Page) {
  if (What == Step::Register) positions_.clear();
  for (std::size_t i = 0; i < cachedObjects_.size(); ++i) {
    TrpCacheable* object = cachedObjects_[i];
    const Integer size = object->CacheRecordSize();
    Stream* stream = StreamOf(size);
    if (What == Step::Register) {
      if (stream == nullptr) {
        streams_.push_back({size, 0, std::make_unique<TrpCacheStream>(size, NewStorage())});
        // push_back may have moved the entries, so the pointer is taken afresh. Objects hold the
        // TrpCacheStream itself, which stays put on the heap.
        stream = &streams_.back();
      }
      positions_.push_back(stream->objectCount++);
      object->SetCachePosition(positions_.back());
      object->SetCacheStream(stream->data.get());
      continue;
    }
    if (What == Step::Recount) {
      object->SetCacheCount(stream != nullptr ? stream->objectCount : 0);
      continue;
    }
    // Renewed at every step, since another manager holding the object may have pointed it at its
    // own stream in between.
    object->SetCacheStream(stream != nullptr ? stream->data.get() : nullptr);
    object->SetCachePageCount(cachePageCount_);
    object->SetCacheCount(stream != nullptr ? stream->objectCount : 0);
    // The position stays the one given at registration here, so that an object freed meanwhile
    // leaves a gap instead of moving the objects after it into its slot; another manager holding the
    // object (a group or region kept together) gave it its own.
    object->SetCachePosition(positions_[i]);
    switch (What) {
      case Step::Save: object->SaveToCache(Page); break;
      case Step::Restore: object->RestoreFromCache(Page); break;
      case Step::Truncate:
      case Step::Clear:
        object->TruncateCache(Page);
        // Page is a number of pages here, so the highest one left is Page - 1; Clear passes 0 and
        // gives -1, the empty cache.
        object->SetCachePageCount(Page - 1);
        break;
      // Refresh ends here: renewing the links above is all it does.
      default: break;
    }
  }
}

void TrpCacheManager::Reset() {
  Clear();
  Collect();
}

void TrpCacheManager::Collect() {
  if (auto* owner = dynamic_cast<IrpCacheOwner*>(report_))
    owner->ForEachCacheable([this](TrpCacheable* Object) { AddCacheable(Object); });
  ForAll(Step::Register, 0);
  ForAll(Step::Recount, 0);
}

void TrpCacheManager::InitFromList(const std::vector<TrpCacheable*>& Objects) {
  Clear();
  for (TrpCacheable* object : Objects) AddCacheable(object);
  ForAll(Step::Register, 0);
  ForAll(Step::Recount, 0);
}

void TrpCacheManager::AddCacheable(TrpCacheable* Object) {
  // Null and already registered objects are ignored, so an object takes one slot and is listened
  // to once.
  if (Object == nullptr || !cachedSet_.insert(Object).second) return;
  cachedObjects_.push_back(Object);
  Object->AddEventNotify(this);
}

void TrpCacheManager::ForgetCacheable(const TrpCommunicator* Object) {
  if (cachedSet_.erase(Object) == 0) return;
  // From the end: a report's objects go last first.
  const auto it = std::find_if(cachedObjects_.rbegin(), cachedObjects_.rend(),
                               [Object](const TrpCacheable* c) { return c == Object; });
  // A reverse iterator's base is the element after it; stepping on once first gives the found
  // element's own index.
  const auto index = std::distance(cachedObjects_.begin(), std::next(it).base());
  cachedObjects_.erase(cachedObjects_.begin() + index);
  // An object added but not yet through Register has no position to erase.
  if (static_cast<std::size_t>(index) < positions_.size()) positions_.erase(positions_.begin() + index);
}

void TrpCacheManager::RemoveCacheable(TrpCacheable* Object) {
  if (!cachedSet_.contains(Object)) return;
  // Done while the object is still whole; a freed one goes through ForgetCacheable alone and is
  // not called.
  Object->SetCacheStream(nullptr);
  ForgetCacheable(Object);
  Object->RemoveEventNotify(this);
}

void TrpCacheManager::SavePage(Integer Page) {
  ForAll(Step::Save, Page);
  // Saving an earlier page again leaves the count: page 2 after page 5 keeps 5.
  if (Page > cachePageCount_) cachePageCount_ = Page;
}

void TrpCacheManager::RestorePage(Integer Page) { ForAll(Step::Restore, Page); }

void TrpCacheManager::Truncate(Integer PageCount) {
  if (cachePageCount_ == -1) return;
  if (notifyOnTruncate_) ForAll(Step::Truncate, PageCount);
  // Every page takes objectCount records, slots of freed objects included: 5 slots and 3 pages
  // keep 15 records. A negative PageCount keeps none.
  for (Stream& stream : streams_) stream.data->KeepRecords(Int64{stream.objectCount} * std::max(PageCount, 0));
  cachePageCount_ = PageCount - 1;
}

void TrpCacheManager::Clear() {
  // Runs first, while the objects are still listed and their streams exist.
  ForAll(Step::Clear, 0);
  cachePageCount_ = -1;
  while (!cachedObjects_.empty()) RemoveCacheable(cachedObjects_.back());
  while (!streams_.empty()) streams_.pop_back();
  // A file stream holds its file exclusively: the files go after the streams.
  DeleteFiles(cacheFiles_);
  cacheFiles_.clear();
}

void TrpCacheManager::SwitchToFileCache() {
  // There is no further storage to fall back on, and CacheFailure does not return.
  if (cacheKind_ == ckFile) CacheFailure();
  // Every file is made before any stream moves, so that a folder that takes no file (or a full
  // disk) leaves the memory cache as it was and no file behind.
  std::vector<std::string> names;
  std::vector<std::unique_ptr<TStream>> files;
  try {
    for (Stream& stream : streams_) {
      std::unique_ptr<TStream> file = NewCacheFile(names);
      if (file == nullptr) break;
      // Record access leaves the position anywhere, and the copy has to start at the first byte.
      stream.data->Storage()->SetPosition(0);
      file->CopyFrom(stream.data->Storage(), stream.data->Size());
      files.push_back(std::move(file));
    }
  } catch (const std::exception&) {
  }
  // Both the break and a swallowed exception leave fewer files than streams, as a file is added
  // only after its copy succeeded. With no streams the counts match and only the kind changes.
  if (files.size() != streams_.size()) {
    // Closes the files already made, so that they can be deleted.
    files.clear();
    DeleteFiles(names);
    CacheFailure();
  }
  // Only the storage is exchanged; the TrpCacheStream objects stay, and with them the pointers the
  // registered objects hold.
  for (std::size_t i = 0; i < streams_.size(); ++i) streams_[i].data->ReplaceStorage(std::move(files[i]));
  cacheKind_ = ckFile;
  cacheFiles_.insert(cacheFiles_.end(), names.begin(), names.end());
  ForAll(Step::Refresh, 0);
}

void TrpCacheManager::CacheFailure() {
  // Printing is stopped before the throw; a report that is no IrpCacheOwner just gets the
  // exception.
  if (auto* owner = dynamic_cast<IrpCacheOwner*>(report_)) owner->StopPrintingOnCacheFailure();
  throw EPrintError(LoadMessageText(284));
}

void TrpCacheManager::Notify(TrpCommunicator* Sender, Byte Operation) {
  // A freed object is only forgotten: it is being taken apart and unlinks itself.
  if (Operation == kNotifyRemove) ForgetCacheable(Sender);
  TrpCommunicator::Notify(Sender, Operation);
}

void TrpCacheManager::EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) {
  TrpCommunicator::EventNotify(Sender, EventID, Params);
  // Returns only once all streams are in files; otherwise EPrintError passes through to the sender
  // of the event.
  if (EventID == kEventCacheWriteFailed) SwitchToFileCache();
  else if (EventID == kEventCacheFailure) CacheFailure();
}
