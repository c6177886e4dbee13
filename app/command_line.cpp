/*
 * Turns argv into the program's argument list. A relative argument that names an existing file in
 * the start folder gets that folder prefixed; every other argument is kept unchanged.
 */
#include "app/command_line.h"

#include "platform/files.h"

namespace {

bool IsRelativePath(const std::string& arg) {
  return !arg.empty() && arg[0] != '/' && arg[0] != '\\' && arg.rfind("incbin::", 0) != 0;
}

}  // namespace

std::vector<std::string> AnchorArguments(int argc, char** argv, const std::string& startFolder) {
  std::vector<std::string> args;
  for (int i = 0; i < argc && argv && argv[i]; ++i) {
    std::string arg = argv[i];
    if (IsRelativePath(arg) && !startFolder.empty()) {
      const bool hasSlash = startFolder.back() == '/';
      // Example: folder "/home/a" and "r.kvx" give "/home/a/r.kvx"; a folder already ending in a
      // slash gets no second one.
      std::string anchored = startFolder + (hasSlash ? "" : "/") + arg;
      if (plat::FileKind(anchored) == 1) arg = std::move(anchored);
    }
    args.push_back(std::move(arg));
  }
  return args;
}
