#pragma once

#include <optional>
#include <string>
#include <vector>

// The bot's look ahead: the merge rule played on a copy of one island's plots, and the move a
// sensible player makes with the house in hand. A board is each plot's level (0 empty, -1 a
// plot no house can stand on: a landmark, or not bought yet) and its neighbours. The player
// keeps equal houses together, lets each merge land beside the next level's group so merges
// chain, does not wall a house in among houses of other levels, and clears a house where that
// leaves a better board than anything else the house in hand can do.
class MergePlan {
public:
    struct Board {
        std::vector<int> Level;
        std::vector<std::vector<int>> Sides;

        // Drawn as rows of characters: '.' empty, '1'..'6' a house, '#' a plot no house can
        // stand on, ' ' no plot; neighbours are the four beside each plot.
        static Board Drawn(const std::vector<std::string>& rows);
        int Width = 0; // of the drawing, for tests that name plots by row and column
    };

    struct Move {
        int Plot = -1;
        bool Clear = false; // clear the plot's house first; the house in hand goes later
    };

    // Puts a house of level lv on the empty plot and plays the merge rule, chains and all; the
    // merged house stands on that plot. Returns the merges.
    static int Put(Board& board, int plot, int lv);

    // The move for a house of level lv in hand, the next house's level after it (0 unknown),
    // houses below junkBelow no longer coming: a plot for it, or a plot to clear. None when no
    // plot takes it and none is worth clearing.
    static std::optional<Move> Choose(const Board& board, int lv, int next, int junkBelow);

    // How promising the board is for houses of level `next` to come.
    static double Score(const Board& board, int next, int junkBelow);
};
