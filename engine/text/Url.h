#pragma once

#include <string>
#include <string_view>

namespace engine {

// Builds web addresses from parts that may hold any text.
class Url {
public:
    Url() = delete;

    // Every byte but the unreserved ones (letters, digits, - . _ ~) as %XX, so a value with
    // '+', '&', '=', '#' or a space stays one value.
    static std::string percentEncode(std::string_view text);
    // base + path + "?" + key + "=" + the encoded value; a '/' closing the base is not doubled.
    static std::string withQuery(std::string_view base, std::string_view path,
                                 std::string_view key, std::string_view value);
};

}  // namespace engine
