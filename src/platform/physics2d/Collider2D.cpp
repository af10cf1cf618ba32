/*
 * Places a circle, box or polygon in the world and answers point and overlap queries on it. Every
 * query goes through worldShape(), which rebuilds a cached copy only when the transform's version
 * or the shape's revision has moved on. Changes to the geometry must therefore end in
 * ShapeChanged(), which bumps the revision and tells the trigger world if the collider is
 * registered there. Enabling registers it, while disabling, destroying and the destructor each
 * remove it if it is still registered.
 */
#include "platform/physics2d/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Fields.h"
#include "platform/core/Scene.h"
#include "platform/physics2d/TriggerWorld.h"

namespace Platform {
namespace {

using Outline = std::vector<Vec2>;

// Needs at least one corner, since the box starts from the first; worldShape() checks for that.
Rect BoundsOf(const Outline& corners) {
    Rect box{corners[0], corners[0]};
    for (const Vec2 p : corners) {
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    return box;
}

// p lies on the segment ab, exactly: the outline counts as inside.
bool IsOnSegment(Vec2 p, Vec2 a, Vec2 b) {
    // A zero cross product only puts p on the endless line through a and b; the range tests keep
    // it between the two ends.
    return Cross(b - a, p - a) == 0 && p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) &&
           p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y);
}

// Even-odd rule, so concave outlines work; points on the outline are not decided here.
bool IsInsideOutline(Vec2 p, const Outline& outline) {
    bool inside = false;
    // j trails i by one and starts at the last corner, so the closing edge is tested too.
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Vec2 a = outline[j], b = outline[i];
        // An edge counts only if exactly one end is above p.y. That skips horizontal edges, which
        // would divide by zero, and counts a corner shared by two edges consistently. In a square
        // from (0, 0) to (2, 2), the point (1, 1) has only the right edge beyond it: one flip, so
        // inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y)) inside = !inside;
    }
    return inside;
}

bool ContainsPoint(const Outline& outline, Vec2 p) {
    if (outline.empty()) return false;
    // The outline goes first because the even-odd test may answer either way for a point exactly
    // on it.
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
        if (IsOnSegment(p, outline[j], outline[i])) return true;
    return IsInsideOutline(p, outline);
}

float SqrDistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float lengthSq = ab.SqrLength();
    // Clamping picks the nearer end when the foot of the perpendicular falls outside the segment;
    // a zero-length edge is treated as the point a.
    const float t = lengthSq > 0 ? Clamp01(Dot(p - a, ab) / lengthSq) : 0.0f;
    return (a + ab * t - p).SqrLength();
}

int Side(float cross) { return (cross > 0) - (cross < 0); }

// Touching and collinear overlap count as crossing.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const int s1 = Side(Cross(d - c, a - c)), s2 = Side(Cross(d - c, b - c));
    const int s3 = Side(Cross(b - a, c - a)), s4 = Side(Cross(b - a, d - a));
    // Each segment's ends lie strictly on opposite sides of the other. The touching cases, where
    // some side is zero, are left to the next line.
    if (s1 * s2 < 0 && s3 * s4 < 0) return true;
    return (s1 == 0 && IsOnSegment(a, c, d)) || (s2 == 0 && IsOnSegment(b, c, d)) ||
           (s3 == 0 && IsOnSegment(c, a, b)) || (s4 == 0 && IsOnSegment(d, a, b));
}

bool CircleTouchesOutline(Vec2 center, float radius, const Outline& outline) {
    if (outline.empty()) return false;
    // Needed for a circle well inside a large outline, whose edges may all be further away than
    // the radius.
    if (IsInsideOutline(center, outline)) return true;
    const float radiusSq = radius * radius;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
        if (SqrDistanceToSegment(center, outline[j], outline[i]) <= radiusSq) return true;
    return false;
}

// Two simple outlines overlap when their edges cross or one holds the other entirely.
bool OutlinesOverlap(const Outline& a, const Outline& b) {
    if (a.empty() || b.empty()) return false;
    for (std::size_t i = 0, j = a.size() - 1; i < a.size(); j = i++)
        for (std::size_t k = 0, l = b.size() - 1; k < b.size(); l = k++)
            if (SegmentsCross(a[j], a[i], b[l], b[k])) return true;
    // With no edges crossing, an outline is wholly inside or wholly outside the other, so one
    // corner of each is enough to test.
    return IsInsideOutline(a[0], b) || IsInsideOutline(b[0], a);
}

}  // namespace

Collider2D::~Collider2D() {
    // Without this the trigger world could be left pointing at a destroyed collider.
    if (registeredIn_) registeredIn_->Remove(*this);
}

