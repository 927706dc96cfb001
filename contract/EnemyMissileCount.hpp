#pragma once
// An enemy missile's launch adds to the level's count of missiles fired at the player, without a
// statistics pass (the next one shows it). The level state implements it, so the world's missiles
// (which may not reach the level code) can count themselves.

namespace contract {

class EnemyMissileCount {
public:
    virtual ~EnemyMissileCount() = default;
    virtual void count_enemy_missile() = 0;
};

}  // namespace contract
