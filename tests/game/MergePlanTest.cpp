// The bot's look ahead: the merge rule on a drawn board, and the move it picks with a house in
// hand. Boards are drawn without gaps, so plot (row, column) is row * width + column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpers/MergePlan.h"

namespace {

// Turns a board back into drawn rows, so a failure prints a readable picture: '#' for a negative
// level, '.' for an empty plot, otherwise the digit. A new row begins at each multiple of the
// width, so at width 3 plot 3 opens the second row.
std::vector<std::string> PlanRows(const MergePlan::Board& board) {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < board.Level.size(); ++i) {
        if (i % board.Width == 0)
            rows.emplace_back();
        const int lv = board.Level[i];
        rows.back() += lv < 0 ? '#' : lv == 0 ? '.' : static_cast<char>('0' + lv);
    }
    return rows;
}

} // namespace

// In the chain case the 1 put at (0, 2) joins the two 1s below it and becomes a 2 there. That 2
// touches the pair of 2s on its left and becomes a 3: two merges from one move.
TEST(MergePlan, PutPlaysTheMergeRuleWithItsChains) {
    struct Case {
        const char* What;
        std::vector<std::string> Before;
        int Row, Column, Lv;
        std::vector<std::string> After;
        int Merges;
    };
    const Case cases[] = {
        {"a pair and a third merge onto the third's plot",
         {"11.", "..."},
         1,
         0,
         1,
         {"...", "2.."},
         1},
        {"diagonal houses are not connected", {"1..", ".1."}, 0, 2, 1, {"1.1", ".1."}, 0},
        {"four make one", {"1.1", "1.1"}, 0, 1, 1, {".2.", "..."}, 1},
        {"the merged house merges again beside its own level",
         {"22.", "#11"},
         0,
         2,
         1,
         {"..3", "#.."},
         2},
        {"level 6 merges no more", {"66.", "..."}, 0, 2, 6, {"666", "..."}, 0},
        {"two level-5 houses and a third make a level-6 one",
         {"55.", "..."},
         0,
         2,
         5,
         {"..6", "..."},
         1},
    };
    for (const Case& c : cases) {
        MergePlan::Board board = MergePlan::Board::Drawn(c.Before);
        // Put changes the board in place, so the rows are compared only after this call.
        EXPECT_EQ(MergePlan::Put(board, c.Row * board.Width + c.Column, c.Lv), c.Merges) << c.What;
        EXPECT_EQ(PlanRows(board), c.After) << c.What;
    }
}

// In the first case plot (0, 1) and plot (1, 1) both complete three 1s, but only at (0, 1) does
// the new 2 touch the pair of 2s. In the last case a plot is empty, yet clearing the 1 between the
// two 3s is chosen, since only there do three 3s meet.
TEST(MergePlan, ChoosesTheMoveASensiblePlayerMakes) {
    // Clear means that the chosen plot is occupied and its house has to go first.
    struct Case {
        const char* What;
        std::vector<std::string> Board;
        int Lv, Next, JunkBelow;
        int Row, Column;
        bool Clear;
    };
    const Case cases[] = {
        {"the merge lands beside the next level's pair, so it chains",
         {"1.22", "1..."},
         1,
         1,
         1,
         0,
         1,
         false},
        {"a house joins its own level rather than starting a group",
         {"2...", "####", "...."},
         2,
         2,
         1,
         0,
         1,
         false},
        {"a new group leaves room around the houses already standing",
         {"1.", ".."},
         2,
         0,
         1,
         1,
         1,
         false},
        {"a full board clears the lowest house where the house in hand merges",
         {"33", "12"},
         3,
         3,
         1,
         1,
         0,
         true},
        {"a house that can merge no more goes for the ones that still come",
         {"313", ".##"},
         3,
         3,
         3,
         0,
         1,
         true},
    };
    for (const Case& c : cases) {
        const MergePlan::Board board = MergePlan::Board::Drawn(c.Board);
        const std::optional<MergePlan::Move> move =
            MergePlan::Choose(board, c.Lv, c.Next, c.JunkBelow);
        // The move is optional, so the test stops here before the lines below read it.
        ASSERT_TRUE(move) << c.What;
        EXPECT_EQ(move->Plot, c.Row * board.Width + c.Column) << c.What;
        EXPECT_EQ(move->Clear, c.Clear) << c.What;
    }
}
