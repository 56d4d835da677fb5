#include "signal/CPoints.h"
#include "signal/CTextLineReader.h"
#include "signal/UdsMemory.h"

#include <boost/spirit/home/x3.hpp>
#include <algorithm>
#include <cstdio>
#include <charconv>
#include <filesystem>
#include <stdexcept>
#include <type_traits>

namespace kx {

namespace {

namespace x3 = boost::spirit::x3;

// A real number as written in a points file: optional sign, digits with an optional
// fraction (or a fraction alone), optional exponent. No "nan" or "inf" words; a value
// beyond the range of double is refused. The text is converted correctly rounded.
struct NumberParser : x3::parser<NumberParser> {
    using attribute_type = double;
    static bool const has_attribute = true;

    template <typename Iterator, typename Context, typename RContext, typename Attribute>
    bool parse(Iterator &first, Iterator const &last, Context const &, RContext const &, Attribute &attr) const
    {
        static_assert(std::is_same_v<Iterator, const char *>, "points text is parsed from memory");
        const char *p = first;
        const char *const end = last;
        const char *start = p;
        if (p != end && (*p == '+' || *p == '-'))
            ++p;
        if (start != end && *start == '+')
            ++start; // from_chars takes no plus sign
        const auto digits = [&] {
            const char *q = p;
            while (p != end && *p >= '0' && *p <= '9')
                ++p;
            return p - q;
        };
        std::ptrdiff_t mantissa = digits();
        if (p != end && *p == '.') {
            ++p;
            mantissa += digits();
        }
        if (mantissa == 0)
            return false;
        if (p != end && (*p == 'e' || *p == 'E')) {
            const char *mark = p;
            ++p;
            if (p != end && (*p == '+' || *p == '-'))
                ++p;
            if (digits() == 0)
                p = mark; // no exponent after all
        }
        double value = 0.0;
        const auto result = std::from_chars(start, p, value);
        if (result.ec != std::errc() || result.ptr != p)
            return false;
        x3::traits::move_to(value, attr);
        first = p;
        return true;
    }
};

const NumberParser number{};

// A point line longer than this is no point line.
constexpr std::size_t kMaxPointLine = std::size_t{1} << 16;
constexpr std::size_t kReadPiece = std::size_t{1} << 16;
// The memory a kept point takes (its pointer, its control block and itself), checked
// against the machine's memory every so many points.
constexpr std::size_t kBytesPerPoint = 2 * sizeof(std::shared_ptr<CPoint<double>>) + sizeof(CPoint<double>) + 32;
constexpr std::size_t kPointsPerMemoryCheck = std::size_t{1} << 16;
const auto blank = x3::char_(" \t\v\f");
const auto separator = +(blank | x3::lit(','));

bool IsBlankChar(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// Calls f(line) for each line of text (line ends CR, LF or CR-LF, not included)
// until f returns false; returns the offset where the line f refused starts, or npos.
template <typename F>
std::size_t ForEachLine(std::string_view text, F &&f)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        if (!f(text.substr(pos, end - pos)))
            return pos;
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            ++end;
        pos = end + 1;
    }
    return std::string_view::npos;
}

} // namespace

int syntax::ParseLine(std::string_view line, double (&values)[3])
{
    int count = 0;
    auto store = [&](auto &ctx) {
        if (count < 3)
            values[count] = x3::_attr(ctx);
        ++count;
    };
    const auto grammar =
        *blank >> number[store] >> x3::repeat(0, 2)[separator >> number[store]] >> *(blank | x3::lit(',')) >> x3::eoi;
    const char *first = line.data();
    const char *last = line.data() + line.size();
    if (!x3::parse(first, last, grammar) || count < 1 || count > 3)
        return 0;
    return count;
}

bool syntax::IsBlankLine(std::string_view line)
{
    for (char c : line) {
        if (!IsBlankChar(c))
            return false;
    }
    return true;
}

namespace {

// What one line does to a points text.
enum class LineStep { Point, Blank, Trailer, Refused };

// Takes a points text line by line. Blank lines are skipped whatever their line end;
// after a blank line, a line that does not continue the points (a comment block, a
// table of another shape) starts a trailer, which ends the text.
class PointLines {
public:
    explicit PointLines(syntax::PointList *points)
        : m_points(points)
    {}

