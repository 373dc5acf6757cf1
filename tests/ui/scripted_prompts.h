// A UserPrompts that answers from a script and records what the window asked,
// so the main window's tests open no modal dialog.
#pragma once

#include "ui/user_prompts.h"

#include <QStringList>

#include <vector>

struct PromptLog {
    struct Message {
        QString text;
        QMessageBox::Icon icon;
        QString informative;
    };
    QStringList answers;  // next workbook paths; an empty one is a cancel
    int asked = 0;
    std::vector<Message> messages;
    QStringList opened;
    bool openSucceeds = true;
};

class ScriptedPrompts : public quorv::ui::UserPrompts {
public:
    explicit ScriptedPrompts(PromptLog& log) : m_log(log) {}

    QString AskWorkbookPath(QWidget*) override
    {
        ++m_log.asked;
        return m_log.answers.isEmpty() ? QString() : m_log.answers.takeFirst();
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

private:
    PromptLog& m_log;
};
