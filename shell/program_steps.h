// The order in which the program starts, builds its main window, starts its
// screen and ends. Each step is a virtual operation so that the sequences
// below are the one place that fixes the order; the program implements the
// steps, tests record them.
#pragma once

#include <string>

namespace shell {

class ProgramSteps {
 public:
  virtual ~ProgramSteps() = default;

  // Start-up, before any window.
  // Temporaries that writers killed midway left in the settings and data
  // folders.
  virtual void RemoveStaleTemporaries() = 0;
  virtual void QueryComposition() = 0;
  virtual void LoadCustomColours() = 0;
  virtual void SeedRandom() = 0;
  virtual void RegisterFileTypes() = 0;
  virtual bool ParseCommandLine() = 0;
  virtual bool HasPackage() = 0;
  virtual void InstallPackage() = 0;  // deletes it and sets the start file on success
  virtual void LoadPreviousFrame() = 0;
  virtual bool RegisterWindowClasses() = 0;
  virtual bool CreateSplash() = 0;
  virtual int RunMessageLoop() = 0;  // the quit message's value
  virtual void StorePreviousFrame() = 0;
  virtual void StoreCustomColours() = 0;
  virtual void StoreWinMax() = 0;

  // The main window's creation message.
  virtual void SetEffectDefaults() = 0;
  virtual void LoadFont() = 0;
  virtual void OpenAcquisition() = 0;
  virtual void InitGraphFileIO() = 0;
  virtual void BeginBusy() = 0;  // capture, hourglass, remember the main window
  virtual void LoadGeneralSettings() = 0;
  virtual void LoadRecentFiles() = 0;  // "MRUSYS.DAT", written back at shutdown
  virtual bool SizeBackBuffer() = 0;
  virtual bool LoadDeskBackground() = 0;
  virtual void LoadSkins() = 0;
  virtual void LoadTexts() = 0;
  virtual void OpenSound() = 0;  // when "SOUND ON"
  virtual void PrepareModes() = 0;  // the screen modes start their desk objects
  virtual void EndBusy() = 0;
  virtual void PostDeferredStart(bool failed) = 0;

  // Message 1034.
  virtual void RefreshWholeScreen() = 0;
  virtual void ShowDamagedWarning() = 0;
  virtual void DestroyMainWindow() = 0;
  virtual void StartModes() = 0;  // the main screen builds itself and opens the start file
  virtual bool DailyHintOn() = 0;
  virtual int ShowDailyHint() = 0;  // the box's result
  virtual void SetNormalCursor() = 0;

  // Destruction of the main window.
  virtual void CloseHint() = 0;
  virtual void StoreFont() = 0;
  virtual void ReleaseModes() = 0;  // the screen modes let go of their objects
  virtual void ReleaseInterface() = 0;  // skins, desk rasters
  virtual void StoreGeneralSettings() = 0;
  virtual void CloseGraphFileIO() = 0;
  virtual void CloseAcquisition() = 0;
  virtual void WriteRecentFiles() = 0;
  virtual void StoreWindowRect() = 0;
  virtual void CloseSound() = 0;
  virtual void PostQuit() = 0;
};

// The whole process; returns its exit code.
int RunStartup(ProgramSteps& steps);
// The creation message; returns whether the interface could be prepared.
bool RunCreation(ProgramSteps& steps);
void RunDeferredStart(ProgramSteps& steps, bool failed);
void RunShutdown(ProgramSteps& steps);

}  // namespace shell
