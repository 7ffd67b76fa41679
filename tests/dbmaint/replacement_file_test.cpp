// Output files replace their targets only once written completely.
#include "replacement_file.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>
#include <vector>

#include "failing_file_system.h"
#include "file_names.h"
#include "file_platform.h"
#include "sds_fixture.h"
#include "test_support.h"

namespace dbmaint {
namespace {

using sds::ReplacementFile;

namespace fs = std::filesystem;
using testing_support::TempDir;

// Stages the whole output and moves it into place, as every mode does.
template <typename Output>
sds::FileStatus stageAndCommit(ReplacementFile& file, const Output& output) {
    sds::FileStatus staged = file.stage(output);
    return staged.ok() ? file.commit() : staged;
}

std::size_t entries(const TempDir& dir) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()));
}

TEST(ReplacementFile, CommitReplacesTheTargetWhole) {
    TempDir dir;
    fixture::writeFile(dir.file("out"), {'o', 'l', 'd', '!', '!'});
    sds::SystemFileSystem files("dbmaint");
    ReplacementFile file(files);
    ASSERT_TRUE(file.open(dir.file("out"), ReplacementFile::Mode::Binary));
    EXPECT_EQ(fixture::readFile(dir.file("out")), (fixture::Bytes{'o', 'l', 'd', '!', '!'}));
    const fixture::Bytes fresh{1, 2, 3};
    EXPECT_EQ(stageAndCommit(file, fresh).reason(), "");
    EXPECT_EQ(fixture::readFile(dir.file("out")), fresh);
    EXPECT_EQ(entries(dir), 1u);
}

TEST(ReplacementFile, AnUncommittedFileLeavesTheTargetAsItWas) {
    TempDir dir;
    fixture::writeFile(dir.file("out"), {'o', 'l', 'd'});
    {
        sds::SystemFileSystem files("dbmaint");
        ReplacementFile file(files);
        ASSERT_TRUE(file.open(dir.file("out"), ReplacementFile::Mode::Binary));
    }
    EXPECT_EQ(fixture::readFile(dir.file("out")), (fixture::Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(entries(dir), 1u);
}

TEST(ReplacementFile, AnyNameTheFolderTakesCanBeATarget) {
    TempDir dir;
    const std::string longName(250, 'n');
    sds::SystemFileSystem files("dbmaint");
    ReplacementFile file(files);
    ASSERT_TRUE(file.open(dir.file(longName), ReplacementFile::Mode::Binary));
    EXPECT_EQ(stageAndCommit(file, fixture::Bytes{7}).reason(), "");
    EXPECT_EQ(fixture::readFile(dir.file(longName)), fixture::Bytes{7});
}

TEST(ReplacementFile, TheReplacedFileKeepsItsPermissions) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no POSIX permission bits (its read-only attribute is "
                    "covered by the read-only target tests)";
#endif
    TempDir dir;
    fixture::writeFile(dir.file("out"), {'o'});
    fs::permissions(dir.file("out"), fs::perms::owner_read | fs::perms::owner_write);
    sds::SystemFileSystem files("dbmaint");
    ReplacementFile file(files);
    ASSERT_TRUE(file.open(dir.file("out"), ReplacementFile::Mode::Binary));
    EXPECT_EQ(stageAndCommit(file, fixture::Bytes{1}).reason(), "");
    EXPECT_EQ(fs::status(dir.file("out")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(ReplacementFile, ALinkIsFollowedToTheFileItNames) {
    TempDir dir;
    fixture::writeFile(dir.file("real"), {'o', 'l', 'd'});
    std::error_code error;
    fs::create_symlink(dir.file("real"), dir.file("link"), error);
    if (error) GTEST_SKIP() << "this system cannot make symbolic links: " << error.message();
    sds::SystemFileSystem files("dbmaint");
    ReplacementFile file(files);
    ASSERT_TRUE(file.open(dir.file("link"), ReplacementFile::Mode::Binary));
    EXPECT_EQ(stageAndCommit(file, fixture::Bytes{'n', 'e', 'w'}).reason(), "");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.file("link"))));
    EXPECT_EQ(fixture::readFile(dir.file("real")), (fixture::Bytes{'n', 'e', 'w'}));
}

// A link whose file does not exist yet is written through as well: the file
// is made where the link points, and the link stays a link. A link that
// leads nowhere (into a missing folder, or round in a loop) is refused.
TEST(ReplacementFile, ADanglingLinkIsWrittenThroughOrRefused) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> links;  // link -> where it points
        const char* written;  // the file that gets the bytes; nullptr: refused
    };
    const std::vector<Case> cases = {
        {"to a new file", {{"link", "new"}}, "new"},
        {"by its absolute name", {{"link", "{}/new"}}, "new"},
        {"relative to its own folder", {{"sub/link", "../new"}}, "new"},
        {"through another link", {{"link", "middle"}, {"middle", "sub/new"}}, "sub/new"},
        {"into a missing folder", {{"link", "missing/new"}}, nullptr},
        {"round in a loop", {{"link", "other"}, {"other", "link"}}, nullptr},
    };
    for (const Case& c : cases) {
        TempDir dir;
        fs::create_directory(dir.file("sub"));
        std::error_code error;
        for (const auto& [link, target] : c.links) {
            std::string pointsTo = target;
            if (pointsTo.starts_with("{}")) pointsTo = dir.path().string() + pointsTo.substr(2);
            fs::create_symlink(pointsTo, dir.file(link), error);
            if (error)
                GTEST_SKIP() << "this system cannot make symbolic links: " << error.message();
        }
        const std::string target = dir.file(c.links.front().first);
        sds::SystemFileSystem files("dbmaint");
        ReplacementFile file(files);
        const bool opened = file.open(target, ReplacementFile::Mode::Binary);
        EXPECT_EQ(opened, c.written != nullptr) << c.name;
        if (opened) {
            EXPECT_EQ(stageAndCommit(file, fixture::Bytes{'n', 'e', 'w'}).reason(), "");
        }
        for (const auto& [link, pointsTo] : c.links) {
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.file(link))))
                << c.name << ": " << link;
        }
        if (c.written != nullptr) {
            EXPECT_EQ(fixture::readFile(dir.file(c.written)), (fixture::Bytes{'n', 'e', 'w'}))
                << c.name;
        }
    }
}

