/*
 * Builds the bytes of two small files from the campaign record and replaces the files in two
 * phases, stage() and then commit(). The two files succeed or fail independently of each other. A
 * failure in either phase is reported on the console and remembered in failed_, which no step here
 * resets.
 */
#include "info_files.h"

#include <ostream>

namespace dbmaint {

Bytes campInfoBytes(const tCampaignObject& campaign) {
    Bytes bytes;
    ByteSink out(bytes);
    // A declared size of 500 gives a size word of 477.
    out.i32(addWrapped(sizeWords(campaign).declared, -kCampInfoSizeLess));
    writeCampaignBody(out, campaign);
    return bytes;
}

Bytes versionInfoBytes(const tCampaignObject& campaign) {
    Bytes bytes(campaign.serverVersion.begin(), campaign.serverVersion.end());
    bytes.push_back('\n');
    return bytes;
}

void InfoFiles::stage(const tCampaignObject& campaign, std::ostream& console) {
    stageOne(camp_, kCampInfoName, campInfoBytes(campaign), console);
    stageOne(version_, kVersionInfoName, versionInfoBytes(campaign), console);
}

void InfoFiles::commit(std::ostream& console) {
    commitOne(camp_, console);
    commitOne(version_, console);
}

void InfoFiles::stageOne(sds::ReplacementFile& file, const char* name, const Bytes& bytes,
                         std::ostream& console) {
    if (!file.open(name, sds::ReplacementFile::Mode::Binary)) {
        console << "Unable to produce matching " << name << " file\n" << std::flush;
        failed_ = true;
        return;
    }
    console << "Producing an updated " << name << " file\n" << std::flush;
    if (const sds::FileStatus staged = file.stage(bytes); !staged.ok()) {
        console << "Unable to write " << name << ": " << staged.reason() << '\n' << std::flush;
        // The failed copy is given up, so that commit() does not move incomplete content into
        // place.
        file.discard();
        failed_ = true;
    }
}

void InfoFiles::commitOne(sds::ReplacementFile& file, std::ostream& console) {
    // A file that could not be opened was already reported by stageOne(), so there is nothing to
    // move and no second message.
    if (!file.isOpen()) return;
    if (const sds::FileStatus moved = file.commit(); !moved.ok()) {
        console << "Unable to write " << file.target() << ": " << moved.reason() << '\n'
                << std::flush;
        failed_ = true;
    }
}

}  // namespace dbmaint