void Collider2D::Describe(Fields& fields) {
    fields.Enum("shape", shape_, {{"Circle", Shape::Circle}, {"Box", Shape::Box}, {"Polygon", Shape::Polygon}});
    fields.Field("offset", offset_);
    fields.Field("isTrigger", isTrigger_);
    fields.Field("radius", radius_, FieldRule::NonNegative);
    fields.Field("size", size_);
    fields.Field("points", points_);
    // The fields are handed over directly, not through the setters, so the cached shape is marked
    // stale here.
    ShapeChanged();
}

void Collider2D::OnEnable() { gameObject().scene().triggers().Add(*this); }

void Collider2D::OnDisable() {
    if (registeredIn_) registeredIn_->Remove(*this);
}

void Collider2D::OnDestroy() {
    if (registeredIn_) registeredIn_->Remove(*this);
}

void Collider2D::SetCircle(float radius) {
    shape_ = Shape::Circle;
    radius_ = radius;
    ShapeChanged();
}

void Collider2D::SetBox(Vec2 size) {
    shape_ = Shape::Box;
    size_ = size;
    ShapeChanged();
}

void Collider2D::SetPolygon(std::vector<Vec2> points) {
    shape_ = Shape::Polygon;
    points_ = std::move(points);
    ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    ++shapeRevision_;
    if (registeredIn_) registeredIn_->OnShapeChanged(*this);
}

const Collider2D::WorldShape& Collider2D::worldShape() const {
    const Transform& placement = gameObject().transform();
    const std::uint32_t version = placement.version();
    // Both numbers must match: the version covers a moved object, the revision a changed shape.
    if (world_.valid && world_.transformVersion == version && world_.shapeRevision == shapeRevision_) return world_;

    const Affine2& toWorld = placement.world();
    world_.corners.clear();
    if (shape_ == Shape::Circle) {
        const Vec3 scale = placement.lossyScale();
        world_.center = toWorld.Apply(offset_);
        // A circle stays a circle under uneven scale and takes the larger factor: radius 0.5 at
        // scale (2, -3) becomes 1.5.
        world_.radius = std::abs(radius_) * std::max(std::abs(scale.x), std::abs(scale.y));
        const Vec2 reach{world_.radius, world_.radius};
        world_.bounds = {world_.center - reach, world_.center + reach};
    } else {
        if (shape_ == Shape::Box) {
            // A negative size gives the same box as its positive counterpart.
            const Vec2 half{std::abs(size_.x) * 0.5f, std::abs(size_.y) * 0.5f};
            // The corners go around the outline in order, because the edge tests join neighbours
            // in the list.
            for (const Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, half, Vec2{-half.x, half.y}})
                world_.corners.push_back(toWorld.Apply(offset_ + corner));
        } else {
            for (const Vec2 p : points_) world_.corners.push_back(toWorld.Apply(offset_ + p));
        }
        // A polygon without points gets an empty box at its offset, and the outline tests then
        // report no overlap for it.
        if (world_.corners.empty()) {
            const Vec2 at = toWorld.Apply(offset_);
            world_.bounds = {at, at};
        } else {
            world_.bounds = BoundsOf(world_.corners);
        }
    }
    world_.valid = true;
    world_.transformVersion = version;
    world_.shapeRevision = shapeRevision_;
    return world_;
}

Rect Collider2D::bounds() const { return worldShape().bounds; }

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    const WorldShape& mine = worldShape();
    if (shape_ == Shape::Circle) return (worldPoint - mine.center).SqrLength() <= mine.radius * mine.radius;
    return ContainsPoint(mine.corners, worldPoint);
}

bool Collider2D::Overlaps(const Collider2D& other) const {
    const WorldShape& a = worldShape();
    const WorldShape& b = other.worldShape();
    // The cheap box test rules out distant pairs before any edges are compared.
    if (!a.bounds.Overlaps(b.bounds)) return false;
    const bool aIsCircle = shape_ == Shape::Circle, bIsCircle = other.shape_ == Shape::Circle;
    if (aIsCircle && bIsCircle) {
        const float reach = a.radius + b.radius;
        // Squared lengths avoid a square root, and circles that just touch count: radii 1 and 2
        // overlap up to a squared distance of 9.
        return (a.center - b.center).SqrLength() <= reach * reach;
    }
    if (aIsCircle) return CircleTouchesOutline(a.center, a.radius, b.corners);
    if (bIsCircle) return CircleTouchesOutline(b.center, b.radius, a.corners);
    return OutlinesOverlap(a.corners, b.corners);
}

}  // namespace Platform
