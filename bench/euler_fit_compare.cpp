// The Euler fit beside another circle layout, case by case: reads JSON lines
// ({"name", "counts": items by region mask, "circles": [[x, y, r], ...]}, the
// circles optional), fits each case with ellipses and with circles, and
// prints every diagError, the other layout's measured with our own exact
// areas, so that both are judged alike. scripts/compare-venn feeds it.
#include "model/euler_areas.h"
#include "model/euler_fit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

double DiagError(const std::vector<double>& areas, const std::vector<double>& counts)
{
    double areaTotal = 0, countTotal = 0;
    for (std::size_t m = 1; m < areas.size(); ++m) areaTotal += areas[m], countTotal += counts[m];
    double worst = 0;
    for (std::size_t m = 1; m < areas.size(); ++m)
        worst = std::max(worst, std::abs(areas[m] / areaTotal - counts[m] / countTotal));
    return worst;
}

}  // namespace

int main()
{
    std::printf("%-48s %4s %10s %10s %10s %9s %9s\n", "case", "sets", "ellipse", "circle", "other", "cpu ms e",
                "cpu ms c");
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.empty()) continue;
        const QJsonObject c = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        std::vector<double> counts;
        for (const auto& v : c["counts"].toArray()) counts.push_back(v.toDouble());
        const int n = static_cast<int>(std::lround(std::log2(double(counts.size()))));
        if (n < 1 || (std::size_t{1} << n) != counts.size()) continue;
        double ms[2] = {0, 0}, error[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            const std::clock_t start = std::clock();
            const quorv::EulerFit fit = quorv::FitEuler(counts, n, k ? quorv::EulerShape::Circle : quorv::EulerShape::Ellipse);
            ms[k] = 1000.0 * double(std::clock() - start) / CLOCKS_PER_SEC;
            error[k] = fit.diagError;
        }
        std::string other = "-", verdict;
        const QJsonArray circles = c["circles"].toArray();
        if (circles.size() == n) {
            std::vector<quorv::EulerEllipse> shapes;
            for (const auto& v : circles) {
                const QJsonArray xyr = v.toArray();
                shapes.push_back({xyr[0].toDouble(), xyr[1].toDouble(), xyr[2].toDouble(), xyr[2].toDouble(), 0});
            }
            char text[32];
            const double theirs = DiagError(quorv::EulerRegionAreas(shapes), counts);
            std::snprintf(text, sizeof text, "%.4f", theirs);
            other = text;
            // A millionth of the area, far below a pixel, counts as a tie:
            // both layouts are then the same one, each to its own last digits.
            constexpr double kTie = 1e-6;
            verdict = error[1] <= theirs + kTie ? (error[0] <= theirs + kTie ? "" : "  ellipse worse")
                                                : "  circle worse";
        }
        std::printf("%-48s %4d %10.4f %10.4f %10s %9.0f %9.0f%s\n", c["name"].toString().toStdString().c_str(), n, error[0],
                    error[1], other.c_str(), ms[0], ms[1], verdict.c_str());
        std::fflush(stdout);
    }
    return 0;
}
