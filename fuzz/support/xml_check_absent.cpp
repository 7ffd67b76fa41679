// Builds without libxml2 (the Windows cross build) do not parse pictures.
#include "xml_check.h"

namespace fuzzing {

Problem xmlProblem(std::string_view) {
    return std::nullopt;
}

}  // namespace fuzzing
