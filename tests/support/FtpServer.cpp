/*
 * Runs a Python FTP server script as a child process and follows it through its standard output.
 * start() passes the settings as arguments and blocks until the script prints its port; the lines
 * after that report finished transfers, and waitForTransferEnd() takes one of them per call. Both
 * read through readLine(), so the reports are consumed strictly in the order they were printed. A
 * changed setting needs a new start(), which stops a running server first.
 */
#include "tests/support/FtpServer.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpServer>

namespace wz::test {

namespace {

// start() can spend this twice, once until the process runs and once until its port line comes, so
// the two waits together may last 40 s.
constexpr int startTimeoutMs = 20000;
constexpr int stopTimeoutMs = 5000;
constexpr int reportTimeoutMs = 20000;

} // namespace

FtpServer::FtpServer(QString rootPath)
    : rootPath_(std::move(rootPath))
{
}

FtpServer::~FtpServer()
{
    stop();
}

void FtpServer::setBytesPerSecond(qint64 bytesPerSecond)
{
    bytesPerSecond_ = bytesPerSecond;
}

void FtpServer::setSizeOffset(qint64 offset)
{
    sizeOffset_ = offset;
}

bool FtpServer::start()
{
    stop();
    error_.clear();
    process_.setProgram(QStringLiteral("/usr/bin/python3"));
    process_.setArguments(
        { QStringLiteral(WZ_FTP_SERVER_SCRIPT), rootPath_, QStringLiteral("--bytes-per-second"),
            QString::number(bytesPerSecond_), QStringLiteral("--size-offset"),
            QString::number(sizeOffset_), QStringLiteral("--report-transfers") });
    // The script's error output goes straight to that of the test program, while standard output
    // stays readable for readLine().
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    if (!process_.waitForStarted(startTimeoutMs)) {
        error_ = QStringLiteral("cannot run the FTP server: ") + process_.errorString();
        return false;
    }
    if (!readPort()) {
        // The process may be running without a usable port. stop() leaves error_ alone, so the
        // reason set by readPort() survives.
        stop();
        return false;
    }
    return true;
}

bool FtpServer::readPort()
{
    const QByteArray line = readLine(startTimeoutMs);
    if (line.isEmpty()) {
        error_ = QStringLiteral("the FTP server did not start (is python3-pyftpdlib "
                                "installed?)");
        return false;
    }
    const QList<QByteArray> words = line.split(' ');
    bool ok = false;
    // "PORT 2121" gives 2121. Any other form leaves ok false, and so does a number above 65535,
    // which toUShort() refuses.
    port_ = words.size() == 2 && words[0] == "PORT" ? words[1].toUShort(&ok) : 0;
    if (!ok)
        error_ = QStringLiteral("the FTP server did not say its port");
    return ok;
}

FtpServer::TransferEnd FtpServer::waitForTransferEnd()
{
    // A timeout gives an empty line and so an empty word, which ends up as NotReported.
    const QByteArray word = readLine(reportTimeoutMs).split(' ').value(0);
    if (word == "SENT")
        return TransferEnd::Complete;
    return word == "CUT" ? TransferEnd::Cut : TransferEnd::NotReported;
}

// The next line the server prints, without its line end; empty when none comes in time.
QByteArray FtpServer::readLine(int timeoutMs)
{
    // One deadline covers the whole line, so output arriving in pieces does not restart the wait.
    // Buffered data is checked first, because waitForReadyRead() waits for new data only.
    const QDeadlineTimer deadline(timeoutMs);
    while (!process_.canReadLine()) {
        if (!process_.waitForReadyRead(int(deadline.remainingTime())))
            return QByteArray();
    }
    return process_.readLine().trimmed();
}

void FtpServer::stop()
{
    port_ = 0;
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    // A process that does not react to the polite request in time is killed; the second wait lets
    // QProcess collect it.
    if (!process_.waitForFinished(stopTimeoutMs)) {
        process_.kill();
        process_.waitForFinished(stopTimeoutMs);
    }
}

QString FtpServer::errorString() const
{
    return error_;
}

quint16 FtpServer::port() const
{
    return port_;
}

QUrl FtpServer::url(const QString& path) const
{
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port_);
    // A URL with a host needs an absolute path, so "a.txt" becomes "/a.txt".
    url.setPath(path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
    return url;
}

quint16 FtpServer::closedPort()
{
    QTcpServer probe;
    // Without a port number the system picks a free one; closing the probe leaves that port with
    // no listener.
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace wz::test
