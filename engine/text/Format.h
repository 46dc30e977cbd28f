#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct Color;
struct Region;

// The .NET text forms the game's labels are written in, with the separators of a Region.
//
// Rounding: every form that drops digits (F, N, D on a float, custom "0." and "000") rounds the
// exact binary value of the number to the nearest, halves to the even neighbour: 0.25 with F1
// is "0.2", 0.35 (stored as 0.34999...) is "0.3", 2.5 with "0." is "2". One rule everywhere, the
// same as roundToEven, so a label never disagrees with the percentage beside it. A result that
// rounds to zero carries no minus sign ("-0.0" would only puzzle a player).
class Format {
public:
    // One argument of a composite format: a number, a bool or a text (viewed, not copied, so it
    // must outlive the call).
    class Arg {
    public:
        Arg(int v) : kind_(Kind::Signed), i_(v) {}
        Arg(long v) : kind_(Kind::Signed), i_(v) {}
        Arg(long long v) : kind_(Kind::Signed), i_(v) {}
        Arg(unsigned v) : kind_(Kind::Unsigned), u_(v) {}
        Arg(unsigned long v) : kind_(Kind::Unsigned), u_(v) {}
        Arg(unsigned long long v) : kind_(Kind::Unsigned), u_(v) {}
        Arg(float v) : kind_(Kind::Single), d_(v) {}
        Arg(double v) : kind_(Kind::Double), d_(v) {}
        Arg(bool v) : kind_(Kind::Bool), b_(v) {}
        Arg(const char* v) : kind_(Kind::Text), s_(v ? v : "") {}
        Arg(std::string_view v) : kind_(Kind::Text), s_(v) {}
        Arg(const std::string& v) : kind_(Kind::Text), s_(v) {}
        // A char would print as its code; say what is meant with a text or an int.
        Arg(char) = delete;

    private:
        friend class Format;
        enum class Kind { Signed, Unsigned, Single, Double, Bool, Text };
        Kind kind_;
        long long i_ = 0;
        unsigned long long u_ = 0;
        double d_ = 0;
        bool b_ = false;
        std::string_view s_;
    };

    // Composite format: "{0}:{1:D2}s", "{0:F1}m", "{0,5}", "{{" and "}}" for braces. A
    // placeholder whose index has no argument, or that is not closed, is kept as written so the
    // mistake shows on screen instead of crashing the game.
    template <typename... Args>
    static std::string composite(const Region& region, std::string_view pattern,
                                 const Args&... args) {
        return compositeList(region, pattern, {Arg(args)...});
    }
    static std::string compositeList(const Region& region, std::string_view pattern,
                                     std::initializer_list<Arg> args);

    // One value in a .NET form: "D2", "F1", "N0"/"n0", "G" or empty, or a custom form of 0, #, ','
    // and '.' ("000", "0.", "#,##0.0#") with literal text before and after. Floats given D are
    // rounded first. A form this does not know gives the general form of the value.
    static std::string value(const Region& region, const Arg& arg, std::string_view form);

    // Decimal digits with leading zeros to at least minDigits ("D2": 7 -> "07", -7 -> "-07").
    static std::string zeroPadded(long long value, int minDigits);
    // Exactly `decimals` digits after the region's decimal separator ("F1").
    static std::string fixed(double value, int decimals, const Region& region);
    // Thousands grouped with the region's separator, `decimals` digits after the point ("N0").
    static std::string grouped(double value, int decimals, const Region& region);
    static std::string grouped(long long value, const Region& region);

    // Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -0.5 -> 0). NaN gives 0; values
    // beyond the int range give its ends.
    static int roundToEven(double value);
    // Toward zero (-2.7 -> -2), and floor (-2.7 -> -3), with the same NaN and range rules.
    static int truncate(double value);
    static int floorToInt(double value);

    // Upper-case hexadecimal RRGGBB and RRGGBBAA; channels clamped to 0..1, times 255, rounded.
    static std::string colorHex(const Color& color);
    static std::string colorHexRgba(const Color& color);
};

}  // namespace engine
