#pragma once
// Video players: a clip by name with its length from the video table content/video/clips.json
//   { "clips": [ { "name": "NewsReport1", "length": 12.5 }, ... ] }
// A playing player advances in game time (it holds while the game is paused by the time scale) in the
// Video system's frame; at the end it loops or stops. The viewer shows the clip on the renderer of the
// player's object.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game.hpp"

namespace pf {

struct VideoClip {
    std::string name;
    double length = 0.0;  // seconds, > 0
};

// As the audio clip table: a fault fails the whole table with a message naming file, clip and field.
bool load_video_table(const std::filesystem::path& file, std::string* error = nullptr);
bool load_video_table_from(const std::filesystem::path& source_root, std::string* error = nullptr);
const VideoClip* define_video_clip(std::string_view name, double length);
const VideoClip* find_video_clip(std::string_view name);  // unknown: logged once, null

class VideoPlayer : public Component {
public:
    static void describe(TypeBuilder<VideoPlayer>& t);  // content-data fields (video_fields.cpp)
    bool looping = false;
    bool play_on_awake = true;  // plays each time it is enabled (also at creation)
    float playback_speed = 1.0f;

    // Links a clip by name (unknown: logged, no clip). Changing the clip stops the player.
    bool set_clip(std::string_view name);
    const VideoClip* clip() const { return clip_; }
    const std::string& clip_name() const;
    double length() const { return clip_ ? clip_->length : 0.0; }

    void play();   // resumes from a pause, else from the current time (the start after a stop)
    void pause();
    void stop();   // back to the start
    bool is_playing() const { return playing_; }
    bool is_paused() const { return paused_; }
    double time() const { return time_; }
    void set_time(double t);  // clamped into 0..length

    void on_create() override;
    void on_enable() override;
    void on_disable() override;

    // ---- used by the Video system
    void advance(double dt);

private:
    void join();
    bool joined_ = false;
    const VideoClip* clip_ = nullptr;
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0.0;
};

class Video : public System {
public:
    explicit Video(Game& game) : game_(game) {}
    void frame(double dt) override;
    void add(VideoPlayer& p);

private:
    Game& game_;
    std::vector<Handle<VideoPlayer>> players_;
};

void register_video_types();

}  // namespace pf
