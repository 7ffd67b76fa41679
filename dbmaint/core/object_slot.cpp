/*
 * Answers for a slot in either of its two states. A slot without a record is written by copying
 * its input bytes and answers from the facts stored beside them. A slot with a record has both
 * worked out from that record each time, so an edit shows at once.
 */
#include "object_slot.h"

#include <algorithm>
#include <type_traits>

namespace dbmaint {

template <typename Record>
ObjectFacts factsOfRecord(const Record& record) {
    ObjectFacts facts;
    facts.objectId = record.header.objectId;
    if constexpr (std::is_same_v<Record, tServCharacter>) {
        facts.aiCaptain = record.isAiCaptain;
        // A character without ships gives false, as any_of does for an empty list.
        facts.holdsFixedInstallation =
            std::any_of(record.ships.begin(), record.ships.end(),
                        [](const ShipSummary& s) { return isFixedInstallation(s.hullClass); });
    } else if constexpr (std::is_same_v<Record, tShip>) {
        facts.captainId = record.captainId;
        facts.hullClass = record.hullClass;
    }
    return facts;
}

// The template's body stands only in this file, so a further record kind needs its own line here
// to link.
template ObjectFacts factsOfRecord(const tPreparedMissions&);
template ObjectFacts factsOfRecord(const tNewsStory&);
template ObjectFacts factsOfRecord(const tServCharacter&);
template ObjectFacts factsOfRecord(const tShip&);
template ObjectFacts factsOfRecord(const tAuctionItem&);

void writeObject(ByteSink& out, const ObjectSlot& slot) {
    if (!slot.holdsRecord()) {
        out.bytes(slot.bytes());
        return;
    }
    std::visit(
        [&out](const auto& boxed) {
            // The empty alternative has no get(), so this branch must vanish at compile time.
            if constexpr (!std::is_same_v<std::decay_t<decltype(boxed)>, std::monostate>) {
                write(out, boxed.get());
            }
        },
        slot.record);
}

ObjectFacts factsOf(const ObjectSlot& slot) {
    if (!slot.holdsRecord()) return slot.facts;
    return std::visit(
        [](const auto& boxed) {
            if constexpr (std::is_same_v<std::decay_t<decltype(boxed)>, std::monostate>) {
                return ObjectFacts{};
            } else {
                return factsOfRecord(boxed.get());
            }
        },
        slot.record);
}

}  // namespace dbmaint
