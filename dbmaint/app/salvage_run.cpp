/*
 * Salvages a damaged database into a new file and tells the operator what was kept and what was
 * not. runSalvage sorts the arguments, reads the inputs, refuses an output that would replace one
 * of them and calls salvageDatabase, which works on bytes in memory. The resulting Salvage is then
 * only read: the say functions and summary turn it into lines, and writeSalvage writes its
 * database and chooses the final status.
 */
#include "salvage_run.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "../core/database_output.h"
#include "../core/exit_status.h"
#include "../core/input_file.h"
#include "../core/output_guard.h"
#include "../core/salvage.h"
#include "input_database.h"
#include "replacement_file.h"

namespace dbmaint {

namespace {

using sds::ReplacementFile;

// A count with its thousands grouped: 12,345.
std::string grouped(std::int64_t n) {
    // The sign is put back last, so that it is not counted as a digit when the commas are placed.
    std::string digits = std::to_string(n < 0 ? -n : n);
    // Goes from the right, so an inserted comma does not shift the places still to come. 1234567
    // becomes 1234,567 at 7 and 1,234,567 at 4, and the loop stops at 1; 999 gets no comma.
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, ',');
    if (n < 0) digits.insert(digits.begin(), '-');
    return digits;
}

void say(std::ostream& out, const std::string& line) {
    out << line << '\n' << std::flush;
}

// The names by position. `older` is empty when no third name was given.
struct SalvageNames {
    std::string damaged;
    std::string output;
    std::optional<std::string> older;
};

// The option that leaves every suspect object out, given anywhere after
// --salvage.
constexpr std::string_view kWithoutSuspects = "--without-suspects";

// Says why nothing can be salvaged when the fixed records cannot be read.
void sayFixedPartDamage(const Salvage& salvage, const SalvageNames& names, std::ostream& out) {
    // The caller must have checked that `fixedPartDamage` is set.
    const FixedPartDamage& damage = *salvage.fixedPartDamage;
    say(out, "The fixed records of " + names.damaged + " cannot be read: " + damage.what +
                 ", at offset " + std::to_string(damage.offset));
    // Here `names.older` is dereferenced without a check: `fixedPartFromOlder` must imply that an
    // older save was named.
    if (salvage.fixedPartFromOlder) {
        // Told only when it differs from the offset above; otherwise the line would repeat it.
        if (damage.layoutDamage && *damage.layoutDamage != damage.offset) {
            say(out, "By the layout of " + *names.older + ", the damage begins at offset " +
                         std::to_string(*damage.layoutDamage));
        }
        say(out,
            "The header, campaign, map, hexes and political record are taken from " + *names.older);
    } else if (names.older) {
        say(out, *names.older + " cannot give them either: " + salvage.olderProblem);
    } else {
        say(out,
            "They cannot be rebuilt from nothing: name an older save of the same campaign "
            "third to take them from it; nothing was written");
    }
}

std::string summary(const Salvage& salvage) {
    const std::int64_t kept = objectsRead(salvage.db);
    // The header's count may be unknown or lower than what was found. With 1200 objects kept, a
    // declared 1250 gives "1,200 of 1,250 objects", while a declared 1100 is put in brackets,
    // since "1,200 of 1,100" would make no sense.
    const std::optional<std::int64_t> declared = salvage.objectsDeclared();
    std::string line = "Salvaged " + grouped(kept);
    if (!declared) {
        line += " objects";
    } else if (*declared >= kept) {
        line += " of " + grouped(*declared) + " objects";
    } else {
        line += " objects (the header declares " + grouped(*declared) + ")";
    }
    // Suspects are reported either as part of the objects written or as left out, never both.
    if (salvage.suspectsWritten() > 0) {
        line += ", " + grouped(static_cast<std::int64_t>(salvage.suspectsWritten())) +
                " of them suspect";
    } else if (!salvage.suspects.empty()) {
        const std::size_t suspects = salvage.suspects.size();
        line += "; " + grouped(static_cast<std::int64_t>(suspects)) +
                (suspects == 1 ? " suspect object" : " suspect objects") + " left out";
    }
    if (salvage.lost.empty()) return line + "; nothing left out";
    const std::size_t ranges = salvage.lost.size();
    const std::size_t bytes = salvage.bytesLeftOut();
    return line + "; " + grouped(static_cast<std::int64_t>(ranges)) +
           (ranges == 1 ? " range of " : " ranges of ") +
           grouped(static_cast<std::int64_t>(bytes)) + (bytes == 1 ? " byte" : " bytes") +
           " left out";
}

// Every range left out and every suspect object, in file order.
void sayWhatWasFound(const Salvage& salvage, std::ostream& out) {
    // Pairs of file offset and finished line, so that two separate lists can be merged by sorting.
    std::vector<std::pair<std::size_t, std::string>> lines;
    for (const LostRange& range : salvage.lost) {
        // An object left out as suspect is told by the loop over `suspects`; without this it would
        // appear twice.
        if (range.because == LostBecause::Suspect) continue;
        lines.emplace_back(range.offset, "Left out: " + describeLostRange(range));
    }
    const std::string suspect =
        salvage.suspectsLeftOut ? "Suspect, left out: " : "Suspect, written: ";
    for (const SuspectObject& object : salvage.suspects) {
        lines.emplace_back(object.object.offset, suspect + describeSuspect(object));
    }
    // Compares offsets alone. Being stable, it keeps a lost range ahead of a suspect object at the
    // same offset, as they were added.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& line : lines) say(out, line.second);
}

int writeSalvage(const Salvage& salvage, const SalvageNames& names, std::ostream& out,
                 sds::FileSystem& files) {
    ReplacementFile output(files);
    if (!output.open(names.output, ReplacementFile::Mode::Binary,
                     ReplacementFile::Devices::Refuse)) {
        say(out, "Unable to open output database file " + names.output + ",");
        say(out, "   so the salvaged database cannot be produced");
        return kExitWriteFailed;
    }
    const DatabaseOutputResult written = writeDatabaseOutput(salvage.db, output, files, out);
    // Without a database there is nothing to sum up. When the database was written but something
    // else failed, the summary and advice are still given, and `failed` decides the status
    // afterwards.
    if (!written.databaseWritten) return kExitWriteFailed;
    say(out, summary(salvage));
    if (salvage.readCompletely()) {
        say(out, names.damaged + " read completely: " + names.output +
                     " is what an edit that changes nothing writes");
    } else if (salvage.lost.empty() && !salvage.suspects.empty()) {
        say(out, "Objects of " + names.damaged + " may be damaged: run dbmaint --check " +
                     names.output + ", then clean it, before the server loads it");
    } else {
        say(out, "Part of " + names.damaged + " was left out: run dbmaint --check " + names.output +
                     ", then clean it, before the server loads it");
    }
    if (written.failed) return kExitWriteFailed;
    // kExitInputEnded serves here for its value 1, which the usage text gives to a salvage that is
    // not complete; no prompt is involved.
    return salvage.readCompletely() ? kExitOk : kExitInputEnded;
}

}  // namespace

