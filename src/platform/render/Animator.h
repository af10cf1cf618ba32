#pragma once
// Frame animation driven by named parameters. It shows `activeFrames` while the bool parameter
// `activeWhen` is true and `idleFrames` otherwise, on the SpriteRenderer of its object; the
// float parameter `speedParameter` scales the active playback rate (a wing beating harder).
// Switching between the two sequences starts the new one at its first frame. While the bool
// parameter `variantWhen` is true, the variant sequences stand in for the two (a tired wing
// beat); each falls back to its usual one when empty, and the beat keeps its place. While the
// object heads within `poseAngle` degrees of straight up or down, the pose sequences stand in
// for all of those (a side view seen edge-on reads as a sliver), the beat again keeping its place.
// `keepUpright` mirrors the picture top to bottom while the object heads left, so a side view
// turned with its heading never flies on its back.
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Sprite.h"
#include "platform/core/Component.h"

namespace Platform {

class SpriteRenderer;

class Animator : public Component {
public:
    void Describe(Fields& fields) override;
    void Awake() override;
    void Update() override;

    // Parameters the scene does not use are kept too; an unknown one reads false or 0.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    bool IsActive() const { return active_; }
    // Into the sequence being shown.
    int FrameIndex() const { return frame_; }

    std::vector<SpriteHandle> idleFrames;    // empty: the first active frame stands still
    std::vector<SpriteHandle> activeFrames;  // empty: the idle frames go on
    float framesPerSecond = 12;
    std::string activeWhen;       // a bool parameter, e.g. "Flapping"; empty: always idle
    std::string speedParameter;   // a float parameter, e.g. "FlappingStrength"; empty: speed 1
    float minimumSpeed = 0;       // floor of that factor, so a weak beat still moves
    std::string variantWhen;      // a bool parameter, e.g. "Tired"; empty: never
    std::vector<SpriteHandle> variantIdleFrames;
    std::vector<SpriteHandle> variantActiveFrames;
    float poseAngle = 0;          // degrees either side of vertical; 0: never
    std::vector<SpriteHandle> poseIdleFrames;
    std::vector<SpriteHandle> poseActiveFrames;
    bool keepUpright = false;

private:
    template <class T>
    struct Parameter {
        std::string name;
        T value{};
    };
    const std::vector<SpriteHandle>& Idle() const;
    const std::vector<SpriteHandle>& Active() const;
    const std::vector<SpriteHandle>& Shown() const;
    void FollowHeading();

    std::vector<Parameter<bool>> bools_;
    std::vector<Parameter<float>> floats_;
    SpriteRenderer* renderer_ = nullptr;
    bool active_ = false;
    bool variant_ = false;
    bool posing_ = false;
    bool started_ = false;
    float phase_ = 0;  // frames into the sequence being shown
    int frame_ = 0;
};

}  // namespace Platform