    LineStep Take(std::string_view line)
    {
        if (syntax::IsBlankLine(line)) {
            m_afterBlank = true;
            return LineStep::Blank;
        }
        double v[3] = {0.0, 0.0, 0.0};
        const int n = syntax::ParseLine(line, v);
        // Runs of one, two and three values follow each other in that order only.
        if (n == 0 || n < m_columns)
            return NotAPoint();
        m_columns = n;
        if (m_points) {
            if (n == 1)
                m_points->push_back(std::make_shared<CPoint<double>>(0.0, v[0], 0.0));
            else
                m_points->push_back(std::make_shared<CPoint<double>>(v[0], v[1], v[2]));
        }
        return LineStep::Point;
    }
    // A line too long to be a point line.
    LineStep NotAPoint() const { return m_afterBlank ? LineStep::Trailer : LineStep::Refused; }

private:
    syntax::PointList *m_points;
    int m_columns = 0;
    bool m_afterBlank = false;
};

} // namespace

bool syntax::Parse(std::string_view text, PointList &points)
{
    // The whole text: a trailer is refused as any other line that is not a point line.
    PointLines lines(&points);
    return ForEachLine(text, [&](std::string_view line) {
               const LineStep step = lines.Take(line);
               return step == LineStep::Point || step == LineStep::Blank;
           }) == std::string_view::npos;
}

CPoints::CPoints() = default;

CPoints::~CPoints()
{
    m_points.clear();
}

void CPoints::CutAtGap(std::string &text)
{
    // A trailer after a blank line goes; the blank line itself stays.
    PointLines lines(nullptr);
    std::size_t cut = std::string::npos;
    ForEachLine(text, [&](std::string_view line) {
        const LineStep step = lines.Take(line);
        if (step == LineStep::Trailer)
            cut = static_cast<std::size_t>(line.data() - text.data());
        return step != LineStep::Trailer && step != LineStep::Refused;
    });
    if (cut != std::string::npos)
        text.erase(cut);
}

void CPoints::Parse(const std::string &text)
{
    m_points.clear();
    PointList points;
    if (!syntax::Parse(text, points))
        throw std::logic_error("Failure to parse the data.");
    m_points = std::move(points);
}

void CPoints::ReadFile(const std::string &path)
{
    m_points.clear();
    const std::string openFailure = "Failure to open file: " + path + " for reading.";
    const std::string parseFailure = "Failure to parse the file: " + path + " for reading.";
    const std::string tooLarge = path + " is too large to read: it does not fit in memory";
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(CTextLineReader::OpenRegular(path), &std::fclose);
    if (!file)
        throw std::logic_error(openFailure);

    // The file is read in pieces and held only as the points it gives: reading stops at
    // the first line that refuses the file or starts a trailer.
    PointList points;
    PointLines lines(&points);
    std::string line;
    bool overlong = false;
    const auto takeLine = [&] {
        const LineStep step = overlong ? lines.NotAPoint() : lines.Take(line);
        line.clear();
        overlong = false;
        if (step == LineStep::Refused)
            throw std::logic_error(parseFailure);
        if (step == LineStep::Point && points.size() % kPointsPerMemoryCheck == 0 &&
            !FitsInMemory(points.size() * kBytesPerPoint))
            throw std::logic_error(tooLarge);
        return step != LineStep::Trailer;
    };
    try {
        std::vector<char> buffer(kReadPiece);
        bool crPending = false; // a CR ended the last line: an LF right after it belongs to it
        bool more = true;
        while (more) {
            const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file.get());
            if (got == 0) {
                if (std::ferror(file.get()))
                    throw std::logic_error(openFailure);
                if (!line.empty() || overlong)
                    takeLine();
                break;
            }
            const char *p = buffer.data();
            const char *const end = p + got;
            if (crPending && *p == '\n')
                ++p;
            crPending = false;
            while (more && p < end) {
                const char *eol = std::find_if(p, end, [](char c) { return c == '\n' || c == '\r'; });
                if (!overlong) {
                    if (line.size() + static_cast<std::size_t>(eol - p) > kMaxPointLine) {
                        overlong = true;
                        line.clear();
                    } else {
                        line.append(p, eol);
                    }
                }
                if (eol == end)
                    break;
                p = eol + 1;
                if (*eol == '\r') {
                    if (p < end && *p == '\n')
                        ++p;
                    else if (p == end)
                        crPending = true;
                }
                more = takeLine();
            }
        }
    } catch (const std::bad_alloc &) {
        throw std::logic_error(tooLarge);
    } catch (const std::length_error &) {
        throw std::logic_error(tooLarge);
    }
    m_points = std::move(points);
}

std::string NoPointsText(const std::string &path)
{
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) == 0 && !ec)
        return CTextLineReader::EmptyFileText(path);
    return path + " holds no points";
}

} // namespace kx
