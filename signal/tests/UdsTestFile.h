/*
 * Builds UDS-1992 files byte by byte in memory for tests, writes them to disk and damages files
 * the library wrote. UdsTestFile keeps a zeroed buffer of 512-byte records and a number format.
 * Make lays out the header records; Text, Int, Float and Data then write fields at record offsets,
 * taking byte order and float encoding from that format, and Save writes the buffer out. The free
 * functions patch sample bytes or spoil a saved file in place, and UdsFolderTest gives each test a
 * temporary folder that is removed afterwards.
 */
#pragma once
// Hand-built UDS-1992 files for tests. Offsets are written out here from the
// record tables, independent of the library's layout table.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace kx::test {

// Sun writes integers and floats most significant byte first; the other three write integers least
// significant byte first, Vax encodes floats with VaxBytes, and Ieee and Blank write IEEE floats
// least significant byte first.
enum class Numbers { Ieee, Sun, Vax, Blank };

// Byte offsets used by the tests (record-relative).
inline constexpr std::size_t kFileVer = 0, kNChan = 12, kFileForm = 16, kNumForm = 26, kTstNo = 49, kTstNam = 53,
                             kTitle = 65, kClsSpd = 177, kVehicle1Year = 257, kAIS = 379;
inline constexpr std::size_t kVehicle2Number = 12, kVehicle2Year = 88, kOccupant2Type = 129;
inline constexpr std::size_t kCurNo = 26, kCurNam = 30, kYUnits = 108, kNFP = 278, kNLP = 282, kDel = 286,
                             kPreFil = 294, kCD2 = 374;

// VAX F-floating bytes of a normal float, from its sign, exponent and
// fraction: word 1 = sign | exponent + 2 | top fraction bits, then word 2.
inline std::vector<unsigned char> VaxBytes(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    // Both zeros, positive and negative, give four zero bytes.
    if ((bits & 0x7FFFFFFFU) == 0)
        return {0, 0, 0, 0};
    const std::uint32_t sign = bits >> 31;
    const std::uint32_t exponent = ((bits >> 23) & 0xFF) + 2;
    const std::uint32_t fraction = bits & 0x7FFFFF;
    const std::uint32_t word1 = (sign << 15) | (exponent << 7) | (fraction >> 16);
    const std::uint32_t word2 = fraction & 0xFFFF;
    // Word 1 goes first, each word low byte first: the sign lands in bit 7 of byte 1, the exponent
    // in the low seven bits of byte 1 plus bit 7 of byte 0, and the top fraction bits in the rest
    // of byte 0.
    return {static_cast<unsigned char>(word1 & 0xFF), static_cast<unsigned char>(word1 >> 8),
            static_cast<unsigned char>(word2 & 0xFF), static_cast<unsigned char>(word2 >> 8)};
}

class UdsTestFile {
public:
    // Starts with records * 512 zero bytes; fields never written stay zero.
    UdsTestFile(Numbers numbers, std::size_t records)
        : m_Numbers(numbers)
        , m_Bytes(512 * records, 0)
    {}

    // A file with records 1 and 3 (and 2), and `data` data records left zero.
    static UdsTestFile Make(Numbers numbers, const std::string &file_form, std::int32_t nfp, std::int32_t nlp,
                            float del, bool record2, std::size_t data)
    {
        // Record 1, the optional record 2, the curve record, then the data records; without record
        // 2 the curve record starts at 512 and data at 1024.
        UdsTestFile f(numbers, 2 + (record2 ? 1 : 0) + data);
        f.Text(kFileVer, "UDS-1992", 12);
        f.Text(kFileForm, file_form, 10);
        const char *names[] = {"IEEE", "SUN", "VAX", ""};
        // The enum's order indexes names, so Blank writes an all-blank NUMFORM.
        f.Text(kNumForm, names[static_cast<int>(numbers)], 5);
        f.Text(31, "MET", 3);
        if (record2) {
            f.Text(512, "CMP-2 HDR", 12);
        }
        f.m_Curve = record2 ? 1024 : 512;
        f.Text(f.m_Curve, "CURVE HDR", 12);
        f.Int(f.m_Curve + kNFP, nfp);
        f.Int(f.m_Curve + kNLP, nlp);
        f.Float(f.m_Curve + kDel, del);
        return f;
    }

    std::size_t Curve() const { return m_Curve; }
    std::size_t DataStart() const { return m_Curve + 512; }

    void Text(std::size_t at, const std::string &text, std::size_t width, char pad = ' ')
    {
        for (std::size_t i = 0; i < width; ++i) {
            // Pads with pad up to width and drops text beyond it; at() throws std::out_of_range
            // past the buffer instead of growing it.
            m_Bytes.at(at + i) = static_cast<unsigned char>(i < text.size() ? text[i] : pad);
        }
    }

    void Raw(std::size_t at, std::initializer_list<unsigned char> bytes)
    {
        for (unsigned char b : bytes)
            m_Bytes.at(at++) = b;
    }

