#pragma once

// A print job that writes to a file writes a new file beside it first; the chosen file
// is replaced only when the whole job was written, so a failed write is told and a
// cancelled job leaves the chosen file as it was. Printers other than a file are left
// as they are; for them Commit reports what the printer says of the job.

#include <memory>
#include <string>

class QPrinter;

namespace kx {
class CReplacingFile;
}

namespace kxplatform {

class CPrintFile {
public:
    // Points printer, when it prints to a file, at a new file beside that file.
    explicit CPrintFile(QPrinter &printer);
    // Drops the new file unless committed, and gives the printer its file name back.
    ~CPrintFile();
    CPrintFile(const CPrintFile &) = delete;
    CPrintFile &operator=(const CPrintFile &) = delete;

    // False when the chosen file cannot be replaced; Error() says why.
    bool Ready() const { return m_error.empty(); }
    // After the painter has ended: the new file replaces the chosen one. False, with
    // Error(), when the job or any step of the replacing failed.
    bool Commit();
    // The chosen file, empty for a printer.
    const std::string &Target() const { return m_target; }
    const std::string &Error() const { return m_error; }

private:
    QPrinter &m_printer;
    std::string m_target;
    std::string m_error;
    std::unique_ptr<kx::CReplacingFile> m_file;
};

} // namespace kxplatform
