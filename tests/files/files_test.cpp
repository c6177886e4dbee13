/*
 * Checks the platform file layer: Bank byte buffers with bounds-checked access, streams over
 * files, buffers and embedded files, path normalisation, kind and size queries, open rules,
 * failure reporting, atomic replacement, sorted listings, working-directory changes and the
 * embedded-file registry. TempDir gives each test a fresh directory and removes it afterwards.
 * StreamKinds opens the same bytes in three ways so that each read can be compared across stream
 * kinds. WithinSeconds turns a blocking call into a failed expectation, and FileSizeLimit makes
 * writes fail as they would on a full disk.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

#include "platform/files.h"

using namespace plat;
namespace fs = std::filesystem;

namespace {

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array. An ASSERT in
    // SetUp stops the test when no directory can be made.
    char tmpl[] = "/tmp/mz-files-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  void WriteRaw(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string ReadRaw(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    // A missing file yields an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string dir_;
};

// Runs f on a thread and fails instead of hanging when it blocks.
template <typename F>
auto WithinSeconds(int seconds, F f) {
  using R = decltype(f());
  // The task is shared with the thread, so it lives on however long the call takes. Detaching
  // means a call that never returns leaves its thread behind instead of being joined here.
  auto task = std::make_shared<std::packaged_task<R()>>(f);
  auto result = task->get_future();
  std::thread([task] { (*task)(); }).detach();
  EXPECT_EQ(result.wait_for(std::chrono::seconds(seconds)), std::future_status::ready)
      << "call blocked";
  return result.get();
}

// Lowers the file-size limit so writes fail as on a full disk, then restores it.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process. Only the soft limit is lowered.
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit lim = old_;
    lim.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lim);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  sighandler_t oldHandler_;
};

}  // namespace

// ---- byte buffers ----

TEST(Bank, ReadsOutsideGiveZeroAndWritesOutsideAreDropped) {
  Bank b(std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
  // Values are little-endian. At offset −2, bytes −2 and −1 read as 0 and bytes 0 and 1 become the
  // high half, giving 0x22110000.
  EXPECT_EQ(b.GetInt32(0), 0x44332211);
  EXPECT_EQ(b.GetInt32(4), 0x6655);          // straddles the end: missing high bytes 0
  EXPECT_EQ(b.GetInt32(-2), 0x22110000);     // straddles the start
  EXPECT_EQ(b.GetInt32(6), 0);
  EXPECT_EQ(b.GetInt32(INT64_MAX), 0);
  EXPECT_EQ(b.GetByte(-1), 0);
  EXPECT_EQ(b.GetByte(6), 0);

  // 0x01020304 is stored low byte first, so 0x04 and 0x03 land at offsets 4 and 5. At offset −3
  // the bytes 0d 0c 0b fall outside, and 0x0a lands at offset 0.
  b.SetInt32(4, 0x01020304);  // only the two bytes inside land
  b.SetInt32(-3, 0x0a0b0c0d);  // only the top byte lands, at 0
  b.SetByte(6, 0xff);
  b.SetByte(-1, 0xff);
  b.SetInt32(INT64_MAX - 1, 1);
  EXPECT_EQ(b.Bytes(), (std::vector<uint8_t>{0x0a, 0x22, 0x33, 0x44, 0x04, 0x03}));

  b.Resize(8);
  EXPECT_EQ(b.GetInt32(4), 0x0304);  // new bytes are 0
}

TEST(Bank, CopyIsOverlapSafeAndSkipsWhatLiesOutside) {
  struct Case {
    int64_t src, dst, n;
    std::vector<uint8_t> expect;
  };
  // Overlapping copies behave as if the source were read in full first. A source byte outside the
  // bank is skipped along with its destination byte. For example, with source −2, the pair −2 and
  // −1 skips destinations 0 and 1, and source bytes 0 and 1 go to destinations 2 and 3. A negative
  // count copies nothing.
  const Case cases[] = {
      {0, 2, 6, {0, 1, 0, 1, 2, 3, 4, 5}},   // forward overlap
      {2, 0, 6, {2, 3, 4, 5, 6, 7, 6, 7}},   // backward overlap
      {-2, 0, 4, {0, 1, 0, 1, 4, 5, 6, 7}},  // source starts before: the first two bytes skipped
      {0, -1, 3, {1, 2, 2, 3, 4, 5, 6, 7}},  // destination starts before
      {4, 6, 10, {0, 1, 2, 3, 4, 5, 4, 5}},  // runs past both ends
      {0, 8, 4, {0, 1, 2, 3, 4, 5, 6, 7}},   // destination wholly outside
      {0, 0, -5, {0, 1, 2, 3, 4, 5, 6, 7}},
  };
  for (const Case& c : cases) {
    Bank b(std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7});
    CopyBank(b, c.src, b, c.dst, c.n);
    EXPECT_EQ(b.Bytes(), c.expect) << "src " << c.src << " dst " << c.dst << " n " << c.n;
  }
  // dst(4) holds four zero bytes. The source has only two, so only 9 and 8 land, at offsets 1 and
  // 2.
  Bank src(std::vector<uint8_t>{9, 8}), dst(4);
  CopyBank(src, 0, dst, 1, 4);
  EXPECT_EQ(dst.Bytes(), (std::vector<uint8_t>{0, 9, 8, 0}));
}

// ---- streams ----

// The same reads must behave alike on a file, a buffer and an embedded file.
class StreamKinds : public TempDir {
 protected:
  std::vector<std::pair<std::string, StreamPtr>> Open(const std::string& bytes) {
    WriteRaw("data.bin", bytes);
    // The bytes are kept in a static string so the pointer given to EmbeddedFileRegister stays
    // valid after Open returns. The registry is cleared first so that earlier registrations do not
    // remain.
    static std::string embedded;
    embedded = bytes;
    ClearEmbeddedFiles();
    EmbeddedFileRegister("data.bin", reinterpret_cast<const uint8_t*>(embedded.data()),
                         embedded.size());
    auto bank = std::make_shared<Bank>(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    return {{"file", OpenRead(Path("data.bin"))},
            {"buffer", OpenBufferStream(bank)},
            {"embedded", OpenRead("incbin::data.bin")}};
  }
  // The registry is cleared so later tests do not find data.bin.
  void TearDown() override {
    ClearEmbeddedFiles();
    TempDir::TearDown();
  }
};

TEST_F(StreamKinds, ReadsPastTheEndGiveZeroAndKeepPartialBytes) {
  // After six bytes only 0x07 is left. That read consumes it and reaches the end. Seek accepts
  // positions from 0 to 7 and refuses 8 and −1.
  for (auto& [kind, s] : Open(std::string("\x01\x02\x03\x04\xfe\xff\x07", 7))) {
    SCOPED_TRACE(kind);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Size(), 7);
    EXPECT_EQ(s->ReadI32(), 0x04030201);
    EXPECT_EQ(s->ReadU16(), 0xfffe);
    EXPECT_FALSE(s->AtEnd());
    EXPECT_EQ(s->ReadI32(), 7);  // one byte left: low byte kept, the rest 0
    EXPECT_TRUE(s->AtEnd());
    EXPECT_EQ(s->ReadU8(), 0);
    EXPECT_EQ(s->ReadU16(), 0);
    EXPECT_EQ(s->ReadI32(), 0);
    EXPECT_EQ(s->ReadTextLine(), "");
    EXPECT_EQ(s->ReadFixedString(3), std::string(3, '\0'));

    ASSERT_TRUE(s->Seek(4));
    EXPECT_EQ(s->ReadI32(), 0x07fffe);
    EXPECT_FALSE(s->Seek(8));
    EXPECT_FALSE(s->Seek(-1));
    ASSERT_TRUE(s->Seek(5));
    EXPECT_EQ(s->ReadU16(), 0x07ff);
  }
}

TEST_F(StreamKinds, TextLinesEndAtLineFeedOrZeroAndDropEveryCarriageReturn) {
  // The 18 bytes split as: "ab" ended by the line feed, "cd" ended by the zero byte, "e\rf\r\n"
  // with both carriage returns dropped, "\n" giving an empty line, and "\rlast" ended by the end
  // of data.
  for (auto& [kind, s] : Open(std::string("ab\r\ncd\0e\rf\r\n\n\rlast", 18))) {
    SCOPED_TRACE(kind);
    std::vector<std::string> lines;
    while (!s->AtEnd()) lines.push_back(s->ReadTextLine());
    EXPECT_EQ(lines, (std::vector<std::string>{"ab", "cd", "ef", "", "last"}));
  }
}

TEST_F(StreamKinds, FixedStringsAndByteBlocks) {
  for (auto& [kind, s] : Open(std::string("AB\0\xe9XYZ", 7))) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(s->ReadFixedString(4), std::string("AB\0\xe9", 4));  // bytes kept as they are
    EXPECT_EQ(s->ReadFixedString(0), "");
    EXPECT_EQ(s->ReadFixedString(-3), "");
    EXPECT_EQ(s->ReadFixedString(5), std::string("XYZ\0\0", 5));
    // A hostile length does not allocate gigabytes of padding.
    ASSERT_TRUE(s->Seek(0));
    EXPECT_LE(s->ReadFixedString(INT64_MAX).size(), size_t{2} << 20);

    // From position 3 the stream holds four bytes (e9 X Y Z), written to bank offsets 2 to 5. The
    // missing two read as 0, and the return value counts only the present bytes.
    ASSERT_TRUE(s->Seek(3));
    Bank bank(std::vector<uint8_t>(8, 0xaa));
    EXPECT_EQ(s->ReadBytes(bank, 2, 6), 4u);  // 4 present; the other 2 read as 0
    EXPECT_EQ(bank.Bytes(), (std::vector<uint8_t>{0xaa, 0xaa, 0xe9, 'X', 'Y', 'Z', 0, 0}));
    ASSERT_TRUE(s->Seek(0));
    Bank small(std::vector<uint8_t>(3, 0xaa));
    // The five bytes A, B, 0, e9, X target offsets −1 to 3. Only offsets 0 to 2 exist, yet all
    // five count and the position still moves to 5.
    EXPECT_EQ(s->ReadBytes(small, -1, 5), 5u);  // the part outside the bank is skipped
    EXPECT_EQ(small.Bytes(), (std::vector<uint8_t>{'B', 0, 0xe9}));
    EXPECT_EQ(s->Position(), 5);
  }
}

TEST(BufferStream, GrowsWhenWrittenPastItsEnd) {
  auto bank = std::make_shared<Bank>();
  StreamPtr s = OpenBufferStream(bank);
  EXPECT_TRUE(s->WriteI32(-2));
  EXPECT_TRUE(s->WriteU16(0x1234));
  ASSERT_TRUE(s->Seek(4));
  EXPECT_TRUE(s->WriteI32(0x0a0b0c0d));
  EXPECT_TRUE(s->WriteFixedString(std::string("x\0y", 3)));
  // Writing −2 gives fe ff ff ff. The 0x1234 at offset 4 is then overwritten after the Seek, and
  // "x\0y" follows at offsets 8 to 10.
  EXPECT_EQ(bank->Bytes(), (std::vector<uint8_t>{0xfe, 0xff, 0xff, 0xff, 0x0d, 0x0c, 0x0b, 0x0a,
                                                 'x', 0, 'y'}));
  // The source is the stream's own bank, and only bytes 9 and 10 exist there. They are appended,
  // so the size goes from 11 to 13.
  EXPECT_TRUE(s->WriteBytes(*bank, 9, 10));  // only the two bytes inside the source
  EXPECT_EQ(s->Size(), 13);
  EXPECT_FALSE(s->WriteFailed());
  ASSERT_TRUE(s->Seek(0));
  EXPECT_EQ(s->ReadI32(), -2);
}

// ---- files ----

TEST_F(TempDir, WrittenBytesReadBackUnchanged) {
  StreamPtr w = OpenWrite(Path("out.bin"));
  ASSERT_TRUE(w);
  w->WriteU8(0x80);
  w->WriteU16(0xbeef);
  w->WriteI32(INT32_MIN);
  w->WriteFixedString("a\r\nb\n");
  w->Close();
  EXPECT_FALSE(w->WriteFailed());
  // 1 + 2 + 4 + 5 = 12 bytes, with no newline translation on write.
  EXPECT_EQ(ReadRaw("out.bin"), std::string("\x80\xef\xbe\0\0\0\x80" "a\r\nb\n", 12));

  StreamPtr r = OpenRead(Path("out.bin"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->ReadU8(), 0x80);
  EXPECT_EQ(r->ReadU16(), 0xbeef);
  EXPECT_EQ(r->ReadI32(), INT32_MIN);
  // The carriage return is dropped when the line is read back.
  EXPECT_EQ(r->ReadTextLine(), "a");
  EXPECT_FALSE(r->Write("x", 1));  // a read stream takes no writes
  EXPECT_TRUE(r->WriteFailed());

  // Opening for write truncates.
  OpenWrite(Path("out.bin"))->WriteU8(1);
  EXPECT_EQ(FileSize(Path("out.bin")), 1);
}

TEST_F(TempDir, BackslashesAreReadAsSlashes) {
  fs::create_directories(Path("d/sub"));
  WriteRaw("d/sub/f.txt", "xyz");
  const std::string win = dir_ + "\\d\\sub\\f.txt";
  EXPECT_EQ(NormalisePath(win), Path("d/sub/f.txt"));
  EXPECT_EQ(FileKind(win), 1);
  EXPECT_EQ(FileKind(dir_ + "\\d"), 2);
  EXPECT_EQ(FileSize(win), 3);
  ASSERT_TRUE(OpenRead(win));
  ASSERT_TRUE(LoadFileBuffer(win));
  EXPECT_TRUE(OpenWrite(dir_ + "\\d\\new.bin"));
  EXPECT_EQ(FileKind(Path("d/new.bin")), 1);
  // The entries are ".", "..", "sub" and the newly created "new.bin".
  EXPECT_EQ(ListDirectory(dir_ + "\\d").size(), 4u);
}

TEST_F(TempDir, KindAndSize) {
  WriteRaw("f", "12345");
  WriteRaw("empty", "");
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  struct Case {
    std::string path;
    int kind;
    int64_t size;
  };
  // Kind 1 is a regular file and kind 2 a directory. Anything else, missing or not (such as the
  // FIFO, or a path through a file), gives kind 0 and size −1. A directory reports size 0.
  const Case cases[] = {
      {Path("f"), 1, 5},     {Path("empty"), 1, 0},  {Path("missing"), 0, -1},
      {dir_, 2, 0},          {Path("fifo"), 0, -1},  {"", 0, -1},
      {Path("f/x"), 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileKind(c.path), c.kind) << c.path;
    EXPECT_EQ(FileSize(c.path), c.size) << c.path;
  }
}

TEST_F(TempDir, OnlyRegularFilesOpenAndNothingBlocks) {
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  const std::string fifo = Path("fifo");
  // A FIFO with no writer would block a plain open forever.
  EXPECT_FALSE(WithinSeconds(5, [&] { return OpenRead(fifo); }));
  EXPECT_FALSE(WithinSeconds(5, [&] { return LoadFileBuffer(fifo); }));
  EXPECT_FALSE(WithinSeconds(5, [&] { return OpenWrite(fifo); }));
  EXPECT_FALSE(OpenRead(dir_));
  EXPECT_FALSE(LoadFileBuffer(dir_));
  // /dev/zero is a device, not a regular file, so it is refused like the FIFO and the directory.
  EXPECT_FALSE(OpenRead("/dev/zero"));
  EXPECT_FALSE(OpenRead(Path("missing")));
  EXPECT_FALSE(OpenRead(""));
}

TEST_F(TempDir, UnwritablePathsGiveNoStream) {
  WriteRaw("plain", "keep");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(OpenWrite(Path("no-such-folder/x.bin")));
  // Each refusal leaves "plain" untouched. The stderr output names the failing path.
  EXPECT_FALSE(OpenWrite(Path("plain/x.bin")));  // a file used as a folder
  EXPECT_FALSE(OpenWrite(dir_));
  EXPECT_FALSE(OpenWrite("incbin::hello.txt"));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("no-such-folder"), std::string::npos);
  EXPECT_EQ(ReadRaw("plain"), "keep");
}

TEST_F(TempDir, FailedStreamWritesAreRecorded) {
  StreamPtr w = OpenWrite(Path("big.bin"));
  ASSERT_TRUE(w);
  testing::internal::CaptureStderr();
  {
    // The limit allows 100 of the 10000 bytes. The limit is scoped to this block so Close runs
    // under it and later writes are unaffected.
    FileSizeLimit limit(100);
    std::vector<uint8_t> bytes(10000, 7);
    w->WriteBytes(Bank(bytes), 0, 10000);
    w->Close();
  }
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(w->WriteFailed());
  // The failure is reported on exactly one line, despite the failing write and the Close.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(TempDir, LoadFileBufferRespectsTheSizeCap) {
  WriteRaw("f", std::string(100, 'q'));
  // The cap is inclusive: a 100-byte file loads with a cap of 100 but not 99.
  EXPECT_FALSE(LoadFileBuffer(Path("f"), 99));
  BankPtr b = LoadFileBuffer(Path("f"), 100);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->Size(), 100u);
  EXPECT_EQ(b->GetByte(99), 'q');
  EXPECT_FALSE(LoadFileBuffer(Path("missing")));
  WriteRaw("empty", "");
  // An empty file gives an empty buffer, not nullptr, which tells it apart from a missing file.
  ASSERT_TRUE(LoadFileBuffer(Path("empty")));
  EXPECT_EQ(LoadFileBuffer(Path("empty"))->Size(), 0u);
}

TEST_F(TempDir, AtomicWriteReplacesOrLeavesTheOldFileIntact) {
  WriteRaw("save.dat", "old contents");
  EXPECT_TRUE(WriteFileAtomically(Path("save.dat"), {'n', 'e', 'w'}));
  EXPECT_EQ(ReadRaw("save.dat"), "new");

  testing::internal::CaptureStderr();
  bool ok;
  {
    FileSizeLimit limit(100);  // the write fails part way, as on a full disk
    // 5000 bytes cannot fit under the 100-byte limit, so the write stops part way.
    ok = WriteFileAtomically(Path("save.dat"), std::vector<uint8_t>(5000, 'x'));
  }
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(ok);
  EXPECT_EQ(ReadRaw("save.dat"), "new");
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("save.dat"), std::string::npos);

  testing::internal::CaptureStderr();
  EXPECT_FALSE(WriteFileAtomically(Path("no-such-folder/save.dat"), {'x'}));
  testing::internal::GetCapturedStderr();
  // No temporary file is left behind.
  EXPECT_EQ(ListDirectory(dir_), (std::vector<std::string>{".", "..", "save.dat"}));
}

TEST_F(TempDir, ListingIsSortedByByteValue) {
  // Sorting by byte value puts digits (so "10" before "9") ahead of uppercase, then '_', then
  // lowercase, and the two-byte 0xc3 name last. The directory "Dir" sorts among the files.
  for (const char* name : {"b", "B", "a", "_", "\xc3\xa9", "a0", "10", "9"}) WriteRaw(name, "");
  fs::create_directory(Path("Dir"));
  EXPECT_EQ(ListDirectory(dir_), (std::vector<std::string>{".", "..", "10", "9", "B", "Dir", "_",
                                                           "a", "a0", "b", "\xc3\xa9"}));
  EXPECT_TRUE(ListDirectory(Path("missing")).empty());
}

TEST_F(TempDir, WorkingDirectoryChanges) {
  const std::string before = WorkingDirectory();
  ASSERT_TRUE(ChangeDirectory(dir_));
  // Both sides are made canonical because the temporary path may pass through a symbolic link.
  EXPECT_EQ(fs::canonical(WorkingDirectory()), fs::canonical(dir_));
  WriteRaw("rel.txt", "r");
  EXPECT_EQ(FileKind("rel.txt"), 1);  // relative names follow the working directory
  EXPECT_FALSE(ChangeDirectory(Path("missing")));
  ASSERT_TRUE(ChangeToProgramDirectory());
  char exe[4096] = {};
  ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  EXPECT_EQ(fs::path(WorkingDirectory()), fs::path(exe).parent_path());
  // The original directory is restored so later tests resolve relative paths as before.
  ASSERT_TRUE(ChangeDirectory(before));
}

// ---- embedded files ----

TEST(Embedded, FixturesOpenByExactName) {
  ClearEmbeddedFiles();
  // RegisterEmbeddedFiles fills the registry from tests/embedded_fixtures. Names are listed sorted
  // and use forward slashes.
  RegisterEmbeddedFiles();
  EXPECT_EQ(EmbeddedFileNames(), (std::vector<std::string>{"hello.txt", "sub/three.bin"}));

  std::ifstream in(std::string(MZ_SOURCE_DIR) + "/tests/embedded_fixtures/hello.txt",
                   std::ios::binary);
  const std::string hello(std::istreambuf_iterator<char>(in), {});
  ASSERT_FALSE(hello.empty());
  StreamPtr s = OpenRead("incbin::hello.txt");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->ReadFixedString(s->Size()), hello);
  EXPECT_FALSE(s->Write("x", 1));  // read-only

  // A backslash in an embedded name is read as a slash. The three-byte file exceeds a cap of 2, so
  // that load fails.
  BankPtr three = LoadFileBuffer("incbin::sub\\three.bin");
  ASSERT_TRUE(three);
  EXPECT_EQ(three->Bytes(), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_FALSE(LoadFileBuffer("incbin::sub/three.bin", 2));

  // Lookup is exact: case, extension and leading slash all matter. A name without the "incbin::"
  // prefix goes to the file system instead.
  for (const char* missing : {"incbin::HELLO.txt", "incbin::hello", "incbin::/hello.txt",
                              "incbin::", "hello.txt"})
    EXPECT_FALSE(OpenRead(missing)) << missing;
  // The file system does not see embedded files.
  EXPECT_EQ(FileSize("incbin::hello.txt"), -1);
  EXPECT_EQ(FileKind("incbin::hello.txt"), 0);
  ClearEmbeddedFiles();
  EXPECT_FALSE(FindEmbeddedFile("hello.txt"));
}
