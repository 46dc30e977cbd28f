/*
 * Turns numbers, bools and text into label text in the .NET forms, using the separators of the
 * Region passed in. A numeric value's form is read first as a letter with a precision, then as a
 * custom pattern. For F, N and custom patterns the value becomes rounded digit strings, which
 * assemble pads, groups and joins; a form that fits neither reading falls back to the general
 * form. compositeList finds the placeholders in a pattern and passes the well-formed ones to
 * value, which picks the integer or floating path by the argument's kind. No state is kept between
 * calls.
 */
#include "engine/text/Format.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Portable.h"
#include "engine/text/Region.h"

namespace engine {

namespace {

// The buffer in fixedDigits depends on this limit: a sign, 309 integer digits, a point and 99
// decimals make 410 characters, which fit in 512. Raising the limit means checking that buffer
// again.
constexpr int MaxDecimals = 99;
constexpr int MaxAlignment = 1000;  // a typo in a pattern must not allocate megabytes

// A number split into its decimal digits after rounding, sign kept apart.
struct Digits {
    bool negative = false;
    std::string integer;   // at least "0"
    std::string fraction;  // exactly the digits asked for
};

bool allZero(const Digits& d) {
    return d.integer.find_first_not_of('0') == std::string::npos &&
           d.fraction.find_first_not_of('0') == std::string::npos;
}

// to_chars rounds the exact binary value, halves to even, whatever the FPU rounding mode.
Digits fixedDigits(double value, int decimals) {
    char buf[512];  // 309 integer digits at most, a point, 99 decimals, a sign
    const auto res =
        portable::toCharsFixed(buf, buf + sizeof buf, value, decimals);
    std::string_view s(buf, static_cast<size_t>(res.ptr - buf));
    Digits d;
    if (!s.empty() && s.front() == '-') {
        d.negative = true;
        s.remove_prefix(1);
    }
    const size_t point = s.find('.');
    // With no decimals there is no point to find; substr then takes the whole text as the integer
    // part and the fraction stays empty.
    d.integer = std::string(s.substr(0, point));
    if (point != std::string_view::npos) d.fraction = std::string(s.substr(point + 1));
    // The sign can be judged only after rounding, once both strings are filled: -0.04 with one
    // decimal has become "0" and "0" and loses its minus, while -0.06 gives "-0.1".
    if (allZero(d)) d.negative = false;
    return d;
}

// |v|, also for the smallest long long, whose negation does not fit.
unsigned long long magnitudeOf(long long v) {
    // Unsigned subtraction wraps modulo 2^64, so -9223372036854775808 yields 9223372036854775808
    // with no signed overflow.
    return v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
}

// Builds the same Digits as fixedDigits without passing through double, so integers above 2^53
// keep their exact digits. The fraction is all zeros, and assemble trims those a custom form marks
// as optional.
Digits integerDigits(bool negative, unsigned long long magnitude, int decimals) {
    Digits d;
    d.negative = negative && magnitude != 0;
    d.integer = std::to_string(magnitude);
    d.fraction.assign(static_cast<size_t>(decimals), '0');
    return d;
}

// Digit strings to text: leading zeros to minInteger, optional grouping, trailing fraction zeros
// dropped down to minFraction; the separator only when a fraction remains.
std::string assemble(Digits d, int minInteger, bool group, int minFraction, const Region& region) {
    // A pattern without a required integer digit drops a lone zero: 0.5 under "#.0" becomes ".5",
    // and 0 under "#" becomes an empty string.
    if (minInteger == 0 && d.integer == "0") d.integer.clear();
    if (static_cast<int>(d.integer.size()) < minInteger)
        d.integer.insert(0, static_cast<size_t>(minInteger) - d.integer.size(), '0');
    while (static_cast<int>(d.fraction.size()) > minFraction && d.fraction.back() == '0')
        d.fraction.pop_back();

    std::string out;
    out.reserve(d.integer.size() + d.fraction.size() + 8);
    if (d.negative) out += '-';
    if (group) {
        // A separator goes before digit i when the digits left are a multiple of three: for
        // "1234567" that is at i = 1 (six left) and i = 4 (three left), giving "1,234,567".
        // Padding zeros are already in the string, so they are grouped too.
        const size_t n = d.integer.size();
        for (size_t i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0) out += region.groupSeparator;
            out += d.integer[i];
        }
    } else {
        out += d.integer;
    }
    if (!d.fraction.empty()) {
        out += region.decimalSeparator;
        out += d.fraction;
    }
    return out;
}

// Has a result only for NaN and the infinities, which have no digits to split. Callers test this
// before rounding or reading the form, so a custom form's literal prefix and suffix do not appear
// around these texts.
std::optional<std::string> nonFinite(double v) {
    if (std::isnan(v)) return std::string("NaN");
    if (std::isinf(v)) return std::string(v > 0 ? "\u221E" : "-\u221E");
    return std::nullopt;
}

// Shortest text that reads back as the same value; scientific ("1E+15", "1E-05") outside the
// range .NET writes positionally (decimal exponent -4 up to 14, 6 for floats).
std::string generalFloating(double value, bool single, const Region& region) {
    if (auto s = nonFinite(value)) return *s;
    if (value == 0) return "0";
    char buf[64];
    // A float arrives widened to double and is narrowed again here, so that the shortest digits
    // are those of the float: 0.1f gives "0.1" and not "0.10000000149011612".
    const auto res =
        single ? portable::toCharsScientific(buf, buf + sizeof buf, static_cast<float>(value))
               : portable::toCharsScientific(buf, buf + sizeof buf, value);
    std::string_view s(buf, static_cast<size_t>(res.ptr - buf));
    const bool negative = s.front() == '-';
    if (negative) s.remove_prefix(1);
    const size_t e = s.find('e');
    std::string mantissa;
    // Without its point the mantissa is a plain digit string whose first digit has the weight
    // 10^exponent: 1234.5 arrives as "1.2345e+03" and becomes "12345" with exponent 3.
    for (char c : s.substr(0, e))
        if (c != '.') mantissa += c;
    int exponent = 0;
    const std::string_view expText = s.substr(e + 1);
    // from_chars does not accept a leading plus sign, so it is stepped over; a minus sign is left
    // for it to read.
    std::from_chars(expText.data() + (expText.front() == '+' ? 1 : 0),
                    expText.data() + expText.size(), exponent);

    std::string out = negative ? "-" : "";
    const int positionalLimit = single ? 7 : 15;
    if (exponent >= -4 && exponent < positionalLimit) {
        const int digits = static_cast<int>(mantissa.size());
        // Three layouts, by where the point falls. 0.00123 (digits "123", exponent -3) needs two
        // zeros after the point; 12000 ("12", exponent 4) needs three zeros appended; 1234.5
        // ("12345", exponent 3) is split after four digits.
        if (exponent < 0) {
            out += "0" + region.decimalSeparator;
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out += mantissa;
        } else if (exponent + 1 >= digits) {
            out += mantissa;
            out.append(static_cast<size_t>(exponent + 1 - digits), '0');
        } else {
            out += mantissa.substr(0, static_cast<size_t>(exponent + 1));
            out += region.decimalSeparator;
            out += mantissa.substr(static_cast<size_t>(exponent + 1));
        }
        return out;
    }
    out += mantissa.substr(0, 1);
    if (mantissa.size() > 1) out += region.decimalSeparator + mantissa.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    const int absExp = exponent < 0 ? -exponent : exponent;
    if (absExp < 10) out += '0';
    out += std::to_string(absExp);
    return out;
}

// The parts of a custom pattern. Prefix and suffix are views into the form text, so they are valid
// only as long as it is. parseCustom keeps minFraction at or below maxFraction.
struct CustomForm {
    std::string_view prefix, suffix;
    int minInteger = 0;
    bool group = false;
    int minFraction = 0;
    int maxFraction = 0;
};

bool isPlaceholderChar(char c) {
    return c == '0' || c == '#' || c == '.' || c == ',';
}

// Takes everything from the first to the last placeholder character as the number pattern and the
// rest as literal text. "#,##0.0#" gives minInteger 1, grouping on, minFraction 1 and maxFraction
// 2.
std::optional<CustomForm> parseCustom(std::string_view form) {
    size_t first = 0;
    while (first < form.size() && !isPlaceholderChar(form[first])) ++first;
    if (first == form.size()) return std::nullopt;
    // The backward scan needs no lower bound, since the forward scan has already found a
    // placeholder character.
    size_t last = form.size() - 1;
    while (!isPlaceholderChar(form[last])) --last;
    const std::string_view middle = form.substr(first, last - first + 1);
    // Literal text may not interrupt the pattern, and punctuation counts: in "0.0 sec." the final
    // point stretches the middle across the letters, so the form is refused and the value gets its
    // general form.
    for (char c : middle)
        if (!isPlaceholderChar(c)) return std::nullopt;

    CustomForm f;
    f.prefix = form.substr(0, first);
    f.suffix = form.substr(last + 1);
    const size_t point = middle.find('.');
    const std::string_view integer = middle.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : middle.substr(point + 1);
    if (fraction.find('.') != std::string_view::npos) return std::nullopt;
    if (!integer.empty() && integer.back() == ',') return std::nullopt;  // scaling: not used
    if (integer.find_first_of("0#") == std::string_view::npos &&
        fraction.find_first_of("0#") == std::string_view::npos)
        return std::nullopt;

    // Every digit place from the first zero onwards is required, even one written as #, so "0#"
    // asks for two digits.
    const size_t firstZero = integer.find('0');
    if (firstZero != std::string_view::npos)
        for (char c : integer.substr(firstZero))
            if (c != ',') ++f.minInteger;
    f.group = integer.find(',') != std::string_view::npos;
    int count = 0;
    for (char c : fraction) {
        if (c == ',') continue;
        ++count;
        // Records the position of the last zero, which makes the places before it required too:
        // "0#0" keeps three decimals, "0#" only one.
        if (c == '0') f.minFraction = count;
    }
    f.maxFraction = count > MaxDecimals ? MaxDecimals : count;
    // Capping maxFraction can leave minFraction above it, so the same cap is carried over.
    if (f.minFraction > f.maxFraction) f.minFraction = f.maxFraction;
    return f;
}

struct StandardForm {
    char letter;    // upper case
    int precision;  // -1 when not given
};

// Accepts a single ASCII letter followed by nothing but digits. Callers try this before
// parseCustom, so "x0" counts as a letter form and not as a literal x with a digit.
std::optional<StandardForm> parseStandard(std::string_view form) {
    if (form.empty()) return StandardForm{'G', -1};
    const char c = form.front();
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
    const std::string_view digits = form.substr(1);
    // Nine digits reach at most 999,999,999, so the sum below cannot overflow an int before it is
    // capped.
    if (digits.size() > 9) return std::nullopt;
    int precision = -1;
    if (!digits.empty()) {
        precision = 0;
        for (char d : digits) {
            if (d < '0' || d > '9') return std::nullopt;
            precision = precision * 10 + (d - '0');
        }
    }
    if (precision > MaxDecimals) precision = MaxDecimals;
    return StandardForm{static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c), precision};
}

