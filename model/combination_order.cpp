/*
 * Ranks a tally's combinations for the plot. OrderCombinations first fixes the row order, then
 * rewrites each mask so that bit r stands for row r, which lets the comparators compare rows
 * without looking at the tally. Combinations without items join the same list, with count 0 and
 * index -1, before the single sort. As long as no mask occurs twice in the tally, no two entries
 * tie, so the unstable std::sort still gives one fixed order.
 */
#include "model/combination_order.h"

#include <absl/container/flat_hash_set.h>

#include <algorithm>
#include <bit>
#include <functional>

namespace quorv {

namespace {

// A combination as the rules compare it: its sets as rows (bit r: row r).
struct Ranked {
    SetMask rowMask = 0;
    int degree = 0;
    RankedCombination combination;
};

// The set rule: the first row in which two combinations differ goes to the
// one that holds that row's set.
bool HoldsFirstRow(const Ranked& a, const Ranked& b)
{
    // The expression differ & (~differ + 1) keeps the lowest differing bit alone. Rows {0, 2}
    // against {1, 2}: 101 ^ 110 = 011, lowest bit 001, which a holds, so a goes first. Equal masks
    // give 0 and thus false, as std::sort requires.
    const SetMask differ = a.rowMask ^ b.rowMask;
    return (a.rowMask & differ & (~differ + 1)) != 0;
}

bool BySize(const Ranked& a, const Ranked& b)
{
    if (a.combination.count != b.combination.count)
        return a.combination.count > b.combination.count;
    if (a.degree != b.degree)
        return a.degree < b.degree;
    return HoldsFirstRow(a, b);
}

bool ByDegree(const Ranked& a, const Ranked& b)
{
    if (a.degree != b.degree)
        return a.degree < b.degree;
    if (a.combination.count != b.combination.count)
        return a.combination.count > b.combination.count;
    return HoldsFirstRow(a, b);
}

// Calls `take` with every mask of `degree` of the first `sets` bits.
void EveryMaskOfDegree(int sets, int degree, const std::function<void(SetMask)>& take)
{
    // Bits are added in ascending order, so each mask comes out once. The bound sets - left keeps
    // room for the bits still to be placed: with 4 sets and 2 bits left, the next bit is at most
    // 2.
    const std::function<void(int, int, SetMask)> extend = [&](int from, int left, SetMask mask) {
        if (left == 0) {
            take(mask);
            return;
        }
        for (int bit = from; bit <= sets - left; ++bit)
            extend(bit + 1, left - 1, mask | SetMask{1} << bit);
    };
    extend(0, degree, 0);
}

}  // namespace

int MaxEmptyDegree(int setCount)
{
    // Add the combinations of one set, two sets, ... while they all fit.
    double total = 0, ofDegree = 1;
    int degree = 0;
    while (degree < setCount) {
        // With 64 sets, 64 + 2016 + 41664 = 43744 fits and the next 635376 does not, so the result
        // is 3. With 16 sets the full sum is exactly 65535, which the strict comparison still
        // admits.
        ofDegree = ofDegree * (setCount - degree) / (degree + 1);  // C(setCount, degree + 1)
        if (total + ofDegree > kMaxRankedCombinations)
            break;
        total += ofDegree;
        ++degree;
    }
    return degree;
}

std::vector<int> RowOrder(const CombinationTally& tally, UpSetRows rows)
{
    std::vector<int> order(tally.sets.size());
    for (std::size_t j = 0; j < order.size(); ++j)
        order[j] = static_cast<int>(j);
    if (rows == UpSetRows::Size)
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return tally.sets[std::size_t(a)].total > tally.sets[std::size_t(b)].total;
        });
    return order;
}

CombinationOrder OrderCombinations(const CombinationTally& tally, const UpSetChoices& choices)
{
    CombinationOrder order;
    order.rows = RowOrder(tally, choices.rows);
    const int sets = static_cast<int>(order.rows.size());
    // The inverse of order.rows: rows {2, 0, 1} give rowOf {1, 2, 0}.
    std::vector<int> rowOf(order.rows.size());
    for (int r = 0; r < sets; ++r)
        rowOf[std::size_t(order.rows[std::size_t(r)])] = r;
    const auto rank = [&](SetMask mask, int count, int index) {
        SetMask rowMask = 0;
        for (SetMask rest = mask; rest != 0; rest &= rest - 1)
            rowMask |= SetMask{1} << rowOf[std::size_t(std::countr_zero(rest))];
        return Ranked{rowMask, std::popcount(mask), RankedCombination{mask, count, index}};
    };

    std::vector<Ranked> ranked;
    ranked.reserve(tally.combinations.size());
    for (std::size_t c = 0; c < tally.combinations.size(); ++c)
        ranked.push_back(rank(tally.combinations[c].mask, tally.combinations[c].count, static_cast<int>(c)));

    if (choices.empty && sets > 0) {
        absl::flat_hash_set<SetMask> held;
        for (const Combination& c : tally.combinations)
            held.insert(c.mask);
        // The limit holds for combinations without items alone; those of the tally were added
        // above whatever their degree.
        const int maxDegree = MaxEmptyDegree(sets);
        for (int degree = 1; degree <= maxDegree; ++degree)
            EveryMaskOfDegree(sets, degree, [&](SetMask mask) {
                // Masks the tally holds are already ranked with their counts; adding them again
                // would draw them twice.
                if (!held.contains(mask))
                    ranked.push_back(rank(mask, 0, -1));
            });
    }

    switch (choices.sort) {
    case UpSetSort::Size:
        std::sort(ranked.begin(), ranked.end(), BySize);
        break;
    case UpSetSort::Degree:
        std::sort(ranked.begin(), ranked.end(), ByDegree);
        break;
    case UpSetSort::Sets:
        std::sort(ranked.begin(), ranked.end(), HoldsFirstRow);
        break;
    }
    order.combinations.reserve(ranked.size());
    for (const Ranked& r : ranked)
        order.combinations.push_back(r.combination);
    return order;
}

}  // namespace quorv
