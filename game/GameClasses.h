#pragma once

// The game plugs into the engine here, in one place: every behaviour class it names in scene and
// template files, the default template of item sprites, and the class-load values of its statics.
void RegisterGameClasses();
void ResetGameStatics();
// The objects the intro and loading screens create and keep across loads (sound manager, global
// variables, back key, ads), so any scene can be started on its own. Each is made once per run.
void CreateStartupObjects();
