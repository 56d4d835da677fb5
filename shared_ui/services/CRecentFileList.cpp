/*
 * Keeps a program's most-recently-used files in memory and mirrors them to its settings section as
 * File1..FileN, one key per slot up to the size given. Load reads the stored keys. Add and Remove
 * change the list and save straight away, but only after Load has run, so an instance that was
 * never loaded never overwrites what is stored.
 */
#include "shared_ui/services/CRecentFileList.h"

#include "platform/CSettings.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

CRecentFileList::CRecentFileList(const QString &program, int size)
    : m_program(program)
    , m_size(std::max(0, size))
{}

void CRecentFileList::Load()
{
    m_files.clear();
    const kxplatform::CSettings settings(m_program, QLatin1String(Section));
    for (int i = 1; i <= m_size; ++i) {
        const QString name = settings.GetValue(QStringLiteral("File%1").arg(i).toStdString()).toString();
        // Empty and repeated entries are dropped, so stored File1=a, File2=a, File3=b loads as {a,
        // b}.
        if (!name.isEmpty() && !m_files.contains(name))
            m_files << name;
    }
    m_loaded = true;
}

bool CRecentFileList::Save() const
{
    kxplatform::CSettings settings(m_program, QLatin1String(Section));
    for (int i = 1; i <= m_size; ++i) {
        const std::string key = QStringLiteral("File%1").arg(i).toStdString();
        // Slots past the end of the list are removed, so a list that shrank from 4 names to 2
        // leaves no old File3 or File4 behind.
        if (i <= m_files.size())
            settings.SetValue(key, m_files[i - 1]);
        else
            settings.Remove(key);
    }
    return settings.Sync();
}

void CRecentFileList::Add(const QString &path)
{
    if (m_size == 0 || path.isEmpty())
        return;
    // A cleaned absolute path makes "x/../a.uds" and "a.uds" the same entry for removeAll, so a
    // file is never listed twice.
    const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    m_files.removeAll(full);
    m_files.prepend(full);
    while (m_files.size() > m_size)
        m_files.removeLast();
    if (m_loaded)
        Save();
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_files.size()) {
        m_files.removeAt(index);
        if (m_loaded)
            Save();
    }
}
