// TrpCacheManager: the streams that hold the per-page state records of a report's cacheable
// objects (rp_cacheable.h gives the layout, rp_cache_stream.h the streams).
//
// One stream per distinct record size, in order of first use; the objects of one size share it in
// their registration order.  The manager listens to each registered object (a failed record write
// reaches it as event 48 or 49) and forgets an object that is freed.
//
// Streams are kept in memory until a write fails there (event 48): then every stream moves, in
// order, into a temporary file "cch....TMP" in CacheFolder and the write is tried again; from then
// on every new stream is such a file too (CacheKind never goes back).  A write that fails in files,
// or a move to files that fails (the folder takes no file), is a cache failure: a busy engine of
// the report is cancelled, the files of the failed move are deleted, and EPrintError with message
// 284 is raised.  Clear and the destructor delete the cache's files.
//
// Invariants: every registered object is in the stream of its record size, at the position it was
// given at registration (the number of objects of that size registered before it; an object freed
// later leaves its slot unused), and knows that stream, its position there, the number of slots per
// page (CacheCount) and the manager's CachePageCount after every save, restore and truncation (an
// object may be registered with several managers, at other positions in each); CachePageCount is the
// highest page saved, -1 when the cache is empty.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "report/core/objects/rp_communicator.h"

class TStream;
class TrpCacheStream;
class TrpCacheable;

enum TrpCacheKind : Byte { ckMemory, ckFile };

class TrpCacheManager : public TrpCommunicator {
  PR_CLASS(TrpCacheManager, TrpCommunicator)

 public:
  // The manager of Report's cacheable objects (Report is its owner).
  explicit TrpCacheManager(TComponent* Report);
  ~TrpCacheManager() override;

  TComponent* Report() const { return report_; }
  Integer CachePageCount() const { return cachePageCount_; }
  bool NotifyOnTruncate() const { return notifyOnTruncate_; }
  void SetNotifyOnTruncate(bool Value) { notifyOnTruncate_ = Value; }
  TrpCacheKind CacheKind() const { return cacheKind_; }
  void SetCacheKind(TrpCacheKind Value) { cacheKind_ = Value; }
  // The folder of the cache files (the temporary folder at first).
  const std::string& CacheFolder() const { return cacheFolder_; }
  void SetCacheFolder(const std::string& Value) { cacheFolder_ = Value; }
  // The names of the files made for the streams, in the order they were made.
  const std::vector<std::string>& CacheFiles() const { return cacheFiles_; }
  Integer CachedObjectCount() const { return static_cast<Integer>(cachedObjects_.size()); }
  TrpCacheable* CachedObjects(Integer Index) const { return cachedObjects_.at(static_cast<std::size_t>(Index)); }
  Integer CacheStreamCount() const { return static_cast<Integer>(streams_.size()); }
  TrpCacheStream* CacheStreams(Integer Index) const;
  // The number of registered objects that share stream Index.
  Integer CacheStreamObjectCount(Integer Index) const { return streams_.at(static_cast<std::size_t>(Index)).objectCount; }

  // Clear, then Collect.
  void Reset();
  // Registers every cacheable object of the report's tree (a custom report's; nothing otherwise).
  void Collect();
  // Clears the cache and registers Objects, in their order.
  void InitFromList(const std::vector<TrpCacheable*>& Objects);
  void AddCacheable(TrpCacheable* Object);
  void RemoveCacheable(TrpCacheable* Object);
  // Every object saves its state as Page / restores its state from Page.
  void SavePage(Integer Page);
  void RestorePage(Integer Page);
  // Keeps the first PageCount pages (the objects are told first when NotifyOnTruncate is set).
  void Truncate(Integer PageCount);
  // Forgets every object, frees the streams and deletes the cache's files.
  void Clear();
  // Moves every stream into a file (a failed write in memory); a cache failure when already in files.
  void SwitchToFileCache();
  // Cancels a busy engine of the report and raises EPrintError (message 284).
  [[noreturn]] void CacheFailure();

  void Notify(TrpCommunicator* Sender, Byte Operation) override;
  void EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) override;

 private:
  enum class Step { Register, Save, Restore, Truncate, Clear, Refresh, Recount };
  struct Stream {
    Integer recordSize;
    Integer objectCount;
    std::unique_ptr<TrpCacheStream> data;
  };
  void ForAll(Step What, Integer Page);
  // Object is no longer listed (nothing when it was not).
  void ForgetCacheable(const TrpCommunicator* Object);
  Stream* StreamOf(Integer RecordSize);
  // A new storage of the current kind; a file's name goes to CacheFiles.
  std::unique_ptr<TStream> NewStorage();
  // A new cache file's stream, its name appended to Names; nil when the folder takes no file.
  std::unique_ptr<TStream> NewCacheFile(std::vector<std::string>& Names) const;
  static void DeleteFiles(const std::vector<std::string>& Names);

  TComponent* report_;
  std::vector<TrpCacheable*> cachedObjects_;
  std::vector<Integer> positions_;   // each object's slot in its stream, beside cachedObjects_
  std::unordered_set<const TrpCommunicator*> cachedSet_;   // cachedObjects_' entries, each once
  std::vector<Stream> streams_;
  std::vector<std::string> cacheFiles_;
  std::string cacheFolder_;
  Integer cachePageCount_ = -1;
  TrpCacheKind cacheKind_ = ckMemory;
  bool notifyOnTruncate_ = true;
};
