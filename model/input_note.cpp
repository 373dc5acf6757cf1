/*
 * Puts the facts of an input note into one English sentence, chosen by the note's kind, with each
 * number grouped and its noun made plural by Counted.
 */
#include "model/input_note.h"

#include "model/set_names.h"

namespace quorv {

namespace {

// The plural is formed by adding an s, so `noun` must be one that allows it: 1 gives "1 set", 2
// gives "2 sets".
std::string Counted(long long count, const std::string& noun)
{
    return GroupedCount(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

std::string InputNoteText(const InputNote& note)
{
    switch (note.kind) {
    case InputNoteKind::None:
        break;
    case InputNoteKind::Matrix:
        return "Read as a membership matrix: " + Counted(note.sets, "set") + " from column" +
               (note.sets == 1 ? " " : "s ") + note.setColumns + ", " + Counted(note.items, "item");
    case InputNoteKind::Pairs:
        return "Read as item\u2013set pairs: " + Counted(note.sets, "set") + " named in column " + note.setColumns +
               ", their items in column " + note.itemColumn + ", " + Counted(note.pairs, "pair");
    case InputNoteKind::Counts:
        return "Read as combination counts: " + Counted(note.sets, "set") + ", " +
               Counted(note.combinations, "combination") + ", " + Counted(note.items, "item") +
               " (the items themselves are not known)";
    // Here `sets` is the limit that was passed, not a number of sets found.
    case InputNoteKind::TooManyCounts:
        return "Read as combination counts: more than " + Counted(note.sets, "set");
    case InputNoteKind::Lists:
        return "Read as " + Counted(note.sets, "text list") + ", one set per file";
    case InputNoteKind::Gmt:
        return "Read as GMT gene sets: " + Counted(note.sets, "set") + ", one per line";
    case InputNoteKind::Gmx:
        return "Read as GMX gene sets: " + Counted(note.sets, "set") +
               ", one per column, their descriptions (row 2) left out";
    }
    // Reached for None, and for a value outside the enumeration.
    return {};
}

}  // namespace quorv
