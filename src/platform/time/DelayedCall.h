#pragma once
// A component's own member function, stored without allocation for a delayed call. `call` does
// nothing once the component is destroyed.
namespace Platform {

class Component;

struct DelayedMethod {
    alignas(void*) unsigned char storage[2 * sizeof(void*)] = {};
    void (*call)(Component& target, const DelayedMethod& self) = nullptr;
};

}  // namespace Platform
