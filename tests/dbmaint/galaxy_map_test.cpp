// dbmaint --map: whole runs of the real executable that draw the galaxy of a
// database as an SVG picture. When SDS_PICTURE_DIR is set, every picture
// drawn here is also left there, for the XML and SVG tools of the test script.
#include "report/galaxy_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ios>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "core/save_database.h"
#include "example_databases.h"
#include "sds_fixture.h"
#include "support/capped_stream.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runDbmaintExe;
using testing_support::TempDir;

struct Drawn {
    int status = -1;
    std::string console;
    std::string svg;
};

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Draws the database into map.svg and keeps a copy for the test script.
Drawn draw(const fixture::Bytes& database, const std::string& name) {
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), database);
    const auto result = runDbmaintExe(dir, {"--map", "in.sds", "map.svg"}, "");
    Drawn drawn{result.status, result.console, fixture::readText(dir.file("map.svg"))};
    if (const char* keep = std::getenv("SDS_PICTURE_DIR"); keep != nullptr && drawn.status == 0) {
        fs::create_directories(keep);
        fs::copy_file(dir.file("map.svg"), fs::path(keep) / (name + ".svg"),
                      fs::copy_options::overwrite_existing);
    }
    // Nothing but the picture is written.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
              drawn.status == 0 ? 2 : 1);
    return drawn;
}

// Draws in the test's own process, into at most `limit` bytes; nothing when
// the picture would be larger.
std::string drawInMemory(const fixture::Bytes& database, std::size_t limit) {
    dbmaint::SaveDatabase db;
    dbmaint::SessionState session;
    std::ostream quiet(nullptr);
    EXPECT_EQ(dbmaint::readSaveDatabase(database, session, quiet, db).outcome,
              dbmaint::ReadOutcome::Complete);
    fuzzing::CappedStream svg(limit);
    try {
        dbmaint::drawGalaxyMap(db, svg);
    } catch (const std::ios_base::failure&) {
        ADD_FAILURE() << "the picture grows past " << limit << " bytes";
        return {};
    }
    return svg.text();
}

// The hex group of column c and row r, from its opening tag to its end.
std::string hexGroup(const std::string& svg, int column, int row) {
    const std::string open = "<g class=\"hex\" data-column=\"" + std::to_string(column) +
                             "\" data-row=\"" + std::to_string(row) + "\"";
    const std::size_t at = svg.find(open);
    if (at == std::string::npos) return {};
    return svg.substr(at, svg.find("</g>", at) + 4 - at);
}

