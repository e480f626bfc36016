#pragma once
#include <vector>

namespace engine {

// The audio output. With a device, SDL2_mixer plays each source on a channel of its own; without
// one (headless runs, or no device could be opened) the mixer is silent and sources keep their
// clip time in game time, so "is playing" behaves the same and is deterministic. Silent until Open.
class Mixer {
public:
    // Opens the device unless headless; false (silent, after one log line if a device was wanted)
    // when there is none.
    static bool Open(bool headless);
    // Frees every clip's decoded sound and closes the device; silent afterwards.
    static void Close();
    static bool HasDevice() { return open_; }
    // Counts the openings of the device: a channel taken under an earlier one is no longer ours.
    static int Generation() { return generation_; }

    // The app's pause: every channel (and music) stops where it is and goes on when unpaused.
    // Game time stands still meanwhile, so silent clip time waits too.
    static void SetPaused(bool paused);
    static bool Paused() { return paused_; }
    // Lowers every channel to a quarter while something covers the game (a full-screen ad).
    static void SetDucked(bool ducked);
    static bool Ducked() { return ducked_; }

    // The device's output format, for clips whose length only decoding tells.
    static int Frequency() { return frequency_; }
    static int OutputChannels() { return outputChannels_; }
    static int BytesPerSample() { return bytesPerSample_; }

    // A channel for one source, or -1 without a device. Released when the source goes.
    static int AcquireChannel();
    static void ReleaseChannel(int channel);
    // A source's own pause, kept apart from the app's so unpausing the app leaves it paused.
    static void PauseChannel(int channel, bool paused);

    // The device's one music stream. A looping compressed clip (the music) plays from its file as the
    // device asks for sound instead of being decoded whole when it starts: decoding a minute of music
    // at once holds a frame for a third of a second in a browser. owner is the source that holds it;
    // false without a device or while another source holds it.
    static bool AcquireMusic(const void* owner);
    // Halts the stream if owner holds it, and frees it for another source.
    static void ReleaseMusic(const void* owner);
    static bool HoldsMusic(const void* owner) { return open_ && owner && musicOwner_ == owner; }
    // The stream's volume (0..128) as its source sets it; ducking lowers it as it lowers the channels.
    static void SetMusicVolume(int volume);
    // The stream's own pause, kept apart from the app's as a channel's is.
    static void PauseMusic(bool paused);

private:
    static void ApplyMusicVolume();

    inline static bool open_ = false;
    inline static bool paused_ = false;
    inline static bool ducked_ = false;
    inline static int generation_ = 0;
    inline static int frequency_ = 0;
    inline static int outputChannels_ = 0;
    inline static int bytesPerSample_ = 0;
    struct Channel {
        bool used = false;
        bool pausedBySource = false;
    };
    inline static std::vector<Channel> channels_;
    inline static const void* musicOwner_ = nullptr;
    inline static bool musicPausedBySource_ = false;
    inline static int musicVolume_ = 128;
};

}  // namespace engine
