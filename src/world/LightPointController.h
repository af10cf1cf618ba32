#pragma once
// A light point in the world. It notices the flying crow passing through its trigger area and
// hands itself to the light point pool, which turns it into the crow's gain.
#include "platform/core/Component.h"
#include "world/IReusable.h"

namespace Quillfen::GameLogic {

class LightPointController : public Platform::Component, public IReusable {
public:
    void OnAllocate() override {}
    void OnDeallocate() override {}

    // Only a crow that is flying takes the point; anything else passes through it.
    void OnTriggerEnter2D(Platform::Collider2D& other) override;
};

}  // namespace Quillfen::GameLogic
