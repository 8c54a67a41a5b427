// The command ids that travel in the low 16 bits of an event word through
// the router's chain: the program's own commands, the message box's buttons
// and the keys a dialog panel reports.
#pragma once

namespace ui {

enum CommandId : int {
  kCommandExit = 100,
  kCommandCamera = 104,
  kCommandScanner = 105,
  kCommandChooseScanner = 106,
  kCommandChooseCamera = 110,
  kCommandSettings = 111,
  kCommandExitToo = 127,
  kBoxCommandYes = 128,
  kBoxCommandNo = 129,
  kBoxCommandCancel = 130,
  kCommandMinimise = 133,
  kCommandSettingsToo = 134,
  kBoxCommandNext = 147,
  kCommandPhotoMoveTool = 225,
  kCommandNewPicture = 346,
  kCommandSettingsShortcut = 347,
  kCommandSaveImage = 354,
  kDialogEnter = 370,
  kDialogEscape = 371,
  kCommandFullScreen = 800,
  kCommandFileMenu = 2001,  // the menu bar's titles: show menus 4, 2, 5, 6 and 7
  kCommandShowMenu2 = 2002,
  kCommandShowMenu5 = 2003,
  kCommandShowMenu6 = 2004,
  kCommandSaveLayered = 2005,
  kCommandHelp = 2013,
  kCommandAbout = 2014,
  kCommandShowMenu7 = 2015,
  kTipCheckBox = 2030,
  kCommandCanvasSize = 2036,
  kCommandHelpTopic = 2043,
  kCommandOpenPhoto = 2048,
  kCommandImageMenu = 2061,  // the menu bar's Image, Layer and Filter titles
  kCommandLayerMenu = 2062,
  kCommandFilterMenu = 2063,
  kCommandPrint = 50009,
  kCommandMakerSite = 50112,
  kCommandPhotoToWall = 50147,
  kCommandGoToWall = 50148,
  kCommandPointerTool = 50149,
  kCommandWallDelete = 50155,  // the photo wall's item menus
  kCommandWallEdit = 50156,
  kCommandWallToTop = 50157,
  kCommandWallToBottom = 50158,
  kCommandBrightness = 60000,
  kCommandRgbBalance = 60001,
  kCommandHls = 60002,
  kCommandEmail = 60012,
  kCommandSupportSite = 60016,
};

}  // namespace ui
