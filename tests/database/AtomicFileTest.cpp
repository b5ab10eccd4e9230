// Writing a whole file through a temporary: links, permissions, left-over temporaries and
// failures. Each case works in a folder of its own.

#include "AtomicFile.h"

#include "geometry/BinaryFile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::vector<std::uint8_t> OldBytes = {1, 2, 3};
const std::vector<std::uint8_t> NewBytes = {4, 5, 6, 7};

std::vector<std::uint8_t> Contents(const fs::path& path)
{
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
    return bytes;
}

void Create(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The temporaries left in a folder and below.
std::vector<std::string> Temporaries(const fs::path& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().string().ends_with(".tmp~"))
            found.push_back(entry.path().filename().string());
    }
    return found;
}

TEST(AtomicFile, ReplacesOnlyOnSuccess)
{
    // A folder of this run alone, so that test programs running side by side do not meet.
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvel_atomic_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    const auto path = folder / "data.bin";
    const std::vector<std::uint8_t> first = {1, 2, 3};
    ASSERT_TRUE(WriteFileAtomically(path, first));
    std::vector<std::uint8_t> read;
    ASSERT_TRUE(ReadWholeFile(path, read));
    EXPECT_EQ(read, first);

    // A target that cannot be written (a folder in the way of the temporary file).
    std::filesystem::create_directories(folder / "data.bin.tmp~");
    EXPECT_FALSE(WriteFileAtomically(path, std::vector<std::uint8_t>{9}));
    ASSERT_TRUE(ReadWholeFile(path, read));
    EXPECT_EQ(read, first);
    EXPECT_FALSE(ReadWholeFile(folder / "missing.bin", read));
    std::filesystem::remove_all(folder);
}

// A link is followed to the file it names; that file gets the bytes and the link stays as it was.
TEST(AtomicFile, WritesTheFileALinkNames)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, const char*>> links; // link, what it points to
        const char* existing; // the file the links end at, when it exists before
        const char* written;  // the file that holds the new bytes after
    };
    const Case cases[] = {
        {"a link in the same folder", {{"link.tvd", "target.tvd"}}, "target.tvd", "target.tvd"},
        {"a link into a sub folder", {{"link.tvd", "sub/target.tvd"}}, "sub/target.tvd", "sub/target.tvd"},
        {"a link from a sub folder", {{"sub/link.tvd", "../target.tvd"}}, "target.tvd", "target.tvd"},
        {"a link to a link", {{"link.tvd", "middle.tvd"}, {"middle.tvd", "target.tvd"}}, "target.tvd", "target.tvd"},
        {"a link to a file not yet there", {{"link.tvd", "new.tvd"}}, nullptr, "new.tvd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const fs::path folder = dir.path().toStdString();
        fs::create_directory(folder / "sub");
        if (c.existing)
            Create(folder / c.existing, OldBytes);
        for (const auto& [link, to] : c.links)
            fs::create_symlink(to, folder / link);

        EXPECT_TRUE(WriteFileAtomically(folder / c.links.front().first, NewBytes));
        EXPECT_EQ(Contents(folder / c.written), NewBytes);
        for (const auto& [link, to] : c.links) {
            EXPECT_TRUE(fs::is_symlink(folder / link)) << link;
            EXPECT_EQ(fs::read_symlink(folder / link), fs::path(to)) << link;
        }
        EXPECT_TRUE(Temporaries(folder).empty());
    }
}

TEST(AtomicFile, ReplacedFileKeepsItsPermissions)
{
    for (const fs::perms perms : {fs::perms(0640), fs::perms(0600), fs::perms(0644), fs::perms(0664)}) {
        SCOPED_TRACE(static_cast<int>(perms));
        QTemporaryDir dir;
        const fs::path path = fs::path(dir.path().toStdString()) / "p.tvd";
        Create(path, OldBytes);
        fs::permissions(path, perms);
        ASSERT_TRUE(WriteFileAtomically(path, NewBytes));
        EXPECT_EQ(fs::status(path).permissions(), perms);
        EXPECT_EQ(Contents(path), NewBytes);
    }

    // A new file gets what any new file gets.
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    Create(folder / "plain", OldBytes);
    ASSERT_TRUE(WriteFileAtomically(folder / "new.tvd", NewBytes));
    EXPECT_EQ(fs::status(folder / "new.tvd").permissions(), fs::status(folder / "plain").permissions());
}

TEST(AtomicFile, TemporaryLeftByAKilledWriteIsReplaced)
{
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    Create(folder / "p.tvd", OldBytes);
    Create(folder / "p.tvd.tmp~", std::vector<std::uint8_t>(100, 0xee));
    fs::permissions(folder / "p.tvd.tmp~", fs::perms::owner_read);
    ASSERT_TRUE(WriteFileAtomically(folder / "p.tvd", NewBytes));
    EXPECT_EQ(Contents(folder / "p.tvd"), NewBytes);
    EXPECT_TRUE(Temporaries(folder).empty());
}

TEST(AtomicFile, LinksWithoutEndAreRefused)
{
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    fs::create_symlink("b.tvd", folder / "a.tvd");
    fs::create_symlink("a.tvd", folder / "b.tvd");
    EXPECT_FALSE(WriteFileAtomically(folder / "a.tvd", NewBytes));
    EXPECT_TRUE(fs::is_symlink(folder / "a.tvd"));
    EXPECT_TRUE(Temporaries(folder).empty());
}

} // namespace
