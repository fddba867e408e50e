/*
 * Draws one checked train as SVG text, built front to back in a single string. The gear circles
 * are laid out first, each centre derived from an earlier one and scaled to fit a square of 400
 * units; then come the shapes, their labels and a column of text lines at the right. Labels and
 * lines are escaped on the way in, while style attributes are written as they stand and must be
 * valid markup already.
 */
#include "app/plan_card.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/shown_text.h"

namespace {

std::string Num(double v, int decimals = 1) {
    if (!std::isfinite(v)) return "none";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string Scientific(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3e", v);
    return buf;
}

struct TCircle {
    double x, y, r;
};

std::string Circle(const TCircle& c, const char* style) {
    return "<circle cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" r=\"" + Num(c.r) + "\" " +
           style + "/>\n";
}

std::string Text(double x, double y, const std::string& utf8, const char* attrs = "") {
    return "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" " + attrs + ">" + XmlEscaped(utf8) +
           "</text>\n";
}

}  // namespace

// Works byte by byte, which still leaves UTF-8 whole: the bytes of a multi-byte character are all
// above 127 and match no case here. Both kinds of quote are replaced, so the result fits an
// attribute quoted either way.
std::string XmlEscaped(std::string_view utf8) {
    std::string out;
    for (const char c : utf8) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string SetupCard(const TPlanContext& c, const TCheckResult& r) {
    const TPlanTrain& t = r.Train;
    // Mesh order: n1 on the input shaft meshes n2; n3 turns with n2 on its
    // stud and meshes n4. Diameters in proportion to the tooth numbers.
    const double r1 = t.n1, r2 = t.n2, r3 = t.n3, r4 = t.n4;
    // n2 and n3 share one centre, so the larger of them sets the room needed around the stud.
    const double stud = std::max(r2, r3);
    // From the left edge of n1 to the right edge of the stud pair or of n4, whichever reaches
    // further; the height is found likewise. For n1 30, n2 60, n3 40, n4 50 the width is max(150,
    // 140) + 30 = 180 and the height 60 + max(30, 60, 140) = 200.
    const double width = std::max(r1 + r2 + stud, r1 + r2 + r4) + r1;
    const double height = std::max(r1, stud) + std::max({r1, stud, r3 + r4 + r4});
    // One scale serves both directions, so meshing circles still touch. In the example it is 400 /
    // 200 = 2.
    const double scale = 400 / std::max(width, height);
    const double top = std::max(r1, stud);
    // The drawing begins at x 30, y 50. The example puts n1 at 90, 170 with radius 60, n2 at 270,
    // 170 and n4 at 270, 350.
    const TCircle g1{30 + scale * r1, 50 + scale * top, scale * r1};
    const TCircle g2{g1.x + scale * (r1 + r2), g1.y, scale * r2};
    const TCircle g3{g2.x, g2.y, scale * r3};
    const TCircle g4{g2.x, g2.y + scale * (r3 + r4), scale * r4};

    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"900\" height=\"520\" "
        "viewBox=\"0 0 900 520\" font-family=\"DejaVu Sans, Arial, sans-serif\" "
        "font-size=\"14\">\n"
        "<title>Setup card: " +
        XmlEscaped(std::to_string(t.n1) + " " + std::to_string(t.n3) + " " + std::to_string(t.n2) +
                   " " + std::to_string(t.n4)) +
        "</title>\n<rect x=\"0\" y=\"0\" width=\"900\" height=\"520\" fill=\"white\"/>\n";
    svg += Circle(g1, "fill=\"#dbe8f6\" stroke=\"#1f4e79\" stroke-width=\"2\"");
    svg += Circle(g2, "fill=\"#e3f1dc\" stroke=\"#2e6b1f\" stroke-width=\"2\"");
    // Later shapes paint over earlier ones, so n3 has no fill: a filled n3 larger than n2 would
    // hide it.
    svg +=
        Circle(g3, "fill=\"none\" stroke=\"#8a5a00\" stroke-width=\"2\" stroke-dasharray=\"6 4\"");
    svg += Circle(g4, "fill=\"#f6e6d0\" stroke=\"#8a5a00\" stroke-width=\"2\"");
    for (const TCircle* s : {&g1, &g2, &g4}) svg += Circle({s->x, s->y, 3}, "fill=\"black\"");
    const char* middle = "text-anchor=\"middle\" font-weight=\"bold\"";
    svg += Text(g1.x, g1.y - 8, "n1 " + std::to_string(t.n1), middle);
    svg += Text(g1.x, g1.y + 22, "input shaft", "text-anchor=\"middle\" font-size=\"12\"");
    svg += Text(g2.x, g2.y - 8, "n2 " + std::to_string(t.n2), middle);
    svg += Text(g2.x, g2.y + 14, "n3 " + std::to_string(t.n3), middle);
    svg += Text(g2.x, g2.y + 30, "stud: n2 with n3", "text-anchor=\"middle\" font-size=\"12\"");
    svg += Text(g4.x, g4.y - 8, "n4 " + std::to_string(t.n4), middle);
    svg += Text(g4.x, g4.y + 22, "output shaft", "text-anchor=\"middle\" font-size=\"12\"");

    const TMachineSettings& s = c.Settings;
    std::vector<std::string> lines{
        "Differential change gears",
        "n1 " + std::to_string(t.n1) + " \u2192 n2 " + std::to_string(t.n2) + ",  n3 " +
            std::to_string(t.n3) + " \u2192 n4 " + std::to_string(t.n4),
        "",
        "module " + Num(s.Module, 3) + ",  starts " + Num(s.Starts, 0),
        "parameter " + Num(s.MachineParam, 5),
        "helix angle " + Num(s.Degrees, 0) + "\u00b0 " + std::to_string(s.Minutes) + "\u2032 " +
            std::to_string(s.Seconds) + "\u2033",
        "tolerance " + Scientific(static_cast<double>(s.Tolerance.Value())),
        "",
        "ratio " + Num(t.Ratio, 10),
        "target " + Num(r.Target, 10),
        "error " + Num(static_cast<double>(t.Error), 10) +
            (r.WithinTolerance ? "  (within)" : "  (outside)"),
        "\u0394\u03b2 " + Num(r.DeltaBetaArcsec, 2) + "\u2033",
        "f over b = " + Num(r.FaceWidth, 1) + " mm: " + Num(r.HelixDeviationUm, 3) + " \u00b5m",
    };
    // The percentage is read under the test of the tolerance alone, so the two must be set
    // together.
    if (r.HelixToleranceUm)
        lines.emplace_back("f_H\u03b2 " + Num(*r.HelixToleranceUm, 2) +
                           " \u00b5m: " + Num(*r.ToleranceUsedPercent, 1) + " % used");
    lines.push_back("fit (margin " + std::to_string(r.FitMargin) +
                    "): " + std::to_string(r.Fit.Fit1) + ", " + std::to_string(r.Fit.Fit2) +
                    (r.Fit.Fits() ? ": mounts" : ": does not mount"));
    lines.emplace_back(r.Held() ? "the dictionary holds the four"
                                : "the dictionary is short of gears");
    lines.push_back("dictionary " + ShownName(c.Dictionary));
    double y = 60;
    // At most 17 lines, 24 units apart from y 60: the last stands at 444, inside the height of
    // 520.
    for (std::size_t k = 0; k < lines.size(); ++k, y += 24)
        svg += Text(520, y, lines[k], k == 0 ? "font-size=\"18\" font-weight=\"bold\"" : "");
    return svg + "</svg>\n";
}
