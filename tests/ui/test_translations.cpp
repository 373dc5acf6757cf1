// The window's languages: every built-in translation loads and matches its
// source file, translates every text the code marks (so a new text cannot
// slip through untranslated), keeps each menu's mnemonics apart, and brings
// Qt's own translations; English and C keep the source texts.
#include "diagram_window.h"

#include "ui/main_menu.h"
#include "ui/translations.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <map>
#include <set>

using namespace quorv;

namespace {

// Holds the translations to their source files, to the texts marked in the code and to the window
// built from them. ReadTs turns a source file into messages, which are compared with what the
// loaded translators return and with a fresh scan of the code. Speaking installs a language for
// one scope, and the window tests open their window inside that scope. The order of this list
// matters, since it is compared as a whole with the built-in languages.
const QStringList kLanguages{QStringLiteral("de"),    QStringLiteral("es"),    QStringLiteral("fr"),
                             QStringLiteral("ja"),    QStringLiteral("pt_BR"), QStringLiteral("zh_CN")};

struct Message {
    QString context;
    QString source;
    QString translation;
    bool finished = false;
};

std::vector<Message> ReadTs(const QString& path)
{
    std::vector<Message> messages;
    QFile file(path);
    // An unreadable file gives an empty list; a caller must check for that, or a loop over the
    // messages passes without testing anything.
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        // False comes at every closing tag, not just at the end of the file, so the loop goes on
        // to the next context.
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == u"name") {
            // The name stands ahead of its context's messages, so the last one read applies to
            // those that follow.
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            // Starts as finished; a message without a translation element is still caught, because
            // its text stays empty.
            Message m{context, {}, {}, true};
            while (xml.readNextStartElement()) {
                if (xml.name() == u"source") {
                    m.source = xml.readElementText();
                } else if (xml.name() == u"translation") {
                    // A type attribute marks a translation as unfinished or out of use. It is read
                    // before the text, because reading the text moves the reader past the start
                    // tag that holds the attributes.
                    m.finished = xml.attributes().value(QStringLiteral("type")).isEmpty();
                    m.translation = xml.readElementText();
                } else {
                    // Skips the element with its children, so that their tags are not taken for
                    // parts of the message.
                    xml.skipCurrentElement();
                }
            }
            messages.push_back(m);
        }
    }
    return messages;
}

QString TsPath(const QString& language)
{
    // The directory is a string literal from the build, joined to the name at compile time; "de"
    // gives quorv_de.ts below it.
    return QStringLiteral(QUORV_TS_DIR "/quorv_%1.ts").arg(language);
}

// A multiset ignores order, which a language may change, but keeps repeats: "%1 of %2" matches
// "%2: %1", while "%1 %1" does not match "%1".
std::multiset<QString> Placeholders(const QString& text)
{
    std::multiset<QString> found;
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    for (const auto& match : placeholder.globalMatch(text))
        found.insert(match.captured());
    return found;
}

// The mnemonic of a menu text ("&Laden" -> 'l', "加载(&L)" -> 'l'); null for none.
QChar Mnemonic(const QString& text)
{
    // Stops one short of the end, so the look at the next character stays in range and a trailing
    // & counts for nothing.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) == QLatin1Char('&')) {
            // A doubled & is a literal one. Both are passed over, so "A&&B &C" gives 'c'.
            ++i;
            continue;
        }
        // Lower case, so that "&L" and "&l" count as the same key.
        return text.at(i + 1).toLower();
    }
    return {};
}

// Installs a language's translators for the life of the object.
struct Speaking {
    explicit Speaking(const QLocale& locale) : translators(ui::LoadTranslators(locale))
    {
        ui::InstallTranslators(translators);
    }
    ~Speaking()
    {
        // Taken out of the application while the vector still owns them; the members are destroyed
        // after this body.
        for (const auto& t : translators)
            QCoreApplication::removeTranslator(t.get());
    }
    std::vector<std::unique_ptr<QTranslator>> translators;
};

