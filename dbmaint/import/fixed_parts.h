#pragma once

#include <array>
#include <string_view>

#include "../core/byte_cursor.h"
#include "../core/campaign_object.h"
#include "../core/map_object.h"
#include "../core/meta_map_hex.h"
#include "../core/political_object.h"
#include "../core/prelim_data.h"
#include "document_problems.h"
#include "json_tree.h"

namespace dbmaint {

struct FixedRecords {
    tPrelimData header;
    tCampaignObject campaign;
    tMapObject map;
    HexArray hexes;
    tPoliticalObject political;
};

// The records before the objects, each read from its member of the document
// as the member comes (a member given again is read again); the problems of
// each are told once the whole document is read, in the order of the file.
class FixedParts {
  public:
    // Reads the member when it gives one of the records; false for any other.
    bool read(std::string_view name, JsonValue value);

    // Whether every record was given and read without a problem.
    bool allRead() const;
    // Hands on the records' bytes, as the file begins with them, in pieces;
    // the records are not kept after it.
    void writeAndForget(SinkOverflow& into);

    // Tells each record's problems, or that it is missing.
    void told(DocumentProblems& problems) const;
    // Whether the record of the member ("campaign", "political") is written
    // with a size that its texts' bytes as read move below its fields.
    bool sizeMovedBelowFields(std::string_view name) const;

  private:
    static constexpr std::size_t kPiece = std::size_t{64} << 10;
    static constexpr std::array<std::string_view, 4> kNames{"header", "campaign", "map",
                                                            "political"};

    FixedRecords records_;
    std::array<DocumentProblems, kNames.size()> problems_;
    std::array<bool, kNames.size()> given_{};
    std::array<bool, kNames.size()> sizeMoved_{};
};

}  // namespace dbmaint
