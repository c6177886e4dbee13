// "reach:X0,X1,Y0,Y1[,beam=N,depth=N,look=N,item=N,avoid=X0:X1:Y0:Y1]": searches the script
// steps that take the miner alive into a box of cells, or to item N (tools/sim/reach_search.h),
// prints them as script lines ("reach STEP", ready to go into a script), then plays them and
// holds no keys. Meant behind a relay, from where a hand-made script has brought the miner:
//   --bot 'masks:FILE>16000>script:FETCH>5150>reach:21,29,94,107,avoid=13:19:95:114'
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tools/sim/bots.h"
#include "tools/sim/move_script.h"
#include "tools/sim/reach_search.h"

namespace {

class ReachBot : public SimBot {
 public:
  explicit ReachBot(const ReachSettings& s) : settings_(s) {}

  uint32_t Keys(const volcano& w) override {
    if (!script_) {
      std::vector<ScriptStep> steps;
      const bool found = SearchReach(w, settings_, steps);
      std::printf("reach %s in %zu steps%s\n", found ? "found" : "did not find a way; the nearest", steps.size(),
                  found ? "" : " (played all the same)");
      for (const ScriptStep& step : steps) std::printf("reach %s\n", ScriptLine(step).c_str());
      std::fflush(stdout);
      script_ = std::make_unique<MoveScript>(std::move(steps));
    }
    return script_->Keys(w);
  }

 private:
  ReachSettings settings_;
  std::unique_ptr<MoveScript> script_;
};

SimBotRegistrar reachBot("reach", "searches the moves into a box of cells and plays them (reach:X0,X1,Y0,Y1[,beam=N,depth=N,look=N,item=N,avoid=X0:X1:Y0:Y1])",
                         [](const std::string& arg, uint32_t) -> std::unique_ptr<SimBot> {
                           ReachSettings s;
                           std::string error;
                           if (!ParseReach(arg, s, error)) {
                             std::fprintf(stderr, "magmorra-sim: %s\n", error.c_str());
                             return nullptr;
                           }
                           return std::make_unique<ReachBot>(s);
                         });

}  // namespace
