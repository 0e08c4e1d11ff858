#pragma once

#include <QProcess>
#include <QString>
#include <QUrl>

namespace wz::test {

// A real FTP server (Debian's pyftpdlib) on 127.0.0.1 that serves one folder to anonymous
// users, on a port the system picks. Started and stopped by the test that owns it.
class FtpServer {
public:
    explicit FtpServer(QString rootPath);
    ~FtpServer();
    FtpServer(const FtpServer&) = delete;
    FtpServer& operator=(const FtpServer&) = delete;

    // Limits each transfer to this rate (0, the default, for none), so that a test can act
    // while a download is still running. Takes effect at the next start().
    void setBytesPerSecond(qint64 bytesPerSecond);
    // Adds this to every size the server announces, so a complete transfer looks short.
    void setSizeOffset(qint64 offset);

    // Returns once the server listens; false with errorString() when it cannot be started.
    bool start();
    void stop();
    QString errorString() const;

    quint16 port() const;
    QUrl url(const QString& path) const;

    // How a download ended, as the server saw it.
    enum class TransferEnd { Complete, Cut, NotReported };
    // Waits for the server's report of the next download to end, in the order they ended:
    // Complete when every byte was sent, Cut when the client closed the transfer early.
    TransferEnd waitForTransferEnd();

    // A port on 127.0.0.1 that nothing listens on: connecting to it is refused.
    static quint16 closedPort();

private:
    bool readPort();
    QByteArray readLine(int timeoutMs);

    QString rootPath_;
    qint64 bytesPerSecond_ = 0;
    qint64 sizeOffset_ = 0;
    QProcess process_;
    quint16 port_ = 0;
    QString error_;
};

} // namespace wz::test
