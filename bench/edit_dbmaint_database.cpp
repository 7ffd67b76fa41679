// Writes a copy of a save database with one object in a hundred edited, for
// timing dbmaint --diff against a copy that differs here and there: a
// captain's prestige, a ship's bpv, an auction's bid, a news story's text, as
// the object array comes.
//
// Usage: dbmaint_bench_edit INPUT OUTPUT

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/db_writer.h"
#include "core/object_reader.h"
#include "core/save_database.h"

namespace {

constexpr std::size_t kEditedEveryNth = 100;

void editObject(dbmaint::ObjectSlot& slot, const dbmaint::SessionState& session) {
    switch (slot.kind) {
        case dbmaint::ObjectKind::Character:
            if (auto* c = dbmaint::edit<dbmaint::tServCharacter>(slot, session)) c->prestige += 1;
            break;
        case dbmaint::ObjectKind::Ship:
            if (auto* ship = dbmaint::edit<dbmaint::tShip>(slot, session)) ship->bpv += 1;
            break;
        case dbmaint::ObjectKind::Auction:
            if (auto* a = dbmaint::edit<dbmaint::tAuctionItem>(slot, session)) a->amount += 1;
            break;
        case dbmaint::ObjectKind::News:
            if (auto* news = dbmaint::edit<dbmaint::tNewsStory>(slot, session)) {
                news->story += '!';
            }
            break;
        case dbmaint::ObjectKind::PreparedMissions:
        case dbmaint::ObjectKind::Other:
            break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: dbmaint_bench_edit INPUT OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    dbmaint::SaveDatabase db;
    dbmaint::SessionState session;
    std::ostringstream quiet;
    if (dbmaint::readSaveDatabase(bytes, session, quiet, db).outcome !=
        dbmaint::ReadOutcome::Complete) {
        std::fprintf(stderr, "%s does not read completely\n", argv[1]);
        return 1;
    }
    std::size_t edited = 0;
    for (std::size_t i = kEditedEveryNth / 2; i < db.objects.size(); i += kEditedEveryNth) {
        editObject(db.objects[i], db.session);
        ++edited;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    dbmaint::writeDatabase(db, [&out](std::span<const std::uint8_t> piece) {
        out.write(reinterpret_cast<const char*>(piece.data()),
                  static_cast<std::streamsize>(piece.size()));
    });
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("edited %zu of %zu objects\n", edited, db.objects.size());
    return 0;
}
