/*
 * Checks the order in which shell::RunStartup, RunCreation, RunDeferredStart and RunShutdown call
 * the steps of a ProgramSteps object, and where a failure cuts the sequence short. Recorder does
 * no real work: its overrides log a name, so a whole run compares as one list of strings. Each
 * function is tested on its own with a fresh Recorder, and the logged "loop" step handles no
 * messages, so creation steps do not appear in the startup log.
 */
#include <gtest/gtest.h>

#include <set>

#include "shell/program_steps.h"

namespace {

// Records each step by name; the steps named in fail return false, and the
// daily hint answers from a script.
struct Recorder : shell::ProgramSteps {
  std::vector<std::string> log;
  std::set<std::string> fail;
  bool package = false;
  bool hintOn = false;
  std::vector<int> hintAnswers;

  // Logs the name even when the step is set to fail, so after an early end the failing step is the
  // last entry. Void overrides drop the result, so naming one of them in fail changes nothing.
  bool Step(const char* name) {
    log.push_back(name);
    return fail.count(name) == 0;
  }
  void RemoveStaleTemporaries() override { Step("stale temporaries"); }
  void QueryComposition() override { Step("composition"); }
  void LoadCustomColours() override { Step("custom colours"); }
  void SeedRandom() override { Step("seed"); }
  void RegisterFileTypes() override { Step("file types"); }
  bool ParseCommandLine() override { return Step("command line"); }
  // Answers without logging, as DailyHintOn does, so the question itself never appears in an
  // expected list.
  bool HasPackage() override { return package; }
  void InstallPackage() override { Step("install package"); }
  void LoadPreviousFrame() override { Step("previous frame"); }
  bool RegisterWindowClasses() override { return Step("classes"); }
  bool CreateSplash() override { return Step("splash"); }
  int RunMessageLoop() override {
    Step("loop");
    // Differs from the 0 of an early end, so the result of RunStartup shows that the loop's code
    // was passed on.
    return 7;
  }
  void StorePreviousFrame() override { Step("store previous frame"); }
  void StoreCustomColours() override { Step("store custom colours"); }
  void StoreWinMax() override { Step("store winmax"); }

  void SetEffectDefaults() override { Step("effect defaults"); }
  void LoadFont() override { Step("font"); }
  void OpenAcquisition() override { Step("open acquisition"); }
  void InitGraphFileIO() override { Step("open codecs"); }
  void BeginBusy() override { Step("busy"); }
  void LoadGeneralSettings() override { Step("settings"); }
  void LoadRecentFiles() override { Step("load recent files"); }
  bool SizeBackBuffer() override { return Step("back buffer"); }
  bool LoadDeskBackground() override { return Step("desk"); }
  void LoadSkins() override { Step("skins"); }
  void LoadTexts() override { Step("texts"); }
  void OpenSound() override { Step("sound"); }
  void PrepareModes() override { Step("prepare modes"); }
  void EndBusy() override { Step("not busy"); }
  // The log holds only names, so the flag is made part of the name.
  void PostDeferredStart(bool failed) override { Step(failed ? "post 1034 failed" : "post 1034"); }

  void RefreshWholeScreen() override { Step("refresh"); }
  void ShowDamagedWarning() override { Step("warning"); }
  void DestroyMainWindow() override { Step("destroy"); }
  void StartModes() override { Step("start modes"); }
  bool DailyHintOn() override { return hintOn; }
  int ShowDailyHint() override {
    Step("tip");
    // Takes the scripted answers in order and gives 11 once they run out, which ends the tip loop.
    int a = hintAnswers.empty() ? 11 : hintAnswers.front();
    if (!hintAnswers.empty()) hintAnswers.erase(hintAnswers.begin());
    return a;
  }
  void SetNormalCursor() override { Step("normal cursor"); }

