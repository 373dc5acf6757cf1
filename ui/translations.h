// The window's languages: our own translations (built into the program) and
// Qt's (installed with Qt, for the standard dialogs and buttons), chosen by
// the desktop's locale. The start-up installs them for the window only; the
// command line stays English for the scripts that read it.
#pragma once

#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <vector>

namespace quorv::ui {

// Where the built-in translations live: ":/i18n/quorv_<language>.qm".
inline constexpr const char* kTranslationsDir = ":/i18n";

// The languages with a built-in translation ("de", "pt_BR", ...).
QStringList BuiltInLanguages();

// The translators the locale's languages find: ours, then Qt's; none for
// English or the C locale, whose texts are the source texts.
std::vector<std::unique_ptr<QTranslator>> LoadTranslators(const QLocale& locale);

// Installs translators into the application; they must outlive their use.
void InstallTranslators(const std::vector<std::unique_ptr<QTranslator>>& translators);

}  // namespace quorv::ui
