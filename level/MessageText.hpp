#pragma once
// One text of a message channel: the letters it shows and its alpha. Channels empty it, type into
// it one character at a time and fade it in and out. Message texts are plain: markup inside a
// message (a player's name, say) shows exactly as typed.
#include <string>
#include <string_view>

class MessageText {
public:
    struct Fade {
        float target = 0.0f;
        double seconds = 0.0;
        double started_at = -1.0;  // game time; < 0: never faded
    };

    void clear() { text_.clear(); }
    void append(std::string_view chars) { text_.append(chars); }
    void set_alpha(float alpha) {
        alpha_ = alpha;
        fade_ = {};
        fade_.target = alpha;
    }
    // Starts a fade from the present alpha to `target` over `seconds` of game time from `now`.
    void cross_fade(float target, double seconds, double now) {
        fade_ = {target, seconds, now};
        alpha_ = target;
    }

    const std::string& text() const { return text_; }
    // The alpha the text shows once the last fade has run.
    float alpha() const { return alpha_; }
    const Fade& last_fade() const { return fade_; }

private:
    std::string text_;
    float alpha_ = 1.0f;
    Fade fade_{};
};
