// File operations of the test network mount (see netmount_ops.h).
#include "netmount_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <vector>

namespace {
// The kernel keeps attributes and pages this long, unless a coherence point drops them.  Names are
// looked up again at every use, as an NFS client does at an open: a file that another machine
// replaced (deleted and created again) is then found, never the node of the one it replaced.
constexpr double kCacheSeconds = 86400;
constexpr double kEntrySeconds = 0;

std::string gBacking;
ClientCache* gCache = nullptr;   // network mode
DiskImage* gDisk = nullptr;      // disk mode
fuse_session** gSession = nullptr;

// A request served in disk mode holds the image's shared lock while it acts; while the power is
// off it fails with EIO (and `refused` is true).
struct Serving {
  explicit Serving(fuse_req_t req) {
    if (!gDisk) return;
    lock = gDisk->Serve();
    refused = gDisk->PoweredOff();
    if (refused) fuse_reply_err(req, EIO);
  }
  std::shared_lock<std::shared_mutex> lock;
  bool refused = false;
};

// The backing path of every node the kernel was told of.
class Nodes {
 public:
  std::string Path(fuse_ino_t ino) {
    std::lock_guard lock(mutex_);
    if (ino == FUSE_ROOT_ID) return gBacking;
    auto it = paths_.find(ino);
    return it == paths_.end() ? std::string() : it->second;
  }
  fuse_ino_t Enter(const std::string& path, const struct stat& st) {
    if (path == gBacking) return FUSE_ROOT_ID;
    std::lock_guard lock(mutex_);
    paths_[st.st_ino] = path;
    return st.st_ino;
  }
  void Move(const std::string& from, const std::string& to) {
    std::lock_guard lock(mutex_);
    for (auto& [ino, path] : paths_)
      if (path == from) path = to;
  }

