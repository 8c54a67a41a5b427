/*
 * Walks the program through its phases by calling the steps of one ProgramSteps object in a fixed
 * order. It keeps no state of its own, so only the steps' results steer the flow. RunStartup spans
 * the whole process around its message loop, and the other sequences cover window creation, the
 * posted start and the teardown.
 */
#include "shell/program_steps.h"

#include "ui/message_box.h"

namespace shell {

int RunStartup(ProgramSteps& s) {
  s.RemoveStaleTemporaries();
  s.QueryComposition();
  s.LoadCustomColours();
  s.SeedRandom();
  s.RegisterFileTypes();
  // The early exits return 0 and skip the storing steps after the loop.
  if (!s.ParseCommandLine()) return 0;
  if (s.HasPackage()) s.InstallPackage();
  s.LoadPreviousFrame();
  if (!s.RegisterWindowClasses()) return 0;
  if (!s.CreateSplash()) return 0;
  int exitCode = s.RunMessageLoop();
  s.StorePreviousFrame();
  s.StoreCustomColours();
  s.StoreWinMax();
  return exitCode;
}

bool RunCreation(ProgramSteps& s) {
  s.SetEffectDefaults();
  s.LoadFont();
  s.OpenAcquisition();
  s.InitGraphFileIO();
  s.BeginBusy();
  s.LoadGeneralSettings();
  s.LoadRecentFiles();
  bool ok = s.SizeBackBuffer();
  // The loader stands left of && so that it runs even when SizeBackBuffer failed; ok then stays
  // false.
  ok = s.LoadDeskBackground() && ok;
  s.LoadSkins();
  s.LoadTexts();
  if (ok) {
    s.OpenSound();
    s.PrepareModes();
  }
  s.EndBusy();
  s.PostDeferredStart(!ok);
  return ok;
}

void RunDeferredStart(ProgramSteps& s, bool failed) {
  s.RefreshWholeScreen();
  if (failed) {
    s.ShowDamagedWarning();
    s.DestroyMainWindow();
    return;
  }
  s.StartModes();
  if (s.DailyHintOn()) {
    while (s.ShowDailyHint() == ui::kBoxNext) {
    }
  }
  s.SetNormalCursor();
}

void RunShutdown(ProgramSteps& s) {
  s.CloseHint();
  s.StoreFont();
  s.ReleaseModes();
  s.ReleaseInterface();
  s.StoreGeneralSettings();
  s.CloseGraphFileIO();
  s.CloseAcquisition();
  s.WriteRecentFiles();
  s.StoreWindowRect();
  s.CloseSound();
  s.PostQuit();
}

}  // namespace shell
