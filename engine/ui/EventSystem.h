#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class BaseInputModule;
class GameObject;

/// Runs the UI's input: once per frame (before other behaviours) it calls Process on its active
/// input module, the first enabled BaseInputModule on its object. It also holds the selection
/// and gathers the hits of every raycaster for a pointer.
class EventSystem final : public Behaviour {
public:
    static constexpr bool cDisallowMultiple = true;
    static constexpr int cExecutionOrder = -50;

    /// Selected at start.
    Ref<GameObject> firstSelectedGameObject;
    /// Pixels; stored for input modules that tell a drag from a click.
    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;

    /// The first enabled event system on an active object, in creation order; null when none.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return currentSelected_.Get(); }
    /// True while a selection change is sending its deselect and select events.
    bool alreadySelecting() const { return selecting_; }
    /// Sends OnDeselect to the old selection and OnSelect to the new one. Selecting the current
    /// object again does nothing, and a call made while a change is under way is ignored.
    void SetSelectedGameObject(GameObject* selected, BaseEventData* eventData = nullptr);

    /// The module Process is called on: the first enabled input module on this object, or null.
    BaseInputModule* currentInputModule() const;

    /// Clears `results`, fills it from every enabled raycaster on an active object and sorts it
    /// so the hit the pointer is on comes first (see RaycastComparer). Allocates nothing once
    /// `results` has grown to size.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    /// Whether `lhs` sorts before `rhs`: between raycasters, higher event-camera depth, then
    /// higher sort and render order priorities; then higher sorting layer and sorting order; then
    /// higher depth within one raycaster; then the nearer; then the lower index.
    static bool RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs);

    void VisitFields(FieldVisitor& visitor) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    // Run-time state
    Ref<GameObject> currentSelected_;
    bool selecting_ = false;
    BaseEventData selectionData_{nullptr};
};

}  // namespace engine
