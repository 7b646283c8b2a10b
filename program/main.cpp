#include <string>
#include <vector>

#include "engine/app/app.h"
#include "scenes/scene_registry.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return zz::RunApp(args, zz::RegisterScenes, zz::FilterCommandLinePreference);
}
