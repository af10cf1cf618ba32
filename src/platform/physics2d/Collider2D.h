#pragma once
// A 2D collision shape on a scene object: a circle, a box or a polygon (concave allowed), placed
// by `offset` and then by the object's world transform. While its object is active it takes part
// in trigger detection (TriggerWorld); bounds() and OverlapPoint() work at any time.
#include <cstdint>
#include <vector>

#include "platform/base/HandleTable.h"
#include "platform/base/Math.h"
#include "platform/core/Component.h"

namespace Platform {

class TriggerWorld;

class Collider2D : public Component {
public:
    enum class Shape { Circle, Box, Polygon };

    ~Collider2D() override;

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Shape shape() const { return shape_; }
    float radius() const { return radius_; }
    Vec2 size() const { return size_; }
    const std::vector<Vec2>& points() const { return points_; }
    Vec2 offset() const { return offset_; }
    bool isTrigger() const { return isTrigger_; }

    // Setters, so that the trigger world notices a changed shape without polling it.
    void SetCircle(float radius);
    void SetBox(Vec2 size);
    void SetPolygon(std::vector<Vec2> points);  // local, in order around the outline
    void SetOffset(Vec2 offset);
    void SetTrigger(bool isTrigger) { isTrigger_ = isTrigger; }

    // The world axis-aligned box around the placed shape.
    Rect bounds() const;
    // Points on the outline count as inside.
    bool OverlapPoint(Vec2 worldPoint) const;
    bool Overlaps(const Collider2D& other) const;

private:
    friend class TriggerWorld;

    // The shape in world units, rebuilt when the transform or the shape changed. Polygon and
    // box corners keep their capacity, so re-placing a moving collider does not allocate.
    struct WorldShape {
        bool valid = false;
        std::uint32_t transformVersion = 0;
        std::uint32_t shapeRevision = 0;
        Vec2 center{};  // circle
        float radius = 0;
        std::vector<Vec2> corners;  // box and polygon
        Rect bounds{};
    };
    const WorldShape& worldShape() const;
    void ShapeChanged();

    Shape shape_ = Shape::Circle;
    float radius_ = 0.5f;  // world units before scaling
    Vec2 size_{1, 1};
    std::vector<Vec2> points_;
    Vec2 offset_{};
    bool isTrigger_ = false;

    std::uint32_t shapeRevision_ = 0;
    mutable WorldShape world_;

    // Registration, kept by the trigger world: its slot there, with the slot's generation.
    TriggerWorld* registeredIn_ = nullptr;
    HandleId registration_;
};

}  // namespace Platform
