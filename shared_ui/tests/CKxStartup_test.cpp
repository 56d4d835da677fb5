/*
 * Drives the start-up helper through InitInstance with a made-up argument list and checks what
 * follows: the application's identity, the window title and visibility, the parsed switches, which
 * open callback runs and when, usage rows written by the tracker, the recent-file list kept in
 * settings, and the C library's decimal point. Each test takes a unique application name so
 * settings and usage rows from other runs do not interfere, and several remove their settings file
 * at the end. The program icons and the about box are checked as pictures.
 */
#include "shared_ui/services/CKxStartup.h"

#include "platform/CSettings.h"
#include "platform/CUsageDatabase.h"
#include "shared_ui/services/CErrorDialog.h"
#include "shared_ui/services/CKXAboutDlg.h"
#include "shared_ui/services/CRecentFileList.h"
#include "shared_ui/services/ProgramIcon.h"

#include "support/KxServicesSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <QProcess>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// Joins the base, the process id and the low five digits of the millisecond clock, e.g.
// "StartupOpen" with pid 4121 at ...12345 gives "StartupOpen4121x12345".
QString UniqueName(const char *base)
{
    return QStringLiteral("%1%2x%3")
        .arg(QLatin1String(base))
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch() % 100000);
}

int RowsFor(const QString &application)
{
    int count = 0;
    // The comparison adds 1 or 0, so this counts the rows whose first column is the application
    // name.
    for (const auto &row : kxtest::UsageRows(kxplatform::CUsageDatabase::DefaultDatabasePath()))
        count += row[0] == application;
    return count;
}

} // namespace

TEST(CKxStartup, NoFileNamedPostsTheOpenCommandAndRecordsTheStart)
{
    const QString app = UniqueName("StartupOpen");
    CKxStartup startup({.appName = app, .title = "Neck Injury Criteria"});
    QMainWindow frame;
    int opens = 0;
    bool openedBeforeLoop = true;
    startup.onOpen = [&] { ++opens; };
    // "-CFC600" is a switch and not a file name, so the file callback must not run.
    startup.onOpenFiles = [&](CMyCommandInfo &) { ADD_FAILURE() << "no file was named"; };

    QElapsedTimer timer;
    timer.start();
    startup.InitInstance(&frame, {"quillet", "-CFC600"});
    // Read right after InitInstance returns and before any event is processed, which shows the
    // open command is posted rather than called directly.
    openedBeforeLoop = opens != 0;

    EXPECT_EQ(QCoreApplication::organizationName(), "Varnex Zudirevedovidiv");
    EXPECT_EQ(QCoreApplication::applicationName(), app);
    EXPECT_EQ(QCoreApplication::applicationVersion(), "2.15.3.30");
    EXPECT_EQ(frame.windowTitle(), "Neck Injury Criteria");
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(startup.CommandInfo().m_nCFC, 600);
    // No recentFileCount was given, so the test expects no recent-file list at all.
    EXPECT_EQ(startup.RecentFiles(), nullptr);

    // Posted: it runs once the event loop does, exactly once.
    EXPECT_FALSE(openedBeforeLoop);
    // qWait runs the event loop, which is when the posted open command can run.
    QTest::qWait(50);
    EXPECT_EQ(opens, 1);

    ASSERT_TRUE(startup.Tracker().IsStarted());
    // Waits up to 20 s for the tracker's row, so the row count below is final.
    ASSERT_TRUE(startup.Tracker().Finish(std::chrono::seconds(20)));
    EXPECT_EQ(RowsFor(app), 1);
}

TEST(CKxStartup, DatabaseFromTheProgramSettingsAndFailuresStayQuiet)
{
    QTemporaryDir dir;
    const QString app = UniqueName("StartupSettings");
    const QString file = dir.filePath("site.sqlite");
    {
        kxplatform::CSettings settings(app);
        // Points the usage database at a file in the temporary folder through the program's own
        // settings.
        settings.SetValue("UsageDatabase", file);
        settings.Sync();
    }
    {
        CKxStartup startup({.appName = app, .title = "HIC", .showMainWindow = false});
        startup.InitInstance(nullptr, {"hic", "a.uds"});
        ASSERT_TRUE(startup.Tracker().Finish(std::chrono::seconds(20)));
    }
    const auto rows = kxtest::UsageRows(file);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], app);

    // A driver that is not installed: the program starts as usual and nothing is written.
    {
        kxplatform::CSettings settings(app);
        // A driver name that cannot be loaded: the test expects start-up to go on, onOpen to run,
        // and the database to keep its single row.
        settings.SetString("UsageDriver", "QOCI_NOT_INSTALLED");
        settings.Sync();
    }
    int opens = 0;
    {
        CKxStartup startup({.appName = app, .title = "HIC", .showMainWindow = false});
        startup.onOpen = [&] { ++opens; };
        startup.InitInstance(nullptr, {"hic"});
        QTest::qWait(20);
        EXPECT_TRUE(startup.Tracker().Finish(std::chrono::seconds(5)));
    }
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(kxtest::UsageRows(file).size(), 1u);
    // Removes the settings file so a later run does not inherit this driver setting.
    QFile::remove(kxplatform::CSettings(app).FileName());
}

