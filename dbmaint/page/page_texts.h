#pragma once

#include <string>
#include <string_view>

#include "../core/save_database.h"
#include "address_mask.h"

namespace dbmaint {

// The database's texts as the page shows them: every captain's stored e-mail
// and IP address and every token of an address's form hidden (AddressMask),
// then escaped. Remembers whether anything was hidden.
class PageTexts {
  public:
    explicit PageTexts(const SaveDatabase& db);

    // A name, or any text of one line: a line break in it shows as the
    // replacement character.
    std::string line(std::string_view text);
    // A story, a description or a tooltip: its line breaks kept.
    std::string lines(std::string_view text);

    bool hidAny() const { return hidAny_; }

  private:
    std::string masked(std::string_view text);

    AddressMask mask_;
    bool hidAny_ = false;
};

}  // namespace dbmaint