TEST(ReplacementFile, APipeIsWrittenNotReplaced) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no named pipes in the file system";
#else
    TempDir dir;
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] {
        std::ifstream in(fifo, std::ios::binary);
        received.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    });
    {
        sds::SystemFileSystem files("dbmaint");
        ReplacementFile file(files);
        ASSERT_TRUE(file.open(fifo, ReplacementFile::Mode::Text));
        EXPECT_EQ(stageAndCommit(file, std::string_view("report\n")).reason(), "");
    }
    reader.join();
    EXPECT_EQ(received, "report\n");
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
#endif
}

TEST(ReplacementFile, TargetsThatCannotBeWrittenAreRefused) {
    TempDir dir;
    fs::create_directory(dir.file("folder"));
    sds::SystemFileSystem files("dbmaint");
    ReplacementFile file(files);
    EXPECT_FALSE(file.open(dir.file("folder"), ReplacementFile::Mode::Binary));
    EXPECT_FALSE(file.open(dir.file("no-such-folder/out"), ReplacementFile::Mode::Binary));
    EXPECT_FALSE(file.open("", ReplacementFile::Mode::Binary));
    EXPECT_EQ(entries(dir), 1u);
}

TEST(ReplacementFile, AFailedCommitSaysWhyAndLeavesNoTemporaryFile) {
    TempDir dir;
    sds::SystemFileSystem files("dbmaint");
    ReplacementFile file(files);
    ASSERT_TRUE(file.open(dir.file("out"), ReplacementFile::Mode::Binary));
    // The target turns into a non-empty folder before the commit.
    fs::create_directories(dir.file("out/inside"));
    EXPECT_FALSE(stageAndCommit(file, fixture::Bytes{1}).ok());
    EXPECT_TRUE(fs::is_directory(dir.file("out")));
    EXPECT_EQ(entries(dir), 1u);
}

