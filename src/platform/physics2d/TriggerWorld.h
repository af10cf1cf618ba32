#pragma once
// Finds collider pairs that began to overlap in a physics step and tells both sides.
//
// Only pairs with at least one moving collider (one under an enabled Rigidbody2D) and at least
// one trigger are tested, and never two colliders moved by the same body. Static colliders sit
// in a hashed grid that is re-filed only when one of them is added, removed, moved or reshaped
// (the transforms tell the world of moves, so a step never visits a collider that stayed put),
// so thousands of them cost little;
// the few moving ones are tested against the grid cells they cover and against each other.
//
// OnTriggerEnter2D goes to every component of each collider's own object, with the other
// collider, while that object is active and the collider still enabled. A step's enters are
// collected first and then delivered, so callbacks may add, remove, activate, deactivate or
// destroy colliders; the other collider handed out may already be inactive by then.
#include <cstddef>
#include <memory>

namespace Platform {

class Collider2D;
class SceneObject;

class TriggerWorld {
public:
    TriggerWorld();
    ~TriggerWorld();
    TriggerWorld(const TriggerWorld&) = delete;
    TriggerWorld& operator=(const TriggerWorld&) = delete;

    // A collider calls these as it is enabled and disabled. Removing forgets its contacts, so a
    // collider enabled again while overlapping enters again.
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    // After each FixedUpdate pass.
    void Step();
    // About `count` more static colliders than there are now will come (a pool's idle instances
    // going live): room for them is made now, so that filing them in play allocates nothing.
    void ExpectStatics(std::size_t count);

    // A Rigidbody2D on `object` started or stopped counting; the colliders below it are
    // re-examined at the next step.
    void OnBodyChanged(SceneObject& object);
    // A registered collider changed its shape or offset.
    void OnShapeChanged(Collider2D& collider);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace Platform
