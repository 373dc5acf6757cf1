/*
 * Words what a load read and skipped. InputNoteLine picks a whole sentence by the note's kind and
 * fills its numbered places with phrases from Sets, Items and Counted, which choose between
 * singular and plural. LoadNoteText puts that line and SkippedCellsLine's together and drops the
 * empty ones.
 */
#include "ui/load_note.h"

#include "ui/picture_parts.h"

#include <QCoreApplication>
#include <QStringList>

namespace quorv::ui {

namespace {

// QT_TRANSLATE_NOOP only marks a text for the translation tools; the lookup happens here. Its
// context must be the same "LoadNote", or the text stays untranslated.
QString Tr(const char* text)
{
    return QCoreApplication::translate("LoadNote", text);
}

// A number and its noun, as one piece of a sentence: "1 set", "17 sets".
// Each count is a phrase of its own so that every language words its plural.
QString Counted(long long count, const char* one, const char* many)
{
    // The singular phrase holds its number already, so only the plural takes an argument. Zero
    // counts as plural.
    return count == 1 ? Tr(one) : Tr(many).arg(WindowCount(count));
}

QString Sets(long long count)
{
    return Counted(count, QT_TRANSLATE_NOOP("LoadNote", "1 set"), QT_TRANSLATE_NOOP("LoadNote", "%1 sets"));
}

QString Items(long long count)
{
    return Counted(count, QT_TRANSLATE_NOOP("LoadNote", "1 item"), QT_TRANSLATE_NOOP("LoadNote", "%1 items"));
}

}  // namespace

QString InputNoteLine(const InputNote& note)
{
    const QString columns = QString::fromStdString(note.setColumns);
    // Without a default label, compilers can warn when a new kind has no sentence here.
    switch (note.kind) {
    case InputNoteKind::None:
        break;
    case InputNoteKind::Matrix:
        // All places are filled by one arg call, so a percent sign inside a column text is not
        // taken for a place, as it could be in a chain of calls.
        return (note.sets == 1 ? Tr(QT_TRANSLATE_NOOP("LoadNote", "Read as a membership matrix: %1 from column %2, %3"))
                               : Tr(QT_TRANSLATE_NOOP("LoadNote", "Read as a membership matrix: %1 from columns %2, %3")))
            .arg(Sets(note.sets), columns, Items(note.items));
    case InputNoteKind::Pairs:
        return Tr(QT_TRANSLATE_NOOP("LoadNote",
                                    "Read as item–set pairs: %1 named in column %2, their items in column %3, %4"))
            .arg(Sets(note.sets), columns, QString::fromStdString(note.itemColumn),
                 Counted(note.pairs, QT_TRANSLATE_NOOP("LoadNote", "1 pair"), QT_TRANSLATE_NOOP("LoadNote", "%1 pairs")));
    case InputNoteKind::Counts:
        return Tr(QT_TRANSLATE_NOOP("LoadNote",
                                    "Read as combination counts: %1, %2, %3 (the items themselves are not known)"))
            .arg(Sets(note.sets),
                 Counted(note.combinations, QT_TRANSLATE_NOOP("LoadNote", "1 combination"),
                         QT_TRANSLATE_NOOP("LoadNote", "%1 combinations")),
                 Items(note.items));
    case InputNoteKind::TooManyCounts:
        return Tr(QT_TRANSLATE_NOOP("LoadNote", "Read as combination counts: more than %1")).arg(Sets(note.sets));
    case InputNoteKind::Lists:
        return Tr(QT_TRANSLATE_NOOP("LoadNote", "Read as %1, one set per file"))
            .arg(Counted(note.sets, QT_TRANSLATE_NOOP("LoadNote", "1 text list"),
                         QT_TRANSLATE_NOOP("LoadNote", "%1 text lists")));
    case InputNoteKind::Gmt:
        return Tr(QT_TRANSLATE_NOOP("LoadNote", "Read as GMT gene sets: %1, one per line")).arg(Sets(note.sets));
    case InputNoteKind::Gmx:
        return Tr(QT_TRANSLATE_NOOP("LoadNote",
                                    "Read as GMX gene sets: %1, one per column, their descriptions (row 2) left out"))
            .arg(Sets(note.sets));
    }
    // Reached for None; the empty line is dropped by LoadNoteText.
    return {};
}

QString SkippedCellsLine(long long count)
{
    if (count <= 0)
        return {};
    return count == 1
               ? Tr(QT_TRANSLATE_NOOP("LoadNote", "Skipped 1 cell holding an error value (such as #N/A or #REF!)."))
               : Tr(QT_TRANSLATE_NOOP("LoadNote", "Skipped %1 cells holding an error value (such as #N/A or #REF!)."))
                     .arg(WindowCount(count));
}

QString LoadNoteText(const InputNote& note, long long skippedErrorCells)
{
    QStringList lines{InputNoteLine(note), SkippedCellsLine(skippedErrorCells)};
    // Qt holds a null string equal to an empty one, so this removes both, and no blank line is
    // left in the note.
    lines.removeAll(QString());
    return lines.join(QLatin1Char('\n'));
}

}  // namespace quorv::ui
