/*
 * Drives one kind of player through a whole game and keeps a timed record of how it went. Run sets
 * up a fresh world, lists the milestones with no time yet, then lets the bot move or time pass and
 * calls Observe after each step. Observe compares the board with the last Look, so purchases and
 * news are differences between two looks, and stamps milestones straight from the game's state.
 * The play loops stop at the time limit or once "nothing left to buy" is stamped. Misses then
 * holds two finished records against a table of target times.
 */
#include "helpers/Pacing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

#include <glm/vec3.hpp>

#include "board/BaseHouse.h"
#include "board/BirthPlace.h"
#include "board/BlockArea.h"
#include "board/BuffBlock.h"
#include "core/Const.h"
#include "core/DataContral.h"
#include "core/GameContral.h"
#include "helpers/PlayerBot.h"
#include "helpers/UiProbe.h"
#include "helpers/WorldPlay.h"
#include "input/HomeView.h"
#include "platform/graphics/Camera.h"
#include "ui/BaseItemCom.h"
#include "ui/MainPanel.h"

namespace {

constexpr double kMinute = 60.0;
constexpr double kHour = 3600.0;
constexpr double kCasualLook = 5 * kMinute;
constexpr double kVisit = 5 * kMinute;
// When the visitor opens the game each day, in hours.
constexpr double kVisits[] = {0, 3, 6, 9, 12};

// What the board holds now, to tell purchases and news from one look to the next.
struct Look {
    // Unlocked plots, leaving out those shown from the start. These counts matter as differences
    // between two looks, not as totals.
    int Plots = 0;
    int Levels = 0;
    int Area = 0;
    int TopHouse = 0;

