// The program itself: the steps of start-up, main-window creation, the
// deferred start and shutdown over the real services.
#pragma once

#include <string>

#include "platform/message.h"
#include "shell/command_line.h"
#include "shell/program_steps.h"
#include "ui/services.h"

namespace shell {

class Program : public ProgramSteps {
 public:
  Program(std::string commandLine, std::string executable);
  ~Program() override;

  void RemoveStaleTemporaries() override;
  void QueryComposition() override;
  void LoadCustomColours() override;
  void SeedRandom() override;
  void RegisterFileTypes() override;
  bool ParseCommandLine() override;
  bool HasPackage() override { return !line_.packagePath.empty(); }
  void InstallPackage() override;
  void LoadPreviousFrame() override;
  bool RegisterWindowClasses() override;
  bool CreateSplash() override;
  int RunMessageLoop() override;
  void StorePreviousFrame() override;
  void StoreCustomColours() override;
  void StoreWinMax() override;

  void SetEffectDefaults() override;
  void LoadFont() override;
  void OpenAcquisition() override;
  void InitGraphFileIO() override;
  void BeginBusy() override;
  void LoadGeneralSettings() override;
  void LoadRecentFiles() override;
  bool SizeBackBuffer() override;
  bool LoadDeskBackground() override;
  void LoadSkins() override;
  void LoadTexts() override;
  void OpenSound() override;
  void PrepareModes() override;
  void EndBusy() override;
  void PostDeferredStart(bool failed) override;

  void RefreshWholeScreen() override;
  void ShowDamagedWarning() override;
  void DestroyMainWindow() override;
  void StartModes() override;
  bool DailyHintOn() override;
  int ShowDailyHint() override;
  void SetNormalCursor() override;

  void CloseHint() override;
  void StoreFont() override;
  void ReleaseModes() override;
  void ReleaseInterface() override;
  void StoreGeneralSettings() override;
  void CloseGraphFileIO() override;
  void CloseAcquisition() override;
  void WriteRecentFiles() override;
  void StoreWindowRect() override;
  void CloseSound() override;
  void PostQuit() override;

  const CommandLine& commandLine() const { return line_; }
  bool composited() const { return composited_; }

 private:
  std::string rawLine_;
  std::string executable_;
  CommandLine line_;
  bool composited_ = false;
  int busyCursor_ = ui::kNormalPointer;
};

// The program whose window procedure is running (null outside a run).
Program* ActiveProgram();

// Registers "AVIWClass" and "20060128WClass" with the platform.
bool RegisterShellWindowClasses();
// The main window at the saved "WinRect" (or full screen with "winmax"),
// shown and painted; kNoWindow on failure.
platform::WindowId CreateMainWindow();

// Runs the program on the desktop backend; the process exit code.
int RunProgram(int argc, char** argv);

}  // namespace shell
