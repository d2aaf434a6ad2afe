// File operations of the test network mount (see netmount_ops.h).
#include "netmount_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
std::string gBacking;
ClientCache* gCache = nullptr;

std::string Backing(const char* path) { return gBacking + path; }
int Errno(int result) { return result < 0 ? -errno : 0; }

// Drops the kernel's pages and attributes of `path` when another mount changed the backing file
// since this one last saw it.
void Revalidate(const char* path, int fd) {
  struct stat st;
  if (!gCache->Coherent() || fstat(fd, &st) != 0) return;
  if (gCache->ChangedSinceSeen(path, StampOf(st))) fuse_invalidate_path(fuse_get_context()->fuse, path);
}

int WriteBack(const char* path, int fd) { return gCache->WriteBackTo(path, fd); }

void* Init(fuse_conn_info* conn, fuse_config* cfg) {
  // The kernel keeps pages and attributes until this file system says otherwise: at a coherence
  // point, or never with coherence off.
  cfg->kernel_cache = 0;
  cfg->auto_cache = 0;
  cfg->entry_timeout = 86400;
  cfg->attr_timeout = 86400;
  cfg->negative_timeout = 0;
  cfg->use_ino = 1;
  cfg->hard_remove = 1;
  conn->want &= ~FUSE_CAP_AUTO_INVAL_DATA;
  if (conn->capable & FUSE_CAP_EXPLICIT_INVAL_DATA) conn->want |= FUSE_CAP_EXPLICIT_INVAL_DATA;
  // Write-back caching is this file system's own (client_cache.h): the kernel's would make the
  // kernel the only judge of a file's size, and no mount would ever see another one's growth.
  conn->want &= ~FUSE_CAP_WRITEBACK_CACHE;
  return nullptr;
}

int GetAttr(const char* path, struct stat* st, fuse_file_info* fi) {
  const int r = fi ? fstat(static_cast<int>(fi->fh), st) : lstat(Backing(path).c_str(), st);
  if (r != 0) return -errno;
  if (S_ISREG(st->st_mode) && path) st->st_size = gCache->ShownSize(path, st->st_size);
  return 0;
}