    static Look Now() {
        Look look;
        for (const engine::Ref<BlockArea>& area : GameContral::Inst->blockAreas)
            for (const engine::Ref<BaseBlock>& block : area->BaseBlocks)
                look.Plots += block->State == BlockState::UnLock && !block->IsShowOnStart;
        look.Levels = DataContral::IncomeLV + DataContral::SpeedLV + DataContral::NumLV;
        look.Area = DataContral::CurrentAreaIndex;
        for (const engine::Ref<BaseHouse>& house : GameContral::Inst->Gears)
            if (house)
                look.TopHouse = std::max(look.TopHouse, house->LV);
        return look;
    }
};

// A house pays its plot's RewardValue times 3.6 for each level above the first, once per
// RewardTime: a level-3 house on a plot worth 10 pays 10 * 3.6 * 3.6 = 129.6 per interval.
// Intervals under a quarter second count as a quarter, which also keeps a zero from dividing.
double IncomePerSecond() {
    double income = 0;
    for (const engine::Ref<BlockArea>& area : GameContral::Inst->blockAreas)
        for (const engine::Ref<BaseBlock>& block : area->BaseBlocks)
            if (const BaseHouse* house = block->currentHouse.Get())
                income += block->RewardValue * std::pow(3.0 * 1.2, house->LV - 1) /
                          std::max(0.25f, block->RewardTime);
    return income;
}

// The island counter has to stand on the last island first; until then there is still an island to
// open, however full the opened ones are.
bool AllPlotsBought() {
    if (DataContral::CurrentAreaIndex + 1 < static_cast<int>(GameContral::Inst->blockAreas.size()))
        return false;
    for (const engine::Ref<BlockArea>& area : GameContral::Inst->blockAreas)
        if (!area->IsAllBlockUnlock())
            return false;
    return true;
}

// The cheapest purchase on offer now, or none when nothing is left to buy.
std::optional<double> CheapestOnOffer() {
    const MainPanel& panel = UiProbe::Main();
    double cheapest = std::numeric_limits<double>::infinity();
    // The counter is held to the last island so that it can index the list.
    const int area = std::min<int>(DataContral::CurrentAreaIndex,
                                   static_cast<int>(GameContral::Inst->blockAreas.size()) - 1);
    for (const engine::Ref<BaseBlock>& block : GameContral::Inst->blockAreas[area]->BaseBlocks)
        if (block->State == BlockState::Lock && block->Object().ActiveInHierarchy())
            cheapest = std::min<double>(cheapest, block->Money);
    // Opening the second island joins the offers once the first has no plot left to unlock.
    if (DataContral::CurrentAreaIndex == 0 && GameContral::Inst->blockAreas[0]->IsAllBlockUnlock())
        cheapest = std::min<double>(cheapest, Const::Area2UnlockPrice);
    if (!panel.Income->IsMax())
        cheapest = std::min<double>(cheapest, DataContral::IncomeItemData.Consume());
    if (!panel.Speed->IsMax())
        cheapest = std::min<double>(cheapest, DataContral::SpeedItemData.Consume());
    if (!panel.Num->IsMax())
        cheapest = std::min<double>(cheapest, DataContral::NumItemData.Consume());
    // Infinity is still there when no plot, island or track set a price.
    if (std::isinf(cheapest))
        return std::nullopt;
    return cheapest;
}

// One play of the game, writing into the Pacing it was given, which has to outlive it. Each of the
// three ways to play keeps calling Observe, as a change is timed by the first look that sees it.
class Run {
public:
    Run(Pacing& out, double boardsEvery) : out_(out), bot_(world_), boardsEvery_(boardsEvery) {
        world_.ForgetPlayed();
        world_.UseGameClock();
        world_.LeaveUndrawn();
        world_.Play("wait 1.2\n");
        world_.PlayFirstStartTutorial();
        // All names are listed up front with no time, so a milestone that is never reached still
        // shows in the record. Reach finds them by exact text, so a name changed here has to
        // change in Observe and kTargets too.
        for (const char* name : {"first merge", "house level 2", "house level 3", "house level 4",
                                 "house level 5", "house level 6"})
            out_.Milestones.push_back({name, {}});
        for (const engine::Ref<BlockArea>& area : GameContral::Inst->blockAreas)
            for (const engine::Ref<BaseBlock>& block : area->BaseBlocks)
                if (const auto* landmark = dynamic_cast<const BuffBlock*>(block.Get()))
                    out_.Milestones.push_back({landmark->Name, {}});
        for (std::size_t i = 0; i < GameContral::Inst->blockAreas.size(); ++i) {
            const std::string island = "island " + std::to_string(i + 1);
            if (i > 0)
                out_.Milestones.push_back({island + " opened", {}});
            out_.Milestones.push_back({island + " at 50 %", {}});
            out_.Milestones.push_back({island + " at 100 %", {}});
        }
        for (const char* name :
             {"Income at its cap", "Speed at its cap", "House at its cap", "nothing left to buy"})
            out_.Milestones.push_back({name, {}});
        // The board left by the tutorial is the starting point: the first Observe finds no
        // purchases in it, but does stamp milestones already met and takes the first sample of the
        // curve.
        last_ = Look::Now();
        Observe();
    }

    double Clock() const { return world_.Clock(); }
    bool Done() const { return out_.At("nothing left to buy").has_value(); }

    // A turn is either a move or about a second of waiting, so the clock moves on even when
    // nothing can be bought.
    void Greedy(double until, bool taps) {
        bot_.SetTaps(taps);
        while (Clock() < until && !Done()) {
            Settle();
            bot_.Turn();
            Observe();
        }
    }

    // Looks fall on a fixed grid of 5 minutes from the start. If the moves of the first look take
    // 40 seconds, the wait after it is 260, and the second look still comes at 300.
    void Casual(double until) {
        double next = Clock() + kCasualLook;
        while (Clock() < until && !Done()) {
            // Act is called rather than Turn, so this player never taps for the boost. The comma
            // runs Settle before each move, and the cap of 500 ends a look in which the bot keeps
            // finding something to do.
            for (int i = 0; i < 500 && (Settle(), bot_.Act()); ++i)
                Observe();
            Observe();
            // A look that ran past the next one gives a negative wait, which Wait takes as nothing
            // to do.
            Wait(std::min(next, until) - Clock());
            next += kCasualLook;
        }
    }

