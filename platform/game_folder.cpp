/*
 * Chooses the folder that holds the player's files, fills it from the program's folder on first
 * use, and makes it the working directory. ChangeToGameFolder reads the environment through
 * GameFolderFrom, then PrepareGameFolder creates the folder and, unless a settings file is already
 * there, copies each name PlayerFilesIn lists through CopyOnce. Because the settings file is
 * listed and copied last, its presence in the new folder means the copy finished, so later starts
 * skip copying. When no folder is named or it cannot be prepared or entered, the program's own
 * folder is used instead.
 */
#include "platform/game_folder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/files.h"

namespace plat {

namespace {

namespace fs = std::filesystem;

// The settings file (kSettingsPath of files/settings_file.h): its presence marks a game folder
// in use, and it is copied last.
constexpr const char* kSettingsFile = "data/sfd.dat";

// Null and empty strings both count as unset.
bool Named(const char* value) { return value != nullptr && value[0] != '\0'; }
bool NamedAbsolute(const char* value) { return Named(value) && value[0] == '/'; }

// symlink_status does not follow links, so a symbolic link is never taken for a regular file; any
// error also gives false.
bool IsRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(fs::symlink_status(p, ec));
}

// Copies one file through WriteFileAtomically, so the target is either missing or whole. An
// existing target is left alone.
void CopyOnce(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  // The target check also uses symlink_status, so even a dangling link at the target counts as
  // present and is left untouched.
  if (!IsRegularFile(from) || fs::exists(fs::symlink_status(to, ec))) return;
  const BankPtr bytes = LoadFileBuffer(from.string());
  if (!bytes) {
    std::fprintf(stderr, "magmorra: could not read %s to copy it\n", from.c_str());
    return;
  }
  // A failure here is ignored; WriteFileAtomically then fails and reports it on standard error
  // itself.
  fs::create_directories(to.parent_path(), ec);
  WriteFileAtomically(to.string(), std::vector<uint8_t>(bytes->Data(), bytes->Data() + bytes->Size()));
}

// The player's files an older version kept in `folder`, the settings file last.
std::vector<std::string> PlayerFilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  if (IsRegularFile(folder / "data" / "temprepl.kvx")) names.push_back("data/temprepl.kvx");
  if (IsRegularFile(folder / "customvolcano.lcn")) names.push_back("customvolcano.lcn");
  for (const std::string& name : ListDirectory(folder.string())) {
    // The prefix test runs first and short-circuits, so compare only sees names of at least ten
    // bytes and its offset cannot run past the start; "replayslot3.kvx" and "replayslot.kvx" both
    // match.
    const bool slot = name.rfind("replayslot", 0) == 0 && name.compare(name.size() - 4, 4, ".kvx") == 0;
    if (slot && IsRegularFile(folder / name)) names.push_back(name);
  }
  for (const std::string& name : ListDirectory((folder / "volcanoes").string())) {
    if (IsRegularFile(folder / "volcanoes" / name)) names.push_back("volcanoes/" + name);
  }
  // Pushed after every other name so the settings file is always copied last.
  if (IsRegularFile(folder / kSettingsFile)) names.push_back(kSettingsFile);
  return names;
}

// fs::equivalent reports false through the error code when either path is missing, so a missing
// old folder never counts as the same one.
bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

}  // namespace

std::string GameFolderFrom(const char* magmorraHome, const char* xdgDataHome, const char* home) {
  // MAGMORRA_HOME wins and, unlike the other two, is used even when relative.
  if (Named(magmorraHome)) return magmorraHome;
  if (NamedAbsolute(xdgDataHome)) return std::string(xdgDataHome) + "/magmorra";
  if (NamedAbsolute(home)) return std::string(home) + "/.local/share/magmorra";
  return std::string();
}

bool PrepareGameFolder(const std::string& folder, const std::string& oldFolder) {
  if (folder.empty()) return false;
  std::error_code ec;
  const fs::path root(folder);
  fs::create_directories(root / "volcanoes", ec);
  fs::create_directories(root / "data", ec);
  if (!fs::is_directory(root, ec)) return false;
  // Copying is skipped with no old folder, when old and new are one folder, or once a settings
  // file marks an earlier copy as done.
  if (oldFolder.empty() || SameFolder(root, oldFolder) || IsRegularFile(root / kSettingsFile)) return true;
  for (const std::string& name : PlayerFilesIn(oldFolder)) CopyOnce(fs::path(oldFolder) / name, root / name);
  return true;
}

bool ChangeToGameFolder() {
  const std::string folder =
      GameFolderFrom(std::getenv("MAGMORRA_HOME"), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  // ProgramFolder is empty when unknown, which turns off copying but still lets the game folder be
  // used.
  if (PrepareGameFolder(folder, ProgramFolder()) && ChangeDirectory(folder)) return true;
  if (!folder.empty()) {
    std::fprintf(stderr, "magmorra: cannot use %s; keeping files beside the program\n", folder.c_str());
  }
  return ChangeToProgramDirectory();
}

}  // namespace plat
