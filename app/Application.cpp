#include "app/Application.hpp"

#include <SDL.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

#include "app/AssetFolder.hpp"
#include "app/CommitTrace.hpp"
#include "app/FocusPause.hpp"
#include "app/PointerEvents.hpp"
#include "app/Script.hpp"
#include "app/ScriptRunner.hpp"
#include "app/Snapshot.hpp"
#include "app/StartupTimer.hpp"
#include "app/StoreCommitSystem.hpp"
#include "app/WindowSettings.hpp"
#include "app/demo/DemoScene.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/ClipLibrary.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/ScriptCommands.hpp"
#include "engine/core/SnapshotRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/platform/PicturesFolder.hpp"
#include "engine/render/RenderDevice.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/services/AnalyticsSink.hpp"
#include "engine/services/LibnotifyDisplay.hpp"
#include "engine/services/Notifier.hpp"
#include "engine/services/Reachability.hpp"
#include "engine/services/RecordingDisplay.hpp"
#include "engine/services/ReviewService.hpp"
#include "engine/store/DataDirectory.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UiDebug.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/scene/GameScenes.hpp"
#include "game/services/ServiceConfig.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/ui/ads/HouseAdSettings.hpp"
#include "game/ui/replay/KOReplay.hpp"

namespace bk {

struct Application::Impl {
  AppOptions options;
  CommitTrace trace;  // before the store, which may still write while it goes
  KeyValueStore store;
  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<StoreCommitSystem> commit;
  ScriptRunner* runner = nullptr;  // while a script runs
  std::unique_ptr<EventSystem> events;
  std::unique_ptr<PhysicsWorld> physics;
  std::unique_ptr<RenderSystem> renderSystem;
  std::unique_ptr<RenderDevice> device;
  AudioDevice audio;
  // A window opens the sound device in its second frame: the first picture does not wait for the
  // sound server (tens of milliseconds; the loading scene plays nothing).
  std::optional<AudioDevice::Config> audioPending;
  std::unique_ptr<ClipLibrary> clips;
  std::unique_ptr<AnalyticsSink> analytics;
  std::unique_ptr<Notifier> notifier;
  std::unique_ptr<ReviewService> review;
  std::optional<Script> script;
  StartupTimer timer{false};
  PointerEvents pointer;
  FocusPause focus;
  WindowSettings window;
  std::string windowFile;  // empty: the size is not remembered (headless)
  bool windowChanged = false;
  std::chrono::steady_clock::time_point windowChangedAt;
  bool sdlVideo = false;
  bool quit = false;
  int framesRun = 0;
};

Application::Application() : impl_(std::make_unique<Impl>()) {}

Application::~Application() { shutdown(); }

bool Application::init(const AppOptions& o) {
  Impl& m = *impl_;
  m.options = o;
  m.timer = StartupTimer(o.timing);
  if (o.seed) Random::seed(*o.seed);
  {
    std::string why;
    std::optional<std::string> assets = AssetFolder::find(o.assets, &why);
    if (!assets) {
      std::fprintf(stderr, "bonkadoo: %s\n", why.c_str());
      return false;
    }
    Resources::setRoot(*assets);
  }

  // The script is checked before anything starts, so a bad line costs nothing.
  if (!o.script.empty()) {
    std::string error;
    m.script = Script::load(o.script, &error);
    if (!m.script) {
      std::fprintf(stderr, "bonkadoo: %s\n", error.c_str());
      return false;
    }
  }

  std::string dir = o.dataDir.empty() ? defaultDataDirectory() : o.dataDir;
  std::string error;
  if (!ensureDirectory(dir, &error))
    std::fprintf(stderr, "bonkadoo: data directory %s: %s\n", dir.c_str(), error.c_str());
  if (!o.commitTrace.empty()) {
    if (!m.trace.open(o.commitTrace)) return false;
    m.store.observeCommits([&m](bool written) {
      if (written) m.trace.done(Time::frameCount());
      else m.trace.begin(Time::frameCount(), m.runner ? m.runner->line() : 0, m.store.digest());
    });
  }
  m.store.open(dir + "/progress.db");
  KeyValueStore::current() = &m.store;
  m.timer.mark("store");
  if (!startServices(dir)) return false;
  m.timer.mark("services");

  if (o.headless) {
    // Same code, no display: SDL's dummy driver is enough for the offscreen renderer.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "bonkadoo: cannot start SDL video: %s\n", SDL_GetError());
    if (!o.headless) return false;
  } else {
    m.sdlVideo = true;
  }
  m.timer.mark("video");

  Screen::setSize(o.width, o.height);
  m.runtime = std::make_unique<Runtime>();
  m.events = std::make_unique<EventSystem>();
  m.runtime->addSystem(m.events.get());                    // the interface takes the pointer before the world
  m.physics = std::make_unique<PhysicsWorld>(*m.runtime);  // adds itself
  m.commit = std::make_unique<StoreCommitSystem>(m.store);
  m.runtime->addSystem(m.commit.get());
  m.renderSystem = std::make_unique<RenderSystem>();
  // The knock-out replay is on in a window until the player turns it off; headless runs keep the
  // timing of their scripts unless one sets the switch.
  KOReplay::OnByDefault = !o.headless;
  PicturesFolder::setOverride(o.picturesDir);

  AudioDevice::Config ac;
  ac.headless = o.headless;
  if (o.headless) m.audio.open(ac);
  else m.audioPending = ac;
  m.clips = std::make_unique<ClipLibrary>();
  m.clips->loadAll();
  SoundManager::useLibrary(m.clips.get());
  m.timer.mark("sound");

  std::string first = o.demo ? std::string() : registerGameScenes(*m.runtime);
  registerDemoScene(*m.runtime);
  if (first.empty()) first = DemoScene::kName;
  m.runtime->scenes().loadSceneNow(first);
  m.timer.mark("scene");

  if (!o.headless) {
    // The window opens as the player left it, unless the command line gives a size.
    m.windowFile = dir + "/window.json";
    m.window = WindowSettings::load(m.windowFile, WindowSettings{o.width, o.height, false});
    if (o.sizeGiven) m.window.width = o.width, m.window.height = o.height;
    // Touches are fed as the finger; the mouse events SDL would make from them are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The first scene's pictures are made on another core while the window opens.
    SpriteLibrary::prepareAhead();
    m.device = RenderDevice::createWindow("Bonkadoo", m.window.width, m.window.height);
    if (!m.device) return false;
    if (SDL_Window* w = m.device->window()) {
      SDL_SetWindowMinimumSize(w, WindowSettings::kMinWidth, WindowSettings::kMinHeight);
      if (m.window.fullscreen) SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    m.timer.mark("window");
  }
  return true;
}

bool Application::startServices(const std::string& dir) {
  Impl& m = *impl_;
  const AppOptions& o = m.options;
  ServiceSettings& ss = ServiceSettings::current();
  ss.dataDir = dir;
  ss.remoteSource = o.remoteConfig;
  ss.consent = o.headless ? ServiceSettings::Consent::Accept : ServiceSettings::Consent::Ask;
  if (o.consent == "ask") ss.consent = ServiceSettings::Consent::Ask;
  else if (o.consent == "accept") ss.consent = ServiceSettings::Consent::Accept;
  else if (o.consent == "decline") ss.consent = ServiceSettings::Consent::Decline;

  HouseAdSettings& ads = HouseAdSettings::current();
  ads = HouseAdSettings{};
  ads.read(ServiceConfig::get().house, o.headless);
  if (!o.ads.empty()) {
    std::vector<std::string> words;
    for (size_t i = 0, j; i < o.ads.size(); i = j + 1) {
      j = o.ads.find(' ', i);
      if (j == std::string::npos) j = o.ads.size();
      if (j > i) words.push_back(o.ads.substr(i, j - i));
    }
    std::string error;
    if (!ads.apply(words, &error)) {
      std::fprintf(stderr, "bonkadoo: ads: %s\n", error.c_str());
      return false;
    }
  }
  Reachability::device().setSimulateOffline(o.offline);

  m.analytics = std::make_unique<AnalyticsSink>(AnalyticsSink::Options{dir + "/analytics.jsonl"});
  AnalyticsSink::current() = m.analytics.get();
  // Headless runs keep notifications for the snapshot; a window hands them to the desktop.
  std::unique_ptr<NotificationDisplay> display;
  if (o.headless) display = std::make_unique<RecordingDisplay>();
  else display = std::make_unique<LibnotifyDisplay>("Bonkadoo");
  m.notifier = std::make_unique<Notifier>(std::move(display), dir + "/notifications.json");
  Notifier::current() = m.notifier.get();
  m.review = std::make_unique<ReviewService>();
  ReviewService::current() = m.review.get();

  SnapshotRegistry::set("analytics", [](nlohmann::json& out) {
    if (AnalyticsSink* a = AnalyticsSink::current()) out = a->snapshot();
  });
  SnapshotRegistry::set("notifications", [](nlohmann::json& out) {
    if (Notifier* n = Notifier::current()) out = n->snapshot();
  });
  SnapshotRegistry::set("review", [](nlohmann::json& out) {
    if (ReviewService* r = ReviewService::current()) out = r->snapshot();
  });
  // Where the interface does not read at this screen size (controls over each other or off it).
  SnapshotRegistry::set(
      "layout", [](nlohmann::json& out) { out = UiDebug::describeFaults(UiDebug::layoutFaults(UiDebug::controls())); });
  SnapshotRegistry::set("network", [](nlohmann::json& out) {
    const Reachability& r = Reachability::device();
    out = {{"reachable", r.reachable()}, {"simulateOffline", r.simulateOffline()}};
  });
  // "open NAME": switches on the object (a panel whose opener is not built yet, say).
  ScriptCommands::set("open", [this](const std::vector<std::string>& args, std::string* error) {
    Runtime& rt = *impl_->runtime;
    for (Scene* s : {&rt.activeScene(), &rt.persistentScene()})
      for (auto& o : s->objects())
        if (o->name() == args.at(0)) {
          o->setActive(true);
          return true;
        }
    if (error) *error = "no object named " + args.at(0);
    return false;
  });
  // "back": the back press (Escape, a phone's back button) before the next frame.
  ScriptCommands::set("back", [](const std::vector<std::string>& args, std::string* error) {
    if (!args.empty()) {
      if (error) *error = "expected: back";
      return false;
    }
    Input::feedBack();
    return true;
  });
  // "focus lost" / "focus gained": the window's focus, as the desktop hands it over.
  ScriptCommands::set("focus", [this](const std::vector<std::string>& args, std::string* error) {
    if (args.size() == 1 && (args[0] == "lost" || args[0] == "gained")) {
      setFocused(args[0] == "gained");
      return true;
    }
    if (error) *error = "expected: focus lost|gained";
    return false;
  });
  SnapshotRegistry::set("focus", [this](nlohmann::json& out) { out = {{"paused", impl_->focus.paused()}}; });
  // "clock set T" / "clock add S" / "clock real": the local date and time the game reads (checked
  // when the script was read; Script.cpp hands over "set" with the game's own text form).
  ScriptCommands::set("clock", [](const std::vector<std::string>& args, std::string* error) {
    DateTime t;
    if (args.size() == 2 && args[0] == "set" && Clock::parseText(args[1], &t)) {
      Clock::setFixedNow(t);
      return true;
    }
    if (args.size() == 2 && args[0] == "add") {
      long long seconds = 0;
      auto r = std::from_chars(args[1].data(), args[1].data() + args[1].size(), seconds);
      if (r.ec == std::errc() && r.ptr == args[1].data() + args[1].size()) {
        DateTime moved = Clock::addSeconds(Clock::now(), seconds);
        if (Clock::isValid(moved)) {
          Clock::setFixedNow(moved);
          return true;
        }
      }
    }
    if (args.size() == 1 && args[0] == "real") {
      Clock::clearFixedNow();
      return true;
    }
    if (error) *error = "expected: clock set YYYY-MM-DD HH:MM:SS, clock add N[s|m|h|d] or clock real";
    return false;
  });
  // "network offline" / "network online" in a script.
  ScriptCommands::set("network", [](const std::vector<std::string>& args, std::string* error) {
    if (args.size() == 1 && (args[0] == "offline" || args[0] == "online")) {
      Reachability::device().setSimulateOffline(args[0] == "offline");
      return true;
    }
    if (error) *error = "expected: network offline|online";
    return false;
  });
  return true;
}

void Application::shutdown() {
  Impl& m = *impl_;
  if (m.runtime) m.runtime->broadcastQuit();
  // The physics world goes before the runtime that owns the scenes; the systems with it.
  m.physics.reset();
  if (m.runtime) {
    m.runtime->removeSystem(m.events.get());
    m.runtime->removeSystem(m.commit.get());
  }
  m.runtime.reset();
  m.events.reset();
  m.commit.reset();
  m.store.save();
  saveWindow();
  if (KeyValueStore::current() == &m.store) KeyValueStore::current() = nullptr;
  if (AnalyticsSink::current() == m.analytics.get()) AnalyticsSink::current() = nullptr;
  if (Notifier::current() == m.notifier.get()) Notifier::current() = nullptr;
  if (ReviewService::current() == m.review.get()) ReviewService::current() = nullptr;
  m.analytics.reset();
  m.notifier.reset();
  m.review.reset();
  SoundManager::useLibrary(nullptr);
  m.clips.reset();
  m.audio.close();
  m.device.reset();
  m.renderSystem.reset();
  if (m.sdlVideo) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    m.sdlVideo = false;
  }
  Clock::clearFixedNow();  // a script's clock ends with its run
}

void Application::step() {
  Impl& m = *impl_;
  if (stopped()) return;
  m.timer.frameStart();
  if (m.framesRun > 0) openPendingAudio();
  if (!m.options.headless) pumpEvents();
  // A game that lost the focus is paused: frames pass, the game does not move.
  if (!m.focus.paused()) m.runtime->frame(1.f / 60.f);
  ++m.framesRun;
  if (!m.options.headless) render();
  else m.renderSystem->recordUndrawn();  // the knock-out replay's recording, when it is on
  m.timer.frameEnd(m.runtime->activeScene().name());
}

void Application::openPendingAudio() {
  Impl& m = *impl_;
  if (!m.audioPending) return;
  m.audio.open(*m.audioPending);
  m.audioPending.reset();
}

bool Application::stopped() const {
  const Impl& m = *impl_;
  if (m.runtime && m.runtime->quitRequested()) return true;
  return m.quit || (m.options.frames >= 0 && m.framesRun >= m.options.frames);
}

void Application::setFocused(bool focused) {
  Impl& m = *impl_;
  if (!focused) m.pointer.release();
  m.focus.setFocused(focused, *m.runtime);
}

void Application::toggleFullscreen() {
  Impl& m = *impl_;
  SDL_Window* w = m.device ? m.device->window() : nullptr;
  if (!w) return;
  m.window.fullscreen = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (SDL_SetWindowFullscreen(w, m.window.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    std::fprintf(stderr, "bonkadoo: cannot switch fullscreen: %s\n", SDL_GetError());
  m.windowChanged = true;
  m.windowChangedAt = std::chrono::steady_clock::now();
}

void Application::saveWindow() {
  Impl& m = *impl_;
  if (m.windowFile.empty() || !m.windowChanged) return;
  m.windowChanged = false;
  if (!m.window.save(m.windowFile))
    std::fprintf(stderr, "bonkadoo: cannot write %s; the window size is not remembered\n", m.windowFile.c_str());
}

void Application::render() {
  Impl& m = *impl_;
  if (!m.device) return;
  m.renderSystem->render(*m.device);
}

bool Application::screenshot(const std::string& path, std::string* error) {
  Impl& m = *impl_;
  if (!m.device) {
    m.device = RenderDevice::createOffscreen(Screen::width(), Screen::height());
    if (!m.device) {
      if (error) *error = "no renderer available";
      return false;
    }
  }
  m.renderSystem->requestScreenshot(path);
  m.renderSystem->render(*m.device);
  if (!m.renderSystem->lastScreenshotSaved()) {
    if (error) *error = "could not write the PNG";
    return false;
  }
  return true;
}

bool Application::press(const std::string& name, std::string* error) {
  Runtime& rt = *impl_->runtime;
  for (Scene* s : {&rt.activeScene(), &rt.persistentScene()})
    for (auto& o : s->objects())
      if (o->name() == name && o->activeInHierarchy() && EventSystem::click(*o)) return true;
  if (error) *error = "no visible, interactable button named " + name;
  return false;
}

nlohmann::json Application::snapshot() { return Snapshot::build(*impl_->runtime, &impl_->store); }

KeyValueStore* Application::store() { return &impl_->store; }

bool Application::pumpEvents() {
  Impl& m = *impl_;
  SDL_Event e;
  const Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  while (SDL_PollEvent(&e)) {
    if (m.pointer.handle(e, screen)) continue;
    switch (e.type) {
      case SDL_QUIT: m.quit = true; break;
      case SDL_KEYDOWN: {
        if (e.key.repeat != 0) break;
        const SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0)) toggleFullscreen();
        else Input::feedKey(k);
        break;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) setFocused(false);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) setFocused(true);
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !m.window.fullscreen && m.device && m.device->window() &&
            (SDL_GetWindowFlags(m.device->window()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) == 0) {
          m.window.width = e.window.data1;
          m.window.height = e.window.data2;
          m.windowChanged = true;
          m.windowChangedAt = std::chrono::steady_clock::now();
        }
        break;
      default: break;
    }
  }
  // A resize is written once it has settled, so dragging the border does not write every step.
  if (m.windowChanged && std::chrono::steady_clock::now() - m.windowChangedAt > std::chrono::seconds(1)) saveWindow();
  // Arrow keys tilt the "device" left and right.
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  float tilt = (keys[SDL_SCANCODE_RIGHT] ? 1.f : 0.f) - (keys[SDL_SCANCODE_LEFT] ? 1.f : 0.f);
  Input::feedTilt(tilt * 0.6f);
  return !stopped();
}

