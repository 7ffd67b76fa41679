/*
 * Checks well-formedness by letting libxml2 parse the whole text and then throwing the tree away.
 */
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <string>

#include "xml_check.h"

namespace fuzzing {

Problem xmlProblem(std::string_view text) {
    // xmlReadMemory takes its length as an int, so a larger size would not survive the cast below.
    if (text.size() > static_cast<std::size_t>(INT_MAX)) return "too large for the XML parser";
    // No network, no messages on the console: a failure is reported here.
    xmlDocPtr document =
        xmlReadMemory(text.data(), static_cast<int>(text.size()), "picture.svg", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (document == nullptr) {
        const xmlError* error = xmlGetLastError();
        const std::string message =
            error != nullptr && error->message != nullptr ? error->message : "";
        // Keeps only the first line, as libxml2 ends its messages with a newline.
        return "not well-formed XML: " + message.substr(0, message.find('\n'));
    }
    xmlFreeDoc(document);
    return std::nullopt;
}

}  // namespace fuzzing
