#include "replacement_file.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "file_names.h"
#include "file_platform.h"

namespace sds {

namespace {

constexpr std::size_t kWritebackStep = std::size_t{8} << 20;

std::span<const std::uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Gathers the small pieces a file is produced in (a record of a few hundred
// bytes, a run of them) into writes of about a megabyte: a call to the system
// for each piece costs more than copying it, and the stream below buffers
// only a few kilobytes. Larger pieces are written as they come.
class GatheredWrites {
  public:
    static constexpr std::size_t kGathered = std::size_t{1} << 20;

    GatheredWrites(FileSystem& files, std::FILE* file) : files_(files), file_(file) {}

    FileStatus add(std::span<const std::uint8_t> bytes) {
        if (bytes.size() > kGathered - held_.size()) {
            if (FileStatus written = writeHeld(); !written.ok()) return written;
        }
        if (bytes.size() >= kGathered) return files_.write(file_, bytes);
        if (held_.capacity() == 0) held_.reserve(kGathered);
        held_.insert(held_.end(), bytes.begin(), bytes.end());
        return {};
    }
    FileStatus writeHeld() {
        if (held_.empty()) return {};
        FileStatus written = files_.write(file_, held_);
        held_.clear();
        return written;
    }

  private:
    FileSystem& files_;
    std::FILE* file_;
    std::vector<std::uint8_t> held_;
};

}  // namespace

ReplacementFile::~ReplacementFile() {
    discard();
}

bool ReplacementFile::open(const std::string& target, Mode mode, Devices devices) {
    discard();
    if (target.empty()) return false;
    const std::string path = platform::followLinks(target);
    // Still a link: a loop of links, which names no file to write.
    if (platform::isSymbolicLink(path) || platform::isDirectory(path)) return false;
    const bool text = mode == Mode::Text;
    if (platform::isSpecialFile(path)) {
        if (devices == Devices::Refuse) return false;
        direct_ = platform::openFile(path, text ? "w" : "wb");
        if (direct_ == nullptr) return false;
    } else {
        if (platform::isReadOnly(path)) return false;
        std::string probe;
        std::FILE* file = nullptr;
        if (!files_.createBeside(path, text, file, probe).ok()) return false;
        const bool closed = files_.close(file).ok();
        files_.remove(probe);
        if (!closed) return false;
    }
    target_ = target;
    path_ = path;
    mode_ = mode;
    return true;
}

FileStatus ReplacementFile::stage(const std::function<void(const ByteEmitter&)>& produce) {
    if (!isOpen()) return FileStatus::failure("the file was not opened");
    if (direct_ != nullptr) return stageDirect(produce);
    if (!staged_.empty()) files_.remove(staged_);
    std::FILE* file = nullptr;
    if (FileStatus created = files_.createBeside(path_, mode_ == Mode::Text, file, staged_);
        !created.ok()) {
        staged_.clear();
        return created;
    }
    // Closed however producing ends; a staged file that is not complete is
    // removed by discard().
    struct Closer {
        FileSystem& files;
        std::FILE*& file;
        ~Closer() {
            if (file != nullptr) (void)files.close(file);
        }
    } closer{files_, file};
    FileStatus status;
    GatheredWrites writes(files_, file);
    std::size_t sinceWriteback = 0;
    produce([&](std::span<const std::uint8_t> bytes) {
        // The disk works on the first bytes while the rest is written, also
        // within one large piece.
        while (status.ok() && !bytes.empty()) {
            const std::size_t step = std::min(bytes.size(), kWritebackStep - sinceWriteback);
            status = writes.add(bytes.first(step));
            bytes = bytes.subspan(step);
            sinceWriteback += step;
            if (status.ok() && sinceWriteback == kWritebackStep) {
                status = writes.writeHeld();
                if (status.ok()) platform::startWriteback(file);
                sinceWriteback = 0;
            }
        }
    });
    if (status.ok()) status = writes.writeHeld();
    if (status.ok()) status = files_.flushToDisk(file);
    FileStatus closing = files_.close(file);
    file = nullptr;
    if (status.ok()) status = std::move(closing);
    if (!status.ok()) {
        files_.remove(staged_);
        staged_.clear();
    }
    return status;
}

// A device or a pipe is written as it is: there is nothing to replace.
FileStatus ReplacementFile::stageDirect(const std::function<void(const ByteEmitter&)>& produce) {
    FileStatus status;
    produce([&](std::span<const std::uint8_t> bytes) {
        if (!status.ok() || bytes.empty()) return;
        if (std::fwrite(bytes.data(), 1, bytes.size(), direct_) != bytes.size()) {
            status = FileStatus::failure(platform::lastErrorText());
        }
    });
    if (status.ok() && std::fflush(direct_) != 0) {
        status = FileStatus::failure(platform::lastErrorText());
    }
    return status;
}

namespace {

// A stream buffer that hands its text on in pieces of about a megabyte.
class EmittingBuffer : public std::streambuf {
  public:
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
        drain();
        if (!traits_type::eq_int_type(c, traits_type::eof())) sputc(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    int sync() override {
        drain();
        return 0;
    }
    // A piece as large as the buffer goes on as it is, without a copy.
    std::streamsize xsputn(const char_type* text, std::streamsize count) override {
        if (count < static_cast<std::streamsize>(buffer_.size())) {
            return std::streambuf::xsputn(text, count);
        }
        drain();
        emit_({reinterpret_cast<const std::uint8_t*>(text), static_cast<std::size_t>(count)});
        return count;
    }

  private:
    static constexpr std::size_t kPiece = std::size_t{1} << 20;
    const ReplacementFile::ByteEmitter& emit_;
    std::string buffer_;
};

}  // namespace

FileStatus ReplacementFile::stageText(const std::function<void(std::ostream&)>& produce) {
    return stage([&](const ByteEmitter& emit) {
        EmittingBuffer buffer(emit);
        std::ostream out(&buffer);
        produce(out);
        buffer.drain();
    });
}

FileStatus ReplacementFile::stage(std::span<const std::uint8_t> bytes) {
    return stage([bytes](const ByteEmitter& emit) { emit(bytes); });
}

FileStatus ReplacementFile::stage(std::string_view text) {
    return stage(asBytes(text));
}

FileStatus ReplacementFile::commit() {
    if (direct_ != nullptr) {
        const bool closed = std::fclose(direct_) == 0;
        direct_ = nullptr;
        return closed ? FileStatus() : FileStatus::failure(platform::lastErrorText());
    }
    if (staged_.empty()) return FileStatus::failure("nothing was written");
    FileStatus moved = moveIntoPlace(files_, staged_, path_);
    staged_.clear();
    return moved;
}

void ReplacementFile::discard() {
    if (direct_ != nullptr) std::fclose(direct_);
    direct_ = nullptr;
    if (!staged_.empty()) files_.remove(staged_);
    staged_.clear();
    target_.clear();
    path_.clear();
}

}  // namespace sds
