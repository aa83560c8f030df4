// Pointer and selection events of an object forwarded to entries added at run time; each entry's
// listeners capture whatever they pass on (a card's id, a year, a button).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/UIEvent.hpp"

namespace engine::ui {

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Select, Deselect };

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public ISelectHandler,
                     public IDeselectHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerEnter;
        UIEvent<BaseEventData&> callback;
    };
    std::vector<Entry> triggers;

    // A new entry for the event, with the listener; returns the entry.
    Entry& AddListener(EventTriggerType eventID, std::function<void(BaseEventData&)> listener);
    // Drops every entry of that event (or all entries).
    void RemoveEntries(EventTriggerType eventID);
    void Clear() { triggers.clear(); }
    int EntryCount(EventTriggerType eventID) const;

    void OnPointerEnter(PointerEventData& eventData) override { Fire(EventTriggerType::PointerEnter, eventData); }
    void OnPointerExit(PointerEventData& eventData) override { Fire(EventTriggerType::PointerExit, eventData); }
    void OnPointerDown(PointerEventData& eventData) override { Fire(EventTriggerType::PointerDown, eventData); }
    void OnPointerUp(PointerEventData& eventData) override { Fire(EventTriggerType::PointerUp, eventData); }
    void OnPointerClick(PointerEventData& eventData) override { Fire(EventTriggerType::PointerClick, eventData); }
    void OnSelect(BaseEventData& eventData) override { Fire(EventTriggerType::Select, eventData); }
    void OnDeselect(BaseEventData& eventData) override { Fire(EventTriggerType::Deselect, eventData); }

private:
    void Fire(EventTriggerType eventID, BaseEventData& eventData);
};

}  // namespace engine::ui