    void Int(std::size_t at, std::int32_t value)
    {
        const auto u = static_cast<std::uint32_t>(value);
        unsigned char le[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                               static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
        for (int i = 0; i < 4; ++i) {
            // Sun takes the bytes in reverse order; every other format, Vax included, keeps them
            // least significant first.
            m_Bytes.at(at + i) = m_Numbers == Numbers::Sun ? le[3 - i] : le[i];
        }
    }

    void Float(std::size_t at, float value)
    {
        std::vector<unsigned char> b;
        if (m_Numbers == Numbers::Vax) {
            b = VaxBytes(value);
        } else {
            std::uint32_t u;
            std::memcpy(&u, &value, 4);
            b = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8), static_cast<unsigned char>(u >> 16),
                 static_cast<unsigned char>(u >> 24)};
            // Blank falls through to the same IEEE bytes as Ieee.
            if (m_Numbers == Numbers::Sun)
                b = {b[3], b[2], b[1], b[0]};
        }
        for (int i = 0; i < 4; ++i)
            m_Bytes.at(at + i) = b[i];
    }

    // Data record `index` (0 = first after record 3): its name and values.
    void Data(std::size_t index, const std::string &name, const std::vector<float> &values)
    {
        // Each data record holds a 12-byte name, then 4-byte values packed from offset 12.
        const std::size_t at = DataStart() + 512 * index;
        Text(at, name, 12);
        for (std::size_t i = 0; i < values.size(); ++i)
            Float(at + 12 + 4 * i, values[i]);
    }

    std::vector<unsigned char> &Bytes() { return m_Bytes; }

    void Save(const std::filesystem::path &path) const
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(m_Bytes.data()), static_cast<std::streamsize>(m_Bytes.size()));
        ASSERT_TRUE(out.good());
    }

private:
    Numbers m_Numbers;
    std::vector<unsigned char> m_Bytes;
    std::size_t m_Curve = 512;
};

inline std::vector<unsigned char> ReadBytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Stores a NaN over each of the given samples of a "Y" file in IEEE numbers without
// record 2 (as the library writes a signal on this machine).
inline void StoreSampleBytes(const std::filesystem::path &path, const std::vector<int> &samples,
                             const unsigned char (&bytes)[4])
{
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    for (int i : samples) {
        // A data record carries 125 values after its 12-byte name, since 12 + 4 * 125 = 512.
        // Sample 130 sits in record 1 at slot 5: 1024 + 512 + 12 + 20 = 1568.
        file.seekp(1024 + 512 * (i / 125) + 12 + 4 * (i % 125));
        file.write(reinterpret_cast<const char *>(bytes), 4);
    }
    // Checked once after all writes; a failed seek or write leaves the stream's error flag set.
    ASSERT_TRUE(file.good());
}

inline void StoreNaNSamples(const std::filesystem::path &path, const std::vector<int> &samples)
{
    const unsigned char nan[4] = {0x00, 0x00, 0xC0, 0x7F};
    StoreSampleBytes(path, samples, nan);
}

// Stores +inf (or -inf) as Y of the given samples.
inline void StoreInfiniteSamples(const std::filesystem::path &path, const std::vector<int> &samples,
                                 bool negative = false)
{
    const unsigned char inf[4] = {0x00, 0x00, 0x80, static_cast<unsigned char>(negative ? 0xFF : 0x7F)};
    StoreSampleBytes(path, samples, inf);
}

// Ways to spoil a file the library wrote ("Y" form, IEEE numbers, no record 2) that keep
// its first record, each with the reader's text for it.
struct SpoiledUds {
    const char *name;
    std::string cause;
    void (*spoil)(const std::filesystem::path &path);
};

inline const std::vector<SpoiledUds> &SpoiledUdsFiles()
{
    // Each spoil changes an already saved file in place; cause is the reader's message for that
    // damage.
    static const std::vector<SpoiledUds> spoiled = {
        {"records past the data", "File size too large",
         [](const std::filesystem::path &p) { std::filesystem::resize_file(p, std::filesystem::file_size(p) + 4 * 512); }},
        {"odd size", "File size not a multiple of 512 bytes.",
         [](const std::filesystem::path &p) { std::filesystem::resize_file(p, std::filesystem::file_size(p) + 100); }},
        {"data record cut off", "File size too small - Insufficient data points",
         [](const std::filesystem::path &p) { std::filesystem::resize_file(p, std::filesystem::file_size(p) - 512); }},
        {"curve record misnamed", "Invalid 3rd Record Header",
         [](const std::filesystem::path &p) {
             std::fstream file(p, std::ios::binary | std::ios::in | std::ios::out);
             // These files have no record 2, so 512 is the curve record, and its 12-byte name is
             // overwritten.
             file.seekp(512);
             file.write("NOT A CURVE ", 12);
         }},
        {"crossed indices", "Crossed array indices, NFP > NLP in file",
         [](const std::filesystem::path &p) {
             std::fstream file(p, std::ios::binary | std::ios::in | std::ios::out);
             const unsigned char minusFive[4] = {0xFB, 0xFF, 0xFF, 0xFF};
             // Overwrites the curve record's NLP so that NFP exceeds it.
             file.seekp(512 + kNLP);
             file.write(reinterpret_cast<const char *>(minusFive), 4);
         }},
    };
    return spoiled;
}

// A fresh folder per test, removed afterwards.
class UdsFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test names keep folders of concurrent runs and of different tests
        // apart; a '/' in a parameterized test name is replaced so the name stays a single folder.
        std::string name = "kx_uds_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name();
        for (char &c : name) {
            if (c == '/')
                c = '_';
        }
        m_Folder = std::filesystem::temp_directory_path() / name;
        // Clears anything left by an earlier run with the same name before creating the folder.
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder);
    }
    void TearDown() override
    {
        std::error_code ec;
        // Owner permissions are restored first, so remove_all can delete a folder whose
        // permissions a test took away; the error_code overloads keep cleanup from throwing.
        std::filesystem::permissions(m_Folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ec);
        std::filesystem::remove_all(m_Folder, ec);
    }
    std::string PathOf(const std::string &name) const { return (m_Folder / name).string(); }
    std::vector<std::string> FolderContents() const
    {
        std::vector<std::string> names;
        for (const auto &e : std::filesystem::directory_iterator(m_Folder)) {
            names.push_back(e.path().filename().string());
        }
        // Sorted so tests can compare with a fixed list, whatever order the directory gives.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path m_Folder;
};

} // namespace kx::test
