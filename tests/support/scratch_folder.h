// A folder of the test's own as the working directory. The program reads and writes its files
// (settings, the last run's replay, the replay slots) relative to the working directory: in
// the game that is the player's game folder, and under ctest the build folder, where older
// versions kept the player's own files. A test must neither read those nor write over them.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testsupport {

// A fresh folder under the system's temporary one, the working directory for this object's
// life; then the old working directory comes back and the folder goes with what it holds.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix = "mz-test") : old_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path old_, path_;
};

// The same for the rest of the process, for a program started once per process: the folder
// goes when the process that made it exits (not when a forked death-test child does).
inline void EnterProcessScratchFolder() {
  static ScratchFolder* folder = nullptr;  // left to the exit handler, never destroyed
  static pid_t owner = 0;
  if (folder != nullptr) {
    std::filesystem::current_path(folder->Path());
    return;
  }
  owner = ::getpid();
  folder = new ScratchFolder("mz-program");
  std::atexit([] {
    std::error_code ec;
    if (::getpid() == owner) std::filesystem::remove_all(folder->Path(), ec);
  });
}

}  // namespace testsupport
