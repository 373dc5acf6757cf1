// The note of what a load read, as the window says it: without a translator
// the very words the command line writes, in another language its words and
// digit grouping.
#include "model/input_note.h"
#include "ui/load_note.h"
#include "ui/translations.h"

#include <QCoreApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace quorv;

namespace {

// Builds notes field by field and compares the sentence the window makes of them with the expected
// one under a chosen locale. The English test takes InputNoteText as its reference, while the
// German one installs translators and compares whole sentences. Both change state of the whole
// process, so the default locale is restored by a destructor and the translators are removed at
// the end.
InputNote Note(InputNoteKind kind, long long sets, long long items = 0, long long pairs = 0,
               long long combinations = 0, const char* setColumns = "", const char* itemColumn = "")
{
    InputNote note;
    note.kind = kind;
    note.sets = sets;
    note.items = items;
    note.pairs = pairs;
    note.combinations = combinations;
    note.setColumns = setColumns;
    note.itemColumn = itemColumn;
    return note;
}

// The default locale for the life of the object.
struct DefaultLocale {
    // The member before is built ahead of this body, and a default-constructed QLocale is the
    // current default, so it holds the old locale by the time the new one is set.
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(before); }
    QLocale before;
};

TEST(LoadNote, EnglishWindowSaysWhatTheCommandLineSays)
{
    const DefaultLocale english{QLocale(QLocale::English, QLocale::UnitedStates)};
    // Every kind, each noun once alone and once in the plural.
    const InputNote notes[] = {
        Note(InputNoteKind::Matrix, 17, 3883, 0, 0, "C\u2013S"),
        Note(InputNoteKind::Matrix, 1, 1, 0, 0, "B"),
        Note(InputNoteKind::Pairs, 3, 0, 1204, 0, "B", "A"),
        Note(InputNoteKind::Pairs, 1, 0, 1, 0, "A", "B"),
        Note(InputNoteKind::Counts, 4, 1000000, 0, 15),
        Note(InputNoteKind::Counts, 1, 1, 0, 1),
        Note(InputNoteKind::TooManyCounts, 64),
        Note(InputNoteKind::Lists, 3),
        Note(InputNoteKind::Lists, 1),
        Note(InputNoteKind::Gmt, 50),
        Note(InputNoteKind::Gmx, 1),
    };
    for (const InputNote& note : notes) {
        const std::string expected = InputNoteText(note);
        SCOPED_TRACE(expected);
        // Two empty strings would compare equal, so the reference must hold words first.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(ui::InputNoteLine(note).toStdString(), expected);
    }
    // A note left at its defaults stands for nothing read and gives no text.
    EXPECT_TRUE(ui::InputNoteLine(InputNote{}).isEmpty());
    EXPECT_TRUE(ui::LoadNoteText(InputNote{}, 0).isEmpty());
}

TEST(LoadNote, GermanWindowWordsAndGroupsTheNumbersItsOwnWay)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    const DefaultLocale locale{german};
    // The vector owns the translators; installing them passes no ownership, so it has to outlive
    // their use.
    const std::vector<std::unique_ptr<QTranslator>> translators = ui::LoadTranslators(german);
    ui::InstallTranslators(translators);
    EXPECT_EQ(ui::InputNoteLine(Note(InputNoteKind::Matrix, 17, 3883, 0, 0, "C\u2013S")),
              QStringLiteral("Als Zugehörigkeitsmatrix gelesen: 17 Mengen aus den Spalten C\u2013S, 3.883 Einträge"));
    EXPECT_EQ(ui::InputNoteLine(Note(InputNoteKind::Lists, 1)),
              QStringLiteral("Als 1 Textliste gelesen, eine Menge je Datei"));
    EXPECT_EQ(ui::SkippedCellsLine(1204),
              QStringLiteral("1.204 Zellen mit einem Fehlerwert (etwa #NV oder #BEZUG!) wurden übersprungen."));
    // The checks above are EXPECTs, which do not leave the test, so this loop runs after a
    // mismatch too and later tests get no German words.
    for (const auto& t : translators)
        QCoreApplication::removeTranslator(t.get());
}

}  // namespace
