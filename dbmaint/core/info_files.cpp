/*
 * Produces the two info files from the campaign and puts them in place in two steps. stage()
 * writes both through replacement files and commit() moves those still open, so stage() has to
 * come first. One file's failure does not stop the other, and it stays recorded in failed_, which
 * is not reset.
 */
#include "info_files.h"

#include <ostream>

namespace dbmaint {

void writeCampInfo(const tCampaignObject& campaign, const DatabaseEmitter& emit) {
    Bytes bytes;
    EmittedPieces pieces(emit);
    ByteSink out(bytes, pieces, kWrittenPiece);
    // A declared size of 1000 is written as 977.
    out.i32(addWrapped(sizeWords(campaign).declared, -kCampInfoSizeLess));
    writeCampaignBody(out, campaign);
    // Hands on what remains in the buffer once the body is written; without it the end of the
    // record would not reach `emit`.
    pieces.handOn(bytes);
}

Bytes versionInfoBytes(const tCampaignObject& campaign) {
    // An empty server version gives a file of one line feed.
    Bytes bytes(campaign.serverVersion.begin(), campaign.serverVersion.end());
    bytes.push_back('\n');
    return bytes;
}

void InfoFiles::stage(const tCampaignObject& campaign, std::ostream& console) {
    stageOne(
        camp_, kCampInfoName, [&](const DatabaseEmitter& emit) { writeCampInfo(campaign, emit); },
        console);
    stageOne(
        version_, kVersionInfoName,
        [&](const DatabaseEmitter& emit) { emit(versionInfoBytes(campaign)); }, console);
}

void InfoFiles::commit(std::ostream& console) {
    commitOne(camp_, console);
    commitOne(version_, console);
}

void InfoFiles::stageOne(sds::ReplacementFile& file, const char* name,
                         const std::function<void(const DatabaseEmitter&)>& produce,
                         std::ostream& console) {
    // A file that does not open is left for commitOne to pass over.
    if (!file.open(name, sds::ReplacementFile::Mode::Binary)) {
        console << "Unable to produce matching " << name << " file\n" << std::flush;
        failed_ = true;
        return;
    }
    console << "Producing an updated " << name << " file\n" << std::flush;
    if (const sds::FileStatus staged = file.stage(produce); !staged.ok()) {
        console << "Unable to write " << name << ": " << staged.reason() << '\n' << std::flush;
        // Drops the partly written file, so that it is not moved over the existing one.
        file.discard();
        failed_ = true;
    }
}

void InfoFiles::commitOne(sds::ReplacementFile& file, std::ostream& console) {
    if (!file.isOpen()) return;
    if (const sds::FileStatus moved = file.commit(); !moved.ok()) {
        console << "Unable to write " << file.target() << ": " << moved.reason() << '\n'
                << std::flush;
        failed_ = true;
    }
}

}  // namespace dbmaint
