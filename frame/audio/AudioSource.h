#pragma once
// One audio channel of the game: the music loop or the single sound-effect channel.

#include "frame/audio/SoundClip.h"

class AudioOut;
class Scene;

class AudioSource {
public:
    enum class Kind { Music, Effects };

    AudioSource(Scene& scene, Kind kind) : scene_(scene), kind_(kind) {}

    SoundClip clip;
    float volume = 1;

    // Starts the current clip now (the music loops).
    void Play();
    // True while an effect started on this channel is still sounding.
    bool isPlaying() const;
    // The effects rule: one effect at a time, and an effect asked for while another sounds is
    // not played at all.
    void PlayWhenFree(const SoundClip& effect);
    void SetVolume(float value);

private:
    Scene& scene_;
    Kind kind_;
    double playingUntil_ = -1;
};
