#pragma once

// The game state of the current run of the app, shared by every screen: which room is played,
// which rooms are unlocked, the level's clock, task and hint counters and the tutorial flag.
// Only the statics are used; nothing depends on an instance.
class GameData {
public:
    inline static int CurrentLevel = 1;
    inline static int LastLevel = 1;
    inline static int TimeLeft = 285;
    inline static bool bOutOfTime = false;
    inline static int VideoBonusTime = 60;
    inline static int CompletedTasks = 0;
    inline static int TotalTasks = 24;
    inline static int HintsLeft = 3;
    inline static int VideoHints = 2;
    inline static bool bWatchVideoReady = false;
    inline static float AnimationInactiveTime = 3.0f;
    inline static bool TestTutorial = false;
    inline static int TutorialShown = 0;

    static void Init();
    static void SetNewLevel();
    // The countdown a room starts with, in seconds: 285 for room 1, 15 fewer for each room after it.
    static int LevelTime(int level) { return 300 - 15 * level; }
    static void UnlockLevel();
    static void TuturialOver();
};
