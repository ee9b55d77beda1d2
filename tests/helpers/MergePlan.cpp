#include "helpers/MergePlan.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "core/Const.h"

namespace {

using Levels = std::vector<int>;
using Sides = std::vector<std::vector<int>>;

// The plots' neighbours, and the steps between any two over plots a house can stand on.
struct Map {
    const Sides& Side;
    std::vector<std::vector<int>> Steps;

    Map(const Sides& sides, const Levels& level) : Side(sides), Steps(level.size()) {
        constexpr int kFar = std::numeric_limits<int>::max();
        for (std::size_t from = 0; from < level.size(); ++from) {
            std::vector<int>& steps = Steps[from];
            steps.assign(level.size(), kFar);
            steps[from] = 0;
            std::vector<int> open{static_cast<int>(from)};
            for (std::size_t i = 0; i < open.size(); ++i)
                for (int side : sides[open[i]])
                    if (level[side] >= 0 && steps[side] == kFar) {
                        steps[side] = steps[open[i]] + 1;
                        open.push_back(side);
                    }
        }
    }
};

// A house of level lv is worth this many level-1 houses, and pays this much more per unit than a
// level-1 house (each level pays 1.2 times what its three houses did).
constexpr double kUnits[] = {0, 1, 3, 9, 27, 81, 243};
constexpr double kPayPerUnit[] = {0, 1, 1.2, 1.44, 1.728, 2.0736, 2.48832};
static_assert(std::size(kUnits) == Const::MaxLV + 1);

double Units(int lv) {
    return kUnits[lv];
}

// The connected plots holding level lv, from one that holds it (or is about to), into group;
// marks them in seen.
void Group(const Levels& level, const Sides& sides, int from, int lv, std::vector<int>& group,
           std::vector<char>& seen) {
    group.assign(1, from);
    seen[from] = 1;
    for (std::size_t i = 0; i < group.size(); ++i)
        for (int side : sides[group[i]])
            if (!seen[side] && level[side] == lv) {
                seen[side] = 1;
                group.push_back(side);
            }
}

int PutOn(Levels& level, const Sides& sides, int plot, int lv) {
    int merges = 0;
    level[plot] = lv;
    std::vector<int> group;
    std::vector<char> seen(level.size());
    while (lv < Const::MaxLV) {
        std::fill(seen.begin(), seen.end(), 0);
        Group(level, sides, plot, lv, group, seen);
        if (group.size() < 3)
            break;
        for (int member : group)
            level[member] = 0;
        level[plot] = ++lv;
        ++merges;
    }
    return merges;
}

// Every house counts with its pay; a group still to grow counts more while room stays beside it
// (a pair more than one house, a group beside the next level's more, as its merge lands there),
// a walled-in one counts against the board; empty plots count as room for the houses to come.
double ScoreOf(const Levels& level, const Map& map, int next, int junkBelow) {
    const Sides& sides = map.Side;
    double score = 0;
    std::vector<char> seen(level.size(), 0);
    std::vector<int> counted(level.size(), -1); // the group's first plot, once looked at
    std::vector<int> group;
    int groups[Const::MaxLV + 1] = {};
    for (std::size_t p = 0; p < level.size(); ++p) {
        const int lv = level[p];
        if (lv == 0)
            score += 0.3 * Units(next);
        if (lv <= 0 || seen[p])
            continue;
        Group(level, sides, static_cast<int>(p), lv, group, seen);
        int room = 0, feeders = 0;
        bool besideNext = false;
        for (int member : group)
            for (int side : sides[member]) {
                const int sideLv = level[side];
                if (counted[side] == static_cast<int>(p) || sideLv == lv)
                    continue;
                counted[side] = static_cast<int>(p);
                room += sideLv == 0;
                feeders += sideLv == lv - 1 && lv - 1 >= junkBelow;
                besideNext = besideNext || sideLv == lv + 1;
            }
        const double units = Units(lv) * static_cast<double>(group.size());
        score += units * kPayPerUnit[lv];
        if (lv >= Const::MaxLV || lv < junkBelow)
            continue;
        if (room == 0 && feeders == 0)
            score -= 0.5 * units;
        else if (group.size() >= 2)
            score += 0.6 * units;
        else
            score += (room >= 2 ? 0.25 : 0.125) * units;
        if (besideNext)
            score += 0.2 * Units(lv);
        // Groups near their own level and the next one grow into one: the merges that end
        // there land where the houses they will join stand.
        int toward = std::numeric_limits<int>::max();
        for (int member : group)
            for (std::size_t q = 0; q < level.size(); ++q)
                if ((level[q] == lv + 1 || level[q] == lv) &&
                    std::find(group.begin(), group.end(), static_cast<int>(q)) == group.end())
                    toward = std::min(toward, map.Steps[member][q]);
        if (toward != std::numeric_limits<int>::max())
            score += 0.3 * Units(lv) / toward;
        // Each further group of a level is one more that must find its own two houses.
        if (groups[lv]++ > 0)
            score -= 0.25 * Units(lv);
    }
    return score;
}

// The best a house of level lv does on this board: the score after its best plot, and that plot.
std::pair<double, int> BestPut(const Levels& level, const Map& map, int lv, int next,
                               int junkBelow) {
    std::pair<double, int> best{-std::numeric_limits<double>::infinity(), -1};
    Levels after;
    for (std::size_t plot = 0; plot < level.size(); ++plot) {
        if (level[plot] != 0)
            continue;
        after = level;
        PutOn(after, map.Side, static_cast<int>(plot), lv);
        const double score = ScoreOf(after, map, next > 0 ? next : lv, junkBelow);
        if (score > best.first)
            best = {score, static_cast<int>(plot)};
    }
    return best;
}

// What a clear costs beyond the house lost: a player does not pull houses down for a trifle.
constexpr double kClearCost = 0.5;

} // namespace

