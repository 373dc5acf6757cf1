// "Overlap &Statistics…" for the window: asks for the background (offering
// the one remembered for the workbook, else the distinct items loaded), warns
// of sets larger than it, shows the table of every tested combination, and
// from then on gives the region tips of that workbook their statistics line
// and its loads their statistics sheet. The window owns one.
#pragma once

#include <QString>

#include <cstdint>
#include <map>

class QWidget;

namespace quorv {
struct Document;
}

namespace quorv::ui {

class UserPrompts;

class StatisticsController {
public:
    // Whether the overlaps of a document can be tested: regions of two to
    // six sets of its own.
    static bool CanTest(const Document* document);

    // The whole command on the document loaded from `path`; false when the
    // user cancelled (nothing changes then).
    bool Run(QWidget* parent, UserPrompts& prompts, const Document& document, const QString& path);

    // The background a load of `path` tests against; 0: none asked for it.
    long long BackgroundFor(const QString& path) const;

    // The statistics line of each region's tip, by the region's sets, while
    // the document shown is from the workbook the statistics were asked for.
    std::map<std::uint64_t, QString> TipLines(const Document* document, const QString& path) const;

private:
    // The background the user gave for the workbook at m_path.
    long long m_background = 0;
    QString m_path;
};

}  // namespace quorv::ui
