/*
 * Gathers the tagged mountains and labels under two roots in Start, then sets what they show from
 * the progress that DataManager holds. The full refresh needs filled lists, and the unlock effects
 * are prepared after it because they depend on the status it has just given each mountain.
 * Lighting a mountain later writes to DataManager first, touches just the matching mountain and
 * label, reveals the effect and raises MountainLit. The index lookups read the two lists, so they
 * find nothing before Start; MountainIndices and CheckScene walk the roots themselves and can run
 * earlier.
 */
#include "world/MountainManager.h"

#include <map>

#include "platform/base/InlineText.h"
#include "platform/base/Log.h"
#include "platform/core/Fields.h"
#include "platform/core/Scene.h"
#include "platform/data/Template.h"
#include "progress/DataManager.h"
#include "world/MountainController.h"
#include "world/MountainInfo.h"

using Quillfen::GameLogic::DataManager;
using Quillfen::GameLogic::MountainController;
using Quillfen::UI::MountainInfo;

namespace {

// A null object and an object without the component give the same null, so callers need a single
// test.
MountainController* ControllerOf(Platform::SceneObject* object) {
    return object ? object->GetComponent<MountainController>() : nullptr;
}
MountainInfo* LabelOf(Platform::SceneObject* object) { return object ? object->GetComponent<MountainInfo>() : nullptr; }

}  // namespace

void MountainManager::Describe(Platform::Fields& fields) {
    fields.Reference("mountainRoot", mountainRoot);
    fields.Reference("mountainInfoRoot", mountainInfoRoot);
    fields.TemplateReference("mountainUnlockEffect", mountainUnlockEffect);
}

void MountainManager::Start() {
    PopulateMountainList(mountainRoot, "Mountain", mountainList);
    PopulateMountainList(mountainInfoRoot, "MountainInfo", mountainInfoList);
    UpdateMountainStatus();
    PrepareUnlockEffects();
}

// Made now and hidden, one for each mountain still unlit: lighting one in flight builds nothing.
void MountainManager::PrepareUnlockEffects() {
    // LightMountain makes the same test, so without a template mountains still light, just with no
    // burst.
    if (!mountainUnlockEffect) return;
    for (Platform::SceneObject* object : mountainList) {
        MountainController* mountain = ControllerOf(object);
        if (!mountain || mountain->IsActive()) continue;
        Platform::SceneObject& effect = Platform::Instantiate(gameObject().scene(), *mountainUnlockEffect);
        // Hidden as soon as it is made, so that its Start, which plays the particles and begins
        // the countdown to its removal, waits until LightMountain shows it.
        effect.SetActive(false);
        preparedUnlockEffects.emplace_back(mountain, &effect);
    }
}

// The mountain's prepared effect, hidden, or a new one (a mountain lit a second time).
Platform::SceneObject& MountainManager::TakeUnlockEffect(const MountainController& mountain) {
    for (auto prepared = preparedUnlockEffects.begin(); prepared != preparedUnlockEffects.end(); ++prepared) {
        if (prepared->first != &mountain) continue;
        // The reference is bound before the erase: erasing invalidates the iterator but leaves the
        // scene object itself alone.
        Platform::SceneObject& effect = *prepared->second;
        preparedUnlockEffects.erase(prepared);  // it removes itself once played
        return effect;
    }
    // Dereferences the template untested, so a caller must first check that mountainUnlockEffect
    // is set, as LightMountain does.
    return Platform::Instantiate(gameObject().scene(), *mountainUnlockEffect);
}

// Looks at direct children only and keeps their order, which is the order that "first match" means
// in the lookups. It appends without clearing, so filling the same list twice would hold each
// object twice. A null root leaves the list as it was.
void MountainManager::PopulateMountainList(Platform::SceneObject* root, const char* goTag,
                                           std::vector<Platform::SceneObject*>& list) {
    if (!root) return;
    for (Platform::SceneObject* child : root->children())
        if (child->CompareTag(goTag)) list.push_back(child);
}

