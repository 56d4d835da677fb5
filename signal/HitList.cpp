/*
 * Reads a hit list into a vector of names and resolves a name against the list's folder.
 * ReadHitList opens the file through CTextLineReader::OpenRegular, trims each line with
 * ListLineName and keeps the non-empty names. ResolveHitListLine is then applied to one name at a
 * time.
 */
#include "signal/HitList.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

namespace kx {

std::string ListLineName(std::string_view line, bool firstLine)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (firstLine && line.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        line.remove_prefix(kByteOrderMark.size());
    constexpr std::string_view kBlanks = " \t\f\v\r";
    const std::size_t first = line.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = line.find_last_not_of(kBlanks);
    return std::string(line.substr(first, last - first + 1));
}

HitListRead ReadHitList(const std::string &path, std::vector<std::string> &lines, std::string &error,
                        std::size_t maxLineLength)
{
    // fclose runs on every return path, including after a throw from the reader.
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> in(nullptr, &std::fclose);
    try {
        in.reset(CTextLineReader::OpenRegular(path));
    } catch (const std::exception &e) {
        error = e.what();
        return HitListRead::kRefused;
    }
    if (!in)
        return HitListRead::kNotOpened;
    CTextLineReader reader(in.get(), path, maxLineLength);
    std::string_view line;
    try {
        while (reader.Next(line)) {
            std::string name = ListLineName(line, reader.LineNumber() == 1);
            if (!name.empty())
                lines.push_back(std::move(name));
        }
    } catch (const std::exception &e) {
        error = e.what();
        return HitListRead::kRefused;
    }
    return HitListRead::kRead;
}

std::string ResolveHitListLine(const std::string &listPath, const std::string &line)
{
    namespace fs = std::filesystem;
    const fs::path name(line);
    if (line.empty() || !name.is_relative())
        return line;
    std::error_code ec;
    const fs::path folder = fs::absolute(fs::path(listPath), ec).parent_path();
    if (ec)
        return line;
    const fs::path beside = (folder / name).lexically_normal();
    // Example: list /data/list.txt with line a/../b.dat gives /data/b.dat. The working-folder name
    // wins only when it is a regular file and the name beside the list is not; an error in either
    // test counts as false.
    if (fs::is_regular_file(beside, ec) || !fs::is_regular_file(name, ec))
        return beside.string();
    return line;
}

} // namespace kx
