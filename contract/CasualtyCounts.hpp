#pragma once
// What a person's or an animal's death adds to the level's counts. The level state implements it, so
// the people (who may not reach the level code) can count their own deaths.

namespace contract {

struct Casualty {
    int civilians = 0;   // civilian casualties
    int soldiers = 0;    // military casualties
    int livestock = 0;   // farm animals
    int points = 0;      // promotion points
    bool update_stats = false;  // refresh the head-up display now
};

class CasualtyCounts {
public:
    virtual ~CasualtyCounts() = default;
    virtual void count_casualty(const Casualty& c) = 0;
};

}  // namespace contract
