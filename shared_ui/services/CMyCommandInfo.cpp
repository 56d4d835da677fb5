/*
 * Turns the suite command line into file names and option fields. Both ParseCommandLine overloads
 * pair each decoded argument with the bytes the process was given, read from /proc/self/cmdline or
 * from argv, and pass those bytes to ParseArguments. Arguments starting with '-' go to ParseFlag.
 * The rest become file names or, after a bare -L, name a list file whose lines ReadListFile adds
 * as names. Lines of a list file that cannot be read leave messages in m_errors.
 */
#include "shared_ui/services/CMyCommandInfo.h"

#include "signal/CTextLineReader.h"
#include "signal/HitList.h"

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/trim.hpp>

#include <QFile>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// The arguments of this process as the system gave them, program name first; empty
// when they cannot be read.
std::vector<std::string> ProcessArguments()
{
    std::vector<std::string> given;
    // The arguments arrive NUL-separated. Where this file cannot be opened the result is empty,
    // and ArgumentBytes then re-encodes every argument.
    std::FILE *file = std::fopen("/proc/self/cmdline", "rb");
    if (!file)
        return given;
    std::string all;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        all.append(buffer, got);
    std::fclose(file);
    std::size_t start = 0;
    // A trailing NUL ends the loop without adding an empty argument, because start then equals the
    // size; two NULs in a row do give an empty one.
    while (start < all.size()) {
        const std::size_t end = all.find('\0', start);
        given.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return given;
}

} // namespace

std::vector<std::string> CMyCommandInfo::ArgumentBytes(const QStringList &arguments,
                                                       const std::vector<std::string> &given)
{
    // In order: the arguments may lack some that were given (those the toolkit took).
    std::vector<std::string> bytes;
    bytes.reserve(static_cast<std::size_t>(arguments.size()));
    std::size_t next = 0;
    for (const QString &argument : arguments) {
        std::size_t at = next;
        // Searches forward from just past the last match for raw bytes whose local 8-bit decoding
        // equals the argument; entries passed over are ones missing from arguments. The search
        // never goes back, so a name given twice matches its own occurrences in turn.
        while (at < given.size() && QString::fromLocal8Bit(given[at]) != argument)
            ++at;
        if (at < given.size()) {
            bytes.push_back(given[at]);
            next = at + 1;
        } else {
            // An argument with no raw match is turned back into bytes with Qt's file-name
            // encoding.
            bytes.push_back(QFile::encodeName(argument).toStdString());
        }
    }
    return bytes;
}

void CMyCommandInfo::ParseCommandLine(const QStringList &arguments)
{
    ParseArguments(ArgumentBytes(arguments, ProcessArguments()));
}

void CMyCommandInfo::ParseCommandLine(int argc, const char *const *argv)
{
    std::vector<std::string> given;
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        given.emplace_back(argv[i]);
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    // argv serves both as the raw bytes and, decoded, as the argument list, so each argument finds
    // its own bytes.
    ParseArguments(ArgumentBytes(arguments, given));
}

void CMyCommandInfo::ParseArguments(const std::vector<std::string> &arguments)
{
    // Starts at 1 because the first argument is the program name.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string &arg = arguments[i];
        const bool last = i + 1 == arguments.size();
        // A lone "-" becomes an empty flag, which ParseFlag ignores; an empty argument is no flag
        // and is handled as a name.
        if (!arg.empty() && arg[0] == '-')
            ParseParam(arg.substr(1), true, last);
        else
            ParseParam(arg, false, last);
    }
}

void CMyCommandInfo::ParseParam(const std::string &text, bool isFlag, bool /*isLast*/)
{
    if (isFlag) {
        ParseFlag(text);
        return;
    }
    // A pending bare -L makes only the next non-flag argument a list file, not a name; flags in
    // between leave it pending.
    if (m_bListFile) {
        ReadListFile(text);
        m_bListFile = false;
    } else {
        m_fileNames.push_back(text);
    }
}

