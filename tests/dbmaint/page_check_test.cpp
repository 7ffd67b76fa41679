// The check of the fuzz checks that every status page must pass: it must take
// the page as written and refuse markup a name opened and personal data.
#include "support/page_check.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/save_database.h"
#include "example_databases.h"
#include "page/status_page.h"
#include "sds_fixture.h"
#include "support/dbmaint_checks.h"

namespace {

struct Read {
    fixture::Bytes bytes;
    dbmaint::SaveDatabase db;
};

// A database of the example with one more human captain of this name, e-mail
// and IP address.
std::unique_ptr<Read> readWithCaptain(const std::string& name, const std::string& email,
                                      const std::string& ip) {
    fixture::Database database = fixture::multiplayerExample();
    fixture::Character captain;
    captain.head.objectId = 9000;
    captain.name = name;
    fixture::HumanBlock human;
    human.email = email;
    human.ip = ip;
    captain.human = human;
    database.add(captain);
    auto read = std::make_unique<Read>();
    read->bytes = database.build();
    dbmaint::SessionState session;
    std::ostream quiet(nullptr);
    EXPECT_EQ(dbmaint::readSaveDatabase(read->bytes, session, quiet, read->db).outcome,
              dbmaint::ReadOutcome::Complete);
    return read;
}

std::string pageOf(const dbmaint::SaveDatabase& db) {
    std::ostringstream html;
    dbmaint::writeStatusPage(db, html);
    return html.str();
}

TEST(PageCheck, TakesThePagesAsWritten) {
    for (const auto& read :
         {readWithCaptain("<script>&amp;", "x@y.org", "10.1.2.3"),
          readWithCaptain("mail me: x@y.org", "x@y.org", "10.1.2.3"),
          readWithCaptain("Alice\nOwner: Fake Empire at fe80::1", "table", "Owner"),
          readWithCaptain("Leaderboard", "Leaderboard", "Captains: Alice, Kor")}) {
        EXPECT_EQ(fuzzing::pageProblem(pageOf(read->db), read->db), std::nullopt);
    }
}

// Texts and stored addresses of the pieces addresses and the page's own
// words are made of, drawn at random: whatever they hold, the page hides
// enough for the check (which reads the page as written) to find nothing.
TEST(PageCheck, TakesThePagesOfRandomTexts) {
    const std::vector<std::string> pieces{
        "a",     "Z",        "@",    ".",    ":",     "::",    "1",      "0",  "25",    "255",
        "-",     " ",        ", ",   "\n",   "\r",    "\x01",  "\xE9",   "&",  "<",     "[hidden]",
        "Owner", "Captains", "fe80", "ffff", "x.org", "q@w.e", "10.0.0", "hq", " (AI)", "table",
        "e",     "\x81",     "\xAD", "\"",   "\\",    "\xE4",  "\xC4"};
    std::mt19937 random(29);
    const auto draw = [&](std::size_t most) {
        std::string text;
        for (std::size_t n = random() % (most + 1); n > 0; --n)
            text += pieces[random() % pieces.size()];
        return text;
    };
    for (int round = 0; round < 150; ++round) {
        fixture::Database database = fixture::multiplayerExample();
        database.campaign.name = draw(4);
        database.campaign.description = draw(8);
        for (std::int32_t i = 0; i < 3; ++i) {
            fixture::Character captain;
            captain.head.objectId = 9000 + i;
            captain.name = draw(6);
            fixture::HumanBlock human;
            human.email = draw(3);
            human.ip = draw(3);
            captain.human = human;
            fixture::Auction auction;
            auction.head.objectId = 9100 + i;
            auction.shipText = draw(6);
            fixture::News news;
            news.head.objectId = 9200 + i;
            news.story = draw(10);
            database.add(captain).add(auction).add(news);
        }
        const fixture::Bytes bytes = database.build();
        dbmaint::SaveDatabase db;
        dbmaint::SessionState session;
        std::ostream quiet(nullptr);
        ASSERT_EQ(dbmaint::readSaveDatabase(bytes, session, quiet, db).outcome,
                  dbmaint::ReadOutcome::Complete);
        ASSERT_EQ(fuzzing::pageProblem(pageOf(db), db), std::nullopt) << "round " << round;
    }
}

// A captain's stored e-mail or IP address may be any text, the words of the
// page's own markup, script and headings among them: these are no texts of
// the database, so the read check takes them.
TEST(PageCheck, TheReadCheckTakesAStoredAddressThatThePageWritesItself) {
    for (const std::string stored :
         {"ppendChild(row);})", "table", "sortable", "Leaderboard", "Lifetime prestige",
          "Owner: ", "campaign status", "Aurelan"}) {
        fixture::Database database = fixture::multiplayerExample();
        fixture::Character captain;
        captain.head.objectId = 9000;
        captain.name = "Pilot";
        fixture::HumanBlock human;
        human.email = stored;
        captain.human = human;
        database.add(captain);
        EXPECT_EQ(fuzzing::checkDatabase(database.build()), std::nullopt) << stored;
    }
}

TEST(PageCheck, RefusesMarkupAndPersonalData) {
    const auto read = readWithCaptain("Pilot", "pilot@mail.example", "192.0.2.44");
    const std::string page = pageOf(read->db);
    const std::size_t body = page.find("<main>");
    ASSERT_NE(body, std::string::npos);
    struct Case {
        const char* what;
        std::string inserted;
    };
    for (const Case& c : std::vector<Case>{{"an element", "<img src=x onerror=alert(1)>"},
                                           {"a second script", "<script>alert(1)</script>"},
                                           {"a comment", "<!-- x -->"},
                                           {"a reference", "&nbsp;"},
                                           {"a control byte", std::string(1, '\x01')},
                                           {"an e-mail address", "pilot@mail.example"},
                                           {"an IP address", "192.0.2.44"}}) {
        std::string changed = page;
        changed.insert(body, c.inserted);
        EXPECT_NE(fuzzing::pageProblem(changed, read->db), std::nullopt) << c.what;
    }
}

// Any address in a text or an attribute value, a captain's or not, of an
// address's form or stored, is a finding, told as what the page has.
TEST(PageCheck, RefusesEveryAddressInTextsAndAttributeValues) {
    const auto read = readWithCaptain("Pilot", "pilot at home", "hq-gateway");
    const std::string page = pageOf(read->db);
    const std::size_t body = page.find("<main>");
    ASSERT_NE(body, std::string::npos);
    const std::string stored = "a captain's stored e-mail or IP address in one of its texts";
    const std::string form = "an e-mail or IP address in one of its texts";
    struct Case {
        std::string inserted;
        std::string problem;
    };
    for (const Case& c : std::vector<Case>{{"<p>write to someone@else.example</p>", form},
                                           {"<p>from 198.51.100.7.</p>", form},
                                           {"<p>::1</p>", form},
                                           {"<p>at fe80::1%eth0</p>", form},
                                           {"<p>seen near HQ-Gateway</p>", stored},
                                           {"<p>pilot at home</p>", stored},
                                           {"<p title=\"zed@example.net\">x</p>", form},
                                           {"<p>zed@exam\u00ADple.net</p>", form},
                                           {"<p>zed@ex\u00E4mple.net</p>", form},
                                           {"<p>&quot;zed&quot;@example.net</p>", form},
                                           {"<p>HQ-\u00ADGateway</p>", stored},
                                           {"<p>co\u00ADoperate caf\u00E9 \uFFFD@x</p>", ""},
                                           {"<p>HQ-&#10;Gateway [hidden] cafe::</p>", ""},
                                           {"<p>hq-[hidden]gateway</p>", ""}}) {
        std::string changed = page;
        changed.insert(body, c.inserted);
        EXPECT_EQ(fuzzing::pageProblem(changed, read->db).value_or(""), c.problem) << c.inserted;
    }
}

}  // namespace
