/*
 * Prepares new content in a temporary file beside the target and moves it into place at commit; a
 * special file is written directly instead. The calls go open, stage, commit, and every form of
 * stage ends in the one that takes a producer. Failures come back as text, with an empty string
 * for success, and discard drops whatever was not committed.
 */
#include "replacement_file.h"

#include <cstdio>

#include "platform.h"

namespace dbmaint {

namespace {

// 8 << 20 is 8,388,608 bytes.
constexpr std::size_t kWritebackStep = std::size_t{8} << 20;

std::span<const std::uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

ReplacementFile::~ReplacementFile() {
    discard();
}

bool ReplacementFile::open(const std::string& target, Mode mode) {
    discard();
    if (target.empty()) return false;
    // Resolved first, so that the replacement lands on the file a link leads to and the link
    // itself survives.
    const std::string path = platform::followLinks(target);
    if (platform::isDirectory(path)) return false;
    const bool text = mode == Mode::Text;
    if (platform::isSpecialFile(path)) {
        // Stays open until commit or discard. What is written here reaches the target at once and
        // cannot be taken back.
        direct_ = std::fopen(path.c_str(), text ? "w" : "wb");
        if (direct_ == nullptr) return false;
    } else {
        // Checked explicitly, since a rename can depend on the folder's permissions and succeed
        // over a read-only file.
        if (platform::isReadOnly(path)) return false;
        std::string probe;
        // A trial file, removed at once, shows before any content is produced whether one can be
        // created in this folder.
        std::FILE* file = platform::createTemporaryBeside(path, text, probe);
        if (file == nullptr) return false;
        std::fclose(file);
        std::remove(probe.c_str());
    }
    target_ = target;
    path_ = path;
    mode_ = mode;
    return true;
}

std::string ReplacementFile::stage(const std::function<void(const ByteEmitter&)>& produce) {
    if (!isOpen()) return "the file was not opened";
    std::string error;
    const auto writeTo = [&](std::FILE* file) {
        std::size_t sinceWriteback = 0;
        produce([&](std::span<const std::uint8_t> bytes) {
            // A failed write does not stop the producer: its later pieces are dropped and the
            // first reason is kept.
            if (!error.empty() || bytes.empty()) return;
            if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
                error = platform::lastErrorText();
                return;
            }
            // The disk works on the first bytes while the rest is produced.
            sinceWriteback += bytes.size();
            if (sinceWriteback >= kWritebackStep && file != direct_) {
                platform::startWriteback(file);
                sinceWriteback = 0;
            }
        });
    };
    if (direct_ != nullptr) {
        writeTo(direct_);
        // Brings errors in still buffered bytes to light now, not at commit.
        if (error.empty() && std::fflush(direct_) != 0) error = platform::lastErrorText();
        return error;
    }
    // Staging again replaces what was staged before; on the direct path above, it adds to what was
    // already written.
    if (!staged_.empty()) std::remove(staged_.c_str());
    std::FILE* file = platform::createTemporaryBeside(path_, mode_ == Mode::Text, staged_);
    if (file == nullptr) return platform::lastErrorText();
    // Closed however producing ends; a staged file that is not complete is
    // removed by discard().
    struct Closer {
        // A reference, so that setting file to null after the explicit close below keeps the
        // destructor from closing it twice.
        std::FILE*& file;
        ~Closer() {
            if (file != nullptr) std::fclose(file);
        }
    } closer{file};
    writeTo(file);
    // Done before the rename in commit, so that the new name does not come to stand for content
    // that has not reached the disk.
    if (error.empty()) error = platform::flushToDisk(file);
    // Closed even after an error; a failed close counts as a failed write, but does not hide an
    // earlier reason.
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    if (!closed && error.empty()) error = platform::lastErrorText();
    if (!error.empty()) {
        std::remove(staged_.c_str());
        // With no staged name left, commit refuses to replace the target.
        staged_.clear();
    }
    return error;
}

namespace {

// A stream buffer that hands its text on in pieces of about a megabyte.
class EmittingBuffer : public std::streambuf {
  public:
    // Keeps only a reference to the emitter, which must outlive the buffer.
    explicit EmittingBuffer(const ReplacementFile::ByteEmitter& emit) : emit_(emit) {
        buffer_.resize(kPiece);
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    void drain() {
        emit_({reinterpret_cast<const std::uint8_t*>(pbase()),
               static_cast<std::size_t>(pptr() - pbase())});
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }

  protected:
    int_type overflow(int_type c) override {
        // Empties the buffer first, so that sputc finds room and does not come back here.
        drain();
        if (!traits_type::eq_int_type(c, traits_type::eof())) sputc(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    int sync() override {
        drain();
        return 0;
    }

  private:
    static constexpr std::size_t kPiece = std::size_t{1} << 20;
    const ReplacementFile::ByteEmitter& emit_;
    std::string buffer_;
};

}  // namespace

std::string ReplacementFile::stageText(const std::function<void(std::ostream&)>& produce) {
    return stage([&](const ByteEmitter& emit) {
        EmittingBuffer buffer(emit);
        std::ostream out(&buffer);
        produce(out);
        // The buffer's destructor hands nothing on, so without this the last partial piece would
        // be lost.
        buffer.drain();
    });
}

std::string ReplacementFile::stage(std::span<const std::uint8_t> bytes) {
    return stage([bytes](const ByteEmitter& emit) { emit(bytes); });
}

std::string ReplacementFile::stage(std::string_view text) {
    return stage(asBytes(text));
}

std::string ReplacementFile::commit() {
    if (direct_ != nullptr) {
        const bool closed = std::fclose(direct_) == 0;
        direct_ = nullptr;
        return closed ? std::string() : platform::lastErrorText();
    }
    if (staged_.empty()) return "nothing was written";
    // Must come before the replacement, or the target would take on the temporary file's own
    // permissions.
    platform::copyPermissions(path_, staged_);
    std::string error = platform::replaceFile(staged_, path_);
    if (!error.empty()) std::remove(staged_.c_str());
    // Cleared on success too, since the name now belongs to no file of ours; a second commit
    // reports that nothing was written.
    staged_.clear();
    return error;
}

std::string ReplacementFile::replaceWith(std::span<const std::uint8_t> bytes) {
    std::string error = stage(bytes);
    return error.empty() ? commit() : error;
}

std::string ReplacementFile::replaceWith(std::string_view text) {
    return replaceWith(asBytes(text));
}

void ReplacementFile::discard() {
    // Closes without undoing: bytes a special file already took stay there.
    if (direct_ != nullptr) std::fclose(direct_);
    direct_ = nullptr;
    if (!staged_.empty()) std::remove(staged_.c_str());
    staged_.clear();
    target_.clear();
    path_.clear();
}

}  // namespace dbmaint
