#include "platform/audio/audio.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/core/types.hpp"

namespace pf {

namespace {
constexpr double kTimeEps = 1e-6;
}

void Audio::add_source(AudioSource& s) { sources_.emplace_back(&s); }

Voice Audio::describe(const AudioSource& s, std::uint64_t voice) const {
    Voice v;
    v.id = voice;
    v.source = Handle<AudioSource>(const_cast<AudioSource*>(&s));
    v.pitch = s.pitch;
    v.spatial_blend = std::clamp(s.spatial_blend, 0.0f, 1.0f);
    v.position = s.object().position();
    const float base = s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f);
    if (voice == s.voice()) {
        v.clip = s.clip;
        v.volume = base;
        v.loop = s.loop;
        v.time = s.time();
        return v;
    }
    for (const AudioSource::OneShot& o : s.one_shots())
        if (o.voice == voice) {
            v.clip = o.clip;
            v.volume = base * std::max(0.0f, o.volume_scale);
            v.one_shot = true;
            v.time = o.time;
        }
    return v;
}

void Audio::voice_started(const AudioSource& s, std::uint64_t voice) {
    AudioEvent e;
    e.seq = next_seq_++;
    e.frame = game_.time().frame;
    e.kind = AudioEvent::Kind::Start;
    e.voice = describe(s, voice);
    events_.push_back(std::move(e));
}

void Audio::voice_stopped(const AudioSource& s, std::uint64_t voice) {
    AudioEvent e;
    e.seq = next_seq_++;
    e.frame = game_.time().frame;
    e.kind = AudioEvent::Kind::Stop;
    e.voice = describe(s, voice);
    events_.push_back(std::move(e));
}

void Audio::voices(std::vector<Voice>& out) const {
    for (const auto& h : sources_) {
        const AudioSource* s = h.get();
        if (!s) continue;
        if (s->is_playing() || s->is_paused()) out.push_back(describe(*s, s->voice()));
        for (const AudioSource::OneShot& o : s->one_shots()) out.push_back(describe(*s, o.voice));
    }
}

AudioListener* Audio::listener() const {
    std::vector<AudioListener*> all;
    game_.find_all_of_type<AudioListener>(all);
    for (AudioListener* l : all)
        if (l->active_and_enabled()) return l;
    return nullptr;
}

void Audio::add_temporary(Object& o, double real_seconds) {
    temporaries_.push_back({Handle<Object>(&o), game_.time().real_time + real_seconds});
}

void Audio::frame(double) {
    const double real_dt = game_.time().real_delta;
    std::erase_if(sources_, [](const Handle<AudioSource>& h) { return !h; });
    // Sources may start or stop others while advancing; walk a copy of the list.
    advancing_.assign(sources_.begin(), sources_.end());
    for (const auto& h : advancing_)
        if (AudioSource* s = h.get()) s->advance(real_dt);
    const double real_now = game_.time().real_time;
    std::erase_if(temporaries_, [&](const Temp& t) {
        Object* o = t.object.get();
        if (!o) return true;
        if (t.until_real > real_now + kTimeEps) return false;
        game_.destroy(o);
        return true;
    });
}

void Audio::end_frame() {
    const std::uint64_t frame = game_.time().frame;
    while (!events_.empty() && events_.front().frame + 1 < frame) events_.pop_front();
}

void Audio::scene_unloading() { temporaries_.clear(); }

Object* play_clip_at_point(Game& game, const AudioClip* clip, const Vec3& position, float volume) {
    if (!clip) return nullptr;
    Object* o = game.create_object(kOneShotAudioName);
    o->set_position(position);
    auto* s = o->add_component<AudioSource>();
    s->play_on_awake = false;
    s->clip = clip;
    s->volume = volume;
    s->spatial_blend = 1.0f;
    s->play();
    game.system<Audio>().add_temporary(*o, clip->length);
    return o;
}

void register_audio_types() {
    register_type<AudioSource>("AudioSource");
    register_type<AudioListener>("AudioListener");
}

}  // namespace pf
