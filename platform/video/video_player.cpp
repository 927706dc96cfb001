/*
 * Keeps a process-wide table of video clips and runs the playback clock of the players that use
 * them. Players hold plain pointers into the table, whose entries are updated in place and not
 * removed here. A player joins the Video system once, and that system then advances it each frame
 * while it is active and enabled. Playing and paused are never both set; stopping clears both and
 * goes back to time zero.
 */
#include "platform/video/video_player.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/fields/clip_table.hpp"
#include "platform/core/types.hpp"

namespace pf {

namespace {

std::map<std::string, std::unique_ptr<VideoClip>, std::less<>>& table() {
    static std::map<std::string, std::unique_ptr<VideoClip>, std::less<>> t;
    return t;
}

const std::string kNoClip;

}  // namespace

const VideoClip* define_video_clip(std::string_view name, double length) {
    if (name.empty() || !std::isfinite(length) || length <= 0.0) {
        log_error("Bad video clip \"" + std::string(name) + "\": needs a name and a positive length");
        return nullptr;
    }
    auto& t = table();
    auto it = t.find(name);
    // A name defined again reuses its entry, so players already linked to it see the new length.
    if (it == t.end()) it = t.emplace(std::string(name), std::make_unique<VideoClip>()).first;
    it->second->name = std::string(name);
    it->second->length = length;
    return it->second.get();
}

const VideoClip* find_video_clip(std::string_view name) {
    auto& t = table();
    if (auto it = t.find(name); it != t.end()) return it->second.get();
    log_once("video:" + std::string(name), "Unknown video clip \"" + std::string(name) + "\"");
    return nullptr;
}

bool load_video_table(const std::filesystem::path& file, std::string* error) {
    // Entries are collected first and defined only once the whole file has been read, so a bad
    // file changes nothing in the table.
    std::vector<VideoClip> parsed;
    bool ok = read_clip_table(file, "video table", {},
                              [&](const ClipTableEntry& e, std::string&) {
                                  VideoClip c;
                                  c.name = e.name;
                                  c.length = e.length;
                                  parsed.push_back(std::move(c));
                                  return true;
                              },
                              error);
    if (!ok) return false;
    for (const VideoClip& c : parsed) define_video_clip(c.name, c.length);
    return true;
}

bool load_video_table_from(const std::filesystem::path& source_root, std::string* error) {
    return load_video_table(source_root / "content" / "video" / "clips.json", error);
}

// ---------------------------------------------------------------- VideoPlayer

void VideoPlayer::join() {
    // Both on_create and play() come here; the flag keeps the player from being listed, and so
    // advanced, twice.
    if (joined_) return;
    joined_ = true;
    game().system<Video>().add(*this);
}

bool VideoPlayer::set_clip(std::string_view name) {
    // Stops even if the name turns out to be unknown; the player is then left without a clip and
    // play() does nothing.
    stop();
    clip_ = find_video_clip(name);
    return clip_ != nullptr;
}

const std::string& VideoPlayer::clip_name() const { return clip_ ? clip_->name : kNoClip; }

void VideoPlayer::play() {
    if (!clip_) return;
    join();
    playing_ = true;
    paused_ = false;
}

void VideoPlayer::pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void VideoPlayer::stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
}

// Without a clip the length is 0, so the time is 0 too; NaN and infinities also give 0.
void VideoPlayer::set_time(double t) { time_ = std::clamp(std::isfinite(t) ? t : 0.0, 0.0, length()); }

void VideoPlayer::on_create() { join(); }

void VideoPlayer::on_enable() {
    if (play_on_awake && clip_) {
        time_ = 0.0;
        play();
    }
}

void VideoPlayer::on_disable() { stop(); }

void VideoPlayer::advance(double dt) {
    if (!playing_ || !clip_) return;
    time_ += dt * static_cast<double>(std::max(0.0f, playback_speed));
    if (time_ >= clip_->length) {
        if (looping) {
            // With a 12.5 s clip, 12.4 + 0.2 gives 12.6 and wraps to 0.1; fmod also copes with a
            // step longer than the clip.
            time_ = std::fmod(time_, clip_->length);
        } else {
            time_ = 0.0;
            playing_ = false;
        }
    }
}

void Video::add(VideoPlayer& p) { players_.emplace_back(&p); }

void Video::frame(double dt) {
    // Drops the handles of destroyed players, which do not leave the list by themselves.
    std::erase_if(players_, [](const Handle<VideoPlayer>& h) { return !h; });
    for (const auto& h : players_)
        if (VideoPlayer* p = h.get(); p && p->active_and_enabled()) p->advance(dt);
}

void register_video_types() { register_type<VideoPlayer>("VideoPlayer"); }

}  // namespace pf
