#pragma once
// A pool of scene components of type T, reused first in, first out. An idle instance is
// inactive and sits under `poolRoot`; a new one is built from the template only when no idle
// one is left, so the pool grows to the most instances ever live at once and never shrinks by
// itself. A pool may also set instances aside at load (Reserve): they are not idle, but growth
// takes them before it builds anything in play. Derived pools supply the template and, when they extend Awake, call this one first.
#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/Math.h"
#include "platform/base/TypeName.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Scene.h"
#include "platform/data/Template.h"
#include "world/IReusable.h"

template <class T>
class GarbageCollectionPool : public Platform::Component {
    static_assert(std::is_base_of_v<Platform::Component, T> && std::is_base_of_v<IReusable, T>,
                  "a pool holds scene components that can be reused");

public:
    void Describe(Platform::Fields& fields) override { fields.Reference("poolRoot", poolRoot); }

    // Without a designer-set root the pool makes its own under its object.
    void Awake() override {
        if (poolRoot) return;
        std::string name(Platform::ShortTypeName<T>());
        name += "PoolRoot";
        poolRoot = &gameObject().scene().CreateObject(std::move(name), &gameObject());
    }

    // Builds `count` idle instances ahead of need.
    void Preload(int count) {
        for (int i = 0; i < count; ++i) {
            const Platform::Template* source = Prefab();
            if (!source) {
                ReportBrokenTemplate();
                continue;
            }
            Platform::SceneObject& object = Platform::Instantiate(gameObject().scene(), *source, poolRoot);
            object.SetActive(false);
            if (T* item = object.GetComponent<T>()) {
                PushBack(item);
            } else {
                ReportBrokenTemplate();
                gameObject().scene().Destroy(object);
            }
        }
    }

    // Builds `count` more instances that growth takes, in the order built, before it instantiates.
    void Reserve(int count) {
        const Platform::Template* source = Prefab();
        if (!source) return;  // growth reports it when it happens
        // The queue gets room for them too: returning them later must not grow it.
        const auto more = static_cast<std::size_t>(std::max(count, 0));
        reserve_.reserve(reserve_.size() + more);
        queue_.reserve(queue_.capacity() + more);
        for (int i = 0; i < count; ++i) {
            Platform::SceneObject& object = Platform::Instantiate(gameObject().scene(), *source, poolRoot);
            object.SetActive(false);
            T* item = object.GetComponent<T>();
            if (!item) {
                gameObject().scene().Destroy(object);
                return;
            }
            reserve_.push_back(item);
        }
    }

    // The least recently returned idle instance, or a new one, placed in the world at `position`
    // and `rotation` (degrees) under `parent`. None when the template lacks a T.
    T* Allocate(Platform::Vec3 position, float rotation, Platform::SceneObject* parent) {
        T* item = nullptr;
        if (!IsQueueEmpty()) {
            item = PopFront();
            item->gameObject().SetActive(true);
        } else if (reserveNext_ < reserve_.size()) {
            item = reserve_[reserveNext_++];
            item->gameObject().SetActive(true);
        } else {
            const Platform::Template* source = Prefab();
            if (!source) {
                ReportBrokenTemplate();
                return nullptr;
            }
            Platform::SceneObject& object = Platform::Instantiate(gameObject().scene(), *source, nullptr);
            item = object.GetComponent<T>();
            if (!item) {
                ReportBrokenTemplate();
                gameObject().scene().Destroy(object);
                return nullptr;
            }
        }
        Platform::SceneObject& object = item->gameObject();
        object.SetParent(parent, true);
        object.transform().SetPosition(position);
        object.transform().SetRotation(rotation);
        item->OnAllocate();
        return item;
    }

    // Each instance goes back once; the pool cannot tell a second return of the same one.
    void Deallocate(T* component) {
        if (!component || component->IsDestroyed()) return;
        component->OnDeallocate();
        Platform::SceneObject& object = component->gameObject();
        object.SetParent(poolRoot, true);
        PushBack(component);
        object.SetActive(false);
    }

    // Destroys every idle instance, and what is left of the reserve.
    void Collect() {
        while (!IsQueueEmpty()) gameObject().scene().Destroy(PopFront()->gameObject());
        for (; reserveNext_ < reserve_.size(); ++reserveNext_) gameObject().scene().Destroy(reserve_[reserveNext_]->gameObject());
    }

    std::size_t IdleCount() const { return queue_.size() - head_; }

    Platform::SceneObject* poolRoot = nullptr;  // parent of the idle instances

protected:
    // What new instances are built from; none here, each derived pool names its own.
    virtual const Platform::Template* Prefab() const { return nullptr; }

private:
    void ReportBrokenTemplate() const {
        std::string line = "Prefab must have a component of type ";
        line += Platform::FullTypeName<T>();
        Platform::Log::Error(line);
    }

    // A queue over one vector: the live part is [head_, size). Dead slots at the front are
    // reclaimed before the vector would grow, so a pool that has reached its size stops
    // allocating for good.
    bool IsQueueEmpty() const { return head_ == queue_.size(); }
    T* PopFront() {
        T* item = queue_[head_++];
        if (IsQueueEmpty()) {
            queue_.clear();
            head_ = 0;
        }
        return item;
    }
    void PushBack(T* item) {
        if (head_ > 0 && queue_.size() == queue_.capacity()) {
            queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
        queue_.push_back(item);
    }

    std::vector<T*> queue_;
    std::size_t head_ = 0;
    std::vector<T*> reserve_;     // built at load, taken from reserveNext_ on
    std::size_t reserveNext_ = 0;
};
