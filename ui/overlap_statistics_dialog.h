// The table of the overlap statistics the window shows: one row per tested
// combination (its sets, observed, expected, fold, p, q), sortable by any
// column, and a Copy button that puts the rows, as shown, on the clipboard
// as tab-separated text with every digit. Run by the main window.
#pragma once

#include <QDialog>

#include <span>
#include <string>

class QPushButton;
class QTableWidget;

namespace quorv {
struct OverlapStatistics;
}

namespace quorv::ui {

class OverlapStatisticsDialog : public QDialog {
    Q_OBJECT
public:
    // `headers` names the sets, as the region tool tips do.
    OverlapStatisticsDialog(const OverlapStatistics& statistics, std::span<const std::string> headers,
                            QWidget* parent = nullptr);

    QTableWidget* Table() const { return m_table; }
    QPushButton* CopyButton() const { return m_copy; }
    // The header line, then each row in the order shown.
    QString TabSeparatedText() const;

private:
    QTableWidget* m_table = nullptr;
    QPushButton* m_copy = nullptr;
};

}  // namespace quorv::ui
