#pragma once
// Finds collider pairs that began to overlap in a physics step and tells both sides.
namespace Platform {

class Collider2D;

class TriggerWorld {
public:
    TriggerWorld();
    ~TriggerWorld();
    TriggerWorld(const TriggerWorld&) = delete;
    TriggerWorld& operator=(const TriggerWorld&) = delete;

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    // After each FixedUpdate pass.
    void Step();
};

}  // namespace Platform
