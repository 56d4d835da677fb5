#pragma once

// Helpers every program's tests share: a temporary folder, a settings file of its own and
// the dialogs' warnings collected instead of shown.

#include "platform/CSettings.h"
#include "shared_ui/dialogs/DialogWarning.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace kxtest {

// A fresh folder under the system's temporary folder, removed at destruction.
class TempFolder {
public:
    TempFolder()
        : m_path(std::filesystem::temp_directory_path() /
                 ("kx-test-" + QUuid::createUuid().toString(QUuid::Id128).left(16).toStdString()))
    {
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;
    const std::filesystem::path &Path() const { return m_path; }
    std::string Str() const { return m_path.string(); }
    std::string File(const std::string &name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// A settings program name of its own for one test, its file removed at destruction.
class ScratchSettings {
public:
    ScratchSettings()
        : m_program(QStringLiteral("KxTest-") + QUuid::createUuid().toString(QUuid::Id128).left(12))
    {}
    ~ScratchSettings()
    {
        const kxplatform::CSettings settings(m_program);
        QFile::remove(settings.FileName());
    }
    ScratchSettings(const ScratchSettings &) = delete;
    ScratchSettings &operator=(const ScratchSettings &) = delete;
    const QString &Program() const { return m_program; }

private:
    QString m_program;
};

// The warning texts in the order shown; also compares with a vector of texts.
class WarningTexts : public QStringList {
public:
    friend bool operator==(const WarningTexts &texts, const std::vector<QString> &other)
    {
        return std::equal(texts.begin(), texts.end(), other.begin(), other.end());
    }
};

// Collects the dialogs' warnings while it lives instead of showing them.
class Warnings {
public:
    Warnings()
        : m_previous(kxres::SetWarningHandler([this](QWidget *, const QString &text) { texts << text; }))
    {}
    ~Warnings() { kxres::SetWarningHandler(std::move(m_previous)); }
    Warnings(const Warnings &) = delete;
    Warnings &operator=(const Warnings &) = delete;
    // The texts collected so far; the list starts again empty.
    QStringList Take() { return std::exchange(texts, {}); }

    WarningTexts texts;

private:
    kxres::WarningHandler m_previous;
};

} // namespace kxtest