void MountainManager::UpdateMountainStatus() {
    // The lit map and the light count are read once, so that all labels and mountains in this pass
    // are set from the same progress.
    const Quillfen::GameLogic::StatusMap lit = DataManager::GetMountainLightStatus();
    const int held = DataManager::GetUserLightCount();
    for (Platform::SceneObject* object : mountainInfoList) {
        // Undoes HideMountainInfo; an object without a MountainInfo is shown again too.
        object->SetActive(true);
        MountainInfo* label = LabelOf(object);
        if (!label) continue;
        if (lit.Get(label->GetMountainIndex())) {
            label->ShowLit();
        } else {
            const MountainController* mountain = GetMountainByIndex(label->GetMountainIndex());
            label->ShowLightNeeded(held, mountain ? mountain->GetLightNeeded() : 0);
        }
    }
    for (Platform::SceneObject* object : mountainList) {
        MountainController* mountain = ControllerOf(object);
        if (!mountain) continue;
        const bool isLit = lit.Get(mountain->GetMountainIndex());
        mountain->SetStatus(isLit);
        if (isLit) {
            mountain->HideLightCircle();
            mountain->ShowLightParticle();
            mountain->TurnOnMountainLight(0);
        } else {
            mountain->TurnOffMountainLight(0);
            // Holding exactly the need is enough: with a need of 5, the circle is hidden at 4
            // lights held and shown at 5.
            if (held < mountain->GetLightNeeded())
                mountain->HideLightCircle();
            else
                mountain->ShowLightCircle();
            mountain->HideLightParticle();
        }
    }
}

// Only ever moves a mountain to lit. It does not stop at the first match, and it leaves the
// mountain light itself to LightMountain, which turns it on afterwards.
void MountainManager::UpdateMountainStatus(int mountainIndex) {
    for (Platform::SceneObject* object : mountainList) {
        MountainController* mountain = ControllerOf(object);
        if (!mountain || mountain->GetMountainIndex() != mountainIndex) continue;
        mountain->SetStatus(true);
        mountain->ShowLightParticle();
        mountain->HideLightCircle();
    }
}

// Other labels are not touched, so they keep the count they last showed until the next full
// UpdateMountainStatus.
void MountainManager::UpdateMountainInfo(int mountainIndex) {
    for (Platform::SceneObject* object : mountainInfoList)
        if (MountainInfo* label = LabelOf(object); label && label->GetMountainIndex() == mountainIndex)
            label->ShowLit();
}

void MountainManager::LightMountain(int mountainIndex) {
    // Saved before anything is shown or announced, so a MountainLit listener that reads the
    // progress already finds this mountain lit.
    DataManager::UpdateMountainLightStatus(mountainIndex, true);
    UpdateMountainStatus(mountainIndex);
    UpdateMountainInfo(mountainIndex);
    if (MountainController* mountain = GetMountainByIndex(mountainIndex)) {
        if (mountainUnlockEffect) {
            Platform::SceneObject& effect = TakeUnlockEffect(*mountain);
            // Parented and moved to the light circle before it is shown, because UnlockEffect
            // emits its particles from wherever the object stands when it starts. A mountain
            // without a circle leaves the effect where the parenting put it.
            effect.SetParent(&mountain->gameObject(), true);
            if (Platform::SceneObject* circle = mountain->GetLightCirclePosition())
                effect.transform().SetPosition(circle->transform().position());
            effect.SetActive(true);
        }
        mountain->TurnOnMountainLight(1);
    }
    MountainLit.Invoke(mountainIndex);
}

// Fills a local list because mountainList is empty until Start, and filling that one here would
// make Start add every mountain again.
std::vector<int> MountainManager::MountainIndices() const {
    std::vector<Platform::SceneObject*> listed;
    PopulateMountainList(mountainRoot, "Mountain", listed);
    std::vector<int> indices;
    for (Platform::SceneObject* object : listed)
        if (const MountainController* mountain = ControllerOf(object)) indices.push_back(mountain->GetMountainIndex());
    return indices;
}

// The list size counts every tagged child, including one that has no MountainController.
bool MountainManager::IsAllMountainLighted() const {
    return DataManager::GetMountainLightStatus().Count() == mountainList.size();
}

// Asks the mountains themselves, not the saved map. The order is that of the children under the
// root, so the result need not have the lowest index.
MountainController* MountainManager::GetNextMountain() const {
    for (Platform::SceneObject* object : mountainList)
        if (MountainController* mountain = ControllerOf(object); mountain && !mountain->IsActive()) return mountain;
    return nullptr;
}

std::pair<int, std::string> MountainManager::GetNextMountainInfo() const {
    const MountainController* next = GetNextMountain();
    const int need = next ? next->GetLightNeeded() : -1;
    const int index = next ? next->GetMountainIndex() : -1;
    // The name comes from the label with the same index. If there is none, the need is still
    // returned with an empty name: a mountain that needs 5 gives (5, "").
    for (Platform::SceneObject* object : mountainInfoList)
        if (const MountainInfo* label = LabelOf(object); label && label->GetMountainIndex() == index)
            return {need, label->GetMountainName()};
    return {need, std::string()};
}

