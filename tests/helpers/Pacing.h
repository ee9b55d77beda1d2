#pragma once

#include <optional>
#include <string>
#include <vector>

// The test bot's game on the default world, headless and without the Space key, as one kind of
// player plays it, with what it reached when: the milestones of the game's arc, every purchase
// and a curve sampled each minute. Times are the player's clock from the first start: game time,
// plus the time the game stood closed for the visitor.
class Pacing {
public:
    enum class Player {
        GreedyTaps, // acts whenever it can, taps for the boost while it waits
        Greedy,     // the same, never tapping
        Casual,     // looks in every 5 minutes, does all it can, leaves the game running
        Visitor,    // plays 5 minutes, closes the game for hours, five times a day
    };
    struct Milestone {
        std::string Name;
        std::optional<double> At;
    };
    struct Sample {
        double At = 0;
        double Money = 0;
        double IncomePerMinute = 0; // every house's pay over its interval, without the boost
        double ToAfford = 0;        // seconds of income the cheapest purchase on offer costs
    };

    static const char* Name(Player player);
    static std::optional<Player> Parse(const std::string& name);

    // Plays until the clock reaches the given seconds or nothing is left to buy; with
    // boardsEvery, draws the islands' plots on standard output that often (Board).
    static Pacing Play(Player player, double seconds, double boardsEvery = 0);
    // The islands' plots as rows, seen from above with the front beach last: a house's level,
    // '.' a bought plot, 'x' one for sale, 'L' a landmark, ' ' a plot not shown yet.
    static std::vector<std::string> Board();

    Player Who = Player::Casual;
    double Played = 0; // the clock when it stopped
    std::vector<Milestone> Milestones;
    std::vector<double> Purchases; // the clock at each purchase
    std::vector<Sample> Curve;
    std::vector<std::string> Faults; // what the bot found broken
    std::optional<double> At(const std::string& milestone) const;
    // The longest wait for something new (a plot, a landmark, a house level, an island) from
    // the first start up to the given time.
    double LongestGapForNews(double until) const;
    double MedianWait() const;
    double LongestWait() const;

    std::vector<double> News; // the clock at each new plot, landmark, house level or island

    // What misses the arc the world is drawn for (or, without arc, the bounds this world keeps
    // where the game's formulas hold it short of the arc): the casual player's milestones as
    // far as it played, and the tapping player's lead on them.
    static std::vector<std::string> Misses(const Pacing& casual, const Pacing& tapping, bool arc);
};
