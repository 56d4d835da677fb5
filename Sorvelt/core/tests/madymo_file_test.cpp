/*
 * Exercises kx::MadymoFile on text time-history files with this layout: two title lines, a line
 * with the parameter and channel counts, the parameter names, the channel names, then one block
 * per output time. Each block is a time line in milliseconds followed by one record per parameter,
 * with one value per channel. Each test writes its input into a private temporary directory
 * through the fixture, reads it, and checks the names, the times in seconds, the values in reading
 * order, the column and signal accessors, and the exact messages. The cases cover separator
 * variants, single precision, huge lines, cut or bad blocks, non-finite values and refused files.
 */
#include "Sorvelt/core/MadymoFile.h"

#include "signal/CNSignal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Two parameters, three channels, two output times (1.5 ms and 3 ms); the values
// are 0 .. 11 in reading order.
const char *const kHeader = "MADYMO time-history output\n"
                            "Sled run 17, occupant 1\n"
                            "2 3\n"
                            "Head acceleration\n"
                            "Chest acceleration\n"
                            "Resultant (G)\n"
                            "X (G)\n"
                            "Y (G)\n";

// Each block is a time line followed by two records, one per parameter, of three values each, one
// per channel; a third block would start with another time line.
const char *const kBlocks = "1.5\n"
                            "0 1 2\n"
                            "3 4 5\n"
                            "3.0\n"
                            "6 7 8\n"
                            "9 10 11\n";

// Returns the text with every occurrence of from replaced by to.
std::string Replace(std::string text, const std::string &from, const std::string &to)
{
    // The search resumes after the inserted text, so replacing "\n" by "\r\n" does not find again
    // the "\n" it has just inserted and loop forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Gives each test its own empty directory, helpers to write input files into it, and a shared
// check of the two-parameter, three-channel layout.
class MadymoFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The static counter is shared by all fixture instances, so each test in the process gets
        // a new number.
        static std::atomic<int> counter{0};
        // The process id and the counter make the directory name unique, both across the tests of
        // one run and across test processes running at the same time.
        m_dir = fs::path(::testing::TempDir()) /
                ("madymo_file_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        std::error_code ignored;
        // The error_code overload keeps a failed cleanup from throwing out of TearDown and hiding
        // the test's own result.
        fs::remove_all(m_dir, ignored);
    }

    // Returns the path written, so a call can be passed straight to Read; a second file in one
    // test needs another name, or it overwrites the first.
    fs::path Write(const std::string &content, const std::string &name = "run.out")
    {
        const fs::path path = m_dir / name;
        // Binary mode writes the bytes as given, so the CRLF and missing-line-end cases reach the
        // reader unchanged on every platform.
        std::ofstream out(path, std::ios::binary);
        out << content;
        return path;
    }

    // Joins all reader messages, one per line, for printing after a failed assertion.
    static std::string Messages(const kx::MadymoFile &file)
    {
        std::string all;
        for (const std::string &m : file.GetMessages())
            all += m + "\n";
        return all;
    }

    // Checks the result of reading kHeader plus kBlocks or any variant of it that must read the
    // same.
    static void ExpectTwoByThree(const kx::MadymoFile &file)
    {
        EXPECT_EQ(file.GetParameterNames(), (std::vector<std::string>{"Head acceleration", "Chest acceleration"}));
        EXPECT_EQ(file.GetChannelNames(), (std::vector<std::string>{"Resultant (G)", "X (G)", "Y (G)"}));
        ASSERT_EQ(file.GetTimes().size(), 2u);
        // The times are stored in seconds: the file's 1.5 ms becomes 0.0015.
        EXPECT_DOUBLE_EQ(file.GetTimes()[0], 0.0015);
        EXPECT_DOUBLE_EQ(file.GetTimes()[1], 0.003);
        // The values are kept flat in reading order (block, then parameter, then channel), so the
        // file's numbers 0 to 11 appear at indices 0 to 11.
        std::vector<double> expected;
        for (int i = 0; i < 12; ++i)
            expected.push_back(i);
        EXPECT_EQ(file.GetValues(), expected);
    }

    fs::path m_dir;
};