TEST(TranslationsTest, EveryLanguageIsBuiltInAndTranslatesEveryText)
{
    EXPECT_EQ(ui::BuiltInLanguages(), kLanguages);
    for (const QString& language : kLanguages) {
        SCOPED_TRACE(language.toStdString());
        const std::vector<Message> messages = ReadTs(TsPath(language));
        ASSERT_FALSE(messages.empty());
        const auto translators = ui::LoadTranslators(QLocale(language));
        // Must stop the test on failure, since the first translator, the application's own, is
        // used below.
        ASSERT_EQ(translators.size(), 2u) << "ours and Qt's";
        for (const Message& m : messages) {
            const std::string what = m.context.toStdString() + ": " + m.source.toStdString();
            EXPECT_TRUE(m.finished && !m.translation.isEmpty()) << what;
            // A placeholder lost in translation would drop its value from the text shown.
            EXPECT_EQ(Placeholders(m.translation), Placeholders(m.source)) << what;
            EXPECT_EQ(m.translation.count(QLatin1Char('\n')), m.source.count(QLatin1Char('\n'))) << what;
            // The built-in file is the one made from this source file.
            EXPECT_EQ(translators[0]->translate(m.context.toUtf8(), m.source.toUtf8()), m.translation) << what;
        }
    }
}

TEST(TranslationsTest, SourceFilesHoldEveryTextTheCodeMarks)
{
    // lupdate over the same files the build gives it, into a scratch file.
    QFile list(QStringLiteral(QUORV_TRANSLATED_SOURCES));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    QStringList args = QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QTemporaryDir scratch;
    // A new file holds just what the code marks now, with no entries carried over from earlier
    // scans.
    const QString ts = scratch.filePath(QStringLiteral("scan_de.ts"));
    args << QStringLiteral("-locations") << QStringLiteral("none") << QStringLiteral("-ts") << ts;
    QProcess lupdate;
    lupdate.start(QStringLiteral(QUORV_LUPDATE), args);
    ASSERT_TRUE(lupdate.waitForFinished(60000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    // Keyed by context and source together: the same words in two contexts are two texts to
    // translate.
    std::set<std::pair<QString, QString>> marked;
    for (const Message& m : ReadTs(ts))
        marked.insert({m.context, m.source});
    // An empty scan would let the comparison below pass without checking a text.
    ASSERT_FALSE(marked.empty());
    for (const QString& language : kLanguages) {
        std::set<std::pair<QString, QString>> held;
        for (const Message& m : ReadTs(TsPath(language)))
            held.insert({m.context, m.source});
        // Checked in one direction: a text held in the source file but no longer marked in the
        // code is not reported.
        for (const auto& [context, source] : marked)
            EXPECT_TRUE(held.count({context, source}))
                << language.toStdString() << " lacks " << context.toStdString() << ": " << source.toStdString()
                << " (build update_translations and translate it)";
    }
}

TEST(TranslationsTest, EnglishAndTheCLocaleKeepTheSourceTexts)
{
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::English, QLocale::UnitedKingdom)})
        EXPECT_TRUE(ui::LoadTranslators(locale).empty()) << locale.name().toStdString();
    // A language we have no words for does not get Qt's alone either.
    EXPECT_TRUE(ui::LoadTranslators(QLocale(QLocale::Finnish, QLocale::Finland)).empty());
}

class TranslatedWindowTest : public DiagramWindowTest {
protected:
    void SetUp() override {}  // each test makes its window after choosing the language
    // Names the base class, because a plain SetUp() would call the empty override above.
    void Open() { DiagramWindowTest::SetUp(); }
};

