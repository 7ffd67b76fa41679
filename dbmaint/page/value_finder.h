#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dbmaint {

// Finds where any of a set of byte strings stands in a text, in one pass over
// the text however many strings there are (an Aho-Corasick automaton). Bytes
// are compared as a table maps them. It takes about 20 bytes for each byte of
// the strings that no other string begins with.
class ValueFinder {
  public:
    using ByteMap = std::array<unsigned char, 256>;

    ValueFinder(std::vector<std::string> values, const ByteMap& map);

    bool empty() const { return nodes_.size() == 1; }

    // Calls found(begin, end) for every end of a value in the text, in
    // increasing order, with the longest value that ends there (the shorter
    // ones lie inside it).
    template <typename Found>
    void forEachLongest(std::string_view text, Found&& found) const {
        std::uint32_t node = kRoot;
        for (std::size_t at = 0; at < text.size(); ++at) {
            node = next(node, map_[static_cast<unsigned char>(text[at])]);
            if (const std::size_t length = nodes_[node].longest; length > 0) {
                found(at + 1 - length, at + 1);
            }
        }
    }

  private:
    static constexpr std::uint32_t kRoot = 0;
    static constexpr std::uint32_t kNone = 0;  // no node has the root as its child

    struct Node {
        std::uint32_t firstChild = kNone;
        std::uint32_t nextSibling = kNone;  // the children of a node in increasing bytes
        // The node of the longest proper suffix of this node's bytes that
        // begins a value.
        std::uint32_t fallback = kRoot;
        // The length of the longest value that ends with this node's bytes.
        std::uint32_t longest = 0;
        unsigned char byte = 0;
    };

    std::uint32_t child(std::uint32_t node, unsigned char byte) const;
    // Where the automaton goes from the node on the (mapped) byte.
    std::uint32_t next(std::uint32_t node, unsigned char byte) const;
    void buildTrie(const std::vector<std::string>& sortedValues);
    void linkFallbacks();

    ByteMap map_;
    std::vector<Node> nodes_;
    std::array<std::uint32_t, 256> rootChildren_{};
};

}  // namespace dbmaint
