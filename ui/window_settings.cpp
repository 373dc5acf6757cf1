/*
 * Keeps the window's choices between runs in the user's QSettings store. Each Saved function reads
 * through SavedValue and has a Save partner that writes the same key through SaveValue; the two
 * must agree on key and form. Nothing is cached here, so each call opens the store afresh. Missing
 * values, and names or numbers that cannot be used, fall back to defaults.
 */
#include "ui/window_settings.h"

#include "model/choice_names.h"

#include <QSettings>

#include <string>
#include <string_view>

namespace quorv::ui {

namespace {

const QString kOrganisation = QStringLiteral("quorv");
// The keys are part of what is stored: after renaming one, the value saved under the old key is no
// longer found.
const QString kShowSetNamesKey = QStringLiteral("window/showSetNames");
const QString kFitLabelsKey = QStringLiteral("window/fitLabels");
const QString kNamesRowKey = QStringLiteral("load/namesRow");
const QString kPaletteKey = QStringLiteral("window/palette");
const QString kUpSetSortKey = QStringLiteral("upset/sort");
const QString kUpSetRowsKey = QStringLiteral("upset/sets");
const QString kUpSetBarsKey = QStringLiteral("upset/bars");
const QString kUpSetEmptyKey = QStringLiteral("upset/empty");
const QString kUpSetAxesKey = QStringLiteral("upset/axes");
const QString kUpSetColoursKey = QStringLiteral("upset/colours");

// Choices are kept by the names the command line gives them, so the file
// reads as the options do.
QString NameText(std::string_view name)
{
    // A string_view need not end in a null character, so the size goes along.
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QVariant SavedValue(const QString& key, const QVariant& none)
{
    const QSettings settings(kOrganisation, kOrganisation);
    return settings.value(key, none);
}

void SaveValue(const QString& key, const QVariant& value)
{
    QSettings settings(kOrganisation, kOrganisation);
    settings.setValue(key, value);
}

std::string SavedName(const QString& key)
{
    return SavedValue(key, QString()).toString().toStdString();
}

}  // namespace

bool SavedShowSetNames()
{
    // A store kept as text gives "true" or "false" back, which toBool reads as the matching value.
    return SavedValue(kShowSetNamesKey, false).toBool();
}

void SaveShowSetNames(bool shown)
{
    SaveValue(kShowSetNamesKey, shown);
}

bool SavedFitLabels()
{
    return SavedValue(kFitLabelsKey, false).toBool();
}

void SaveFitLabels(bool fitted)
{
    SaveValue(kFitLabelsKey, fitted);
}

bool SavedNamesRow()
{
    return SavedValue(kNamesRowKey, false).toBool();
}

void SaveNamesRow(bool namesOnly)
{
    SaveValue(kNamesRowKey, namesOnly);
}

Palette SavedPalette()
{
    // A name that PaletteNamed does not know, say from a hand-edited file, gives the standard
    // palette.
    return PaletteNamed(SavedName(kPaletteKey)).value_or(Palette::Standard);
}

void SavePalette(Palette palette)
{
    SaveValue(kPaletteKey, NameText(NameOf(palette)));
}

UpSetChoices SavedUpSetChoices()
{
    UpSetChoices choices;
    // The defaults of UpSetChoices stay wherever no known name is stored.
    choices.sort = UpSetSortNamed(SavedName(kUpSetSortKey)).value_or(choices.sort);
    choices.rows = UpSetRowsNamed(SavedName(kUpSetRowsKey)).value_or(choices.rows);
    bool isNumber = false;
    // toInt gives 0 for text that is no number, and 0 is an accepted count, so isNumber must tell
    // them apart: "abc" and -3 keep the default, "0" is taken.
    const int bars = SavedValue(kUpSetBarsKey, choices.bars).toInt(&isNumber);
    if (isNumber && bars >= 0)
        choices.bars = bars;
    // These three fall back to false whatever UpSetChoices starts with, so a new default there
    // would not reach them.
    choices.empty = SavedValue(kUpSetEmptyKey, false).toBool();
    choices.axes = SavedValue(kUpSetAxesKey, false).toBool();
    choices.everySetColoured = SavedValue(kUpSetColoursKey, false).toBool();
    return choices;
}

// A field added to UpSetChoices needs a key, a line here and one in SavedUpSetChoices, or it
// returns to its default at the next read.
void SaveUpSetChoices(const UpSetChoices& choices)
{
    SaveValue(kUpSetSortKey, NameText(NameOf(choices.sort)));
    SaveValue(kUpSetRowsKey, NameText(NameOf(choices.rows)));
    SaveValue(kUpSetBarsKey, choices.bars);
    SaveValue(kUpSetEmptyKey, choices.empty);
    SaveValue(kUpSetAxesKey, choices.axes);
    SaveValue(kUpSetColoursKey, choices.everySetColoured);
}

}  // namespace quorv::ui
