// The game as launched: each iteration is one launch in a child process of its own
// (a cold start: fresh statics, the data folder on disk) on a manual clock stepped
// 1/60 s a frame as the window paces, so the
// menus' own timed pauses cost nothing and what is measured is the work of the
// frames. Argument 0: the headless backend with the UI's layout and draw lists
// (the game's own work); 1: drawn offscreen into pixels by SDL's software
// renderer as well (about what a machine without a GPU adds).
//   ColdStart          the main scene loaded with the word queue already built,
//                      to the first frame with the start page on top and taking
//                      input. Goal: at most 300 ms of work.
//   FirstStart         a first launch: from the start page's show to the frame
//                      that shows the waiting dialog (goal: within 100 ms; the
//                      counters give the work and the time on the game's clock),
//                      and the work of the frames while the queue is built
//                      (goal: under 200 ms; the build alone is in game_bench).
//   RoundPeakMemory    the process's peak resident memory after a whole round,
//                      start-up included. Goal: at most 60 MB.
//   WindowAtRest       the game's real window under a virtual X server (Xvfb; SDL's
//                      default renderer, software OpenGL here), left on one page
//                      for 10 s of real time as the game's loop runs it: the share
//                      of one core the process used (counter core_percent, all its
//                      threads) and the frames presented a second. Argument 0:
//                      the help page (static), 1: the start page (back from
//                      the help page a new player is shown over it), 2: a round
//                      page (its clock ticks every second). Goals: the help page
//                      at most 2 %, the round page at most 5 %. Skipped without
//                      Xvfb. Iteration time: the CPU seconds of the 10 s.
//   WindowPresentedFrame  the start page in the same real window, drawn and
//                      presented again each frame (an expose event says the
//                      screen was lost): the window's part of a frame that
//                      presents, from its events to the present. Argument 0:
//                      the window keeps a copy of each frame it presents (a
//                      read back of the whole window, as for a screenshot or a
//                      test reading it); 1: it keeps none, as the game runs it.
//                      Skipped without Xvfb. Iteration time: the game's thread's
//                      CPU time per frame (where the copy is read and converted),
//                      the mean of 300 frames in one launch; counters process_us:
//                      the CPU time of all the process's threads (the GL driver
//                      draws on threads of its own), wall_us: the real time,
//                      which waits for the display's blank when the present does.
// Release build: build/release with -DWG_BENCH=ON.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "app/testsupport/GameDriver.h"
#include "core/animation/FadeScreen.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/gui/GuiPasses.h"
#include "engine/testing/XvfbServer.h"
#include "game/words/GameDatabase.h"
#include "game/pages/GameMainMenu.h"
#include "game/round/GamePage.h"
#include "game/pages/StartPage.h"
#include "game/round/Keyboard.h"
#include "game/content/GameContent.h"
#include "ui/pages/Dialog.h"

namespace {

using Clock = std::chrono::steady_clock;
using GameTesting::GameDriver;

struct Figures {
  double a = -1;  // seconds or bytes, per benchmark
  double b = -1;
  double c = -1;
  double d = -1;
};

GameDriver::Display DisplayOf(const benchmark::State& state) {
  return state.range(0) == 0 ? GameDriver::Display::Headless : GameDriver::Display::Offscreen;
}

// Runs `launch` in a child on `dir`; its figures come back through a pipe.
Figures InChild(const std::string& dir, const std::function<Figures(const std::string&)>& launch) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    Engine::Log::SetEcho(false);
    const Figures f = launch(dir);
    if (write(fds[1], &f, sizeof f) != static_cast<ssize_t>(sizeof f)) _exit(2);
    _exit(0);
  }
  close(fds[1]);
  Figures f;
  if (read(fds[0], &f, sizeof f) != static_cast<ssize_t>(sizeof f)) f = {};
  close(fds[0]);
  waitpid(child, nullptr, 0);
  return f;
}

std::string FreshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "wg-bench-XXXXXX").string();
  return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

