// The JSON document's layout changes only with its version: the layout of the
// schema the records' descriptions give is recorded beside the version it
// belongs to, and a layout that differs from the record must come with another
// version.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "core/fields.h"
#include "export/document_schema.h"

namespace {

const std::string kRecordFile = DBMAINT_EXPECTED_DIR "/schema_layout.txt";

// The schema text without its words for readers (descriptions and titles),
// the commas that end its lines and the version's number, so that neither
// rewording nor raising the version reads as a change of layout.
std::string layoutOf(const std::string& schemaText, int version) {
    const std::string number = std::to_string(version);
    std::istringstream lines(schemaText);
    std::string layout;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == ',') line.pop_back();
        const std::size_t indent = std::min(line.find_first_not_of(' '), line.size());
        const std::string_view member = std::string_view(line).substr(indent);
        if (member.starts_with("\"description\": \"") || member.starts_with("\"title\": \"")) {
            continue;
        }
        if (member == "\"version\": " + number || member == "\"const\": " + number) {
            line.replace(line.size() - number.size(), number.size(), "VERSION");
        }
        layout += line;
        layout += '\n';
    }
    return layout;
}

// FNV-1a, 64 bits, in sixteen hexadecimal digits.
std::string fingerprintOf(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    std::array<char, 17> digits{};
    (void)std::snprintf(digits.data(), digits.size(), "%016llx",
                        static_cast<unsigned long long>(hash));
    return digits.data();
}

TEST(SchemaVersion, TheLayoutChangesOnlyWithTheVersion) {
    std::ifstream in(kRecordFile);
    int recordedVersion = 0;
    std::string recordedFingerprint;
    ASSERT_TRUE(in >> recordedVersion >> recordedFingerprint) << "cannot read " << kRecordFile;

    const int version = dbmaint::kJsonSchemaVersion;
    const std::string fingerprint = fingerprintOf(layoutOf(dbmaint::documentSchemaText(), version));
    const std::string record = std::to_string(version) + " " + fingerprint;
    if (fingerprint != recordedFingerprint && version == recordedVersion) {
        FAIL() << "The JSON document's layout changed but its version did not. Raise "
                  "kJsonSchemaVersion in dbmaint/core/fields.h, regenerate docs/sds.schema.json "
                  "(cmake --build <build dir> --target schema) and write \""
               << version + 1 << " " << fingerprint << "\" in " << kRecordFile;
    }
    EXPECT_EQ(record, std::to_string(recordedVersion) + " " + recordedFingerprint)
        << "The record of the schema's layout is out of date: write \"" << record << "\" in "
        << kRecordFile;
}

}  // namespace
