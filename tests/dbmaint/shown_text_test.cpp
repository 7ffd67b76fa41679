// Output shown at a UTF-8 terminal: the game's texts converted from its code
// page, the run's file names as they are, nothing that works the terminal.
#include "core/shown_text.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "code_page.h"
#include "core/console.h"

namespace {

using dbmaint::ShownTextBuffer;

std::string shown(const std::string& written, const std::vector<std::string>& names = {}) {
    std::ostringstream terminal;
    {
        ShownTextBuffer buffer(terminal.rdbuf());
        for (const std::string& name : names) buffer.keepAsIs(name);
        std::ostream out(&buffer);
        out << written << std::flush;
    }
    return terminal.str();
}

TEST(ShownText, TheGamesTextsAreConvertedToUtf8) {
    struct Case {
        std::string written;
        std::string expected;
    };
    const Case cases[] = {
        {"plain ASCII, tab\tand line\n", "plain ASCII, tab\tand line\n"},
        {"\x80uro \x8A\x9F \x85\n", "\u20ACuro \u0160\u0178 \u2026\n"},  // 0x80 to 0x9F
        {"Zo\xEB \xC0\xFF\n", "Zo\u00EB \u00C0\u00FF\n"},                // Latin-1 letters
        {"\x81\x8D\x8F\x90\x9D\n", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\n"},  // unassigned
        // Nothing in a name can move the cursor, ring or change colours.
        {std::string("a\x1B[31mb\rc\bd\x07\x7F") + '\0' + "e\n",
         "a\uFFFD[31mb\uFFFDc\uFFFDd\uFFFD\uFFFD\uFFFDe\n"},
        // Bytes that are UTF-8 in another text are the game's characters here.
        {"Zo\xC3\xAB\n", "Zo\u00C3\u00AB\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(shown(c.written), c.expected) << c.written;
}

TEST(ShownText, TheRunsFileNamesPassAsTheyAre) {
    const std::string name = "Zo\u00EB \u0416.sds";
    const std::string longer = "Zo\u00EB \u0416.sds.old";
    EXPECT_EQ(
        shown("Comparing " + name + " with " + longer + "\n  name: \"Zo\xEB\"\n", {name, longer}),
        "Comparing " + name + " with " + longer + "\n  name: \"Zo\u00EB\"\n");
    // Only a whole name: a part of one is the game's text.
    EXPECT_EQ(shown("Zo\xC3\xAB\n", {name}), "Zo\u00C3\u00AB\n");
    // An unfinished line is shown once flushed, names and all.
    EXPECT_EQ(shown("Please enter " + name, {name}), "Please enter " + name);
}

TEST(ShownText, ANameAcrossTheEndOfALongUnfinishedLineStaysWhole) {
    const std::string name = "\u0416\u0416\u0416.sds";
    for (const std::size_t before : {65535U, 65536U, 65537U, 70000U}) {
        const std::string run(before, '\xE9');
        std::string expected;
        for (std::size_t i = 0; i < before; ++i) expected += "\u00E9";
        std::ostringstream terminal;
        {
            ShownTextBuffer buffer(terminal.rdbuf());
            buffer.keepAsIs(name);
            std::ostream out(&buffer);
            // Written a byte at a time, so that every cut is tried.
            for (const char c : run + name + "\xE9") out.put(c);
        }
        EXPECT_EQ(terminal.str(), expected + name + "\u00E9") << before;
    }
}

// Whether `text` is UTF-8 that holds no control character but a tab or a
// line feed.
bool isSafeUtf8(std::string_view text) {
    while (!text.empty()) {
        const auto character = sds::text::decodeUtf8(text);
        if (!character) return false;
        const char32_t c = character->character;
        if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
            return false;
        }
        text.remove_prefix(character->length);
    }
    return true;
}

TEST(ShownText, AnyBytesShowAsUtf8ThatCannotWorkTheTerminal) {
    std::mt19937 random(20261214);
    const std::string name = "\u0416 \u00EB.sds";
    for (int round = 0; round < 2000; ++round) {
        std::string written;
        const std::size_t length = random() % 300;
        while (written.size() < length) {
            if (random() % 40 == 0) {
                written += name;
            } else {
                written += static_cast<char>(random() % 256);
            }
        }
        const std::string terminal = shown(written, {name});
        ASSERT_TRUE(isSafeUtf8(terminal)) << round;
        ASSERT_LE(terminal.size(), 3 * written.size()) << round;
    }
}

TEST(ShownText, ARefusedCharacterIsShownAsItWasTyped) {
    std::istringstream in("\u0416\nJ\n");
    std::ostringstream out;
    dbmaint::Console console(in, out, {dbmaint::TypedText::Utf8, dbmaint::ShownText::Utf8});
    console.out() << "Enter their new character name (currently:Zo\xEB)\n";
    EXPECT_EQ(console.readLine(20), "J");
    EXPECT_EQ(out.str(),
              "Enter their new character name (currently:Zo\u00EB)\n"
              "The game cannot store \"\u0416\" (U+0416); please type the text again\n"
              "Enter their new character name (currently:Zo\u00EB)\n");
}

}  // namespace
