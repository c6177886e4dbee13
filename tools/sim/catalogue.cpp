// magmorra-sim catalogue [--check]: lists every embedded file the program registers, one
// name a line. With --check it compares them with the catalogue's number lists instead and
// names what is missing or extra.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "platform/files.h"
#include "tools/assetgen/catalogue.h"
#include "tools/sim/commands.h"

namespace {

int RunCatalogue(const SimArgs& args) {
  RegisterEmbeddedFiles();
  const std::vector<std::string> names = plat::EmbeddedFileNames();
  if (!SimHasFlag(args, "--check")) {
    for (const std::string& n : names) std::printf("%s\n", n.c_str());
    return 0;
  }
  std::vector<std::string> have = names, want = assetgen::CatalogueNames();
  std::sort(have.begin(), have.end());
  std::vector<std::string> missing, extra;
  std::set_difference(want.begin(), want.end(), have.begin(), have.end(), std::back_inserter(missing));
  std::set_difference(have.begin(), have.end(), want.begin(), want.end(), std::back_inserter(extra));
  for (const std::string& n : missing) std::printf("missing %s\n", n.c_str());
  for (const std::string& n : extra) std::printf("extra %s\n", n.c_str());
  std::printf("%zu registered, %zu in the catalogue, %zu missing, %zu extra\n", have.size(), want.size(),
              missing.size(), extra.size());
  return missing.empty() && extra.empty() ? 0 : 1;
}

const SimCommandRegistrar kCatalogue("catalogue", "[--check]  list the embedded files (or check them)",
                                     RunCatalogue);

}  // namespace
