#pragma once

// The names of the game's sounds in the content's sounds.json, one for each moment that is
// heard, and how the merge's pitch rises with the level it makes.
class Sounds {
public:
    Sounds() = delete;

    static constexpr const char* Press = "press"; // any interface button
    static constexpr const char* Refused = "no";  // a press that cannot be served
    static constexpr const char* Bought = "buy";  // a house onto a slot
    static constexpr const char* PickedUp = "pickup";
    static constexpr const char* Landed = "land"; // with the landing buzz
    static constexpr const char* FlownBack = "flyback";
    static constexpr const char* Removed = "remove"; // by the cross
    static constexpr const char* Merged = "merge";
    static constexpr const char* PlotBought = "plot";
    static constexpr const char* Landmark = "landmark"; // a fanfare as its panel opens
    static constexpr const char* Island = "island";     // the second island opened
    static constexpr const char* Coin = "coin";         // a payment; the content limits its rate
    static constexpr const char* Boost = "boost";       // the tap boost
    static constexpr const char* CoinArrived = "coinarrive";
    static constexpr const char* TutorialStep = "tutorial";
    static constexpr const char* Away = "away";        // the income-while-away panel
    static constexpr const char* TownComplete = "end"; // the end-of-map panel
    static constexpr const char* Music = "music";

    // Three semitones a level from level 2, so each step of a chain is heard higher.
    static float MergePitch(int level);
    // The burst's coins climb a little as they arrive.
    static float CoinPitch(int index);
};
