#pragma once

// The console text of cleaner runs, written out as the operator sees it.

#include <string>
#include <vector>

namespace dbclean::testing {

std::string bannerText();
// From "Database opened." to the marker count.
std::string countingText(long long headerCount, long long markers);
// From the match message to the census check.
std::string sortingText(long long hexes);

struct CompleteRun {
    long long objectCount = 0;  // header count and marker count (they agree)
    long long hexes = 0;
    std::vector<bool> auctionValid;  // in file order
    long long newCount = 0;
};

// The progress lines and auction results, up to and including "Starting first pass".
std::string cleaningText(const std::vector<bool>& auctionValid);
std::string completeTranscript(const CompleteRun& run);

std::string keyPromptText();

}  // namespace dbclean::testing
