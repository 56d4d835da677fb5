/*
 * Wraps a user-scope QSettings ini file, putting the section before each key. Every setter and
 * Remove go through Changed, which writes at once or, inside a running event loop of the QSettings
 * object's own thread, queues one Sync for all changes made before the loop next runs. Sync makes
 * the file owner-only before writing and reports a failed write to a process-wide handler, once
 * per file name until the handler is replaced.
 */
#include "platform/CSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QSettings>
#include <QThread>

namespace kxplatform {

namespace {

// An empty program and an empty application name both give "Kx".
QString ProgramName(const QString &program)
{
    if (!program.isEmpty())
        return program;
    const QString app = QCoreApplication::applicationName();
    return app.isEmpty() ? QStringLiteral("Kx") : app;
}

QString ToQString(std::string_view text)
{
    // The length is passed explicitly, so the view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Shared by every CSettings in the process: the handler and the file names already reported to it,
// guarded by the mutex.
struct FailureState {
    QMutex mutex;
    CSettings::WriteFailureHandler handler;
    QSet<QString> told;
};

FailureState &Failures()
{
    static FailureState state;
    return state;
}

void ReportWriteFailure(const QString &fileName)
{
    CSettings::WriteFailureHandler handler;
    {
        FailureState &state = Failures();
        QMutexLocker lock(&state.mutex);
        if (!state.handler || state.told.contains(fileName))
            return;
        state.told.insert(fileName);
        // The handler is copied out and called after the lock is released, so a handler that calls
        // SetWriteFailureHandler does not lock the mutex a second time.
        handler = state.handler;
    }
    handler(fileName);
}

// A new settings file is made private before anything is written to it; the atomic
// rewrite keeps the permissions of the file it replaces. Group and others lose their
// rights; the owner's stay as the owner set them.
void MakePrivate(const QString &fileName)
{
    if (!QFileInfo::exists(fileName)) {
        QDir().mkpath(QFileInfo(fileName).absolutePath());
        QFile file(fileName);
        // NewOnly opens only when no file exists, creating it with owner read and write alone.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnly))
            file.close();
        return;
    }
    constexpr QFileDevice::Permissions Owner = OwnerOnly | QFileDevice::ExeOwner;
    const QFileDevice::Permissions now = QFile::permissions(fileName);
    constexpr QFileDevice::Permissions Others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Example: a file with permissions 0664 has group and other bits, so it becomes 0600; 0700 has
    // none and stays as it is.
    if (now & Others)
        QFile::setPermissions(fileName, now & Owner);
}

} // namespace

void CSettings::SetWriteFailureHandler(WriteFailureHandler handler)
{
    FailureState &state = Failures();
    QMutexLocker lock(&state.mutex);
    state.handler = std::move(handler);
    // Clearing the set lets the new handler hear of files already reported to the previous one.
    state.told.clear();
}

CSettings::CSettings(const QString &program, const QString &section)
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QString::fromUtf8(Organisation), ProgramName(program)))
    , m_section(section)
{}

CSettings::~CSettings()
{
    // What was set and not yet synced is written here, so that a failure is told too.
    try {
        // Exceptions are swallowed so that the destructor never throws.
        Sync();
    } catch (...) {}
}

QString CSettings::Key(std::string_view key) const
{
    // Example: section "Settings" and key "Width" give "Settings/Width"; an empty section gives
    // "Width".
    return m_section.isEmpty() ? ToQString(key) : m_section + QLatin1Char('/') + ToQString(key);
}

QVariant CSettings::GetValue(std::string_view key, const QVariant &fallback) const
{
    return m_settings->value(Key(key), fallback);
}

std::string CSettings::GetString(std::string_view key, std::string_view fallback) const
{
    const QVariant v = m_settings->value(Key(key));
    // Only a missing key gives the fallback; a stored empty string returns an empty string.
    if (!v.isValid())
        return std::string(fallback);
    return v.toString().toStdString();
}

int CSettings::GetInt(std::string_view key, int fallback) const
{
    bool ok = false;
    // Text that is not a number, such as "abc", clears ok and gives the fallback.
    const int v = m_settings->value(Key(key)).toInt(&ok);
    return ok ? v : fallback;
}

double CSettings::GetDouble(std::string_view key, double fallback) const
{
    bool ok = false;
    const double v = m_settings->value(Key(key)).toDouble(&ok);
    return ok ? v : fallback;
}

bool CSettings::GetBool(std::string_view key, bool fallback) const
{
    const QVariant v = m_settings->value(Key(key));
    if (!v.isValid())
        return fallback;
    // Only true, false, 1 and 0 are accepted, in any case and with spaces around them; "yes" gives
    // the fallback.
    const QString text = v.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return fallback;
}

void CSettings::SetValue(std::string_view key, const QVariant &value)
{
    m_settings->setValue(Key(key), value);
    Changed();
}

void CSettings::SetString(std::string_view key, std::string_view value)
{
    m_settings->setValue(Key(key), ToQString(value));
    Changed();
}

void CSettings::SetInt(std::string_view key, int value)
{
    m_settings->setValue(Key(key), value);
    Changed();
}

void CSettings::SetDouble(std::string_view key, double value)
{
    m_settings->setValue(Key(key), value);
    Changed();
}

void CSettings::SetBool(std::string_view key, bool value)
{
    m_settings->setValue(Key(key), value);
    Changed();
}

bool CSettings::Contains(std::string_view key) const
{
    return m_settings->contains(Key(key));
}

void CSettings::Remove(std::string_view key)
{
    // A missing key changes nothing, so no write follows.
    if (!m_settings->contains(Key(key)))
        return;
    m_settings->remove(Key(key));
    Changed();
}

void CSettings::Changed()
{
    // Private from the first write, before anything else can make the file.
    if (!QFileInfo::exists(m_settings->fileName()))
        MakePrivate(m_settings->fileName());
    // Inside a running event loop the changes of one command are written together once
    // it has returned; otherwise at once.
    QThread *here = QThread::currentThread();
    // All three must hold: an application object exists, the current thread runs an event loop,
    // and the QSettings object belongs to this thread.
    if (QCoreApplication::instance() && here->loopLevel() > 0 && m_settings->thread() == here) {
        // m_syncQueued keeps later changes in the same pass from queueing a second Sync.
        if (!m_syncQueued) {
            m_syncQueued = true;
            QMetaObject::invokeMethod(
                m_settings.get(),
                [this] {
                    m_syncQueued = false;
                    Sync();
                },
                Qt::QueuedConnection);
        }
        return;
    }
    Sync();
}

bool CSettings::Sync()
{
    const QString fileName = m_settings->fileName();
    // Keys while the file does not exist yet are keys waiting to be written.
    if (QFileInfo::exists(fileName) || !m_settings->allKeys().isEmpty())
        MakePrivate(fileName);
    m_settings->sync();
    // The status is read after sync; anything other than NoError is reported and gives false.
    if (m_settings->status() == QSettings::NoError)
        return true;
    ReportWriteFailure(fileName);
    return false;
}

QString CSettings::FileName() const
{
    return m_settings->fileName();
}

} // namespace kxplatform
