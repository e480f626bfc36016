#pragma once

// The game's only contact with the ad network. Other code never calls it: it raises one of the two
// requests below, which the controller serves on its next frame. Only the requests exist so far.
class AdController {
public:
    inline static bool ShowRewardedAds = false;
    inline static bool ShowInterstitialAds = false;

    // Back to the values of a fresh run of the app.
    static void ResetStatics() {
        ShowRewardedAds = false;
        ShowInterstitialAds = false;
    }
};