TEST(CKxStartup, NamedFilesGoToTheDocumentWithTheSwitches)
{
    QTemporaryDir dir;
    const std::string list = dir.filePath("hits.lst").toStdString();
    // The list uses CR-LF line ends, which must not end up in the names.
    std::ofstream(list) << "/data/b.uds\r\n/data/c.uds\r\n";

    CKxStartup startup(
        {.appName = UniqueName("StartupFiles"), .title = "Pellora", .trackUsage = false, .showMainWindow = false});
    QWidget frame;
    int opens = 0;
    std::vector<std::string> files;
    startup.onOpen = [&] { ++opens; };
    startup.onOpenFiles = [&](CMyCommandInfo &info) {
        files = info.m_fileNames;
        EXPECT_TRUE(info.m_bO);
    };
    // -O sets m_bO, and the bare -L takes the next argument as a list, so the list's names follow
    // a.uds in order.
    startup.InitInstance(&frame, {"pellora", "-O", "/data/a.uds", "-L", QString::fromStdString(list)});
    QTest::qWait(20);
    // With files named, onOpenFiles runs instead of onOpen.
    EXPECT_EQ(opens, 0);
    EXPECT_EQ(files, (std::vector<std::string>{"/data/a.uds", "/data/b.uds", "/data/c.uds"}));
    // trackUsage is false, so the tracker is never started.
    EXPECT_FALSE(startup.Tracker().IsStarted());
    EXPECT_FALSE(frame.isVisible());
}

// What a list file reports (a line too long for a path) is shown before the files it
// names are opened, in the error-list dialog unless the program takes it itself.
TEST(CKxStartup, ListFileReportsAreShownBeforeTheNamedFilesOpen)
{
    QTemporaryDir dir;
    const std::string list = dir.filePath("hits.lst").toStdString();
    std::ofstream(list, std::ios::binary) << "/data/b.uds\n" << std::string(2u << 20, 'x') << "\n/data/c.uds\n";
    const std::string report = "Line 2 of " + list + " is longer than 1048576 characters";
    // The first pass hands the report to onCommandLineErrors, and the second leaves the hook unset
    // so the report goes to the modal error-list dialog.
    for (const bool hook : {true, false}) {
        SCOPED_TRACE(hook ? "own hook" : "error-list dialog");
        CKxStartup startup(
            {.appName = UniqueName("StartupList"), .title = "HIC", .trackUsage = false, .showMainWindow = false});
        QWidget frame;
        std::vector<std::string> events;
        if (hook) {
            startup.onCommandLineErrors = [&](const std::vector<std::string> &messages) {
                for (const std::string &message : messages)
                    events.push_back("error " + message);
            };
        } else {
            // A zero-delay timer fires inside the modal dialog's own event loop. It records the
            // text and rejects the dialog so InitInstance can go on, and records "no dialog" when
            // none is active.
            QTimer::singleShot(0, [&] {
                auto *dialog = qobject_cast<kxres::CErrorDialog *>(QApplication::activeModalWidget());
                events.push_back(dialog ? "dialog " + dialog->MessageText().trimmed().toStdString() : "no dialog");
                if (dialog)
                    dialog->reject();
            });
        }
        startup.onOpen = [&] { events.emplace_back("open"); };
        startup.onOpenFiles = [&](CMyCommandInfo &info) {
            for (const std::string &name : info.m_fileNames)
                events.push_back("file " + name);
        };
        startup.InitInstance(&frame, {"hic", "-L", QString::fromStdString(list)});
        QTest::qWait(20);
        const std::string shown = (hook ? "error " : "dialog ") + report;
        // The order checks that the report comes before any file is handed over.
        EXPECT_EQ(events, (std::vector<std::string>{shown, "file /data/b.uds", "file /data/c.uds"}));
    }
}

