#pragma once
// A scene component that a pool hands out and takes back instead of creating and destroying it.

class IReusable {
public:
    virtual ~IReusable() = default;

    // Each time the pool hands the instance out, already placed and active.
    virtual void OnAllocate() = 0;
    // Each time the pool takes it back, before it leaves its parent and goes inactive.
    virtual void OnDeallocate() = 0;
};