// Works on the distance from the floor, so negatives follow the same rule: -2.5 has floor -3,
// which is odd, and goes to -2. NaN and infinities come out unchanged and are left for
// clampToRange to settle.
double roundHalfEven(double v) {
    const double lower = std::floor(v);
    const double diff = v - lower;  // exact for doubles of this size
    if (diff > 0.5) return lower + 1;
    if (diff < 0.5) return lower;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

template <typename T>
T clampToRange(double v) {
    if (std::isnan(v)) return 0;
    // The bounds as doubles: the upper one rounds up to 2^63 (or 2^31, exactly), so test >=.
    if (v >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    if (v <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    // Converting a double that does not fit the target type is undefined in C++, so the tests
    // above must come first.
    return static_cast<T>(v);
}

std::string formatInteger(bool negative, unsigned long long magnitude, std::string_view form,
                          const Region& region) {
    if (auto s = parseStandard(form)) {
        const int p = s->precision;
        switch (s->letter) {
            case 'D': {
                std::string digits = std::to_string(magnitude);
                // Zeros are added before the sign, so the precision counts digits only: -7 with D3
                // is "-007".
                if (p > static_cast<int>(digits.size()))
                    digits.insert(0, static_cast<size_t>(p) - digits.size(), '0');
                return (negative && magnitude != 0 ? "-" : "") + digits;
            }
            case 'F':
            case 'N': {
                const int decimals = p < 0 ? 2 : p;
                return assemble(integerDigits(negative, magnitude, decimals), 1, s->letter == 'N',
                                decimals, region);
            }
            // G and letters without a case here leave the switch and end as plain digits in the
            // last line.
            default:
                break;
        }
    } else if (auto c = parseCustom(form)) {
        return std::string(c->prefix) +
               assemble(integerDigits(negative, magnitude, c->maxFraction), c->minInteger, c->group,
                        c->minFraction, region) +
               std::string(c->suffix);
    }
    return (negative && magnitude != 0 ? "-" : "") + std::to_string(magnitude);
}

std::string formatFloating(double value, bool single, std::string_view form, const Region& region) {
    if (auto s = nonFinite(value)) return *s;
    if (auto s = parseStandard(form)) {
        const int p = s->precision;
        switch (s->letter) {
            case 'D': {
                // D shows whole numbers only, so the value is rounded and then follows the integer
                // path with the same form: 2.5 with D2 becomes 2 and then "02". Values beyond the
                // long long range show its nearest end.
                const auto whole = clampToRange<long long>(roundHalfEven(value));
                return formatInteger(whole < 0, magnitudeOf(whole), form, region);
            }
            case 'F':
            case 'N': {
                const int decimals = p < 0 ? 2 : p;
                return assemble(fixedDigits(value, decimals), 1, s->letter == 'N', decimals,
                                region);
            }
            default:
                break;
        }
    } else if (auto c = parseCustom(form)) {
        return std::string(c->prefix) +
               assemble(fixedDigits(value, c->maxFraction), c->minInteger, c->group, c->minFraction,
                        region) +
               std::string(c->suffix);
    }
    return generalFloating(value, single, region);
}

// F and N with a decimal count from code rather than from a form.
std::string positional(double value, int decimals, bool group, const Region& region) {
    if (auto s = nonFinite(value)) return *s;
    // The count comes straight from a caller, so it gets the cap that the form parsers otherwise
    // apply; a negative count means no decimals.
    decimals = decimals < 0 ? 0 : (decimals > MaxDecimals ? MaxDecimals : decimals);
    return assemble(fixedDigits(value, decimals), 1, group, decimals, region);
}

// Counts the UTF-8 bytes that are not continuation bytes (10xxxxxx), so the three-byte infinity
// sign has length 1 when a column is padded.
size_t codePoints(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

std::string hexByte(float channel) {
    constexpr char Hex[] = "0123456789ABCDEF";
    // A channel of 0.5 gives 127.5, a tie that goes to the even 128, hence "80".
    const int v = Format::roundToEven(static_cast<double>(clamp01(channel)) * 255.0);
    return {Hex[(v >> 4) & 0xF], Hex[v & 0xF]};
}

}  // namespace

// Only numbers use the form; bools and texts ignore it.
std::string Format::value(const Region& region, const Arg& arg, std::string_view form) {
    switch (arg.kind_) {
        case Arg::Kind::Signed:
            return formatInteger(arg.i_ < 0, magnitudeOf(arg.i_), form, region);
        case Arg::Kind::Unsigned:
            return formatInteger(false, arg.u_, form, region);
        case Arg::Kind::Single:
            return formatFloating(arg.d_, true, form, region);
        case Arg::Kind::Double:
            return formatFloating(arg.d_, false, form, region);
        case Arg::Kind::Bool:
            return arg.b_ ? "True" : "False";
        case Arg::Kind::Text:
            return std::string(arg.s_);
    }
    return {};
}

std::string Format::compositeList(const Region& region, std::string_view pattern,
                                  std::initializer_list<Arg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // "}}" gives one brace, and so does a single "}" outside a placeholder.
        if (c == '}') {
            out += '}';
            i += (i + 1 < pattern.size() && pattern[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }

        // {index[,alignment][:form]}
        const size_t close = pattern.find('}', i);
        const size_t nextOpen = pattern.find('{', i + 1);
        // An opening brace that meets another one before any closing brace is plain text. In
        // "{0:{1}" the first brace is copied, and scanning goes on until "{1}" is read as a
        // placeholder.
        if (close == std::string_view::npos || nextOpen < close) {
            out += '{';
            ++i;
            continue;
        }
        const std::string_view whole = pattern.substr(i, close - i + 1);
        const std::string_view body = pattern.substr(i + 1, close - i - 1);
        // The colon is split off before the comma is looked for, so the comma in "{0:#,##0}"
        // belongs to the form and is not taken for an alignment.
        const size_t colon = body.find(':');
        const std::string_view head = body.substr(0, colon);
        const std::string_view form =
            colon == std::string_view::npos ? std::string_view() : body.substr(colon + 1);
        const size_t comma = head.find(',');
        const std::string_view indexText = head.substr(0, comma);

        size_t index = 0;
        int alignment = 0;
        bool valid = !indexText.empty();
        const auto r =
            std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // The whole index text must be consumed, so "{1x}" and "{ 1}" are kept as written.
        valid = valid && r.ec == std::errc() && r.ptr == indexText.data() + indexText.size();
        if (valid && comma != std::string_view::npos) {
            const std::string_view a = head.substr(comma + 1);
            const auto ra = std::from_chars(a.data(), a.data() + a.size(), alignment);
            valid = !a.empty() && ra.ec == std::errc() && ra.ptr == a.data() + a.size();
            if (alignment > MaxAlignment) alignment = MaxAlignment;
            if (alignment < -MaxAlignment) alignment = -MaxAlignment;
        }
        if (!valid || index >= args.size()) {
            out += whole;
            i = close + 1;
            continue;
        }

        const std::string text = value(region, *(args.begin() + index), form);
        // The limits applied above also make this negation safe for the lowest int.
        const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        const size_t length = codePoints(text);
        const size_t pad = width > length ? width - length : 0;
        // A positive alignment puts the spaces in front, a negative one behind: "2.2" comes out of
        // "{0,5}" as two spaces and the number. Text wider than the column is not cut.
        if (alignment > 0) out.append(pad, ' ');
        out += text;
        if (alignment < 0) out.append(pad, ' ');
        i = close + 1;
    }
    return out;
}

std::string Format::zeroPadded(long long value, int minDigits) {
    std::string digits = std::to_string(magnitudeOf(value));
    if (minDigits > MaxDecimals) minDigits = MaxDecimals;
    if (minDigits > static_cast<int>(digits.size()))
        digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

std::string Format::fixed(double value, int decimals, const Region& region) {
    return positional(value, decimals, false, region);
}

std::string Format::grouped(double value, int decimals, const Region& region) {
    return positional(value, decimals, true, region);
}

// Stays on the integer path instead of calling the double overload, which would lose digits above
// 2^53.
std::string Format::grouped(long long value, const Region& region) {
    return formatInteger(value < 0, magnitudeOf(value), "N0", region);
}

int Format::roundToEven(double value) {
    return clampToRange<int>(roundHalfEven(value));
}
int Format::truncate(double value) {
    return clampToRange<int>(std::trunc(value));
}
int Format::floorToInt(double value) {
    return clampToRange<int>(std::floor(value));
}

std::string Format::colorHex(const Color& color) {
    return hexByte(color.r) + hexByte(color.g) + hexByte(color.b);
}

// Alpha goes last, so the first six digits match colorHex for the same color.
std::string Format::colorHexRgba(const Color& color) {
    return colorHex(color) + hexByte(color.a);
}

}  // namespace engine
