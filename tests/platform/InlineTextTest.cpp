/*
 * Streams pieces into an InlineText and compares the result with the same text built as
 * std::string, within the inline room and well past it.
 */
#include "platform/base/InlineText.h"

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace Platform {
namespace {

TEST(InlineTextTest, JoinsTextAndNumbersAsStringsWould) {
    InlineText text;
    // The smallest 64-bit value has no positive counterpart in its type, so its digits cannot come
    // from simply negating it.
    text << "light " << 3 << '/' << -12 << " " << std::numeric_limits<std::int64_t>::min() << std::string(" lit");
    EXPECT_EQ(text.view(), "light 3/-12 -9223372036854775808 lit");
}

TEST(InlineTextTest, ALineLongerThanTheInlineRoomIsKeptWhole) {
    std::string expected;
    InlineText text;
    for (int i = 0; text.size() <= 3 * InlineText::KInline; ++i) {
        const std::string piece = std::to_string(i) + ":True,";
        text << piece;
        expected += piece;
        ASSERT_EQ(text.view(), expected) << "after " << i;
    }
    // Clearing after the text outgrew the inline room must leave nothing of the long line behind.
    text.clear();
    text << "again";
    EXPECT_EQ(text.view(), "again");
}

}  // namespace
}  // namespace Platform
