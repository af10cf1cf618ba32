/*
 * Keeps the row of marks in step with the crow's health by listening to its changes.
 */
#include "ui/HealthMarks.h"

#include <cstddef>

#include "crow/CrowController.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"

namespace Quillfen::UI {

void HealthMarks::Describe(Platform::Fields& fields) {
    fields.Reference("crow", crow);
    fields.Reference("marks", marks);
}

void HealthMarks::Start() {
    if (!crow) return;
    crow->Health.Changed.Subscribe(*this, [this](const int& health) { ShowHealth(health); });
    // The marks must match the current health before any change is reported.
    ShowHealth(crow->Health);
}

void HealthMarks::ShowHealth(int health) {
    // Health 2 with three marks shows marks 0 and 1; zero or less hides them all.
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i]) marks[i]->SetActive(static_cast<int>(i) < health);
}

}  // namespace Quillfen::UI
