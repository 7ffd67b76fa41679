#pragma once

#include <boost/json/value.hpp>
#include <cstdint>

#include "../core/fields.h"

namespace dbmaint {

// The name a coded word's value has, as the document gives it beside the
// code: a text, or for a captain's status bits the list of their words.
boost::json::value codeNameValue(std::int32_t value, CodeNames names);

}  // namespace dbmaint