int ReadDir(const char* path, void* buf, fuse_fill_dir_t fill, off_t, fuse_file_info*, fuse_readdir_flags) {
  DIR* dir = opendir(Backing(path).c_str());
  if (!dir) return -errno;
  while (dirent* e = readdir(dir)) fill(buf, e->d_name, nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
  closedir(dir);
  return 0;
}

int OpenBacking(const char* path, fuse_file_info* fi, int fd) {
  if (fd < 0) return -errno;
  fi->fh = static_cast<uint64_t>(fd);
  fi->keep_cache = 1;
  Revalidate(path, fd);
  return 0;
}

int Open(const char* path, fuse_file_info* fi) {
  // Locks need a writable descriptor; the kernel checks the caller's access mode itself.
  int fd = open(Backing(path).c_str(), (fi->flags & ~(O_ACCMODE | O_TRUNC | O_APPEND)) | O_RDWR);
  if (fd < 0 && errno == EACCES) fd = open(Backing(path).c_str(), fi->flags & ~(O_TRUNC | O_APPEND));
  return OpenBacking(path, fi, fd);
}

int Create(const char* path, mode_t mode, fuse_file_info* fi) {
  return OpenBacking(path, fi, open(Backing(path).c_str(), (fi->flags & ~O_ACCMODE) | O_RDWR | O_CREAT, mode));
}

int Read(const char* path, char* buf, size_t n, off_t offset, fuse_file_info* fi) {
  const ssize_t got = pread(static_cast<int>(fi->fh), buf, n, offset);
  if (got < 0) return -errno;
  return static_cast<int>(path ? gCache->Overlay(path, offset, buf, static_cast<size_t>(got), n) : got);
}

int Write(const char* path, const char* buf, size_t n, off_t offset, fuse_file_info* fi) {
  if (!path) return static_cast<int>(pwrite(static_cast<int>(fi->fh), buf, n, offset));
  gCache->Write(path, offset, buf, n);
  return static_cast<int>(n);
}

int Flush(const char* path, fuse_file_info* fi) {
  return gCache->Coherent() && path ? WriteBack(path, static_cast<int>(fi->fh)) : 0;
}

int Release(const char* path, fuse_file_info* fi) {
  const int fd = static_cast<int>(fi->fh);
  // With coherence off the bytes still reach the backing file once nobody has the file open here,
  // as a client's cache is written back some time after the close.
  const int r = path ? WriteBack(path, fd) : 0;
  close(fd);
  return r;
}

int Fsync(const char* path, int, fuse_file_info* fi) {
  return path ? WriteBack(path, static_cast<int>(fi->fh)) : 0;
}

int Lock(const char* path, fuse_file_info* fi, int cmd, struct flock* lock) {
  // The library releases a closing owner's locks through here; the backing descriptor's own locks
  // go when it is closed at release, as an open-file-description lock's do.
  if (fi->flush) return 0;
  const int fd = static_cast<int>(fi->fh);
  if (cmd == F_GETLK) {
    lock->l_pid = 0;
    return Errno(fcntl(fd, F_OFD_GETLK, lock));
  }
  if (gCache->Coherent() && path) {
    if (const int r = WriteBack(path, fd); r != 0) return r;
  }
  struct flock l = *lock;
  l.l_pid = 0;
  const int r = Errno(fcntl(fd, cmd == F_SETLKW ? F_OFD_SETLKW : F_OFD_SETLK, &l));
  if (r == 0 && lock->l_type != F_UNLCK && path) Revalidate(path, fd);
  return r;
}

int Truncate(const char* path, off_t size, fuse_file_info* fi) {
  const int fd = fi ? static_cast<int>(fi->fh) : open(Backing(path).c_str(), O_WRONLY);
  if (fd < 0) return -errno;
  int r = path ? WriteBack(path, fd) : 0;
  if (r == 0) r = Errno(ftruncate(fd, size));
  if (r == 0 && path) gCache->Cut(path, size);
  if (!fi) close(fd);
  return r;
}

int Unlink(const char* path) {
  gCache->Forget(path);
  return Errno(unlink(Backing(path).c_str()));
}

int Rename(const char* from, const char* to, unsigned int flags) {
  if (flags != 0) return -EINVAL;
  gCache->Forget(from);
  gCache->Forget(to);
  return Errno(rename(Backing(from).c_str(), Backing(to).c_str()));
}

int MkDir(const char* path, mode_t mode) { return Errno(mkdir(Backing(path).c_str(), mode)); }
int RmDir(const char* path) { return Errno(rmdir(Backing(path).c_str())); }
int ChMod(const char* path, mode_t mode, fuse_file_info*) { return Errno(chmod(Backing(path).c_str(), mode)); }
int ChOwn(const char* path, uid_t uid, gid_t gid, fuse_file_info*) {
  return Errno(lchown(Backing(path).c_str(), uid, gid));
}
int UTimens(const char* path, const timespec tv[2], fuse_file_info* fi) {
  return fi ? Errno(futimens(static_cast<int>(fi->fh), tv)) : Errno(utimensat(AT_FDCWD, Backing(path).c_str(), tv, 0));
}
int StatFs(const char* path, struct statvfs* st) { return Errno(statvfs(Backing(path).c_str(), st)); }
}  // namespace

fuse_operations NetmountOperations(const std::string& backing, ClientCache& cache) {
  gBacking = backing;
  gCache = &cache;
  fuse_operations ops{};
  ops.init = Init;
  ops.getattr = GetAttr;
  ops.readdir = ReadDir;
  ops.open = Open;
  ops.create = Create;
  ops.read = Read;
  ops.write = Write;
  ops.flush = Flush;
  ops.release = Release;
  ops.fsync = Fsync;
  ops.lock = Lock;
  ops.truncate = Truncate;
  ops.unlink = Unlink;
  ops.rename = Rename;
  ops.mkdir = MkDir;
  ops.rmdir = RmDir;
  ops.chmod = ChMod;
  ops.chown = ChOwn;
  ops.utimens = UTimens;
  ops.statfs = StatFs;
  return ops;
}
