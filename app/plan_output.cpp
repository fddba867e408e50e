/*
 * Turns a list of trains, a list of extra gears or one check into text, CSV or JSON, as the
 * context's format asks. JSON is put together from the inside out: objects become strings, strings
 * an array, and Envelope sets the result beside the settings and the dictionary's name. In CSV the
 * heading and the rows are written separately, so a column added to one must be added to the other
 * at the same place. The fit values of the two lists appear only when the context asks for fits,
 * while a check states its own margin and fits each time.
 */
#include "app/plan_output.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/json_text.h"
#include "app/shown_text.h"
#include "calc/plan_fit.h"
#include "common/number_text.h"

namespace {

// name: value pairs of a JSON object, in order.
class TJsonObject {
public:
    // The value goes in as it stands, so it must be finished JSON; the other methods see to that
    // for their types. An empty text means no pair has been added yet, which decides between the
    // opening brace and a comma. Keys are not compared, so a key given twice is written twice.
    TJsonObject& Raw(std::string_view key, const std::string& json) {
        text_ += text_.empty() ? "{" : ", ";
        text_ += JsonString(key) + ": " + json;
        return *this;
    }
    TJsonObject& Number(std::string_view key, double v) { return Raw(key, JsonNumber(v)); }
    TJsonObject& Whole(std::string_view key, std::int64_t v) { return Raw(key, std::to_string(v)); }
    TJsonObject& Bool(std::string_view key, bool v) { return Raw(key, v ? "true" : "false"); }
    // The order is n1, n3, n2, n4, as in the CSV columns and on the command line, not the mesh
    // order.
    TJsonObject& Gears(const TPlanTrain& t) {
        return Whole("n1", t.n1).Whole("n3", t.n3).Whole("n2", t.n2).Whole("n4", t.n4);
    }
    // The closing brace is added to the result and not to the stored text, so pairs can still be
    // added after a call.
    std::string Text() const { return text_.empty() ? "{}" : text_ + "}"; }

private:
    std::string text_;
};

// Each item gets a line of its own, with the comma before the line break. No items give "[]" on
// one line.
std::string JsonArray(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t k = 0; k < items.size(); ++k) out += (k ? ",\n  " : "\n  ") + items[k];
    return out + (items.empty() ? "]" : "\n]");
}

// The body must be finished JSON, since it is inserted unchanged under the given key. The margin
// joins the settings only when fits were asked for, because otherwise it had no part in the listed
// values.
std::string Envelope(const TPlanContext& c, std::string_view key, const std::string& body) {
    const TMachineSettings& s = c.Settings;
    TJsonObject settings;
    settings.Number("module", s.Module)
        .Number("starts", s.Starts)
        .Number("parameter", s.MachineParam)
        .Number("degrees", s.Degrees)
        .Whole("minutes", s.Minutes)
        .Whole("seconds", s.Seconds)
        .Number("tolerance", static_cast<double>(s.Tolerance.Value()))
        .Number("ratio", s.Ratio);
    if (c.Fits) settings.Whole("fit_margin", c.FitMargin);
    return "{\"settings\": " + settings.Text() +
           ",\n\"dictionary\": " + JsonString(NameAsUtf8(c.Dictionary)) + ",\n" + JsonString(key) +
           ": " + body + "}\n";
}

double ErrorValue(const TPlanTrain& t) { return static_cast<double>(t.Error); }

// The keys keep the order of the CSV columns in TrainsOutput, with the fit values last, so the two
// formats can be compared side by side.
TJsonObject TrainObject(const TPlanContext& c, const TPlanTrain& t) {
    const TTrainSums sums = SumsOf(t);
    TJsonObject o;
    o.Whole("difference", sums.Difference)
        .Number("error", ErrorValue(t))
        .Gears(t)
        .Number("ratio", t.Ratio)
        .Whole("sum1", sums.Sum1)
        .Whole("sum2", sums.Sum2);
    if (c.Fits) {
        const TFit fit = FitOf(t, c.FitMargin);
        o.Whole("fit_1", fit.Fit1).Whole("fit_2", fit.Fit2);
    }
    return o;
}