// Runs frames, timing their work, until `done`; answers the seconds of work (and
// in `clock` the seconds on the game's clock).
double Work(GameDriver& driver, const std::function<bool()>& done, double limit = 20.0, double* clock = nullptr) {
  double spent = 0;
  double t = 0;
  for (; t < limit && !done(); t += driver.FrameTime()) {
    const auto begin = Clock::now();
    driver.Run(driver.FrameTime());
    spent += std::chrono::duration<double>(Clock::now() - begin).count();
  }
  if (clock != nullptr) *clock = t;
  return spent;
}

// A first launch, played to the start page, so that later launches find the queue.
Figures Prepare(const std::string& dir) {
  GameDriver driver(dir);
  driver.RunUntil([&] { return driver.AtRest("HelpPage") || driver.AtRest("StartPage"); }, 30.0);
  driver.Run(2.5);  // the autosave
  return {1, 1};
}

Figures ColdStart(const std::string& dir, GameDriver::Display display) {
  const auto begin = Clock::now();
  GameDriver driver(dir, display);
  driver.SetFrameTime(1.0 / 60.0);
  // Straight to the main scene: the splash is a timed sequence, not work.
  Engine::Scenes::Load(Content::kMainScene);
  double spent = std::chrono::duration<double>(Clock::now() - begin).count();
  spent += Work(driver, [&] { return driver.AtRest("StartPage"); });
  return {spent, 0};
}

Figures FirstStart(const std::string& dir, GameDriver::Display display) {
  GameDriver driver(dir, display);
  driver.SetFrameTime(1.0 / 60.0);
  Engine::Scenes::Load(Content::kMainScene);
  Work(driver, [&] { return driver.TopPage() != nullptr; });
  double clock = 0;
  const double toDialog = Work(driver, [&] { return driver.TopDialog() != nullptr; }, 20.0, &clock);
  GameDatabase* db = GameDatabase::Instance();
  const double build = Work(driver, [&] { return db == nullptr || !db->IsCreatingDatabase(); });
  return {toDialog, build, clock};
}

long PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) * 1024;
  }
  return -1;
}

Figures Round(const std::string& dir) {
  GameDriver driver(dir);
  driver.RunUntil([&] { return driver.AtRest("StartPage"); }, 20.0);
  driver.Click("StartPage/Content/Start");
  driver.RunUntil([&] { return driver.Find("Keyboard") != nullptr && driver.Game() && driver.Game()->State(); }, 10.0);
  driver.Run(0.5);
  for (const auto& word : driver.WrongWords(3)) driver.Guess(word);
  if (GamePage* page = driver.Game()) driver.Guess(Keyboard::ConvertText(page->State()->Answer()));
  driver.RunUntil([&] { return driver.AtRest("ResultPage"); }, 10.0);
  driver.Run(4.0);
  return {static_cast<double>(PeakResidentBytes()), 0};
}

