#include "info_files.h"

#include <ostream>

#include "replacement_file.h"

namespace dbmaint {

Bytes campInfoBytes(const tCampaignObject& campaign) {
    Bytes bytes;
    ByteSink out(bytes);
    out.u32(
        static_cast<std::int32_t>(static_cast<std::uint32_t>(campaign.header.declaredSize) - 23u));
    writeCampaignBody(out, campaign);
    return bytes;
}

Bytes versionInfoBytes(const tCampaignObject& campaign) {
    Bytes bytes(campaign.serverVersion.begin(), campaign.serverVersion.end());
    bytes.push_back('\n');
    return bytes;
}

namespace {

// Returns false on a write error (already reported).
bool produce(const char* name, const Bytes& bytes, std::ostream& console) {
    ReplacementFile file;
    if (!file.open(name, ReplacementFile::Mode::Binary)) {
        console << "Unable to produce matching " << name << " file\n" << std::flush;
        return true;
    }
    console << "Producing an updated " << name << " file\n" << std::flush;
    if (const std::string error = file.commit(bytes); !error.empty()) {
        console << "Unable to write " << name << ": " << error << '\n' << std::flush;
        return false;
    }
    return true;
}

}  // namespace

bool produceInfoFiles(const tCampaignObject& campaign, std::ostream& console) {
    const bool campOk = produce("camp.info", campInfoBytes(campaign), console);
    const bool versionOk = produce("version.info", versionInfoBytes(campaign), console);
    return campOk && versionOk;
}

}  // namespace dbmaint
