#include "ordered_pieces.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "interruption.h"

namespace dbmaint {

namespace {

// Two workers keep both cores of a small machine busy while the calling
// thread writes; a few pieces in hand let a slow one be waited for.
constexpr std::size_t kWorkers = 2;
constexpr std::size_t kInHand = 4;

class PieceRing {
  public:
    PieceRing(std::size_t count, const std::function<void(std::size_t, TextBuilder&)>& produce)
        : count_(count), produce_(produce) {}

    // A worker: takes the next piece while there is room for it.
    void work() {
        for (;;) {
            std::size_t piece = 0;
            {
                std::unique_lock lock(mutex_);
                roomOrEnd_.wait(lock, [&] {
                    return stopped_ || next_ == count_ || next_ < written_ + kInHand;
                });
                if (stopped_ || next_ == count_) return;
                piece = next_++;
            }
            TextBuilder& text = texts_[piece % kInHand];
            text.clear();
            try {
                produce_(piece, text);
            } catch (...) {
                stop(std::current_exception());
                return;
            }
            {
                const std::lock_guard lock(mutex_);
                ready_[piece % kInHand] = true;
            }
            pieceReady_.notify_all();
        }
    }

    // The calling thread: each piece in order, once it is ready.
    void writeInOrder(const std::function<void(std::string_view)>& write) {
        for (std::size_t piece = 0; piece < count_; ++piece) {
            const std::size_t at = piece % kInHand;
            {
                std::unique_lock lock(mutex_);
                pieceReady_.wait(lock, [&] { return stopped_ || ready_[at]; });
                if (stopped_) return;
            }
            write(texts_[at].view());
            {
                const std::lock_guard lock(mutex_);
                ready_[at] = false;
                written_ = piece + 1;
            }
            roomOrEnd_.notify_all();
        }
    }

    // Ends the work early; the first failure is the one kept.
    void stop(std::exception_ptr failure) {
        {
            const std::lock_guard lock(mutex_);
            if (!failure_) failure_ = std::move(failure);
            stopped_ = true;
        }
        roomOrEnd_.notify_all();
        pieceReady_.notify_all();
    }

    std::exception_ptr failure() const { return failure_; }

  private:
    const std::size_t count_;
    const std::function<void(std::size_t, TextBuilder&)>& produce_;
    std::array<TextBuilder, kInHand> texts_;
    std::array<bool, kInHand> ready_{};
    std::mutex mutex_;
    std::condition_variable roomOrEnd_;
    std::condition_variable pieceReady_;
    std::size_t next_ = 0;     // the next piece a worker takes
    std::size_t written_ = 0;  // the pieces written so far
    bool stopped_ = false;
    std::exception_ptr failure_;
};

}  // namespace

void writePiecesInOrder(std::size_t count,
                        const std::function<void(std::size_t, TextBuilder&)>& produce,
                        const std::function<void(std::string_view)>& write) {
    PieceRing ring(count, produce);
    std::vector<std::jthread> workers;
    // Joined before the ring goes, however writing ends.
    struct Stopper {
        PieceRing& ring;
        std::vector<std::jthread>& workers;
        ~Stopper() {
            ring.stop(nullptr);
            workers.clear();
        }
    } stopper{ring, workers};
    // A single piece is put together where it is written.
    const std::size_t workerCount = count < 2 ? 0 : std::min(kWorkers, count);
    try {
        for (std::size_t i = 0; i < workerCount; ++i) {
            workers.emplace_back([&ring] {
                sds::interruption::leaveToMainThread();
                ring.work();
            });
        }
    } catch (const std::system_error&) {
        // Fewer workers do the same work; without any, this thread does it.
    }
    if (workers.empty()) {
        TextBuilder text;
        for (std::size_t piece = 0; piece < count; ++piece) {
            text.clear();
            produce(piece, text);
            write(text.view());
        }
        return;
    }
    try {
        ring.writeInOrder(write);
    } catch (...) {
        ring.stop(std::current_exception());
    }
    ring.stop(nullptr);
    workers.clear();
    if (ring.failure()) std::rethrow_exception(ring.failure());
}

}  // namespace dbmaint
