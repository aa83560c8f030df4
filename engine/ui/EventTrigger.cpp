// Event trigger entries.
#include "engine/ui/EventTrigger.hpp"

#include <algorithm>

namespace engine::ui {

// Keeps a flat list in which one event may own several entries, and runs those that match when an
// event arrives. The returned reference points into the vector, so a later add or removal can
// leave it dangling.
EventTrigger::Entry& EventTrigger::AddListener(EventTriggerType eventID, std::function<void(BaseEventData&)> listener) {
    Entry entry;
    entry.eventID = eventID;
    entry.callback.AddListener(std::move(listener));
    triggers.push_back(std::move(entry));
    return triggers.back();
}

void EventTrigger::RemoveEntries(EventTriggerType eventID) {
    triggers.erase(std::remove_if(triggers.begin(), triggers.end(),
                                  [eventID](const Entry& entry) { return entry.eventID == eventID; }),
                   triggers.end());
}

int EventTrigger::EntryCount(EventTriggerType eventID) const {
    return static_cast<int>(std::count_if(triggers.begin(), triggers.end(),
                                          [eventID](const Entry& entry) { return entry.eventID == eventID; }));
}

void EventTrigger::Fire(EventTriggerType eventID, BaseEventData& eventData) {
    // A listener may add or remove entries; the callbacks due now are taken first.
    std::vector<UIEvent<BaseEventData&>> due;
    // Copying the callbacks keeps this round fixed: an entry removed by a listener still runs now,
    // and one added waits for the next event.
    for (const Entry& entry : triggers) {
        if (entry.eventID == eventID) due.push_back(entry.callback);
    }
    for (const auto& callback : due) callback.Invoke(eventData);
}

}  // namespace engine::ui