Platform::Vec3 MountainManager::GetDeparturePoint() const {
    const int current = DataManager::GetCurrentMountain();
    Platform::Log::Info(Platform::InlineText() << "Current Mountain = " << current);
    const MountainController* mountain = GetMountainByIndex(current);
    // The zero vector is left for the case where even the fallback in GetMountainByIndex yields no
    // mountain.
    return mountain ? mountain->GetDeparturePoint() : Platform::Vec3{};
}

// The strict lookup: an unknown index gives nullptr, with no fallback. Position, dock and light
// queries use it so that they never answer for a different mountain.
MountainController* MountainManager::FindMountain(int mountainIndex) const {
    for (Platform::SceneObject* object : mountainList)
        if (MountainController* mountain = ControllerOf(object); mountain && mountain->GetMountainIndex() == mountainIndex)
            return mountain;
    return nullptr;
}

// Falls back to the front of the list, which gives flights a departure point even when the current
// index matches no mountain: with indices 1, 2 and 3 listed in that order, asking for 9 returns
// mountain 1. The result is null only if the list is empty or its front object has no controller,
// so callers still test it.
MountainController* MountainManager::GetMountainByIndex(int theIndex) const {
    if (MountainController* found = FindMountain(theIndex)) return found;
    return mountainList.empty() ? nullptr : ControllerOf(mountainList.front());
}

MountainInfo* MountainManager::GetMountainInfo(int mountainIndex) const {
    for (Platform::SceneObject* object : mountainInfoList)
        if (MountainInfo* label = LabelOf(object); label && label->GetMountainIndex() == mountainIndex) return label;
    return nullptr;
}

Platform::Vec3 MountainManager::GetMountainPosition(int mountainIndex) const {
    const MountainController* mountain = FindMountain(mountainIndex);
    return mountain ? mountain->transform().position() : Platform::Vec3{};
}

Platform::Vec3 MountainManager::GetMountainDockPosition(int mountainIndex) const {
    const MountainController* mountain = FindMountain(mountainIndex);
    return mountain ? mountain->GetDockPosition() : Platform::Vec3{};
}

void MountainManager::TurnOnMountainLight(int mountainIndex) {
    if (MountainController* mountain = FindMountain(mountainIndex)) mountain->TurnOnMountainLight(0);
}

// Hides the circles and particles only; each mountain's status and its own light stay as they are.
// The next full UpdateMountainStatus brings back what the progress calls for.
void MountainManager::TurnOffLightEffect() {
    for (Platform::SceneObject* object : mountainList) {
        if (MountainController* mountain = ControllerOf(object)) {
            mountain->HideLightCircle();
            mountain->HideLightParticle();
        }
    }
}

void MountainManager::HideMountainInfo() {
    for (Platform::SceneObject* object : mountainInfoList) object->SetActive(false);
}

// Takes the ordinary path, so it also writes mountain 1 as lit to the progress and raises
// MountainLit.
void MountainManager::TestLightMountain() { LightMountain(1); }

// Returns the first broken rule it meets: shared indices, then no mountain at all, then a manager
// whose root leads to none. It reads roots and components, not the lists, so it does not depend on
// Start having run.
std::optional<std::string> MountainManager::CheckScene(Platform::Scene& scene) {
    std::vector<MountainController*> mountains;
    std::vector<MountainManager*> managers;
    for (Platform::SceneObject* root : scene.roots()) {
        root->GetComponentsInChildren(mountains, true);
        root->GetComponentsInChildren(managers, true);
    }
    std::map<int, MountainController*> byIndex;
    for (MountainController* mountain : mountains) {
        // emplace keeps the existing entry when the index is taken, so place->second is the
        // earlier mountain and the message can name both. Indices 1, 2, 2 stop at the third
        // mountain.
        const auto [place, fresh] = byIndex.emplace(mountain->GetMountainIndex(), mountain);
        if (!fresh)
            return "two mountains share the index " + std::to_string(mountain->GetMountainIndex()) + ": '" +
                   place->second->gameObject().Path() + "' and '" + mountain->gameObject().Path() + "'";
    }
    // A scene without a mountain network (a flight sandbox) needs no mountain.
    if (mountains.empty() && !managers.empty()) return std::string(KNoMountain);
    for (MountainManager* manager : managers) {
        std::vector<Platform::SceneObject*> listed;
        // The same walk and tag as in Start, so the check sees what this manager will find. A
        // mountain elsewhere in the scene does not count for it.
        PopulateMountainList(manager->mountainRoot, "Mountain", listed);
        bool any = false;
        for (Platform::SceneObject* object : listed) any |= ControllerOf(object) != nullptr;
        if (!any)
            return "the MountainManager on '" + manager->gameObject().Path() +
                   "' finds no mountain: its mountainRoot needs a direct child tagged \"Mountain\" with a "
                   "MountainController";
    }
    return std::nullopt;
}
