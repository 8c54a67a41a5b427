// A main window of the shell on the headless backend, with a recording
// sound library, for tests of the window procedure, the router and the
// modes in its chain.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/main_screen.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "shell/shell_commands.h"
#include "shell/shell_context.h"
#include "shell/sound.h"

namespace shelltest {

struct FakeHandle : shell::SoundHandle {
  int id;
  explicit FakeHandle(int n) : id(n) {}
};

// Records every call as text.
struct FakeLibrary : shell::SoundLibrary {
  // Borrowed: the fixtures pass their own soundLog, which has to outlive the library.
  std::vector<std::string>* log;
  // Set to false to make Init report a failure; the call is logged either way.
  bool initOk = true;
  int opened = 0;
  explicit FakeLibrary(std::vector<std::string>* l) : log(l) {}
  bool Init() override {
    log->push_back("init");
    return initOk;
  }
  void Clear() override { log->push_back("clear"); }
  std::unique_ptr<shell::SoundHandle> Open(const std::string& path) override {
    // Keeps just the file name, so a log entry does not depend on the resource folder. A path
    // without a slash is kept whole: rfind gives npos, and adding 1 wraps it to 0.
    log->push_back("open " + path.substr(path.rfind('/') + 1));
    auto h = std::make_unique<FakeHandle>(++opened);
    h->path = path;
    return h;
  }
  void Start(shell::SoundHandle* h) override {
    // The loop field is written as a number, like pan and volume below.
    log->push_back("start " + std::to_string(h->loop));
  }
  void Stop(shell::SoundHandle*) override { log->push_back("stop"); }
  void ChangePan(shell::SoundHandle* h) override {
    log->push_back("pan " + std::to_string(h->pan));
  }
  void ChangeVolume(shell::SoundHandle* h) override {
    log->push_back("volume " + std::to_string(h->volume));
  }
};

// A mode that records each message offered to it and takes it when told.
struct RecordingMode : ui::ScreenMode {
  RecordingMode(std::vector<std::string>* l, const char* n, bool* t) : log(l), name(n), take(t) {}
  bool Active() const override { return active; }
  bool OnMessage(const platform::Message&) override {
    log->push_back(name);
    return *take;
  }
  std::vector<std::string>* log;
  const char* name;
  bool* take;
  bool active = true;
};

// The toolbar screen with a canvas under its objects: the pointer messages
// that no object took go to canvas; it may refuse to close.
struct CanvasScreen : canvas::MainScreen {
  bool OnMessage(const platform::Message& m) override {
    if (MainScreen::OnMessage(m)) return true;
    ui::PointerEvent e;
    return ui::DecodePointerMessage(m, nullptr, &e) && canvas && canvas(m);
  }
  bool Close() override { return allowClose; }
  std::function<bool(const platform::Message&)> canvas;
  bool allowClose = true;
};

class ShellWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    hb = platform::headless::Install(base::Size{1280, 1024});
    ASSERT_NE(hb, nullptr);
    hb->SetStuckLimit(3000);
    shell::ResetShell();
    shell::Shell().sound = std::make_unique<shell::SoundEffects>(
        std::make_unique<FakeLibrary>(&soundLog));
    shell::InstallShellServices();
    shell::RegisterShellCommands();
    ASSERT_TRUE(shell::RegisterShellWindowClasses());
    window = platform::CreateWindow(shell::kMainWindowClass, "Lumenta",
                                    shell::DefaultWindowRect(platform::ScreenSize()));
    ASSERT_NE(window, platform::kNoWindow);
    platform::ShowWindow(window, platform::ShowMode::Normal);
    base::Size c = platform::ClientSize(window);
    ASSERT_TRUE(shell::Shell().compositor.SetClientSize(c.width, c.height));
  }
  void TearDown() override {
    shell::ResetShell();
    platform::Uninstall();
  }
  // Handles whatever is queued.
  void Drain() {
    platform::Message m;
    while (platform::PeekMessage(&m)) platform::DispatchMessage(m);
  }
  intptr_t Send(uint32_t kind, uintptr_t w = 0, intptr_t l = 0) {
    return platform::SendMessage(window, kind, w, l);
  }

  platform::headless::HeadlessBackend* hb = nullptr;
  platform::WindowId window = platform::kNoWindow;
  std::vector<std::string> soundLog;
};

}  // namespace shelltest
