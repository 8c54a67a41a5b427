// The interface texts: a table of numbered UTF-8 strings read from
// "strings.txt" in the resource folder on first use.
//
// File format: one entry a line, the decimal number (0-65535), a tab, the
// text. Escapes \n, \t and \\ in the text stand for a new line, a tab and a
// backslash; any other backslash stands for itself. Blank lines and lines
// starting with '#' are ignored. A number that appears twice, a line without
// a tab, a bad number or text that is not valid UTF-8 makes the whole file
// malformed.
#pragma once

#include <map>
#include <string>

namespace base {

// Numbers of texts the program uses whose wording is its own.
constexpr int kStringProductName = 1;
constexpr int kStringHelpFile = 262;
constexpr int kStringFirstTip = 211;  // fifteen daily tips, 211..225
constexpr int kStringTipCount = 15;
constexpr int kStringAboutMaker = 264;
constexpr int kStringAboutRights = 265;
constexpr int kStringAboutCredits = 266;
constexpr int kStringFilesDamaged = 267;
// Settings dialog labels.
constexpr int kStringSoundOn = 1101;
constexpr int kStringHintOn = 1102;
constexpr int kStringCursorOn = 1103;
constexpr int kStringNiceTextOn = 1104;
constexpr int kStringLightOn = 1105;
constexpr int kStringDailyHintOn = 1106;
constexpr int kStringConstrainProportion = 1107;
constexpr int kStringAutoHideOn = 1108;
constexpr int kStringDeskBackground = 1109;
constexpr int kStringTile = 1110;
constexpr int kStringCentre = 1111;
constexpr int kStringStretch = 1112;
constexpr int kStringChooseBackground = 1113;
constexpr int kStringRestoreDefault = 1114;
constexpr int kStringApply = 1115;
// Picture size dialogs ("PICSIZE", "RESIZE") and the print-abort dialog.
constexpr int kStringBlankCanvasSize = 1120;
constexpr int kStringNewPictureSize = 1121;
constexpr int kStringWidth = 1122;
constexpr int kStringHeight = 1123;
constexpr int kStringPixels = 1124;
constexpr int kStringPrinting = 1125;
constexpr int kStringCancel = 1126;
// The frame catalogue's gallery export.
constexpr int kStringExportGallery = 1130;
constexpr int kStringGalleryWritten = 1131;  // %s: the folder
constexpr int kStringGalleryFailed = 1132;   // %s: the reason
constexpr int kStringGalleryFolder = 1133;   // the folder chooser's title

// The text of string id; empty when the table or the id is missing.
std::string LoadString(int id);
bool HasString(int id);

// Replaces the loaded table with the file at path; false (table unchanged)
// when the file cannot be read or is malformed.
bool LoadStringTable(const std::string& path);

// Parses table text; false with a message naming the line on malformed input.
bool ParseStringTable(const std::string& text, std::map<int, std::string>* table,
                      std::string* error);

}  // namespace base
