#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace dbmaint {

// A list of texts of the save database, held as compactly as the file holds
// it: the texts' bytes side by side and a length for each, so that a list of
// millions of short texts takes about the bytes it is written in and no
// string of its own for each.
class TextList {
  public:
    // Goes through the texts in order, each a view of the list's bytes,
    // valid while the list is not changed.
    class Iterator {
      public:
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::forward_iterator_tag;

        Iterator() = default;
        std::string_view operator*() const { return {bytes_, *length_}; }
        Iterator& operator++() {
            bytes_ += *length_;
            ++length_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return length_ == other.length_; }

      private:
        friend class TextList;
        Iterator(const char* bytes, const std::uint32_t* length) : bytes_(bytes), length_(length) {}

        const char* bytes_ = nullptr;
        const std::uint32_t* length_ = nullptr;
    };

    TextList() = default;
    TextList(std::initializer_list<std::string_view> texts) {
        for (const std::string_view text : texts) push_back(text);
    }

    std::size_t size() const { return lengths_.size(); }
    bool empty() const { return lengths_.empty(); }
    // The bytes of all texts together, their lengths left out.
    std::size_t textBytes() const { return bytes_.size(); }
    Iterator begin() const { return {bytes_.data(), lengths_.data()}; }
    Iterator end() const {
        return {bytes_.data() + bytes_.size(), lengths_.data() + lengths_.size()};
    }

    // Room for `count` more texts of `bytes` in all, so that a list whose
    // size is known grows without moving.
    void reserve(std::size_t count, std::size_t bytes) {
        lengths_.reserve(lengths_.size() + count);
        bytes_.reserve(bytes_.size() + bytes);
    }
    // A text is at most as long as a length word can say: what a caller
    // gives has been read with one, or is refused before it comes here.
    void push_back(std::string_view text) {
        bytes_.append(text);
        lengths_.push_back(static_cast<std::uint32_t>(text.size()));
    }
    void clear() {
        bytes_.clear();
        lengths_.clear();
    }
    bool contains(std::string_view text) const;
    // Takes out every text equal to `text`; how many there were.
    std::size_t eraseAll(std::string_view text);

    bool operator==(const TextList& other) const = default;

  private:
    std::string bytes_;
    std::vector<std::uint32_t> lengths_;
};

}  // namespace dbmaint
