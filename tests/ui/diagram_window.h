// A shown main window with scripted prompts and the switches at their
// defaults, and a small three-set workbook to load: the fixture of the
// window's tests.
#pragma once

#include "model/set_model.h"
#include "model/settings.h"
#include "res/resource.h"
#include "scripted_prompts.h"
#include "ui/quorva_dlg.h"
#include "ui/window_settings.h"
#include "window_load.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Runs `open`, which opens a popup menu and returns once it has closed, and
// hands the open menu to `act`, which may choose an item; closes it otherwise.
// False when no menu opened.
inline bool WithOpenMenu(const std::function<void()>& open, const std::function<void(QMenu&)>& act)
{
    bool acted = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup || acted)
            return;
        acted = true;
        act(*popup);
        if (popup->isVisible())
            popup->close();
    });
    driver.start(10);
    open();
    return acted;
}

class DiagramWindowTest : public testing::Test {
public:
    // Items of region `mask` of the three-set workbook in tally order: a
    // set's header (the workbook's first row) is an item of its own set alone.
    static QStringList RegionItems(int mask)
    {
        QStringList items;
        for (int j = 0; j < 3; ++j)
            if (mask == 1 << j)
                items.append(QStringLiteral("S%1").arg(j + 1));
        for (int k = 1; k <= mask; ++k)
            items.append(QStringLiteral("M%1I%2").arg(mask).arg(k));
        return items;
    }

protected:
    void SetUp() override
    {
        using namespace quorv;
        ui::SaveShowSetNames(false);
        ui::SaveFitLabels(false);
        ui::SaveNamesRow(false);
        ui::SavePalette(Palette::Standard);
        ui::SaveUpSetChoices(UpSetChoices{});
        ASSERT_TRUE(dir.isValid());
        dlg = std::make_unique<CQuorvADlg>();
        dlg->SetPrompts(std::make_unique<ScriptedPrompts>(log));
        dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    }

    void TearDown() override
    {
        dlg.reset();
        // The listing workbooks went to private folders of their own.
        for (const QString& listing : log.opened)
            QFileInfo(listing).dir().removeRecursively();
    }

    // Sets S1..S3; region `mask` holds `mask` items "M<mask>I<k>" (and the
    // header in a one-set region).
    void LoadThreeSets()
    {
        QStringList columns[3] = {{QStringLiteral("S1")}, {QStringLiteral("S2")}, {QStringLiteral("S3")}};
        for (int mask = 1; mask < 8; ++mask)
            for (int k = 1; k <= mask; ++k)
                for (int j = 0; j < 3; ++j)
                    if (mask & (1 << j))
                        columns[j].append(QStringLiteral("M%1I%2").arg(mask).arg(k));
        QByteArray csv;
        for (qsizetype r = 0; r < columns[2].size(); ++r) {
            QStringList cells;
            for (const QStringList& c : columns)
                cells.append(r < c.size() ? c.at(r) : QString());
            csv += cells.join(QLatin1Char(',')).toUtf8() + '\n';
        }
        const QString path = dir.filePath(QStringLiteral("three.csv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(csv);
        file.close();
        log.answers.append(path);
        Trigger(*dlg, quorv::res::ID_LOAD);
        ASSERT_TRUE(WaitForLoad(*dlg));
    }

    // The drawing area with the keyboard focus, its window active.
    quorv::ui::DiagramArea* FocusArea()
    {
        QApplication::setActiveWindow(dlg.get());
        dlg->Drawing()->setFocus(Qt::OtherFocusReason);
        EXPECT_TRUE(QTest::qWaitFor([this] { return dlg->Drawing()->hasFocus(); }, 5000));
        return dlg->Drawing();
    }

    QTemporaryDir dir;
    PromptLog log;
    std::unique_ptr<CQuorvADlg> dlg;
};
