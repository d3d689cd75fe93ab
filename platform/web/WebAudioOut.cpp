/*
 * Forwards music and effect requests to the page's audio object and keeps no state on this side.
 */
#include "platform/web/WebAudioOut.h"

#include <emscripten.h>

// UTF8ToString makes a JavaScript copy of the name, so the page does not depend on the caller's
// string staying alive.
EM_JS(void, crumb_audio_music, (const char* clip, float volume), {
    Module["crumb"]["audio"]["playMusic"](UTF8ToString(clip), volume);
});
EM_JS(void, crumb_audio_music_volume, (float volume), { Module["crumb"]["audio"]["setMusicVolume"](volume); });
EM_JS(void, crumb_audio_effect, (const char* clip, float volume), {
    Module["crumb"]["audio"]["playEffect"](UTF8ToString(clip), volume);
});

void WebAudioOut::PlayMusic(const std::string& clip, float volume) { crumb_audio_music(clip.c_str(), volume); }

void WebAudioOut::SetMusicVolume(float volume) { crumb_audio_music_volume(volume); }

void WebAudioOut::PlayEffect(const std::string& clip, float volume) { crumb_audio_effect(clip.c_str(), volume); }