// The text starts with its own comma so that it can follow a complete row. Without fits it is
// empty, matching the shorter heading that the callers write in that case.
std::string FitColumns(const TPlanContext& c, const TPlanTrain& t) {
    if (!c.Fits) return {};
    const TFit fit = FitOf(t, c.FitMargin);
    return "," + std::to_string(fit.Fit1) + "," + std::to_string(fit.Fit2);
}

// The separator serves two uses: a comma makes four CSV fields, a blank makes the one name under
// which CheckOutput lists an arrangement.
std::string Gears(const TPlanTrain& t, const char* between) {
    return std::to_string(t.n1) + between + std::to_string(t.n3) + between + std::to_string(t.n2) +
           between + std::to_string(t.n4);
}

// A value that is not finite reads none in the text report, where printf would write inf or nan.
std::string Fixed(double v, int decimals) {
    if (!std::isfinite(v)) return "none";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

}  // namespace

// An empty list is no error: text gives an empty string, CSV the heading alone and JSON an empty
// array inside the usual envelope.
std::string TrainsOutput(const TPlanContext& c, const std::vector<TPlanTrain>& trains) {
    const double P = c.Settings.Ratio;
    std::string out;
    switch (c.Format) {
        case TPlanFormat::Text:
            for (const TPlanTrain& t : trains) out += PlanLine(t, P) + "\n";
            return out;
        case TPlanFormat::Csv:
            // Nine columns, then two more with fits. The row below fills them in this order, its
            // four gears coming from a single call.
            out = "difference,error,n1,n3,n2,n4,ratio,sum1,sum2";
            out += c.Fits ? ",fit_1,fit_2\n" : "\n";
            for (const TPlanTrain& t : trains) {
                const TTrainSums s = SumsOf(t);
                out += std::to_string(s.Difference) + "," + NumberText(ErrorValue(t)) + "," +
                       Gears(t, ",") + "," + NumberText(t.Ratio) + "," + std::to_string(s.Sum1) +
                       "," + std::to_string(s.Sum2) + FitColumns(c, t) + "\n";
            }
            return out;
        case TPlanFormat::Json: {
            std::vector<std::string> rows;
            rows.reserve(trains.size());
            for (const TPlanTrain& t : trains) rows.push_back(TrainObject(c, t).Text());
            return Envelope(c, "trains", JsonArray(rows));
        }
    }
    // Reached only by a format value outside the three. As the switch has no default, a compiler
    // can warn when a new format is added without a case.
    return out;
}

// Each gear is reported with the number of its trains and with its best train alone; the fit
// values are those of that best train.
std::string ExtraGearsOutput(const TPlanContext& c, const std::vector<TExtraGear>& gears) {
    const double P = c.Settings.Ratio;
    std::string out;
    switch (c.Format) {
        case TPlanFormat::Text:
            for (const TExtraGear& g : gears)
                out += IntText(g.Teeth, 3) + " " + IntText(std::int32_t(g.Trains), 7) + "  " +
                       PlanLine(g.Best, P) + "\n";
            return out;
        case TPlanFormat::Csv:
            // The columns are fewer than those of TrainsOutput: no difference, ratio or sums, and
            // the error comes before the gears but after the count.
            out = "teeth,trains,error,n1,n3,n2,n4";
            out += c.Fits ? ",fit_1,fit_2\n" : "\n";
            for (const TExtraGear& g : gears)
                out += std::to_string(g.Teeth) + "," + std::to_string(g.Trains) + "," +
                       NumberText(ErrorValue(g.Best)) + "," + Gears(g.Best, ",") +
                       FitColumns(c, g.Best) + "\n";
            return out;
        case TPlanFormat::Json: {
            std::vector<std::string> rows;
            for (const TExtraGear& g : gears) {
                TJsonObject o;
                o.Whole("teeth", g.Teeth)
                    .Whole("trains", g.Trains)
                    .Number("error", ErrorValue(g.Best))
                    .Gears(g.Best);
                if (c.Fits) {
                    const TFit fit = FitOf(g.Best, c.FitMargin);
                    o.Whole("fit_1", fit.Fit1).Whole("fit_2", fit.Fit2);
                }
                rows.push_back(o.Text());
            }
            return Envelope(c, "gears", JsonArray(rows));
        }
    }
    return out;
}

