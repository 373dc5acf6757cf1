// What a load read when the file is not a plain book of lists, kept as its
// shape and numbers: the command line says it in English (InputNoteText),
// the window in its own language and digit grouping from the same facts.
#pragma once

#include <string>

namespace quorv {

enum class InputNoteKind {
    None,           // a plain book of lists: nothing to say
    Matrix,         // a membership matrix
    Pairs,          // item–set pairs
    Counts,         // combination counts
    TooManyCounts,  // combination counts of more sets than a tally holds
    Lists,          // several text lists
    Gmt,            // gene sets, one per line
    Gmx,            // gene sets, one per column
};

struct InputNote {
    InputNoteKind kind = InputNoteKind::None;
    long long sets = 0;          // TooManyCounts: the most sets a tally holds
    long long items = 0;         // Matrix, Counts
    long long pairs = 0;         // Pairs
    long long combinations = 0;  // Counts
    // Matrix: its set columns in runs ("C–S"); Pairs: the column naming the sets.
    std::string setColumns;
    std::string itemColumn;  // Pairs

    explicit operator bool() const { return kind != InputNoteKind::None; }
};

// "Read as a membership matrix: 17 sets from columns C–S, 3,883 items";
// empty for None.
std::string InputNoteText(const InputNote& note);

}  // namespace quorv
