/*
 * Computes world placement lazily from local values and the parent chain. Setters store a local
 * value and mark the subtree dirty; the next world read recomputes this transform, refreshing its
 * ancestors first. The world setters convert their argument into the parent's space and then go
 * through the local setters, so there is one path for invalidation.
 */
#include "platform/core/Transform.h"

#include "platform/core/SceneObject.h"

namespace Platform {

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
    // Counted even when already dirty, so a cache comparing versions also notices a second change
    // between two reads.
    ++version_;
    if (dirty_) return;
    dirty_ = true;
    if (observer_) observer_->OnTransformMoved(*this);
    for (SceneObject* child : owner_->children()) child->transform().MarkDirty();
}

void Transform::Recompute() const {
    // NaN never equals itself, so it is worked out each time like any new rotation.
    if (localRotation_ != axisDegrees_) {
        axis_ = DirectionOf(localRotation_);
        axisDegrees_ = localRotation_;
    }
    const Affine2 local = Affine2::FromPlacement(localPosition_.xy(), axis_, localScale_.xy());
    if (const Transform* parent = parentTransform()) {
        // parent->world() refreshes the parent, which is why the lines below may read its cached
        // fields directly.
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

void Transform::SetPosition(Vec3 world) {
    if (const Transform* parent = parentTransform()) {
        // With an unrotated parent at (10, 0) scaled by 2, world (14, 0) becomes local (2, 0). A
        // parent with a zero scale has an all-zero inverse, so the local point becomes (0, 0).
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
