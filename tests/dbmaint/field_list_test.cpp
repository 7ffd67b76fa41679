/*
 * Turns the field listing of a default-built record into plain text, a line a field, and compares
 * it with written-out expectations. The two small records are compared whole, so a field added,
 * dropped, renamed or moved fails the test, while the campaign record is searched for a few
 * telling lines.
 */
#include "core/field_list.h"

#include <gtest/gtest.h>

#include <string>

#include "core/auction_item.h"
#include "core/campaign_object.h"
#include "core/news_story.h"

namespace {

// A listing as a form would draw it, a line a field: member, label ("-" for a
// plain field), kind with its count, range, and whether it is derived.
template <typename Record>
std::string formOf(const Record& record) {
    std::string form;
    for (const dbmaint::ListedField& field : dbmaint::listedFields(record)) {
        form += std::string(field.member) + " | " +
                (field.label.empty() ? std::string("-") : std::string(field.label)) + " | " +
                std::string(field.kind);
        // A count of one is left out, so "word" stands for a single value and "words x3" for three
        // in a row.
        if (field.count != 1) form += " x" + std::to_string(field.count);
        if (field.ranged) {
            form += " | " + std::to_string(field.range.lowest) + " to " +
                    std::to_string(field.range.highest);
        }
        if (field.derived) form += " | derived";
        form += '\n';
    }
    return form;
}

// The description alone is enough to draw each record's form.
TEST(FieldList, GivesEveryFieldOfARecordWithItsLabelKindAndRange) {
    EXPECT_EQ(formOf(dbmaint::tAuctionItem{}),
              "unnamed_bytes_1 | - | bytes x5\n"
              "ship_text | ship text | text\n"
              "unnamed_bytes_2 | - | bytes x5\n"
              "ship_id | ship | word\n"
              "bpv | bpv | word\n"
              "unnamed_words_1 | - | words x3\n"
              "turn | turn | word\n"
              "closing_turn | closing turn | word\n"
              "amount | bid | word\n"
              "unnamed_bytes_3 | - | bytes x5\n"
              "bidder | bidder | word\n"
              "unnamed_words_2 | - | words x2\n");
    EXPECT_EQ(formOf(dbmaint::tNewsStory{}),
              "unnamed_word | - | word\n"
              "unnamed_bytes | - | bytes x3\n"
              "story | text | text\n");
    // Each search ends in a line end, which also pins what must not follow: "difficulty |
    // difficulty | code" would no longer be found if the field gained a range or became derived.
    // The campaign's other fields can change without failing here.
    const std::string campaign = formOf(dbmaint::tCampaignObject{});
    EXPECT_NE(campaign.find("start_era | start era | word | 0 to 3\n"), std::string::npos);
    EXPECT_NE(campaign.find("difficulty | difficulty | code\n"), std::string::npos);
    EXPECT_NE(campaign.find("current_era | current era | number | derived\n"), std::string::npos)
        << campaign;
}

}  // namespace