TEST(CKxStartup, StandardCommandLineOpensTheNamedDocumentOrNothing)
{
    for (const bool named : {true, false}) {
        // With suiteCommandLine false the argument is not parsed as suite switches and goes to
        // onOpenDocument unchanged. onOpen is expected to run neither with a name nor without one.
        CKxStartup startup({.appName = UniqueName("StartupStd"),
                            .title = "Sorvelt",
                            .recentFileCount = 4,
                            .suiteCommandLine = false,
                            .trackUsage = false,
                            .showMainWindow = false});
        QWidget frame;
        QString opened;
        int opens = 0;
        startup.onOpen = [&] { ++opens; };
        startup.onOpenDocument = [&](const QString &path) { opened = path; };
        QStringList args{"sorvelt"};
        if (named)
            args << "run.his";
        startup.InitInstance(&frame, args);
        QTest::qWait(20);
        EXPECT_EQ(opened, named ? "run.his" : "") << named;
        EXPECT_EQ(opens, 0) << named;
    }
}

TEST(CKxStartup, RecentFilesAreKeptBetweenStarts)
{
    const QString app = UniqueName("StartupRecent");
    {
        CKxStartup startup(
            {.appName = app, .title = "HIC", .recentFileCount = 4, .trackUsage = false, .showMainWindow = false});
        startup.InitInstance(nullptr, {"hic", "x.uds"});
        ASSERT_NE(startup.RecentFiles(), nullptr);
        // With a list of 4, adding 1..5 leaves 5,4,3,2 because 1 falls off. Adding 3 again moves
        // it to the front: 3,5,4,2.
        for (const char *f : {"/d/1.uds", "/d/2.uds", "/d/3.uds", "/d/4.uds", "/d/5.uds", "/d/3.uds"})
            startup.RecentFiles()->Add(f);
        // Each change is stored at once, not only at a clean exit.
        const kxplatform::CSettings stored(app, CRecentFileList::Section);
        EXPECT_EQ(stored.GetString("File1"), "/d/3.uds");
        EXPECT_EQ(stored.GetString("File4"), "/d/2.uds");
    }
    CKxStartup again(
        {.appName = app, .title = "HIC", .recentFileCount = 4, .trackUsage = false, .showMainWindow = false});
    again.InitInstance(nullptr, {"hic", "x.uds"});
    // A second instance loads that same order back from the settings.
    EXPECT_EQ(again.RecentFiles()->Files(), (QStringList{"/d/3.uds", "/d/5.uds", "/d/4.uds", "/d/2.uds"}));
    const kxplatform::CSettings settings(app, CRecentFileList::Section);
    EXPECT_EQ(settings.GetString("File1"), "/d/3.uds");
    QFile::remove(settings.FileName());
}

TEST(CKxStartup, ARecentListNeverLoadedIsNotWrittenOver)
{
    const QString app = UniqueName("StartupKeep");
    {
        kxplatform::CSettings recent(app, CRecentFileList::Section);
        recent.SetString("File1", "/d/kept.uds");
        ASSERT_TRUE(recent.Sync());
    }
    {
        // A program that ends before its start-up ran.
        CKxStartup startup(
            {.appName = app, .title = "HIC", .recentFileCount = 4, .trackUsage = false, .showMainWindow = false});
    }
    const kxplatform::CSettings recent(app, CRecentFileList::Section);
    EXPECT_EQ(recent.GetString("File1"), "/d/kept.uds");
    QFile::remove(recent.FileName());
}

TEST(CKxStartup, ExitNeverWaitsForABlockedTracker)
{
    QTemporaryDir dir;
    const QString app = UniqueName("StartupExit");
    const QString file = dir.filePath("locked.sqlite");
    kxplatform::CUsageConnection direct;
    direct.database = file;
    // A first row written directly makes the database file exist before it is locked.
    ASSERT_TRUE(kxplatform::CUsageDatabase::Record(direct, {"first", "user", "t"}));
    {
        kxplatform::CSettings settings(app);
        settings.SetValue("UsageDatabase", file);
        // A timeout of 60 means a tracker waiting for the lock could block far longer than the 1 s
        // bound checked below.
        settings.SetInt("UsageTimeout", 60);
        ASSERT_TRUE(settings.Sync());
    }

    const QString name = "kxtest-exit-locker";
    {
        QSqlDatabase locker = QSqlDatabase::addDatabase("QSQLITE", name);
        locker.setDatabaseName(file);
        ASSERT_TRUE(locker.open());
        QSqlQuery lock(locker);
        // An exclusive transaction holds the file's lock, so the tracker cannot write its row.
        ASSERT_TRUE(lock.exec("BEGIN EXCLUSIVE"));

        QElapsedTimer timer;
        {
            CKxStartup startup({.appName = app, .title = "HIC", .showMainWindow = false});
            startup.InitInstance(nullptr, {"hic", "a.uds"});
            // The timer starts after InitInstance, so only the destructor's time is measured.
            timer.start();
        }
        // The database is locked for a minute: an exit that waited would take seconds.
        const qint64 exitTime = timer.elapsed();
        EXPECT_LT(exitTime, 1000);

        // Let the thread that was let go finish its row.
        lock.exec("COMMIT");
        lock.finish();
        locker.close();
    }
    QSqlDatabase::removeDatabase(name);
    QElapsedTimer waited;
    waited.start();
    // Polls for the second row for at most 20 s.
    while (kxtest::UsageRows(file).size() < 2 && waited.elapsed() < 20000)
        QTest::qWait(50);
    EXPECT_EQ(kxtest::UsageRows(file).size(), 2u);
    QFile::remove(kxplatform::CSettings(app).FileName());
}

