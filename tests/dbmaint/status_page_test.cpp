// dbmaint --page: whole runs of the real executable that write the campaign's
// status page. When SDS_PAGE_DIR is set, every page written here is also left
// there, for the HTML parser and the browser of the test script.
#include "page/status_page.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "example_databases.h"
#include "sds_fixture.h"
#include "test_support.h"
#include "text/xml_escaping.h"

namespace {

namespace fs = std::filesystem;
using testing_support::runDbmaintExe;
using testing_support::TempDir;

struct Written {
    int status = -1;
    std::string console;
    std::string html;
};

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Writes the page of the database into page.html and keeps a copy for the
// test script.
Written writePage(const fixture::Bytes& database, const std::string& name) {
    TempDir dir;
    fixture::writeFile(dir.file("in.sds"), database);
    const auto result = runDbmaintExe(dir, {"--page", "in.sds", "page.html"}, "");
    Written written{result.status, result.console, fixture::readText(dir.file("page.html"))};
    if (const char* keep = std::getenv("SDS_PAGE_DIR"); keep != nullptr && written.status == 0) {
        fs::create_directories(keep);
        fs::copy_file(dir.file("page.html"), fs::path(keep) / (name + ".html"),
                      fs::copy_options::overwrite_existing);
    }
    // Nothing but the page is written.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
              written.status == 0 ? 2 : 1);
    return written;
}

// The section with this id, from its opening tag to its end.
std::string section(const std::string& html, const std::string& id) {
    const std::size_t at = html.find("<section id=\"" + id + "\">");
    if (at == std::string::npos) return {};
    return html.substr(at, html.find("</section>", at) + 10 - at);
}

TEST(StatusPage, OfTheMultiplayerExample) {
    const Written page = writePage(fixture::multiplayerExample().build(), "multiplayer");
    EXPECT_EQ(page.status, 0);
    EXPECT_EQ(page.console, "Wrote the status page into page.html\n");
    EXPECT_TRUE(page.html.starts_with("<!DOCTYPE html>\n<html lang=\"en\">\n"));
    EXPECT_TRUE(page.html.ends_with("</html>\n"));
    EXPECT_NE(page.html.find("<h1>Rim Wars</h1>\n<p class=\"description\">Eight empires fight "
                             "over the rim.</p>"),
              std::string::npos);
    EXPECT_NE(page.html.find("<div><dt>Date</dt><dd>2262.1</dd></div>\n"
                             "<div><dt>Era</dt><dd>early</dd></div>\n"
                             "<div><dt>Human captains</dt><dd>2</dd></div>\n"
                             "<div><dt>AI captains</dt><dd>2</dd></div>\n"
                             "<div><dt>Turn length</dt><dd>1 min</dd></div>"),
              std::string::npos);
    // Both humans, most lifetime prestige first and then by id; no AI captain.
    const std::string leaderboard = section(page.html, "leaderboard");
    EXPECT_NE(leaderboard.find(
                  "<tr><td class=\"number\">1</td><td>Captain</td><td>Alice</td><td>Aurelan</td>"
                  "<td class=\"number\">200</td><td class=\"number\">900</td><td "
                  "class=\"number\">12</td><td class=\"number\">1</td></tr>\n<tr><td "
                  "class=\"number\">2</td><td>Captain</td><td>Zed the Unusually Long Named</td>"),
              std::string::npos)
        << leaderboard;
    EXPECT_EQ(count(leaderboard, "<tr><td"), 2u);
    EXPECT_EQ(leaderboard.find("Kor"), std::string::npos);
    const std::string races = section(page.html, "races");
    EXPECT_NE(races.find("<tr><td>Aurelan</td><td class=\"number\">32</td><td "
                         "class=\"number\">3.55556</td></tr>"),
              std::string::npos)
        << races;
    EXPECT_EQ(count(races, "<g class=\"bar\">"), 17u);
    const std::string galaxy = section(page.html, "galaxy");
    EXPECT_EQ(count(galaxy, "<g class=\"hex\""), 6u);
    EXPECT_EQ(galaxy.find("<?xml"), std::string::npos);
    // The legend names the owners in use and no other.
    EXPECT_NE(galaxy.find("</svg>Zephrin cartel</li>"), std::string::npos);
    EXPECT_EQ(galaxy.find("</svg>Mauren</li>"), std::string::npos);
    const std::string shipyard = section(page.html, "shipyard");
    EXPECT_EQ(count(shipyard, "<tr><td"), 1u) << shipyard;
    EXPECT_EQ(count(section(page.html, "news"), "<article class=\"story\">"), 1u);
}

