#pragma once
// Test helpers: a throw-away content folder to put pictures in, and a world that reads from it.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/platform/log.h"
#include "engine/scene/world.h"

namespace zz::test {

class ContentFolder {
 public:
  ContentFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("zz_render_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(path_ / "assets/sprites");
  }
  ~ContentFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  std::string path() const { return path_.string(); }
  // Writes a file under the folder, making its parent folders.
  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path p = path_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  void Picture(const std::string& name, const std::string& svg) const { Write("assets/sprites/" + name + ".svg", svg); }

 private:
  std::filesystem::path path_;
};

// A solid rectangle picture.
inline std::string SolidSvg(int w, int h, const std::string& fill) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\"><rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\" fill=\"" + fill + "\"/></svg>";
}

// Left half one colour, right half another: shows which way a picture faces.
inline std::string SplitSvg(int w, int h, const std::string& left, const std::string& right) {
  std::string half = std::to_string(w / 2);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\"><rect x=\"0\" y=\"0\" width=\"" + half + "\" height=\"" + std::to_string(h) +
         "\" fill=\"" + left + "\"/><rect x=\"" + half + "\" y=\"0\" width=\"" + half + "\" height=\"" +
         std::to_string(h) + "\" fill=\"" + right + "\"/></svg>";
}

// A world over a content folder whose log lines are kept.
struct TestWorld {
  explicit TestWorld(const ContentFolder& content) {
    Services s;
    s.contentRoot = content.path();
    world = std::make_unique<World>(std::move(s));
    world->log().SetSink(log.Sink());
  }
  World& operator*() { return *world; }
  World* operator->() { return world.get(); }
  LogCapture log;
  std::unique_ptr<World> world;
};

}  // namespace zz::test