TEST(ProgramIcon, EachProgramShowsItsOwnPicture)
{
    std::vector<QImage> pictures;
    for (const char *name : {"pellora", "quillet", "hic", "mirvane", "sorvelt"}) {
        const QIcon icon = kxres::ProgramIcon(QString::fromLatin1(name));
        const QImage picture = icon.pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(picture.isNull()) << name;
        int drawn = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                drawn += qAlpha(picture.pixel(x, y)) > 0;
        // More than a quarter of the pixels must be at least partly opaque, e.g. more than 576 of
        // 2304 in a 48×48 picture.
        EXPECT_GT(drawn, picture.width() * picture.height() / 4) << name;
        // Each picture must differ from every one before it.
        for (const QImage &other : pictures)
            EXPECT_NE(picture, other) << name;
        pictures.push_back(picture);
    }
}

TEST(CKxStartup, AboutBoxOfTheStartedProgramSavedAsPicture)
{
    CKxStartup startup(
        {.appName = UniqueName("StartupAbout"), .title = "Pellora", .trackUsage = false, .showMainWindow = false});
    startup.InitInstance(nullptr, {"pellora", "a.uds"});

    CKXAboutDlg about;
    about.SetTitle("Pellora");
    about.SetCaption("About Pellora");
    about.SetVersion();
    about.SetDescription("Browses, plots, processes and exports crash test signals.");
    about.InitDialog();
    about.show();
    QTest::qWait(20);
    // The picture is saved next to the test binary, and the test checks only that the file was
    // written.
    const QString path = QCoreApplication::applicationDirPath() + "/about_box.png";
    QFile::remove(path);
    ASSERT_TRUE(about.grab().save(path));
    EXPECT_TRUE(QFile::exists(path));
}

namespace {

// Switches the C library's numbers to a language that writes a decimal comma, making
// that locale first where the system has only its sources. False where neither works.
bool UseDecimalCommaLocale(const QString &folder)
{
    // Tries the locale as already installed before building one.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        return true;
    QProcess make;
    // localedef compiles the locale into the temporary folder, with at most 60 s allowed.
    make.start(QStringLiteral("localedef"), {"-i", "de_DE", "-f", "UTF-8", QDir(folder).filePath("de_DE.UTF-8")});
    if (!make.waitForFinished(60000) || make.exitStatus() != QProcess::NormalExit)
        return false;
    ::setenv("LOCPATH", QFile::encodeName(folder).constData(), 1);
    return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

std::string Fixed3(double value)
{
    char text[32];
    // snprintf follows LC_NUMERIC, so 1.5 gives "1,500" under a decimal-comma locale and "1.500"
    // under the C locale.
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

} // namespace

TEST(CKxStartup, NumbersKeepTheDecimalPointInAnyLanguage)
{
    // Copied into a string because a later setlocale call may overwrite the text the returned
    // pointer refers to.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    const QString savedName = QCoreApplication::applicationName();
    QTemporaryDir folder;
    if (!UseDecimalCommaLocale(folder.path()))
        GTEST_SKIP() << "no locale with a decimal comma can be made on this machine";
    // Confirms the comma is in effect before the call under test.
    ASSERT_EQ(Fixed3(1.5), "1,500");

    // The test expects SetupApplication to bring back a '.' decimal point.
    CKxStartup::SetupApplication(UniqueName("NumericLocale"), QStringLiteral("Numeric Locale"));
    EXPECT_EQ(Fixed3(1.5), "1.500");

    // Restores the locale and application name for later tests in the same process.
    std::setlocale(LC_NUMERIC, saved.c_str());
    QCoreApplication::setApplicationName(savedName);
}

int main(int argc, char **argv)
{
    // Must run before QApplication is built, since the constructor picks the platform.
    kxtest::UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
