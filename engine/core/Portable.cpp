/*
 * Converts floating-point numbers to and from text through the C library's snprintf, strtof and
 * strtod, reporting in the result types of to_chars and from_chars, and wraps two platform
 * services: a rename that refuses to overwrite and the opening of a browser tab. The writers
 * format into a local buffer and pass it through one copy step that checks the caller's range. The
 * readers look at the leading characters before strtod sees them, because strtod accepts more than
 * from_chars does.
 */
#include "engine/core/Portable.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <fcntl.h>
#endif

namespace engine::portable {

namespace fallback {
namespace {

// Text that exactly fills the range fits, as no terminating NUL is copied. On failure nothing is
// written.
std::to_chars_result copyOut(char* first, char* last, const char* text, int n) {
    if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<size_t>(n));
    return {first + n, std::errc()};
}

// The C library's printf rounds the exact binary value to nearest, ties to even, as to_chars.
template <class T>
std::to_chars_result shortestScientific(char* first, char* last, T v, int maxDigits) {
    char buf[64];
    int n = 0;
    // Tries ever longer forms until one reads back as the same value: 0.25 gives "2e-01" at
    // precision 0, which reads as 0.2, then "2.5e-01", which matches. NaN equals nothing, so it
    // runs through every precision and keeps the last text.
    for (int precision = 0; precision <= maxDigits; ++precision) {
        n = std::snprintf(buf, sizeof buf, "%.*e", precision, static_cast<double>(v));
        const T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(buf, nullptr))
                                                  : static_cast<T>(std::strtod(buf, nullptr));
        if (back == v) break;
    }
    return copyOut(first, last, buf, n);
}

}  // namespace

std::to_chars_result toCharsFixed(char* first, char* last, double v, int decimals) {
    char buf[512];
    const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return copyOut(first, last, buf, n);
}

std::to_chars_result toCharsScientific(char* first, char* last, double v) {
    // 17 significant digits identify any double, and %e puts one before the point, so a finite
    // value matches by precision 16.
    return shortestScientific(first, last, v, 17);
}

std::to_chars_result toCharsScientific(char* first, char* last, float v) {
    return shortestScientific(first, last, v, 9);
}

namespace {

// strtod takes blanks, a '+' and hex that from_chars refuses; check the grammar first.
template <class T>
std::from_chars_result readFloating(const char* first, const char* last, T& v) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (p == last || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' ||
                       *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N'))
        return {first, std::errc::invalid_argument};
    if (last - p > 1 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        // from_chars reads the "0" and stops at the 'x'.
        v = first[0] == '-' ? -T(0) : T(0);
        return {p + 1, std::errc()};
    }
    // strtod needs a terminating NUL, which the caller's range need not have.
    const std::string text(first, last);
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old ERANGE would be misread.
    errno = 0;
    const T f = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text.c_str(), &end))
                                           : static_cast<T>(std::strtod(text.c_str(), &end));
    // Reached by text such as "-." that passes the first-character test but holds no number.
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // strtod says ERANGE for subnormal results too; from_chars takes those.
    if (errno == ERANGE && (f == 0 || std::isinf(f))) return {stop, std::errc::result_out_of_range};
    v = f;
    return {stop, std::errc()};
}

}  // namespace

std::from_chars_result fromChars(const char* first, const char* last, float& v) {
    return readFloating(first, last, v);
}

std::from_chars_result fromChars(const char* first, const char* last, double& v) {
    return readFloating(first, last, v);
}

}  // namespace fallback

int renameNoReplace(const char* from, const char* to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    // An existing `to` gives -1 with errno EEXIST. Relative paths start at the working directory.
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#else
    (void)from;
    (void)to;
    errno = ENOSYS;
    return -1;
#endif
}

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(int, cityroamOpenUrl, (const char* url), {
    const text = UTF8ToString(url);
    const lower = text.toLowerCase();
    if (!lower.startsWith("http://") && !lower.startsWith("https://")) return 0;
    // With noopener the new tab is never handed back, so null is no failure.
    window.open(text, "_blank", "noopener,noreferrer");
    return 1;
});
// clang-format on

bool openUrlInBrowser(std::string_view url) {
    const std::string text(url);
    return cityroamOpenUrl(text.c_str()) != 0;
}
#else
bool openUrlInBrowser(std::string_view) {
    return false;
}
#endif

}  // namespace engine::portable
