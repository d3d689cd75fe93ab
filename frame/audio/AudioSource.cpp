/*
 * Sends clips to the audio output and tells from scene time whether an effect is still sounding.
 */
#include "frame/audio/AudioSource.h"

#include "frame/services/AudioOut.h"
#include "frame/core/Scene.h"

void AudioSource::Play() {
    if (!clip) {
        return;
    }
    AudioOut& out = scene_.services().audio;
    if (kind_ == Kind::Music) {
        out.PlayMusic(clip.name, volume);
        return;
    }
    out.PlayEffect(clip.name, volume);
    // A 0.5 s effect begun at scene time 10 keeps the channel busy until 10.5; music returns
    // earlier and leaves this untouched.
    playingUntil_ = scene_.time() + clip.seconds;
}

void AudioSource::PlayWhenFree(const SoundClip& effect) {
    if (isPlaying()) {
        return;
    }
    clip = effect;
    Play();
}

bool AudioSource::isPlaying() const { return scene_.time() < playingUntil_; }

void AudioSource::SetVolume(float value) {
    volume = value;
    if (kind_ == Kind::Music) {
        scene_.services().audio.SetMusicVolume(value);
    }
}
