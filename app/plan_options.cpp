/*
 * Reads the arguments once, from left to right, into a TPlanOptions, and returns it with an error
 * text. Options with a value take it from after their "=" or from the following argument, moving
 * the shared position on. The first error is kept and ends the walk. Rules that tie several
 * options together are tested after the walk, so they hold in whatever order the options were
 * given.
 */
#include "app/plan_options.h"

#include <charconv>
#include <cmath>
#include <functional>

#include "app/shown_text.h"

namespace {

// The upper bound of the tooth numbers given to --check, --extra-gear and --reserve.
constexpr std::int32_t kMaxTooth = 399;

// The whole text must be the number: "12x" stops at the x and is refused, as are a leading blank
// or plus sign and a value too large for 64 bits. A minus sign is read, and left to the caller's
// range test.
std::optional<std::int64_t> WholeNumber(std::string_view text) {
    std::int64_t v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

// The fixed format takes no exponent, so "1e3" stops at the e and is refused. The parser does
// accept "inf" and "nan", hence the test for a finite value.
std::optional<double> RealNumber(std::string_view text) {
    double v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v, std::chars_format::fixed);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Good for one Run, since the position and the results stay in the object. It refers to the
// caller's vector, which must outlive it.
class TParser {
public:
    explicit TParser(const std::vector<std::string>& args) : args_(args) {}

    // On an error the options come back as far as they were filled, so the caller must look at the
    // error first. --help does not end the walk: a bad option after it is still an error.
    TParsedOptions Run() {
        bool optionsEnd = false;
        while (next_ < args_.size() && error_.empty()) {
            // The position moves on before the argument is handled, so that Value finds the
            // option's value there and not the option itself.
            const std::string& arg = args_[next_++];
            // An empty argument and a single "-" count as names. After "--" so does everything
            // else, which lets a dictionary's name begin with a dash.
            if (optionsEnd || arg.empty() || arg[0] != '-' || arg == "-") {
                Positional(arg);
            } else if (arg == "--") {
                optionsEnd = true;
            } else {
                Option(arg);
            }
        }
        if (error_.empty()) Combinations();
        return {o_, error_};
    }

private:
    // The first message stays, so a caller may fail again after a helper has failed without hiding
    // the cause.
    void Fail(std::string text) {
        if (error_.empty()) error_ = std::move(text);
    }

    void Positional(const std::string& arg) {
        if (o_.Dictionary)
            return Fail("one dictionary only: \"" + ShownName(arg) + "\" is a second");
        o_.Dictionary = arg;
    }

    // The value of --name=VALUE, or the next argument.
    std::optional<std::string> Value(const std::string& name) {
        // An inline value may be empty, as in "--svg=", and the callers must judge that. The next
        // argument is taken whatever it begins with.
        if (inline_) return *inline_;
        if (next_ < args_.size()) return args_[next_++];
        Fail(name + " needs a value");
        return std::nullopt;
    }

    std::optional<std::int32_t> Whole(const std::string& name, std::int64_t low, std::int64_t high,
                                      const std::string& what) {
        const auto text = Value(name);
        if (!text) return std::nullopt;
        return WholeIn(name, *text, low, high, what);
    }
    // The range is tested in 64 bits before the value is narrowed, so 4294967297 is refused and
    // does not turn into 1. The high bound must itself fit 32 bits.
    std::optional<std::int32_t> WholeIn(const std::string& name, const std::string& text,
                                        std::int64_t low, std::int64_t high,
                                        const std::string& what) {
        const auto v = WholeNumber(text);
        if (!v || *v < low || *v > high) {
            Fail(name + " takes " + what + " from " + std::to_string(low) + " to " +
                 std::to_string(high) + ", not \"" + ShownName(text) + "\"");
            return std::nullopt;
        }
        return static_cast<std::int32_t>(*v);
    }
    std::optional<std::int32_t> Tooth(const std::string& name, const std::string& text) {
        return WholeIn(name, text, 1, kMaxTooth, "tooth numbers");
    }

    // Plain stands for no mode chosen yet. Naming the same mode twice is allowed and the later
    // value holds; "--nearest 5 --all" fails with "--all after --nearest".
    void SetMode(TPlanMode mode, const std::string& name) {
        if (o_.Mode != TPlanMode::Plain && o_.Mode != mode)
            return Fail("one mode at a time: " + name + " after " + modeName_);
        modeName_ = name;
        o_.Mode = mode;
    }

    void Option(const std::string& arg) {
        std::string name = arg;
        // Without this the value of an earlier "--name=VALUE" would be taken for the present
        // option.
        inline_.reset();
        // Split at the first "=", so "--svg=a=b.svg" names the file a=b.svg. A short option is not
        // split: "-h=1" ends as an unknown option.
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            inline_ = arg.substr(eq + 1);
        }
        // A new option without a value must be added here, or a value attached to it would raise
        // no error. Unknown names pass as taking one and are refused at the end of the chain.
        const bool takesValue = name != "--help" && name != "-h" && name != "--version" &&
                                name != "--all" && name != "--fits" && name != "--extra-gear";
        if (inline_ && !takesValue && name != "--extra-gear") return Fail(name + " takes no value");

        if (name == "--help" || name == "-h") {
            o_.Help = true;
        } else if (name == "--version") {
            o_.Version = true;
        } else if (name == "--machine") {
            if (const auto v = Value(name)) {
                if (v->empty()) return Fail("--machine needs a machine number");
                o_.Machine = *v;
            }
        } else if (name == "--nearest") {
            SetMode(TPlanMode::Nearest, name);
            if (const auto v = Whole(name, 1, 100000, "a whole number")) o_.Nearest = *v;
        } else if (name == "--all") {
            SetMode(TPlanMode::All, name);
        } else if (name == "--extra-gear") {
            SetMode(TPlanMode::ExtraGear, name);
            ExtraRange();
        } else if (name == "--check") {
            SetMode(TPlanMode::Check, name);
            // The numbers are stored in the order typed: 24 36 48 60 gives n1 24, n3 36, n2 48, n4
            // 60. The loop ends at the first bad one.
            for (std::size_t k = 0; k < 4 && error_.empty(); ++k) {
                if (next_ >= args_.size())
                    return Fail("--check needs four tooth numbers: N1 N3 N2 N4");
                if (const auto v = Tooth(name, args_[next_++])) o_.Check[k] = *v;
            }
        } else if (name == "--fits") {
            o_.Fits = true;
        } else if (name == "--fit-margin") {
            // FitMargin has a default, so its value cannot tell whether the option was given;
            // Combinations needs to know.
            fitMarginGiven_ = true;
            if (const auto v = Whole(name, 0, 999, "a whole number")) o_.FitMargin = *v;
        } else if (name == "--face-width") {
            if (const auto text = Value(name)) {
                const auto v = RealNumber(*text);
                if (!v || !(*v > 0) || *v > 10000)
                    return Fail("--face-width takes millimetres above 0 up to 10000, not \"" +
                                ShownName(*text) + "\"");
                o_.FaceWidth = *v;
            }
        } else if (name == "--grade") {
            if (const auto v = Whole(name, 1, 11, "a grade")) o_.Grade = *v;
        } else if (name == "--teeth") {
            if (const auto v = Whole(name, 1, 100000, "the gear's tooth number")) o_.Teeth = *v;
        } else if (name == "--reserve") {
            Reserve();
        } else if (name == "--svg") {
            if (const auto v = Value(name)) {
                if (v->empty()) return Fail("--svg needs a file name");
                o_.Svg = *v;
            }
        } else if (name == "--format") {
            if (const auto v = Value(name)) {
                if (*v == "text")
                    o_.Format = TPlanFormat::Text;
                else if (*v == "csv")
                    o_.Format = TPlanFormat::Csv;
                else if (*v == "json")
                    o_.Format = TPlanFormat::Json;
                else
                    return Fail("--format takes text, csv or json, not \"" + ShownName(*v) + "\"");
            }
        } else {
            Fail("unknown option \"" + ShownName(arg) + "\"");
        }
    }

    // FROM-TO, given inline or as the next argument when it has that shape.
    void ExtraRange() {
        // The range is optional, so the next argument is taken only when it consists of digits and
        // dashes with a dash after its first character. "20-120" is a range, while "17.dat" is
        // left to be the dictionary.
        std::string text;
        if (inline_) {
            text = *inline_;
        } else if (next_ < args_.size() && !args_[next_].empty() &&
                   args_[next_].find('-', 1) != std::string::npos &&
                   args_[next_].find_first_not_of("0123456789-") == std::string::npos) {
            text = args_[next_++];
        } else {
            return;
        }
        const auto dash = text.find('-', 1);
        // Reached by an inline value alone, such as "--extra-gear=40"; the other way in has
        // already found a dash.
        if (dash == std::string::npos)
            return Fail("--extra-gear takes a range FROM-TO, not \"" + ShownName(text) + "\"");
        const auto from = Tooth("--extra-gear", text.substr(0, dash));
        // TO is read only after a good FROM. In "20-30-40" it is "30-40", which is no whole number
        // and fails.
        const auto to = from ? Tooth("--extra-gear", text.substr(dash + 1)) : std::nullopt;
        if (!from || !to) return;
        if (*from > *to)
            return Fail("--extra-gear: FROM " + std::to_string(*from) + " is above TO " +
                        std::to_string(*to));
        o_.ExtraRange = std::array<std::int32_t, 2>{*from, *to};
    }

    // Repeated numbers are kept and a repeated option adds to the list, so "20,20,35" gives three
    // entries. An empty part, as after the last comma of "20,", is an error.
    void Reserve() {
        const auto text = Value("--reserve");
        if (!text) return;
        std::size_t from = 0;
        while (error_.empty()) {
            const std::size_t comma = text->find(',', from);
            // Without a further comma the length is huge and substr stops at the end of the text,
            // which yields the last part.
            const auto v = Tooth("--reserve", text->substr(from, comma - from));
            if (v) o_.Reserve.push_back(*v);
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
    }

    void Combinations() {
        const bool planning = o_.Mode != TPlanMode::Plain;
        const bool check = o_.Mode == TPlanMode::Check;
        // A request for help or the version is accepted with options that would otherwise not go
        // together.
        if (o_.Help || o_.Version) return;
        if (o_.Machine && o_.Dictionary)
            return Fail("--machine names the dictionary: give no DICTIONARY with it");
        if (!planning && o_.Format != TPlanFormat::Text)
            return Fail("--format goes with --nearest, --all, --extra-gear or --check");
        if (o_.Fits && (!planning || check))
            return Fail("--fits goes with --nearest, --all or --extra-gear");
        if (o_.Svg && !check) return Fail("--svg goes with --check");
        if ((o_.Grade || o_.Teeth || o_.FaceWidth) && !check)
            return Fail("--grade, --teeth and --face-width go with --check");
        // Either both are given or neither.
        if (o_.Grade.has_value() != o_.Teeth.has_value())
            return Fail("--grade and --teeth go together");
        if (fitMarginGiven_ && !o_.Fits && !check)
            return Fail("--fit-margin goes with --fits or --check");
    }

    const std::vector<std::string>& args_;
    std::size_t next_ = 0;
    // The value after "=" of the option being handled; empty when it had none.
    std::optional<std::string> inline_;
    bool fitMarginGiven_ = false;
    std::string modeName_;
    TPlanOptions o_;
    std::string error_;
};

}  // namespace

TParsedOptions ParsePlanOptions(const std::vector<std::string>& args) {
    return TParser(args).Run();
}