TEST(GalaxyMap, OfTheMultiplayerExample) {
    const Drawn drawn = draw(fixture::multiplayerExample().build(), "multiplayer");
    EXPECT_EQ(drawn.status, 0);
    EXPECT_EQ(drawn.console, "Drew the map of 3 x 2 hexes into map.svg\n");
    EXPECT_TRUE(drawn.svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
    EXPECT_TRUE(drawn.svg.ends_with("</svg>\n"));
    EXPECT_NE(drawn.svg.find("viewBox=\"0 0 "), std::string::npos);
    EXPECT_NE(drawn.svg.find(">Rim Wars - turn 25, era 0 - 3 x 2 hexes</text>"), std::string::npos);
    EXPECT_EQ(count(drawn.svg, "<g class=\"hex\""), 6u);
    // The Aurelan homeworld with its starbase and the Zephrin cartel.
    const std::string home = hexGroup(drawn.svg, 0, 0);
    EXPECT_NE(home.find("fill=\"#CC6677\""), std::string::npos) << home;
    EXPECT_NE(home.find("<circle class=\"planet\""), std::string::npos);
    EXPECT_NE(home.find("<rect class=\"base\""), std::string::npos);
    EXPECT_NE(home.find("<polygon class=\"cartel\""), std::string::npos);
    EXPECT_NE(home.find("<title>Hex (0,0)&#10;Owner: Aurelan (0)&#10;Cartel: Zephrin cartel "
                        "(8)&#10;Terrain: empty space&#10;Planet: homeworld&#10;Base: "
                        "starbase&#10;Economy: 24/30&#10;Defence: 15/20, cartel 5/10</title>"),
              std::string::npos)
        << home;
    // Every captain of the example stands on (0,1): the two humans and the two AI captains.
    const std::string crowded = hexGroup(drawn.svg, 0, 1);
    EXPECT_EQ(count(crowded, "class=\"captain human\""), 2u);
    EXPECT_EQ(count(crowded, "class=\"captain ai\""), 2u);
    EXPECT_NE(crowded.find("Captains: Alice, Kor (AI), Drone Master (AI), Zed the Unusually Long "
                           "Named</title>"),
              std::string::npos)
        << crowded;
}

// The shipped picture is what the command draws of the shipped example.
TEST(GalaxyMap, TheShippedPictureIsCurrent) {
    const Drawn drawn = draw(fixture::multiplayerExample().build(), "shipped");
    EXPECT_EQ(drawn.svg, fixture::readText(std::string(DBMAINT_EXAMPLES_DIR) + "/multiplayer.svg"))
        << "regenerate with: build/dbmaint --map examples/multiplayer.sds examples/multiplayer.svg";
}

TEST(GalaxyMap, AnEmptyMapDrawsNoHex) {
    fixture::Database db;
    db.map.columns = 0;
    db.map.rows = 0;
    const Drawn drawn = draw(db.build(), "empty");
    EXPECT_EQ(drawn.status, 0);
    EXPECT_EQ(count(drawn.svg, "<g class=\"hex\""), 0u);
    EXPECT_TRUE(drawn.svg.ends_with("</svg>\n"));
}

// Reading accepts a map record whose columns or rows are many where the other
// is 0 or negative: no hex record follows it. The picture draws axes and
// hexes for the hexes the file holds, so it stays as small as the picture of
// an empty map (2147483647 labels would take about 130 GB).
TEST(GalaxyMap, ColumnsOrRowsWithoutHexesDrawNoAxes) {
    fixture::Database empty;
    empty.map.columns = 0;
    empty.map.rows = 0;
    const std::string emptyPicture = drawInMemory(empty.build(), 64 << 10);
    ASSERT_FALSE(emptyPicture.empty());
    struct Declared {
        std::int32_t columns;
        std::int32_t rows;
    };
    for (const Declared d : {Declared{2147483647, 0}, Declared{0, 2147483647},
                             Declared{2147483647, -1}, Declared{-1, 2147483647}}) {
        fixture::Database db;
        db.map.columns = d.columns;
        db.map.rows = d.rows;
        const std::string svg = drawInMemory(db.build(), 64 << 10);
        EXPECT_LE(svg.size(), emptyPicture.size() + 32) << d.columns << " x " << d.rows;
        EXPECT_EQ(count(svg, "text-anchor"), 0u) << d.columns << " x " << d.rows;
        EXPECT_EQ(count(svg, "<g class=\"hex\""), 0u) << d.columns << " x " << d.rows;
    }
}

TEST(GalaxyMap, OneHex) {
    fixture::Database db;
    db.map.columns = 1;
    db.map.rows = 1;
    db.hexes = fixture::gridOfHexes(1, 1);
    db.hexes[0].owners[2] = 5;
    const Drawn drawn = draw(db.build(), "one-hex");
    EXPECT_EQ(count(drawn.svg, "<g class=\"hex\""), 1u);
    EXPECT_NE(hexGroup(drawn.svg, 0, 0).find("fill=\"#882255\""), std::string::npos);
}

TEST(GalaxyMap, EveryOwnerCodeHasItsFillAndAnyOtherTheStripes) {
    fixture::Database db;
    db.map.columns = 9;
    db.map.rows = 3;
    db.hexes = fixture::gridOfHexes(9, 3);
    const std::vector<std::int32_t> codes{-1, 24, 1000};
    for (std::size_t i = 0; i < db.hexes.size(); ++i) {
        db.hexes[i].owners[2] = i < 24 ? static_cast<std::int32_t>(i) : codes[i - 24];
    }
    const Drawn drawn = draw(db.build(), "every-owner");
    std::vector<std::string> fills;
    for (int index = 0; index < 27; ++index) {
        const std::string group = hexGroup(drawn.svg, index % 9, index / 9);
        const std::size_t at = group.find("class=\"owner\"");
        ASSERT_NE(at, std::string::npos) << index;
        const std::size_t fill = group.find("fill=\"", at) + 6;
        fills.push_back(group.substr(fill, group.find('"', fill) - fill));
    }
    for (int i = 0; i < 24; ++i) {
        EXPECT_NE(fills[i], "url(#unknown-owner)") << i;
        for (int j = 0; j < i; ++j) EXPECT_NE(fills[i], fills[j]) << i << " and " << j;
    }
    for (int i = 24; i < 27; ++i) EXPECT_EQ(fills[i], "url(#unknown-owner)") << i;
    EXPECT_NE(hexGroup(drawn.svg, 6, 2).find("Owner: Unknown (-1)"), std::string::npos);
    EXPECT_NE(hexGroup(drawn.svg, 7, 2).find("Owner: Unknown (24)"), std::string::npos);
}

TEST(GalaxyMap, TextFromTheDatabaseIsEscapedEveryByte) {
    fixture::Database db = fixture::multiplayerExample();
    db.campaign.name = std::string("<Rim & \"Wars\" 'x'> caf\xE9 \x01");
    fixture::Character odd;
    odd.head.objectId = 5000;
    odd.name = "</title><script>alert(1)</script>";
    odd.human = fixture::HumanBlock{};
    db.add(odd);
    fixture::Character irish;
    irish.head.objectId = 5001;
    irish.name = "O\x92\x42rien \x80\x35 \x97 \xE9t\xE9\x81";
    irish.human = fixture::HumanBlock{};
    db.add(irish);
    const Drawn drawn = draw(db.build(), "escaped");
    EXPECT_EQ(drawn.status, 0);
    EXPECT_NE(drawn.svg.find(">&lt;Rim &amp; &quot;Wars&quot; &apos;x&apos;&gt; caf\u00E9 "
                             "\uFFFD - turn"),
              std::string::npos);
    EXPECT_EQ(drawn.svg.find("<script>"), std::string::npos);
    // Names read as Windows-1252, the game's code page.
    EXPECT_NE(drawn.svg.find(", O\u2019Brien \u20AC5 \u2014 \u00E9t\u00E9\uFFFD</title>"),
              std::string::npos);
    EXPECT_NE(drawn.svg.find("&lt;/title&gt;&lt;script&gt;alert(1)&lt;/script&gt;"),
              std::string::npos);
}

// A line break in a name shows as the other control bytes do, so that no
// name adds a line that reads like the picture's own.
TEST(GalaxyMap, ALineBreakInANameStaysOnItsLine) {
    for (const char lineBreak : {'\n', '\r'}) {
        fixture::Database db = fixture::multiplayerExample();
        db.campaign.name = std::string("Rim") + lineBreak + "Owner: Fake Empire";
        fixture::Character forger;
        forger.head.objectId = 5000;
        forger.name = std::string("Alice") + lineBreak + "Owner: Fake Empire";
        forger.human = fixture::HumanBlock{};
        db.add(forger);
        const Drawn drawn = draw(db.build(), lineBreak == '\n' ? "line-feed" : "carriage-return");
        ASSERT_EQ(drawn.status, 0);
        EXPECT_NE(drawn.svg.find(">Rim\uFFFDOwner: Fake Empire - turn"), std::string::npos);
        EXPECT_NE(drawn.svg.find(", Alice\uFFFDOwner: Fake Empire</title>"), std::string::npos);
        for (const std::string forged :
             {"&#10;Owner: Fake", "\nOwner: Fake", "\rOwner: Fake", "&#13;Owner: Fake"}) {
            EXPECT_EQ(drawn.svg.find(forged), std::string::npos) << int(lineBreak);
        }
    }
}

TEST(GalaxyMap, FailuresEndWithTheirStatuses) {
    TempDir dir;
    const fixture::Bytes example = fixture::multiplayerExample().build();
    fixture::writeFile(dir.file("in.sds"), example);
    fixture::writeFile(dir.file("cut.sds"), fixture::Bytes(example.begin(), example.begin() + 40));
    fs::create_directory(dir.file("folder.svg"));
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string console;
    };
    for (const Case& c :
         {Case{{"--map", "missing.sds", "map.svg"},
               2,
               "Unable to open input file missing.sds,   terminating program\n"},
          Case{{"--map", "in.sds"},
               2,
               "--map needs the name of the database and the name of the picture\n"},
          Case{{"--map", "cut.sds", "map.svg"},
               3,
               "ERROR: the input file ends inside the campaign record, so it cannot be "
               "processed; nothing was written\n"},
          Case{{"--map", "in.sds", "in.sds"},
               4,
               "The picture would replace the input database in.sds; a picture is never written "
               "over a save database\n"},
          Case{{"--map", "in.sds", "folder.svg"}, 4, "Unable to open output file folder.svg\n"}}) {
        const auto result = runDbmaintExe(dir, c.args, "");
        EXPECT_EQ(result.status, c.status) << c.args[1];
        EXPECT_EQ(result.console, c.console) << c.args[1];
    }
    EXPECT_EQ(fixture::readFile(dir.file("in.sds")), example);
    EXPECT_FALSE(fs::exists(dir.file("map.svg")));
}

}  // namespace
