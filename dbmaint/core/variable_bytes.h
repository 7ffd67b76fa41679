#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fields.h"
#include "record_header.h"

namespace dbmaint {

// Counts the bytes of the described fields whose length varies: each text's
// characters; each list item's word, and a listed text's characters too. A
// list's count word and every plain field are fixed. A record's size words
// follow from this count (declaredSizeNow).
class VariableBytes : public FieldsPassedOver {
  public:
    void text(std::string_view /*name*/, const DbString& field) { bytes_ += lengthOf(field); }
    void texts(std::string_view /*name*/, const TextList& field) {
        bytes_ += kItemWordBytes * static_cast<std::int64_t>(field.size()) +
                  static_cast<std::int64_t>(field.textBytes());
    }
    void codes(std::string_view /*name*/, const std::vector<std::int32_t>& field,
               CodeField /*code*/) {
        bytes_ += kItemWordBytes * static_cast<std::int64_t>(field.size());
    }

    std::int64_t counted() const { return bytes_; }

  private:
    static constexpr std::int64_t kItemWordBytes = 4;
    std::int64_t bytes_ = 0;
};

// The bytes of a record's described fields whose length varies.
template <typename Record>
std::int64_t variableBytesOf(const Record& record) {
    VariableBytes counter;
    describeFields(counter, record);
    return counter.counted();
}

}  // namespace dbmaint
