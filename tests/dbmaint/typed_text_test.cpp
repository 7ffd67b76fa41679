// Texts typed for the database at a terminal arrive in the terminal's
// characters (UTF-8) and are stored in the game's code page; a character the
// code page lacks is refused and the question asked again. Keystrokes from a
// pipe or a file are stored byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/console.h"
#include "sds_fixture.h"
#include "test_support.h"

#ifndef _WIN32
#include "interrupted_run.h"
#endif

namespace {

using dbmaint::Console;
using dbmaint::TypedText;

struct Typed {
    std::string text;     // what readLine gave
    std::string console;  // everything shown
};

Typed typeAt(TypedText typed, const std::string& keys, std::size_t limit = 255) {
    std::istringstream in(keys);
    std::ostringstream out;
    Console console(in, out, {typed});
    console.out() << "Enter their new character name (currently:Alice)\n";
    Typed result;
    result.text = console.readLine(limit);
    result.console = out.str();
    return result;
}

const std::string kQuestion = "Enter their new character name (currently:Alice)\n";

TEST(TypedText, FromATerminalIsStoredInTheGamesCodePage) {
    struct Case {
        const char* name;
        std::string keys;
        std::string stored;
        std::string refusals;  // the lines shown before the question is asked again
    };
    const Case cases[] = {
        {"ASCII", "Jora\n", "Jora", ""},
        {"a Latin-1 letter", "Zo\u00EB\n", "Zo\xEB", ""},
        {"the euro sign and a curly apostrophe", "\u20ACuro O\u2019Neill\n", "\x80uro O\x92Neill",
         ""},
        {"a character it lacks, then one it holds", "\u0416\u043E\u0440\u0430\nJora\n", "Jora",
         "The game cannot store \"\u0416\" (U+0416); please type the text again\n"},
        {"bytes that are no UTF-8", "Zo\xEB\nZoe\n", "Zoe",
         "The text holds the byte 0xEB, which is no UTF-8; please type it again\n"},
        {"twice refused", "\u4E16\n\U0001F600\nok\n", "ok",
         "The game cannot store \"\u4E16\" (U+4E16); please type the text again\n" + kQuestion +
             "The game cannot store \"\U0001F600\" (U+1F600); please type the text again\n"},
    };
    for (const Case& c : cases) {
        const Typed typed = typeAt(TypedText::Utf8, c.keys);
        EXPECT_EQ(typed.text, c.stored) << c.name;
        EXPECT_EQ(typed.console, kQuestion + (c.refusals.empty() ? "" : c.refusals + kQuestion))
            << c.name;
    }
}

std::string repeated(const std::string& text, std::size_t times) {
    std::string whole;
    for (std::size_t i = 0; i < times; ++i) whole += text;
    return whole;
}

TEST(TypedText, ALongLineIsCutAtTheLimitInTheCodePage) {
    constexpr std::size_t kLimit = 254;
    struct Case {
        const char* name;
        std::string keys;    // a line far longer than the limit, in UTF-8
        std::string stored;  // the limit's worth of it, in the code page
    };
    const Case cases[] = {
        {"short", "\u00E9\u00E9\u00E9\u00E9", "\xE9\xE9\xE9"},
        {"ASCII", std::string(3 * kLimit, 'x'), std::string(kLimit, 'x')},
        {"two bytes each", repeated("\u00E9", 2 * kLimit), std::string(kLimit, '\xE9')},
        {"three bytes each after one", "a" + repeated("\u20AC", 2 * kLimit),
         "a" + std::string(kLimit - 1, '\x80')},
        {"past the limit, one the code page lacks", repeated("\u00E9", kLimit) + "\u0416",
         std::string(kLimit, '\xE9')},
    };
    for (const Case& c : cases) {
        const std::size_t limit = c.stored.size();
        const Typed typed = typeAt(TypedText::Utf8, c.keys + "\n", limit);
        EXPECT_EQ(typed.text, c.stored) << c.name;
        EXPECT_EQ(typed.console, kQuestion) << c.name;
    }
}

TEST(TypedText, FromAPipeIsTakenByteForByte) {
    for (const std::string& keys : {std::string("Zo\u00EB\n"), std::string("Zo\xEB\n"),
                                    std::string("\u0416\u043E\u0440\u0430\n")}) {
        const Typed typed = typeAt(TypedText::AsBytes, keys);
        EXPECT_EQ(typed.text, keys.substr(0, keys.size() - 1));
        EXPECT_EQ(typed.console, kQuestion);
    }
}

#ifndef _WIN32

// The name's length word and bytes, as the record holds them.
bool holdsName(const fixture::Bytes& database, const std::string& name) {
    fixture::Bytes stored{static_cast<std::uint8_t>(name.size()), 0, 0, 0};
    stored.insert(stored.end(), name.begin(), name.end());
    return std::search(database.begin(), database.end(), stored.begin(), stored.end()) !=
           database.end();
}

// The program's standard input is a terminal under a UTF-8 locale.
struct Utf8Terminal {
    std::optional<std::string> saved;
    Utf8Terminal() {
        if (const char* value = std::getenv("LC_ALL")) saved = value;
        ::setenv("LC_ALL", "C.UTF-8", 1);
    }
    ~Utf8Terminal() {
        if (saved) {
            ::setenv("LC_ALL", saved->c_str(), 1);
        } else {
            ::unsetenv("LC_ALL");
        }
    }
};

testing_support::InterruptedResult editAtATerminal(const testing_support::TempDir& dir,
                                                   const std::string& from, const std::string& to,
                                                   const std::string& keys,
                                                   bool shownAtTheTerminal = false) {
    const Utf8Terminal terminal;
    testing_support::InterruptedRun run;
    run.program = DBMAINT_EXE;
    run.args = {from, "r", to};
    run.directory = dir.path();
    run.input = keys;
    run.inputIsTerminal = true;
    run.outputIsTerminal = shownAtTheTerminal;
    return testing_support::runAndInterrupt(run);
}

// A whole run with its output shown at a terminal under a UTF-8 locale.
std::string shownAtATerminal(const testing_support::TempDir& dir,
                             const std::vector<std::string>& args) {
    const Utf8Terminal terminal;
    testing_support::InterruptedRun run;
    run.program = DBMAINT_EXE;
    run.args = args;
    run.directory = dir.path();
    run.outputIsTerminal = true;
    return testing_support::runAndInterrupt(run).output;
}

TEST(ShownText, TheDiffAtATerminalShowsTheGamesTextsInItsCharacters) {
    testing_support::TempDir dir;
    fixture::Bytes database = fixture::readFile(DBMAINT_EXAMPLES_DIR "/multiplayer.sds");
    fixture::writeFile(dir.file("in.sds"), database);
    const auto renamed = testing_support::runDbmaintExe(dir, {"in.sds", "r", "Zo\u00EB \u20AC.sds"},
                                                        "E\nP\nAlice\nN\n\x80Zo\xEB\nS\nN\nQ\n");
    ASSERT_EQ(renamed.status, 0) << renamed.console;

    const std::string changed = "  name: \"Alice\" -> \"\u20ACZo\u00EB\"\n";
    const std::string atTerminal =
        shownAtATerminal(dir, {"--diff", "in.sds", "Zo\u00EB \u20AC.sds"});
    EXPECT_TRUE(atTerminal.starts_with("Comparing in.sds with Zo\u00EB \u20AC.sds\n"))
        << atTerminal;
    EXPECT_NE(atTerminal.find(changed), std::string::npos) << atTerminal;
    // Through a pipe the bytes are the database's own.
    const auto piped =
        testing_support::runDbmaintExe(dir, {"--diff", "in.sds", "Zo\u00EB \u20AC.sds"}, "");
    EXPECT_NE(piped.console.find("  name: \"Alice\" -> \"\x80Zo\xEB\"\n"), std::string::npos)
        << piped.console;
    // A name given at a prompt is shown as it was typed.
    const std::string missing = "m\u00EFssing.sds";
    EXPECT_EQ(shownAtATerminal(dir, {"--check", missing}),
              "Unable to open input file " + missing + ",   terminating program\n");
}

TEST(TypedText, ACaptainRenamedAtATerminalIsStoredInTheCodePage) {
    testing_support::TempDir dir;
    fixture::writeFile(dir.file("in.sds"),
                       fixture::readFile(DBMAINT_EXAMPLES_DIR "/multiplayer.sds"));

    const auto first =
        editAtATerminal(dir, "in.sds", "zoe.sds", "E\nP\nAlice\nN\nZo\u00EB\nS\nN\nQ\n");
    EXPECT_EQ(first.status, 0) << first.output;
    const fixture::Bytes renamed = fixture::readFile(dir.file("zoe.sds"));
    EXPECT_TRUE(holdsName(renamed, "Zo\xEB"));

    // Found by the name typed in the terminal's characters; a name the code
    // page cannot hold is refused and asked for again.
    const auto second = editAtATerminal(
        dir, "zoe.sds", "jora.sds", "E\nP\nZo\u00EB\nN\n\u0416\u043E\u0440\u0430\nJora\nS\nN\nQ\n");
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_NE(second.output.find("The game cannot store \"\u0416\" (U+0416); please type the "
                                 "text again\nEnter their new character name (currently:Zo\xEB)\n"),
              std::string::npos)
        << second.output;
    const fixture::Bytes jora = fixture::readFile(dir.file("jora.sds"));
    EXPECT_TRUE(holdsName(jora, "Jora"));
    EXPECT_FALSE(holdsName(jora, "Zo\xEB"));

    // Shown at a terminal too, the question names the captain in its
    // characters, and the refused character as it was typed.
    const auto shown = editAtATerminal(dir, "zoe.sds", "jora2.sds",
                                       "E\nP\nZo\u00EB\nN\n\u0416\nJora\nS\nN\nQ\n", true);
    EXPECT_EQ(shown.status, 0) << shown.output;
    EXPECT_NE(
        shown.output.find("The game cannot store \"\u0416\" (U+0416); please type the "
                          "text again\nEnter their new character name (currently:Zo\u00EB)\n"),
        std::string::npos)
        << shown.output;
    EXPECT_EQ(fixture::readFile(dir.file("jora2.sds")), jora);

    // The same keystrokes from a pipe are stored as they were given.
    const auto piped = testing_support::runDbmaintExe(dir, {"in.sds", "r", "piped.sds"},
                                                      "E\nP\nAlice\nN\nZo\u00EB\nS\nN\nQ\n");
    EXPECT_EQ(piped.status, 0) << piped.console;
    EXPECT_TRUE(holdsName(fixture::readFile(dir.file("piped.sds")), "Zo\u00EB"));
}

#endif

}  // namespace
