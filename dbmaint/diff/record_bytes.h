#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "../core/read_notes.h"

namespace dbmaint {

// The bytes of each record as its file holds them, found by where reading
// saw each record begin. A record that was not read whole has no bytes.
class RecordBytes {
  public:
    // The file and the places reading noted in it must outlive this.
    RecordBytes(std::span<const std::uint8_t> file, const ReadNotes& notes)
        : file_(file), notes_(notes) {}

    std::span<const std::uint8_t> campaign() const { return fixed(ReadNotes::kCampaignPlace); }
    std::span<const std::uint8_t> map() const { return fixed(ReadNotes::kMapPlace); }
    std::span<const std::uint8_t> hex(std::size_t index) const {
        return fixed(ReadNotes::kFirstHexPlace + index);
    }
    // The last fixed record.
    std::span<const std::uint8_t> political() const;
    std::span<const std::uint8_t> object(std::size_t index) const;

  private:
    std::span<const std::uint8_t> fixed(std::size_t index) const;
    std::span<const std::uint8_t> between(std::size_t begin, std::size_t end) const;

    std::span<const std::uint8_t> file_;
    const ReadNotes& notes_;
};

// One record's bytes as the older and the newer file hold them.
struct AsRead {
    std::span<const std::uint8_t> before;
    std::span<const std::uint8_t> after;

    bool same() const;
};

}  // namespace dbmaint
