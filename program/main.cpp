/*
 * Starts the program: installs the SDL memory hook, gathers the arguments after the program name
 * and runs the app.
 */
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/render/sdl_memory.h"
#include "scenes/scene_registry.h"

int main(int argc, char** argv) {
  zz::UseRecyclingSdlMemory();  // before anything touches SDL
  std::vector<std::string> args(argv + 1, argv + argc);
  return zz::RunApp(args, zz::RegisterScenes, zz::FilterCommandLinePreference);
}