int Application::runWindow(int frameLimit) {
  Impl& m = *impl_;
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  for (; frameLimit < 0 || m.framesRun < frameLimit; ++m.framesRun) {
    m.timer.frameStart();
    if (m.framesRun > 0) openPendingAudio();
    if (!pumpEvents()) break;
    auto now = clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    // Paused without the focus: the picture stays (redrawn for the window system), the game waits,
    // and the first frame back does not make up for the time away.
    if (!m.focus.paused()) m.runtime->frame(dt);
    render();
    m.timer.frameEnd(m.runtime->activeScene().name());
    // Pace to the target frame rate, and idle while paused.
    int fps = m.focus.paused() ? 10 : (Screen::targetFrameRate > 0 ? Screen::targetFrameRate : 60);
    auto budget = std::chrono::duration<double>(1.0 / fps);
    auto spent = clock::now() - now;
    if (spent < budget) std::this_thread::sleep_for(budget - spent);
  }
  return 0;
}

int Application::runHeadless(int frameLimit) {
  while (impl_->framesRun < frameLimit && !stopped()) step();
  return 0;
}

int Application::runScript() {
  Impl& m = *impl_;
  ScriptRunner runner(*m.script, *this);
  m.runner = &runner;
  runner.applyLeadingSets();
  const int status = runner.run();
  m.runner = nullptr;
  return status;
}

int Application::run(const AppOptions& o) {
  if (!init(o)) return 2;
  Impl& m = *impl_;
  int status = 0;
  if (m.script) {
    status = runScript();
  } else if (o.headless) {
    status = runHeadless(o.frames >= 0 ? o.frames : 1);
  } else {
    status = runWindow(o.frames);
  }
  if (!o.screenshot.empty()) {
    std::string error;
    if (!screenshot(o.screenshot, &error)) {
      std::fprintf(stderr, "bonkadoo: screenshot %s: %s\n", o.screenshot.c_str(), error.c_str());
      if (status == 0) status = 1;
    }
  }
  m.timer.finish();
  m.store.save();
  return status;
}

}  // namespace bk
