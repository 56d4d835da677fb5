#pragma once
// Reading a hit list: a text file of one path per line.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "signal/CTextLineReader.h"

namespace kx {

enum class HitListRead {
    kRead,      // every line read
    kNotOpened, // the file does not open (missing, unreadable or a folder)
    kRefused,   // not a regular file, or a line too long: error holds why
};

// The file name a line of a list holds: blanks at both ends trimmed and, on the first
// line of the file, a UTF-8 byte-order mark dropped. Empty for a blank line.
std::string ListLineName(std::string_view line, bool firstLine);

// Appends the names of the hit list at path to lines (ListLineName of each line); blank
// lines are skipped. On a refused line the names before it stay in lines and error
// holds the reader's text.
HitListRead ReadHitList(const std::string &path, std::vector<std::string> &lines, std::string &error,
                        std::size_t maxLineLength = CTextLineReader::kDefaultMaxLineLength);

// The file a line of the hit list at listPath names: a relative name is looked up beside
// the list first, then in the working folder; when neither holds such a file, the name beside the
// list is given, so that a message about it names the folder searched.
std::string ResolveHitListLine(const std::string &listPath, const std::string &line);

} // namespace kx
