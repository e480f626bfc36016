#pragma once

// The game plugs into the engine here, in one place: every behaviour class it names in scene and
// template files, the default template of item sprites, and the class-load values of its statics.
void RegisterGameClasses();
// Every game static back to its class-load value, by the one list their classes join (a new run of
// the app resets the engine's too).
void ResetGameStatics();
// The frame-rate display in a corner of every screen, kept across loads; made once per run.
void CreateFrameRateDisplay();
