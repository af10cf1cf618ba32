#pragma once
// A scene component of which the scene holds one, reached through `T::Instance`:
//   class SoundManager : public Platform::Singleton<SoundManager> { ... };
// The first one created is the instance until it is destroyed, which clears `Instance` (each
// test's engine starts clean). A later one is a mistake in the scene: it logs an error and
// removes its own object, and the first stays. A derived class that extends Awake calls this
// Awake first and does its own work only when IsInstance(); one that extends OnDestroy calls
// this OnDestroy too. `Base` is the component the singleton extends, set up before the check.
#include <string>

#include "platform/base/Log.h"
#include "platform/base/TypeName.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace Platform {

template <class T, class Base = Component>
class Singleton : public Base {
public:
    static inline T* Instance = nullptr;

    void Awake() override {
        Base::Awake();
        if (Instance && Instance != this) {
            std::string line = "A second ";
            line.append(ShortTypeName<T>()).append(" on '").append(this->gameObject().name());
            line.append("' is removed; the one on '").append(Instance->gameObject().name()).append("' stays");
            Log::Error(line);
            this->gameObject().scene().Destroy(this->gameObject());
            return;
        }
        Instance = static_cast<T*>(this);
    }

    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
        Base::OnDestroy();
    }

protected:
    bool IsInstance() const { return Instance == this; }
};

}  // namespace Platform
