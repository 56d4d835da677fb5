#pragma once

// The most-recently-used file list of a program, kept in its settings under
// "Recent File List" as File1, File2, ...

#include <QString>
#include <QStringList>

class CRecentFileList {
public:
    static constexpr const char *Section = "Recent File List";

    CRecentFileList(const QString &program, int size);

    int Size() const { return m_size; }
    const QStringList &Files() const { return m_files; }

    void Load();
    // False when the settings file could not be written (told once by the settings).
    bool Save() const;
    // Puts the file first; a file already listed moves up, the oldest falls off. Once
    // the list was loaded, each change is saved at once.
    void Add(const QString &path);
    void Remove(int index);

private:
    QString m_program;
    int m_size;
    QStringList m_files;
    bool m_loaded = false;
};
