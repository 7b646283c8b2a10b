// Device services: calendar ticks and the local clock, the address filter, the desktop opener,
// the test doubles, where the data folder is, and SDL's add-ons opened on first use.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/calendar_ticks.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/desktop_device.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/sdl_addons.h"
#include "engine/platform/test_device.h"

namespace zz {
namespace {

// Sets or unsets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
    tzset();
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
    tzset();
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// ---------------------------------------------------------------------------------------------
// Calendar ticks

struct TicksCase {
  int year, month, day, hour, minute, second;
  int64_t ticks;
  const char* date;
};

TEST(CalendarTicksTest, KnownMoments) {
  const int64_t dec22 = 739971 * kTicksPerDay;  // days from 0001-01-01 to 2026-12-22
  const std::vector<TicksCase> cases = {
      {1, 1, 1, 0, 0, 0, 0, "0001-01-01"},
      {1, 1, 2, 0, 0, 0, kTicksPerDay, "0001-01-02"},
      {1, 12, 31, 23, 59, 59, 364 * kTicksPerDay + 86399 * kTicksPerSecond, "0001-12-31"},
      {1970, 1, 1, 0, 0, 0, 621355968000000000, "1970-01-01"},
      {2000, 2, 29, 0, 0, 0, 630873792000000000, "2000-02-29"},  // a leap day in a century year
      {2100, 3, 1, 0, 0, 0, 662431392000000000, "2100-03-01"},   // 2100 is not a leap year
      {2026, 12, 22, 0, 0, 0, 639334944000000000, "2026-12-22"},
      {2026, 12, 22, 13, 45, 30, dec22 + (13 * 3600 + 45 * 60 + 30) * kTicksPerSecond, "2026-12-22"},
      {2026, 12, 22, 23, 59, 59, dec22 + kTicksPerDay - kTicksPerSecond, "2026-12-22"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    EXPECT_EQ(TicksFromLocalTime(c.year, c.month, c.day, c.hour, c.minute, c.second), c.ticks);
    EXPECT_EQ(DateTextFromTicks(c.ticks), c.date);
  }
  EXPECT_EQ(DateTextFromTicks(dec22 - 1), "2026-12-21");
  EXPECT_EQ(DateTextFromTicks(dec22 + kTicksPerDay), "2026-12-23");
}

// ---------------------------------------------------------------------------------------------
// The desktop clock counts local time, not UTC. Fixed-offset zones need no time-zone database.

int64_t UtcNowTicks() {
  using namespace std::chrono;
  const auto sinceEpoch =
      duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(system_clock::now().time_since_epoch());
  return TicksFromLocalTime(1970, 1, 1) + sinceEpoch.count();
}

struct ZoneCase {
  const char* tz;
  int offsetHours;  // local minus UTC
};

TEST(DesktopClockTest, NowIsLocalTime) {
  const std::vector<ZoneCase> zones = {{"UTC0", 0}, {"ZZT-03", 3}, {"ZZT+05", -5}, {"ZZT-14", 14}};
  const int64_t tolerance = 5 * kTicksPerSecond;
  for (const auto& zone : zones) {
    SCOPED_TRACE(zone.tz);
    ScopedEnv tz("TZ", zone.tz);
    DesktopClock clock;
    const int64_t expected = UtcNowTicks() + zone.offsetHours * 3600 * kTicksPerSecond;
    EXPECT_NEAR(static_cast<double>(clock.NowTicks()), static_cast<double>(expected), static_cast<double>(tolerance));
  }
}

TEST(DesktopClockTest, TodayIsTheDayOfNow) {
  ScopedEnv tz("TZ", "ZZT-14");  // far from UTC, so a UTC date would often differ
  DesktopClock clock;
  // Read twice around now, in case midnight passes in between.
  const std::string before = clock.TodayText();
  const std::string fromTicks = DateTextFromTicks(clock.NowTicks());
  const std::string after = clock.TodayText();
  EXPECT_TRUE(fromTicks == before || fromTicks == after) << before << " " << fromTicks << " " << after;
  EXPECT_EQ(before.size(), 10u);
}

// ---------------------------------------------------------------------------------------------
// Addresses

struct UrlCase {
  std::string url;
  bool openable;
};

TEST(IsOpenableUrlTest, OnlyHttpsWithAHost) {
  const std::vector<UrlCase> cases = {
      {"https://example.com", true},
      {"https://example.com/", true},
      {"https://www.example.com/path/page?q=1&r=two#part", true},
      {"https://example.com:8443/x", true},
      {"https://[2001:db8::1]/", true},
      {"https://example.com/a%20b", true},
      {"http://example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"https://?q", false},
      {"https://:443/", false},
      {"https://example.com:/", false},
      {"https://example.com:80a/", false},
      {"https://user@evil.example/", false},
      {"https:example.com", false},
      {"HTTPS://EXAMPLE.COM", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"ftp://example.com", false},
      {"", false},
      {" https://example.com", false},
      {"https://exa mple.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n", false},
      {"https://example.com/\t", false},
      {"https://example.com/\x7f", false},
      {std::string("https://example.com/\0x", 22), false},
      {"https://example.com/\xC2\xA0", false},  // no-break space
      {"https://exa\\mple.com", false},
      {"https://example.com/" + std::string(2047 - 20, 'a'), true},  // 2047 characters
      {"https://example.com/" + std::string(2048 - 20, 'a'), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << '"' << c.url.substr(0, 60) << '"';
  }
}

// Only the refusals are tried here: an accepted address would start a browser.
TEST(SdlUrlOpenerTest, RefusesAndLogsWithoutOpening) {
  LogCapture capture;
  Log log;
  log.SetSink(capture.Sink());
  SdlUrlOpener opener(log);
  EXPECT_FALSE(opener.Open("javascript:alert(1)"));
  EXPECT_FALSE(opener.Open("https://example.com/\nrm -rf"));
  ASSERT_EQ(capture.lines.size(), 2u);
  EXPECT_TRUE(capture.Contains("refused to open the address 'javascript:alert(1)'"));
  EXPECT_EQ(capture.lines[1].find('\n'), std::string::npos) << "the log line stays one line";
}

TEST(RecordingUrlOpenerTest, RecordsWhatWouldBeOpenedAndRefused) {
  RecordingUrlOpener opener;
  EXPECT_TRUE(opener.Open("https://example.com"));
  EXPECT_FALSE(opener.Open("http://example.com"));
  EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.com"});
  EXPECT_EQ(opener.refused, std::vector<std::string>{"http://example.com"});
}

// ---------------------------------------------------------------------------------------------
// Haptics and the fake clock

TEST(DesktopHapticsTest, CountsPulsesByStrength) {
  DesktopHaptics haptics;
  haptics.Pulse(HapticStrength::Light);
  haptics.Pulse(HapticStrength::Medium);
  haptics.Pulse(HapticStrength::Light);
  EXPECT_EQ(haptics.pulseCount(), 3);
  EXPECT_EQ(haptics.pulseCount(HapticStrength::Light), 2);
  EXPECT_EQ(haptics.pulseCount(HapticStrength::Medium), 1);
}

TEST(FakeClockTest, DateFollowsTheTicksUnlessPinned) {
  FakeClock clock;
  EXPECT_EQ(clock.NowTicks(), 639334944000000000);
  EXPECT_EQ(clock.TodayText(), "2026-12-22");

  clock.SetLocalTime(2026, 12, 22, 23, 59, 59);
  clock.Advance(0.5);
  EXPECT_EQ(clock.TodayText(), "2026-12-22");
  clock.Advance(0.5);
  EXPECT_EQ(clock.TodayText(), "2026-12-23");
  EXPECT_EQ(clock.NowTicks(), TicksFromLocalTime(2026, 12, 23));

  clock.Advance(-90 * 60.0);  // back across midnight: 22:30 the day before
  EXPECT_EQ(clock.NowTicks(), TicksFromLocalTime(2026, 12, 22, 22, 30));

  clock.SetTodayText("not a date");
  clock.Advance(3 * 86400.0);
  EXPECT_EQ(clock.TodayText(), "not a date");
  clock.SetTodayText(std::nullopt);
  EXPECT_EQ(clock.TodayText(), "2026-12-25");
}

// ---------------------------------------------------------------------------------------------
// Data folder

struct DataDirCase {
  const char* xdgDataHome;
  const char* home;
  std::string expected;
};

TEST(DataDirTest, FromEnvironment) {
  const std::vector<DataDirCase> cases = {
      {"/data/xdg", "/home/player", "/data/xdg/zadoziz"},
      {nullptr, "/home/player", "/home/player/.local/share/zadoziz"},
      {"", "/home/player", "/home/player/.local/share/zadoziz"},
      {"relative/xdg", "/home/player", "/home/player/.local/share/zadoziz"},  // relative is ignored
      {"/data/xdg", nullptr, "/data/xdg/zadoziz"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " | " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(DataDirFromEnvironment(c.xdgDataHome, c.home), c.expected);
  }
  EXPECT_EQ(PreferenceStorePath("/data/xdg/zadoziz"), "/data/xdg/zadoziz/progress.db");
}

TEST(DataDirTest, DefaultReadsTheEnvironmentAndHasALastResort) {
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
    EXPECT_EQ(DefaultDataDir(), "/data/xdg/zadoziz");
  }
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  ScopedEnv home("HOME", nullptr);
  EXPECT_EQ(DefaultDataDir(), "./zadoziz-data");
}

#ifdef ZZ_OPEN_SDL_ON_FIRST_USE
// An add-on opens on the first call into it, not before; asking whether a closed mixer is open
// does not open it.
TEST(SdlAddonTest, OpensOnFirstUse) {
  AddonLibrary& mixer = SdlAddonLibrary(SdlAddon::Mixer);
  EXPECT_FALSE(mixer.loaded());
  int rate = 0, channels = 0;
  Uint16 format = 0;
  EXPECT_EQ(Mix_QuerySpec(&rate, &format, &channels), 0);
  Mix_Quit();
  EXPECT_FALSE(mixer.loaded());
  EXPECT_NE(Mix_Init(0), -1);
  EXPECT_TRUE(mixer.loaded());
  EXPECT_TRUE(mixer.error().empty());
  EXPECT_NE(mixer.Function("Mix_Linked_Version"), nullptr);
  Mix_Quit();
}

// Memory functions set before SDL is there (the program sets them first thing) do not open it; SDL gets
// them as it opens and allocates with them from its first block on.
int countedBlocks = 0;
void* CountedMalloc(size_t n) {
  ++countedBlocks;
  return std::malloc(n);
}
void* CountedCalloc(size_t n, size_t size) {
  ++countedBlocks;
  return std::calloc(n, size);
}
void* CountedRealloc(void* p, size_t n) {
  ++countedBlocks;
  return std::realloc(p, n);
}
void CountedFree(void* p) { std::free(p); }

TEST(SdlAddonTest, MemoryFunctionsSetBeforeSdlOpensReachItAsItOpens) {
  AddonLibrary& sdl = SdlAddonLibrary(SdlAddon::Core);
  ASSERT_FALSE(sdl.loaded());
  EXPECT_EQ(SDL_SetMemoryFunctions(&CountedMalloc, &CountedCalloc, &CountedRealloc, &CountedFree), 0);
  EXPECT_FALSE(sdl.loaded());
  void* block = SDL_malloc(64);
  EXPECT_TRUE(sdl.loaded());
  EXPECT_EQ(countedBlocks, 1);
  SDL_free(block);
}

// A pulse where nothing has loaded SDL (headless play, where every hit shakes the camera) is counted
// without loading SDL just to find no gamepad.
TEST(SdlAddonTest, HapticPulseDoesNotLoadSdl) {
  ASSERT_FALSE(SdlLoaded());
  DesktopHaptics haptics;
  haptics.Pulse(HapticStrength::Medium);
  EXPECT_EQ(haptics.pulseCount(), 1);
  EXPECT_FALSE(SdlLoaded());
}

// A library or function that is not there fails the call with an SDL error that names it.
TEST(SdlAddonTest, MissingLibraryOrFunctionFailsWithAMessage) {
  AddonLibrary missing("libzz-no-such-addon.so.0");
  EXPECT_EQ(missing.Function("Mix_Init"), nullptr);
  EXPECT_FALSE(missing.loaded());
  EXPECT_NE(missing.error().find("libzz-no-such-addon.so.0"), std::string::npos);
  EXPECT_NE(std::string(SDL_GetError()).find("libzz-no-such-addon.so.0"), std::string::npos);
  EXPECT_EQ(missing.Function("Mix_Quit"), nullptr);  // tried once, still an answer

  AddonLibrary& image = SdlAddonLibrary(SdlAddon::Image);
  EXPECT_EQ(image.Function("IMG_NoSuchFunction"), nullptr);
  EXPECT_TRUE(image.loaded());
}
#endif

}  // namespace
}  // namespace zz
