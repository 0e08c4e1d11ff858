#include "app/ProcessSetup.h"
#include "editor/JsonDataFile.h"

#include "tests/support/FileContent.h"
#include "tests/support/TestMain.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using wz::JsonDataFile;

namespace {

enum ChildOutcome { Saved = 10, SaveFailed = 11 };

// The program's start, then a save that a file-size limit cuts short. The limit is set
// without touching the signal, which starts at its default action as in a program.
int saveAfterStartUp(const JsonDataFile::Info& info, const QJsonArray& data)
{
    std::signal(SIGXFSZ, SIG_DFL);
    wz::setUpProcess();
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
        JsonDataFile::save(info, data);
    } catch (const JsonDataFile::FileOpenException&) {
        return SaveFailed;
    }
    return Saved;
}

} // namespace

class TestProcessSetup : public QObject {
    Q_OBJECT

private slots:
    void saveBeyondFileSizeLimitFails();
};

void TestProcessSetup::saveBeyondFileSizeLimitFails()
{
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const JsonDataFile::Info info(dir.filePath(QStringLiteral("chart.pie")), "vorlan-piechart", 1);
    const QByteArray old(R"({"descriptor": "vorlan-piechart", "version": 1, "data": []})");
    wz::test::writeFile(info.fileName, old);
    QJsonArray big;
    for (int i = 0; i < 1000; ++i)
        big.append(QStringLiteral("a record of some length"));

    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0)
        _exit(saveAfterStartUp(info, big));
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY2(!WIFSIGNALED(status),
        qPrintable(QStringLiteral("the child died of signal %1").arg(WTERMSIG(status))));
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), int(SaveFailed));
    QCOMPARE(wz::test::readFile(info.fileName), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList(QStringLiteral("chart.pie")));
}

WZ_TEST_CORE_MAIN(TestProcessSetup)
#include "tst_ProcessSetup.moc"
