// The shell's own command handlers: exit, minimise, full screen, help, the
// web pages, tool switching, the toolbar commands that need a photo, and the
// desk options. The command ids are in ui/command_ids.h.
#pragma once

#include <cstdint>
#include <string>

namespace shell {

// Adds the handlers to the shell's router in their groups.
void RegisterShellCommands();

// Settings keys of the two web addresses (section "Orvane" of BRIVEL.INI).
constexpr const char* kMakerSiteKey = "MAKERSITE";
constexpr const char* kSupportSiteKey = "SUPPORTSITE";
constexpr const char* kDefaultMakerSite = "https://lumenta.example.org/";
constexpr const char* kDefaultSupportSite = "https://lumenta.example.org/support/";
// The configured address when it is an http or https address, else the default.
std::string WebAddress(const char* key, const char* fallback);
// "file://" and the path with reserved bytes percent-encoded.
std::string FileUri(const std::string& path);

// Full screen on or off: on stores the window rectangle as the normal one
// and sets winmax; off restores it and clears winmax.
void ToggleFullScreen();

// The desk options of the options panel (commands 370, 372, 381-384); they
// are taken only while the panel is open.
void SetDeskOptionsOpen(bool open);
bool DeskOptionsCommand(uint32_t event, int32_t value);

}  // namespace shell
