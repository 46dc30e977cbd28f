/*
 * Joins a base, a path and one key/value pair into an address. Only the key and the value pass
 * through the encoder; the base and the path are copied as they come.
 */
#include "engine/text/Url.h"

namespace engine {

std::string Url::percentEncode(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // A plain char may be signed: byte 0xE9 would then be negative and c >> 4 would index
        // outside Hex. As unsigned it gives E and 9, so %E9.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 0x0F];
        }
    }
    return out;
}

std::string Url::withQuery(std::string_view base, std::string_view path, std::string_view key,
                           std::string_view value) {
    std::string out(base);
    // Dropped only when both sides have a slash; "a" and "b" give "ab", with none added.
    if (!out.empty() && out.back() == '/' && !path.empty() && path.front() == '/') out.pop_back();
    out += path;
    out += '?';
    out += percentEncode(key);
    out += '=';
    out += percentEncode(value);
    return out;
}

}  // namespace engine