// The shipped page is what the command writes of the shipped example.
TEST(StatusPage, TheShippedPageIsCurrent) {
    const Written page = writePage(fixture::multiplayerExample().build(), "shipped");
    EXPECT_EQ(page.html, fixture::readText(std::string(DBMAINT_EXAMPLES_DIR) + "/multiplayer.html"))
        << "regenerate with: build/dbmaint --page examples/multiplayer.sds "
           "examples/multiplayer.html";
}

TEST(StatusPage, OfTheSinglePlayerExample) {
    const Written page = writePage(fixture::singlePlayerExample().build(), "single-player");
    EXPECT_EQ(page.status, 0);
    EXPECT_TRUE(page.html.ends_with("</html>\n"));
}

// Every name is read as Windows-1252 and escaped; nothing in a name opens an
// element, an attribute or a script.
TEST(StatusPage, NamesAreEscapedEveryByte) {
    struct Case {
        std::string name;
        std::string shown;
    };
    const std::vector<Case> cases{
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"\"><img src=x onerror=alert(1)>", "&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"},
        {"Tom & 'Jerry'", "Tom &amp; &apos;Jerry&apos;"},
        {std::string("bell\x07null\0end", 13), "bell\uFFFDnull\uFFFDend"},
        {"O\x92\x42rien \x80\x35 \x97 \xE9t\xE9\x81",
         "O\u2019Brien \u20AC5 \u2014 \u00E9t\u00E9\uFFFD"},
        {"</td></tr></table><!--", "&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;!--"},
    };
    fixture::Database db = fixture::multiplayerExample();
    db.campaign.name = "<b>Rim</b> & \"Wars\"";
    std::int32_t id = 6000;
    for (const Case& c : cases) {
        fixture::Character captain;
        captain.head.objectId = id++;
        captain.name = c.name;
        captain.human = fixture::HumanBlock{};
        db.add(captain);
    }
    const Written page = writePage(db.build(), "escaped");
    ASSERT_EQ(page.status, 0);
    EXPECT_NE(page.html.find("<h1>&lt;b&gt;Rim&lt;/b&gt; &amp; &quot;Wars&quot;</h1>"),
              std::string::npos);
    for (const Case& c : cases) {
        EXPECT_NE(page.html.find("<td>" + c.shown + "</td>"), std::string::npos) << c.shown;
    }
    // The page's own script and nothing else; no element a name could open.
    EXPECT_EQ(count(page.html, "<script"), 1u);
    EXPECT_EQ(count(page.html, "<img"), 0u);
    EXPECT_EQ(count(page.html, "<!--"), 0u);
    EXPECT_EQ(page.html.find('\0'), std::string::npos);
    EXPECT_EQ(page.html.find('\x07'), std::string::npos);
}

// The page is for the public: no e-mail or IP address of any captain is in it,
// whatever else of the captain is shown.
TEST(StatusPage, HoldsNoEmailOrIpAddress) {
    fixture::Database db = fixture::multiplayerExample();
    std::vector<std::string> personal;
    for (std::int32_t i = 0; i < 40; ++i) {
        fixture::Character captain;
        captain.head.objectId = 7000 + i;
        captain.name = "Pilot " + std::to_string(i);
        captain.hexColumn = i % 3;
        captain.hexRow = i % 2;
        fixture::HumanBlock human;
        human.email = "pilot" + std::to_string(i) + "@mail.example";
        human.ip = "198.51.100." + std::to_string(i);
        personal.push_back(human.email);
        personal.push_back(human.ip);
        captain.human = human;
        db.add(captain);
    }
    const Written page = writePage(db.build(), "personal");
    ASSERT_EQ(page.status, 0);
    EXPECT_NE(page.html.find("<td>Pilot 39</td>"), std::string::npos);
    for (const std::string& text : personal) {
        EXPECT_EQ(page.html.find(text), std::string::npos) << text;
    }
    EXPECT_EQ(page.html.find('@'), std::string::npos);
}

// The example with every kind of text the page shows holding `text`: the
// campaign's name and description, a human and an AI captain's names (the AI
// captain only in the map's tooltip), an auction's text and a news story.
// The human captain has "pilothome" stored as his e-mail address and
// "hq-gateway" as his IP address; another has "Ann" and "Ty", too short to be
// hidden for being stored.
fixture::Database withEveryTextHolding(const std::string& text) {
    fixture::Database db = fixture::multiplayerExample();
    db.campaign.name = "Rim " + text;
    db.campaign.description = "admin: " + text;
    fixture::Character pilot;
    pilot.head.objectId = 8000;
    pilot.name = "Pilot " + text;
    fixture::HumanBlock pilotAddresses;
    pilotAddresses.email = "pilothome";
    pilotAddresses.ip = "hq-gateway";
    pilot.human = pilotAddresses;
    fixture::Character ann;
    ann.head.objectId = 8001;
    ann.name = "Ann";
    fixture::HumanBlock annAddresses;
    annAddresses.email = "Ann";
    annAddresses.ip = "Ty";
    ann.human = annAddresses;
    fixture::Character raider;
    raider.head.objectId = 8002;
    raider.name = "Raider " + text;
    raider.flags = 4;
    fixture::Auction auction;
    auction.head.objectId = 8003;
    auction.shipText = "seller " + text;
    fixture::News news;
    news.head.objectId = 8004;
    news.story = "Contact " + text + " now";
    db.add(pilot).add(ann).add(raider).add(auction).add(news);
    return db;
}