int runSalvage(const std::vector<std::string>& arguments, std::ostream& out,
               sds::FileSystem& files) {
    std::vector<std::string> names;
    SalvageOptions options;
    // The option is taken out first, so that the names keep their positions wherever it stands:
    // "--without-suspects a b" and "a b --without-suspects" both give a and b.
    for (const std::string& name : arguments) {
        if (name == kWithoutSuspects) {
            options.leaveSuspectsOut = true;
        } else {
            names.push_back(name);
        }
    }
    if (names.size() < 2) {
        say(out,
            "--salvage needs the name of the damaged database and the name of the database "
            "to write");
        return kExitCannotOpenInput;
    }
    SalvageNames salvageNames{names[0], names[1], std::nullopt};
    if (names.size() > 2) salvageNames.older = names[2];

    int status = kExitOk;
    // `damaged` and `older` stay alive to the end of the function, because salvageDatabase is
    // given spans and not the files themselves.
    const std::optional<InputFile> damaged = readInput(salvageNames.damaged, out, status);
    if (!damaged) return status;
    std::optional<InputFile> older;
    std::vector<std::string> inputs{salvageNames.damaged};
    // An older save that was named but cannot be read ends the run, even if the damaged database
    // would have done without it.
    if (salvageNames.older) {
        older = readInput(*salvageNames.older, out, status);
        if (!older) return status;
        inputs.push_back(*salvageNames.older);
    }
    if (const std::string refusal = reasonNotToReplaceInputs(salvageNames.output, inputs);
        !refusal.empty()) {
        say(out, refusal);
        return kExitWriteFailed;
    }

    say(out, "Salvaging " + salvageNames.damaged + " into " + salvageNames.output);
    const Salvage salvage = salvageDatabase(
        damaged->bytes(),
        older ? std::optional<std::span<const std::uint8_t>>(older->bytes()) : std::nullopt,
        options);
    // Comes before the test of salvaged(), so that a run that ends with nothing written has still
    // said why.
    if (salvage.fixedPartDamage) sayFixedPartDamage(salvage, salvageNames, out);
    if (!salvage.salvaged()) return kExitDatabaseUnreadable;
    if (salvageNames.older && !salvage.fixedPartFromOlder) {
        say(out, "The fixed records of " + salvageNames.damaged + " read whole; " +
                     *salvageNames.older + " is not needed");
    }
    if (!salvage.fixedPartDoubt.empty()) {
        say(out, "The fixed records of " + salvageNames.damaged + " read, but " +
                     salvage.fixedPartDoubt +
                     ": name an older save of the same campaign third to hold them against it");
    }
    sayWhatWasFound(salvage, out);
    const std::optional<std::int64_t> declared = salvage.objectsDeclared();
    // A difference is worth a line only when no range was left out, since lost ranges would
    // explain it. A header without a readable count gives nothing to compare.
    if (salvage.lost.empty() && declared && *declared != objectsRead(salvage.db)) {
        say(out, "The header declares " + grouped(*declared) + " objects and " +
                     salvageNames.damaged + " holds " + grouped(objectsRead(salvage.db)) +
                     "; the count is corrected");
    }
    return writeSalvage(salvage, salvageNames, out, files);
}

}  // namespace dbmaint
