// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rules.h"
#include "solver/position.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

// The plainest exact search, to hold the solver against: every move the rules allow from
// every position, each position's best remembered under a number that describes it whole.
class ReferenceSearch {
public:
    int best(const Solver::Position &position)
    {
        FColumns.clear();
        for (int c = 0; c < Solver::Columns; ++c)
            FColumns.emplace_back(position.columns[c].begin(), position.columns[c].begin() + position.heights[c]);
        FWaste = position.waste;
        FStock.assign(position.stock.begin(), position.stock.begin() + position.stockCount);
        return search();
    }

private:
    // The rest of the game from the position held in the members, which it leaves as it found.
    int search()
    {
        std::uint64_t key = 0;
        int left = 0;
        for (const auto &column : FColumns) {
            key = key * 8 + column.size();
            left += int(column.size());
        }
        key = (key * 32 + FStock.size()) * 64 + std::uint64_t(FWaste);
        if (const auto found = FBest.find(key); found != FBest.end())
            return found->second;

        std::vector<int> results;
        if (left > 0) {
            const CardId waste = FWaste;
            for (auto &column : FColumns) {
                if (column.empty() || !CanPlayOnto(cardValue(column.back()), cardValue(waste)))
                    continue;
                FWaste = column.back();
                column.pop_back();
                results.push_back(search());
                column.push_back(FWaste);
                FWaste = waste;
            }
            if (results.empty() && !FStock.empty()) {
                FWaste = FStock.back();
                FStock.pop_back();
                results.push_back(search());
                FStock.push_back(FWaste);
                FWaste = waste;
            }
        }
        // With no move left the game is over, with `left` cards in the columns.
        const int result = results.empty() ? left : *std::min_element(results.begin(), results.end());
        FBest[key] = result;
        return result;
    }

    std::vector<std::vector<CardId>> FColumns; // exposed card last
    CardId FWaste = NoCard;
    std::vector<CardId> FStock;                // drawn next last
    std::unordered_map<std::uint64_t, int> FBest;
};
