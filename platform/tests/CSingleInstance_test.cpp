/*
 * Tests CSingleInstance, which lets one running instance per user, display and key own a local
 * server while later starts send it their messages and hand over. Listen claims the name,
 * SendToRunning connects and delivers a list of messages that the owner emits one by one through
 * MessageReceived, and ClaimOrHandOver either claims the key or waits for the owner to listen and
 * then hands over. The tests run the event loop on the main thread to deliver signals and use
 * worker threads for later starts. They also check that a stale socket file is taken over and that
 * a closed owner receives nothing.
 */
#include "platform/CSingleInstance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QUuid>

#include <chrono>
#include <future>
#include <utility>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using kxplatform::CSingleInstance;

namespace {

QString UniqueKey()
{
    // A fresh UUID in the key keeps each test's server apart from the others.
    return QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

// Runs the event loop until pred holds or the time is up.
template <typename Pred>
bool WaitFor(Pred pred, int ms = 5000)
{
    // Events are handled in slices of 20 ms so the server's signals are delivered on this thread;
    // the predicate is checked once more when time is up.
    QDeadlineTimer deadline(ms);
    while (!pred() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return pred();
}

} // namespace

TEST(CSingleInstance, SecondListenerIsRefusedWhileTheFirstRuns)
{
    const QString key = UniqueKey();
    CSingleInstance first(key);
    ASSERT_TRUE(first.Listen());
    EXPECT_TRUE(first.IsListening());
    CSingleInstance second(key);
    // A second Listen with the same key fails while the first instance holds it.
    EXPECT_FALSE(second.Listen());
    EXPECT_FALSE(second.IsListening());
}

TEST(CSingleInstance, NobodyRunningMeansSendFails)
{
    EXPECT_FALSE(CSingleInstance::SendToRunning(UniqueKey(), {QStringLiteral("x")}, 300));
}

TEST(CSingleInstance, MessagesArriveWholeAndInOrder)
{
    const QString key = UniqueKey();
    CSingleInstance server(key);
    ASSERT_TRUE(server.Listen());
    QStringList got;
    QObject::connect(&server, &CSingleInstance::MessageReceived, [&](const QString &m) { got << m; });

    // Messages with spaces, a non-ASCII letter and 5000 characters; each must arrive unchanged, in
    // order, as one signal.
    const QStringList sent{QStringLiteral("[DataFile(/tmp/a b.uds)]"), QStringLiteral("[HitList(/tmp/ü.lst)]"),
                           QString(5000, QLatin1Char('x'))};
    ASSERT_TRUE(CSingleInstance::SendToRunning(key, sent));
    ASSERT_TRUE(WaitFor([&] { return got.size() >= 3; }));
    EXPECT_EQ(got, sent);

    // A second client on the same server.
    ASSERT_TRUE(CSingleInstance::SendToRunning(key, {QStringLiteral("again")}));
    ASSERT_TRUE(WaitFor([&] { return got.size() >= 4; }));
    EXPECT_EQ(got.last(), "again");
}

TEST(CSingleInstance, LineBreaksInsideAMessageDoNotSplitIt)
{
    const QString key = UniqueKey();
    CSingleInstance server(key);
    ASSERT_TRUE(server.Listen());
    QStringList got;
    QObject::connect(&server, &CSingleInstance::MessageReceived, [&](const QString &m) { got << m; });
    ASSERT_TRUE(CSingleInstance::SendToRunning(key, {QStringLiteral("a\nb")}));
    ASSERT_TRUE(WaitFor([&] { return !got.isEmpty(); }));
    // The line break inside the message arrives as a space.
    EXPECT_EQ(got, QStringList{"a b"});
}

TEST(CSingleInstance, StaleSocketIsTakenOver)
{
    // A socket file that nobody listens on, as a crashed instance leaves it.
    const QString key = UniqueKey();
    // A relative server name is placed under the temp folder, as QLocalServer does on Unix.
    QString path = CSingleInstance::ServerName(key);
    if (!QDir::isAbsolutePath(path))
        path = QDir(QDir::tempPath()).filePath(path);
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The path must fit with room for the terminating zero, which the zeroed address already
    // holds.
    ASSERT_LT(static_cast<std::size_t>(native.size()), sizeof(addr.sun_path));
    std::memcpy(addr.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // Bound but never listened on, then closed: the socket file stays behind with nobody behind
    // it.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(path));

    // Sending to the stale socket fails, and the next Listen takes its path over.
    EXPECT_FALSE(CSingleInstance::SendToRunning(key, {QStringLiteral("x")}, 300));
    CSingleInstance next(key);
    EXPECT_TRUE(next.Listen());
    QStringList got;
    QObject::connect(&next, &CSingleInstance::MessageReceived, [&](const QString &m) { got << m; });
    ASSERT_TRUE(CSingleInstance::SendToRunning(key, {QStringLiteral("hello")}));
    ASSERT_TRUE(WaitFor([&] { return !got.isEmpty(); }));
    EXPECT_EQ(got, QStringList{"hello"});
}

TEST(CSingleInstance, ServerNameIsPerUserAndKey)
{
    EXPECT_NE(CSingleInstance::ServerName("Pellora"), CSingleInstance::ServerName("Quillet"));
    // The name holds the numeric user id, so users never share a server.
    EXPECT_TRUE(
        CSingleInstance::ServerName("Pellora").contains(QString::number(static_cast<unsigned long>(::getuid()))));
}

namespace {

// Sets DISPLAY and WAYLAND_DISPLAY for one scope and puts the old values back.
class DisplayScope {
public:
    // Saves whether each variable was set, and its value, before setting the new ones; a null
    // value unsets the variable.
    DisplayScope(const char *x, const char *wayland)
        : m_x(qgetenv("DISPLAY"))
        , m_wayland(qgetenv("WAYLAND_DISPLAY"))
        , m_hadX(qEnvironmentVariableIsSet("DISPLAY"))
        , m_hadWayland(qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
    {
        Set("DISPLAY", x);
        Set("WAYLAND_DISPLAY", wayland);
    }
    ~DisplayScope()
    {
        // A variable that was not set before is unset again rather than left empty.
        Set("DISPLAY", m_hadX ? m_x.constData() : nullptr);
        Set("WAYLAND_DISPLAY", m_hadWayland ? m_wayland.constData() : nullptr);
    }

private:
    static void Set(const char *name, const char *value)
    {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    QByteArray m_x, m_wayland;
    bool m_hadX, m_hadWayland;
};

} // namespace

TEST(CSingleInstance, EachDisplayHasItsOwnInstance)
{
    struct Case {
        const char *x1, *w1, *x2, *w2;
        bool same;
    };
    // Judged from the cases: the X display number matters but the screen after the dot does not;
    // with WAYLAND_DISPLAY set only its value decides, and no display at all differs from :1.
    const Case cases[] = {
        {":1", nullptr, ":2", nullptr, false},
        {":1", nullptr, ":1.0", nullptr, true},
        {"host:1.0", nullptr, "host:1.1", nullptr, true},
        {":1", "wayland-0", ":1", "wayland-1", false},
        {":1", "wayland-0", ":2", "wayland-0", true},
        {nullptr, nullptr, ":1", nullptr, false},
    };
    for (const Case &c : cases) {
        QString first, second;
        {
            DisplayScope d(c.x1, c.w1);
            first = CSingleInstance::ServerName("Pellora");
        }
        {
            DisplayScope d(c.x2, c.w2);
            second = CSingleInstance::ServerName("Pellora");
        }
        EXPECT_EQ(first == second, c.same) << first.toStdString() << " / " << second.toStdString();
    }

    // A start on another display does not reach the instance of the first one.
    const QString key = UniqueKey();
    // One stays in force until the end of the test; inside the inner scope the key on :72 is free,
    // so sending fails and a second Listen succeeds there.
    DisplayScope one(":71", nullptr);
    CSingleInstance first(key);
    ASSERT_TRUE(first.Listen());
    {
        DisplayScope two(":72", nullptr);
        EXPECT_FALSE(CSingleInstance::SendToRunning(key, {QStringLiteral("x.uds")}, 300));
        CSingleInstance second(key);
        EXPECT_TRUE(second.Listen());
    }
    EXPECT_TRUE(CSingleInstance::SendToRunning(key, {QStringLiteral("x.uds")}, 300));
}

TEST(CSingleInstance, ALaterStartWaitsWhileTheHolderStartsThenHandsOver)
{
    const QString key = UniqueKey();
    CSingleInstance first(key);
    // Nobody holds the key, so the first start claims it, though it does not listen until later.
    ASSERT_EQ(first.ClaimOrHandOver({QStringLiteral("[DataFile(/a.uds)]")}, 2000), CSingleInstance::Claim::First);
    QStringList got;
    int handOffs = 0;
    QObject::connect(&first, &CSingleInstance::MessageReceived, [&](const QString &m) { got << m; });
    QObject::connect(&first, &CSingleInstance::HandOffReceived, [&] { ++handOffs; });

    // Two later starts while the first is still building its window (not listening).
    auto later = [&](const QString &message) {
        return std::async(std::launch::async, [key, message] {
            CSingleInstance instance(key);
            return instance.ClaimOrHandOver(message.isEmpty() ? QStringList() : QStringList{message}, 10000);
        });
    };
    auto second = later(QStringLiteral("[DataFile(/b.uds)]"));
    auto third = later(QString());
    // Both later starts are waiting by the time the first listens, so they must wait rather than
    // claim.
    QThread::msleep(300);
    ASSERT_TRUE(first.Listen());
    // Each hand-over emits HandOffReceived once, even the one with no messages.
    ASSERT_TRUE(WaitFor([&] {
        return second.wait_for(std::chrono::seconds(0)) == std::future_status::ready &&
               third.wait_for(std::chrono::seconds(0)) == std::future_status::ready && handOffs == 2;
    }));
    EXPECT_EQ(second.get(), CSingleInstance::Claim::HandedOver);
    // A start with no files only wakes the running one.
    EXPECT_EQ(third.get(), CSingleInstance::Claim::HandedOver);
    // Only the non-empty message arrives.
    EXPECT_EQ(got, QStringList{"[DataFile(/b.uds)]"});
}

TEST(CSingleInstance, AClosedInstanceTakesNothingAndTheNextStartGetsTheInstance)
{
    const QString key = UniqueKey();
    CSingleInstance first(key);
    ASSERT_EQ(first.ClaimOrHandOver({}, 2000), CSingleInstance::Claim::First);
    ASSERT_TRUE(first.Listen());
    QStringList got;
    QObject::connect(&first, &CSingleInstance::MessageReceived, [&](const QString &m) { got << m; });

    // A start whose files were written while the window closed, before they were taken.
    auto sender = std::async(std::launch::async, [key] {
        CSingleInstance instance(key);
        const CSingleInstance::Claim claim = instance.ClaimOrHandOver({QStringLiteral("[DataFile(/c.uds)]")}, 10000);
        return std::make_pair(claim, instance.Listen());
    });
    // Its connection is waiting (this thread does not run the loop), then the window closes.
    QThread::msleep(300);
    // Close gives the key up; the waiting sender then claims it and listens itself.
    first.Close();
    EXPECT_FALSE(first.IsListening());
    const auto [claim, listening] = sender.get();
    EXPECT_EQ(claim, CSingleInstance::Claim::First);
    EXPECT_TRUE(listening);
    QCoreApplication::processEvents();
    // The closed instance emits nothing for the messages left on its connection.
    EXPECT_TRUE(got.isEmpty());
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
