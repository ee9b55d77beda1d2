#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "core/MoneyAmount.h"

class GameContral;
class MainPanel;

// Income while the game was closed or out of sight. After at least MinSeconds away (counted
// on the calendar clock from the last save at a start, from the last frame on regaining focus)
// the board pays for the time away: every block whose income timer runs pays its payment once
// per whole interval, with the income and speed tracks and the landmark bonuses, without the
// tap boost, for at most CapSeconds. A clock turned back, or never saved (a first start, a
// store from before), pays nothing. The amount waits in DataContral::AwayMoney, saved at once,
// until the player collects it: a kill before that shows it again, and it is paid once.
//
// The game controller owns one; the pacing tools call Earned to stand in for a real absence.
class AwayIncome {
public:
    static constexpr std::int64_t MinSeconds = 60;
    static constexpr std::int64_t CapSeconds = 4 * 60 * 60;

    // The seconds between two readings of the calendar clock that the board pays for.
    static std::int64_t PaidSeconds(std::int64_t since, std::int64_t now);
    // What the game's board earns in `seconds`, as it stands now.
    static MoneyAmount Earned(const GameContral& game, double seconds);

    // Adds what the time since `since` earned to the amount waiting; true when it grew (the
    // caller saves).
    bool Arrive(const GameContral& game, std::int64_t since, std::int64_t now);

    // Whether a panel may offer the waiting amount: there is one and none is on its way.
    bool Offerable() const;
    // Sends the waiting amount, times `times`, from `from` (the interface's world space) to the
    // money counter with the main panel's coin burst; once credited it stops waiting and the
    // game saves. Nothing while an amount is on its way.
    void Collect(MainPanel& panel, glm::vec3 from, int times);
    bool Collecting() const { return collecting_; }
    // The burst of Collect credited its amount: `waiting` stops waiting.
    void Credited(const MoneyAmount& waiting);

private:
    bool collecting_ = false;
};
