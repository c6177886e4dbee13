// Files, streams, byte buffers and the embedded-file registry.
//
// Paths are byte strings; a "\" is read as "/". "incbin::" + a registered name opens an
// embedded file for reading. Reads past the end of a stream yield 0 and raise no error.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

constexpr const char* kEmbeddedPrefix = "incbin::";
// Whole-file loads refuse anything larger: every file the game reads is far smaller.
constexpr int64_t kMaxFileBufferBytes = 256ll << 20;

// ---- byte buffers ----
// Little-endian access at byte offsets. Reads outside the buffer give 0; writes outside it
// are dropped (a stream over a buffer grows it instead).
class Bank {
 public:
  Bank() = default;
  explicit Bank(size_t size) : bytes_(size, 0) {}
  explicit Bank(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  size_t Size() const { return bytes_.size(); }
  void Resize(size_t size) { bytes_.resize(size, 0); }  // keeps contents; new bytes are 0
  uint8_t* Data() { return bytes_.data(); }
  const uint8_t* Data() const { return bytes_.data(); }
  std::vector<uint8_t>& Bytes() { return bytes_; }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

  uint8_t GetByte(int64_t offset) const;
  int32_t GetInt32(int64_t offset) const;
  void SetByte(int64_t offset, uint8_t value);
  void SetInt32(int64_t offset, int32_t value);

 private:
  std::vector<uint8_t> bytes_;
};
using BankPtr = std::shared_ptr<Bank>;

// Overlap-safe copy of n bytes between (or within) buffers; the part outside either buffer is skipped.
void CopyBank(const Bank& src, int64_t srcOffset, Bank& dst, int64_t dstOffset, int64_t n);

// ---- streams ----
class Stream {
 public:
  virtual ~Stream() = default;
  // Raw access: Read returns the bytes actually read (short at the end).
  virtual size_t Read(void* out, size_t n) = 0;
  virtual bool Write(const void* data, size_t n) = 0;
  virtual int64_t Position() const = 0;
  virtual int64_t Size() const = 0;
  virtual bool Seek(int64_t position) = 0;
  virtual void Close() {}
  bool AtEnd() const { return Position() >= Size(); }
  // False once a write has failed (disk full, closed pipe).
  bool WriteFailed() const { return writeFailed_; }

  uint8_t ReadU8();
  uint16_t ReadU16();
  int32_t ReadI32();  // a partial value keeps the bytes present, missing high bytes are 0
  // Exactly n bytes, one character each; missing bytes read as 0 (past the end of the
  // stream at most 1 MiB of them, so a hostile length cannot exhaust memory).
  std::string ReadFixedString(int64_t n);
  // Up to LF or a zero byte; every CR dropped.
  std::string ReadTextLine();
  size_t ReadBytes(Bank& bank, int64_t offset, int64_t n);

  bool WriteU8(uint8_t v);
  bool WriteU16(uint16_t v);
  bool WriteI32(int32_t v);
  bool WriteFixedString(const std::string& s);
  bool WriteBytes(const Bank& bank, int64_t offset, int64_t n);

 protected:
  bool writeFailed_ = false;
};
using StreamPtr = std::shared_ptr<Stream>;

// Opens a regular file (or "incbin::" name) for reading; none for anything else, so a FIFO
// or device never blocks the game.
StreamPtr OpenRead(const std::string& path);
// Creates or truncates a file; none when the path is not writable.
StreamPtr OpenWrite(const std::string& path);
// A stream over a buffer that grows when written past its end.
StreamPtr OpenBufferStream(BankPtr bank);

// Whole file (or embedded file) into a buffer; none when missing, unreadable or larger than maxBytes.
BankPtr LoadFileBuffer(const std::string& path, int64_t maxBytes = kMaxFileBufferBytes);
// Writes a whole file safely: to a temporary name beside it, then renamed over it, so a
// failed write never leaves a half-written file. Says why on standard error and returns false.
bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

// ---- file system ----
std::string NormalisePath(const std::string& path);  // "\" -> "/"
int FileKind(const std::string& path);               // 0 none, 1 file, 2 directory
int64_t FileSize(const std::string& path);           // -1 when missing, and for embedded names
// Names in the folder, "." and ".." included, sorted by byte value so every machine agrees.
std::vector<std::string> ListDirectory(const std::string& path);
std::string WorkingDirectory();  // with "/" separators
bool ChangeDirectory(const std::string& path);
// The folder holding the running program; empty when it cannot be found.
std::string ProgramFolder();
// The file `name` (relative) in the program's folder, which holds the game's own loose files
// (the music of data/ and auddat/) whatever the working directory; `name` itself for an
// "incbin::" name, and when that folder cannot be found.
std::string BesideProgram(const std::string& name);
// Makes the folder holding the running program the working directory.
bool ChangeToProgramDirectory();

// ---- embedded files ----
struct EmbeddedFile {
  const uint8_t* data;  // lives for the whole program
  size_t size;
};
void EmbeddedFileRegister(const std::string& name, const uint8_t* data, size_t size);
// Exact, case-sensitive; the name without the "incbin::" prefix. Null when not registered.
const EmbeddedFile* FindEmbeddedFile(const std::string& name);
std::vector<std::string> EmbeddedFileNames();  // sorted
void ClearEmbeddedFiles();                     // tests only

}  // namespace plat

// Defined by the generated embedded-file unit linked into each program.
void RegisterEmbeddedFiles();
