// A UserPrompts that answers from a script and records what the window asked,
// so the main window's tests open no modal dialog.
#pragma once

#include "ui/user_prompts.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

struct PromptLog {
    struct Message {
        QString text;
        QMessageBox::Icon icon;
        QString informative;
    };
    QStringList answers;  // next workbook paths; an empty one is a cancel
    std::vector<QStringList> fileSets;  // next answers of several files, taken before `answers`
    int asked = 0;
    std::vector<Message> messages;
    QStringList opened;
    bool openSucceeds = true;
    std::vector<std::optional<long long>> backgrounds;  // next answers; none left is a cancel
    std::vector<long long> offeredBackgrounds;
    std::vector<std::optional<QString>> titles;  // next answers; none left is a cancel
    QStringList offeredTitles;
    std::function<void(QDialog&)> onDialog;  // sees each dialog the window runs, instead of running it
    int dialogsRun = 0;
};

class ScriptedPrompts : public quorv::ui::UserPrompts {
public:
    explicit ScriptedPrompts(PromptLog& log) : m_log(log) {}

    QStringList AskWorkbookPaths(QWidget*) override
    {
        ++m_log.asked;
        if (!m_log.fileSets.empty()) {
            const QStringList files = m_log.fileSets.front();
            m_log.fileSets.erase(m_log.fileSets.begin());
            return files;
        }
        const QString path = m_log.answers.isEmpty() ? QString() : m_log.answers.takeFirst();
        return path.isEmpty() ? QStringList() : QStringList{path};
    }
    void ShowMessage(QWidget*, const QString& text, QMessageBox::Icon icon, const QString& informative) override
    {
        m_log.messages.push_back({text, icon, informative});
    }
    bool OpenFile(const QString& path) override
    {
        m_log.opened.append(path);
        return m_log.openSucceeds;
    }
    std::optional<long long> AskBackground(QWidget*, long long offered) override
    {
        m_log.offeredBackgrounds.push_back(offered);
        if (m_log.backgrounds.empty())
            return std::nullopt;
        const std::optional<long long> answer = m_log.backgrounds.front();
        m_log.backgrounds.erase(m_log.backgrounds.begin());
        return answer;
    }
    std::optional<QString> AskTitle(QWidget*, const QString& current) override
    {
        m_log.offeredTitles.append(current);
        if (m_log.titles.empty())
            return std::nullopt;
        const std::optional<QString> answer = m_log.titles.front();
        m_log.titles.erase(m_log.titles.begin());
        return answer;
    }
    void RunDialog(QDialog& dialog) override
    {
        ++m_log.dialogsRun;
        if (m_log.onDialog)
            m_log.onDialog(dialog);
    }

private:
    PromptLog& m_log;
};
