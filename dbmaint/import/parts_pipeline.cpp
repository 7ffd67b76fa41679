#include "parts_pipeline.h"

#include <system_error>
#include <utility>

#include "interruption.h"

namespace dbmaint {

namespace {

// Batches in all: one being filled, one being taken, one waiting between.
constexpr std::size_t kBatches = 3;
// Counts objects alone; members and problems travel with the batch they fall in. 130 objects make
// two batches of 64, and finish() hands on the last 2.
constexpr std::size_t kObjectsPerBatch = 64;

}  // namespace

PartsPipeline::PartsPipeline(DocumentParts& parts, DocumentProblems& problems)
    : parts_(parts), problems_(problems), duplicates_(problems), batches_(kBatches) {
    for (std::size_t i = 1; i < kBatches; ++i) free_.push_back(i);
    try {
        worker_ = std::thread([this] {
            sds::interruption::leaveToMainThread();
            work();
        });
    } catch (const std::system_error&) {
        // Without a second thread every part is taken as it comes.
    }
}

PartsPipeline::~PartsPipeline() {
    if (!worker_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        // Emptying full_ together with setting stopping_ makes the worker return after the batch
        // it may be taking; the join then keeps the members alive until it has.
        full_.clear();
    }
    changed_.notify_all();
    worker_.join();
}

PartsPipeline::Batch& PartsPipeline::filling() {
    return batches_[filling_];
}

JsonTree& PartsPipeline::objectTree() {
    return filling().objects;
}

void PartsPipeline::member(std::string_view name, JsonTree value) {
    filling().parts.push_back(
        {Part::Kind::Member, std::string(name), {}, 0, 0, 0, std::move(value)});
    handOnIfFull();
}

void PartsPipeline::objectListBegins() {
    filling().parts.push_back({Part::Kind::ObjectListBegins, {}, {}, 0, 0, 0, {}});
}

void PartsPipeline::object(std::size_t index, std::size_t root, std::size_t members) {
    filling().parts.push_back({Part::Kind::Object, {}, {}, index, root, members, {}});
    ++filling().objectCount;
    handOnIfFull();
}

void PartsPipeline::problem(std::string path, std::string what) {
    // Past the lines shown, a problem is only counted, so that a document
    // of endless problems takes no memory for them.
    if (problemsHandedOn_ >= DocumentProblems::kShown) {
        std::vector<Part>& parts = filling().parts;
        if (parts.empty() || parts.back().kind != Part::Kind::CountedProblems) {
            parts.push_back({Part::Kind::CountedProblems, {}, {}, 0, 0, 0, {}});
        }
        ++parts.back().index;
        return;
    }
    ++problemsHandedOn_;
    filling().parts.push_back({Part::Kind::Problem, std::move(path), std::move(what), 0, 0, 0, {}});
}

void PartsPipeline::handOnIfFull() {
    if (filling().objectCount >= kObjectsPerBatch) handOn();
}

// Hands the batch being filled on and takes a free one to fill.
void PartsPipeline::handOn() {
    if (!worker_.joinable()) {
        // Without a worker the same batch is emptied on the spot and filled again. A failure is
        // still kept for finish() to rethrow.
        take(filling());
        return;
    }
    std::unique_lock lock(mutex_);
    full_.push_back(filling_);
    changed_.notify_all();
    // Blocks while the other two batches are waiting or being taken, which bounds the memory held
    // when the parser outruns the worker.
    changed_.wait(lock, [this] { return !free_.empty(); });
    filling_ = free_.back();
    free_.pop_back();
}

void PartsPipeline::finish() {
    if (!filling().parts.empty()) handOn();
    if (worker_.joinable()) {
        {
            std::unique_lock lock(mutex_);
            // Two free batches besides the one being filled mean that nothing is queued and
            // nothing is being taken.
            changed_.wait(lock, [this] { return free_.size() == kBatches - 1; });
            stopping_ = true;
        }
        changed_.notify_all();
        worker_.join();
    }
    // Read without the lock, since the worker has been joined by now.
    if (failure_) std::rethrow_exception(failure_);
}

// Gives every part of the batch to the parts or the problems, then lets the
// batch's memory go.
void PartsPipeline::take(Batch& batch) {
    if (!failure_) {
        try {
            for (Part& part : batch.parts) {
                switch (part.kind) {
                    case Part::Kind::Member:
                        duplicates_.inMember(part.name, part.member.at(0));
                        parts_.member(part.name, std::move(part.member));
                        break;
                    case Part::Kind::ObjectListBegins:
                        parts_.objectListBegins();
                        break;
                    case Part::Kind::Object:
                        takeObject(part, batch.objects);
                        break;
                    case Part::Kind::Problem:
                        problems_.add(part.name, part.what);
                        break;
                    case Part::Kind::CountedProblems:
                        for (std::size_t i = 0; i < part.index; ++i) problems_.countOne();
                        break;
                }
            }
        } catch (...) {
            failure_ = std::current_exception();
        }
    }
    batch.parts.clear();
    batch.objects.clear();
    batch.objectCount = 0;
}

// An object is read first as though no member were given twice. A member
// given twice leaves one of its values unread, so only an object with a
// member left unread is read again, once its members given twice are named
// and their earlier values marked as replaced.
void PartsPipeline::takeObject(const Part& part, const JsonTree& objects) {
    const JsonValue object = objects.at(part.root);
    const std::size_t readBefore = objects.membersRead();
    const DocumentProblems::Mark before = problems_.mark();
    parts_.object(part.index, object);
    if (objects.membersRead() - readBefore != part.members) {
        problems_.rollBack(before);
        objects.forgetReads(object);
        duplicates_.inObject(part.index, object);
        parts_.object(part.index, object);
    }
    parts_.keepObject();
}

void PartsPipeline::work() {
    for (;;) {
        std::size_t next = 0;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !full_.empty(); });
            // Stopping takes effect once full_ is empty, so batches queued earlier are still
            // taken.
            if (full_.empty()) return;
            next = full_.front();
            full_.pop_front();
        }
        // Runs without the lock: the index is in neither list now, so the caller cannot reach this
        // batch.
        take(batches_[next]);
        {
            const std::lock_guard lock(mutex_);
            free_.push_back(next);
        }
        changed_.notify_all();
    }
}

}  // namespace dbmaint
