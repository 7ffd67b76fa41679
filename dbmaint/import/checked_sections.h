#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../core/fields.h"
#include "document_members.h"
#include "sections_from_json.h"

namespace dbmaint {

// The places in order, at most as many as the table has, then how many more.
std::string placesText(const std::vector<std::size_t>& places, std::size_t tableCount);
// `given` for a pair the bytes give as `expected`.
void checkDerivedPair(const Place& place, const std::optional<JsonValue>& given,
                      std::array<std::uint8_t, 2> expected, DerivedFrom from);

// What a round of the checks looks at: the entries listed are checked
// before the derived members.
enum class CheckRound { Entries, DerivedMembers };

// Checks what a record's sections derive from bytes read after them, once all
// were read without problems: the entries listed against those the record's
// bytes choose, and the deferred derived members against what the bytes give.
class CheckedSections : public FieldsPassedOver {
  public:
    CheckedSections(const Place& place, const DeferredMembers& deferred, CheckRound round,
                    std::size_t& next)
        : place_(place), deferred_(deferred), round_(round), next_(next) {}

    template <typename Record>
    void fields(const Record& /*record*/) {}
    template <typename Record>
    void record(std::string_view /*name*/, const Record& /*record*/) {}
    template <typename Records>
    void records(std::string_view /*name*/, const Records& /*records*/) {}
    template <typename Records>
    void fixedRecords(std::string_view /*name*/, const Records& /*records*/, FixedCount /*count*/) {
    }
    template <typename Describe>
    void object(std::string_view name, Describe describe) {
        const Place inner = place_.member(name);
        CheckedSections sections(inner, deferred_, round_, next_);
        describe(sections);
    }
    template <typename Walk, typename Describe>
    void entries(std::string_view name, EntryTable table, const std::vector<std::size_t>& places,
                 Walk walk, Describe /*describe*/) {
        if (round_ != CheckRound::Entries) return;
        const std::vector<std::size_t> chosen = walk();
        if (chosen == places) return;
        place_.member(name).problem(std::string(table.chosenBy) + " give " + std::string(name) +
                                    " at " + std::string(table.index) + "s " +
                                    placesText(chosen, table.count) + ", not " +
                                    placesText(places, table.count));
    }
    void systemPair(std::string_view /*name*/, std::uint8_t /*total*/, std::uint8_t /*undamaged*/) {
    }
    void flag(std::string_view /*name*/, bool /*field*/) {}
    template <typename Enum, typename Names>
    void choice(std::string_view /*name*/, Enum /*field*/, const Names& /*names*/) {}
    void optionalWord(std::string_view /*name*/, std::int32_t /*field*/, bool /*held*/) {}
    template <typename Describe>
    void nullable(std::string_view name, bool isNull, std::string_view /*flag*/,
                  Describe describe) {
        if (!isNull) object(name, describe);
    }
    void nullFlag(std::string_view /*name*/, bool /*isNull*/, std::string_view /*nullable*/) {}
    template <typename Pair>
    void derivedSystemPair(std::string_view name, Pair pair, DerivedFrom from) {
        if (round_ != CheckRound::DerivedMembers) return;
        checkDerivedPair(place_.member(name), deferred_.given.at(next_++),
                         {pair.total, pair.undamaged}, from);
    }
    template <std::size_t N>
    void derivedName(std::string_view /*name*/, std::string_view /*value*/,
                     const std::array<NamedByte, N>& /*sources*/) {}
    template <typename Block, typename Named>
    void unnamedRuns(std::string_view /*name*/, const Block& /*block*/, const Named& /*named*/) {}

  private:
    const Place& place_;
    const DeferredMembers& deferred_;
    CheckRound round_;
    std::size_t& next_;
};

// Checks a record's sections read by readSectionsJson into `deferred`.
template <typename Record, typename... Extra>
void checkSectionsJson(const Place& place, const DeferredMembers& deferred, const Record& record,
                       Extra&... extra) {
    std::size_t next = 0;
    for (const CheckRound round : {CheckRound::Entries, CheckRound::DerivedMembers}) {
        CheckedSections sections(place, deferred, round, next);
        describeSections(sections, record, extra...);
    }
}

}  // namespace dbmaint
