// Points text files: what each layout of numbers reads as, and what is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "signal/CPoints.h"

namespace {

namespace fs = std::filesystem;
using kx::CPoints;

// Holds one point's three coordinates as plain values. The defaulted == lets EXPECT_EQ compare
// whole vectors of points, and PrintTo below makes a failed comparison print each point as (x, y,
// z).
struct P {
    double x, y, z;
    bool operator==(const P &) const = default;
};

// Copies the points a CPoints holds into plain values, in the order GetPoints gives them, so tests
// compare numbers rather than the objects GetPoints hands out.
std::vector<P> PointsOf(const CPoints &points)
{
    std::vector<P> out;
    for (const auto &p : points.GetPoints())
        out.push_back({p->GetX(), p->GetY(), p->GetZ()});
    return out;
}

void PrintTo(const P &p, std::ostream *os)
{
    *os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}

class PointsFile : public ::testing::Test {
protected:
    // Each test gets its own folder under the system temp folder. The random number in its name
    // keeps runs going side by side from sharing files.
    void SetUp() override
    {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("kx_points_" + std::to_string(rd()));
        fs::create_directories(dir_);
    }
    // The error_code overload is used so that a folder that cannot be removed does not make
    // TearDown throw.
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Each call writes a new numbered file, so files written earlier in a test keep their text.
    // Binary mode writes every CR and LF exactly as given, and the line-end cases depend on that.
    std::string Write(const std::string &text)
    {
        const std::string path = (dir_ / ("p" + std::to_string(count_++) + ".txt")).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    fs::path dir_;
    int count_ = 0;
};

struct Case {
    const char *name;
    std::string text;
    std::vector<P> expected; // read as these points
};

// Each case pairs a text with the points it must read as. A line of one number reads as y, with x
// and z zero ("1.5" gives (0, 1.5, 0)); two numbers give x and y; three give x, y and z.
const Case kReadable[] = {
    {"one column", "1.5\n2.5\n-3\n", {{0, 1.5, 0}, {0, 2.5, 0}, {0, -3, 0}}},
    {"one blank", "0.001 1.5\n", {{0.001, 1.5, 0}}},
    {"comma", "0.001,1.5\n", {{0.001, 1.5, 0}}},
    {"comma and blank", "0.001, 1.5\n", {{0.001, 1.5, 0}}},
    {"tab", "0.001\t1.5\n", {{0.001, 1.5, 0}}},
    {"three columns", "0 1 2\n3,4,5\n", {{0, 1, 2}, {3, 4, 5}}},
    {"right-aligned columns",
     "   0.000     1.5\n   0.001   -22.5\n  10.002   333.0\n",
     {{0, 1.5, 0}, {0.001, -22.5, 0}, {10.002, 333, 0}}},
    {"leading tabs", "\t0\t\t1\n\t1\t\t2\n", {{0, 1, 0}, {1, 2, 0}}},
    {"trailing blanks and tabs", "0 1   \n1 2\t\n2 3 ,\n", {{0, 1, 0}, {1, 2, 0}, {2, 3, 0}}},
    {"CR-LF", "0 1\r\n1 2\r\n", {{0, 1, 0}, {1, 2, 0}}},
    {"CR only", "0 1\r1 2\r", {{0, 1, 0}, {1, 2, 0}}},
    {"trailing blank line", "0 1\n1 2\n\n", {{0, 1, 0}, {1, 2, 0}}},
    {"CR-LF trailing blank line", "0 1\r\n1 2\r\n\r\n", {{0, 1, 0}, {1, 2, 0}}},
    {"no final line end", "0 1\n1 2", {{0, 1, 0}, {1, 2, 0}}},
    // A blank line is skipped whatever its line end; the points go on after it.
    {"numbers after a blank line", "1 2\n3 4\n\n5 6", {{1, 2, 0}, {3, 4, 0}, {5, 6, 0}}},
    {"numbers after a CR-LF blank line", "0 1\r\n\r\n  1 2\r\n", {{0, 1, 0}, {1, 2, 0}}},
    {"numbers after a line of blanks", "0 1\n \t\n1 2\n", {{0, 1, 0}, {1, 2, 0}}},
    {"blank line first", "\n0 1\n", {{0, 1, 0}}},
    {"CR-LF blank line first", "\r\n0 1\r\n", {{0, 1, 0}}},
    // After a blank line, lines that do not go on with the points are a trailer.
    {"fewer columns after a blank line", "0 1\n1 2\n\n7\n8\n", {{0, 1, 0}, {1, 2, 0}}},
    {"CR-LF comment after a blank line", "0 1\r\n\r\nNotes\r\n2 3\r\n", {{0, 1, 0}}},
    {"trailer and nothing before it", "\nSled test\n", {}},
    // Runs of one, two and three values, in that order.
    {"one column then two", "1\n2\n0 1\n", {{0, 1, 0}, {0, 2, 0}, {0, 1, 0}}},
    {"one, two, three columns", "7\n1 2\n3 4 5\n", {{0, 7, 0}, {1, 2, 0}, {3, 4, 5}}},
    {"one column then three", "7\n3,4,5\n", {{0, 7, 0}, {3, 4, 5}}},
    {"comment block after a blank line", "0 1\n1 2\n\nSled test 12, run 3\n4 5 6 7\n", {{0, 1, 0}, {1, 2, 0}}},
    {"signs and exponents", "-1.5e-3 +2E2\n.5 7.\n", {{-0.0015, 200, 0}, {0.5, 7, 0}}},
    {"decimal values correctly rounded",
     "0.1 0.3\n1.0000000000000002 2.2250738585072014e-308\n",
     {{0.1, 0.3, 0}, {1.0000000000000002, 2.2250738585072014e-308, 0}}},
    {"empty file", "", {}},
    {"blank lines only", "\n  \n\t\n", {}},
};

// The count is checked as well as the points, so GetCount and GetPoints must agree for every
// layout.
TEST_F(PointsFile, ReadsEveryLayoutPointForPoint)
{
    for (const Case &c : kReadable) {
        SCOPED_TRACE(c.name);
        CPoints points;
        ASSERT_NO_THROW(points.ReadFile(Write(c.text)));
        EXPECT_EQ(PointsOf(points), c.expected);
        EXPECT_EQ(points.GetCount(), c.expected.size());
    }
}

// The same points with every line end and every blank line between them.
TEST_F(PointsFile, BlankLinesAreSkippedWhateverTheirLineEnd)
{
    // Every case must read as these three points, both through ReadFile and through Parse on the
    // same text.
    const std::vector<P> three = {{0, 5, 0}, {1, 7, 0}, {2, 9, 0}};
    const std::pair<const char *, std::string> cases[] = {
        {"LF", "0 5\n\n1 7\n2 9\n"},
        {"CR-LF", "0 5\r\n\r\n1 7\r\n2 9\r\n"},
        {"CR", "0 5\r\r1 7\r2 9\r"},
        {"CR-LF, blank line of blanks", "0 5\r\n \t \r\n1 7\r\n2 9\r\n"},
        {"CR-LF, two blank lines", "0 5\r\n\r\n\r\n1 7\r\n2 9\r\n"},
        {"mixed line ends", "0 5\r\n\n\r1 7\n\r\n2 9"},
    };
    for (const auto &[name, text] : cases) {
        SCOPED_TRACE(name);
        CPoints points;
        ASSERT_NO_THROW(points.ReadFile(Write(text)));
        EXPECT_EQ(PointsOf(points), three);
        CPoints parsed;
        ASSERT_NO_THROW(parsed.Parse(text));
        EXPECT_EQ(PointsOf(parsed), three);
    }
}

// The file is read in pieces: a line end split between two pieces is one line end,
// and a long line is refused as no point line without being kept.
TEST_F(PointsFile, LinesAcrossReadPiecesKeepTheirMeaning)
{
    // The first line is pad characters long ("0 1" then blanks), so its CR-LF moves over nine
    // neighbouring byte offsets while the line stays the same point. Each offset is tried with a
    // refused word, a blank-line trailer and a second point line.
    for (std::size_t pad = 65528; pad <= 65536; ++pad) {
        SCOPED_TRACE(pad);
        const std::string first = "0 1" + std::string(pad - 3, ' ');
        CPoints points;
        // CR-LF split between pieces is no blank line: the word is refused.
        const std::string refused = Write(first + "\r\nx\r\n");
        // If the CR and the LF counted as two line ends, the empty line between them would make
        // "x" a trailer and the read would succeed.
        EXPECT_THROW(points.ReadFile(refused), std::logic_error);
        // A real blank line makes the word a trailer.
        ASSERT_NO_THROW(points.ReadFile(Write(first + "\r\n\r\nx\r\n")));
        EXPECT_EQ(PointsOf(points), (std::vector<P>{{0, 1, 0}}));
        ASSERT_NO_THROW(points.ReadFile(Write(first + "\r\n2 3\r\n")));
        EXPECT_EQ(PointsOf(points), (std::vector<P>{{0, 1, 0}, {2, 3, 0}}));
    }
    CPoints points;
    // A line of 1<<20 digits after a two-column line must be refused. The same length of letters
    // after a blank line is a trailer, so only the first point is kept.
    const std::string longLine = Write("0 1\n" + std::string(1 << 20, '7') + "\n");
    EXPECT_THROW(points.ReadFile(longLine), std::logic_error);
    ASSERT_NO_THROW(points.ReadFile(Write("0 1\n\n" + std::string(1 << 20, 'x') + "\n2 3\n")));
    EXPECT_EQ(PointsOf(points), (std::vector<P>{{0, 1, 0}}));
}

TEST_F(PointsFile, RefusesLinesThatWouldLoseOrMixPoints)
{
    // Every text here must fail with one message that names the file. The cases include any drop
    // to fewer columns with no blank line before it, unlike the trailer cases in kReadable that do
    // have one.
    const std::pair<const char *, std::string> cases[] = {
        {"two columns then one", "0 1\n2\n"},
        {"three columns then one", "0 1 2\n3\n"},
        {"one, two, then one column", "1\n0 1\n2\n"},
        {"three columns then two", "0 1 2\n0 1\n"},
        {"four numbers", "1 2 3 4\n"},
        {"word", "0 1\nabc\n"},
        {"header line", "Time Accel\n0 1\n"},
        {"number with letters", "0 1x\n"},
        {"two decimal points", "1.2.3\n"},
        {"no separator", "1.5-2\n"},
        {"semicolon", "1;2\n"},
        {"commas only", "0 1\n,\n"},
        {"leading comma", ",0 1\n"},
        {"nan", "0 nan\n"},
        {"infinity", "0 inf\n"},
        {"beyond double", "0 1e999\n"},
        {"exponent without digits", "0 1e\n"},
        {"text after the last number line", "0 1\n1 2\nend\n"},
        {"binary", std::string("0 1\n\0\1\2\n", 9)},
    };
    // The binary case is built with an explicit length of 9, so its NUL byte stays in the text
    // instead of ending it.
    for (const auto &[name, text] : cases) {
        SCOPED_TRACE(name);
        const std::string path = Write(text);
        CPoints points;
        try {
            points.ReadFile(path);
            ADD_FAILURE() << "read " << points.GetCount() << " points";
        } catch (const std::logic_error &e) {
            EXPECT_EQ(std::string(e.what()), "Failure to parse the file: " + path + " for reading.");
        }
        // Points parsed before the bad line must not survive: a refused read leaves the count at
        // zero.
        EXPECT_EQ(points.GetCount(), 0U);
    }
}

TEST_F(PointsFile, OpenFailureNamesThePath)
{
    CPoints points;
    const std::string missing = (dir_ / "missing.txt").string();
    try {
        points.ReadFile(missing);
        FAIL();
    } catch (const std::logic_error &e) {
        EXPECT_EQ(std::string(e.what()), "Failure to open file: " + missing + " for reading.");
    }
    // A folder does not read as a points file and must also throw; only the type of the error is
    // checked here.
    EXPECT_THROW(points.ReadFile(dir_.string()), std::logic_error);
}

TEST(PointsParse, RefusalTextAndNoPartialPoints)
{
    CPoints points;
    // Parse succeeds first, so the count after the refusal shows that these two earlier points
    // were dropped, not kept.
    points.Parse("1 2\n3 4\n");
    EXPECT_EQ(points.GetCount(), 2U);
    try {
        points.Parse("1 2\n3 4\nx\n");
        FAIL();
    } catch (const std::logic_error &e) {
        // Unlike ReadFile's message, Parse's message names no file.
        EXPECT_EQ(std::string(e.what()), "Failure to parse the data.");
    }
    EXPECT_EQ(points.GetCount(), 0U);

    // Parse itself does not cut at a gap: a comment block is refused.
    EXPECT_THROW(points.Parse("1 2\n\ncomment\n"), std::logic_error);
}

// CutAtGap trims the text in place; each pair is (input, expected result). After a blank line, the
// text is cut at the first line that does not carry on the points, and the blank line itself
// stays. Without a gap nothing is cut. In the last case "5" has fewer columns than "3 4", so the
// cut falls after the second blank line.
TEST(PointsParse, CutAtGapRemovesOnlyTheTrailer)
{
    // Points after a blank line are no trailer, whatever the line end.
    const std::pair<std::string, std::string> cases[] = {
        {"1 2\n\ncomment\n3 4\n", "1 2\n\n"},
        {"1 2\r\n\r\nNotes\r\n", "1 2\r\n\r\n"},
        {"1 2\n\n3 4\n", "1 2\n\n3 4\n"},
        {"1 2\n3 4", "1 2\n3 4"},
        {"header\n1 2\n", "header\n1 2\n"},
        {"1 2\r\n \r\n3 4\r\n", "1 2\r\n \r\n3 4\r\n"},
        {"1 2\r\r3 4\r", "1 2\r\r3 4\r"},
        {"1 2\r\n\r\n3 4\r\n\r\n5\r\n", "1 2\r\n\r\n3 4\r\n\r\n"},
    };
    for (const auto &[text, cut] : cases) {
        std::string t = text;
        CPoints::CutAtGap(t);
        EXPECT_EQ(t, cut) << text;
    }
}

// The 5000 lines have leading blanks, a tab and CR-LF. std::to_string writes i * 0.5 with six
// decimals, for example "2499.500000" on the last line, which must read back as exactly 2499.5.
TEST(PointsParse, LargeTextKeepsEveryPoint)
{
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "  " + std::to_string(i) + "\t" + std::to_string(i * 0.5) + "\r\n";
    CPoints points;
    points.Parse(text);
    ASSERT_EQ(points.GetCount(), 5000U);
    EXPECT_EQ(points.GetPoints()[4999]->GetX(), 4999.0);
    EXPECT_EQ(points.GetPoints()[4999]->GetY(), 2499.5);
}

} // namespace
