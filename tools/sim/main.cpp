// magmorra-sim: the headless tool (catalogue, sheet, generate, render, run, verify, replay).
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "tools/sim/commands.h"

namespace {

struct Entry {
  std::string usage;
  SimCommand run;
};

// A function-local static is built on first use, so registrars running in other files' static
// initializers can add to it in whatever order those files initialize.
std::map<std::string, Entry>& Registry() {
  static std::map<std::string, Entry> registry;
  return registry;
}

// Lists the commands sorted by name, as the map keeps them. Returns 2 so that main can return it
// as the exit status.
int Usage() {
  std::fprintf(stderr, "usage: magmorra-sim COMMAND [options]\n");
  for (const auto& [name, entry] : Registry())
    std::fprintf(stderr, "  %s %s\n", name.c_str(), entry.usage.c_str());
  return 2;
}

}  // namespace

SimCommandRegistrar::SimCommandRegistrar(const char* name, const char* usage, SimCommand run) {
  Registry()[name] = Entry{usage, run};
}

bool SimHasFlag(const SimArgs& args, const std::string& flag) {
  for (const auto& a : args)
    if (a == flag) return true;
  return false;
}

// Gives the value after the first matching `name`; a `name` that is the last word, with nothing
// after it, yields the fallback.
std::string SimOption(const SimArgs& args, const std::string& name, const std::string& fallback) {
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == name) return args[i + 1];
  return fallback;
}

long long SimIntOption(const SimArgs& args, const std::string& name, long long fallback) {
  const std::string value = SimOption(args, name, "");
  if (value.empty()) return fallback;
  char* end = nullptr;
  long long v = std::strtoll(value.c_str(), &end, 0);
  // Rejects a value with no digits or with trailing text, so '12x' exits with status 2. Base 0
  // also accepts 0x1F and octal 017.
  if (end == value.c_str() || *end != '\0') {
    std::fprintf(stderr, "magmorra-sim: %s wants a number, not '%s'\n", name.c_str(), value.c_str());
    std::exit(2);
  }
  return v;
}

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  auto it = Registry().find(argv[1]);
  if (it == Registry().end()) {
    std::fprintf(stderr, "magmorra-sim: unknown command '%s'\n", argv[1]);
    return Usage();
  }
  // A command sees only the words after its name.
  SimArgs args(argv + 2, argv + argc);
  return it->second.run(args);
}
