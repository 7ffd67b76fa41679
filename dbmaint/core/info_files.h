#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>

#include "byte_cursor.h"
#include "campaign_object.h"
#include "db_writer.h"
#include "replacement_file.h"

namespace dbmaint {

// The info files' names, in the current folder.
inline constexpr const char* kCampInfoName = "camp.info";
inline constexpr const char* kVersionInfoName = "version.info";

// camp.info's size word: the campaign record's declared size less this many
// bytes, as the server writes it.
inline constexpr std::int32_t kCampInfoSizeLess = 23;

// camp.info: the campaign record from its header word to its client version,
// behind one size word (the declared size less kCampInfoSizeLess), handed
// to `emit` in pieces.
void writeCampInfo(const tCampaignObject& campaign, const DatabaseEmitter& emit);
// version.info: the server version and a line feed.
Bytes versionInfoBytes(const tCampaignObject& campaign);

// camp.info and version.info in the current directory, produced from the
// campaign of a database being written. They are staged first and moved
// into place only once the database itself is in place.
class InfoFiles {
  public:
    explicit InfoFiles(sds::FileSystem& files) : camp_(files), version_(files) {}

    // Writes both to temporary files, reporting on the console.
    void stage(const tCampaignObject& campaign, std::ostream& console);
    // Moves the staged files into place.
    void commit(std::ostream& console);
    // Whether a file could not be produced: not opened, or not written.
    bool failed() const { return failed_; }

  private:
    void stageOne(sds::ReplacementFile& file, const char* name,
                  const std::function<void(const DatabaseEmitter&)>& produce,
                  std::ostream& console);
    void commitOne(sds::ReplacementFile& file, std::ostream& console);

    sds::ReplacementFile camp_;
    sds::ReplacementFile version_;
    bool failed_ = false;
};

}  // namespace dbmaint
