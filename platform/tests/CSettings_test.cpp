/*
 * Tests CSettings, which keeps the values of one program in an INI file under the config folder,
 * in a section named Settings unless another is given. Each test uses a program name unique to the
 * process and removes its file at the end. The tests check that values round-trip and fall back to
 * defaults, that each change is written to disk at once with owner-only permissions, and that a
 * file that cannot be written is reported through the static write failure handler once per file,
 * even across instances and several failed writes. A process-wide handler is set before the
 * failing writes and cleared afterwards so later tests are not reported to it.
 */
#include "platform/CSettings.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <unistd.h>

#include <functional>
#include <utility>
#include <vector>

using kxplatform::CSettings;

namespace {

QString UniqueProgram(const char *base)
{
    // The process id in the name keeps test runs that happen at the same time from sharing a file.
    return QStringLiteral("%1-%2").arg(QLatin1String(base)).arg(QCoreApplication::applicationPid());
}

} // namespace

TEST(CSettings, IniFileUnderOrganisationInConfigFolder)
{
    const QString program = UniqueProgram("SettingsFile");
    CSettings settings(program);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    EXPECT_EQ(settings.FileName(), config + "/Varnex Zudirevedovidiv/" + program + ".ini");
    settings.SetString("InputDir", "/data/uds");
    ASSERT_TRUE(settings.Sync());

    QFile file(settings.FileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Values set without a section land under [Settings].
    EXPECT_TRUE(text.contains("[Settings]")) << text.toStdString();
    EXPECT_TRUE(text.contains("InputDir=/data/uds")) << text.toStdString();
    QFile::remove(settings.FileName());
}

TEST(CSettings, ValuesSurviveANewInstanceAndMissingOnesFallBack)
{
    const QString program = UniqueProgram("SettingsValues");
    {
        CSettings settings(program);
        // Quotes, a semicolon and an equals sign must come back unchanged through the INI format.
        settings.SetString("Name", "O'Brien \"quoted\"; x=1");
        settings.SetInt("Count", -42);
        settings.SetDouble("Margin", 12.5);
        settings.SetBool("Grid", true);
        ASSERT_TRUE(settings.Sync());
    }
    CSettings settings(program);
    EXPECT_EQ(settings.GetString("Name"), "O'Brien \"quoted\"; x=1");
    // A stored value wins over the default passed in.
    EXPECT_EQ(settings.GetInt("Count", 7), -42);
    EXPECT_DOUBLE_EQ(settings.GetDouble("Margin", 0.0), 12.5);
    EXPECT_TRUE(settings.GetBool("Grid", false));

    EXPECT_EQ(settings.GetString("Missing", "Q:\\uds\\vehdb"), "Q:\\uds\\vehdb");
    EXPECT_EQ(settings.GetInt("Missing", 7), 7);
    EXPECT_DOUBLE_EQ(settings.GetDouble("Missing", 1.5), 1.5);
    EXPECT_TRUE(settings.GetBool("Missing", true));

    // A value of the wrong kind falls back too.
    settings.SetString("Count", "many");
    // Count now holds text, so reading it as a number gives the default, as does reading the text
    // in Name as a double.
    EXPECT_EQ(settings.GetInt("Count", 7), 7);
    EXPECT_DOUBLE_EQ(settings.GetDouble("Name", 2.0), 2.0);

    settings.Remove("Count");
    EXPECT_FALSE(settings.Contains("Count"));
    QFile::remove(settings.FileName());
}

TEST(CSettings, SectionsKeepTheirOwnValues)
{
    const QString program = UniqueProgram("SettingsSections");
    CSettings main(program);
    // The second argument names a section in the same file, so the two File1 keys stay apart.
    CSettings other(program, "Recent File List");
    main.SetString("File1", "settings");
    other.SetString("File1", "recent");
    EXPECT_EQ(main.GetString("File1"), "settings");
    EXPECT_EQ(other.GetString("File1"), "recent");
    QFile::remove(main.FileName());
}

TEST(CSettings, FilesAreReadableByTheirOwnerAlone)
{
    // Group and other read and write bits, none of which a settings file may have.
    constexpr auto Others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    const QString program = UniqueProgram("SettingsPrivate");
    {
        CSettings settings(program);
        settings.SetString("UsagePassword", "secret");
        ASSERT_TRUE(settings.Sync());
        EXPECT_EQ(QFile::permissions(settings.FileName()) & Others, 0) << settings.FileName().toStdString();
    }
    // A file made readable by others earlier is made private at the next write.
    CSettings settings(program);
    // Opened up to group and others by hand; the next write must narrow it again and keep the
    // value already stored.
    ASSERT_TRUE(QFile::setPermissions(settings.FileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                               QFileDevice::ReadGroup | QFileDevice::ReadOther));
    settings.SetString("UsageUser", "me");
    ASSERT_TRUE(settings.Sync());
    EXPECT_EQ(QFile::permissions(settings.FileName()) & Others, 0);
    EXPECT_EQ(CSettings(program).GetString("UsagePassword"), "secret");
    QFile::remove(settings.FileName());
}

TEST(CSettings, AFileThatCannotBeWrittenIsToldOnce)
{
    const QString program = UniqueProgram("SettingsBlocked");
    QStringList told;
    CSettings::SetWriteFailureHandler([&](const QString &file) { told << file; });
    QString fileName;
    {
        CSettings settings(program);
        fileName = settings.FileName();
        // A folder where the file should be: no write can replace it, not even root's.
        ASSERT_TRUE(QDir().mkpath(fileName));
        settings.SetString("Margin", "1");
        EXPECT_FALSE(settings.Sync());
        settings.SetString("Margin", "2");
        EXPECT_FALSE(settings.Sync());
        // Two failed syncs, yet the handler holds the file name only once.
        EXPECT_EQ(told, QStringList{fileName});
    }
    // Nor does a later instance, or the destructor's write, tell it again.
    {
        CSettings again(program);
        again.SetString("Margin", "3");
    }
    // The later instance's failed write is not reported again either.
    EXPECT_EQ(told, QStringList{fileName});
    // An empty handler stops reporting for the tests that follow.
    CSettings::SetWriteFailureHandler({});
    QDir(fileName).removeRecursively();

    // Nothing to write is no failure, and makes no file.
    CSettings reader(UniqueProgram("SettingsUnchanged"));
    // With no change to write, Sync reports success and creates no file.
    EXPECT_TRUE(reader.Sync());
    EXPECT_FALSE(QFileInfo::exists(reader.FileName()));
}

TEST(CSettings, EachChangeIsOnDiskAtOncePrivateFromTheFirstWrite)
{
    constexpr auto Others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    // Every kind of write, with no Sync and the object still alive, as a program that
    // never exits cleanly would leave it.
    const std::vector<std::pair<const char *, std::function<void(CSettings &)>>> writes = {
        {"String", [](CSettings &s) { s.SetString("InputDir", "/data/uds"); }},
        {"Int", [](CSettings &s) { s.SetInt("InputDir", 7); }},
        {"Double", [](CSettings &s) { s.SetDouble("InputDir", 1.5); }},
        {"Bool", [](CSettings &s) { s.SetBool("InputDir", true); }},
        {"Value", [](CSettings &s) { s.SetValue("InputDir", QStringList{"a", "b"}); }},
    };
    for (const auto &[kind, write] : writes) {
        const QString program = UniqueProgram("SettingsAtOnce") + QLatin1String(kind);
        CSettings settings(program);
        write(settings);
        // The file exists right after the setter returns, without Sync.
        ASSERT_TRUE(QFileInfo::exists(settings.FileName())) << kind;
        EXPECT_EQ(QFile::permissions(settings.FileName()) & Others, 0) << kind;
        QSettings reader(settings.FileName(), QSettings::IniFormat);
        EXPECT_TRUE(reader.contains("Settings/InputDir")) << kind;
        // Removing a key is written through at once as well.
        settings.Remove("InputDir");
        QSettings after(settings.FileName(), QSettings::IniFormat);
        EXPECT_FALSE(after.contains("Settings/InputDir")) << kind;
        QFile::remove(settings.FileName());
    }
}

TEST(CSettings, AFailedChangeIsToldAtTheChangeItself)
{
    const QString program = UniqueProgram("SettingsToldAtOnce");
    QStringList told;
    CSettings::SetWriteFailureHandler([&](const QString &file) { told << file; });
    CSettings settings(program);
    ASSERT_TRUE(QDir().mkpath(settings.FileName()));
    settings.SetString("HitlistDir", "/data/lists");
    // The failure is reported during SetString itself, before any Sync; the second failing write
    // adds no report.
    EXPECT_EQ(told, QStringList{settings.FileName()});
    settings.SetString("HitlistDir", "/data/other");
    EXPECT_EQ(told.size(), 1);
    CSettings::SetWriteFailureHandler({});
    QDir(settings.FileName()).removeRecursively();
}

TEST(CSettings, AFileItsOwnerMadeReadOnlyStaysReadOnly)
{
    // Root can write a read-only file, so the failure this test needs would not occur.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes any file";
    const QString program = UniqueProgram("SettingsReadOnly");
    QString fileName;
    {
        CSettings settings(program);
        fileName = settings.FileName();
        settings.SetString("InputDir", "/kept");
    }
    // Owner read-only, plus a group read bit the next write attempt has to take away.
    ASSERT_TRUE(QFile::setPermissions(fileName, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    QStringList told;
    CSettings::SetWriteFailureHandler([&](const QString &file) { told << file; });
    {
        CSettings settings(program);
        settings.SetString("InputDir", "/lost");
    }
    CSettings::SetWriteFailureHandler({});
    // After the failed write the owner still has no write bit and the group read bit is gone.
    EXPECT_EQ(QFile::permissions(fileName) & (QFileDevice::WriteOwner | QFileDevice::ReadGroup),
              QFileDevice::Permissions{});
    EXPECT_EQ(told, QStringList{fileName});
    // The value from before the failed write is still stored.
    EXPECT_EQ(CSettings(program).GetString("InputDir"), "/kept");
    // Owner write is given back so the file can be removed.
    QFile::setPermissions(fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(fileName);
}

TEST(CSettings, ChangesOfOneCommandAreWrittenTogetherAfterItAndToldOnce)
{
    constexpr auto Others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    const QString program = UniqueProgram("SettingsInLoop");
    const QString blockedProgram = UniqueProgram("SettingsInLoopBlocked");
    QStringList told;
    CSettings::SetWriteFailureHandler([&](const QString &file) { told << file; });
    CSettings settings(program);
    CSettings blocked(blockedProgram);
    ASSERT_TRUE(QDir().mkpath(blocked.FileName()));
    bool privateAtOnce = false;
    QEventLoop loop;
    // A command run from the event loop, as a dialog's OK is.
    QTimer::singleShot(0, &loop, [&] {
        for (int i = 0; i < 20; ++i)
            settings.SetInt("Key" + std::to_string(i), i);
        // Checked right after the 20 writes, before control returns to the loop.
        privateAtOnce = QFileInfo::exists(settings.FileName()) &&
                        (QFile::permissions(settings.FileName()) & Others) == 0;
        blocked.SetString("InputDir", "/x");
        blocked.SetString("HitlistDir", "/y");
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
    });
    loop.exec();
    CSettings::SetWriteFailureHandler({});
    EXPECT_TRUE(privateAtOnce);
    QSettings reader(settings.FileName(), QSettings::IniFormat);
    EXPECT_EQ(reader.value("Settings/Key19").toInt(), 19);
    // The two failed changes to the blocked file are reported once.
    EXPECT_EQ(told, QStringList{blocked.FileName()});
    QFile::remove(settings.FileName());
    QDir(blocked.FileName()).removeRecursively();
}

int main(int argc, char **argv)
{
    // QTimer and QEventLoop need the application object.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
