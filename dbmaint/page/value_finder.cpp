#include "value_finder.h"

#include <algorithm>

namespace dbmaint {

ValueFinder::ValueFinder(std::vector<std::string> values, const ByteMap& map)
    : map_(map), nodes_(1) {
    for (std::string& value : values) {
        for (char& c : value) c = static_cast<char>(map_[static_cast<unsigned char>(c)]);
    }
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    buildTrie(values);
    linkFallbacks();
}

std::uint32_t ValueFinder::child(std::uint32_t node, unsigned char byte) const {
    if (node == kRoot) return rootChildren_[byte];
    for (std::uint32_t c = nodes_[node].firstChild; c != kNone; c = nodes_[c].nextSibling) {
        if (nodes_[c].byte >= byte) return nodes_[c].byte == byte ? c : kNone;
    }
    return kNone;
}

std::uint32_t ValueFinder::next(std::uint32_t node, unsigned char byte) const {
    while (true) {
        if (const std::uint32_t c = child(node, byte); c != kNone) return c;
        if (node == kRoot) return kRoot;
        node = nodes_[node].fallback;
    }
}

// In sorted order a value shares with the one before it the nodes of their
// common beginning, and each node it adds is the last child of its parent:
// no child is ever looked for.
void ValueFinder::buildTrie(const std::vector<std::string>& sortedValues) {
    std::size_t total = 0;
    for (const std::string& value : sortedValues) total += value.size();
    nodes_.reserve(total + 1);
    std::vector<std::uint32_t> path{kRoot};  // the nodes of the value before, by depth
    std::string_view before;
    for (const std::string& value : sortedValues) {
        if (value.empty()) continue;
        std::size_t common = 0;
        while (common < before.size() && common < value.size() && before[common] == value[common])
            ++common;
        for (std::size_t depth = common; depth < value.size(); ++depth) {
            const auto added = static_cast<std::uint32_t>(nodes_.size());
            Node node;
            node.byte = static_cast<unsigned char>(value[depth]);
            nodes_.push_back(node);
            const std::uint32_t parent = path[depth];
            if (parent == kRoot) {
                rootChildren_[node.byte] = added;
            } else if (depth + 1 < path.size() && depth == common) {
                nodes_[path[depth + 1]].nextSibling = added;  // the parent's last child so far
            } else {
                nodes_[parent].firstChild = added;
            }
            path.resize(depth + 1);
            path.push_back(added);
        }
        nodes_[path[value.size()]].longest = static_cast<std::uint32_t>(value.size());
        before = value;
    }
}

// Breadth first, so that a node's fallback, which is shallower, is linked
// before the node.
void ValueFinder::linkFallbacks() {
    std::vector<std::uint32_t> queue;
    queue.reserve(nodes_.size());
    for (const std::uint32_t c : rootChildren_) {
        if (c != kNone) queue.push_back(c);
    }
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::uint32_t parent = queue[head];
        for (std::uint32_t c = nodes_[parent].firstChild; c != kNone; c = nodes_[c].nextSibling) {
            const std::uint32_t fallback = next(nodes_[parent].fallback, nodes_[c].byte);
            nodes_[c].fallback = fallback;
            if (nodes_[c].longest == 0) nodes_[c].longest = nodes_[fallback].longest;
            queue.push_back(c);
        }
    }
}

}  // namespace dbmaint