    void Visitor(double until) {
        for (int day = 0; Clock() < until && !Done(); ++day)
            for (std::size_t i = 0; i < std::size(kVisits) && Clock() < until && !Done(); ++i) {
                // Visits are placed by the clock from the first start, not from the last visit:
                // the third visit of the second day starts at 24 + 6 = 30 hours, or 108000
                // seconds.
                const double start = day * 24 * kHour + kVisits[i] * kHour;
                if (Clock() < start)
                    Away(start - Clock());
                // The visit ends 5 minutes after its planned start, so one that begins late, as
                // the first does after the tutorial, is shorter.
                Greedy(std::min(until, start + kVisit), true);
            }
    }

    // Call it once play is over: LongestGapForNews and Misses both measure against Played.
    void Finish() {
        out_.Played = Clock();
        out_.Faults = bot_.Faults();
    }

private:
    // A player who keeps the finger busy never lets the view ease home after a drag that panned
    // it or the glide to the next island: this one waits for it, so it aims where it looks.
    void Settle() {
        const engine::Camera* camera = engine::Camera::FindMain(world_.Scene());
        const HomeView* home = camera ? camera->Object().GetComponent<HomeView>() : nullptr;
        if (home && !home->AtHome())
            world_.Play("wait 5\n");
    }

    // Lets time pass with the game open, a minute at a time for the curve.
    void Wait(double seconds) {
        // Subtracting steps in doubles can leave a tiny remainder, which would print as a wait of
        // 0.0000. A wait of 260 seconds runs as four steps of 60 and one of 20, with a look after
        // each.
        while (seconds > 1e-6) {
            const double step = std::min(seconds, kMinute);
            char wait[48];
            std::snprintf(wait, sizeof wait, "wait %.4f\n", step);
            world_.Play(wait);
            seconds -= step;
            Observe();
        }
    }

    // The game closed for a while; what it pays for the time away is the game's own, collected
    // by the bot's next turn.
    void Away(double seconds) {
        world_.Play("wait 2\n"); // merges and unlocks settle before the game saves
        // A point just before closing, so the curve shows where the gap begins and not just where
        // it ends.
        Sample();
        world_.AwayFor(seconds);
        world_.Play("wait 1.2\n");
        // The look is taken afresh after the return, so what changed while the game was closed
        // counts neither as a purchase nor as news.
        last_ = Look::Now();
        Observe();
    }

    // The first time stays: later calls for the same name change nothing, which lets Observe
    // report a milestone again on each look. A name that is not in the list is ignored.
    void Reach(const std::string& name) {
        for (Pacing::Milestone& milestone : out_.Milestones)
            if (milestone.Name == name && !milestone.At)
                milestone.At = Clock();
    }

