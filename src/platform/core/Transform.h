#pragma once
// Placement of a scene object: local position, rotation (degrees about the view axis) and scale,
// composed with the parent's into a cached world placement.
#include <cstdint>

#include "platform/base/Math.h"

namespace Platform {

class SceneObject;
class Transform;

// Told when a transform's world placement may have changed since it was last read, so a cache
// (the trigger world) learns of moves instead of polling every transform.
class TransformObserver {
public:
    virtual void OnTransformMoved(Transform& transform) = 0;

protected:
    ~TransformObserver() = default;
};

// 2D affine map: scale, then rotate, then translate.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1;  // columns (a, b) and (c, d)
    float tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // Inline, as the layouts and transforms of every frame compose and invert many of these.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2 Inverse() const {
        const float det = a * d - b * c;
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        const float inv = 1.0f / det;
        const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    static Affine2 FromPlacement(Vec2 position, float degrees, Vec2 scale) {
        return FromPlacement(position, DirectionOf(degrees), scale);
    }
    // The same with the rotation given as its direction, DirectionOf(degrees).
    static Affine2 FromPlacement(Vec2 position, Vec2 axis, Vec2 scale) {
        return {axis.x * scale.x, axis.y * scale.x, -axis.y * scale.y, axis.x * scale.y, position.x, position.y};
    }
};

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec3 s);

    Vec3 position() const {
        Refresh();
        return {world_.tx, world_.ty, worldZ_};
    }
    float rotation() const {
        Refresh();
        return worldRotation_;
    }
    Vec3 lossyScale() const {
        Refresh();
        return lossyScale_;
    }
    void SetPosition(Vec3 world);
    void SetRotation(float worldDegrees);

    Vec2 right() const { return DirectionOf(rotation()); }
    Vec2 up() const { return DirectionOf(rotation() + 90.0f); }
    Vec2 TransformPoint(Vec2 local) const { return world().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return this->world().Inverse().Apply(world); }
    const Affine2& world() const {
        Refresh();
        return world_;
    }

    // Changes whenever the world placement may have changed; lets caches (colliders) notice.
    std::uint32_t version() const { return version_; }

    SceneObject& owner() const { return *owner_; }
    // One observer at most; it hears of the first change after each read of the world placement.
    // `key` is the observer's own: what it needs to find its records of this transform.
    void SetObserver(TransformObserver* observer, std::uint32_t key = 0) {
        observer_ = observer;
        observerKey_ = key;
    }
    TransformObserver* observer() const { return observer_; }
    std::uint32_t observerKey() const { return observerKey_; }

private:
    friend class SceneObject;
    void MarkDirty();
    void Refresh() const {
        if (dirty_) Recompute();
    }
    void Recompute() const;
    const Transform* parentTransform() const;

    SceneObject* owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};

    mutable bool dirty_ = true;
    // The direction of the rotation the world placement was last worked out with: most
    // transforms move without turning, and the sine and cosine are the costly part.
    mutable float axisDegrees_ = 0;
    mutable Vec2 axis_{1, 0};
    mutable Affine2 world_{};
    mutable float worldZ_ = 0;
    mutable float worldRotation_ = 0;
    mutable Vec3 lossyScale_{1, 1, 1};
    std::uint32_t version_ = 0;
    TransformObserver* observer_ = nullptr;
    std::uint32_t observerKey_ = 0;
};

}  // namespace Platform
