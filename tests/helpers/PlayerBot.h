#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "helpers/MergePlan.h"
#include "helpers/WorldPlay.h"

class BaseBlock;
class BaseHouse;

// A simple player of the default world. It decides from what the scene shows and acts only
// through the finger and the keys of a replay: it buys houses while a slot is free, drags each
// where its merge plan finds best (MergePlan: equal houses kept together, merges chained), buys
// the cheapest plot for sale it can pay, buys income and speed with spare money, closes landmark
// panels and, while it waits, taps open ground for the boost in bursts a finger keeps up. It
// clears a house with the destroy cross where the plan says so (a jammed board, a house that can
// merge no more). Once the first island is done it presses the sign and plays the second. Every
// turn it checks what the game promises and notes the first time it breaks.
class PlayerBot {
public:
    explicit PlayerBot(WorldPlay& world) : world_(world) {}

    // One decision and its moves, then the checks: with nothing to do, it taps open ground for
    // the boost (or, without taps, waits a second).
    void Turn();
    // One decision and its moves, if there is anything to do; then the checks.
    bool Act();
    void SetTaps(bool taps) { taps_ = taps; }
    // The area the bot plays on (it follows the game's current area).
    int Area() const;
    float Progress() const;
    const std::vector<std::string>& Faults() const { return faults_; }
    // The sign's look now: "lock", "button", "gone" (or "none" without a sign).
    static std::string SignState();
    int LandmarksSeen() const { return landmarkPanels_; }
    // Allowed once the first landmark is open: one billion by the Space key.
    void AllowSpace() { spaceAllowed_ = true; }
    bool UsedSpace() const { return usedSpace_; }

    struct Moments {
        std::optional<double> FirstMerge, FirstLandmark, FirstIslandDone, SecondIslandOpen;
    };
    const Moments& When() const { return when_; }

private:
    bool CloseLandmarkPanel();
    bool ClosePanels();
    bool PressSign();
    bool PlaceHouse();
    const BaseBlock* CheapestPlot() const;
    bool Buy();
    bool BuyBlock();
    bool BuyHouse();
    bool BuyUpgrade();
    bool ClearRoom();
    bool Clear(const BaseBlock& block);
    MergePlan::Board Plan() const;
    std::vector<int> InHand() const;
    int JunkBelow() const;
    static int NextHouseLevel();
    void Boost();
    // A screen point where a tap reaches this block and no house stands in the way.
    std::optional<glm::vec2> TapPoint(const BaseBlock& block) const;
    void Check();
    void Fault(const std::string& what);

    WorldPlay& world_;
    std::vector<std::string> faults_;
    Moments when_;
    float lastProgress_ = 0.0f;
    int lastArea_ = 0;
    int landmarkPanels_ = 0;
    bool spaceAllowed_ = false;
    bool usedSpace_ = false;
    bool taps_ = true;
    std::set<const BaseBlock*> missed_; // plots a drag or a tap did not reach
};
