#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistryFwd.h"
#include "engine/sound/AudioClips.h"
#include "engine/sound/Mixer.h"

namespace engine {

// Plays one clip at a time on its own mixer channel (the looping music on the mixer's music stream), with a volume
// (0..1) and a mute flag that apply at once, also to a sound already playing. It is playing from Play until the clip's
// length has passed in game time (silent mixer) or until the device's channel has finished; a looping source plays
// until stopped. Deactivating its object stops it; playOnAwake starts it whenever it becomes active and enabled.
class AudioSource : public Behaviour {
public:
    static void Describe(ClassInfo<AudioSource>& info);
    AudioSource();
    ~AudioSource() override;

    // Runs when the audio device opens after sources began playing silently (it opens after the
    // first frame): looping sounds, the music, go on on the device from their loop's start.
    static void DeviceOpened();

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // A new clip stops the one playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

    // Starts the clip from its beginning (again, if it was playing). Nothing without a clip.
    void Play();
    void Stop();
    // Holds the sound where it is; IsPlaying is false until UnPause goes on from there.
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const { return playing_ && paused_; }
    // Seconds into the clip (within the loop for a looping source); 0 when stopped.
    float Time() const;
    // The volume as the device has it (0..128) on the source's channel or music stream, or -1 on
    // neither: what tests check.
    int DeviceVolume() const;

    // Runs when the source becomes active and enabled: plays if playOnAwake.
    void OnEnable() override;
    // Runs when it stops being active and enabled: stops the sound.
    void OnDisable() override;
    // Runs when the app goes to the background and back: holds all audio meanwhile.
    void OnAppPause(bool paused) override;
    // Runs at the end of the frame it was destroyed in: gives its channel back.
    void OnDestroyed() override;

private:
    double Elapsed() const;
    bool HasChannel() const;
    bool OnMusic() const { return Mixer::HoldsMusic(this); }
    void ApplyVolume();
    void ReleaseChannel();
    // Puts the clip on the device: a looping compressed clip on the music stream while it is free,
    // any other on a channel; false when it keeps time silently.
    bool StartOnDevice();
    bool StartOnMusic();

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
    bool playOnAwake_ = false;

    bool playing_ = false;
    bool paused_ = false;
    double startTime_ = 0;  // game time the clip's start corresponds to
    double pausedAt_ = 0;
    int channel_ = -1;
    int channelGeneration_ = 0;
    bool onDevice_ = false;  // this play went to the device (else it keeps time silently)
};

}  // namespace engine
