#pragma once

// One running instance per user, program and display: the first start holds a lock
// and listens on a local socket; a later start on the same display hands its messages
// (one text each) to it and ends, or waits while the running one starts or closes.

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QLocalServer;
class QLockFile;
class QLocalSocket;

namespace kxplatform {

class CSingleInstance : public QObject {
    Q_OBJECT
public:
    // key: the program's name; the socket is private to the user.
    explicit CSingleInstance(const QString &key, QObject *parent = nullptr);
    ~CSingleInstance() override;

    // The socket name (or path) of key for the current user and display.
    static QString ServerName(const QString &key);

    // The display this process shows its windows on: the Wayland socket, else the X
    // display (":1.0" and ":1" are one display), else "none".
    static QString DisplayName();

    // Hands the messages to a running instance; false when none answers or the one that
    // answers is closing. Once the messages are written, waits up to timeoutMs for the
    // instance to take them (it may be busy); they count as taken when it neither takes
    // nor refuses them in that time.
    static bool SendToRunning(const QString &key, const QStringList &messages, int timeoutMs = 3000);

    enum class Claim {
        First,      // this start holds the instance: Listen() next
        HandedOver, // a running instance took the messages (none: it was only woken)
        Alone       // neither within the wait: go on without listening
    };
    // Takes the instance, or hands the messages to the one that holds it. While the
    // holder is still starting (not listening yet) or closing, tries again until waitMs.
    Claim ClaimOrHandOver(const QStringList &messages, int waitMs = 30000);

    // Starts listening; false when another instance listens already or the socket
    // cannot be made. A socket left behind by a crashed instance is taken over.
    bool Listen();
    bool IsListening() const;
    // Takes no more hand-offs (connections still open are dropped, so their senders try
    // again) and gives up the instance for the next start.
    void Close();
    QString Key() const { return m_key; }

signals:
    // One message of a later start, in the order sent.
    void MessageReceived(const QString &message);
    // A later start was handed over (after its messages, if any).
    void HandOffReceived();

private:
    // Serves name, taking over a socket left behind there; false when it cannot.
    bool ServeOn(const QString &name);
    void OnNewConnection();
    void ReadLines(QLocalSocket *socket, bool flushRest);

    QString m_key;
    QLocalServer *m_server = nullptr;
    std::unique_ptr<QLockFile> m_instanceLock;
};

} // namespace kxplatform
