/*
 * Tracks what a source plays, in seconds, and tells the Audio system when each voice starts or
 * stops. The source's own clip uses the playing_ fields, while one-shots sit in a list with their
 * own voice ids and times. play() and play_one_shot() start them, advance() moves both on and ends
 * what has run out, and stop() ends everything, as disabling and destroying do.
 */
#include "platform/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.hpp"
#include "platform/core/log.hpp"

namespace pf {

void AudioSource::join_audio() {
    // Joined at the first sound, not at creation; the flag keeps the source from being added
    // twice.
    if (joined_) return;
    joined_ = true;
    game().system<Audio>().add_source(*this);
}

void AudioSource::play() {
    if (!clip) return;
    if (!active_and_enabled()) {
        log_once("audio:inactive-play", "An audio source on \"" + object().name() +
                                            "\" was told to play while disabled or inactive");
        return;
    }
    join_audio();
    // Ends a play still under way, so its voice id is reported stopped before the new one starts;
    // one-shots go on.
    end_voice();
    playing_ = true;
    paused_ = false;
    time_ = 0.0;
    playing_clip_ = clip;
    Audio& audio = game().system<Audio>();
    voice_ = audio.new_voice_id();
    audio.voice_started(*this, voice_);
}

void AudioSource::end_voice() {
    if (playing_ && voice_ != 0) {
        if (Audio* audio = game().find_system<Audio>()) audio->voice_stopped(*this, voice_);
    }
    playing_ = false;
    paused_ = false;
    voice_ = 0;
    time_ = 0.0;
    playing_clip_ = nullptr;
}

void AudioSource::stop() {
    end_voice();
    if (!one_shots_.empty()) {
        if (Audio* audio = game().find_system<Audio>())
            for (const OneShot& o : one_shots_) audio->voice_stopped(*this, o.voice);
        one_shots_.clear();
    }
}

void AudioSource::pause() {
    if (playing_) paused_ = true;
}

void AudioSource::unpause() { paused_ = false; }

void AudioSource::play_one_shot(const AudioClip* one_shot, float volume_scale) {
    if (!one_shot) return;
    if (!active_and_enabled()) {
        log_once("audio:inactive-play", "An audio source on \"" + object().name() +
                                            "\" was told to play while disabled or inactive");
        return;
    }
    join_audio();
    Audio& audio = game().system<Audio>();
    OneShot o;
    o.voice = audio.new_voice_id();
    o.clip = one_shot;
    o.volume_scale = volume_scale;
    one_shots_.push_back(o);
    audio.voice_started(*this, o.voice);
}

void AudioSource::set_time(double t) {
    // The playing clip sets the bound, else the assigned one: with 2.4 s, 5.0 becomes 2.4, while
    // -1.0 and NaN become 0.0.
    const double len = playing_clip_ ? playing_clip_->length : (clip ? clip->length : 0.0);
    time_ = std::clamp(std::isfinite(t) ? t : 0.0, 0.0, len);
}

void AudioSource::on_enable() {
    if (play_on_awake && clip) play();
}

void AudioSource::on_disable() { stop(); }

void AudioSource::on_destroy() { stop(); }

void AudioSource::advance(double real_dt) {
    // A clip swapped while it plays cuts the old sound off.
    if (playing_ && clip != playing_clip_) end_voice();
    // A pause holds the one-shots as well, since their times move on below.
    if (paused_) return;
    const double step = real_dt * (pitch > 0.0f ? static_cast<double>(pitch) : 0.0);
    if (playing_) {
        time_ += step;
        const double len = playing_clip_->length;
        if (time_ >= len - 1e-9) {
            // Wraps by the remainder so the overshoot is kept: 2.5 in a 2.4 s clip goes on at 0.1.
            if (loop)
                time_ = std::fmod(time_, len);
            else
                end_voice();
        }
    }
    if (!one_shots_.empty()) {
        Audio* audio = game().find_system<Audio>();
        for (OneShot& o : one_shots_) o.time += step;
        std::erase_if(one_shots_, [&](const OneShot& o) {
            if (o.time < o.clip->length - 1e-9) return false;
            if (audio) audio->voice_stopped(*this, o.voice);
            return true;
        });
    }
}

}  // namespace pf