 private:
  std::mutex mutex_;
  std::map<fuse_ino_t, std::string> paths_;
};
Nodes gNodes;

std::string Child(fuse_ino_t parent, const char* name) { return gNodes.Path(parent) + "/" + name; }
int Fd(const fuse_file_info* fi) { return static_cast<int>(fi->fh); }
void ReplyErrno(fuse_req_t req, int result) { fuse_reply_err(req, result < 0 ? errno : 0); }

// The attributes this mount shows: the backing file's, its size lengthened by bytes not written back.
bool Attributes(const std::string& path, int fd, struct stat& st) {
  if ((fd >= 0 ? fstat(fd, &st) : lstat(path.c_str(), &st)) != 0) return false;
  if (gCache && S_ISREG(st.st_mode)) st.st_size = gCache->ShownSize(path, st.st_size);
  return true;
}

// How long the kernel keeps attributes: a disk's files change only through this mount, but a
// restart rewrites them all.
double AttributeSeconds() { return gDisk ? 0 : kCacheSeconds; }

bool Entry(const std::string& path, fuse_entry_param& e) {
  e = {};
  if (!Attributes(path, -1, e.attr)) return false;
  e.ino = gNodes.Enter(path, e.attr);
  e.attr.st_ino = e.ino;
  // A restart writes every file anew and may give a node id to another file: the generation tells them apart.
  if (gDisk) e.generation = gDisk->Epoch();
  e.attr_timeout = AttributeSeconds();
  e.entry_timeout = kEntrySeconds;
  return true;
}

// Drops the kernel's pages and attributes of the node when another mount changed the backing file
// since this one last saw it.
void Revalidate(fuse_ino_t ino, int fd) {
  struct stat st;
  if (!gCache || !gCache->Coherent() || fstat(fd, &st) != 0) return;
  if (gCache->ChangedSinceSeen(gNodes.Path(ino), StampOf(st))) fuse_lowlevel_notify_inval_inode(*gSession, ino, 0, 0);
}

int FlushWriteBack(fuse_ino_t ino, int fd) { return gCache ? gCache->WriteBackTo(gNodes.Path(ino), fd) : 0; }

// 0 when the file open as `fd` may grow to `newSize`; else the error (ENOSPC on a full disk).
int MayGrow(int fd, off_t newSize) {
  struct stat st;
  if (!gDisk) return 0;
  if (fstat(fd, &st) != 0) return errno;
  return gDisk->MayGrow(st.st_size, newSize);
}

void Init(void*, fuse_conn_info* conn) {
  conn->want &= ~FUSE_CAP_AUTO_INVAL_DATA;
  if (conn->capable & FUSE_CAP_EXPLICIT_INVAL_DATA) conn->want |= FUSE_CAP_EXPLICIT_INVAL_DATA;
  // Write-back caching is this file system's own (client_cache.h): the kernel's would make the
  // kernel the only judge of a file's size, and no mount would ever see another one's growth.
  conn->want &= ~FUSE_CAP_WRITEBACK_CACHE;
}

void Lookup(fuse_req_t req, fuse_ino_t parent, const char* name) {
  const Serving serving(req);
  if (serving.refused) return;
  fuse_entry_param e;
  if (!Entry(Child(parent, name), e)) return (void)fuse_reply_err(req, errno);
  fuse_reply_entry(req, &e);
}

// The attributes, for a request already served.
void ReplyAttributes(fuse_req_t req, fuse_ino_t ino, fuse_file_info* fi) {
  struct stat st;
  if (!Attributes(gNodes.Path(ino), fi ? Fd(fi) : -1, st)) return (void)fuse_reply_err(req, errno);
  st.st_ino = ino;
  fuse_reply_attr(req, &st, AttributeSeconds());
}

void GetAttr(fuse_req_t req, fuse_ino_t ino, fuse_file_info* fi) {
  const Serving serving(req);
  if (!serving.refused) ReplyAttributes(req, ino, fi);
}

// Cuts the file: what waits to be written back goes first, then the backing file is cut.
int Cut(fuse_ino_t ino, fuse_file_info* fi, off_t size) {
  const std::string path = gNodes.Path(ino);
  const int fd = fi ? Fd(fi) : open(path.c_str(), O_WRONLY);
  if (fd < 0) return -errno;
  int r = -MayGrow(fd, size);
  if (r == 0) r = FlushWriteBack(ino, fd);
  if (r == 0 && (gDisk ? gDisk->Truncate(fd, size) : ftruncate(fd, size)) != 0) r = -errno;
  if (r == 0 && gCache) gCache->Cut(path, size);
  if (!fi) close(fd);
  return r;
}

int SetTimes(const std::string& path, const struct stat* attr, int to_set) {
  timespec tv[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
  if (to_set & FUSE_SET_ATTR_ATIME) tv[0] = attr->st_atim;
  if (to_set & FUSE_SET_ATTR_ATIME_NOW) tv[0].tv_nsec = UTIME_NOW;
  if (to_set & FUSE_SET_ATTR_MTIME) tv[1] = attr->st_mtim;
  if (to_set & FUSE_SET_ATTR_MTIME_NOW) tv[1].tv_nsec = UTIME_NOW;
  return utimensat(AT_FDCWD, path.c_str(), tv, 0) == 0 ? 0 : -errno;
}

void SetAttr(fuse_req_t req, fuse_ino_t ino, struct stat* attr, int to_set, fuse_file_info* fi) {
  const Serving serving(req);
  if (serving.refused) return;
  const std::string path = gNodes.Path(ino);
  int r = 0;
  if (to_set & FUSE_SET_ATTR_SIZE) r = Cut(ino, fi, attr->st_size);
  if (r == 0 && (to_set & FUSE_SET_ATTR_MODE) && chmod(path.c_str(), attr->st_mode) != 0) r = -errno;
  if (r == 0 && (to_set & (FUSE_SET_ATTR_UID | FUSE_SET_ATTR_GID))) {
    const uid_t uid = (to_set & FUSE_SET_ATTR_UID) ? attr->st_uid : static_cast<uid_t>(-1);
    const gid_t gid = (to_set & FUSE_SET_ATTR_GID) ? attr->st_gid : static_cast<gid_t>(-1);
    if (lchown(path.c_str(), uid, gid) != 0) r = -errno;
  }
  if (r == 0 && (to_set & (FUSE_SET_ATTR_ATIME | FUSE_SET_ATTR_MTIME | FUSE_SET_ATTR_ATIME_NOW |
                           FUSE_SET_ATTR_MTIME_NOW)))
    r = SetTimes(path, attr, to_set);
  if (r != 0) return (void)fuse_reply_err(req, -r);
  ReplyAttributes(req, ino, fi);
}

void ReadDir(fuse_req_t req, fuse_ino_t ino, size_t size, off_t off, fuse_file_info*) {
  const Serving serving(req);
  if (serving.refused) return;
  DIR* dir = opendir(gNodes.Path(ino).c_str());
  if (!dir) return (void)fuse_reply_err(req, errno);
  std::vector<char> buf(size);
  size_t used = 0;
  off_t index = 0;
  while (dirent* d = readdir(dir)) {
    if (index++ < off) continue;
    struct stat st = {};
    st.st_ino = d->d_ino;
    st.st_mode = static_cast<mode_t>(d->d_type) << 12;
    const size_t need = fuse_add_direntry(req, buf.data() + used, size - used, d->d_name, &st, index);
    if (need > size - used) break;
    used += need;
  }
  closedir(dir);
  fuse_reply_buf(req, buf.data(), used);
}

void ReplyOpen(fuse_req_t req, fuse_ino_t ino, fuse_file_info* fi, int fd, const fuse_entry_param* created) {
  if (fd < 0) return (void)fuse_reply_err(req, errno);
  fi->fh = static_cast<uint64_t>(fd);
  // A disk's pages are read again after every open: a restart may have written the file anew.
  fi->keep_cache = gDisk ? 0 : 1;
  Revalidate(ino, fd);
  if (created) fuse_reply_create(req, created, fi);
  else fuse_reply_open(req, fi);
}

void Open(fuse_req_t req, fuse_ino_t ino, fuse_file_info* fi) {
  const Serving serving(req);
  if (serving.refused) return;
  // Locks need a writable descriptor; the kernel checks the caller's access mode itself.
  const std::string path = gNodes.Path(ino);
  int fd = open(path.c_str(), (fi->flags & ~(O_ACCMODE | O_TRUNC | O_APPEND | O_CREAT | O_EXCL)) | O_RDWR);
  if (fd < 0 && errno == EACCES) fd = open(path.c_str(), fi->flags & ~(O_TRUNC | O_APPEND | O_CREAT | O_EXCL));
  ReplyOpen(req, ino, fi, fd, nullptr);
}

void Create(fuse_req_t req, fuse_ino_t parent, const char* name, mode_t mode, fuse_file_info* fi) {
  const Serving serving(req);
  if (serving.refused) return;
  const std::string path = Child(parent, name);
  const int flags = (fi->flags & ~O_ACCMODE) | O_RDWR | O_CREAT;
  const int fd = gDisk ? gDisk->Create(path, flags, mode) : open(path.c_str(), flags, mode);
  fuse_entry_param e;
  if (fd < 0 || !Entry(path, e)) {
    const int error = errno;
    if (fd >= 0) close(fd);
    return (void)fuse_reply_err(req, error);
  }
  ReplyOpen(req, e.ino, fi, fd, &e);
}

void Read(fuse_req_t req, fuse_ino_t ino, size_t size, off_t off, fuse_file_info* fi) {
  const Serving serving(req);
  if (serving.refused) return;
  std::vector<char> buf(size);
  const ssize_t got = pread(Fd(fi), buf.data(), size, off);
  if (got < 0) return (void)fuse_reply_err(req, errno);
  const size_t n = static_cast<size_t>(got);
  fuse_reply_buf(req, buf.data(), gCache ? gCache->Overlay(gNodes.Path(ino), off, buf.data(), n, size) : n);
}

// A disk takes the bytes at once (its folder is what the running system sees); a network client
// keeps them back until a coherence point.
void Write(fuse_req_t req, fuse_ino_t ino, const char* buf, size_t size, off_t off, fuse_file_info* fi) {
  const Serving serving(req);
  if (serving.refused) return;
  if (gCache) {
    gCache->Write(gNodes.Path(ino), off, buf, size);
    return (void)fuse_reply_write(req, size);
  }
  if (const int r = MayGrow(Fd(fi), off + static_cast<off_t>(size)); r != 0) return (void)fuse_reply_err(req, r);
  const ssize_t done = gDisk->Write(Fd(fi), buf, size, off);
  if (done < 0) return (void)fuse_reply_err(req, errno);
  fuse_reply_write(req, static_cast<size_t>(done));
}

void Flush(fuse_req_t req, fuse_ino_t ino, fuse_file_info* fi) {
  const Serving serving(req);
  if (serving.refused) return;
  fuse_reply_err(req, gCache && gCache->Coherent() ? -FlushWriteBack(ino, Fd(fi)) : 0);
}

void Release(fuse_req_t req, fuse_ino_t ino, fuse_file_info* fi) {
  // With coherence off the bytes still reach the backing file once nobody has the file open here,
  // as a client's cache is written back some time after the close.
  const int r = FlushWriteBack(ino, Fd(fi));
  close(Fd(fi));
  fuse_reply_err(req, -r);
}

// A disk's sync is where a power cut may come; done, it makes the file's bytes durable.
void Fsync(fuse_req_t req, fuse_ino_t ino, int, fuse_file_info* fi) {
  const Serving serving(req);
  if (serving.refused) return;
  if (gCache) return (void)fuse_reply_err(req, -FlushWriteBack(ino, Fd(fi)));
  if (const int r = gDisk->BeforeSync(fuse_req_ctx(req)->pid, false); r != 0) return (void)fuse_reply_err(req, r);
  gDisk->SyncedFile(Fd(fi));
  fuse_reply_err(req, 0);
}

// A disk's folder sync makes the folder's entries durable (a network mount has none: the kernel
// then answers folder syncs itself).
void FsyncDir(fuse_req_t req, fuse_ino_t ino, int, fuse_file_info*) {
  const Serving serving(req);
  if (serving.refused) return;
  if (const int r = gDisk->BeforeSync(fuse_req_ctx(req)->pid, true); r != 0) return (void)fuse_reply_err(req, r);
  gDisk->SyncedFolder(gNodes.Path(ino));
  fuse_reply_err(req, 0);
}

void GetLk(fuse_req_t req, fuse_ino_t, fuse_file_info* fi, struct flock* lock) {
  const Serving serving(req);
  if (serving.refused) return;
  struct flock l = *lock;
  l.l_pid = 0;
  if (fcntl(Fd(fi), F_OFD_GETLK, &l) != 0) return (void)fuse_reply_err(req, errno);
  fuse_reply_lock(req, &l);
}

void SetLk(fuse_req_t req, fuse_ino_t ino, fuse_file_info* fi, struct flock* lock, int sleep) {
  const Serving serving(req);
  if (serving.refused) return;
  const int fd = Fd(fi);
  if (gCache && gCache->Coherent()) {
    if (const int r = FlushWriteBack(ino, fd); r != 0) return (void)fuse_reply_err(req, -r);
  }
  struct flock l = *lock;
  l.l_pid = 0;
  if (fcntl(fd, sleep ? F_OFD_SETLKW : F_OFD_SETLK, &l) != 0) return (void)fuse_reply_err(req, errno);
  if (lock->l_type != F_UNLCK) Revalidate(ino, fd);
  fuse_reply_err(req, 0);
}

void Unlink(fuse_req_t req, fuse_ino_t parent, const char* name) {
  const Serving serving(req);
  if (serving.refused) return;
  const std::string path = Child(parent, name);
  if (gCache) gCache->Forget(path);
  ReplyErrno(req, gDisk ? gDisk->Remove(path) : unlink(path.c_str()));
}

void Rename(fuse_req_t req, fuse_ino_t parent, const char* name, fuse_ino_t newparent, const char* newname,
            unsigned int flags) {
  const Serving serving(req);
  if (serving.refused) return;
  if (flags != 0) return (void)fuse_reply_err(req, EINVAL);
  const std::string from = Child(parent, name), to = Child(newparent, newname);
  if (gCache) {
    gCache->Forget(from);
    gCache->Forget(to);
  }
  if ((gDisk ? gDisk->Rename(from, to) : rename(from.c_str(), to.c_str())) != 0) return (void)fuse_reply_err(req, errno);
  gNodes.Move(from, to);
  fuse_reply_err(req, 0);
}

void MkDir(fuse_req_t req, fuse_ino_t parent, const char* name, mode_t mode) {
  const Serving serving(req);
  if (serving.refused) return;
  const std::string path = Child(parent, name);
  fuse_entry_param e;
  if (mkdir(path.c_str(), mode) != 0 || !Entry(path, e)) return (void)fuse_reply_err(req, errno);
  fuse_reply_entry(req, &e);
}

void RmDir(fuse_req_t req, fuse_ino_t parent, const char* name) {
  const Serving serving(req);
  if (!serving.refused) ReplyErrno(req, rmdir(Child(parent, name).c_str()));
}

void StatFs(fuse_req_t req, fuse_ino_t ino) {
  const Serving serving(req);
  if (serving.refused) return;
  struct statvfs st;
  if (statvfs(gNodes.Path(ino).c_str(), &st) != 0) return (void)fuse_reply_err(req, errno);
  if (gDisk) gDisk->StatFs(st);
  fuse_reply_statfs(req, &st);
}
}  // namespace

fuse_lowlevel_ops NetmountOperations(const std::string& backing, ClientCache* cache, DiskImage* disk,
                                     fuse_session** session) {
  gBacking = backing;
  gCache = cache;
  gDisk = disk;
  gSession = session;
  fuse_lowlevel_ops ops{};
  ops.init = Init;
  ops.lookup = Lookup;
  ops.getattr = GetAttr;
  ops.setattr = SetAttr;
  ops.readdir = ReadDir;
  ops.open = Open;
  ops.create = Create;
  ops.read = Read;
  ops.write = Write;
  ops.flush = Flush;
  ops.release = Release;
  ops.fsync = Fsync;
  if (disk) ops.fsyncdir = FsyncDir;
  ops.getlk = GetLk;
  ops.setlk = SetLk;
  ops.unlink = Unlink;
  ops.rename = Rename;
  ops.mkdir = MkDir;
  ops.rmdir = RmDir;
  ops.statfs = StatFs;
  return ops;
}