TEST_F(MadymoFileTest, ReadsTheLayout)
{
    kx::MadymoFile file;
    // Read returns true on success; on failure the messages are streamed into the assertion
    // output.
    ASSERT_TRUE(file.Read(Write(std::string(kHeader) + kBlocks))) << Messages(file);
    EXPECT_TRUE(file.IsOpen());
    EXPECT_TRUE(file.GetMessages().empty());
    ExpectTwoByThree(file);

    std::vector<double> column;
    // GetColumn takes a parameter and a channel and gathers one value per block at offset
    // parameter*3+channel, here 1*3+2 = 5, giving 5 and then 5+6 = 11.
    ASSERT_TRUE(file.GetColumn(1, 2, column));
    EXPECT_EQ(column, (std::vector<double>{5, 11}));
    ASSERT_TRUE(file.GetColumn(0, 0, column));
    EXPECT_EQ(column, (std::vector<double>{0, 6}));

    // Close reports whether a file was open: true the first time, false once nothing is left to
    // close.
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Close());
}

// The same file with other separators and line ends reads the same.
TEST_F(MadymoFileTest, SeparatorAndLineEndVariants)
{
    // The reference text; each case below alters only separators, number spelling or line ends,
    // never the values.
    const std::string plain = std::string(kHeader) + kBlocks;
    const struct {
        const char *name;
        std::string content;
    } cases[] = {
        {"crlf", Replace(plain, "\n", "\r\n")},
        {"no final line end", plain.substr(0, plain.size() - 1)},
        {"crlf, no final line end", Replace(plain.substr(0, plain.size() - 1), "\n", "\r\n")},
        {"tab after the first number", std::string(kHeader) + "1.5\t\n0\t1 2\n3\t4 5\n3.0\t\n6\t7 8\n9\t10 11\n"},
        {"padded Fortran style",
         std::string(kHeader) +
             "   1.500000E+00\n  0.0000E+00  1.0000E+00  2.0000E+00\n  3.0000E+00  4.0000E+00  5.0000E+00  \n"
             "   3.000000E+00\n  6.0000E+00  7.0000E+00  8.0000E+00\n  9.0000E+00  1.0000E+01  1.1000E+01\t\n"},
        {"blank lines between blocks and at the end", Replace(plain, "3.0\n", "\n\n3.0\n") + "\n  \n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        kx::MadymoFile file;
        // Each case also has to produce no message at all, so variants are accepted without any
        // remark.
        ASSERT_TRUE(file.Read(Write(c.content))) << Messages(file);
        EXPECT_TRUE(file.GetMessages().empty()) << Messages(file);
        ExpectTwoByThree(file);
    }
}

TEST_F(MadymoFileTest, NumbersAreSinglePrecision)
{
    // One parameter and two channels; a single block at time 0.1 ms with two values.
    const std::string content = "a\nb\n1 2\np\nc1\nc2\n0.1\n0.1 -2.5e-3\n";
    kx::MadymoFile file;
    ASSERT_TRUE(file.Read(Write(content))) << Messages(file);
    ASSERT_EQ(file.GetValues().size(), 2u);
    // Values are read as 32-bit floats and then widened, so 0.1 compares equal to the widened
    // float 0.1f and not to the double 0.1.
    EXPECT_EQ(file.GetValues()[0], static_cast<double>(0.1f));
    EXPECT_EQ(file.GetValues()[1], static_cast<double>(-2.5e-3f));
    // The time is parsed at float precision too, then divided by 1000 to turn milliseconds into
    // seconds.
    EXPECT_EQ(file.GetTimes()[0], static_cast<double>(0.1f) / 1000.0);

    // The forms "%f" accepts, with single-precision overflow and underflow.
    ASSERT_TRUE(file.Read(Write("a\nb\n1 8\np\n1\n2\n3\n4\n5\n6\n7\n8\n+2\n"
                                ".5 5. -.5 +1 1.E-3 1e39 -1e400 1e-400\n")))
        << Messages(file);
    const double inf = std::numeric_limits<double>::infinity();
    // In float, 1e39 overflows to +inf, -1e400 to -inf, and 1e-400 underflows to 0; the forms
    // ".5", "5." and "+1" are accepted as numbers.
    EXPECT_EQ(file.GetValues(), (std::vector<double>{0.5, 5, -0.5, 1, static_cast<double>(1e-3f), inf, -inf, 0}));
    // The time "+2" ms becomes 0.002 s, and the channel names "1" to "8" are taken as names even
    // though they look like numbers.
    EXPECT_EQ(file.GetTimes(), (std::vector<double>{0.002}));
}

// Names and records far longer than any fixed line buffer are read whole, and the
// values keep their places.
TEST_F(MadymoFileTest, LongLinesAreReadWhole)
{
    const int channels = 400;
    const std::string longName(500, 'n');
    // One parameter whose name has 500 characters, followed by 400 channel names.
    std::string content = "first\nsecond\n1 " + std::to_string(channels) + "\n" + longName + "\n";
    for (int c = 0; c < channels; ++c)
        content += "channel " + std::to_string(c) + " (kN)\n";
    for (int t = 0; t < 2; ++t) {
        content += std::to_string(t) + "\n";
        for (int c = 0; c < channels; ++c)
            content += "  " + std::to_string(t * 1000 + c) + ".000000E+00";
        content += "\n";
    }
    kx::MadymoFile file;
    ASSERT_TRUE(file.Read(Write(content))) << Messages(file);
    ASSERT_EQ(file.GetParameterNames().size(), 1u);
    EXPECT_EQ(file.GetParameterNames()[0], longName);
    ASSERT_EQ(file.GetChannelNames().size(), static_cast<std::size_t>(channels));
    EXPECT_EQ(file.GetChannelNames()[399], "channel 399 (kN)");
    std::vector<double> column;
    ASSERT_TRUE(file.GetColumn(0, 399, column));
    // Channel 399 reads 399 in block 0 and 1399 in block 1, showing that the record was not split
    // or shifted.
    EXPECT_EQ(column, (std::vector<double>{399, 1399}));
}

// A file much larger than the read buffer, with one line larger than it too.
TEST_F(MadymoFileTest, LinesAcrossBufferRefills)
{
    // 60000 blocks of three lines each make a file far longer than a single read.
    const int blocks = 60000;
    std::string content = std::string(kHeader);
    for (int t = 0; t < blocks; ++t) {
        content += std::to_string(t) + "\n";
        // Channel 0 of the first record holds t, and channel 2 of the second record holds -t, so
        // both columns reveal any block that was lost or misplaced.
        content += std::to_string(t) + " 1 2\n3 4 " + std::to_string(-t) + "\n";
    }
    kx::MadymoFile file;
    ASSERT_TRUE(file.Read(Write(content))) << Messages(file);
    ASSERT_EQ(file.GetTimes().size(), static_cast<std::size_t>(blocks));
    std::vector<double> first;
    std::vector<double> last;
    ASSERT_TRUE(file.GetColumn(0, 0, first));
    ASSERT_TRUE(file.GetColumn(1, 2, last));
    for (int t = 0; t < blocks; ++t) {
        ASSERT_EQ(first[t], t);
        ASSERT_EQ(last[t], -t);
    }

    // One parameter with 300000 channels, so the single record of the single block is one very
    // long line.
    const int channels = 300000;
    std::string wide = "a\nb\n1 " + std::to_string(channels) + "\np\n";
    for (int c = 0; c < channels; ++c)
        wide += "c\n";
    wide += "0\n";
    for (int c = 0; c < channels; ++c)
        wide += std::to_string(c % 7) + ".5 ";
    wide += "\n";
    ASSERT_TRUE(file.Read(Write(wide, "wide.out"))) << Messages(file);
    ASSERT_EQ(file.GetValues().size(), static_cast<std::size_t>(channels));
    // The last channel is 299999, and 299999 % 7 = 0, so the expected value is 0.5.
    EXPECT_EQ(file.GetValues()[channels - 1], (channels - 1) % 7 + 0.5);
}

// The values are sized from the file before they are read: their store holds at most
// one block more than the file gives (a dropped last block), never a doubling's slack.
TEST_F(MadymoFileTest, ValuesAreSizedFromTheFile)
{
    // 11 blocks of 2 records with 3 values each give 66 values, the numbers 0 to 65 in order.
    const int blocks = 11; // 66 values: grown by doubling the store would hold 128
    std::string plain = kHeader;
    std::string fortran = kHeader;
    for (int t = 0; t < blocks; ++t) {
        plain += std::to_string(t) + ".5\n";
        fortran += "   " + std::to_string(t) + ".500000E+00\n";
        for (int p = 0; p < 2; ++p) {
            for (int c = 0; c < 3; ++c) {
                const std::string number = std::to_string(t * 6 + p * 3 + c);
                // The plain form has single spaces and no padding; the Fortran form pads every
                // number with two spaces and uses exponent notation.
                plain += (c == 0 ? "" : " ") + number;
                fortran += "  " + number + ".0000E+00";
            }
            plain += "\n";
            fortran += "\n";
        }
    }
    const struct {
        const char *name;
        std::string content;
        std::size_t times;
    } cases[] = {
        {"plain", plain, blocks},
        {"crlf", Replace(plain, "\n", "\r\n"), blocks},
        {"no final line end", plain.substr(0, plain.size() - 1), blocks},
        {"padded Fortran style", fortran, blocks},
        {"last block cut short", plain.substr(0, plain.size() - 4), blocks - 1},
    };
    // In the cut case the last four characters " 65\n" are removed, so the last record holds two
    // values and only 10 blocks, or 60 values, remain.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        kx::MadymoFile file;
        ASSERT_TRUE(file.Read(Write(c.content))) << Messages(file);
        ASSERT_EQ(file.GetTimes().size(), c.times);
        ASSERT_EQ(file.GetValues().size(), c.times * 6);
        EXPECT_EQ(file.GetValues().back(), double(c.times * 6 - 1));
        // The store may exceed its content by one block of 6 values, the room for a block that was
        // later dropped, but by no more.
        EXPECT_LE(file.GetValues().capacity(), file.GetValues().size() + 6);
        EXPECT_LE(file.GetTimes().capacity(), file.GetTimes().size() + 1);
    }
}

