// "script:FILE": plays the moves of a script file (tools/sim/move_script.h), then holds no
// keys. With a relay a run can go from a bot's play into moves worked out by hand.
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tools/sim/bots.h"
#include "tools/sim/move_script.h"

namespace {

class ScriptBot : public SimBot {
 public:
  explicit ScriptBot(std::vector<ScriptStep> steps) : script_(std::move(steps)) {}
  uint32_t Keys(const volcano& w) override { return script_.Keys(w); }

 private:
  MoveScript script_;
};

SimBotRegistrar scriptBot("script", "the moves of a script file, one a line (script:FILE)",
                          [](const std::string& path, uint32_t) -> std::unique_ptr<SimBot> {
                            std::ifstream in(path);
                            if (!in) {
                              std::fprintf(stderr, "magmorra-sim: cannot read script '%s'\n", path.c_str());
                              return nullptr;
                            }
                            std::vector<ScriptStep> steps;
                            std::string error;
                            if (!ParseMoveScript(in, path, steps, error)) {
                              std::fprintf(stderr, "magmorra-sim: %s\n", error.c_str());
                              return nullptr;
                            }
                            return std::make_unique<ScriptBot>(std::move(steps));
                          });

}  // namespace
