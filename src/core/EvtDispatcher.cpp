/*
 * Keeps a list of listeners for each event id and calls them, newest first, when the event is
 * triggered. Each registration gets a rising number, and Seqs maps a listener's identity to its
 * numbers, so removal needs no scan of the list. Removal outside a trigger only marks an entry,
 * and Settle clears the marks later. Walkers counts the triggers now walking a list, and while it
 * is above zero Settle does nothing.
 */
#include "core/EvtDispatcher.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string>

#include "platform/services/Log.h"

// A local static is built on first use, so listeners may register even while other globals are
// still being initialised.
std::map<Events, std::shared_ptr<EvtDispatcher::List>>& EvtDispatcher::Table() {
    static std::map<Events, std::shared_ptr<List>> evts;
    return evts;
}

std::size_t EvtDispatcher::IdentityHash::operator()(const EvtListener::Identity& id) const {
    const std::size_t receiver = std::hash<const void*>()(id.Receiver);
    return receiver ^ (std::hash<const void*>()(id.Operation) + 0x9e3779b97f4a7c15ull +
                       (receiver << 6) + (receiver >> 2));
}

void EvtDispatcher::AddListener(Events evt, EvtListener cb) {
    std::shared_ptr<List>& list = Table()[evt];
    if (!list)
        list = std::make_shared<List>();
    // Gone listeners are dropped once the list has doubled since the last time: a map's worth of
    // blocks registering one after another costs each of them a constant share.
    if (list->Entries.size() >= 2 * std::max<std::size_t>(list->SettledSize, 16))
        Settle(*list, true);
    // Numbers only rise and entries are appended, so Entries stays sorted by Seq; the binary
    // search in Find depends on that.
    const std::uint64_t seq = list->NextSeq++;
    // Id is read here, before the next line moves cb away.
    list->Seqs[cb.Id()].push_back(seq);
    list->Entries.push_back({std::move(cb), seq, false});
}

// Gives the first entry whose number is not below seq, so the result is the wanted entry only if
// seq is still in the list.
std::vector<EvtDispatcher::Entry>::iterator EvtDispatcher::Find(List& list, std::uint64_t seq) {
    return std::lower_bound(list.Entries.begin(), list.Entries.end(), seq,
                            [](const Entry& entry, std::uint64_t key) { return entry.Seq < key; });
}

void EvtDispatcher::RemoveListener(Events evt, const EvtListener& cb) {
    const auto entry = Table().find(evt);
    if (entry == Table().end())
        return;
    List& list = *entry->second;
    const auto registered = list.Seqs.find(cb.Id());
    if (registered == list.Seqs.end())
        return;
    // Takes off every registration of this identity, not just the latest.
    const std::vector<std::uint64_t> seqs = std::move(registered->second);
    list.Seqs.erase(registered);
    for (const std::uint64_t seq : seqs) {
        const auto at = Find(list, seq);
        if (list.Walkers > 0) {
            list.Entries.erase(at); // a walking trigger follows the live list
        } else {
            at->Removed = true;
            ++list.Holes;
        }
    }
    // Compacts once more than half the entries are marked: 5 of 9 does it, 4 of 9 does not. This
    // spreads the cost of moving entries over many removals.
    if (list.Walkers == 0 && list.Holes * 2 > list.Entries.size())
        Settle(list, false);
}

void EvtDispatcher::Trigger(Events evt, const EvtArgs& param) {
    const auto entry = Table().find(evt);
    if (entry == Table().end())
        return;
    // This share keeps the list alive if a listener removes the whole event from the table during
    // the walk.
    const std::shared_ptr<List> list = entry->second;
    // Marks are cleared before the first walk starts, and removals during a walk erase at once.
    // The loop therefore meets no marked entry and does not test for one.
    if (list->Walkers == 0 && list->Holes > 0)
        Settle(*list, false);
    const std::vector<Entry>& entries = list->Entries;
    const std::size_t count = entries.size();
    ++list->Walkers;
    for (std::size_t i = count; i-- > 0;) {
        try {
            // Listeners may have shortened the list since count was taken. The throw is caught
            // below and logged, and the walk goes on at the next lower index.
            if (i >= entries.size())
                throw std::out_of_range("listener index " + std::to_string(i) +
                                        " is past the end of a list of " +
                                        std::to_string(entries.size()));
            // A copy: the call may remove listeners and move the list's storage.
            const EvtListener listener = entries[i].Listener;
            if (listener.IsGone())
                continue;
            if (listener.IsNull()) {
                engine::Log::Error("evt is NULL!!");
                continue;
            }
            listener(param);
        } catch (const std::exception& error) {
            engine::Log::Error("Event is Trigger:" + EventName(evt) + ":" + error.what());
        } catch (...) {
            engine::Log::Error("Event is Trigger:" + EventName(evt) + ":unknown error");
        }
    }
    --list->Walkers;
    // With nested triggers of one event, only the outermost gets here with zero walkers; it then
    // drops the listeners that are gone.
    if (list->Walkers == 0)
        Settle(*list, true);
}

void EvtDispatcher::Settle(List& list, bool gone) {
    if (list.Walkers > 0)
        return;
    std::erase_if(list.Entries, [&list, gone](const Entry& entry) {
        if (entry.Removed)
            return true;
        if (!gone || !entry.Listener.IsGone())
            return false;
        // Its identity may have been registered again since: only this one's number goes.
        const auto registered = list.Seqs.find(entry.Listener.Id());
        if (registered != list.Seqs.end()) {
            std::erase(registered->second, entry.Seq);
            if (registered->second.empty())
                list.Seqs.erase(registered);
        }
        return true;
    });
    list.Holes = 0;
    list.SettledSize = list.Entries.size();
}

void EvtDispatcher::RemoveListener(Events evt) {
    const auto entry = Table().find(evt);
    if (entry == Table().end())
        return;
    // Emptied as well as dropped, because a walking trigger may still hold this list and must not
    // call its old listeners.
    entry->second->Entries.clear();
    entry->second->Seqs.clear();
    Table().erase(entry);
}

void EvtDispatcher::RemoveAllListener() {
    Table().clear();
}

// Stays true after the last listener is removed singly, since the empty list keeps its place in
// the table; only removing the whole event or everything makes it false.
bool EvtDispatcher::HasEvent(Events evt) {
    return Table().contains(evt);
}