MergePlan::Board MergePlan::Board::Drawn(const std::vector<std::string>& rows) {
    Board board;
    std::vector<std::vector<int>> index(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        board.Width = std::max(board.Width, static_cast<int>(rows[r].size()));
        for (char c : rows[r]) {
            index[r].push_back(c == ' ' ? -1 : static_cast<int>(board.Level.size()));
            if (c != ' ')
                board.Level.push_back(c == '.' ? 0 : c == '#' ? -1 : c - '0');
        }
    }
    board.Sides.resize(board.Level.size());
    const auto at = [&](int r, int c) {
        return r < 0 || r >= static_cast<int>(rows.size()) || c < 0 ||
                       c >= static_cast<int>(index[r].size())
                   ? -1
                   : index[r][c];
    };
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(index[r].size()); ++c)
            if (const int plot = at(r, c); plot >= 0)
                for (const int side : {at(r - 1, c), at(r + 1, c), at(r, c - 1), at(r, c + 1)})
                    if (side >= 0)
                        board.Sides[plot].push_back(side);
    return board;
}

int MergePlan::Put(Board& board, int plot, int lv) {
    return PutOn(board.Level, board.Sides, plot, lv);
}

double MergePlan::Score(const Board& board, int next, int junkBelow) {
    return ScoreOf(board.Level, Map(board.Sides, board.Level), next, junkBelow);
}

std::optional<MergePlan::Move> MergePlan::Choose(const Board& board, int lv, int next,
                                                 int junkBelow) {
    const Sides& sides = board.Sides;
    const Map map(sides, board.Level);
    // Where the house does best, looking one house further where the next is known.
    std::optional<Move> move;
    double bestTwo = -std::numeric_limits<double>::infinity();
    Levels after;
    for (std::size_t plot = 0; plot < board.Level.size(); ++plot) {
        if (board.Level[plot] != 0)
            continue;
        after = board.Level;
        PutOn(after, sides, static_cast<int>(plot), lv);
        const double score = next > 0 ? std::max(BestPut(after, map, next, next, junkBelow).first,
                                                 ScoreOf(after, map, next, junkBelow))
                                      : ScoreOf(after, map, lv, junkBelow);
        if (score > bestTwo) {
            bestTwo = score;
            move = Move{static_cast<int>(plot), false};
        }
    }
    const double placed = BestPut(board.Level, map, lv, next, junkBelow).first;

    // A house no higher than the one in hand comes down where the board is better for it.
    double bestClear = placed;
    Levels cleared;
    for (std::size_t p = 0; p < board.Level.size(); ++p) {
        if (board.Level[p] <= 0 || board.Level[p] > lv)
            continue;
        cleared = board.Level;
        cleared[p] = 0;
        const double score =
            BestPut(cleared, map, lv, next, junkBelow).first - kClearCost * Units(lv);
        if (score > bestClear) {
            bestClear = score;
            move = Move{static_cast<int>(p), true};
        }
    }
    return move;
}
