#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/Events.h"
#include "core/EvtListener.h"

// The process-wide event table: synchronous, re-entrant delivery on the caller's thread.
class EvtDispatcher {
public:
    EvtDispatcher() = delete;

    // Appends; the same listener may be registered more than once.
    static void AddListener(Events evt, EvtListener cb);
    // Removes every registration equal to cb; the id's entry stays, even when left empty.
    static void RemoveListener(Events evt, const EvtListener& cb);
    // Calls the listeners, the most recently registered first. A failing or null listener is
    // logged and the others still run; nothing reaches the sender. A listener whose receiver the
    // scene has destroyed is skipped, and dropped once no trigger is walking the list.
    static void Trigger(Events evt, const EvtArgs& param);
    // Drops the id's entry with all its listeners.
    static void RemoveListener(Events evt);
    static void RemoveAllListener();
    static bool HasEvent(Events evt);

private:
    struct List {
        std::vector<EvtListener> Listeners;
        int Walkers = 0; // triggers walking the list right now, nested ones included
    };
    // Lists are shared so that a trigger keeps walking its list even when a listener removes the
    // entry from the table.
    static std::map<Events, std::shared_ptr<List>>& Table();
    // Dropping shifts the indices a trigger walks by: only done while none walks.
    static void DropGone(List& list);
};
