/*
 * Provides the program's file access: a Stream interface with little-endian helpers, implemented
 * over embedded memory, over a growable Bank and over stdio files. It also covers loading, atomic
 * saving and directory queries. Paths are normalised to forward slashes. Those starting with
 * kEmbeddedPrefix are looked up in a process-wide registry filled by EmbeddedFileRegister, and the
 * rest go to the POSIX file system, where only regular files are opened. Write failures set
 * writeFailed_, and file streams also report the first one on stderr. Out-of-range bank and stream
 * offsets read as zero or are clipped.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>

namespace plat {

namespace {

// A hostile length field must not turn into a huge run of padding zeros: past the end of
// the stream a fixed string stops growing after this many bytes.
constexpr int64_t kMaxStringPadding = 1 << 20;

// compare with a count past the end compares only what is there, so a string shorter than the
// prefix never matches.
bool StartsWith(const std::string& s, const char* prefix) {
  return s.compare(0, std::strlen(prefix), prefix) == 0;
}

// Only called after StartsWith has matched, so the prefix is there to strip.
std::string EmbeddedName(const std::string& normalised) {
  return normalised.substr(std::strlen(kEmbeddedPrefix));
}

void ReportWriteFailure(const std::string& path, int err) {
  std::fprintf(stderr, "Cannot write %s: %s\n", path.c_str(), std::strerror(err));
  std::fflush(stderr);
}

// Opens a regular file for reading. O_NONBLOCK keeps a FIFO without a writer from blocking
// the open; anything that is not a regular file is refused after fstat.
int OpenRegularForRead(const std::string& path, struct stat* st) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::fstat(fd, st) != 0 || !S_ISREG(st->st_mode)) {
    ::close(fd);
    return -1;
  }
  int flags = ::fcntl(fd, F_GETFL);
  // Blocking mode is restored after the check, so later reads wait for data as usual.
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

// ---- streams over memory ----

// Read-only view of an embedded file.
class MemoryReadStream : public Stream {
 public:
  MemoryReadStream(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  size_t Read(void* out, size_t n) override {
    // A position past the end reads nothing rather than underflowing.
    size_t avail = pos_ < size_ ? size_ - pos_ : 0;
    size_t k = std::min(n, avail);
    if (k) std::memcpy(out, data_ + pos_, k);
    pos_ += k;
    return k;
  }
  // Embedded views are read-only; a write only sets writeFailed_.
  bool Write(const void*, size_t) override {
    writeFailed_ = true;
    return false;
  }
  int64_t Position() const override { return static_cast<int64_t>(pos_); }
  int64_t Size() const override { return static_cast<int64_t>(size_); }
  bool Seek(int64_t position) override {
    if (position < 0 || static_cast<uint64_t>(position) > size_) return false;
    pos_ = static_cast<size_t>(position);
    return true;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

class BankStream : public Stream {
 public:
  explicit BankStream(BankPtr bank) : bank_(std::move(bank)) {}
  size_t Read(void* out, size_t n) override {
    // The size is read on each call because Write may have resized the bank since.
    size_t size = bank_->Size();
    size_t avail = pos_ < size ? size - pos_ : 0;
    size_t k = std::min(n, avail);
    if (k) std::memcpy(out, bank_->Data() + pos_, k);
    pos_ += k;
    return k;
  }
  bool Write(const void* data, size_t n) override {
    if (n == 0) return true;
    // Refuses a write whose end would overflow size_t.
    if (n > SIZE_MAX - pos_) {
      writeFailed_ = true;
      return false;
    }
    size_t end = pos_ + n;
    try {
      // Writing past the end grows the bank; an allocation failure sets writeFailed_ instead of
      // throwing.
      if (end > bank_->Size()) bank_->Resize(end);
    } catch (const std::exception&) {
      writeFailed_ = true;
      return false;
    }
    std::memcpy(bank_->Data() + pos_, data, n);
    pos_ = end;
    return true;
  }
  int64_t Position() const override { return static_cast<int64_t>(pos_); }
  int64_t Size() const override { return static_cast<int64_t>(bank_->Size()); }
  bool Seek(int64_t position) override {
    if (position < 0 || static_cast<uint64_t>(position) > bank_->Size()) return false;
    pos_ = static_cast<size_t>(position);
    return true;
  }

 private:
  BankPtr bank_;
  size_t pos_ = 0;
};

// ---- streams over files ----

class FileStream : public Stream {
 public:
  FileStream(FILE* f, std::string path, int64_t size, bool writing)
      : f_(f), path_(std::move(path)), size_(size), writing_(writing) {}
  ~FileStream() override { Close(); }

  size_t Read(void* out, size_t n) override {
    // A write stream never reads; a short read just returns fewer bytes.
    if (!f_ || writing_ || n == 0) return 0;
    size_t k = std::fread(out, 1, n, f_);
    pos_ += static_cast<int64_t>(k);
    return k;
  }
  bool Write(const void* data, size_t n) override {
    if (!f_ || !writing_) {
      Fail(EBADF);
      return false;
    }
    if (n == 0) return true;
    size_t k = std::fwrite(data, 1, n, f_);
    pos_ += static_cast<int64_t>(k);
    // Size follows the furthest byte written, so Seek can reach anywhere inside what has been
    // written.
    size_ = std::max(size_, pos_);
    if (k != n) {
      // fwrite may fail without setting errno, in which case EIO is reported.
      Fail(errno ? errno : EIO);
      return false;
    }
    return true;
  }
  int64_t Position() const override { return pos_; }
  int64_t Size() const override { return size_; }
  bool Seek(int64_t position) override {
    // Seeking past the known size is refused, so a write stream cannot leave holes.
    if (!f_ || position < 0 || position > size_) return false;
    if (std::fseek(f_, static_cast<long>(position), SEEK_SET) != 0) return false;
    pos_ = position;
    return true;
  }
  void Close() override {
    if (!f_) return;
    bool flushFailed = std::fflush(f_) != 0;
    // The flush's errno is kept before fclose can overwrite it; the first failing step's error is
    // the one reported.
    int err = errno;
    bool closeFailed = std::fclose(f_) != 0;
    if (!closeFailed) err = flushFailed ? err : 0;
    else if (!flushFailed) err = errno;
    f_ = nullptr;
    // Close errors on read streams are ignored; only write streams report them.
    if (writing_ && (flushFailed || closeFailed)) Fail(err ? err : EIO);
  }

 private:
  void Fail(int err) {
    // Only the first failure is printed; later ones just keep the flag set.
    if (!writeFailed_) ReportWriteFailure(path_, err);
    writeFailed_ = true;
  }

  FILE* f_;
  std::string path_;
  int64_t size_;
  int64_t pos_ = 0;
  bool writing_;
};

std::map<std::string, EmbeddedFile>& Registry() {
  // Built on first use, so registrations made during static initialisation find it ready.
  static std::map<std::string, EmbeddedFile> files;
  return files;
}

}  // namespace

// ---- Bank ----

uint8_t Bank::GetByte(int64_t offset) const {
  if (offset < 0 || static_cast<uint64_t>(offset) >= bytes_.size()) return 0;
  return bytes_[static_cast<size_t>(offset)];
}

int32_t Bank::GetInt32(int64_t offset) const {
  // Byte by byte, so a value straddling either end keeps the bytes that are inside.
  uint32_t v = 0;
  // Keeps offset + i from overflowing int64.
  if (offset > INT64_MAX - 4) return 0;
  // Little-endian: bytes 01 02 03 04 give 0x04030201; if only two bytes lie inside the bank, the
  // upper two read as 0.
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(GetByte(offset + i)) << (8 * i);
  return static_cast<int32_t>(v);
}

void Bank::SetByte(int64_t offset, uint8_t value) {
  // Writes outside the bank are dropped without error.
  if (offset < 0 || static_cast<uint64_t>(offset) >= bytes_.size()) return;
  bytes_[static_cast<size_t>(offset)] = value;
}

void Bank::SetInt32(int64_t offset, int32_t value) {
  if (offset > INT64_MAX - 4) return;
  uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) SetByte(offset + i, static_cast<uint8_t>(v >> (8 * i)));
}

void CopyBank(const Bank& src, int64_t srcOffset, Bank& dst, int64_t dstOffset, int64_t n) {
  if (n <= 0) return;
  // Trim the range to the part inside both buffers, keeping source and destination aligned.
  int64_t skip = 0;
  // Negative offsets skip the same count on both sides: srcOffset -3, dstOffset 0, n 10 becomes 0,
  // 3, 7.
  if (srcOffset < 0) skip = std::max(skip, -srcOffset);
  if (dstOffset < 0) skip = std::max(skip, -dstOffset);
  if (skip >= n) return;
  srcOffset += skip;
  dstOffset += skip;
  n -= skip;
  int64_t srcSize = static_cast<int64_t>(src.Size()), dstSize = static_cast<int64_t>(dst.Size());
  if (srcOffset >= srcSize || dstOffset >= dstSize) return;
  n = std::min({n, srcSize - srcOffset, dstSize - dstOffset});
  // memmove, because src and dst may be the same bank with overlapping ranges.
  std::memmove(dst.Data() + dstOffset, src.Data() + srcOffset, static_cast<size_t>(n));
}

// ---- Stream helpers ----

uint8_t Stream::ReadU8() {
  uint8_t b = 0;
  // A short read leaves the zero in place, so reading past the end yields 0.
  Read(&b, 1);
  return b;
}

uint16_t Stream::ReadU16() {
  uint8_t b[2] = {0, 0};
  Read(b, 2);
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

int32_t Stream::ReadI32() {
  uint8_t b[4] = {0, 0, 0, 0};
  Read(b, 4);
  // b[3] is widened before shifting so its top bit does not land in an int's sign bit.
  uint32_t v = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
  return static_cast<int32_t>(v);
}

std::string Stream::ReadFixedString(int64_t n) {
  if (n <= 0) return std::string();
  // With 10 bytes left and n of 100 the string is 100 bytes, the last 90 zero; a huge n stops at
  // 10 + 2^20 bytes.
  int64_t left = std::max<int64_t>(0, Size() - Position());
  int64_t length = std::min(n, left + kMaxStringPadding);
  std::string s(static_cast<size_t>(length), '\0');
  Read(s.data(), static_cast<size_t>(std::min(length, left)));  // missing bytes stay 0
  return s;
}

std::string Stream::ReadTextLine() {
  std::string line;
  // Byte by byte so the stream stops right after the terminator.
  char c;
  // A NUL ends a line like '\n', and '\r' is dropped, so CRLF text reads the same as LF.
  while (Read(&c, 1) == 1 && c != '\n' && c != '\0') {
    if (c != '\r') line.push_back(c);
  }
  return line;
}

size_t Stream::ReadBytes(Bank& bank, int64_t offset, int64_t n) {
  if (n <= 0) return 0;
  // Caps n so at + n stays within int64.
  if (offset > 0 && offset > INT64_MAX - n) n = INT64_MAX - offset;
  size_t total = 0;
  uint8_t buf[16384];
  int64_t at = offset;
  while (n > 0) {
    size_t want = static_cast<size_t>(std::min<int64_t>(n, sizeof buf));
    size_t got = Read(buf, want);
    // Bytes that land outside the bank are dropped; the stream still moves past them.
    int64_t from = std::max<int64_t>(at, 0);
    int64_t to = std::min<int64_t>(at + static_cast<int64_t>(got), static_cast<int64_t>(bank.Size()));
    if (from < to)
      std::memcpy(bank.Data() + from, buf + (from - at), static_cast<size_t>(to - from));
    total += got;
    at += static_cast<int64_t>(got);
    n -= static_cast<int64_t>(got);
    // A short read means the stream ran out; stop instead of asking again.
    if (got < want) break;
  }
  // What could not be read reads as 0.
  int64_t bankSize = static_cast<int64_t>(bank.Size());
  // Only the unread part inside the bank is zeroed. For example, with a bank of 100 bytes, offset
  // 0 and n of 50, a stream that gives 20 bytes leaves bytes 20..49 as 0.
  int64_t zeroFrom = std::max<int64_t>(at, 0), zeroTo = std::min(at + n, bankSize);
  if (n > 0 && zeroFrom < zeroTo)
    std::memset(bank.Data() + zeroFrom, 0, static_cast<size_t>(zeroTo - zeroFrom));
  return total;
}

bool Stream::WriteU8(uint8_t v) { return Write(&v, 1); }

bool Stream::WriteU16(uint16_t v) {
  uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
  return Write(b, 2);
}

bool Stream::WriteI32(int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                  static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
  return Write(b, 4);
}

bool Stream::WriteFixedString(const std::string& s) { return Write(s.data(), s.size()); }

bool Stream::WriteBytes(const Bank& bank, int64_t offset, int64_t n) {
  // Only the part inside the bank is written.
  if (n <= 0) return true;
  int64_t size = static_cast<int64_t>(bank.Size());
  int64_t from = std::max<int64_t>(offset, 0);
  // When offset + n would overflow, the range runs to the bank's end.
  int64_t to = offset > INT64_MAX - n ? size : std::min(offset + n, size);
  if (from >= to) return true;
  return Write(bank.Data() + from, static_cast<size_t>(to - from));
}

// ---- opening ----

std::string NormalisePath(const std::string& path) {
  std::string p = path;
  // Only backslashes change; components such as . or .. are left as they are.
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

StreamPtr OpenRead(const std::string& path) {
  std::string p = NormalisePath(path);
  // Embedded paths never fall through to the disk, even when the name is not registered.
  if (StartsWith(p, kEmbeddedPrefix)) {
    const EmbeddedFile* f = FindEmbeddedFile(EmbeddedName(p));
    if (!f) return nullptr;
    return std::make_shared<MemoryReadStream>(f->data, f->size);
  }
  if (p.empty()) return nullptr;
  struct stat st;
  int fd = OpenRegularForRead(p, &st);
  if (fd < 0) return nullptr;
  // After fdopen succeeds the FILE owns fd; only on failure must it be closed here.
  FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    ::close(fd);
    return nullptr;
  }
  // The size from fstat at open time bounds Seek for the life of the stream.
  return std::make_shared<FileStream>(f, p, static_cast<int64_t>(st.st_size), false);
}

StreamPtr OpenWrite(const std::string& path) {
  std::string p = NormalisePath(path);
  if (p.empty() || StartsWith(p, kEmbeddedPrefix)) return nullptr;
  // O_NONBLOCK: a FIFO without a reader fails at once instead of blocking.
  int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    ReportWriteFailure(p, errno);
    return nullptr;
  }
  struct stat st;
  // O_CREAT without O_TRUNC leaves existing content alone until the file is known to be regular.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    ReportWriteFailure(p, EINVAL);
    return nullptr;
  }
  // Truncate only once we know it is a regular file.
  if (::ftruncate(fd, 0) != 0) {
    int err = errno;
    ::close(fd);
    ReportWriteFailure(p, err);
    return nullptr;
  }
  int flags = ::fcntl(fd, F_GETFL);
  // Blocking mode is restored before stdio takes over the descriptor.
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  FILE* f = ::fdopen(fd, "wb");
  if (!f) {
    int err = errno;
    ::close(fd);
    ReportWriteFailure(p, err);
    return nullptr;
  }
  // The file was just truncated, so the stream starts at size 0.
  return std::make_shared<FileStream>(f, p, 0, true);
}

StreamPtr OpenBufferStream(BankPtr bank) {
  // A null bank gets a fresh empty one, so writes still have somewhere to go.
  if (!bank) bank = std::make_shared<Bank>();
  return std::make_shared<BankStream>(std::move(bank));
}

BankPtr LoadFileBuffer(const std::string& path, int64_t maxBytes) {
  std::string p = NormalisePath(path);
  if (StartsWith(p, kEmbeddedPrefix)) {
    const EmbeddedFile* f = FindEmbeddedFile(EmbeddedName(p));
    // An embedded file larger than maxBytes is refused like a missing one.
    if (!f || static_cast<int64_t>(f->size) > maxBytes) return nullptr;
    return std::make_shared<Bank>(std::vector<uint8_t>(f->data, f->data + f->size));
  }
  if (p.empty()) return nullptr;
  struct stat st;
  int fd = OpenRegularForRead(p, &st);
  if (fd < 0) return nullptr;
  if (st.st_size > maxBytes) {
    ::close(fd);
    return nullptr;
  }
  BankPtr bank;
  try {
    // A huge size can make the allocation throw; that is caught and treated as a failed load.
    bank = std::make_shared<Bank>(static_cast<size_t>(st.st_size));
  } catch (const std::exception&) {
    ::close(fd);
    return nullptr;
  }
  size_t have = 0, want = bank->Size();
  while (have < want) {
    ssize_t k = ::read(fd, bank->Data() + have, want - have);
    if (k < 0 && errno == EINTR) continue;
    if (k < 0) {
      ::close(fd);
      return nullptr;
    }
    if (k == 0) break;  // shrank while reading
    have += static_cast<size_t>(k);
  }
  ::close(fd);
  // The bank is cut to what was read, so a file that shrank loads shorter; one that grew is cut at
  // its fstat size.
  bank->Resize(have);
  return bank;
}

bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string p = NormalisePath(path);
  if (p.empty() || StartsWith(p, kEmbeddedPrefix)) {
    ReportWriteFailure(p, EINVAL);
    return false;
  }
  // The temporary sits in the target's directory, so the rename replaces the target in one step.
  std::string tmp = p + ".XXXXXX";
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) {
    ReportWriteFailure(p, errno);
    return false;
  }
  // mkostemp creates the file private; give it the mode an ordinary create would.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  // err holds the first failure; later steps run only while it is 0, except close, which always
  // runs.
  int err = 0;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t k = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) {
      // A write of 0 bytes makes no progress; it is treated as a full disk rather than retried.
      err = k < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<size_t>(k);
  }
  // Synced before the rename, so the new name never points at data that is not yet on disk.
  if (!err && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  if (!err && ::rename(tmp.c_str(), p.c_str()) != 0) err = errno;
  // On any failure the temporary is removed and the existing file, if any, is left untouched.
  if (err) {
    ::unlink(tmp.c_str());
    ReportWriteFailure(p, err);
    return false;
  }
  // Make the rename itself durable; failure here does not undo a completed write.
  size_t slash = p.rfind('/');
  // The parent directory: "a/b" gives "a", "/b" gives "/", and "b" gives ".".
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : p.substr(0, slash));
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

// ---- file system ----

int FileKind(const std::string& path) {
  std::string p = NormalisePath(path);
  // Embedded paths are not on disk, so they report as nothing.
  if (p.empty() || StartsWith(p, kEmbeddedPrefix)) return 0;
  struct stat st;
  if (::stat(p.c_str(), &st) != 0) return 0;
  // 1 for a regular file, 2 for a directory, 0 for anything else.
  if (S_ISREG(st.st_mode)) return 1;
  if (S_ISDIR(st.st_mode)) return 2;
  return 0;  // FIFOs, sockets and devices are nothing the game can use
}

int64_t FileSize(const std::string& path) {
  std::string p = NormalisePath(path);
  if (p.empty() || StartsWith(p, kEmbeddedPrefix)) return -1;
  struct stat st;
  if (::stat(p.c_str(), &st) != 0) return -1;
  if (S_ISREG(st.st_mode)) return static_cast<int64_t>(st.st_size);
  // Directories report size 0; -1 means missing, embedded or unusable.
  if (S_ISDIR(st.st_mode)) return 0;
  return -1;
}

std::vector<std::string> ListDirectory(const std::string& path) {
  std::vector<std::string> names;
  // An empty path lists the current directory; "." and ".." are listed as readdir returns them.
  const std::string p = path.empty() ? std::string(".") : NormalisePath(path);
  DIR* d = ::opendir(p.c_str());
  if (!d) return names;
  while (struct dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
  ::closedir(d);
  // readdir order differs between file systems; byte order is the same everywhere.
  std::sort(names.begin(), names.end());
  return names;
}

std::string WorkingDirectory() {
  std::vector<char> buf(4096);
  for (;;) {
    if (::getcwd(buf.data(), buf.size())) return std::string(buf.data());
    // The buffer doubles on ERANGE until it has passed 1 MiB, then an empty string is returned.
    if (errno != ERANGE || buf.size() > (1u << 20)) return std::string();
    buf.resize(buf.size() * 2);
  }
}

bool ChangeDirectory(const std::string& path) {
  std::string p = NormalisePath(path);
  return !p.empty() && ::chdir(p.c_str()) == 0;
}

std::string ProgramFolder() {
  // The running program does not move: read its path once.
  static const std::string folder = [] {
    std::vector<char> buf(4096);
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    // readlink does not terminate the string, and a result that fills the buffer may be cut short,
    // so it is rejected.
    if (n <= 0 || static_cast<size_t>(n) >= buf.size()) return std::string();
    const std::string exe(buf.data(), static_cast<size_t>(n));
    const size_t slash = exe.rfind('/');
    if (slash == std::string::npos) return std::string();
    // "/usr/bin/game" gives "/usr/bin", and "/game" gives "/".
    return slash == 0 ? std::string("/") : exe.substr(0, slash);
  }();
  return folder;
}

std::string BesideProgram(const std::string& name) {
  const std::string dir = ProgramFolder();
  // Embedded names and an unknown program folder leave the name unchanged.
  if (dir.empty() || StartsWith(name, kEmbeddedPrefix)) return name;
  return dir + (dir.back() == '/' ? "" : "/") + name;
}

bool ChangeToProgramDirectory() {
  const std::string dir = ProgramFolder();
  return !dir.empty() && ::chdir(dir.c_str()) == 0;
}

// ---- embedded files ----

void EmbeddedFileRegister(const std::string& name, const uint8_t* data, size_t size) {
  // Registering an existing name replaces it; only the pointer and size are kept, so the bytes
  // must outlive the registration.
  Registry()[name] = EmbeddedFile{data, size};
}

const EmbeddedFile* FindEmbeddedFile(const std::string& name) {
  auto& reg = Registry();
  auto it = reg.find(name);
  // The pointer stays valid until ClearEmbeddedFiles runs; re-registering the name changes what it
  // points at.
  return it == reg.end() ? nullptr : &it->second;
}

std::vector<std::string> EmbeddedFileNames() {
  std::vector<std::string> names;
  // Names come out in byte order, as the map keeps them.
  for (const auto& [name, file] : Registry()) names.push_back(name);
  return names;
}

// Pointers from FindEmbeddedFile are invalid after this.
void ClearEmbeddedFiles() { Registry().clear(); }

}  // namespace plat
