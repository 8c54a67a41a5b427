// The layered picture library's process-wide records. Everything else here
// belongs to a Picture or to a FramingSession (the program keeps one, each
// batch worker its own). All of these are changed on the main thread only;
// batch workers read the first two and never change them.
//
// - effects live (SetEffectsLive, compose.h): whether the group's shadows
//   and glows are drawn; switched off by a FramingSession while a knob or
//   slider is dragged, on again at the release. lumenta-tool frame sets it
//   once before its workers start.
// - the four current effect settings (CurrentEffectSettings, layer_effect.h):
//   the parameters new pictures and layers take; reset at start-up, set when
//   an effect dialog is confirmed.
// - the current picture (CurrentPicture / SetCurrentPicture, picture.h): the
//   picture the commands act on; set by the picture windows, the new-picture
//   and open commands, cleared when it closes.
// - the four effect switches (Switch, effects.h), kept in the options file
//   through the EffectSwitchHost the shell installs.
// - the remembered save options of the framed-photo export
//   (RememberedSaveOptions, framed_export.h): set by the save dialog.
// - the observers the shell installs (SetPictureObserver, picture.h;
//   SetHintImageSource, compose.h; SetEffectSwitchHost, effects.h); tests
//   install recording fakes, null restores the silent ones.
#pragma once

#include "picture/compose.h"
#include "picture/effects.h"
#include "picture/framed_export.h"
#include "picture/layer_effect.h"
#include "picture/picture.h"
