/*
 * Checks that a query value is percent-encoded byte by byte, leaving letters, digits and - _ . ~
 * as they are, and that base, path and value join into one address.
 */
#include "engine/text/Url.h"

#include <gtest/gtest.h>

using engine::Url;

namespace {

TEST(Url, EncodesEverythingThatCouldChangeTheAddress) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"com.cityroam.game", "com.cityroam.game"},
        {"a+b", "a%2Bb"},
        {"a&id=evil", "a%26id%3Devil"},
        {"two words", "two%20words"},
        {"x#frag/..", "x%23frag%2F.."},
        {"-_.~", "-_.~"},
        {"\xC3\xA9", "%C3%A9"},  // bytes of a UTF-8 letter
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Url::percentEncode(c.in), c.out) << c.in;
}

// A slash ending the base and one starting the path have to merge into one.
TEST(Url, JoinsBasePathAndOneQueryValue) {
    EXPECT_EQ(Url::withQuery("https://play.google.com", "/store/apps/details", "id", "a+b c"),
              "https://play.google.com/store/apps/details?id=a%2Bb%20c");
    EXPECT_EQ(Url::withQuery("https://store.example/", "/store/apps/dev", "id", "42"),
              "https://store.example/store/apps/dev?id=42");
}

}  // namespace
