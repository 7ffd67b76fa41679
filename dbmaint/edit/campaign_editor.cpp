/*
 * Lets the user change the main campaign record from a console menu. editCampaign runs the menu
 * that campaignMenu builds; each choice calls an edit function that prompts, writes straight into
 * the record and then shows the menu again. Numbers go through askField and leave the edited mark
 * alone, while a change of a text or list must also set textsOrListsEdited. Line input needs care:
 * before a text is read, the rest of the line that held the previous letter or number has to be
 * discarded.
 */
#include "campaign_editor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "../core/menu.h"
#include "../core/name_tables.h"
#include "editor_prompts.h"

namespace dbmaint {

namespace {

// Marks the record as edited along with the change, as every change of a
// text or list in this editor does.
void replaceText(tCampaignObject& campaign, DbString& field, DbString text) {
    // `text` is taken by value, so a caller can pass a copy and keep its own, or move one in that
    // it no longer needs.
    field = std::move(text);
    campaign.textsOrListsEdited = true;
}

// The empires as everywhere else; the cartels under this editor's own names;
// nothing beyond them.
std::string_view campaignRaceName(std::int32_t code) {
    // Indexed by distance from kFirstCartel, so the order matters: kFirstCartel gives "Zephrin
    // Cartel" and kLastCartel "Rhodane Cartel".
    static constexpr std::string_view kCartels[] = {
        "Zephrin Cartel",     "Hollen Cartel",  "Vantor Cartel",    "Quill Mark Cartel",
        "Murk Hounds Cartel", "Lattice Cartel", "Stormwell Cartel", "Rhodane Cartel",
    };
    // Stops the build if the range of cartel codes and the number of names drift apart, which
    // would let the index below run past the table or leave a name out of reach.
    static_assert(std::size(kCartels) == kLastCartel - kFirstCartel + 1);
    if (code >= 0 && code < kEmpireCount) return raceName(code);
    if (!isCartel(code)) return "???";
    return kCartels[code - kFirstCartel];
}

void showHeading(Console& console) {
    console.line();
    console.line("EDITING MAIN CAMPAIGN DETAILS");
}

// Asks for a number with a one-line prompt ending "(currently:" value and
// the given closing text, and stores the answer in the field.
void askField(Console& console, std::string_view question, std::int32_t& field,
              std::string_view closing = ")") {
    // The prompt is a callable that reads the field when it is printed, and the field is assigned
    // only once askNumber returns, so the user sees the old value beside the question.
    field = console.askNumber([&] {
        console.out() << question << " (currently:" << field << closing << '\n' << std::flush;
    });
}

// A text answer to a prompt that names the field's current value.
DbString askText(Console& console, std::string_view question, const DbString& current) {
    // `question` must already end in "(currently:", as only the value and the closing parenthesis
    // are added. Nothing is discarded first: a caller coming from a letter or number has to call
    // discardRestOfLine itself.
    console.out() << question << current << ")\n" << std::flush;
    return console.readLine(kTextLimit);
}

void editNameAndDescription(tCampaignObject& campaign, Console& console) {
    // Once is enough for both questions, since the first answer is read as a whole line and leaves
    // nothing over for the second.
    console.discardRestOfLine();
    console.line(
        "Note that the server name and description also appear in the .info files, so those "
        "will also be updated");
    DbString name = askText(console, "Enter the new campaign name (max 255 characters, currently:",
                            campaign.campaignName);
    // The server name is a second copy of the campaign name.
    replaceText(campaign, campaign.serverName, name);
    // The copy for the server name has to be made before this move; in the other order the server
    // name would be set from a moved-from string.
    replaceText(campaign, campaign.campaignName, std::move(name));

    DbString description = askText(
        console,
        "Enter the new campaign description (max 255 characters, currently:", campaign.description);
    replaceText(campaign, campaign.description, std::move(description));
}

void editCaptainName(tCampaignObject& campaign, Console& console) {
    console.out() << "Enter the new single-player captain name (max 255 characters, currently:"
                  << campaign.singlePlayerCaptainName << ")\n"
                  << std::flush;
    // Drops what is left of the line with the menu letter, which readLine would otherwise take as
    // the name.
    console.discardRestOfLine();
    replaceText(campaign, campaign.singlePlayerCaptainName, console.readLine(kTextLimit));
    console.line("NOTE: you should also go to the character edit section and");
    console.line("      modify the appropriate character information there");
}

void editTrigger(tCampaignObject& campaign, Console& console) {
    askField(console,
             "Enter the prestige level at which the special campaign missions will trigger",
             campaign.specialCampaignPrestige);
    console.out() << "Enter the name for the first mission in the special campaign (currently:"
                  << campaign.specialCampaignFirstMission << ")\n"
                  << std::flush;
    // Needed after the number just read, whose line may still have an unread end; without it that
    // end would become the mission name.
    console.discardRestOfLine();
    replaceText(campaign, campaign.specialCampaignFirstMission, console.readLine(kTextLimit));
    // Reads both fields back from the record, so the summary shows the values now stored.
    console.out() << "The new trigger mission is " << campaign.specialCampaignFirstMission
                  << ", it will trigger at prestige level " << campaign.specialCampaignPrestige
                  << '\n'
                  << std::flush;
}

void editVersions(tCampaignObject& campaign, Console& console) {
    console.line("Be sure you know what you're doing before changing the version numbers!");
    console.line(
        "Note that the version names also appear in the .info files, so those will also be "
        "updated");
    console.out() << "Enter the new server version number (currently:" << campaign.serverVersion
                  << ")\n"
                  << std::flush;
    console.discardRestOfLine();
    replaceText(campaign, campaign.serverVersion, console.readLine(kTextLimit));
    // Follows a whole-line answer, so no discard is needed between the two versions.
    DbString client =
        askText(console, "Enter the new client version number (currently:", campaign.clientVersion);
    replaceText(campaign, campaign.clientVersion, std::move(client));
}

// Asks the add / remove / cancel question until one of the three is typed.
char askAddRemoveCancel(Console& console, std::string_view addLine, std::string_view removeLine) {
    for (;;) {
        console.line(addLine);
        console.line(removeLine);
        console.line("   or C to cancel this change");
        // Lower case counts as well: "r" returns 'R'. Any other character repeats all three lines,
        // so callers can treat whatever is not 'A' or 'R' as cancel.
        const char choice = upper(console.readChar());
        if (choice == 'A' || choice == 'R' || choice == 'C') return choice;
    }
}

void addMission(tCampaignObject& campaign, const DbString& mission, Console& console) {
    // The list may hold a mission more than once, but a repeat has to be confirmed: any answer but
    // Y or y leaves both the list and the edited mark as they were.
    if (campaign.missions.contains(mission)) {
        console.line("That mission is already in the mission list");
        console.line("Do you wish to add it anyway? (Y or N)");
        if (upper(console.readChar()) != 'Y') return;
    }
    campaign.missions.push_back(mission);
    campaign.textsOrListsEdited = true;
}

void removeMission(tCampaignObject& campaign, const DbString& mission, Console& console) {
    // Takes out every copy, not just one: a mission added twice is gone after a single removal,
    // which reports 2 instances.
    const std::size_t removed = campaign.missions.eraseAll(mission);
    // Nothing found is nothing changed.
    if (removed > 0) campaign.textsOrListsEdited = true;
    console.out() << "Found " << removed << " instances of the mission\n" << std::flush;
}

void editMissions(tCampaignObject& campaign, Console& console) {
    console.line("Enter the filename of the mission you wish to alter (e.g. Met_10Patrol.scr)");
    console.discardRestOfLine();
    // The name is read before the action is chosen, so cancelling still means typing one, which is
    // then dropped.
    DbString mission = console.readLine(kTextLimit);
    switch (askAddRemoveCancel(console, "Enter A to add the mission to the current list",
                               "   or R to remove it from the current list")) {
        case 'A':
            addMission(campaign, mission, console);
            break;
        case 'R':
            removeMission(campaign, mission, console);
            break;
        default:
            break;
    }
}

void addRace(tCampaignObject& campaign, std::int32_t race, Console& console) {
    auto& races = campaign.playableRaces;
    // Unlike a mission, a race that is already listed is refused outright, with no question and no
    // edited mark.
    if (std::find(races.begin(), races.end(), race) != races.end()) {
        console.line("That race was already in the list");
        return;
    }
    races.push_back(race);
    campaign.textsOrListsEdited = true;
    console.line("Added race to playable list");
}

void removeRace(tCampaignObject& campaign, std::int32_t race, Console& console) {
    // std::erase drops all equal entries and returns how many there were, so a list that already
    // held the race twice is cleared of it in one go.
    const auto removed = std::erase(campaign.playableRaces, race);
    if (removed > 0) {
        campaign.textsOrListsEdited = true;
        console.out() << "Removed race " << campaignRaceName(race) << '\n' << std::flush;
    } else {
        console.out() << "Could not find race in playable list: " << campaignRaceName(race) << '\n'
                      << std::flush;
    }
}

void editRaces(tCampaignObject& campaign, Console& console) {
    // The table of race codes is part of the prompt, so it is shown whenever askNumber prints the
    // question.
    const std::int32_t race = console.askNumber([&] {
        console.line("Enter the number of the race you wish to alter");
        showRaceCodes(console);
    });
    switch (askAddRemoveCancel(console,
                               "Enter A to add the race to the current list (make it playable)",
                               "   or R to remove the race from the current list")) {
        case 'A':
            addRace(campaign, race, console);
            break;
        case 'R':
            removeRace(campaign, race, console);
            break;
        default:
            break;
    }
}

// An invalid command starts the editor over as a nested run, and each nested
// run needs its own Q to leave; `depth` counts those runs.
Menu campaignMenu(tCampaignObject& campaign, Console& console, std::int64_t& depth) {
    // The handlers capture the campaign, the console and `depth` by reference, so all three must
    // outlive the returned menu; `depth` in particular cannot be a local of this function.
    return Menu{
        {menuChoice("D", "Enter D to modify the difficulty level", andShowAgain([&] {
                        // This prompt has no closing parenthesis.
                        askField(console, "Enter the difficulty level: 0, 1, or 2",
                                 campaign.difficulty, "");
                    })),
         menuChoice("Y", "   or Y to modify the number of turns per year", andShowAgain([&] {
                        askField(console, "Enter the number of turns per year",
                                 campaign.turnsPerYear);
                    })),
         menuChoice("L", "   or L to modify the length of a turn", andShowAgain([&] {
                        askField(console, "Enter the length of a turn in milliseconds",
                                 campaign.turnLength);
                    })),
         menuChoice("E", "   or E to modify the start dates for eras", andShowAgain([&] {
                        askField(console, "Enter the start date for mid era", campaign.midEraStart);
                        askField(console, "Enter the start date for late era",
                                 campaign.lateEraStart);
                    })),
         menuChoice("A", "   or A to modify the maximum number of accounts", andShowAgain([&] {
                        askField(console, "Enter the maximum permissible number of accounts",
                                 campaign.maximumAccounts);
                    })),
         menuChoice("P", "   or P to modify the maximum number of people playing",
                    andShowAgain([&] {
                        askField(console, "Enter the maximum number of people allowed on at once",
                                 campaign.maximumOnline);
                    })),
         menuChoice("C", "   or C to modify the campaign name and description",
                    andShowAgain([&] { editNameAndDescription(campaign, console); })),
         menuChoice("V", "   or V to modify the save game version",
                    andShowAgain([&] { editVersions(campaign, console); })),
         menuChoice("S", "   or S to modify the single-player captain name",
                    andShowAgain([&] { editCaptainName(campaign, console); })),
         menuChoice("T", "   or T to modify the single-player trigger mission/prestige",
                    andShowAgain([&] { editTrigger(campaign, console); })),
         menuChoice("R", "   or R to modify the race list",
                    andShowAgain([&] { editRaces(campaign, console); })),
         menuChoice("M", "   or M to modify the mission list",
                    andShowAgain([&] { editMissions(campaign, console); })),
         menuChoice("Q", "   or Q to quit this edit menu",
                    [&] {
                        console.line("Leaving campaign modification menu");
                        // The count drops before it is tested. Starting from 1, two invalid
                        // commands raise it to 3, so the first two Q's give 2 and 1 and show the
                        // menu again, and the third gives 0 and leaves.
                        return --depth == 0 ? AfterChoice::Leave : AfterChoice::ShowAgain;
                    }),
         menuText(""), menuText(kNoUndoWarning)},
        false,
        [&](char) {
            console.line("Invalid command entered, please try again");
            // No nested call is made: the same menu goes on, and the raised count with the
            // repeated heading gives the effect of a fresh run. Valid choices other than Q leave
            // the count alone.
            ++depth;
            showHeading(console);
            return AfterChoice::ShowAgain;
        }};
}

}  // namespace

void editCampaign(tCampaignObject& campaign, Console& console) {
    // Starts at 1 for the run itself, so with no invalid command a single Q leaves. It lives here
    // because the menu's handlers refer to it until runMenu returns.
    std::int64_t depth = 1;
    showHeading(console);
    runMenu(console, campaignMenu(campaign, console, depth));
}

}  // namespace dbmaint
