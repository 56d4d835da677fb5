#pragma once
// Points text files: plain text, one point per line with one value (y), two values
// (x, y) or three values (x, y, z), separated by blanks, tabs or commas.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "signal/CPoint.h"

namespace kx {

// The grammar of a points text. A point line is optional leading blanks or tabs,
// one to three numbers separated by blanks, tabs or commas, and optional trailing
// blanks, tabs or commas; lines end with CR, LF or CR-LF. Blank lines are skipped,
// whatever their line end. Runs of one, two and three numbers per line follow each
// other in that order only.
class syntax {
public:
    using PointList = std::vector<std::shared_ptr<CPoint<double>>>;

    // Parses one line (without its line end) into values; returns the count of
    // numbers (1 to 3), or 0 when the line is not a point line.
    static int ParseLine(std::string_view line, double (&values)[3]);
    // True for a line of white space only.
    static bool IsBlankLine(std::string_view line);
    // Appends one point per line to points; false when any line fails.
    static bool Parse(std::string_view text, PointList &points);
};

// What a reader says of a points file that gave no point: "<path> is empty" for a file
// of no bytes, else "<path> holds no points".
std::string NoPointsText(const std::string &path);

class CPoints {
public:
    using PointPtr = std::shared_ptr<CPoint<double>>;
    using PointList = std::vector<PointPtr>;

    CPoints();
    virtual ~CPoints();

    // Reads the file's points in file order, holding no more of the file than the
    // points it keeps. A trailer after a blank line (text that does not go on with the
    // points) ends the points; any other line that is not a point line refuses the file.
    void ReadFile(const std::string &path);
    // Clears the point list and parses the whole text; a failure leaves the list empty.
    void Parse(const std::string &text);
    // Cuts off a trailer: from the first line after a blank line that does not go on
    // with the points. The blank line stays.
    static void CutAtGap(std::string &text);

    std::size_t GetCount() const { return m_points.size(); }
    PointList &GetPoints() { return m_points; }
    const PointList &GetPoints() const { return m_points; }

private:
    PointList m_points;
};

} // namespace kx
