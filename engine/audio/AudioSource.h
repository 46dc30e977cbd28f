#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioSystem;

// Plays its clip, and any number of overlapping one-shots, through the engine's AudioSystem.
// Time runs in real seconds; hiding the object or disabling the source stops everything on it.
class AudioSource : public Component {
public:
    // Oldest one-shots give way beyond this many, so a button hammered every frame stays bounded.
    static constexpr int MaxOneShots = 32;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Assigning a clip stops what the source is playing, even when it is the same clip.
    void setClip(std::shared_ptr<const AudioClip> clip);

    float volume() const { return volume_; }
    void setVolume(float volume);  // clamped to 0..1
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    bool mute() const { return mute_; }
    void setMute(bool on) { mute_ = on; }
    bool playOnAwake() const { return playOnAwake_; }
    // When set, the clip starts every time the source becomes enabled on an active object.
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }

    // Starts the clip from the beginning (restarting it if it plays); a paused source resumes.
    // Nothing happens without a clip or on a disabled source.
    void play();
    // Plays `clip` once on top of whatever sounds, at volume() * volumeScale.
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    // Holds the clip and the one-shots where they are.
    void pause();
    void unPause();
    // Ends the clip and every one-shot.
    void stop();

    // Something sounds (or would, under a global audio pause) and the source is not paused.
    bool isPlaying() const { return sounding() && !paused_; }
    bool isPaused() const { return paused_; }
    // Position in the clip in seconds; 0 when it is not playing.
    double time() const { return cursor_; }
    void setTime(double seconds);
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }
    // A clip of that name sounds here, as the clip or a one-shot, and the source is not paused.
    bool isPlaying(std::string_view clipName) const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioSystem;
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double cursor = 0;
        float scale = 1;
    };

    bool sounding() const { return clipPlaying_ || !oneShots_.empty(); }
    void track();
    // Called by the system once per frame with the frame's real duration.
    void advance(double seconds);
    // Adds this source's voices, read at their cursors, to `out`.
    void mixInto(float* out, int frames, int sampleRate, int channels) const;

    std::shared_ptr<const AudioClip> clip_;
    std::vector<Voice> oneShots_;
    double cursor_ = 0;
    float volume_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;
    bool clipPlaying_ = false;
    bool paused_ = false;
    bool tracked_ = false;  // the system holds a handle to this source
};

}  // namespace engine