TEST_F(TranslatedWindowTest, MnemonicsStayUniqueWithinEachMenu)
{
    for (const QString& language : kLanguages) {
        SCOPED_TRACE(language.toStdString());
        const Speaking speaking{QLocale(language)};
        Open();
        const QMenuBar* bar = dlg->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        const QList<QAction*> context(dlg->ContextMenuItems().actions.begin(), dlg->ContextMenuItems().actions.end());
        const QList<QAction*> upset(dlg->ContextMenuItems().upsetActions.begin(),
                                    dlg->ContextMenuItems().upsetActions.end());
        const struct {
            const char* menu;
            QList<QAction*> items;
            // Where this is false, an item may go without a key, but two items still may not share
            // one.
            bool everyItem;  // each item must have one
        } menus[] = {
            {"menu bar", bar->actions(), false},
            {"Display Mode", dlg->Menu().displayMode->actions(), false},
            {"context menu", context, true},
            {"UpSet Options", upset, true},
        };
        for (const auto& menu : menus) {
            std::set<QChar> seen;
            for (const QAction* action : menu.items) {
                if (action->isSeparator())
                    continue;
                const QChar key = Mnemonic(action->text());
                if (menu.everyItem) {
                    EXPECT_FALSE(key.isNull()) << menu.menu << ": " << action->text().toStdString();
                }
                // Items without a key must not enter the set, or the second of them would look
                // like a clash.
                if (key.isNull())
                    continue;
                // insert reports false when an earlier item of the same menu already has the key.
                EXPECT_TRUE(seen.insert(key).second) << menu.menu << ": " << action->text().toStdString();
            }
        }
        // The empty window's hint names the key that "&Load" has in this language.
        const QString hint = QCoreApplication::translate("Quorv", res::kEmptyWindowHint);
        // In German "&Laden" gives 'l', so the hint has to contain "Alt+L".
        EXPECT_TRUE(hint.contains(QStringLiteral("Alt+") + Mnemonic(dlg->Menu().load->text()).toUpper()))
            << hint.toStdString();
        // The window goes before Speaking removes its translators at the end of the pass, and
        // before the next language opens a new one.
        dlg.reset();
    }
}

TEST_F(TranslatedWindowTest, GermanWindowSpeaksGermanAndSoDoQtsDialogs)
{
    const Speaking speaking{QLocale(QLocale::German, QLocale::Germany)};
    Open();
    const QMenuBar* bar = dlg->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QStringList top;
    for (const QAction* action : bar->actions())
        top.append(action->text());
    EXPECT_EQ(top, (QStringList{QStringLiteral("&Laden"), QStringLiteral("&Anzeigemodus"),
                                QStringLiteral("Speichern &unter"), QStringLiteral("&Exportieren"),
                                QStringLiteral("&Beenden")}));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Quorv-Diagramm "));
    EXPECT_EQ(dlg->ContextMenuItems().Item(res::ID_RELOAD)->text(), QStringLiteral("&Neu laden"));
    // Qt's own buttons, as the file and message dialogs show them.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));

    LoadThreeSets();
    Trigger(*dlg, res::ID_SHOW_SET_NAMES);
    // Tool numbers are set masks: 3 is 1 + 2, the region of S1 and S2, and 1 is S1 alone.
    EXPECT_EQ(dlg->Drawing()->Tips().ToolHeading(3), QStringLiteral("S1 \u2229 S2 \u2014 3 Einträge"));
    EXPECT_EQ(dlg->Drawing()->Tips().ToolHeading(1), QStringLiteral("S1 \u2014 2 Einträge"));
    const QAccessibleInterface* area = QAccessible::queryAccessibleInterface(dlg->Drawing());
    EXPECT_EQ(area->text(QAccessible::Name),
              QStringLiteral("Diagramm von 3 Mengen: S1, S2, S3. Legende: S1 17; S2 19; S3 23"));
}

// Relies on the other tests having removed their translators, as Speaking does when its scope
// ends.
TEST_F(TranslatedWindowTest, WithoutATranslatorTheWindowKeepsItsEnglishTexts)
{
    Open();
    EXPECT_EQ(dlg->windowTitle(), QString::fromLatin1(res::kMainCaption));
    EXPECT_EQ(dlg->Menu().load->text(), QStringLiteral("&Load"));
    EXPECT_EQ(dlg->Menu().displayMode->title(), QStringLiteral("Display Mode"));
    EXPECT_EQ(dlg->ContextMenuItems().Item(res::IDM_ABOUTBOX)->text(), QString::fromLatin1(res::kAboutBoxText));
}

}  // namespace
