#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace dbmaint {

// What is wrong with a JSON document, each problem at its place as a JSON
// path ("objects[12].prestige"). Only the first few are kept; all are counted.
class DocumentProblems {
  public:
    static constexpr std::size_t kShown = 20;

    void add(std::string_view path, std::string_view what);
    // The problems of `later`, after these.
    void addAll(const DocumentProblems& later);
    // Counts a problem whose line would not be shown.
    void countOne() { ++count_; }
    bool full() const { return shown_.size() >= kShown; }
    bool any() const { return count_ != 0; }
    std::int64_t count() const { return count_; }
    // The problems up to now, and back to them: what came after is
    // forgotten.
    struct Mark {
        std::size_t shown = 0;
        std::int64_t count = 0;
    };
    Mark mark() const { return {shown_.size(), count_}; }
    void rollBack(Mark mark);
    // The problems kept, one line each, then how many more there were.
    void say(std::ostream& out) const;

  private:
    std::vector<std::string> shown_;
    std::int64_t count_ = 0;
};

// A value of the document as a problem line quotes it: a text in quotes with
// JSON's escapes for quotes, backslashes and control characters, a long one
// cut short.
std::string quotedDocumentText(std::string_view utf8);
// A member name as a path shows it, a long one cut short.
std::string pathMember(std::string_view name);
// A value derived from a list of the document (the names of its codes) is
// shown no longer than this.
inline constexpr std::size_t kDerivedBytes = 200;
// A value of the program's own making (JSON) as a problem line shows it, a
// long one cut short.
std::string shownDerived(std::string_view json);

}  // namespace dbmaint
