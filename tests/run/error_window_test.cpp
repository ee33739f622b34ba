/*
 * Checks how an error message becomes window text, and that showing the form reports an abort.
 * ShowForm_BuildText puts a ruled header first, then the message with its line ends and tabs
 * rewritten, in a buffer the caller must free.
 */
#include "runner/run/error_window.h"

#include <gtest/gtest.h>

#include <string>

#include "runner/core/ref_string.h"

namespace {

// 47 characters: 43 underscores between two line breaks.
const std::string kHeader = "\r\n" + std::string(43, '_') + "\r\n";

// Copies the text before freeing the buffer, so comparisons never touch freed memory.
std::string BuildText(const std::string& message) {
    char* text = ShowForm_BuildText(message.c_str());
    std::string result = text;
    ZVFree(text);
    return result;
}

TEST(ShowForm, LaysOutLinesWithCrLfAndTabs) {
    struct Case {
        const char* label;
        std::string message;
        std::string body;
    };
    // A tab becomes seven spaces. Line-end characters are taken in pairs, so three LFs make two
    // breaks.
    const Case cases[] = {
        {"two lines, CR LF, tab", "level\t3\r\nfailed", "level       3\r\nfailed"},
        {"line feed", "a\nb", "a\r\nb"},
        {"carriage return", "a\rb", "a\r\nb"},
        {"LF CR is one break", "a\n\rb", "a\r\nb"},
        {"a second LF is swallowed too", "a\n\nb", "a\r\nb"},
        {"three LFs give an empty line", "of object:\n\n\nmsg", "of object:\r\n\r\nmsg"},
        {"trailing line end", "done\n", "done\r\n"},
        {"empty message", "", ""},
        {"plain text", "no breaks", "no breaks"},
    };
    for (const Case& c : cases) EXPECT_EQ(BuildText(c.message), kHeader + c.body) << c.label;
}

TEST(ShowForm, NullMessageGivesTheHeaderOnly) {
    char* text = ShowForm_BuildText(nullptr);
    EXPECT_EQ(std::string(text), kHeader);
    ZVFree(text);
}

TEST(ShowForm, TextIsBoundedByTwiceTheMessagePlus256) {
    // 200 tabs would need 1400 bytes; the window text stops at its buffer of 656 bytes.
    std::string tabs(200, '\t');
    std::string text = BuildText(tabs);
    // 2 * 200 + 256 is 656, less one for the terminator: 655.
    EXPECT_EQ(text.size(), 2 * tabs.size() + 256 - 1);
    EXPECT_EQ(text.substr(0, kHeader.size()), kHeader);
    EXPECT_EQ(text.find_first_not_of(' ', kHeader.size()), std::string::npos);
}

TEST(ShowForm, EveryShownFormAborts) {
    EXPECT_EQ(Code_Error::Show("window text", true), 1);
    EXPECT_TRUE(ShowForm("message", true));
    EXPECT_TRUE(ShowForm("message", false));
}

}  // namespace
