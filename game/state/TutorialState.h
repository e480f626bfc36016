#pragma once

// The tutorial's two statics, kept with the game state so that GameData::Init can switch tutorial
// mode without reaching up into the room. The room's Tutorial behaviour inherits them, so every
// reader names them Tutorial::bTutorial, Tutorial::TutorialPhase and Tutorial::AwaitingTap.
struct TutorialState {
    // The values of TutorialPhase. Unscoped so the stored int compares with them; the numbers are
    // fixed, since tests and logs read them.
    enum Phase : int {
        NotStarted = 0,
        ShowingTool = 1,
        AwaitingTool = 2,
        ToolUsed = 3,
        AwaitingTap = 4,
        Tapped = 5,
        ShowingDrag = 6,
        AwaitingDrag = 7,
        Placed = 8,
        AwaitingHint = 9,
        HintPressed = 10,
        // Set by the room once the tutorial's hint has faded.
        Over = 100,
    };

    inline static bool bTutorial = false;
    inline static int TutorialPhase = 0;
};
