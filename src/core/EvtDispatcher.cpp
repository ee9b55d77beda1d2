/*
 * Keeps one listener list per event and calls it from the newest listener to the oldest. Listeners
 * may add, remove or trigger during a call, so Trigger holds its own share of the list and counts
 * itself as a walker. Listeners that are gone are skipped during a walk and swept out by DropGone
 * once nobody walks the list.
 */
#include "core/EvtDispatcher.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/services/Log.h"

std::map<Events, std::shared_ptr<EvtDispatcher::List>>& EvtDispatcher::Table() {
    // Built on first use, so listeners can register even during static initialisation.
    static std::map<Events, std::shared_ptr<List>> evts;
    return evts;
}

void EvtDispatcher::AddListener(Events evt, EvtListener cb) {
    std::shared_ptr<List>& list = Table()[evt];
    if (!list)
        list = std::make_shared<List>();
    // Sweeping here too keeps the list of a rarely triggered event from filling up with gone
    // listeners.
    DropGone(*list);
    list->Listeners.push_back(std::move(cb));
}

void EvtDispatcher::RemoveListener(Events evt, const EvtListener& cb) {
    const auto entry = Table().find(evt);
    if (entry == Table().end())
        return;
    std::vector<EvtListener>& list = entry->second->Listeners;
    // Removes every equal entry. Each match erases the first equal one from the front, which moves
    // the matched entry to the next index visited: removing a from [a, b, a] goes through [b, a]
    // to [b].
    for (std::size_t i = list.size(); i-- > 0;) {
        if (i >= list.size() || !(list[i] == cb))
            continue;
        list.erase(std::find(list.begin(), list.end(), cb));
    }
}

void EvtDispatcher::Trigger(Events evt, const EvtArgs& param) {
    const auto entry = Table().find(evt);
    if (entry == Table().end())
        return;
    // A listener may remove the event from the table; this share keeps the list alive until the
    // walk ends.
    const std::shared_ptr<List> list = entry->second;
    const std::vector<EvtListener>& listeners = list->Listeners;
    // Taken before the first call: listeners added during the walk land behind this count and wait
    // for the next Trigger.
    const std::size_t count = listeners.size();
    ++list->Walkers;
    for (std::size_t i = count; i-- > 0;) {
        try {
            if (i >= listeners.size())
                throw std::out_of_range("listener index " + std::to_string(i) +
                                        " is past the end of a list of " +
                                        std::to_string(listeners.size()));
            // A copy: the call may remove listeners and move the list's storage.
            const EvtListener listener = listeners[i];
            if (listener.IsGone())
                continue;
            if (listener.IsNull()) {
                engine::Log::Error("evt is NULL!!");
                continue;
            }
            // An exception is caught and logged per listener, so the others still get the event
            // and the walker count below is still lowered.
            listener(param);
        } catch (const std::exception& error) {
            engine::Log::Error("Event is Trigger:" + EventName(evt) + ":" + error.what());
        } catch (...) {
            engine::Log::Error("Event is Trigger:" + EventName(evt) + ":unknown error");
        }
    }
    --list->Walkers;
    DropGone(*list);
}

void EvtDispatcher::DropGone(List& list) {
    // Erasing shifts the entries behind, which would upset the indices of a running walk. With
    // nested triggers of one event, only the outermost gets to sweep.
    if (list.Walkers == 0)
        std::erase_if(list.Listeners, [](const EvtListener& l) { return l.IsGone(); });
}

void EvtDispatcher::RemoveListener(Events evt) {
    const auto entry = Table().find(evt);
    if (entry == Table().end())
        return;
    // Emptied as well as dropped from the table, because a Trigger under way still holds the list
    // and must call no more of it.
    entry->second->Listeners.clear();
    Table().erase(entry);
}

void EvtDispatcher::RemoveAllListener() {
    // The lists themselves are not emptied, so a Trigger under way goes on through its own.
    Table().clear();
}

bool EvtDispatcher::HasEvent(Events evt) {
    // Removing listeners one by one leaves the entry in place, so true means a list exists, even
    // an empty one.
    return Table().contains(evt);
}