void BM_ColdStart(benchmark::State& state) {
  const std::string dir = FreshFolder();
  InChild(dir, Prepare);
  const GameDriver::Display display = DisplayOf(state);
  for (auto _ : state) {
    const Figures f = InChild(dir, [display](const std::string& d) { return ColdStart(d, display); });
    if (f.a < 0) state.SkipWithError("the launch failed");
    state.SetIterationTime(f.a);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ColdStart)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FirstStart(benchmark::State& state) {
  double dialog = 0;
  double clock = 0;
  const GameDriver::Display display = DisplayOf(state);
  for (auto _ : state) {
    const std::string dir = FreshFolder();
    const Figures f = InChild(dir, [display](const std::string& d) { return FirstStart(d, display); });
    std::filesystem::remove_all(dir);
    if (f.a < 0) state.SkipWithError("the launch failed");
    state.SetIterationTime(f.b);
    dialog += f.a;
    clock += f.c;
  }
  // Iteration time: the work of the build's frames; the counters: until the dialog
  // shows, the work and the time on the game's clock.
  state.counters["to_dialog_work_ms"] = benchmark::Counter(dialog * 1000, benchmark::Counter::kAvgIterations);
  state.counters["to_dialog_clock_ms"] = benchmark::Counter(clock * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FirstStart)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RoundPeakMemory(benchmark::State& state) {
  const std::string dir = FreshFolder();
  InChild(dir, Prepare);
  double peak = 0;
  for (auto _ : state) {
    const Figures f = InChild(dir, Round);
    if (f.a < 0) state.SkipWithError("the round failed");
    peak = std::max(peak, f.a);
    state.SetIterationTime(1);
  }
  state.counters["peak_MB"] = peak / (1024.0 * 1024.0);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RoundPeakMemory)->UseManualTime()->Iterations(3);

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

constexpr double kRestSeconds = 10.0;

// A player who has won no round is shown the help page a moment after the start
// page comes up (once the word queue is ready, in real time): back from it, so that
// what is measured is the start page alone. False when the start page does not
// come back.
bool StartPageAlone(GameDriver& driver) {
  for (int i = 0; i < 100 && !driver.AtRest("HelpPage"); ++i) driver.RunLive(0.1);
  if (!driver.AtRest("HelpPage")) return driver.AtRest("StartPage");
  driver.Press(Engine::KeyCode::Escape);
  return driver.RunUntil([&] { return driver.AtRest("StartPage"); }, 5.0);
}

// The page `page` (see above) in a real window on `display`; a: CPU seconds over
// kRestSeconds of real time, b: frames presented in them.
Figures AtRest(const std::string& dir, const std::string& display, std::int64_t page) {
  setenv("DISPLAY", display.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  // The game's loop runs the immediate-mode GUI's passes.
  Engine::GUI::GuiPasses passes;
  GameDriver driver(dir, GameDriver::Display::Window);
  if (!driver.ok()) return {};
  if (!driver.RunUntil([&] { return driver.AtRest("StartPage"); }, 20.0)) return {};
  if (page == 1 && !StartPageAlone(driver)) return {};
  if (page == 0) {
    auto* start = dynamic_cast<StartPage*>(driver.TopPage());
    if (start == nullptr) return {};
    start->ShowHelp();
    if (!driver.RunUntil([&] { return driver.AtRest("HelpPage"); }, 10.0)) return {};
  } else if (page == 2) {
    // A first round may open with the help page: back from it, and Start again.
    const auto inRound = [&] { return driver.Find("Keyboard") != nullptr && driver.Game() && driver.Game()->State(); };
    for (int tries = 0; tries < 3 && !inRound(); ++tries) {
      if (driver.AtRest("HelpPage")) driver.Press(Engine::KeyCode::Escape);
      if (driver.RunUntil([&] { return driver.AtRest("StartPage"); }, 5.0)) driver.Click("StartPage/Content/Start");
      driver.RunUntil([&] { return inRound() || driver.AtRest("HelpPage"); }, 10.0);
    }
    if (!inRound()) {
      std::fprintf(stderr, "no round: %s\n", driver.TopName().c_str());
      return {};
    }
  }
  // Settled: what the page's own entrance animations still move is not the page at rest.
  driver.RunLive(2.0);
  const std::int64_t presented = driver.window()->framesPresented();
  const double cpu = ProcessCpuSeconds();
  driver.RunLive(kRestSeconds);
  return {ProcessCpuSeconds() - cpu, static_cast<double>(driver.window()->framesPresented() - presented)};
}

// A virtual display and a prepared data folder for one window benchmark,
// removed again at its end. ok() is false, and the benchmark skipped, when Xvfb
// is missing or does not come up.
class WindowBench {
 public:
  explicit WindowBench(benchmark::State& state) {
    if (!Engine::Testing::XvfbServer::Available()) {
      state.SkipWithError("Xvfb not installed");
      return;
    }
    _Xvfb.emplace("540x960x24");
    if (_Xvfb->display().empty() || !_Xvfb->WaitReady()) {
      state.SkipWithError("Xvfb did not start");
      return;
    }
    _Dir = FreshFolder();
    InChild(_Dir, Prepare);
  }
  ~WindowBench() {
    if (!_Dir.empty()) std::filesystem::remove_all(_Dir);
  }
  WindowBench(const WindowBench&) = delete;
  WindowBench& operator=(const WindowBench&) = delete;

  bool ok() const { return !_Dir.empty(); }
  const std::string& dir() const { return _Dir; }
  const std::string& display() const { return _Xvfb->display(); }

 private:
  std::optional<Engine::Testing::XvfbServer> _Xvfb;
  std::string _Dir;
};

void BM_WindowAtRest(benchmark::State& state) {
  WindowBench bench(state);
  if (!bench.ok()) return;
  const std::string& dir = bench.dir();
  const std::string& display = bench.display();
  const std::int64_t page = state.range(0);
  double cpu = 0;
  double presented = 0;
  for (auto _ : state) {
    const Figures f = InChild(dir, [&](const std::string& d) { return AtRest(d, display, page); });
    if (f.a < 0) state.SkipWithError("the page did not come up in the window");
    state.SetIterationTime(f.a);
    cpu += f.a;
    presented += f.b;
  }
  state.counters["core_percent"] = benchmark::Counter(cpu / kRestSeconds * 100, benchmark::Counter::kAvgIterations);
  state.counters["presented_per_s"] = benchmark::Counter(presented / kRestSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WindowAtRest)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr int kPresentedFrames = 300;

// The start page in a real window on `display`, presented kPresentedFrames times;
// a: the mean CPU seconds of the window's part of such a frame on this thread, b:
// the frames presented, c: the mean real seconds, d: the mean CPU seconds of the
// whole process.
Figures PresentedFrames(const std::string& dir, const std::string& display, bool keep) {
  setenv("DISPLAY", display.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  GameDriver driver(dir, GameDriver::Display::Window);
  if (!driver.ok()) return {};
  Engine::SdlBackend& window = *driver.window();
  window.KeepPixels(keep);
  if (!driver.RunUntil([&] { return driver.AtRest("StartPage"); }, 20.0) || !StartPageAlone(driver)) return {};
  driver.Run(2.0);
  const std::int64_t presented = window.framesPresented();
  double thread = 0;
  double cpu = 0;
  double wall = 0;
  for (int i = 0; i < kPresentedFrames; ++i) {
    // The game's own frame, then the window's again with its screen lost.
    driver.Run(driver.FrameTime());
    SDL_Event expose{};
    expose.type = SDL_WINDOWEVENT;
    expose.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&expose);
    const double threadBegin = ThreadCpuSeconds();
    const double cpuBegin = ProcessCpuSeconds();
    const auto begin = Clock::now();
    window.PollEvents();
    window.Draw();
    wall += std::chrono::duration<double>(Clock::now() - begin).count();
    cpu += ProcessCpuSeconds() - cpuBegin;
    thread += ThreadCpuSeconds() - threadBegin;
  }
  return {thread / kPresentedFrames, static_cast<double>(window.framesPresented() - presented),
          wall / kPresentedFrames, cpu / kPresentedFrames};
}

void BM_WindowPresentedFrame(benchmark::State& state) {
  WindowBench bench(state);
  if (!bench.ok()) return;
  const std::string& dir = bench.dir();
  const std::string& display = bench.display();
  const bool keep = state.range(0) == 0;
  double wall = 0;
  double process = 0;
  for (auto _ : state) {
    const Figures f = InChild(dir, [&](const std::string& d) { return PresentedFrames(d, display, keep); });
    if (f.a < 0) {
      state.SkipWithError("the start page did not come up in the window");
      break;
    }
    // Every timed frame must have been presented, or the figure is not a presented frame's.
    if (f.b < kPresentedFrames) {
      state.SkipWithError("frames were not presented");
      break;
    }
    state.SetIterationTime(f.a);
    wall += f.c;
    process += f.d;
  }
  state.counters["process_us"] = benchmark::Counter(process * 1e6, benchmark::Counter::kAvgIterations);
  state.counters["wall_us"] = benchmark::Counter(wall * 1e6, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WindowPresentedFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
