#include "ui/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

namespace quorv::ui {

QStringList BuiltInLanguages()
{
    QStringList languages;
    const QStringList files =
        QDir(QString::fromLatin1(kTranslationsDir)).entryList({QStringLiteral("quorv_*.qm")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        languages.append(file.mid(6, file.size() - 6 - 3));
    return languages;
}

std::vector<std::unique_ptr<QTranslator>> LoadTranslators(const QLocale& locale)
{
    std::vector<std::unique_ptr<QTranslator>> translators;
    // Qt's own are loaded only beside ours: a language we do not speak keeps
    // the whole window English rather than mixing in translated buttons.
    auto own = std::make_unique<QTranslator>();
    if (!own->load(locale, QStringLiteral("quorv"), QStringLiteral("_"), QString::fromLatin1(kTranslationsDir)))
        return translators;
    translators.push_back(std::move(own));
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        translators.push_back(std::move(qt));
    return translators;
}

void InstallTranslators(const std::vector<std::unique_ptr<QTranslator>>& translators)
{
    for (const auto& translator : translators)
        QCoreApplication::installTranslator(translator.get());
}

}  // namespace quorv::ui
