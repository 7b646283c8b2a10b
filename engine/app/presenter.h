#pragma once
// What the main loop needs from the platform layer: events in, a drawn frame out.
#include <functional>
#include <memory>
#include <string>

#include "engine/app/command_line.h"
#include "engine/input/script_input.h"

namespace zz {

class World;

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Opens what this presenter needs (window, renderer, audio device) and adds its systems to the world.
  virtual bool Start(World& world, const AppOptions& options, std::string& error) = 0;
  // Moves platform events into the world's input; false when the player asked to quit.
  virtual bool PumpEvents(World& world) = 0;
  // Shows the frame that the world's draw pass produced.
  virtual void Present(World& world) = 0;
  // Renders the current frame with the software renderer and writes it as PNG.
  virtual bool SaveScreenshot(World& world, const std::string& path, std::string& error) = 0;
  // Waits so frames come no faster than the world's target frame rate; returns the real frame time.
  virtual double WaitFrame(World& world) = 0;
  virtual void Stop(World&) {}

  // Told of every focus and application-pause change the platform sends (a session recorder listens).
  std::function<void(const AppEvent&)> onApplicationEvent;
  // While a recorded session replays, the window's own input and focus changes stay out of the game
  // (quitting, resizing and full screen still work).
  bool ignoreLiveInput = false;

 protected:
  // The one way a presenter tells the world about focus and pauses, so a recording sees them all.
  void Send(World& world, const AppEvent& e);
};

// The presenter for these options: a window, or nothing at all in headless mode.
std::unique_ptr<Presenter> MakePresenter(const AppOptions& options);

}  // namespace zz
