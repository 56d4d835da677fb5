// Hit lists: one path per line, empty lines skipped, regular files only.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "signal/HitList.h"

namespace {

namespace fs = std::filesystem;
using kx::HitListRead;

// Each test gets its own folder under the test framework's temporary folder. The process id in the
// name keeps test processes running at the same time apart. TearDown removes the folder with
// everything the test wrote into it.
class HitList : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::path(::testing::TempDir()) / ("kx_hitlist_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Write replaces any earlier file of the same name, so a loop can reuse one list file. Binary
    // mode writes the text byte for byte, so the \r\n and byte-order-mark cases reach the reader
    // as written. It returns the full path to pass on.
    std::string Write(const std::string &name, const std::string &text)
    {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    fs::path dir_;
};

TEST_F(HitList, LinesAndRefusals)
{
    // Each case gives its expected lines, result and the leading part of the error text. An empty
    // error field means the error must stay empty.
    struct Case {
        const char *name;
        std::string text;
        std::vector<std::string> lines;
        HitListRead result;
        std::string error; // the start of the error text
    };
    const std::vector<Case> cases = {
        {"lf", "a.uds\nb.uds\n", {"a.uds", "b.uds"}, HitListRead::kRead, ""},
        {"crlf and no last line end", "a.uds\r\nb.uds", {"a.uds", "b.uds"}, HitListRead::kRead, ""},
        {"empty and blank lines skipped", "\n\na.uds\n\r\n   \n\t\r\n", {"a.uds"}, HitListRead::kRead, ""},
        {"blanks trimmed", "  a.uds \t\r\n\tsub/b c.uds  \n", {"a.uds", "sub/b c.uds"}, HitListRead::kRead, ""},
        {"byte-order mark dropped", "\xEF\xBB\xBFsub/a.uds\r\nb.uds\n", {"sub/a.uds", "b.uds"}, HitListRead::kRead, ""},
        {"byte-order mark then blanks", "\xEF\xBB\xBF  a.uds \n", {"a.uds"}, HitListRead::kRead, ""},
        {"a mark on a later line is part of its name",
         "a.uds\n\xEF\xBB\xBF" "b.uds\n",
         {"a.uds", "\xEF\xBB\xBF" "b.uds"},
         HitListRead::kRead,
         ""},
        {"empty file", "", {}, HitListRead::kRead, ""},
        {"line too long keeps the lines before",
         "a.uds\n" + std::string(40, 'x') + "\nb.uds\n",
         {"a.uds"},
         HitListRead::kRefused,
         "Line 2 of "},
    };
    for (const Case &c : cases) {
        const std::string path = Write("list.hit", c.text);
        // The vector starts with "kept" to show that ReadHitList appends to what the caller passed
        // instead of clearing it. On the refused case it still appends the lines read before the
        // bad one.
        std::vector<std::string> lines{"kept"};
        std::string error;
        // A 32-character limit makes the 40-character line too long while every other line fits.
        EXPECT_EQ(kx::ReadHitList(path, lines, error, 32), c.result) << c.name;
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(lines, expected) << c.name;
        // rfind(prefix, 0) == 0 checks that the error starts with the prefix. An empty prefix
        // always matches, so the following check covers those cases.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;
        if (c.error.empty())
            EXPECT_TRUE(error.empty()) << c.name;
        else
            EXPECT_NE(error.find("longer than 32 characters"), std::string::npos) << c.name;
    }
}

TEST_F(HitList, FilesThatAreNotRead)
{
    std::vector<std::string> lines;
    std::string error;
    // A missing file and a folder both give kNotOpened and leave no error text. Both calls use the
    // default line limit.
    EXPECT_EQ(kx::ReadHitList((dir_ / "missing.hit").string(), lines, error), HitListRead::kNotOpened);
    EXPECT_EQ(kx::ReadHitList(dir_.string(), lines, error), HitListRead::kNotOpened);
    EXPECT_TRUE(error.empty());
    const std::string fifo = (dir_ / "pipe").string();
    // The named pipe opens as a path but is not a regular file, so the reader must refuse it with
    // the NotRegularText message and add no lines.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(kx::ReadHitList(fifo, lines, error), HitListRead::kRefused);
    EXPECT_EQ(error, kx::CTextLineReader::NotRegularText(fifo));
    EXPECT_TRUE(lines.empty());
}

} // namespace

TEST_F(HitList, RelativeNamesAreLookedUpBesideTheListFirst)
{
    const std::string list = Write("series.hit", "a.uds\n");
    Write("a.uds", "x");
    fs::create_directories(dir_ / "sub");
    Write("sub/b.uds", "x");
    const std::string beside = (dir_ / "a.uds").string();
    struct Case {
        std::string line, expected;
    };
    // "./sub/../a.uds" is expected to resolve to the same path as "a.uds", so the result is
    // normalised. A name found nowhere, or one that names a folder, still comes back joined to the
    // list's folder. Absolute names are returned unchanged.
    const Case cases[] = {
        {"a.uds", beside},
        {"./sub/../a.uds", beside},
        {"sub/b.uds", (dir_ / "sub" / "b.uds").string()},
        // Found nowhere: named beside the list, where it was looked for.
        {"missing.uds", (dir_ / "missing.uds").string()},
        {"sub", (dir_ / "sub").string()}, // a folder is no file
        {beside, beside},               // absolute names as written
        {"/elsewhere/a.uds", "/elsewhere/a.uds"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kx::ResolveHitListLine(list, c.line), c.expected) << c.line;

    // A name that is not beside the list but in the working folder stays as written.
    fs::create_directories(dir_ / "work");
    Write("work/here.uds", "x");
    const fs::path old = fs::current_path();
    // The working folder is restored before any check runs, so later tests do not start inside a
    // folder that TearDown deletes.
    fs::current_path(dir_ / "work");
    const std::string here = kx::ResolveHitListLine(list, "here.uds");
    const std::string a = kx::ResolveHitListLine(list, "a.uds");
    fs::current_path(old);
    // here.uds is not beside the list but exists in the working folder, so it keeps its relative
    // form. a.uds is still found beside the list.
    EXPECT_EQ(here, "here.uds");
    EXPECT_EQ(a, beside);
}
