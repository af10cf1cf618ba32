#include "platform/core/Transform.h"

#include "platform/core/SceneObject.h"

namespace Platform {

Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    const float inv = 1.0f / det;
    const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine2 Affine2::FromPlacement(Vec2 position, float degrees, Vec2 scale) {
    return FromPlacement(position, DirectionOf(degrees), scale);
}

Affine2 Affine2::FromPlacement(Vec2 position, Vec2 axis, Vec2 scale) {
    return {axis.x * scale.x, axis.y * scale.x, -axis.y * scale.y, axis.x * scale.y, position.x, position.y};
}

const Transform* Transform::parentTransform() const {
    SceneObject* parent = owner_->parent();
    return parent ? &parent->transform() : nullptr;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

// A dirty transform always has dirty descendants (refreshing goes top-down), so the walk can stop
// at the first one already marked.
void Transform::MarkDirty() {
    ++version_;
    if (dirty_) return;
    dirty_ = true;
    if (observer_) observer_->OnTransformMoved(*this);
    for (SceneObject* child : owner_->children()) child->transform().MarkDirty();
}

void Transform::Refresh() const {
    if (!dirty_) return;
    // NaN never equals itself, so it is worked out each time like any new rotation.
    if (localRotation_ != axisDegrees_) {
        axis_ = DirectionOf(localRotation_);
        axisDegrees_ = localRotation_;
    }
    const Affine2 local = Affine2::FromPlacement(localPosition_.xy(), axis_, localScale_.xy());
    if (const Transform* parent = parentTransform()) {
        world_ = parent->world() * local;
        worldZ_ = parent->worldZ_ + localPosition_.z;
        worldRotation_ = parent->worldRotation_ + localRotation_;
        lossyScale_ = Scale(parent->lossyScale_, localScale_);
    } else {
        world_ = local;
        worldZ_ = localPosition_.z;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    dirty_ = false;
}

const Affine2& Transform::world() const {
    Refresh();
    return world_;
}

Vec3 Transform::position() const {
    Refresh();
    return {world_.tx, world_.ty, worldZ_};
}

float Transform::rotation() const {
    Refresh();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    Refresh();
    return lossyScale_;
}

void Transform::SetPosition(Vec3 world) {
    if (const Transform* parent = parentTransform()) {
        const Vec2 local = parent->world().Inverse().Apply(world.xy());
        parent->Refresh();
        SetLocalPosition({local, world.z - parent->worldZ_});
    } else {
        SetLocalPosition(world);
    }
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* parent = parentTransform();
    SetLocalRotation(parent ? worldDegrees - parent->rotation() : worldDegrees);
}

}  // namespace Platform