struct TextCase {
    std::string text;
    std::string shown;
};

// Writes the page of the example with every text holding the case's text and
// checks that each shows it as `shown`, with the page's note once when that
// is not the text as escaped; gives the page.
std::string pageWithEveryTextShowing(const TextCase& c) {
    const Written page = writePage(withEveryTextHolding(c.text).build(), "hidden");
    EXPECT_EQ(page.status, 0) << c.text;
    const bool hidden = c.shown != dbmaint::xmlEscaped(c.text);
    for (const std::string& shown :
         {"<title>Rim " + c.shown + " - campaign status</title>", "<h1>Rim " + c.shown + "</h1>",
          "<p class=\"description\">admin: " + c.shown + "</p>", "<td>Pilot " + c.shown + "</td>",
          ", Raider " + c.shown + " (AI)", "<td>seller " + c.shown + "</td>",
          "<article class=\"story\">Contact " + c.shown + " now</article>"}) {
        EXPECT_NE(page.html.find(shown), std::string::npos) << c.text << ": " << shown;
    }
    EXPECT_EQ(count(page.html, std::string(dbmaint::kAddressesHiddenNote)), hidden ? 1u : 0u)
        << c.text;
    return page.html;
}

// Every e-mail and IP address is hidden in every text the page shows, and
// the page says so once; what only looks like one is left as it is.
TEST(StatusPage, HidesEveryAddressInEveryText) {
    const std::vector<TextCase> cases{
        {"zed@example.net", "[hidden]"},
        {"Player@Example.ORG.", "[hidden]."},
        {"192.0.2.7", "[hidden]"},
        {"10.0.0.1:8080", "[hidden]:8080"},
        {"::1", "[hidden]"},
        {"fe80::1", "[hidden]"},
        {"2001:db8::192.0.2.1", "[hidden]"},
        // a captain's own stored e-mail and IP address, not of an address's form
        {"pilothome", "[hidden]"},
        {"HQ-Gateway", "[hidden]"},
        {"at hq-gateway7", "at [hidden]7"},
        // too short to be hidden for being stored
        {"Ann & Ty", "Ann &amp; Ty"},
        {"12:30, 3:2, 1.2.3, 10@2.50", "12:30, 3:2, 1.2.3, 10@2.50"},
    };
    for (const TextCase& c : cases) {
        const std::string html = pageWithEveryTextShowing(c);
        if (c.shown != dbmaint::xmlEscaped(c.text)) {
            EXPECT_EQ(html.find(c.text), std::string::npos) << c.text;
            EXPECT_EQ(count(html, "hq-gateway"), 0u) << c.text;
        }
    }
}

// The page as a browser draws it, which draws no soft hyphen.
std::string drawnPage(std::string html) {
    for (std::size_t at = html.find("\u00AD"); at != std::string::npos;
         at = html.find("\u00AD", at))
        html.erase(at, 2);
    return html;
}

// What a browser draws of every text holds no address either: one broken up
// by soft hyphens (a captain's stored e-mail among them, in a news story as
// in every other text), one with a letter of the code page, one with a quoted
// local part. `read` is what a reader would read of the text were it not
// hidden; a soft hyphen in a word and an accented word are left.
TEST(StatusPage, HidesEveryAddressAsABrowserDrawsIt) {
    struct Case {
        std::string text;  // in the code page
        std::string shown;
        std::string read;
    };
    const std::vector<Case> cases{
        {"zed@exam\xAD"
         "ple.net",
         "[hidden]", "zed@example.net"},
        {"192.0\xAD.2.7", "[hidden]", "192.0.2.7"},
        {"pilot\xADhome", "[hidden]", "pilothome"},
        {"HQ-\xAD"
         "Gate\xADway",
         "[hidden]", "HQ-Gateway"},
        {"zed@ex\xE4mple.net", "[hidden]", "zed@ex\u00E4mple.net"},
        {"\"zed\"@example.net", "[hidden]", "&quot;zed&quot;@example.net"},
        {"co\xADoperate with caf\xE9 cr\xE8me", "co\u00ADoperate with caf\u00E9 cr\u00E8me", ""},
        {"\"quoted\" @everyone", "&quot;quoted&quot; @everyone", ""},
    };
    for (const Case& c : cases) {
        const std::string html = pageWithEveryTextShowing({c.text, c.shown});
        if (!c.read.empty()) {
            EXPECT_EQ(drawnPage(html).find(c.read), std::string::npos) << c.read;
        }
    }
}

