// magmorra-sim: the headless tool (catalogue, sheet, generate, render, run, verify, replay).
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: magmorra-sim COMMAND [options]\n");
    return 2;
  }
  std::fprintf(stderr, "magmorra-sim: unknown command '%s'\n", argv[1]);
  return 2;
}
