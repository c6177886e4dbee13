// Commands of the headless tool. Each command lives in its own file and registers itself:
//   static SimCommandRegistrar reg("generate", "--seed N [--kind K]  generate a volcano", RunGenerate);
#pragma once
#include <string>
#include <vector>

using SimArgs = std::vector<std::string>;  // the arguments after the command name
using SimCommand = int (*)(const SimArgs& args);

struct SimCommandRegistrar {
  SimCommandRegistrar(const char* name, const char* usage, SimCommand run);
};

// Small helpers for "--name value" options.
bool SimHasFlag(const SimArgs& args, const std::string& flag);
std::string SimOption(const SimArgs& args, const std::string& name, const std::string& fallback);
long long SimIntOption(const SimArgs& args, const std::string& name, long long fallback);