  void CloseHint() override { Step("close hint"); }
  void StoreFont() override { Step("store font"); }
  void ReleaseModes() override { Step("release modes"); }
  void ReleaseInterface() override { Step("release interface"); }
  void StoreGeneralSettings() override { Step("store settings"); }
  void CloseGraphFileIO() override { Step("close codecs"); }
  void CloseAcquisition() override { Step("close acquisition"); }
  void WriteRecentFiles() override { Step("recent files"); }
  void StoreWindowRect() override { Step("WinRect"); }
  void CloseSound() override { Step("close sound"); }
  void PostQuit() override { Step("quit"); }
};

using Log = std::vector<std::string>;

TEST(ProgramSteps, StartupOrderAndEarlyEnds) {
  Recorder r;
  // Adds "install package" after the command line; the recorders in the loop below leave it false
  // and skip that step.
  r.package = true;
  EXPECT_EQ(shell::RunStartup(r), 7);
  EXPECT_EQ(r.log, (Log{"stale temporaries", "composition", "custom colours", "seed", "file types",
                        "command line", "install package", "previous frame", "classes", "splash",
                        "loop", "store previous frame", "store custom colours", "store winmax"}));
  struct Case {
    const char* failing;
    size_t steps;  // how many ran
  };
  // The counts include the failing step. Without a package, "previous frame" is step 7, so
  // "classes" is 8 and "splash" 9. Nothing is stored after an early end.
  for (Case c : {Case{"command line", 6}, Case{"classes", 8}, Case{"splash", 9}}) {
    Recorder e;
    e.fail = {c.failing};
    EXPECT_EQ(shell::RunStartup(e), 0) << c.failing;
    EXPECT_EQ(e.log.size(), c.steps) << c.failing;
    EXPECT_EQ(e.log.back(), c.failing);
  }
}

TEST(ProgramSteps, CreationOrderAndAMissingDeskPattern) {
  Recorder r;
  EXPECT_TRUE(shell::RunCreation(r));
  EXPECT_EQ(r.log, (Log{"effect defaults", "font", "open acquisition", "open codecs", "busy",
                        "settings", "load recent files", "back buffer", "desk", "skins", "texts", "sound",
                        "prepare modes", "not busy", "post 1034"}));
  Recorder f;
  // A missing desk pattern does not stop creation at once: skins and texts still load and the busy
  // state still ends. Only sound and the modes are skipped, and the failure travels on in the
  // posted start.
  f.fail = {"desk"};
  EXPECT_FALSE(shell::RunCreation(f));
  EXPECT_EQ(f.log, (Log{"effect defaults", "font", "open acquisition", "open codecs", "busy",
                        "settings", "load recent files", "back buffer", "desk", "skins", "texts", "not busy",
                        "post 1034 failed"}));
}

TEST(ProgramSteps, DeferredStartAndTheTipLoop) {
  Recorder r;
  r.hintOn = true;
  // An answer of 14 asks for another tip and 11 stops, so three answers give three "tip" entries.
  r.hintAnswers = {14, 14, 11};
  shell::RunDeferredStart(r, false);
  EXPECT_EQ(r.log, (Log{"refresh", "start modes", "tip", "tip", "tip", "normal cursor"}));
  Recorder off;
  shell::RunDeferredStart(off, false);
  EXPECT_EQ(off.log, (Log{"refresh", "start modes", "normal cursor"}));
  Recorder failed;
  // The hint is on, yet a failed creation shows no tip and starts no modes: it warns and destroys
  // the window.
  failed.hintOn = true;
  shell::RunDeferredStart(failed, true);
  EXPECT_EQ(failed.log, (Log{"refresh", "warning", "destroy"}));
}

TEST(ProgramSteps, ShutdownOrder) {
  Recorder r;
  shell::RunShutdown(r);
  // Settings are stored only after the modes and the interface are released, and the quit is
  // posted last, when everything is saved and closed.
  EXPECT_EQ(r.log, (Log{"close hint", "store font", "release modes", "release interface", "store settings", "close codecs", "close acquisition",
                        "recent files", "WinRect", "close sound", "quit"}));
}

}  // namespace