void CMyCommandInfo::ParseFlag(const std::string &flag)
{
    if (flag.empty())
        return;

    // These first-letter tests are made for every flag, before and apart from the whole-word
    // matches below. "-Lnames.txt" reads its list file at once, while a bare "-L" waits for the
    // next argument.
    if (flag[0] == 'L' || flag[0] == 'l') {
        if (flag.size() > 1)
            ReadListFile(flag.substr(1));
        else
            m_bListFile = true;
    } else if (flag[0] == 'O' || flag[0] == 'o') {
        m_bO = true;
    }

    // Whole-word flags match in any case, so "-cfc60" and "-CFC60" both set 60; CFC1K and CFC1000
    // give the same value.
    const std::string upper = boost::algorithm::to_upper_copy(flag);
    if (upper == "CFC600") {
        m_nCFC = 600;
        return;
    }
    if (upper == "CFC60") {
        m_nCFC = 60;
        return;
    }
    if (upper == "CFC180") {
        m_nCFC = 180;
        return;
    }
    if (upper == "CFC1K") {
        m_nCFC = 1000;
        return;
    }
    if (upper == "CFC1000") {
        m_nCFC = 1000;
        return;
    }
    if (upper == "NOSAE") {
        m_bSAE = false;
        return;
    }
    // XYZ sets mode 2 as well as components, while RESULTANT only clears components and leaves the
    // mode as it was.
    if (upper == "XYZ") {
        m_bComponents = true;
        m_nMode = 2;
        return;
    }
    if (upper == "RESULTANT") {
        m_bComponents = false;
        return;
    }
    if (upper == "WIN15") {
        m_fWindow = 15.0f;
        return;
    }
    if (upper == "WIN36") {
        m_fWindow = 36.0f;
        return;
    }
    if (upper == "NOWIN") {
        m_fWindow = 0.0f;
        return;
    }
    if (upper == "SFC") {
        m_nMode = 3;
        return;
    }
    if (upper == "3D") {
        m_nMode = 1;
        return;
    }
    if (upper == "RES") {
        m_nMode = 0;
        return;
    }
    if (upper == "V10") {
        m_nVersion = 10;
        return;
    }
    if (upper == "V9") {
        m_nVersion = 9;
        return;
    }
    if (upper == "V8") {
        m_nVersion = 8;
        return;
    }
    if (upper == "V7") {
        m_nVersion = 7;
        return;
    }
    if (upper == "V6") {
        m_nVersion = 6;
        return;
    }
    if (upper == "LEFTSIDE") {
        m_bLeftSide = true;
        return;
    }
    if (upper == "RIGHTSIDE") {
        m_bLeftSide = false;
        return;
    }
    if (upper == "A_HIC") {
        m_sAnalysis = "HIC";
        return;
    }

    static const std::string critical = "CRITICAL_VALUE";
    if (boost::algorithm::starts_with(upper, critical)) {
        // The text after the prefix, trimmed, is the number, so "-critical_value12.5" sets 12.5.
        const std::string number = boost::algorithm::trim_copy(upper.substr(critical.size()));
        double value = 0.0;
        const char *first = number.data();
        const char *last = first + number.size();
        // from_chars takes no sign "+"; a number written with one is still a number.
        if (first != last && *first == '+' && last - first > 1 && first[1] != '-' && first[1] != '+')
            ++first;
        // A leading "+-" or "++" keeps its '+', so from_chars fails and the value stays; an
        // out-of-range text such as "1E400" also returns an error code and changes nothing.
        const auto [end, ec] = std::from_chars(first, last, value);
        // Text that is no number (nor NAN or INF) leaves the critical value as it was.
        if (first != last && ec == std::errc() && end == last && std::isfinite(value))
            m_dCriticalValue = value;
    }
}

bool CMyCommandInfo::ReadListFile(const std::string &path)
{
    // Only regular files are read, in lines of bounded length; a refused list adds no name.
    std::vector<std::string> names;
    std::FILE *file = nullptr;
    try {
        // A null from OpenRegular ends the read with false and no names.
        file = kx::CTextLineReader::OpenRegular(path);
        if (file == nullptr)
            return false;
        kx::CTextLineReader reader(file, path);
        std::string_view line;
        for (;;) {
            try {
                if (!reader.Next(line))
                    break;
            } catch (const std::exception &e) {
                // A line too long names no file; the lines after it still do.
                m_errors.push_back(e.what());
                continue;
            }
            // ListLineName gives each line's name and is told whether this is the first line;
            // lines that give an empty name are skipped.
            std::string name = kx::ListLineName(line, reader.LineNumber() == 1);
            if (!name.empty())
                names.push_back(std::move(name));
        }
        // Failed is read before the file is closed. A failed read throws away every name gathered,
        // though messages already recorded stay.
        const bool failed = reader.Failed();
        std::fclose(file);
        file = nullptr;
        if (failed)
            return false;
    } catch (const std::exception &) {
        // Any other exception closes the file if it is open and, again, adds no names.
        if (file != nullptr)
            std::fclose(file);
        return false;
    }
    // Names are added only after the whole file was read without failure, and they follow any
    // names already given.
    m_fileNames.insert(m_fileNames.end(), names.begin(), names.end());
    return true;
}

QStringList &CMyCommandInfo::GetFileList()
{
    // Each stored name is converted from UTF-8 and appended to m_FileList, which is returned by
    // reference.
    for (const std::string &name : m_fileNames)
        m_FileList << QString::fromStdString(name);
    return m_FileList;
}
