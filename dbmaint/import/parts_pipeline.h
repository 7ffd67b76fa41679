#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "document_problems.h"
#include "duplicate_members.h"
#include "json_document.h"

namespace dbmaint {

// Hands the parts of a document, as the parser builds them, to a second
// thread that takes them in the same order: reading the text and making
// records of it then share the machine's cores. Everything the parts and the
// problems receive happens on that thread, one call after the other, in the
// order of the document; a part's members given twice are named just before
// the part is taken (an object of the list, once it shows that it may hold
// any). Where no thread can be had, it all happens at once
// on the caller's.
class PartsPipeline {
  public:
    PartsPipeline(DocumentParts& parts, DocumentProblems& problems);
    PartsPipeline(const PartsPipeline&) = delete;
    PartsPipeline& operator=(const PartsPipeline&) = delete;
    // Stops the second thread; what it had not taken yet is dropped.
    ~PartsPipeline();

    // Where the next object of the object list is built: the object is the
    // value that begins at the tree's node count when it begins.
    JsonTree& objectTree();

    void member(std::string_view name, JsonTree value);
    void objectListBegins();
    // The object of the object list that begins at node `root` of the
    // object tree and holds `members` members in all.
    void object(std::size_t index, std::size_t root, std::size_t members);
    void problem(std::string path, std::string what);

    // Waits until every part handed on has been taken; rethrows what the
    // second thread threw.
    void finish();

  private:
    struct Part {
        enum class Kind { Member, ObjectListBegins, Object, Problem, CountedProblems };
        Kind kind = Kind::Member;
        std::string name;         // a member's name; a problem's path
        std::string what;         // a problem's line
        std::size_t index = 0;    // an object's; how many problems were counted
        std::size_t root = 0;     // an object's first node in the batch's tree
        std::size_t members = 0;  // how many members the object holds, nested ones included
        JsonTree member;
    };
    // Parts taken together, the objects among them in one tree that is
    // cleared once they are taken.
    struct Batch {
        std::vector<Part> parts;
        JsonTree objects;
        std::size_t objectCount = 0;
    };

    Batch& filling();
    void handOnIfFull();
    void handOn();
    void take(Batch& batch);
    void takeObject(const Part& part, const JsonTree& objects);
    void work();

    DocumentParts& parts_;
    DocumentProblems& problems_;
    DuplicateMembers duplicates_;
    std::vector<Batch> batches_;
    std::size_t filling_ = 0;  // the batch being filled
    std::size_t problemsHandedOn_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::size_t> full_;  // handed on, in order
    std::vector<std::size_t> free_;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::thread worker_;
};

}  // namespace dbmaint
