#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/Const.h"

// Every key the game keeps in the save store, with its default. Nothing else is stored.
class SaveKeys {
public:
    SaveKeys() = delete;

    static constexpr std::string_view Money = "Money";                       // float
    static constexpr std::string_view ShowTutorial = "ShowTutorial";         // bool
    static constexpr std::string_view WorldUnlockLv = "WorldUnlockLv";       // int
    static constexpr std::string_view CurrentAreaIndex = "CurrentAreaIndex"; // int
    static constexpr std::string_view IncomeLV = "IncomeLV";                 // int
    static constexpr std::string_view NumLV = "NumLV";                       // int
    static constexpr std::string_view SpeedLV = "SpeedLV";                   // int
    static constexpr std::string_view CreatHouseNum = "CreatHouseNum";       // int
    static constexpr std::string_view NewHouseLV = "NewHouseLV";             // int
    static constexpr std::string_view MergeNum = "MergeNum";                 // int
    // Array of int: the money's exact words (MoneyAmount::Words), beside the float "Money" that
    // older builds read; used only while it matches that float.
    static constexpr std::string_view MoneyExact = "MoneyExact";
    // Array of int: income earned while away, not collected yet (MoneyAmount::Words); default 0.
    static constexpr std::string_view AwayMoney = "AwayMoney";
    // Array of two int: the calendar clock at the last save, seconds since 1970, low word
    // first; default none (a first start, or a store from before, pays nothing for time away).
    static constexpr std::string_view SaveClock = "SaveClock";
    static constexpr std::string_view PlaySeconds = "PlaySeconds"; // int, real time played
    // Array of int, one house level per spawn slot in slot order (0: empty); default all zero.
    static constexpr std::string_view BirthPlaces = "BirthPlaces";
    // The player's switches (bool, default on): a store from before them plays with all three.
    static constexpr std::string_view SoundOn = "SoundOn";
    static constexpr std::string_view MusicOn = "MusicOn";
    static constexpr std::string_view VibrationOn = "VibrationOn";

    static constexpr float DefaultMoney = 500;
    static constexpr bool DefaultShowTutorial = true;
    static constexpr int DefaultWorldUnlockLv = 0;
    static constexpr int DefaultCurrentAreaIndex = 0;
    static constexpr int DefaultTrackLV = 1; // IncomeLV, NumLV, SpeedLV
    static constexpr int DefaultCreatHouseNum = 0;
    static constexpr int DefaultNewHouseLV = 1;
    static constexpr int DefaultMergeNum = 0;

    // The values play can give an int key. A stored value outside is damage, refused at load as
    // a value of the wrong type is: an error line naming the key, and the default. A new key
    // joins with a range of its own beside these.
    struct IntRange {
        int Least;
        int Most;
        bool Holds(int value) const { return value >= Least && value <= Most; }
    };
    static constexpr IntRange CountRange{0, std::numeric_limits<int>::max()}; // saturates in play
    static constexpr IntRange WorldUnlockLvRange = CountRange;
    static constexpr IntRange CurrentAreaIndexRange{0, 1};        // play opens the second area only
    static constexpr IntRange TrackLVRange{1, Const::MaxTrackLV}; // IncomeLV, NumLV, SpeedLV
    static constexpr IntRange CreatHouseNumRange = CountRange;
    static constexpr IntRange NewHouseLVRange{1, Const::MaxLV};
    static constexpr IntRange MergeNumRange = CountRange;
    static constexpr IntRange BlockStateRange{0, 2}; // BlockState's stored values
    // Money (float) is finite and never below zero.

    // The stored int when it lies in range; the fallback when the key is absent, and with an
    // error line when it holds a value play cannot give.
    static int LoadInt(std::string_view key, int fallback, IntRange range);

    // An area's own list of int is stored under the area's Name (default: empty list).
    // A block's keys join its prefix (grandparent name + own name) with these, no separator:
    // the state (int BlockState, default 0) and the unlock price (float, default 0).
    static std::string BlockState(std::string_view blockPrefix);
    static std::string BlockMoney(std::string_view blockPrefix);

    // A stored row of house levels (slot row, area list) fitted to `count` places: missing
    // entries empty, extra ones ignored, a level outside 0..MaxLV empty with an error line that
    // names the key and the entry.
    static std::vector<int> FitHouseLevels(std::string_view key, std::vector<int> stored,
                                           std::size_t count);
};
