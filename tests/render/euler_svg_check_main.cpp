// euler_svg_check PICTURE.svg PICTURE.json: judges the words of an Euler
// picture that `quorv --euler --svg PICTURE.svg --json PICTURE.json` wrote
// (see euler_svg_check.h) and prints one line of figures, then each problem.
// Exit code 0 when there is none, 1 when there are, 2 when a file is unreadable.
#include "tests/render/euler_svg_check.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

// Builds an EulerExpectation from the JSON, with counts and areas indexed by region mask, and has
// CheckEulerPicture compare it with the texts and strokes read back from the SVG. The figures go
// to standard output, while usage and open errors go to standard error.
int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QGuiApplication is constructed, so this has to come
    // first; offscreen needs no display, and a value the caller has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Counted after the constructor, which takes options Qt knows, such as -platform, out of argc
    // and argv.
    if (argc != 3) {
        std::fprintf(stderr, "usage: euler_svg_check PICTURE.svg PICTURE.json\n");
        return 2;
    }
    QFile svg(QString::fromLocal8Bit(argv[1])), json(QString::fromLocal8Bit(argv[2]));
    if (!svg.open(QIODevice::ReadOnly) || !json.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s or %s\n", argv[1], argv[2]);
        return 2;
    }
    const QJsonObject document = QJsonDocument::fromJson(json.readAll()).object();
    quorv::test::EulerExpectation expected;
    for (const auto& set : document[QStringLiteral("sets")].toArray())
        expected.setNames.push_back(set.toObject()[QStringLiteral("header")].toString().toStdString());
    // One slot for each combination of sets: three names give 8 slots, masks 0 to 7.
    const std::size_t masks = std::size_t{1} << expected.setNames.size();
    expected.counts.assign(masks, 0);
    expected.areas.assign(masks, 0.0);
    for (const auto& value : document[QStringLiteral("regions")].toArray()) {
        const QJsonObject region = value.toObject();
        const auto mask = static_cast<std::size_t>(region[QStringLiteral("mask")].toInt());
        // A missing mask reads as 0 and a negative one casts to a huge value, so both are skipped
        // and the indexing below stays in range.
        if (mask == 0 || mask >= masks) continue;
        expected.counts[mask] = region[QStringLiteral("count")].toInt();
        expected.areas[mask] = region[QStringLiteral("area")].toDouble();
    }
    const quorv::test::EulerPictureCheck check =
        quorv::test::CheckEulerPicture(quorv::test::ReadSvgPicture(svg.readAll()), expected);
    std::printf("counts %d inside %d leaders %d (over shapes %d) smallest %.0fpx overlaps %d name-inside %.0f%% hidden %d named %d %s\n",
                check.counts, check.countsInside, check.countsOnLeaders, check.leaderCountsOverShapes, check.smallestCountPx, check.overlaps,
                100 * check.mostNameInside, check.hidden, check.hiddenNamed, check.ok() ? "ok" : "PROBLEMS");
    for (const std::string& problem : check.problems) std::printf("  %s\n", problem.c_str());
    return check.ok() ? 0 : 1;
}
