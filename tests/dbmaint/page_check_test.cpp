// The check of the fuzz checks that every status page must pass: it must take
// the page as written and refuse markup a name opened and personal data.
#include "support/page_check.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/save_database.h"
#include "example_databases.h"
#include "page/status_page.h"
#include "sds_fixture.h"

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
    for (const auto& read : {readWithCaptain("<script>&amp;", "x@y.org", "10.1.2.3"),
                             readWithCaptain("mail me: x@y.org", "x@y.org", "10.1.2.3")}) {
        EXPECT_EQ(fuzzing::pageProblem(pageOf(read->db), read->db), std::nullopt);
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

}  // namespace