    void Observe() {
        const Look now = Look::Now();
        const double t = Clock();
        const int bought =
            (now.Plots - last_.Plots) + (now.Levels - last_.Levels) + (now.Area - last_.Area);
        // Several purchases between two looks get the same time, so the waits between them count
        // as zero.
        for (int i = 0; i < bought; ++i)
            out_.Purchases.push_back(t);
        // News gets one entry per look, however many new things that look found. Upgrades of the
        // three tracks are purchases but not news.
        if (now.Plots > last_.Plots || now.Area > last_.Area || now.TopHouse > last_.TopHouse)
            out_.News.push_back(t);
        last_ = now;

        if (DataContral::MergeNum > 0)
            Reach("first merge");
        // Lower levels are stamped along with the top one, as a chain of merges can pass from
        // level 2 to level 4 between two looks.
        for (int lv = 2; lv <= now.TopHouse; ++lv)
            Reach("house level " + std::to_string(lv));
        const auto& areas = GameContral::Inst->blockAreas;
        for (std::size_t i = 0; i < areas.size(); ++i) {
            const std::string island = "island " + std::to_string(i + 1);
            if (i > 0 && DataContral::CurrentAreaIndex >= static_cast<int>(i))
                Reach(island + " opened");
            // An island not opened yet stamps neither progress nor landmarks.
            if (DataContral::CurrentAreaIndex < static_cast<int>(i))
                continue;
            if (areas[i]->UnlockProgress() >= 0.5f)
                Reach(island + " at 50 %");
            if (areas[i]->UnlockProgress() >= 1.0f)
                Reach(island + " at 100 %");
            for (const engine::Ref<BaseBlock>& block : areas[i]->BaseBlocks)
                if (const auto* landmark = dynamic_cast<const BuffBlock*>(block.Get()))
                    if (landmark->State == BlockState::UnLock)
                        Reach(landmark->Name);
        }
        const MainPanel& panel = UiProbe::Main();
        if (panel.Income->IsMax())
            Reach("Income at its cap");
        if (panel.Speed->IsMax())
            Reach("Speed at its cap");
        if (panel.Num->IsMax())
            Reach("House at its cap");
        // This is the milestone Done waits for, so stamping it ends the play loops.
        if (panel.Income->IsMax() && panel.Speed->IsMax() && panel.Num->IsMax() && AllPlotsBought())
            Reach("nothing left to buy");
        if (boardsEvery_ > 0 && t >= nextBoard_) {
            std::printf("%s at %.1f min:\n", Pacing::Name(out_.Who), t / kMinute);
            for (const std::string& row : Pacing::Board())
                std::printf("  %s\n", row.c_str());
            // The next drawing goes to the next multiple of the interval, so a late look does not
            // shift the ones after it: at 1234 seconds with a drawing every 600, the next is due
            // at 2 * 600 + 600 = 1800.
            nextBoard_ = std::floor(t / boardsEvery_) * boardsEvery_ + boardsEvery_;
        }
        if (t >= nextSample_) {
            Sample();
            nextSample_ = std::floor(t / kMinute) * kMinute + kMinute;
        }
    }

    void Sample() {
        const double income = IncomePerSecond();
        const std::optional<double> price = CheapestOnOffer();
        const double money = DataContral::Money.ToDouble();
        // The price over the income, leaving aside the money already held: 500 at 20 a second is
        // 25 seconds. Zero stands both for nothing on offer and for no income yet.
        const double toAfford = price && income > 0 ? *price / income : 0.0;
        out_.Curve.push_back({Clock(), money, income * kMinute, toAfford});
    }

    Pacing& out_;
    // Declared before bot_, which is built with a reference to it; members are built in the order
    // they are declared.
    WorldPlay world_;
    PlayerBot bot_;
    Look last_;
    double nextSample_ = 0;
    double boardsEvery_ = 0;
    double nextBoard_ = 0;
};

} // namespace

const char* Pacing::Name(Player player) {
    switch (player) {
    case Player::GreedyTaps:
        return "greedy-taps";
    case Player::Greedy:
        return "greedy";
    case Player::Casual:
        return "casual";
    case Player::Visitor:
        return "visitor";
    }
    // Reached just by a value outside the enum.
    return "?";
}

// Matches the exact text Name gives. A new kind of player has to be added to this list as well as
// to the switches in Name and Play.
std::optional<Pacing::Player> Pacing::Parse(const std::string& name) {
    for (Player player : {Player::GreedyTaps, Player::Greedy, Player::Casual, Player::Visitor})
        if (name == Name(player))
            return player;
    return std::nullopt;
}

