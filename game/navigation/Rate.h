#pragma once

// The rate prompt of the home screen. Only the two counters that the start-of-run check of
// MenuManager fills exist so far; the prompt's buttons come with the prompt itself.
class Rate {
public:
    inline static int appStartedNumber = 0;
    inline static int alreadyRated = 0;  // 1 once the player answered

    // Back to the values of a fresh run of the app.
    static void ResetStatics() {
        appStartedNumber = 0;
        alreadyRated = 0;
    }
};
