#include "platform/CSingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalServer>
#include <QLockFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

#include <unistd.h>

namespace kxplatform {

namespace {

constexpr char Separator = '\n';
// A sender ends its messages with this line; the instance answers Taken once it has them.
constexpr char EndOfMessages[] = "\x04";
constexpr char Taken = '\x06';

QString InstanceLockPath(const QString &serverName)
{
    return QDir(QDir::tempPath()).filePath(serverName + QStringLiteral(".instance"));
}

QString SafeKey(const QString &key)
{
    QString safe;
    for (const QChar c : key)
        safe += (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')) ? c : QLatin1Char('_');
    return safe.isEmpty() ? QStringLiteral("kx") : safe;
}

} // namespace

QString CSingleInstance::DisplayName()
{
    // A Wayland socket names the session; else the X display without its screen number.
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (!wayland.isEmpty())
        return QStringLiteral("wl-") + wayland;
    QString x = qEnvironmentVariable("DISPLAY");
    const qsizetype colon = x.lastIndexOf(QLatin1Char(':'));
    const qsizetype dot = x.indexOf(QLatin1Char('.'), colon < 0 ? 0 : colon);
    if (colon >= 0 && dot > colon)
        x.truncate(dot);
    return x.isEmpty() ? QStringLiteral("none") : x;
}

CSingleInstance::CSingleInstance(const QString &key, QObject *parent)
    : QObject(parent)
    , m_key(key)
{}

CSingleInstance::~CSingleInstance()
{
    Close();
}

QString CSingleInstance::ServerName(const QString &key)
{
    const QString name = QStringLiteral("kx-%1-%2-%3")
                             .arg(SafeKey(key))
                             .arg(static_cast<unsigned long>(::getuid()))
                             .arg(SafeKey(DisplayName()));
    // The user's runtime folder keeps the socket private; the temporary folder otherwise.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(name + QStringLiteral(".socket"));
    return name;
}

bool CSingleInstance::SendToRunning(const QString &key, const QStringList &messages, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(ServerName(key));
    if (!socket.waitForConnected(std::min(timeoutMs, 1000)))
        return false;
    QByteArray data;
    for (const QString &message : messages) {
        QString line = message;
        line.replace(QLatin1Char(Separator), QLatin1Char(' '));
        data += line.toUtf8() + Separator;
    }
    data += QByteArray(EndOfMessages) + Separator;
    socket.write(data);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(timeoutMs))
            return false;
    }
    // While waiting for the answer, an instance in this very thread gets to answer too.
    const bool mainThread = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    const QDeadlineTimer deadline(timeoutMs);
    bool taken = false;
    bool refused = false;
    QByteArray answer;
    while (!taken && !refused && !deadline.hasExpired()) {
        if (socket.waitForReadyRead(mainThread ? 10 : 100))
            answer += socket.readAll();
        taken = answer.contains(Taken);
        if (!taken && socket.state() != QLocalSocket::ConnectedState) {
            answer += socket.readAll();
            taken = answer.contains(Taken);
            refused = !taken;
        }
        if (!taken && !refused && mainThread)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (refused)
        return false;
    if (socket.state() == QLocalSocket::ConnectedState) {
        socket.disconnectFromServer();
        if (socket.state() != QLocalSocket::UnconnectedState)
            socket.waitForDisconnected(std::min(timeoutMs, 1000));
    }
    // Taken, or written to an instance too busy to answer: it reads them when it can.
    return true;
}

CSingleInstance::Claim CSingleInstance::ClaimOrHandOver(const QStringList &messages, int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    auto lock = std::make_unique<QLockFile>(InstanceLockPath(ServerName(m_key)));
    // Held for the instance's whole life: only a dead holder makes it stale.
    lock->setStaleLockTime(0);
    while (true) {
        if (lock->tryLock(0)) {
            m_instanceLock = std::move(lock);
            return Claim::First;
        }
        const int left = static_cast<int>(std::max<qint64>(deadline.remainingTime(), 500));
        if (SendToRunning(m_key, messages, left))
            return Claim::HandedOver;
        if (deadline.hasExpired())
            return Claim::Alone;
        // The holder is starting (not listening yet) or closing (the lock goes soon).
        QThread::msleep(50);
    }
}

void CSingleInstance::Close()
{
    if (m_server) {
        QLocalServer *server = m_server;
        m_server = nullptr;
        server->disconnect(this);
        // Whoever is still sending was not taken: dropped, it tries again.
        for (QLocalSocket *socket : server->findChildren<QLocalSocket *>()) {
            socket->disconnect(this);
            socket->abort();
        }
        server->close();
        delete server;
    }
    m_instanceLock.reset();
}

bool CSingleInstance::Listen()
{
    if (IsListening())
        return true;
    const QString name = ServerName(m_key);
    if (m_instanceLock) {
        // The instance is ours: whatever socket is there was left behind.
        return ServeOn(name);
    }
    // Two instances starting at once take turns, so that neither removes the other's socket.
    QLockFile turn(QDir(QDir::tempPath()).filePath(name + QStringLiteral(".lock")));
    turn.setStaleLockTime(10000);
    turn.tryLock(3000);
    // Someone answers: another instance runs.
    {
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(500)) {
            probe.disconnectFromServer();
            return false;
        }
    }
    // Nobody answered: a socket there was left behind.
    return ServeOn(name);
}

bool CSingleInstance::ServeOn(const QString &name)
{
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name)) {
        QLocalServer::removeServer(name);
        if (!server->listen(name)) {
            delete server;
            return false;
        }
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
    return true;
}

bool CSingleInstance::IsListening() const
{
    return m_server && m_server->isListening();
}

void CSingleInstance::OnNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadLines(socket, false); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            ReadLines(socket, true);
            socket->deleteLater();
        });
        if (socket->bytesAvailable() > 0)
            ReadLines(socket, false);
        if (socket->state() == QLocalSocket::UnconnectedState) {
            ReadLines(socket, true);
            socket->deleteLater();
        }
    }
}

void CSingleInstance::ReadLines(QLocalSocket *socket, bool flushRest)
{
    if (!m_server)
        return;
    QByteArray buffer = socket->property("kxPending").toByteArray() + socket->readAll();
    QStringList messages = socket->property("kxMessages").toStringList();
    bool ended = false;
    qsizetype start = 0;
    for (qsizetype end = buffer.indexOf(Separator); end >= 0 && !ended; end = buffer.indexOf(Separator, start)) {
        const QByteArray line = buffer.mid(start, end - start);
        start = end + 1;
        if (line == EndOfMessages)
            ended = true;
        else
            messages << QString::fromUtf8(line);
    }
    buffer.remove(0, start);
    // A sender that ends without the closing line hands over what it wrote.
    if (flushRest && !ended && !buffer.isEmpty()) {
        messages << QString::fromUtf8(buffer);
        buffer.clear();
    }
    socket->setProperty("kxPending", buffer);
    if (!ended && !flushRest) {
        socket->setProperty("kxMessages", messages);
        return;
    }
    socket->setProperty("kxMessages", QStringList());
    // Handed on from the event loop, once this read has returned: a handler may run
    // a nested loop (a dialog) in which the socket goes away.
    for (const QString &message : messages)
        QMetaObject::invokeMethod(
            this, [this, message] { emit MessageReceived(message); }, Qt::QueuedConnection);
    if (ended) {
        QMetaObject::invokeMethod(this, [this] { emit HandOffReceived(); }, Qt::QueuedConnection);
        socket->write(QByteArray(1, Taken) + Separator);
        socket->flush();
    }
}

} // namespace kxplatform
