// A signal saved as UDS-1992 and read back, and a signal read from points text.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "MessageOf.h"
#include "UdsTestFile.h"
#include "signal/CNSignal.h"
#include "signal/CUDSFile.h"
#include "signal/LoadWarnings.h"

namespace {

namespace fs = std::filesystem;
using kx::CNSignal;
using Vec = std::vector<double>;

class SignalFile : public ::testing::Test {
protected:
    // Each test writes into its own folder under the system temp folder, named with a random
    // number; TearDown removes it without throwing.
    void SetUp() override
    {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("kx_signal_file_" + std::to_string(rd()));
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Path gives a file's full path in the folder. Folder gives the folder with a trailing slash,
    // the form ReadPointsFile takes as its directory and GetDirectory is expected to return.
    std::string Path(const std::string &name) const { return (dir_ / name).string(); }
    std::string Folder() const { return dir_.string() + "/"; }
    void WriteText(const std::string &name, const std::string &text) const
    {
        std::ofstream(Path(name), std::ios::binary) << text;
    }
    // Reads a whole file as bytes, so a test can check that its contents are unchanged.
    static std::string ReadBytes(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
};

using kx::test::MessageOf;

// Sets every header field to a value of its own that survives the file: texts in
// upper case within the field width, integers and float-exact reals.
void FillEveryField(CNSignal &s)
{
    // index counts the fields as KX_UDS_ALL_FIELDS walks them, so every field gets a value of its
    // own.
    int index = 0;
    const auto text = [&](std::uint32_t width) { return ("F" + std::to_string(index)).substr(0, width); };
// KX_UDS_ALL_FIELDS expands KX_FILL once per field, passing its stem, width, kind and default.
// KX_FILL bumps index, then token-pastes the kind to pick a setter form. Texts get "F" and the
// index, cut to the field width; integers get 1000 + 7 * index; reals get index + 0.25, which
// float holds exactly.
#define KX_FILL_Text(stem, width) s.Set##stem(text(width));
#define KX_FILL_Int(stem, width) s.Set##stem(1000 + index * 7);
#define KX_FILL_Float(stem, width) s.Set##stem(index + 0.25);
#define KX_FILL(stem, width, kind, def)                                                                                \
    ++index;                                                                                                           \
    KX_FILL_##kind(stem, width)
    KX_UDS_ALL_FIELDS(KX_FILL)
#undef KX_FILL
#undef KX_FILL_Text
#undef KX_FILL_Int
#undef KX_FILL_Float
}

// Expects every header field of a to equal that of b.
void ExpectSameHeader(const CNSignal &a, const CNSignal &b)
{
// The same field list gives one EXPECT_EQ per field, and each one streams the stem so a mismatch
// names its field.
#define KX_SAME(stem, width, kind, def) EXPECT_EQ(a.Get##stem(), b.Get##stem()) << #stem;
    KX_UDS_ALL_FIELDS(KX_SAME)
#undef KX_SAME
}

// Builds a constant-step signal of n samples starting at nfp. The values (i % 17) * 0.5 - 3 are
// multiples of 0.5 from -3 to 5, all exact in float.
CNSignal ConstantStepSignal(int nfp, int n, double del)
{
    CNSignal s;
    s.SetDel(del);
    s.SetNFP(nfp);
    s.SetNLP(nfp + n - 1);
    Vec y(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        y[static_cast<std::size_t>(i)] = (i % 17) * 0.5 - 3.0;
    s.SetYData(y);
    return s;
}

TEST_F(SignalFile, EveryHeaderFieldAndSampleSurvivesSaveAndReload)
{
    CNSignal s;
    FillEveryField(s);
    // Del is zero after FillEveryField, so the signal keeps its own X values; the expected header
    // below says X-Y.
    s.SetDel(0.0);
    s.SetNFP(1);
    s.SetNLP(300);
    s.SetVehicle1Year(1995);
    s.SetStatus("QD");
    s.SetChestClip(61.5);
    // x = i * i / 64 and y = 1000 - 2.5 * i are exact in float (the largest x, 89401 / 64, has a
    // numerator below 2^24). That lets the reloaded vectors be compared with EXPECT_EQ.
    Vec x(300), y(300);
    for (std::size_t i = 0; i < 300; ++i) {
        x[i] = static_cast<double>(i * i) / 64.0;
        y[i] = 1000.0 - static_cast<double>(i) * 2.5;
    }
    s.SetXYData(x, y);
    s.SaveToUDSFile(Path("full.uds"));

    CNSignal r;
    r.LoadUDSFile(Path("full.uds"));
    // The expected header is the source header with the three fields the writer stamps: file
    // version, layout and number form.
    CNSignal expected(s);
    expected.SetFileVer("UDS-1992");
    expected.SetFileForm("X-Y");
    expected.SetNumForm("IEEE");
    ExpectSameHeader(r, expected);
    // The status "QD" must read back as "QUESTIONABLE DATA".
    EXPECT_EQ(r.GetStatus(), "QUESTIONABLE DATA");
    EXPECT_EQ(r.GetChestClip(), 61.5);
    EXPECT_EQ(r.GetX(), x);
    EXPECT_EQ(r.GetY(), y);
    EXPECT_EQ(r.GetZ(), Vec(300, 0.0));
    EXPECT_EQ(r.GetNumberOfPoints(), 300);
    EXPECT_DOUBLE_EQ(r.GetYMax(), 1000.0);
    EXPECT_DOUBLE_EQ(r.GetXMax(), 299.0 * 299.0 / 64.0);
}

TEST_F(SignalFile, ConstantStepSignalIsWrittenAsYFileAndReloadsItsTimeAxis)
{
    CNSignal s = ConstantStepSignal(-100, 1000, 0.0001);
    s.SaveToUDSFile(Path("y.uds"));

    kx::CUDSFile raw;
    raw.ReadFile(Path("y.uds"));
    EXPECT_EQ(raw.GetFileForm(), "Y");
    // The file is whole 512-byte blocks: 1000 four-byte samples take 4000 bytes, which round up to
    // 8 blocks, and 2 more blocks come before them.
    EXPECT_EQ(fs::file_size(Path("y.uds")), 512U * 2 + 512U * 8);

    CNSignal r;
    r.LoadUDSFile(Path("y.uds"));
    EXPECT_EQ(r.GetFileForm(), "Y");
    EXPECT_EQ(r.GetY(), s.GetY());
    ASSERT_EQ(r.GetX().size(), 1000U);
    // Every 111th time is compared within 1e-7, because the reloaded axis is rebuilt from a step
    // held as float.
    for (std::size_t i = 0; i < r.GetX().size(); i += 111)
        EXPECT_NEAR(r.GetX()[i], s.GetX()[i], 1e-7);
    EXPECT_EQ(r.GetNumberOfPoints(), 1000);
    double start = 0, end = 0;
    r.GetTimeRange(start, end);
    // NFP -100 and NLP 899 at a step of 0.0001 give -0.01 and 0.0899.
    EXPECT_NEAR(start, -0.01, 1e-7);
    EXPECT_NEAR(end, 0.0899, 1e-7);
    EXPECT_EQ(r.GetDel(), static_cast<double>(0.0001F));
}

TEST_F(SignalFile, BigEndianChoiceWritesSunNumbers)
{
    CNSignal s = ConstantStepSignal(0, 130, 0.5);
    s.SetWriteBigEndian(true);
    s.SaveToUDSFile(Path("sun.uds"));
    CNSignal r;
    r.LoadUDSFile(Path("sun.uds"));
    EXPECT_EQ(r.GetNumForm(), "SUN");
    EXPECT_EQ(r.GetY(), s.GetY());
    EXPECT_EQ(r.GetX(), s.GetX());
}

// Saving hands the samples straight to the writer: the bytes are those the point-list
// route writes, in every layout and byte order, and the signal keeps no point objects
// and loses no sample (a failed save included).
TEST_F(SignalFile, SaveWritesTheSamplesAsThePointRouteDoes)
{
    const auto bytes = [](const std::string &path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    int k = 0;
    // A Del of 0 gives quadratic times and an X-Y file; 0.0001 gives times on the grid. Each kind
    // is written in both byte orders.
    for (const double del : {0.0, 0.0001}) {
        for (const bool bigEndian : {false, true}) {
            SCOPED_TRACE(std::to_string(del) + (bigEndian ? " big-endian" : " little-endian"));
            kx::CNSignal s;
            s.SetDel(del);
            s.SetNFP(-7);
            s.SetNLP(-7 + 300 - 1);
            std::vector<double> x;
            std::vector<double> y;
            for (int i = 0; i < 300; ++i) {
                x.push_back(del == 0.0 ? 0.001 * i * i : (-7 + i) * del);
                y.push_back(1.0 / (i + 1) - 0.25);
            }
            s.SetXYData(x, y);
            s.SetWriteBigEndian(bigEndian);
            const std::string direct = Path("direct" + std::to_string(k) + ".uds");
            const std::string viaPoints = Path("points" + std::to_string(k++) + ".uds");
            s.SaveToUDSFile(direct);
            EXPECT_TRUE(s.GetPoints().empty());
            EXPECT_EQ(s.GetX(), x);
            EXPECT_EQ(s.GetY(), y);

            kx::CUDSFile file;
            s.ToUDSFile(file);
            // MakePoints is called on a copy, so s itself keeps no point objects. The file object
            // then writes through the point list, and the direct save must produce the same bytes.
            file.SetPoints(kx::CNSignal(s).MakePoints());
            file.WriteFile(viaPoints);
            EXPECT_EQ(bytes(direct), bytes(viaPoints));

            // A refused save gives the samples back as well.
            EXPECT_THROW(s.SaveToUDSFile(Path("no-such-folder/x.uds")), std::logic_error);
            EXPECT_EQ(s.GetX(), x);
            EXPECT_EQ(s.GetY(), y);
        }
    }
}

TEST_F(SignalFile, ChannelClassComesFromTheFilterFrequencies)
{
    struct Case {
        double prefilter, cutoff;
        const char *status;
        int expected;
    };
    // The expected class depends on the cutoff and the status. A status containing FIR100, in
    // either case, gives 1 whatever the cutoff.
    const Case cases[] = {
        {1650, 0, "AM", 1000},
        {1650, 300, "FILTERED", 180},
        {1650, 100, "FILTERED", 60},
        {1650, 100, "FIR100 FILTERED", 1},
        {1650, 100, "fir100 filtered", 1},
        {1650, 50, "AM", 1001},
    };
    for (const Case &c : cases) {
        CNSignal s = ConstantStepSignal(0, 10, 0.001);
        s.SetPreFil(c.prefilter);
        s.SetFCut(c.cutoff);
        s.SetStatus(c.status);
        s.SaveToUDSFile(Path("class.uds"));
        CNSignal r;
        r.LoadUDSFile(Path("class.uds"));
        EXPECT_EQ(r.GetFilterClass(), c.expected) << c.status << " " << c.cutoff;
    }
}

TEST_F(SignalFile, CarriedTextsPassThroughTheFileObject)
{
    CNSignal s = ConstantStepSignal(0, 10, 0.001);
    // File name, path name and file text pass into the CUDSFile, where the file text comes out as
    // Text3.
    s.SetFileName("b.uds");
    s.SetPathName("/x/b.uds");
    s.SetFileText("third");
    s.SetExtraText1("e1");
    s.SetExtraText5("e5");
    kx::CUDSFile file;
    s.ToUDSFile(file);
    EXPECT_EQ(file.GetFileName(), "b.uds");
    EXPECT_EQ(file.GetPathName(), "/x/b.uds");
    EXPECT_EQ(file.GetText3(), "third");

    CNSignal r;
    r.FromUDSFile(file);
    EXPECT_EQ(r.GetFileName(), "b.uds");
    EXPECT_EQ(r.GetPathName(), "/x/b.uds");
    EXPECT_EQ(r.GetFileText(), "third");
    EXPECT_EQ(r.GetExtraText1(), "e1");
    // The extra texts are not checked on the file object, but they must still come back through
    // FromUDSFile.
    EXPECT_EQ(r.GetExtraText5(), "e5");
    EXPECT_EQ(r.GetY(), s.GetY());
}

TEST_F(SignalFile, RefusedLoadsLeaveTheSignalAsItWas)
{
    CNSignal good = ConstantStepSignal(0, 200, 0.001);
    good.SaveToUDSFile(Path("good.uds"));
    const std::string bytes = ReadBytes(Path("good.uds"));
    // 600 bytes is not a multiple of 512. 1024 bytes is, but holds two blocks and no samples after
    // them.
    std::ofstream(Path("short.uds"), std::ios::binary) << bytes.substr(0, 600);
    std::ofstream(Path("nodata.uds"), std::ios::binary) << bytes.substr(0, 1024);
    WriteText("empty.txt", "");
    // The "1 x" line makes the points text unparsable, and its 8 bytes are not a multiple of 512
    // when the file is loaded as UDS.
    WriteText("bad.txt", "0 1\n1 x\n");

    struct Case {
        const char *name;
        std::function<void(CNSignal &)> load;
        std::string message;
    };
    const Case cases[] = {
        {"missing UDS", [&](CNSignal &s) { s.LoadUDSFile(Path("none.uds")); },
         "Failure to open file: " + Path("none.uds") + " for reading."},
        {"size", [&](CNSignal &s) { s.LoadUDSFile(Path("short.uds")); }, "File size not a multiple of 512 bytes."},
        {"no data", [&](CNSignal &s) { s.LoadUDSFile(Path("nodata.uds")); },
         "File size too small - Insufficient data points"},
        {"points text as UDS", [&](CNSignal &s) { s.LoadUDSFile(Path("bad.txt")); },
         "File size not a multiple of 512 bytes."},
        {"missing points", [&](CNSignal &s) { s.ReadPointsFile(Folder(), "none.txt"); },
         "Failure to open file: " + Path("none.txt") + " for reading."},
        {"bad points", [&](CNSignal &s) { s.ReadPointsFile(Folder(), "bad.txt"); },
         "Failure to parse the file: " + Path("bad.txt") + " for reading."},
        {"no points", [&](CNSignal &s) { s.ReadPointsFile(Folder(), "empty.txt"); }, Path("empty.txt") + " is empty"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh signal with its own indexes, title and file name, so any
        // field that a refused load touches shows up as a difference.
        CNSignal s = ConstantStepSignal(5, 20, 0.25);
        s.SetTitle("KEEP");
        s.SetFileName("keep.uds");
        const CNSignal before(s);
        EXPECT_EQ(MessageOf([&] { c.load(s); }), c.message);
        EXPECT_EQ(s.GetX(), before.GetX());
        EXPECT_EQ(s.GetY(), before.GetY());
        EXPECT_EQ(s.GetNumberOfPoints(), before.GetNumberOfPoints());
        EXPECT_EQ(s.GetTitle(), "KEEP");
        EXPECT_EQ(s.GetFileName(), "keep.uds");
        EXPECT_EQ(s.GetTstSrc(), before.GetTstSrc());
    }
}

TEST_F(SignalFile, RefusedSaveKeepsTheExistingFile)
{
    CNSignal good = ConstantStepSignal(0, 50, 0.001);
    good.SaveToUDSFile(Path("keep.uds"));
    const std::string bytes = ReadBytes(Path("keep.uds"));

    CNSignal bad = ConstantStepSignal(0, 10, 0.001);
    // With nfp 0 and 10 samples, an NLP of 10 promises 11 samples. The save is refused, and the
    // existing file's bytes must be unchanged.
    bad.SetNLP(10);
    EXPECT_EQ(MessageOf([&] { bad.SaveToUDSFile(Path("keep.uds")); }),
              "NLP - NFP + 1: 11 does not equal to array size: 10");
    EXPECT_EQ(ReadBytes(Path("keep.uds")), bytes);

    // A missing folder and an empty path each give a message of their own.
    EXPECT_EQ(MessageOf([&] { good.SaveToUDSFile(Path("missing/keep.uds")); }), "Failure to open file for writing.");
    EXPECT_EQ(MessageOf([&] { good.SaveToUDSFile(""); }), "Failure to write file due to empty path and file name.");
}

TEST_F(SignalFile, SamplesStoredAsNaNAreCountedAndWarnedOfOnce)
{
    using kx::test::Numbers;
    using kx::test::UdsTestFile;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Two files are built from the same helper header: one holds two NaN samples, the other none.
    UdsTestFile t = UdsTestFile::Make(Numbers::Ieee, "Y", 0, 3, 0.001F, false, 1);
    t.Data(0, "Y DATA", {1.0F, nan, nan, 4.0F});
    t.Save(Path("nan.uds"));
    t.Data(0, "Y DATA", {1.0F, 2.0F, 3.0F, 4.0F});
    t.Save(Path("clean.uds"));

    CNSignal s;
    s.LoadUDSFile(Path("nan.uds"));
    // NaN samples read as 0, and their count is kept with the signal; a copy keeps it too.
    EXPECT_EQ(s.GetY(), (Vec{1.0, 0.0, 0.0, 4.0}));
    EXPECT_EQ(s.GetNaNSampleCount(), 2U);
    EXPECT_EQ(CNSignal(s).GetNaNSampleCount(), 2U);

    std::vector<std::string> messages{"earlier"};
    // With a nonzero count, AddNaNSampleWarning appends one message naming the path and returns
    // true. With a count of 0 it appends nothing and returns false.
    EXPECT_TRUE(kx::AddNaNSampleWarning(messages, Path("nan.uds"), s));
    EXPECT_EQ(messages,
              (std::vector<std::string>{"earlier", Path("nan.uds") + ": 2 samples stored as NaN were read as 0"}));

    // Reading another file, or points text, forgets the count.
    s.LoadUDSFile(Path("clean.uds"));
    EXPECT_EQ(s.GetNaNSampleCount(), 0U);
    EXPECT_FALSE(kx::AddNaNSampleWarning(messages, Path("clean.uds"), s));
    EXPECT_EQ(messages.size(), 2U);
    // The NaN file is reloaded first, so reading the points file has a count to clear.
    s.LoadUDSFile(Path("nan.uds"));
    WriteText("pts.txt", "0 1\n0.001 2\n");
    s.ReadPointsFile(Folder(), "pts.txt");
    EXPECT_EQ(s.GetNaNSampleCount(), 0U);

    // A count of zero gives an empty message, one sample gives the singular wording, and any other
    // count gives the plural.
    EXPECT_EQ(kx::NaNSampleWarning("a.uds", 0), "");
    EXPECT_EQ(kx::NaNSampleWarning("a.uds", 1), "a.uds: 1 sample stored as NaN was read as 0");
    EXPECT_EQ(kx::NaNSampleWarning("a.uds", 125), "a.uds: 125 samples stored as NaN were read as 0");
}

TEST_F(SignalFile, PointsFileBecomesATimeSignal)
{
    // The CR-LF blank line and "end of data" after it form a trailer, which is dropped, leaving
    // three points; leading blanks are ignored.
    WriteText("pts.txt", "  0.000   1.5\r\n  0.001  -2.5\r\n  0.002   4.0\r\n\r\nend of data\r\n");
    CNSignal s;
    s.ReadPointsFile(Folder(), "pts.txt");
    EXPECT_EQ(s.GetX(), (Vec{0.0, 0.001, 0.002}));
    EXPECT_EQ(s.GetY(), (Vec{1.5, -2.5, 4.0}));
    EXPECT_EQ(s.GetZ(), Vec(3, 0.0));
    EXPECT_EQ(s.GetXType(), "TIME");
    EXPECT_EQ(s.GetXUnits(), "SECONDS");
    EXPECT_EQ(s.GetTstSrc(), "ASCII File");
    EXPECT_EQ(s.GetNFP(), 0);
    EXPECT_EQ(s.GetNLP(), 2);
    EXPECT_EQ(s.GetNumberOfPoints(), 3);
    EXPECT_EQ(s.GetFileName(), "pts.txt");
    EXPECT_EQ(s.GetDirectory(), Folder());
    EXPECT_EQ(s.GetPathName(), Path("pts.txt"));
    EXPECT_DOUBLE_EQ(s.GetYMin(), -2.5);

    // Evenly spaced times give the step, as an X-Y file's do: it saves as a "Y" file.
    EXPECT_DOUBLE_EQ(s.GetDel(), static_cast<float>(0.001));
    // The step held as float lets the save choose the "Y" layout. The reloaded times are rebuilt
    // from that step, so they are compared within 1e-9.
    s.SaveToUDSFile(Path("pts.uds"));
    CNSignal r;
    r.LoadUDSFile(Path("pts.uds"));
    EXPECT_EQ(r.GetFileForm(), "Y");
    EXPECT_EQ(r.GetY(), s.GetY());
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(r.GetX()[i], s.GetX()[i], 1e-9);

    // Uneven times give none: the signal saves and reloads with its own times.
    WriteText("uneven.txt", "0 1\n0.001 2\n0.003 3\n");
    CNSignal u;
    u.ReadPointsFile(Folder(), "uneven.txt");
    // Gaps of 0.001 and then 0.002 make the times uneven, so no step is found and Del stays 0.
    EXPECT_EQ(u.GetDel(), 0.0);
    u.SaveToUDSFile(Path("uneven.uds"));
    CNSignal ru;
    ru.LoadUDSFile(Path("uneven.uds"));
    EXPECT_EQ(ru.GetFileForm(), "X-Y");
    // The X-Y file holds each time as float, so each reloaded time equals the source time rounded
    // through float.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(ru.GetX()[i], static_cast<double>(static_cast<float>(u.GetX()[i])));
}

} // namespace