// In a tooltip the names are searched with the words the page sets around
// them: two names that are no address apiece show one with the comma between
// them, which is hidden there and only there.
TEST(StatusPage, HidesAnAddressThatOnlyShowsAcrossNamesInATooltip) {
    fixture::Database db = fixture::multiplayerExample();
    std::int32_t id = 8100;
    for (const std::string name : {"\"zed",
                                   "\"@exam\xAD"
                                   "ple.net"}) {
        fixture::Character captain;
        captain.head.objectId = id++;
        captain.name = name;
        captain.hexColumn = 2;
        captain.hexRow = 1;
        captain.human = fixture::HumanBlock{};
        db.add(captain);
    }
    const Written page = writePage(db.build(), "across-names");
    ASSERT_EQ(page.status, 0);
    EXPECT_NE(page.html.find("<td>&quot;zed</td>"), std::string::npos);
    EXPECT_NE(page.html.find("<td>&quot;@exam\u00ADple.net</td>"), std::string::npos);
    EXPECT_NE(page.html.find("&#10;Captains: [hidden]</title>"), std::string::npos);
    EXPECT_EQ(page.html.find("&quot;zed, &quot;"), std::string::npos);
    EXPECT_EQ(count(page.html, std::string(dbmaint::kAddressesHiddenNote)), 1u);
}

// A line break in a name shows as the other control bytes do, so that no
// name adds a line that reads like the page's own.
TEST(StatusPage, ALineBreakInANameStaysOnItsLine) {
    fixture::Database db = fixture::multiplayerExample();
    db.campaign.name = "Rim\nOwner: Fake Empire";
    fixture::Character forger;
    forger.head.objectId = 5000;
    forger.name = "Alice\nOwner: Fake Empire";
    forger.human = fixture::HumanBlock{};
    fixture::Auction auction;
    auction.head.objectId = 5001;
    auction.shipText = "F-CA\r\nOwner: Fake Empire";
    db.add(forger).add(auction);
    const Written page = writePage(db.build(), "line-break");
    ASSERT_EQ(page.status, 0);
    for (const std::string shown :
         {"<title>Rim\uFFFDOwner: Fake Empire - campaign status</title>",
          "<h1>Rim\uFFFDOwner: Fake Empire</h1>", "<td>Alice\uFFFDOwner: Fake Empire</td>",
          ", Alice\uFFFDOwner: Fake Empire</title>",
          "<td>F-CA\uFFFD\uFFFDOwner: Fake Empire</td>"}) {
        EXPECT_NE(page.html.find(shown), std::string::npos) << shown;
    }
    EXPECT_EQ(page.html.find("&#10;Owner: Fake"), std::string::npos);
    EXPECT_EQ(page.html.find("\nOwner: Fake"), std::string::npos);
}

TEST(StatusPage, FailuresEndWithTheirStatuses) {
    TempDir dir;
    const fixture::Bytes example = fixture::multiplayerExample().build();
    fixture::writeFile(dir.file("in.sds"), example);
    fixture::writeFile(dir.file("cut.sds"), fixture::Bytes(example.begin(), example.begin() + 40));
    fs::create_directory(dir.file("folder.html"));
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string console;
    };
    for (const Case& c :
         {Case{{"--page", "missing.sds", "page.html"},
               2,
               "Unable to open input file missing.sds,   terminating program\n"},
          Case{{"--page", "in.sds"},
               2,
               "--page needs the name of the database and the name of the page\n"},
          Case{{"--page", "cut.sds", "page.html"},
               3,
               "ERROR: the input file ends inside the campaign record, so it cannot be "
               "processed; nothing was written\n"},
          Case{{"--page", "in.sds", "in.sds"},
               4,
               "The page would replace the input database in.sds; a page is never written "
               "over a save database\n"},
          Case{{"--page", "in.sds", "folder.html"},
               4,
               "Unable to open output file folder.html\n"}}) {
        const auto result = runDbmaintExe(dir, c.args, "");
        EXPECT_EQ(result.status, c.status) << c.args[1];
        EXPECT_EQ(result.console, c.console) << c.args[1];
    }
    EXPECT_EQ(fixture::readFile(dir.file("in.sds")), example);
    EXPECT_FALSE(fs::exists(dir.file("page.html")));
}

}  // namespace