// A file cut short inside its last block keeps the complete blocks and says that
// the incomplete one was dropped.
TEST_F(MadymoFileTest, TruncatedLastBlockIsDropped)
{
    // Each case cuts the text inside the second block; only the block at 1.5 ms is complete.
    const std::string full = std::string(kHeader) + kBlocks;
    const struct {
        const char *name;
        std::string content;
    } cases[] = {
        {"one record of two", std::string(kHeader) + "1.5\n0 1 2\n3 4 5\n3.0\n6 7 8\n"},
        {"record cut after a number", full.substr(0, full.size() - 4)},
        {"record cut inside a number", std::string(kHeader) + "1.5\n0 1 2\n3 4 5\n3.0\n6 7 8\n9 10 1.1e"},
        {"cut, then blank lines", std::string(kHeader) + "1.5\n0 1 2\n3 4 5\n3.0\n6 7\n\n\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        kx::MadymoFile file;
        ASSERT_TRUE(file.Read(Write(c.content))) << Messages(file);
        ASSERT_EQ(file.GetTimes().size(), 1u);
        EXPECT_DOUBLE_EQ(file.GetTimes()[0], 0.0015);
        EXPECT_EQ(file.GetValues(), (std::vector<double>{0, 1, 2, 3, 4, 5}));
        ASSERT_EQ(file.GetMessages().size(), 1u);
        // The message gives the dropped block's time in milliseconds as the file writes it.
        EXPECT_NE(file.GetMessages()[0].find("time 3 ms"), std::string::npos) << Messages(file);
        EXPECT_NE(file.GetMessages()[0].find("dropped"), std::string::npos) << Messages(file);
        std::vector<double> column;
        ASSERT_TRUE(file.GetColumn(1, 2, column));
        EXPECT_EQ(column, (std::vector<double>{5}));
    }
}

// A last time line with no record after it is how such a file ends: no word about it.
// A block with a record missing still is reported.
TEST_F(MadymoFileTest, ATimeLineWithNoRecordsEndsTheFile)
{
    // A file with one complete block; each case adds a second time line with zero or one of its
    // records.
    const std::string blocks = std::string(kHeader) + "1.5\n0 1 2\n3 4 5\n";
    const struct {
        const char *name;
        std::string content;
        // An empty string here means that the file must produce no message.
        const char *message; // empty: none
    } cases[] = {
        {"time line and line end", blocks + "3.0\n", ""},
        {"time line without line end", blocks + "3.0", ""},
        {"time line, then blank lines", blocks + "3.0\n\n  \n\t\n", ""},
        {"one record of two", blocks + "3.0\n6 7 8\n", "(1 of 2 records complete)"},
        {"one record of two, then blank lines", blocks + "3.0\n6 7 8\n\n\n", "(1 of 2 records complete)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        kx::MadymoFile file;
        ASSERT_TRUE(file.Read(Write(c.content))) << Messages(file);
        EXPECT_EQ(file.GetTimes(), (std::vector<double>{0.0015}));
        EXPECT_EQ(file.GetValues(), (std::vector<double>{0, 1, 2, 3, 4, 5}));
        // The first character is checked, so the empty message is never passed to find.
        if (*c.message == '\0') {
            EXPECT_TRUE(file.GetMessages().empty()) << Messages(file);
        } else {
            ASSERT_EQ(file.GetMessages().size(), 1u);
            EXPECT_NE(file.GetMessages()[0].find(c.message), std::string::npos) << Messages(file);
        }
    }
    // A blank line between a time line and its records is a defect: the file ends there.
    kx::MadymoFile file;
    ASSERT_TRUE(file.Read(Write(blocks + "3.0\n\n6 7 8\n9 10 11\n")));
    EXPECT_EQ(file.GetTimes(), (std::vector<double>{0.0015}));
    ASSERT_EQ(file.GetMessages().size(), 1u);
    // rfind with position 0 tests that the message starts with this text.
    EXPECT_EQ(file.GetMessages()[0].rfind("Line 13: 0 values found, 3 expected", 0), 0u) << Messages(file);
}

// A line that cannot be read ends the file as a cut does: the complete blocks before it
// stay, and the message names the line, the cause, what was dropped and what was kept.
// With no complete block before it the file is refused.
TEST_F(MadymoFileTest, ABadLineEndsTheFileAndKeepsTheBlocksBefore)
{
    // One complete block at 1.5 ms; each case places a bad line after it.
    const std::string good = "1.5\n0 1 2\n3 4 5\n";
    const std::string after = "4.5\n12 13 14\n15 16 17\n";
    // This suffix appears only when a complete block was kept, and the loop uses it to decide
    // whether Read must succeed.
    const std::string keptOne = "; 1 block (1.5 to 1.5 ms) was kept";
    const struct {
        const char *name;
        std::string blocks;
        std::string message; // the whole message
    } cases[] = {
        {"short record", good + "3.0\n6 7\n9 10 11\n" + after,
         "Line 13: 2 values found, 3 expected (one per channel); reading stopped there: the block of time 3 ms "
         "(0 of 2 records complete) and 4 lines after line 13 were dropped" + keptOne},
        {"long record", good + "3.0\n6 7 8\n9 10 11 12\n" + after,
         "Line 14: 4 or more values found, 3 expected (one per channel); reading stopped there: the block of time 3 "
         "ms (1 of 2 records complete) and 3 lines after line 14 were dropped" + keptOne},
        {"tab between later numbers", good + "3.0\n6 7\t8\n9 10 11\n" + after,
         "Line 13: \"7\t8\" is not a number; reading stopped there: the block of time 3 ms (0 of 2 records "
         "complete) and 4 lines after line 13 were dropped" + keptOne},
        {"word in a record", good + "3.0\n6 7 8\n9 ten 11\n" + after,
         "Line 14: \"ten\" is not a number; reading stopped there: the block of time 3 ms (1 of 2 records "
         "complete) and 3 lines after line 14 were dropped" + keptOne},
        {"missing time line", good + "TIME\n6 7 8\n9 10 11\n" + after,
         "Line 12: the time line \"TIME\" does not start with a time; reading stopped there: this line and 5 "
         "lines after line 12 were dropped" + keptOne},
        {"time nan", good + "nan\n6 7 8\n9 10 11\n" + after,
         "Line 12: the time \"nan\" is not a finite number; reading stopped there: this line and 5 lines after "
         "line 12 were dropped" + keptOne},
        {"time inf", good + "-inf\n6 7 8\n9 10 11\n",
         "Line 12: the time \"-inf\" is not a finite number; reading stopped there: this line and 2 lines after "
         "line 12 were dropped" + keptOne},
        {"time beyond double", good + "1e400\n6 7 8\n9 10 11\n",
         "Line 12: the time \"1e400\" is not a finite number; reading stopped there: this line and 2 lines after "
         "line 12 were dropped" + keptOne},
        {"time beyond float", good + "3.5e38\n6 7 8\n9 10 11\n",
         "Line 12: the time \"3.5e38\" is not a finite number; reading stopped there: this line and 2 lines after "
         "line 12 were dropped" + keptOne},
        {"junk line at the end", good + "junk\n",
         "Line 12: the time line \"junk\" does not start with a time; the file ends there, this line was "
         "dropped" + keptOne},
        {"first block bad", "1.5\n0 1\n3 4 5\n" + after,
         "The file holds no complete output block. Line 10: 2 values found, 3 expected (one per channel); reading "
         "stopped there: the block of time 1.5 ms (0 of 2 records complete) and 4 lines after line 10 were dropped"},
        {"first time nan", "nan\n0 1 2\n3 4 5\n",
         "The file holds no complete output block. Line 9: the time \"nan\" is not a finite number; reading "
         "stopped there: this line and 2 lines after line 9 were dropped"},
        {"first block cut", "1.5\n0 1 2\n",
         "The file holds no complete output block. The file ends inside the block of time 1.5 ms (1 of 2 records "
         "complete); the block was dropped"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        kx::MadymoFile file;
        const bool kept = c.message.find(keptOne) != std::string::npos;
        // Read succeeds exactly when at least one block was kept, and in every case the message is
        // the only one.
        EXPECT_EQ(file.Read(Write(std::string(kHeader) + c.blocks)), kept);
        EXPECT_EQ(file.GetMessages(), std::vector<std::string>{c.message});
        if (kept) {
            EXPECT_TRUE(file.IsOpen());
            EXPECT_EQ(file.GetTimes(), (std::vector<double>{0.0015}));
            EXPECT_EQ(file.GetValues(), (std::vector<double>{0, 1, 2, 3, 4, 5}));
            EXPECT_EQ(file.GetParameterNames().size(), 2u);
        } else {
            // A refused file leaves nothing behind: no open state, no times, no values and no
            // names.
            EXPECT_FALSE(file.IsOpen());
            EXPECT_TRUE(file.GetTimes().empty());
            EXPECT_TRUE(file.GetValues().empty());
            EXPECT_TRUE(file.GetParameterNames().empty());
        }
    }

    // Four good blocks, then a line of junk: the four blocks stay.
    std::string four;
    for (int t = 0; t < 4; ++t)
        four += std::to_string(t) + "\n0 1 2\n3 4 5\n";
    kx::MadymoFile file;
    ASSERT_TRUE(file.Read(Write(std::string(kHeader) + four + "### garbage 1 2\n")));
    EXPECT_EQ(file.GetTimes(), (std::vector<double>{0.0, 0.001, 0.002, 0.003}));
    ASSERT_EQ(file.GetMessages().size(), 1u);
    EXPECT_EQ(file.GetMessages()[0].rfind("Line 21: ", 0), 0u) << Messages(file);
    EXPECT_NE(file.GetMessages()[0].find("4 blocks (0 to 3 ms) were kept"), std::string::npos) << Messages(file);
}

// Values a 32-bit float cannot hold are kept as read (nan, or infinite) and their lines
// are named at open; the largest float is still a number.
TEST_F(MadymoFileTest, ValuesThatAreNotFiniteNumbersAreNamedByLine)
{
    // 3.4e38 is still below the largest float, while 3.5e38 is above it; 1e-400 underflows to a
    // finite zero.
    const struct {
        const char *token;
        bool finite;
    } cases[] = {
        {"nan", false},    {"NaN", false},     {"inf", false},    {"-inf", false},  {"1e400", false},
        {"-1e400", false}, {"3.5e38", false},  {"-3.5e38", false}, {"3.4e38", true}, {"1e-400", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.token);
        kx::MadymoFile file;
        ASSERT_TRUE(file.Read(Write(Replace(std::string(kHeader) + kBlocks, "9 10 11", std::string("9 ") + c.token +
                                                                                                  " 11"))));
        ASSERT_EQ(file.GetValues().size(), 12u);
        const double value = file.GetValues()[10];
        if (c.finite) {
            EXPECT_TRUE(std::isfinite(value));
            EXPECT_TRUE(file.GetMessages().empty()) << Messages(file);
            // NonFiniteLines takes a parameter and a channel and lists the lines where that curve
            // holds non-finite values.
            EXPECT_TRUE(file.NonFiniteLines(1, 1).empty());
            continue;
        }
        EXPECT_FALSE(std::isfinite(value));
        // The result must be nan exactly when the token starts with n or N; every other rejected
        // token must give an infinity.
        EXPECT_EQ(std::isnan(value), std::string(c.token).find_first_of("nN") == 0);
        EXPECT_EQ(file.GetMessages(),
                  std::vector<std::string>{"Values that are not finite 32-bit numbers (nan, inf, beyond 3.4e38): "
                                           "line 14 \"" +
                                           std::string(c.token) +
                                           "\"; the curves holding them are refused by every operation and save"});
        EXPECT_EQ(file.NonFiniteLines(1, 1), std::vector<std::size_t>{14});
        // Only the curve of parameter 1, channel 1 holds the bad value, so its neighbours list no
        // line.
        EXPECT_TRUE(file.NonFiniteLines(1, 0).empty());
        EXPECT_TRUE(file.NonFiniteLines(0, 1).empty());
    }

    // Many lines: ten are listed, the rest counted; one line is named once.
    std::string blocks;
    for (int t = 0; t < 12; ++t)
        blocks += std::to_string(t) + "\nnan inf 2\n3 4 5\n";
    kx::MadymoFile file;
    ASSERT_TRUE(file.Read(Write(std::string(kHeader) + blocks)));
    ASSERT_EQ(file.GetMessages().size(), 1u);
    // Each line appears once, with its first bad token, even though it holds two bad values.
    EXPECT_EQ(file.GetMessages()[0].rfind("Values that are not finite 32-bit numbers (nan, inf, beyond 3.4e38): "
                                          "line 10 \"nan\", line 13 \"nan\", ",
                                          0),
              0u)
        << Messages(file);
    EXPECT_NE(file.GetMessages()[0].find("line 37 \"nan\" and 2 lines more;"), std::string::npos) << Messages(file);
    EXPECT_EQ(file.NonFiniteLines(0, 1).size(), 12u);
    EXPECT_EQ(file.NonFiniteLines(0, 1).back(), 43u);
}

TEST_F(MadymoFileTest, FilesOfAnotherLayoutAreRefused)
{
    // Each case must be refused with a message that starts with the fixed prefix and then names
    // the problem.
    const struct {
        const char *name;
        std::string content;
        const char *message;
    } cases[] = {
        {"empty", "", "the file ends before the line with the numbers"},
        {"two lines", "a\nb\n", "the file ends before the line with the numbers"},
        {"no counts", "a\nb\nparameters channels\n", "line 3 does not hold the numbers"},
        {"one count", "a\nb\n2\n", "line 3 does not hold the numbers"},
        {"zero channels", "a\nb\n2 0\np\nq\n", "line 3 gives 2 parameters and 0 channels"},
        {"negative parameters", "a\nb\n-2 3\n", "line 3 gives -2 parameters and 3 channels"},
        {"huge counts", "a\nb\n100000 100000\n", "line 3 gives 100000 parameters and 100000 channels"},
        {"missing parameter names", "a\nb\n3 1\np\nq\n", "the file ends after 2 of 3 parameter names"},
        {"missing channel names", "a\nb\n1 3\np\nc\n", "the file ends after 1 of 3 channel names"},
        {"binary", std::string("\x01\x02\x00\x00\x00\x10UDS\n\xff\xfe\n\x00\x00\x80\x3f", 17),
         "line 3 does not hold the numbers"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        kx::MadymoFile file;
        EXPECT_FALSE(file.Read(Write(c.content)));
        EXPECT_FALSE(file.IsOpen());
        // A refused header leaves no names behind, even though some names may have been read
        // before the failure.
        EXPECT_TRUE(file.GetChannelNames().empty());
        ASSERT_EQ(file.GetMessages().size(), 1u);
        EXPECT_EQ(file.GetMessages()[0].rfind(std::string("Not a MADYMO time-history file: ") + c.message, 0), 0u)
            << Messages(file);
    }
}

TEST_F(MadymoFileTest, UnopenableFileAndRereading)
{
    kx::MadymoFile file;
    ASSERT_TRUE(file.Read(Write(std::string(kHeader) + kBlocks)));
    // A failed read of a missing path discards the file that was read before it.
    EXPECT_FALSE(file.Read(m_dir / "missing.out"));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(file.GetValues().empty());
    EXPECT_TRUE(file.GetParameterNames().empty());
    ASSERT_EQ(file.GetMessages().size(), 1u);
    // The message names the path that could not be opened.
    EXPECT_NE(file.GetMessages()[0].find("missing.out"), std::string::npos);

    // A second file replaces the first, even while the first is open.
    ASSERT_TRUE(file.Read(Write(std::string(kHeader) + kBlocks)));
    // The second file has one parameter and one channel, with the value 42 at time 7 ms, or 0.007
    // s.
    ASSERT_TRUE(file.Read(Write("x\ny\n1 1\np\nc\n7\n42\n", "other.out")));
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetValues(), (std::vector<double>{42}));
    EXPECT_EQ(file.GetTimes(), (std::vector<double>{0.007}));
}

// Special files are refused at once (a FIFO would block, /dev/zero never ends a line),
// and a line beyond the bound is refused with its number instead of exhausting memory.
TEST_F(MadymoFileTest, SpecialFilesAndEndlessLinesAreRefused)
{
    const std::string fifo = (m_dir / "pipe").string();
    // A FIFO with no writer; the reader must refuse it without opening it for reading, or the test
    // would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string &path : {fifo, std::string("/dev/zero"), std::string("/dev/urandom")}) {
        SCOPED_TRACE(path);
        kx::MadymoFile file;
        EXPECT_FALSE(file.Read(path));
        EXPECT_FALSE(file.IsOpen());
        // Each special path is refused with exactly this message, and nothing is read.
        EXPECT_EQ(file.GetMessages(), std::vector<std::string>{path + " is not a regular file"});
    }
    kx::MadymoFile file;
    const fs::path endless = Write(std::string(kHeader) + "1.5\n" + std::string(3u << 20, '1'), "endless.out");
    EXPECT_FALSE(file.Read(endless));
    EXPECT_EQ(file.GetMessages(),
              std::vector<std::string>{"Line 10 of " + endless.string() + " is longer than 1048576 characters"});
    EXPECT_TRUE(file.GetValues().empty());
    EXPECT_TRUE(file.GetChannelNames().empty());
}

TEST_F(MadymoFileTest, GetSignal)
{
    kx::MadymoFile file;
    kx::CNSignal signal;
    // The nested try checks the text of the exception and rethrows it, so EXPECT_THROW still sees
    // a std::logic_error.
    EXPECT_THROW(
        {
            try {
                // Called on a reader with no file read, GetSignal throws instead of returning
                // false.
                file.GetSignal(0, 0, signal);
            } catch (const std::logic_error &e) {
                EXPECT_STREQ(e.what(), "No Signal Data in Vector vy");
                throw;
            }
        },
        std::logic_error);

    ASSERT_TRUE(file.Read(Write(std::string(kHeader) + kBlocks)));
    ASSERT_TRUE(file.GetSignal(1, 2, signal));
    // X holds the times in seconds and Y holds the column of parameter 1, channel 2.
    EXPECT_EQ(signal.GetX(), (std::vector<double>{0.0015, 0.003}));
    EXPECT_EQ(signal.GetY(), (std::vector<double>{5, 11}));
    // For two points the expected values are 0 and 1; for one point the test requires them to be
    // equal.
    EXPECT_EQ(signal.GetNFP(), 0);
    EXPECT_EQ(signal.GetNLP(), 1);
    EXPECT_EQ(signal.GetNumberOfPoints(), 2);
    EXPECT_DOUBLE_EQ(signal.GetYMax(), 11.0);

    // An out-of-range parameter or channel, on either side, makes GetSignal return false and leave
    // the signal empty.
    for (const auto &[p, c] : std::vector<std::pair<int, int>>{{2, 0}, {0, 3}, {-1, 0}, {0, -1}}) {
        kx::CNSignal untouched;
        EXPECT_FALSE(file.GetSignal(p, c, untouched)) << p << "," << c;
        EXPECT_TRUE(untouched.GetY().empty());
    }

    // A file with names but no output time is refused at open.
    EXPECT_FALSE(file.Read(Write(kHeader, "empty.out")));
    EXPECT_EQ(file.GetMessages(),
              std::vector<std::string>{"The file holds no output block after the names of its 2 parameters and 3 channels"});
    EXPECT_THROW(file.GetSignal(0, 0, signal), std::logic_error);

    // A single stored time gives a one-point curve (not a header counting no point).
    ASSERT_TRUE(file.Read(Write(std::string(kHeader) + "2\n0 1 2\n3 4 5\n", "one.out")));
    kx::CNSignal one;
    ASSERT_TRUE(file.GetSignal(0, 1, one));
    EXPECT_EQ(one.GetY(), (std::vector<double>{1}));
    EXPECT_EQ(one.GetX(), (std::vector<double>{0.002}));
    EXPECT_EQ(one.GetNumberOfPoints(), 1);
    EXPECT_EQ(one.GetNFP(), one.GetNLP());
}

} // namespace
