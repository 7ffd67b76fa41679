#include <gtest/gtest.h>

#include <string>

#include "sds_fixture.h"
#include "test_support.h"

namespace {

using testing_support::runDbmaintExe;
using testing_support::TempDir;

// A small database: a 3 x 2 map, three sides and one human captain.
fixture::Database exampleDatabase() {
    fixture::Database db;
    db.map.columns = 3;
    db.map.rows = 2;
    db.hexes = fixture::gridOfHexes(3, 2);
    db.political.sides = 3;
    db.political.tensions.assign(9, {500, 50});
    fixture::Character human;
    human.head.objectId = 100;
    human.human = fixture::HumanBlock{};
    db.add(human);
    return db;
}

TEST(EditProgram, EditsOfEveryEditorReachTheWrittenFile) {
    const std::string script =
        "E\n"
        // Campaign: a longer name, a new description, one more mission and race.
        "C\nC\nEdited Campaign\nNew description\n"
        "M\nMet_30Escort.scr\nA\n"
        "R\n5\nA\n"
        "Q\n"
        // Map, all hexes: +5 to every maximum DV and +2 to every current econ.
        "M\nA\nD\n5\ne\n2\nx\n"
        // Map, rectangle: row 1 goes to the Hollen cartel.
        "M\nR\n0\n1\n2\n1\nC\nY\nQ\n"
        // Tensions: sides 0 and 2 become enemies.
        "T\nP\n0\n2\n800\nn\n"
        "Q\n";

    const fixture::Database before = exampleDatabase();
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), before.build());
    const auto result = runDbmaintExe(dir, {"in.sds", "rep.txt", "out.sds"}, script);
    ASSERT_EQ(result.status, 0) << result.console;

    fixture::Database after = exampleDatabase();
    after.campaign.name = after.campaign.serverName = "Edited Campaign";
    after.campaign.description = "New description";
    after.campaign.missions.push_back("Met_30Escort.scr");
    after.campaign.races.push_back(5);
    for (fixture::Hex& hex : after.hexes) {
        hex.maxDv[2] += 5;
        hex.curEcon += 2;
        if (hex.row == 1) hex.owners[4] = 9;
    }
    after.political.tensions[0 * 3 + 2] = {800, 80};
    after.political.tensions[2 * 3 + 0] = {800, 80};
    EXPECT_EQ(fixture::readFile(dir.file("out.sds")), after.build());

    // The edited file reads back: editing it again and quitting changes nothing.
    const auto again = runDbmaintExe(dir, {"out.sds", "rep.txt", "again.sds"}, "E\nQ\n");
    ASSERT_EQ(again.status, 0) << again.console;
    EXPECT_EQ(fixture::readFile(dir.file("again.sds")), after.build());
}

TEST(EditProgram, InputEndingInsideAnEditorWritesNothing) {
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), exampleDatabase().build());
    const fixture::Bytes previous{'o', 'l', 'd'};
    fixture::writeFile(dir.file("out.sds"), previous);
    const auto result =
        runDbmaintExe(dir, {"in.sds", "rep.txt", "out.sds"}, "E\nC\nC\nHalf a name\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(fixture::readFile(dir.file("out.sds")), previous);
}

}  // namespace
