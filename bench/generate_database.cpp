// Generates a large save database for timing dbclean: the header, the campaign, map and
// political records, a map of hexes, and hundreds of thousands of characters, ships and
// auctions (some of each kind to be removed), with news stories and prepared missions between.
//
// Usage: dbclean_bench_gen OUTPUT [MEGABYTES]   (default 100)

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void appendU32(Bytes& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

class Generator {
  public:
    explicit Generator(std::ofstream& out) : out_(out) {}

    std::uint64_t bytesWritten() const { return written_; }
    std::uint32_t records() const { return records_; }

    // Filler that never forms a class marker, a run of 0xFF or the auction-ship marker:
    // seven-bit values without '?'.
    void filler(Bytes& body, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) {
            auto b = static_cast<std::uint8_t>(random_() & 0x7F);
            body.push_back(b == '?' ? 0x40 : b);
        }
    }

    void record(std::string_view tag, std::uint32_t objectId, const Bytes& body) {
        Bytes inner;
        inner.reserve(tag.size() + body.size() + 18);
        appendU32(inner, static_cast<std::uint32_t>(tag.size()));
        inner.insert(inner.end(), tag.begin(), tag.end());
        appendU32(inner, 0x00010001);
        for (int i = 0; i < 6; ++i) inner.push_back(0);
        appendU32(inner, objectId);
        inner.insert(inner.end(), body.begin(), body.end());
        Bytes framed;
        appendU32(framed, static_cast<std::uint32_t>(inner.size()));
        appendU32(framed, static_cast<std::uint32_t>(inner.size()));
        framed.insert(framed.end(), inner.begin(), inner.end());
        write(framed);
        ++records_;
    }

    void write(const Bytes& bytes) {
        out_.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        written_ += bytes.size();
    }

    std::uint32_t next(std::uint32_t bound) {
        return static_cast<std::uint32_t>(random_() % bound);
    }

  private:
    std::ofstream& out_;
    std::mt19937_64 random_{20040416};
    std::uint64_t written_ = 0;
    std::uint32_t records_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: dbclean_bench_gen OUTPUT [MEGABYTES]\n";
        return 2;
    }
    const double megabytes = argc > 2 ? std::atof(argv[2]) : 100.0;
    const auto target = static_cast<std::uint64_t>(megabytes * 1024 * 1024);
    std::ofstream out(argv[1], std::ios::binary);
    if (!out) {
        std::cerr << "cannot create " << argv[1] << "\n";
        return 1;
    }

    Generator gen(out);
    Bytes header = {'S', 'V', '0', '5'};
    appendU32(header, 0);  // object count, patched at the end
    appendU32(header, 0);  // last object id, patched at the end
    gen.write(header);

    std::uint32_t nextId = 1;
    Bytes body;
    gen.filler(body, 400);
    gen.record(".?AVtCampaignObject@@", nextId++, body);
    body.clear();
    gen.filler(body, 64);
    gen.record(".?AVtMapObject@@", nextId++, body);
    for (int hex = 0; hex < 64 * 64; ++hex) {
        body.clear();
        gen.filler(body, 24);
        gen.record(".?AVtMetaMapHex@@", nextId++, body);
    }
    body.clear();
    gen.filler(body, 300);
    gen.record(".?AVtPoliticalObject@@", nextId++, body);

    // Each round: two characters (one human, one AI), three ships (the human's, the AI's, a
    // shipyard vessel), one auction (of the AI's ship, of the shipyard vessel or of a missing
    // ship), and now and then a news story or a prepared-missions record.
    std::uint64_t characters = 0, ships = 0, auctions = 0, others = 0;
    while (gen.bytesWritten() < target) {
        const std::uint32_t human = nextId++;
        const std::uint32_t ai = nextId++;
        for (std::uint32_t id : {human, ai}) {
            body.clear();
            gen.filler(body, 80);
            if (id == human) body.insert(body.end(), 12, 0xFF);
            gen.filler(body, 60);
            gen.record(".?AVtServCharacter@@", id, body);
            ++characters;
        }
        std::uint32_t shipIds[3] = {nextId++, nextId++, nextId++};
        const std::uint32_t captains[3] = {human, ai, 0};
        for (int s = 0; s < 3; ++s) {
            body.clear();
            gen.filler(body, 9);  // fields between the object id and the captain id
            appendU32(body, captains[s]);
            gen.filler(body, 100);
            gen.record(".?AVtShip@@", shipIds[s], body);
            ++ships;
        }
        const std::uint32_t choice = gen.next(3);
        const std::uint32_t offered = choice == 0   ? shipIds[1]
                                      : choice == 1 ? shipIds[2]
                                                    : 0xDEAD0000u + choice;
        body.clear();
        gen.filler(body, 8);
        for (std::uint32_t value : {human, offered}) {
            body.insert(body.end(), {0xB0, 0xDA, 0x64, 0x2B});
            appendU32(body, value);
        }
        gen.filler(body, 20);
        gen.record(".?AVtAuctionItem@@", nextId++, body);
        ++auctions;
        if (gen.next(8) == 0) {
            body.clear();
            gen.filler(body, 120);
            gen.record(gen.next(2) == 0 ? ".?AVtNewsStory@@" : ".?AVtPreparedMissions@@", nextId++,
                       body);
            ++others;
        }
    }

    Bytes counts;
    appendU32(counts, gen.records());
    appendU32(counts, nextId - 1);
    out.seekp(4);
    out.write(reinterpret_cast<const char*>(counts.data()),
              static_cast<std::streamsize>(counts.size()));
    out.close();
    if (!out) {
        std::cerr << "write failed\n";
        return 1;
    }
    std::cout << "bytes " << gen.bytesWritten() << ", objects " << gen.records() << " ("
              << characters << " characters, " << ships << " ships, " << auctions << " auctions, "
              << others << " news and prepared missions, 4096 hexes)\n";
    return 0;
}
