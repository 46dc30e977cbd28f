#pragma once
// What the web toolchain (emscripten's older libc++) lacks, met in one place so the game's code
// reads the same everywhere. Natively every name here is the standard one, unchanged.

#include <charconv>
#include <string_view>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
#endif
#if __has_include(<bit>)
#include <bit>
#endif

namespace engine {

#if __has_include(<coroutine>)
namespace coro = std;
#else
namespace coro = std::experimental;
#endif

namespace portable {

// True in the browser: no child processes, files live in the page's memory and IndexedDB.
#ifdef __EMSCRIPTEN__
inline constexpr bool InBrowser = true;
#else
inline constexpr bool InBrowser = false;
#endif

template <class To, class From>
constexpr To bitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

// The C library's printf and strtod in the shape of to_chars and from_chars; built everywhere so
// the native tests can hold them to the standard functions.
namespace fallback {
std::to_chars_result toCharsFixed(char* first, char* last, double v, int decimals);
std::to_chars_result toCharsScientific(char* first, char* last, double v);
std::to_chars_result toCharsScientific(char* first, char* last, float v);
std::from_chars_result fromChars(const char* first, const char* last, float& v);
std::from_chars_result fromChars(const char* first, const char* last, double& v);
}  // namespace fallback

// Floating-point text conversion with std::to_chars/from_chars' results: exact rounding of the
// binary value, shortest round trip for scientific, no locale, no leading blanks or '+'.
#if defined(__cpp_lib_to_chars) || (defined(__GLIBCXX__) && _GLIBCXX_RELEASE >= 11)
inline std::to_chars_result toCharsFixed(char* first, char* last, double v, int decimals) {
    return std::to_chars(first, last, v, std::chars_format::fixed, decimals);
}
inline std::to_chars_result toCharsScientific(char* first, char* last, double v) {
    return std::to_chars(first, last, v, std::chars_format::scientific);
}
inline std::to_chars_result toCharsScientific(char* first, char* last, float v) {
    return std::to_chars(first, last, v, std::chars_format::scientific);
}
inline std::from_chars_result fromChars(const char* first, const char* last, float& v) {
    return std::from_chars(first, last, v);
}
inline std::from_chars_result fromChars(const char* first, const char* last, double& v) {
    return std::from_chars(first, last, v);
}
#else
inline std::to_chars_result toCharsFixed(char* first, char* last, double v, int decimals) {
    return fallback::toCharsFixed(first, last, v, decimals);
}
inline std::to_chars_result toCharsScientific(char* first, char* last, double v) {
    return fallback::toCharsScientific(first, last, v);
}
inline std::to_chars_result toCharsScientific(char* first, char* last, float v) {
    return fallback::toCharsScientific(first, last, v);
}
inline std::from_chars_result fromChars(const char* first, const char* last, float& v) {
    return fallback::fromChars(first, last, v);
}
inline std::from_chars_result fromChars(const char* first, const char* last, double& v) {
    return fallback::fromChars(first, last, v);
}
#endif

// rename(2) that never replaces `to`; -1 with errno ENOSYS where the system has no atomic form,
// so the caller falls back to check-then-rename.
int renameNoReplace(const char* from, const char* to);

// Opens an http or https address in a new browser tab (window.open); false for any other
// address and outside the browser.
bool openUrlInBrowser(std::string_view url);

}  // namespace portable
}  // namespace engine
