/*
 * Keeps the list of audio sources, moves them on in real time and records their starts and stops
 * as events with rising sequence numbers. Sounds played at a point live on temporary objects that
 * go round a cycle: play_at_point puts one in temporaries_, frame moves it to ending_ when its
 * time is up, and park_ended switches it off and adds it to spare_, where the next sound finds it.
 * An object that was altered along the way is not parked but destroyed. The lists hold handles, so
 * a source that has gone is noticed and skipped.
 */
#include "platform/audio/audio.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/core/types.hpp"

namespace pf {

namespace {
constexpr double kTimeEps = 1e-6;

// Still only what play_clip_at_point made: such an object can serve another sound unchanged.
bool plain_one_shot(const Object& o) {
    return !o.parent() && !o.destroy_requested() && o.name() == kOneShotAudioName && o.components().size() == 1 &&
           o.child_count() == 0 && o.tag() == kUntagged && o.layer() == 0 && o.local_scale() == Vec3(1.0f);
}
}  // namespace

void Audio::add_source(AudioSource& s) { sources_.emplace_back(&s); }

Voice Audio::describe(const AudioSource& s, std::uint64_t voice) const {
    Voice v;
    v.id = voice;
    // The const_cast is only needed to build the handle; nothing is changed through it here.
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
    // The one-shot scale has no upper limit, so a source volume of 0.8 with a scale of 1.5 gives
    // 1.2. An id that matches neither the main voice nor a one-shot leaves the clip null.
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
    // The source must still hold this voice when it reports the stop, or the event carries no
    // clip.
    e.voice = describe(s, voice);
    events_.push_back(std::move(e));
}

void Audio::voices(std::vector<Voice>& out) const {
    for (const auto& h : sources_) {
        const AudioSource* s = h.get();
        if (!s) continue;
        // A paused main voice is listed too, not just a playing one.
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

void Audio::frame(double) {
    // Sound follows real time, so the step passed in is not used.
    const double real_dt = game_.time().real_delta;
    std::erase_if(sources_, [](const Handle<AudioSource>& h) { return !h; });
    // Sources may start or stop others while advancing; walk a copy of the list.
    advancing_.assign(sources_.begin(), sources_.end());
    for (const auto& h : advancing_)
        if (AudioSource* s = h.get()) s->advance(real_dt);
    const double real_now = game_.time().real_time;
    std::erase_if(temporaries_, [&](const Temp& t) {
        AudioSource* s = t.source.get();
        if (!s) return true;
        // The small tolerance lets a sound that is due within a microsecond end in this frame
        // instead of the next.
        if (t.until_real > real_now + kTimeEps) return false;
        // A plain one-shot object is kept for another sound; anything else is removed.
        if (plain_one_shot(s->object())) ending_.push_back(t.source);
        else game_.destroy(&s->object());
        return true;
    });
}

void Audio::park_ended() {
    // At the end of the frame, where a removed object would go: it stays readable until then.
    for (const Handle<AudioSource>& h : ending_) {
        AudioSource* s = h.get();
        if (!s) continue;
        // Tested again, since other code may have renamed the object or added to it after frame()
        // chose it.
        if (plain_one_shot(s->object())) {
            s->object().set_active(false);
            spare_.push_back(h);
        } else {
            game_.destroy(&s->object());
        }
    }
    ending_.clear();
}

AudioSource* Audio::reuse_one_shot() {
    while (!spare_.empty()) {
        AudioSource* s = spare_.back().get();
        spare_.pop_back();
        if (!s) continue;
        const Object& o = s->object();
        // A spare that was switched on or altered while parked is dropped from the list but not
        // destroyed, as someone else may be using it.
        if (o.active_self() || !plain_one_shot(o)) continue;
        // The settings of a fresh source (the parked one stopped everything it played).
        s->pitch = 1.0f;
        s->loop = false;
        s->mute = false;
        s->play_on_awake = false;
        return s;
    }
    return nullptr;
}

Object* Audio::play_at_point(const AudioClip& clip, const Vec3& position, float volume) {
    AudioSource* s = reuse_one_shot();
    if (s) {
        // The object is placed before it is switched on, so it never becomes active at the
        // previous sound's position.
        s->object().set_pose(position, kIdentity);
        s->set_enabled(true);
        s->object().set_active(true);
    } else {
        Object* o = game_.create_object(kOneShotAudioName);
        o->set_position(position);
        s = o->add_component<AudioSource>();
        s->play_on_awake = false;
    }
    s->clip = &clip;
    s->volume = volume;
    s->spatial_blend = 1.0f;
    s->play();
    // The end is fixed at the start: a 2 s clip begun at real time 10 is due at 12.
    temporaries_.push_back({Handle<AudioSource>(s), game_.time().real_time + clip.length});
    return &s->object();
}

void Audio::warm_one_shots(std::size_t more) {
    // Requests add up: asking for 8 and then 4 makes room for 12. Objects that are parked, playing
    // or ending count towards it, so the second call creates just the 4 that are lacking.
    one_shot_room_ += more;
    const std::size_t room = one_shot_room_;
    std::size_t have = spare_.size() + temporaries_.size() + ending_.size();
    if (spare_.capacity() < room) spare_.reserve(room);
    if (temporaries_.capacity() < room) temporaries_.reserve(room);
    if (ending_.capacity() < room) ending_.reserve(room);
    for (; have < room; ++have) {
        Object* o = game_.create_object(kOneShotAudioName);
        auto* s = o->add_component<AudioSource>();
        s->play_on_awake = false;
        o->set_active(false);
        spare_.emplace_back(s);
    }
    // Every source a sound walks past (made now or before), and the starts and stops of two frames of
    // every one-shot sound besides those of the other sources.
    if (sources_.capacity() < sources_.size() + room) sources_.reserve(sources_.size() + room);
    if (advancing_.capacity() < sources_.capacity()) advancing_.reserve(sources_.capacity());
    const std::size_t events = events_.size() + 4 * room;
    if (events_.capacity() < events) events_.reserve(events);
}

void Audio::end_frame() {
    park_ended();
    const std::uint64_t frame = game_.time().frame;
    // Events are stored in frame order, so the old ones form a prefix. At the end of frame 10
    // those of frame 8 go and those of 9 stay. Adding 1 on the left avoids an unsigned wrap at
    // frame 0.
    auto keep = events_.begin();
    while (keep != events_.end() && keep->frame + 1 < frame) ++keep;
    events_.erase(events_.begin(), keep);
}

void Audio::scene_unloading() {
    // Only the handles are forgotten; no object is destroyed here. The warmed room returns to
    // zero, so the next level has to ask again.
    temporaries_.clear();
    ending_.clear();
    spare_.clear();
    one_shot_room_ = 0;
}

Object* play_clip_at_point(Game& game, const AudioClip* clip, const Vec3& position, float volume) {
    if (!clip) return nullptr;
    return game.system<Audio>().play_at_point(*clip, position, volume);
}

void register_audio_types() {
    register_type<AudioSource>("AudioSource");
    register_type<AudioListener>("AudioListener");
}

}  // namespace pf
