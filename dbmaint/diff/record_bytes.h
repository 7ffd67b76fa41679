#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "../core/read_notes.h"
#include "large_allocator.h"

namespace dbmaint {

// The bytes of each record as its file holds them, found by where reading
// saw each record begin. A record that was not read whole has no bytes.
class RecordBytes {
  public:
    // Takes the places reading noted in `notes`; `file` must outlive this.
    void take(std::span<const std::uint8_t> file, ReadNotes& notes);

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
    sds::LargeVector<std::size_t> fixedOffsets_;
    sds::LargeVector<std::size_t> objectOffsets_;
    std::size_t fixedEnd_ = 0;
    std::size_t objectsEnd_ = 0;
};

// One record's bytes as the older and the newer file hold them.
struct AsRead {
    std::span<const std::uint8_t> before;
    std::span<const std::uint8_t> after;

    bool same() const;
};

}  // namespace dbmaint
