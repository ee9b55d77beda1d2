#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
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
    struct Entry {
        EvtListener Listener;
        std::uint64_t Seq = 0; // registration order, rising along the list
        bool Removed = false;  // removed while no trigger walked the list; dropped when settled
    };
    struct IdentityHash {
        std::size_t operator()(const EvtListener::Identity& id) const;
    };
    struct List {
        std::vector<Entry> Entries;
        // The registrations not yet removed, by identity: a removal finds them without a walk.
        std::unordered_map<EvtListener::Identity, std::vector<std::uint64_t>, IdentityHash> Seqs;
        std::uint64_t NextSeq = 0;
        std::size_t Holes = 0;       // removed entries still in Entries
        std::size_t SettledSize = 0; // entries after the last settling
        int Walkers = 0;             // triggers walking the list right now, nested ones included
    };
    // Lists are shared so that a trigger keeps walking its list even when a listener removes the
    // entry from the table.
    static std::map<Events, std::shared_ptr<List>>& Table();
    static std::vector<Entry>::iterator Find(List& list, std::uint64_t seq);
    // Drops the removed entries, and with gone the listeners whose receiver is gone. Dropping
    // shifts the indices a trigger walks by: only done while none walks. A trigger sees the list
    // as if every removal had been made at once.
    static void Settle(List& list, bool gone);
};
