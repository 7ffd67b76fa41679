#pragma once

#include <string_view>

// The class tags of the save database's records as the file spells them
// (after the tag's length word). dbmaint reads them as strings; the byte-level
// cleaner finds objects by the same texts without their leading '.'.
namespace sds::tags {

inline constexpr std::string_view kPrefix = ".?AVt";  // what every class tag begins with

inline constexpr std::string_view kCampaignObject = ".?AVtCampaignObject@@";
inline constexpr std::string_view kMetaMapHex = ".?AVtMetaMapHex@@";
inline constexpr std::string_view kPreparedMissions = ".?AVtPreparedMissions@@";
inline constexpr std::string_view kNewsStory = ".?AVtNewsStory@@";
inline constexpr std::string_view kServCharacter = ".?AVtServCharacter@@";
inline constexpr std::string_view kShip = ".?AVtShip@@";
inline constexpr std::string_view kAuctionItem = ".?AVtAuctionItem@@";

// A tag as the byte-level cleaner searches for it: without the leading '.'.
constexpr std::string_view marker(std::string_view tag) {
    return tag.substr(1);
}

}  // namespace sds::tags
