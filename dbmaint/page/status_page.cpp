/*
 * Writes the whole status page to the stream in one pass: the head with its style, the heading
 * with facts and links, the sections in turn, then the note and the script. One PageTexts serves
 * the entire page: it masks and escapes the database's texts and remembers whether anything was
 * hidden, which decides at the end whether the note is written. For that reason everything shown
 * through it has to come before that check.
 */
#include "status_page.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "../core/campaign_object.h"
#include "page_sections.h"

namespace dbmaint {

namespace {

// The class names are those the section writers put in their markup. The pre-line on descriptions
// and stories makes the line breaks kept by PageTexts::lines visible, since HTML would otherwise
// fold them into blanks.
constexpr std::string_view kStyle =
    "body{font-family:system-ui,sans-serif;margin:0 auto;max-width:70rem;padding:1rem;"
    "color:#222222;background:#FFFFFF;line-height:1.4}"
    "h1{margin-bottom:.2rem}section{margin-top:2rem}"
    ".description{margin-top:0;color:#444444;white-space:pre-line}"
    ".facts{display:flex;flex-wrap:wrap;gap:.5rem 2rem;margin:1rem 0}"
    ".facts div{display:flex;gap:.4rem}.facts dt{font-weight:bold}.facts dd{margin:0}"
    "table{border-collapse:collapse;margin:.5rem 0}"
    "th,td{padding:.2rem .6rem;border-bottom:1px solid #DDDDDD;text-align:left}"
    "td.number,th.number{text-align:right;font-variant-numeric:tabular-nums}"
    "thead th{background:#F0F0F0}table.sortable thead th{cursor:pointer}"
    "nav{display:flex;flex-wrap:wrap;gap:.3rem 1.2rem}"
    ".scroll{overflow:auto;max-height:75vh}thead "
    "th{position:sticky;top:0}.economy{display:flex;flex-wrap:wrap;gap:1rem 3rem;"
    "align-items:flex-end}.chart{flex:1 1 20rem;max-width:36rem;display:block}"
    ".galaxy-frame{width:100%}.legend{display:flex;flex-wrap:wrap;gap:.3rem 1.2rem;"
    "list-style:none;padding:0}.legend li{display:flex;align-items:center;gap:.4rem}"
    ".swatch{width:14px;height:14px}.story{white-space:pre-line}"
    ".empty{color:#666666;font-style:italic}footer{margin-top:2rem;color:#666666}";

// Sorts a table by the column whose heading is clicked; without it every
// table still reads in its own order.
constexpr std::string_view kScript =
    "for(const table of document.querySelectorAll('table.sortable')){"
    "for(const th of table.tHead.rows[0].cells){"
    "th.addEventListener('click',()=>{"
    "const column=th.cellIndex,down=th.dataset.order!=='descending';"
    "th.dataset.order=down?'descending':'ascending';"
    "const key=row=>{const text=row.cells[column].textContent,n=Number(text);"
    "return text!==''&&!Number.isNaN(n)?n:text.toLowerCase();};"
    "const rows=Array.from(table.tBodies[0].rows).sort((a,b)=>{"
    "const x=key(a),y=key(b),order=x<y?-1:x>y?1:0;return down?-order:order;});"
    "for(const row of rows)table.tBodies[0].appendChild(row);});}}";

// Any code but 0, 1 and 2, negative ones included, reads as the fourth era.
std::string_view eraName(std::int32_t era) {
    switch (era) {
        case 0:
            return "early";
        case 1:
            return "middle";
        case 2:
            return "late";
        default:
            return "fourth";
    }
}

// A turn's length, stored in milliseconds, in the largest units that say it
// exactly.
std::string turnLengthText(std::int32_t milliseconds) {
    constexpr std::int32_t kMinute = 60'000;
    // Values of 0 or less, and those with part of a second left over, stay in milliseconds: 1500
    // gives "1500 ms".
    if (milliseconds <= 0 || milliseconds % 1000 != 0) {
        return std::to_string(milliseconds) + " ms";
    }
    // 90,000 gives "90 s", as it is no whole number of minutes.
    if (milliseconds % kMinute != 0) return std::to_string(milliseconds / 1000) + " s";
    const std::int32_t minutes = milliseconds / kMinute;
    if (minutes < 60) return std::to_string(minutes) + " min";
    // From 60 minutes on, hours come first and minutes follow only if some are left: 5,400,000 ms
    // are 90 minutes and give "1 h 30 min", while 7,200,000 ms give "2 h".
    std::string text = std::to_string(minutes / 60);
    text += " h";
    if (minutes % 60 != 0) {
        text += ' ';
        text += std::to_string(minutes % 60);
        text += " min";
    }
    return text;
}

struct CaptainCounts {
    std::int64_t human = 0;
    std::int64_t ai = 0;
};

// Counts from the slots' facts alone, without loading records, so a character whose record does
// not load is counted too.
CaptainCounts countCaptains(const SaveDatabase& db) {
    CaptainCounts counts;
    for (const ObjectSlot& slot : db.objects) {
        if (slot.kind != ObjectKind::Character) continue;
        (factsOf(slot).aiCaptain ? counts.ai : counts.human) += 1;
    }
    return counts;
}

// Term and value are written without escaping, so neither may hold markup characters.
void writeFact(std::string_view term, std::string_view value, std::ostream& html) {
    html << "<div><dt>" << term << "</dt><dd>" << value << "</dd></div>\n";
}

void writeHeading(const SaveDatabase& db, PageTexts& texts, std::ostream& html) {
    const tCampaignObject& c = db.campaign;
    const CaptainCounts captains = countCaptains(db);
    html << "<header>\n<h1>" << texts.line(c.campaignName) << "</h1>\n";
    if (!c.description.empty()) {
        html << "<p class=\"description\">" << texts.lines(c.description) << "</p>\n";
    }
    html << "<dl class=\"facts\">\n";
    writeFact("Date", campaignDate(c), html);
    writeFact("Era", eraName(currentEra(c)), html);
    writeFact("Human captains", std::to_string(captains.human), html);
    writeFact("AI captains", std::to_string(captains.ai), html);
    writeFact("Turn length", turnLengthText(c.turnLength), html);
    // Each link must match the id of the section that its writer opens.
    html << "</dl>\n<nav><a href=\"#leaderboard\">Leaderboard</a><a href=\"#races\">Races and "
            "empires</a><a href=\"#galaxy\">The galaxy</a><a href=\"#shipyard\">Shipyard</a>"
            "<a href=\"#news\">News</a></nav>\n</header>\n";
}

}  // namespace

void writeStatusPage(const SaveDatabase& db, std::ostream& html) {
    PageTexts texts(db);
    html << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         << "<title>" << texts.line(db.campaign.campaignName + " - campaign status") << "</title>\n"
         << "<style>" << kStyle << "</style>\n</head>\n<body>\n";
    writeHeading(db, texts, html);
    html << "<main>\n";
    writeLeaderboard(db, texts, html);
    writeRacesAndEmpires(db, html);
    writeGalaxy(db, texts, html);
    writeShipyard(db, texts, html);
    writeNews(db, texts, html);
    html << "</main>\n";
    // The texts are written by now, so the note comes last, and only where it
    // explains a mark.
    if (texts.hidAny()) html << "<footer><p>" << kAddressesHiddenNote << "</p></footer>\n";
    // At the end of the body the script finds the tables already parsed. It goes in unescaped, as
    // the style does, since HTML decodes no entities there; so neither may hold its own closing
    // tag. The first click on a heading sorts descending, the next ascending.
    html << "<script>" << kScript << "</script>\n</body>\n</html>\n";
}

}  // namespace dbmaint