// The lists of missing gears and of arrangements are prepared before the switch, because more than
// one format uses them.
std::string CheckOutput(const TPlanContext& c, const TCheckResult& r) {
    const TMachineSettings& s = c.Settings;
    // The JSON list starts with its bracket, so a length above 1, not a text that is not empty,
    // shows that a number already stands in it.
    std::string missing, missingJson = "[", fitting;
    std::vector<std::string> arrangements, mounting;
    // A gear of 40 teeth needed twice and held once reads "40 (needs 2, holds 1)" in the text and
    // plain 40 in the JSON list.
    for (const TShortGear& g : r.Missing) {
        missing += (missing.empty() ? "" : ", ") + std::to_string(g.Teeth) + " (needs " +
                   std::to_string(g.Needed) + ", holds " + std::to_string(g.Held) + ")";
        missingJson += (missingJson.size() > 1 ? ", " : "") + std::to_string(g.Teeth);
    }
    missingJson += "]";
    // Two lists come out of this loop. The JSON one takes every arrangement with its fit values,
    // repeats included; the other takes those that mount, without repeats, for text and CSV.
    for (const TArrangementFit& a : r.Arrangements) {
        TJsonObject o;
        o.Gears(a.Train)
            .Whole("fit_1", a.Fit.Fit1)
            .Whole("fit_2", a.Fit.Fit2)
            .Bool("fits", a.Fit.Fits());
        arrangements.push_back(o.Text());
        // Equal gears make equal arrangements: each is named once.
        const std::string gears = Gears(a.Train, " ");
        // With n1 and n3 both 30, swapping them gives the same four numbers, and the search finds
        // the name already present.
        if (a.Fit.Fits() && std::find(mounting.begin(), mounting.end(), gears) == mounting.end()) {
            mounting.push_back(gears);
            fitting += (fitting.empty() ? "" : "; ") + gears;
        }
    }

    switch (c.Format) {
        case TPlanFormat::Text: {
            auto row = [](const char* label, const std::string& value) {
                char head[20];
                // Labels are padded to 14 characters so that the values line up; the longest here,
                // "arrangements", has 12. The buffer holds 19 and would cut a longer label.
                std::snprintf(head, sizeof head, "%-14s", label);
                return head + value + "\n";
            };
            std::string out;
            out +=
                row("train", "n1 " + std::to_string(r.Train.n1) + "  n3 " +
                                 std::to_string(r.Train.n3) + "  n2 " + std::to_string(r.Train.n2) +
                                 "  n4 " + std::to_string(r.Train.n4));
            out += row("ratio", Fixed(r.Train.Ratio, 10));
            out += row("target", Fixed(r.Target, 10));
            out += row("error", Fixed(ErrorValue(r.Train), 10) +
                                    (r.WithinTolerance ? "  within" : "  outside") +
                                    " the tolerance " + SciText(s.Tolerance.Value(), 12));
            // The missing gears are named only when the check says that the four are not held.
            out += row("dictionary", r.Held() ? "holds the four" : "short of " + missing);
            out += row("helix angle",
                       Fixed(r.AngleDeg, 6) + " deg set, " + Fixed(r.AngleCutDeg, 6) + " deg cut");
            out += row("delta beta", Fixed(r.DeltaBetaArcsec, 3) + " arcsec");
            out += row("deviation", Fixed(r.HelixDeviationUm, 3) + " um over the face width " +
                                        Fixed(r.FaceWidth, 3) + " mm");
            // Both optional values are read under this one test, here and in the other two
            // formats, so whoever fills the result must set them together.
            if (r.HelixToleranceUm)
                out += row("tolerance", Fixed(*r.HelixToleranceUm, 3) + " um (ISO 1328-1), " +
                                            Fixed(*r.ToleranceUsedPercent, 1) + " % used");
            out += row("fit", "margin " + std::to_string(r.FitMargin) + ": fit_1 " +
                                  std::to_string(r.Fit.Fit1) + ", fit_2 " +
                                  std::to_string(r.Fit.Fit2) +
                                  (r.Fit.Fits() ? ", mounts" : ", does not mount"));
            out += row("arrangements", fitting.empty() ? "none mounts" : "mount: " + fitting);
            return out;
        }
        case TPlanFormat::Csv: {
            // Twenty columns that are present in each check. The two for the tolerance follow them
            // when there is one, so that the places of the first twenty do not shift.
            std::string out =
                "n1,n3,n2,n4,ratio,target,error,within_tolerance,held,missing,angle_deg,"
                "angle_cut_deg,delta_beta_arcsec,face_width_mm,helix_deviation_um,fit_margin,"
                "fit_1,fit_2,fits,arrangements";
            if (r.HelixToleranceUm) out += ",helix_tolerance_um,tolerance_used_percent";
            // Blanks separate the missing gears, and "; " separates the arrangements, so neither
            // field holds a comma and the row needs no quotes. For gears 40 and 55 the field is
            // "40 55".
            std::string missingCsv;
            for (const TShortGear& g : r.Missing)
                missingCsv += (missingCsv.empty() ? "" : " ") + std::to_string(g.Teeth);
            // The line break ends the heading, which is complete only after the optional columns
            // above.
            out += "\n" + Gears(r.Train, ",") + "," + NumberText(r.Train.Ratio) + "," +
                   NumberText(r.Target) + "," + NumberText(ErrorValue(r.Train)) + "," +
                   (r.WithinTolerance ? "true" : "false") + "," + (r.Held() ? "true" : "false") +
                   "," + missingCsv + "," + NumberText(r.AngleDeg) + "," +
                   NumberText(r.AngleCutDeg) + "," + NumberText(r.DeltaBetaArcsec) + "," +
                   NumberText(r.FaceWidth) + "," + NumberText(r.HelixDeviationUm) + "," +
                   std::to_string(r.FitMargin) + "," + std::to_string(r.Fit.Fit1) + "," +
                   std::to_string(r.Fit.Fit2) + "," + (r.Fit.Fits() ? "true" : "false") + "," +
                   fitting;
            if (r.HelixToleranceUm)
                out += "," + NumberText(*r.HelixToleranceUm) + "," +
                       NumberText(*r.ToleranceUsedPercent);
            return out + "\n";
        }
        case TPlanFormat::Json: {
            // Unlike the CSV field, the arrangements here include those that do not mount, each
            // with its own fit values and a flag. The tolerance keys are left out when there is no
            // tolerance, not written as null.
            TJsonObject o;
            o.Gears(r.Train)
                .Number("ratio", r.Train.Ratio)
                .Number("target", r.Target)
                .Number("error", ErrorValue(r.Train))
                .Bool("within_tolerance", r.WithinTolerance)
                .Bool("held", r.Held())
                .Raw("missing", missingJson)
                .Number("angle_deg", r.AngleDeg)
                .Number("angle_cut_deg", r.AngleCutDeg)
                .Number("delta_beta_arcsec", r.DeltaBetaArcsec)
                .Number("face_width_mm", r.FaceWidth)
                .Number("helix_deviation_um", r.HelixDeviationUm)
                .Whole("fit_margin", r.FitMargin)
                .Whole("fit_1", r.Fit.Fit1)
                .Whole("fit_2", r.Fit.Fit2)
                .Bool("fits", r.Fit.Fits())
                .Raw("arrangements", JsonArray(arrangements));
            if (r.HelixToleranceUm)
                o.Number("helix_tolerance_um", *r.HelixToleranceUm)
                    .Number("tolerance_used_percent", *r.ToleranceUsedPercent);
            return Envelope(c, "check", o.Text());
        }
    }
    return {};
}
