/*
 * Points a file-printing QPrinter at the temporary path of a kx::CReplacingFile, and on Commit
 * lets that file take the chosen name only after the printer reports no error and, for PDF output,
 * the written file ends with its end-of-file mark. The destructor gives the printer its chosen
 * file name back whenever there is one.
 */
#include "platform/CPrintFile.h"

#include "signal/CReplacingFile.h"

#include <QFile>
#include <QPrinter>
#include <QString>

#include <algorithm>

namespace kxplatform {

namespace {

std::string NotWritten(const std::string &target)
{
    return "The pages could not be written to " + target + ".";
}

// A PDF writer that could not write its file leaves no end-of-file mark.
bool CompletePdf(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    // A file that cannot be opened or is shorter than 8 bytes counts as incomplete.
    if (!file.open(QIODevice::ReadOnly) || file.size() < 8)
        return false;
    // Only the tail is read, at most 64 bytes; the max keeps the offset at 0 for files of 8 to 63
    // bytes.
    file.seek(std::max<qint64>(0, file.size() - 64));
    return file.readAll().contains("%%EOF");
}

} // namespace

CPrintFile::CPrintFile(QPrinter &printer)
    : m_printer(printer)
    , m_target(printer.outputFileName().toStdString())
{
    // An empty output name means a real printer: no replacing file is made, and Commit only checks
    // the printer state.
    if (m_target.empty())
        return;
    m_file = std::make_unique<kx::CReplacingFile>(m_target);
    if (!m_file->Open()) {
        m_error = NotWritten(m_target);
        m_file.reset();
        return;
    }
    // From here the printer writes to the temporary file; m_target keeps the chosen name for the
    // destructor and the messages.
    printer.setOutputFileName(QString::fromStdString(m_file->TempPath()));
}

CPrintFile::~CPrintFile()
{
    if (!m_target.empty())
        m_printer.setOutputFileName(QString::fromStdString(m_target));
}

bool CPrintFile::Commit()
{
    // A failed Open in the constructor has already set m_error.
    if (!m_error.empty())
        return false;
    if (m_printer.printerState() == QPrinter::Error || m_printer.printerState() == QPrinter::Aborted) {
        m_error = m_target.empty() ? std::string("The printer reported an error: the pages may not have been printed.")
                                   : NotWritten(m_target);
        return false;
    }
    if (!m_file)
        return true;
    // Output other than PDF counts as complete; for PDF a missing end mark keeps the chosen file
    // from being replaced.
    const bool complete = m_printer.outputFormat() != QPrinter::PdfFormat || CompletePdf(m_file->TempPath());
    if (!complete || !m_file->Commit()) {
        m_error = NotWritten(m_target);
        return false;
    }
    m_file.reset();
    return true;
}

} // namespace kxplatform
