/*
 * Works out what the board earned during an absence and hands it to the player through the money
 * counter. Arrive turns two clock readings into paid seconds, then into an amount added to
 * DataContral::AwayMoney. Collect sends that amount off, and Credited takes it out of AwayMoney
 * when the burst reports back; collecting_ blocks a second collection in between.
 */
#include "core/AwayIncome.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/BaseBlock.h"
#include "board/BlockArea.h"
#include "core/DataContral.h"
#include "core/GameContral.h"
#include "platform/scene/Ref.h"
#include "platform/services/Log.h"
#include "ui/MainPanel.h"

namespace {

// No block pays more often than this, whatever its speed.
constexpr float kAwayShortestInterval = 0.25f;

} // namespace

std::int64_t AwayIncome::PaidSeconds(std::int64_t since, std::int64_t now) {
    // An absence of 59 s gives 0, one of 60 s gives 60, and one of 20000 s is cut to 14400.
    if (since <= 0 || now < since)
        return 0;
    const std::int64_t away = now - since;
    if (away < MinSeconds)
        return 0;
    return std::min(away, CapSeconds);
}

MoneyAmount AwayIncome::Earned(const GameContral& game, double seconds) {
    MoneyAmount earned;
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0))
        return earned;
    for (const engine::Ref<BlockArea>& area : game.blockAreas) {
        if (!area)
            continue;
        for (const engine::Ref<BaseBlock>& block : area->BaseBlocks) {
            if (!block || !block->Earning())
                continue;
            const double interval = std::max(block->RewardTime, kAwayShortestInterval);
            // Only whole intervals pay: 100 s at a RewardTime of 3 gives 33 payments. A RewardTime
            // of 0.1 counts as 0.25, which also keeps a zero from being divided by.
            const double payments = std::floor(seconds / interval);
            // A float payment times a whole count below 2^20 is exact in a double.
            earned += payments * static_cast<double>(block->RewardAmount());
        }
    }
    return earned;
}

bool AwayIncome::Arrive(const GameContral& game, std::int64_t since, std::int64_t now) {
    const std::int64_t seconds = PaidSeconds(since, now);
    if (seconds == 0)
        return false;
    const MoneyAmount earned = Earned(game, static_cast<double>(seconds));
    engine::Log::Info("AwayIncome: " + std::to_string(seconds) + " s away earned " +
                      std::to_string(earned.ToDouble()));
    if (!(earned > 0))
        return false;
    DataContral::AwayMoney += earned;
    return true;
}

bool AwayIncome::Offerable() const {
    return !collecting_ && DataContral::AwayMoney > 0;
}

void AwayIncome::Collect(MainPanel& panel, glm::vec3 from, int times) {
    if (!Offerable())
        return;
    const MoneyAmount waiting = DataContral::AwayMoney;
    MoneyAmount paid;
    for (int i = 0; i < times; ++i)
        paid += waiting;
    // Set before ShowMoney: were the callback to run inside that call, setting it afterwards would
    // leave it true and block later collections.
    collecting_ = true;
    panel.ShowMoney(from, paid, [waiting] {
        if (GameContral::Inst)
            GameContral::Inst->Away().Credited(waiting);
    });
}

void AwayIncome::Credited(const MoneyAmount& waiting) {
    // Subtracts the captured amount instead of writing zero. If 100 was sent off and 50 more
    // arrived during the burst, 50 stays waiting. The multiplier raises only what is paid, not
    // what is taken off here.
    DataContral::AwayMoney -= waiting;
    collecting_ = false;
    // The money and the amount no longer waiting land in one batch.
    if (GameContral::Inst)
        GameContral::Inst->SaveData();
}
