#include "helpers/MergePlan.h"

#include <cmath>
#include <limits>

#include "core/Const.h"

namespace {

// A house of level lv is worth this many level-1 houses.
double Units(int lv) {
    return std::pow(3.0, lv - 1);
}

// The connected plots holding level lv, from one that holds it (or is about to).
std::vector<int> Group(const MergePlan::Board& board, int from, int lv) {
    std::vector<int> group{from};
    std::vector<bool> seen(board.Level.size(), false);
    seen[from] = true;
    for (std::size_t i = 0; i < group.size(); ++i)
        for (int side : board.Sides[group[i]])
            if (!seen[side] && board.Level[side] == lv) {
                seen[side] = true;
                group.push_back(side);
            }
    return group;
}

std::vector<int> Empties(const MergePlan::Board& board) {
    std::vector<int> empties;
    for (std::size_t i = 0; i < board.Level.size(); ++i)
        if (board.Level[i] == 0)
            empties.push_back(static_cast<int>(i));
    return empties;
}

// The best a house of level lv does on this board: the score after its best plot, and that plot.
std::pair<double, int> BestPut(const MergePlan::Board& board, int lv, int next, int junkBelow) {
    std::pair<double, int> best{-std::numeric_limits<double>::infinity(), -1};
    for (int plot : Empties(board)) {
        MergePlan::Board after = board;
        MergePlan::Put(after, plot, lv);
        const double score = MergePlan::Score(after, next > 0 ? next : lv, junkBelow);
        if (score > best.first)
            best = {score, plot};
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
    int merges = 0;
    board.Level[plot] = lv;
    while (lv < Const::MaxLV) {
        const std::vector<int> group = Group(board, plot, lv);
        if (group.size() < 3)
            break;
        for (int member : group)
            board.Level[member] = 0;
        board.Level[plot] = ++lv;
        ++merges;
    }
    return merges;
}

// Every house counts with its pay (each level pays 1.2 times what its three houses did); a group
// still to grow counts more while room stays beside it (a pair more than one house, a group
// beside the next level's more, as its merge lands there), a walled-in one counts against the
// board; empty plots count as room for the houses to come.
double MergePlan::Score(const Board& board, int next, int junkBelow) {
    double score = 0;
    std::vector<bool> seen(board.Level.size(), false);
    for (std::size_t p = 0; p < board.Level.size(); ++p) {
        const int lv = board.Level[p];
        if (lv == 0)
            score += 0.3 * Units(next);
        if (lv <= 0 || seen[p])
            continue;
        const std::vector<int> group = Group(board, static_cast<int>(p), lv);
        int room = 0, feeders = 0;
        bool besideNext = false;
        std::vector<bool> counted(board.Level.size(), false);
        for (int member : group) {
            seen[member] = true;
            for (int side : board.Sides[member]) {
                const int sideLv = board.Level[side];
                if (counted[side] || sideLv == lv)
                    continue;
                counted[side] = true;
                room += sideLv == 0;
                feeders += sideLv == lv - 1 && lv - 1 >= junkBelow;
                besideNext = besideNext || sideLv == lv + 1;
            }
        }
        const double units = Units(lv) * static_cast<double>(group.size());
        score += units * std::pow(1.2, lv - 1);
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
    }
    return score;
}

std::optional<MergePlan::Move> MergePlan::Choose(const Board& board, int lv, int next,
                                                 int junkBelow) {
    // Where the house does best, looking one house further where the next is known.
    std::optional<Move> move;
    double bestTwo = -std::numeric_limits<double>::infinity();
    for (int plot : Empties(board)) {
        Board after = board;
        Put(after, plot, lv);
        const double score = next > 0 ? std::max(BestPut(after, next, next, junkBelow).first,
                                                 Score(after, next, junkBelow))
                                      : Score(after, lv, junkBelow);
        if (score > bestTwo) {
            bestTwo = score;
            move = Move{plot, false};
        }
    }
    const double placed = BestPut(board, lv, next, junkBelow).first;

    // A house no higher than the one in hand comes down where the board is better for it.
    double bestClear = placed;
    for (std::size_t p = 0; p < board.Level.size(); ++p) {
        if (board.Level[p] <= 0 || board.Level[p] > lv)
            continue;
        Board cleared = board;
        cleared.Level[p] = 0;
        const double score = BestPut(cleared, lv, next, junkBelow).first - kClearCost * Units(lv);
        if (score > bestClear) {
            bestClear = score;
            move = Move{static_cast<int>(p), true};
        }
    }
    return move;
}
