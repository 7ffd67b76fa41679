// Generates a large, valid save database for timing dbmaint: a square map of hexes and, in
// ascending object ids, groups of a human captain with two ships, an AI captain with one ship
// (every tenth holding a starbase), a shipyard ship with its auction bid, and a news story,
// with a prepared-missions list now and then. Every record is built by the tests' fixture
// builder, so the database reads without a warning.
//
// Usage: dbmaint_bench_gen OUTPUT [MEGABYTES]   (default 100)

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "sds_fixture.h"

namespace {

fixture::Ship ship(std::int32_t id, std::int32_t captain, std::int32_t hullClass) {
    fixture::Ship s;
    s.head.objectId = id;
    s.captainId = captain;
    s.hullClass = hullClass;
    s.name = "Ship " + std::to_string(id);
    for (std::size_t i = 0; i < s.block.size(); ++i) s.block[i] = static_cast<std::uint8_t>(i * 7);
    return s;
}

class Output {
  public:
    explicit Output(const std::string& path) : out_(path, std::ios::binary | std::ios::trunc) {}

    void put(const fixture::Bytes& bytes) {
        out_.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        written_ += bytes.size();
    }
    template <typename Record>
    void object(const Record& record) {
        put(fixture::serialize(record));
        ++objects_;
    }
    std::uint64_t written() const { return written_; }
    std::uint32_t objects() const { return objects_; }

    // The header's object count, now that every object is written.
    void patchCount(std::uint32_t count) {
        out_.seekp(4);
        const char bytes[4] = {static_cast<char>(count), static_cast<char>(count >> 8),
                               static_cast<char>(count >> 16), static_cast<char>(count >> 24)};
        out_.write(bytes, 4);
    }
    bool good() const { return static_cast<bool>(out_); }

  private:
    std::ofstream out_;
    std::uint64_t written_ = 0;
    std::uint32_t objects_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT [MEGABYTES]\n", argv[0]);
        return 2;
    }
    const double megabytes = argc > 2 ? std::atof(argv[2]) : 100.0;
    const auto target = static_cast<std::uint64_t>(megabytes * 1024 * 1024);

    fixture::Database fixed;
    fixed.campaign.name = "Benchmark";
    const auto side = static_cast<std::int32_t>(std::max(2.0, std::sqrt(megabytes * 300)));
    fixed.map.columns = side;
    fixed.map.rows = side;
    Output out(argv[1]);
    out.put(fixed.build());  // header, campaign, map, hexes, political; the count comes last

    std::int32_t id = 1000;
    for (std::uint32_t group = 0; out.written() < target; ++group) {
        fixture::Ship human1 = ship(id + 1, id, 7);
        fixture::Ship human2 = ship(id + 2, id, 9);
        fixture::Character human;
        human.head.objectId = id;
        human.name = "Human " + std::to_string(group);
        human.human = fixture::HumanBlock{};
        human.ships = {fixture::summaryOf(human1), fixture::summaryOf(human2)};

        const std::int32_t aiId = id + 3;
        fixture::Ship aiShip = ship(aiId + 1, aiId, group % 10 == 0 ? 16 : 7);
        fixture::Character ai;
        ai.head.objectId = aiId;
        ai.layout = fixture::Layout::Build37;
        ai.name = "Raider " + std::to_string(group);
        ai.ships = {fixture::summaryOf(aiShip)};

        fixture::Ship forSale = ship(id + 5, 0, 7);
        fixture::Auction auction;
        auction.head.objectId = id + 6;
        auction.shipId = forSale.head.objectId;
        auction.bidder = id;
        fixture::News news;
        news.head.objectId = id + 7;
        news.story = "Group " + std::to_string(group) + " reports in.";

        out.object(human);
        out.object(human1);
        out.object(human2);
        out.object(ai);
        out.object(aiShip);
        out.object(forSale);
        out.object(auction);
        out.object(news);
        if (group % 50 == 0) {
            fixture::PreparedMissions missions;
            missions.head.objectId = id + 8;
            out.object(missions);
        }
        id += 10;
    }
    const auto hexes = static_cast<std::uint32_t>(side) * static_cast<std::uint32_t>(side);
    out.patchCount(out.objects() + hexes + 3);
    if (!out.good()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("wrote %s: %llu bytes, %u objects, %u hexes\n", argv[1],
                static_cast<unsigned long long>(out.written()), out.objects(), hexes);
    return 0;
}