Pacing Pacing::Play(Player player, double seconds, double boardsEvery) {
    Pacing out;
    // Set before Run is built, as its constructor already observes and may print the first board
    // under this player's name.
    out.Who = player;
    Run run(out, boardsEvery);
    switch (player) {
    case Player::GreedyTaps:
        run.Greedy(seconds, true);
        break;
    case Player::Greedy:
        run.Greedy(seconds, false);
        break;
    case Player::Casual:
        run.Casual(seconds);
        break;
    case Player::Visitor:
        run.Visitor(seconds);
        break;
    }
    run.Finish();
    return out;
}

std::vector<std::string> Pacing::Board() {
    std::vector<std::string> rows;
    for (const engine::Ref<BlockArea>& area : GameContral::Inst->blockAreas) {
        // The map's order does the layout: keys sort by z and then x, so walking it gives the rows
        // one after another, each from left to right.
        std::map<std::pair<long, long>, char> plots; // (z, x) in half units: islands sit on halves
        for (const engine::Ref<BaseBlock>& block : area->BaseBlocks) {
            const glm::vec3 at = block->Object().Position();
            char c = block->State == BlockState::Lock   ? 'x'
                     : block->State == BlockState::Hide ? ' '
                                                        : '.';
            // A landmark never shows a level; until it is unlocked it keeps the sign of its state.
            // On other plots a standing house replaces the sign with its level, which fits one
            // digit.
            if (block->m_Type == BlockType::Buff)
                c = block->State == BlockState::UnLock ? 'L' : c;
            else if (const BaseHouse* house = block->currentHouse.Get())
                c = static_cast<char>('0' + house->LV);
            plots[{std::lround(at.z * 2), std::lround(at.x * 2)}] = c;
        }
        if (plots.empty())
            continue;
        // The leftmost plot of the whole island, as the first row may start further in than
        // others.
        long left = plots.begin()->first.second;
        for (const auto& [at, c] : plots)
            left = std::min(left, at.second);
        long z = plots.begin()->first.first;
        std::string row;
        for (const auto& [at, c] : plots) {
            if (at.first != z) {
                rows.push_back(row);
                row.clear();
                z = at.first;
            }
            // Plots stand one unit, or two half units, apart. With left at -3, a plot at x = 0.5
            // has key 1 and goes to column (1 + 3) / 2 = 2; the columns skipped before it are
            // filled with blanks.
            row.resize(static_cast<std::size_t>((at.second - left) / 2), ' ');
            row += c;
        }
        // The loop pushes a row when the next one starts, so the last is pushed here, followed by
        // an empty row that parts the islands.
        rows.push_back(row);
        rows.emplace_back();
    }
    return rows;
}

// An unknown name and a milestone not reached both give none.
std::optional<double> Pacing::At(const std::string& milestone) const {
    for (const Milestone& m : Milestones)
        if (m.Name == milestone)
            return m.At;
    return std::nullopt;
}

double Pacing::LongestGapForNews(double until) const {
    double last = 0, longest = 0;
    for (double t : News) {
        if (t > until)
            break;
        longest = std::max(longest, t - last);
        last = t;
    }
    // The stretch after the last news counts too, up to the given time or the end of play. News at
    // 100 and 700 seconds, asked up to 1800 in a longer game, gives gaps of 100, 600 and 1100, so
    // the answer is 1100.
    return std::max(longest, std::min(until, Played) - last);
}

// Waits run from one purchase to the next, so the time before the first is left out, and fewer
// than two purchases give 0. With an even count it is the upper of the middle two: 9 for waits of
// 2, 5, 9 and 20.
double Pacing::MedianWait() const {
    std::vector<double> waits;
    for (std::size_t i = 1; i < Purchases.size(); ++i)
        waits.push_back(Purchases[i] - Purchases[i - 1]);
    if (waits.empty())
        return 0;
    std::nth_element(waits.begin(), waits.begin() + waits.size() / 2, waits.end());
    return waits[waits.size() / 2];
}

double Pacing::LongestWait() const {
    double longest = 0;
    for (std::size_t i = 1; i < Purchases.size(); ++i)
        longest = std::max(longest, Purchases[i] - Purchases[i - 1]);
    return longest;
}

