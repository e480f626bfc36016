#pragma once

// A panel that comes over a screen apart from its popups (the reward calendar on the title screen):
// while one is in sight a popup waits for it to go, and the back key sends it away before anything
// else. The panel's behaviour implements this; the screens and their popup manager know no more of it.
class OverlayPanel {
public:
    // From its arrival until it has gone out of sight.
    virtual bool InSight() const = 0;
    // Sends it out of sight.
    virtual void SendAway() = 0;

    // A panel of the loaded screens is in sight.
    static bool AnyInSight();

protected:
    ~OverlayPanel() = default;
};