// A database is produced in pieces of a few hundred bytes: they reach the file
// in order and whole, in writes of about a megabyte, not one call each.
TEST(ReplacementFile, SmallPiecesAreGatheredIntoLargeWrites) {
    // Sizes that straddle the gathering boundary, one piece larger than it, and
    // one larger than the step after which the disk is set to work.
    const std::vector<std::size_t> sizes{1, 100,      4095, 70000,          1048575,
                                         2, 2u << 20, 300,  (9u << 20) + 7, 1};
    fixture::Bytes expected;
    std::vector<fixture::Bytes> pieces;
    for (int round = 0; round < 3; ++round) {
        for (const std::size_t size : sizes) {
            fixture::Bytes piece(size);
            for (std::size_t i = 0; i < size; ++i)
                piece[i] = static_cast<std::uint8_t>(expected.size() + i);
            expected.insert(expected.end(), piece.begin(), piece.end());
            pieces.push_back(std::move(piece));
        }
    }
    TempDir dir;
    testing_support::FailingFileSystem files(0);  // fails nothing; counts the calls
    ReplacementFile file(files);
    ASSERT_TRUE(file.open(dir.file("out"), ReplacementFile::Mode::Binary));
    ASSERT_EQ(file.stage([&](const ReplacementFile::ByteEmitter& emit) {
                      for (const fixture::Bytes& piece : pieces) emit(piece);
                  })
                  .reason(),
              "");
    ASSERT_EQ(file.commit().reason(), "");
    EXPECT_EQ(fixture::readFile(dir.file("out")), expected);
    // About one call per MiB (a 4 KiB stream buffer would make thousands), and
    // the opening, flushing and closing.
    EXPECT_LE(files.calls(), expected.size() / (1u << 20) + 4)
        << "for " << pieces.size() << " pieces of " << expected.size() << " bytes";
}

// A temporary file left by a killed run says what it stood in for and who
// made it; a long target name is shortened, never inside a character.
TEST(TemporaryName, SaysWhatItWasFor) {
    struct Case {
        std::string target;
        int attempt;
        std::string expected;
    };
    const std::string longName(120, 'x');
    // 99 letters and a two-byte letter across the 100th byte: it goes whole.
    const std::string acrossTheCut = std::string(99, 'y') + "\xD0\x96" + "z";
    for (const Case& c : {
             Case{"out.sds", 0, "out.sds.dbmaint-1234.tmp"},
             Case{"out.sds", 2, "out.sds.dbmaint-1234-2.tmp"},
             Case{"", 0, ".dbmaint-1234.tmp"},
             Case{longName, 0, std::string(100, 'x') + ".dbmaint-1234.tmp"},
             Case{acrossTheCut, 0, std::string(99, 'y') + ".dbmaint-1234.tmp"},
         }) {
        EXPECT_EQ(sds::platform::temporaryNameFor(c.target, "dbmaint", 1234, c.attempt),
                  c.expected);
    }
}

// An interrupted run removes its staged files while they are still open
// (Windows allows that only to files opened for it).
TEST(StagedFile, CanBeRemovedWhileItIsOpen) {
    TempDir dir;
    fixture::writeFile(dir.file("out"), {'o', 'l', 'd'});
    sds::SystemFileSystem files("dbmaint");

    std::FILE* created = nullptr;
    std::string createdPath;
    ASSERT_TRUE(files.createBeside(dir.file("out"), false, created, createdPath).ok());
    EXPECT_TRUE(sds::platform::removeFile(createdPath));
    EXPECT_TRUE(files.close(created).ok());

    std::FILE* updated = nullptr;
    ASSERT_TRUE(files.openForUpdate(dir.file("out"), updated).ok());
    EXPECT_TRUE(sds::platform::removeFile(dir.file("out")));
    EXPECT_TRUE(files.close(updated).ok());
    EXPECT_EQ(entries(dir), 0u);
}

}  // namespace
}  // namespace dbmaint
