#pragma once

#include <span>
#include <vector>

#include "../core/campaign_object.h"
#include "../core/map_object.h"
#include "../core/meta_map_hex.h"
#include "../core/political_object.h"
#include "../core/prelim_data.h"
#include "json_writer.h"

// The records every database begins with, each as one JSON object with every
// field, and beside the codes the names the report prints for them.
namespace dbmaint {

void writeHeaderJson(const tPrelimData& header, JsonWriter& json);
void writeCampaignJson(const tCampaignObject& campaign, JsonWriter& json);
// The map record with its hexes, one line each.
void writeMapJson(const tMapObject& map, std::span<const tMetaMapHex> hexes, JsonWriter& json);
void writeHexJson(const tMetaMapHex& hex, JsonWriter& json);
void writePoliticalJson(const tPoliticalObject& political, JsonWriter& json);

}  // namespace dbmaint