namespace {

// The arc the world is drawn for, and where the game's formulas keep this world short of it
// (README, "Pacing"): the check holds the world to the kept bounds and names what misses the arc.
struct Target {
    // Has to match a name listed by Run; any other would read as never reached.
    const char* Milestone;
    double From, To;         // the arc: not before, and by then at the latest
    double KeptFrom, KeptTo; // what this world keeps
};

constexpr double kNever = 1e12;

// Opening island 2 after 30 minutes, for one, misses the arc, which wants 45 at the earliest, but
// is within the kept bounds, which start at 20.
const Target kTargets[] = {
    {"first merge", 0, kMinute, 0, kMinute}, // the tutorial's
    {"island 1 at 100 %", 20 * kMinute, 45 * kMinute, 10 * kMinute, 45 * kMinute},
    {"island 2 opened", 45 * kMinute, 120 * kMinute, 20 * kMinute, 120 * kMinute},
    {"house level 5", 2 * kHour, 6 * kHour, 30 * kMinute, 6 * kHour},
    {"house level 6", 0, 24 * kHour, 0, kNever},
    {"nothing left to buy", 48 * kHour, kNever, 48 * kHour, kNever},
};
// Kept: the tapping player reaches the casual player's first level-4 house and the Income cap
// some 3.5 times sooner (the casual player's looks every 5 minutes weigh most early on).
constexpr double kTappingFaster = 3, kKeptTappingFaster = 5;

std::string Minutes(const std::optional<double>& t) {
    if (!t)
        return "never";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f min", *t / kMinute);
    return text;
}

} // namespace

std::vector<std::string> Pacing::Misses(const Pacing& casual, const Pacing& tapping, bool arc) {
    std::vector<std::string> misses;
    for (const std::string& fault : casual.Faults)
        misses.push_back("casual: " + fault);
    for (const std::string& fault : tapping.Faults)
        misses.push_back("greedy-taps: " + fault);
    for (const Target& target : kTargets) {
        const double from = arc ? target.From : target.KeptFrom;
        const double to = arc ? target.To : target.KeptTo;
        const std::optional<double> at = casual.At(target.Milestone);
        const bool early = at && *at < from;
        // Lateness is judged once the casual player has played up to the deadline: a run of 30
        // minutes says nothing about a milestone due by 45. Being early can be told at any length
        // of play.
        const bool late = to <= casual.Played && (!at || *at > to);
        if (early || late)
            misses.push_back(std::string(target.Milestone) + " at " + Minutes(at) + ", not " +
                             Minutes(from) + " to " +
                             (to >= kNever ? std::string("later") : Minutes(to)));
    }
    const double faster = arc ? kTappingFaster : kKeptTappingFaster;
    for (const Milestone& m : casual.Milestones) {
        const std::optional<double> fast = tapping.At(m.Name);
        // Milestones of the first 5 minutes are left out, and so are those either player did not
        // reach. With 40 minutes against 12 tapping, a factor of 3 allows 36 and reports it, while
        // a factor of 5 allows 60 and does not.
        if (m.At && fast && *m.At > 5 * kMinute && *m.At > faster * *fast)
            misses.push_back(m.Name + " at " + Minutes(m.At) + ", more than " +
                             std::to_string(static_cast<int>(faster)) + " times " + Minutes(fast) +
                             " tapping");
    }
    // Looking in every five minutes, the casual player finds something new at each look (this
    // world: at every other look at least).
    const double gap = casual.LongestGapForNews(30 * kMinute);
    // The bound is 310 seconds for the arc and 610 for this world, the 10 being slack on top of
    // whole looks.
    if (gap > (arc ? 1 : 2) * kCasualLook + 10)
        misses.push_back("nothing new for " + Minutes(gap) + " in the first 30 min");
    return misses;
}
