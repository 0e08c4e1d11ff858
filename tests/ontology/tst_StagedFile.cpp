/*
 * Tests saving through a staged file: open() makes it beside the target, the caller writes through
 * device() or by name, and commit() puts it in the target's place. Without a commit, the end of
 * the object drops it and the target stays as it was. init() gives each data row a fresh temporary
 * folder, and several tests list that folder at the end to find leftovers. Other cases cover
 * writes that fail, permission bits, the umask, symbolic links and targets that open() must
 * refuse.
 */
#include "ontology/StagedFile.h"

#include "tests/support/FileContent.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

using wz::StagedFile;
using wz::test::FileSizeLimit;

namespace {

constexpr qint64 MiB = 1 << 20;

const QByteArray oldContent = "the chart of an earlier save";
const QByteArray newContent = "the chart saved now";

// Hidden and System are asked for so that a leftover with a leading dot, a pipe or a dangling link
// shows up too. Sorting by name lets the result be compared with a fixed list.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// The mask strips the file type, so 0100644 becomes 0644. A failure ends the program, as QVERIFY
// cannot be used in a function that returns a value.
mode_t modeOf(const QString& fileName)
{
    struct stat status { };
    if (::stat(QFile::encodeName(fileName).constData(), &status) != 0)
        qFatal("cannot stat %s", qUtf8Printable(fileName));
    return status.st_mode & 07777;
}

// Sets the umask for one test; the test program runs no other thread that makes files.
class Umask {
public:
    // umask() sets the new mask and returns the old one in the same call. The destructor puts it
    // back even when a failed check leaves the test early.
    explicit Umask(mode_t mask)
        : saved_(::umask(mask))
    {
    }
    ~Umask() { ::umask(saved_); }
    // A copy would restore the old mask a second time, perhaps while another mask is in force.
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t saved_;
};

} // namespace

class TestStagedFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commitDecidesTarget_data();
    void commitDecidesTarget();
    void failedWriteFailsCommit_data();
    void failedWriteFailsCommit();
    void existingPermissionsKept_data();
    void existingPermissionsKept();
    void newModeFromUmask_data();
    void newModeFromUmask();
    void linkWrittenThrough_data();
    void linkWrittenThrough();
    void openRefused_data();
    void openRefused();
    void writerByName();

private:
    QString path(const QString& name = QStringLiteral("chart.piechart")) const
    {
        return dir_->filePath(name);
    }

    // Held by pointer because a QTemporaryDir makes its folder when constructed: init() replaces
    // it before every data row, and cleanup() removes it with its content.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestStagedFile::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestStagedFile::cleanup()
{
    dir_.reset();
}

void TestStagedFile::commitDecidesTarget_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("commit");
    QTest::newRow("new file, committed") << false << true;
    QTest::newRow("over an existing file, committed") << true << true;
    // A cancelled save: the file is written, then dropped without a commit.
    QTest::newRow("new file, dropped") << false << false;
    QTest::newRow("over an existing file, dropped") << true << false;
}

void TestStagedFile::commitDecidesTarget()
{
    QFETCH(bool, existing);
    QFETCH(bool, commit);
    if (existing)
        wz::test::writeFile(path(), oldContent);
    {
        // The inner block ends the life of the staged file before the last checks, since in the
        // rows without a commit it is the destructor that has to remove it.
        StagedFile file(path());
        QVERIFY(file.open());
        QCOMPARE(file.device().write(newContent), qint64(newContent.size()));
        // Until the commit, the target is as it was and the staged file stands beside it.
        QCOMPARE(QFileInfo::exists(path()), existing);
        // A target that does not exist yet reads as empty, which covers the rows without an
        // earlier file.
        QCOMPARE(wz::test::readFile(path()), existing ? oldContent : QByteArray());
        QCOMPARE(QFileInfo(file.stagedPath()).absolutePath(), dir_->path());
        QVERIFY(QFileInfo::exists(file.stagedPath()));
        if (commit)
            QVERIFY(file.commit());
    }
    // Only a new file that was dropped leaves no target, and then the folder must be empty.
    const bool targetStands = commit || existing;
    QCOMPARE(wz::test::readFile(path()),
        commit         ? newContent
            : existing ? oldContent
                       : QByteArray());
    QCOMPARE(entries(dir_->path()),
        targetStands ? QStringList(QStringLiteral("chart.piechart")) : QStringList());
}

void TestStagedFile::failedWriteFailsCommit_data()
{
    QTest::addColumn<QList<qint64>>("writes");
    // Save as's copy loop: the first MiB is written at once, the rest waits in QFile's buffer
    // and is lost in the final flush, which QSaveFile::commit() does not check.
    QTest::newRow("final flush of the buffer") << QList<qint64> { MiB, 1000 };
    // One write that ends at the limit returns a short count and sets no error.
    QTest::newRow("one write cut short") << QList<qint64> { MiB + 1000 };
    // 100000 bytes are too many to wait in QFile's buffer like the 1000 of the first row, so this
    // write itself meets the limit rather than the flush.
    QTest::newRow("a write past the limit") << QList<qint64> { MiB, 100000 };
}

// Under a file-size limit every write past 1 MiB fails, as on a full disk.
void TestStagedFile::failedWriteFailsCommit()
{
    QFETCH(QList<qint64>, writes);
    wz::test::writeFile(path(), oldContent);
    {
        StagedFile file(path());
        QVERIFY(file.open());
        // Set after open() and kept through commit(), so the final flush falls under it as well.
        // It is destroyed before the staged file, which is then cleaned up without the limit.
        const FileSizeLimit limit(MiB);
        // The results of write() are ignored on purpose: commit() alone has to report the loss.
        for (qint64 size : writes)
            file.device().write(QByteArray(int(size), 'x'));
        QVERIFY(!file.commit());
        // The failed commit has already removed the staged file, while its object still lives.
        QVERIFY(!QFileInfo::exists(file.stagedPath()));
    }
    QCOMPARE(wz::test::readFile(path()), oldContent);
    QCOMPARE(entries(dir_->path()), QStringList(QStringLiteral("chart.piechart")));
}

void TestStagedFile::existingPermissionsKept_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("owner only") << 0600;
    QTest::newRow("group reads") << 0640;
    QTest::newRow("everyone reads and runs") << 0755;
}

void TestStagedFile::existingPermissionsKept()
{
    QFETCH(int, mode);
    wz::test::writeFile(path(), oldContent);
    // chmod() is not subject to the umask, so the file has exactly the mode of the data row.
    QVERIFY(::chmod(QFile::encodeName(path()).constData(), mode_t(mode)) == 0);
    // With this mask a newly made file gets at most 0600, so 0640 and 0755 come out right only if
    // the mode is taken from the old file.
    const Umask umask(0077);

    StagedFile file(path());
    QVERIFY(file.open());
    file.device().write(newContent);
    QVERIFY(file.commit());
    QCOMPARE(int(modeOf(path())), mode);
}

// With no earlier file, the mode is 0666 without the bits of the mask: 0666 less 0027 gives 0640.
void TestStagedFile::newModeFromUmask_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("mode");
    QTest::newRow("022") << 0022 << 0644;
    QTest::newRow("027") << 0027 << 0640;
    QTest::newRow("077") << 0077 << 0600;
}

void TestStagedFile::newModeFromUmask()
{
    QFETCH(int, mask);
    QFETCH(int, mode);
    const Umask umask { mode_t(mask) };

    StagedFile file(path());
    QVERIFY(file.open());
    file.device().write(newContent);
    QVERIFY(file.commit());
    QCOMPARE(int(modeOf(path())), mode);
}

void TestStagedFile::linkWrittenThrough_data()
{
    QTest::addColumn<QString>("linkTo");
    QTest::addColumn<bool>("existing");
    QTest::newRow("link to a file") << "real/chart.piechart" << true;
    // The link dangles until the commit makes the file it names.
    QTest::newRow("link to a file not made yet") << "real/chart.piechart" << false;
    QTest::newRow("link to a link") << "second-link" << true;
}

// The link stays a link: the file it names gets the content, and the staged file was made
// beside that one, so the rename stays on its file system.
void TestStagedFile::linkWrittenThrough()
{
    QFETCH(QString, linkTo);
    QFETCH(bool, existing);
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("real")));
    const QString real = path(QStringLiteral("real/chart.piechart"));
    if (existing)
        wz::test::writeFile(real, oldContent);
    // Made in every row, but only the last one goes through it: the target names second-link,
    // which names the real file.
    QVERIFY(QFile::link(real, path(QStringLiteral("second-link"))));
    QVERIFY(QFile::link(path(linkTo), path()));

    StagedFile file(path());
    QVERIFY(file.open());
    // The staged file belongs in the folder at the end of the chain, not in the one that holds the
    // link.
    QCOMPARE(QFileInfo(file.stagedPath()).absolutePath(), QFileInfo(real).absolutePath());
    file.device().write(newContent);
    QVERIFY(file.commit());

    QVERIFY(QFileInfo(path()).isSymLink());
    // symLinkTarget() follows a single step, so a link to a link must still name second-link and
    // not the real file.
    QCOMPARE(QFileInfo(path()).symLinkTarget(), path(linkTo));
    QCOMPARE(wz::test::readFile(real), newContent);
    QCOMPARE(entries(path(QStringLiteral("real"))), QStringList(QStringLiteral("chart.piechart")));
    QCOMPARE(entries(dir_->path()), QStringList({ "chart.piechart", "real", "second-link" }));
}

void TestStagedFile::openRefused_data()
{
    QTest::addColumn<QString>("target");
    // The blocker is what the test puts in the way before open(), and its kind says how to make
    // it; empty strings mean that nothing is made.
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<QString>("blockerKind");
    // Each fails for root too.
    QTest::newRow("missing parent folder") << "missing/chart.piechart" << QString() << QString();
    QTest::newRow("parent is a regular file") << "plain/chart.piechart"
                                              << "plain"
                                              << "file";
    QTest::newRow("a folder at the target") << "chart.piechart"
                                            << "chart.piechart"
                                            << "folder";
    QTest::newRow("a pipe at the target") << "chart.piechart"
                                          << "chart.piechart"
                                          << "pipe";
}

// Nothing is made: no folder, no staged file, and what stood there stays.
void TestStagedFile::openRefused()
{
    QFETCH(QString, target);
    QFETCH(QString, blocker);
    QFETCH(QString, blockerKind);
    if (blockerKind == QLatin1String("file"))
        wz::test::writeFile(path(blocker), oldContent);
    if (blockerKind == QLatin1String("folder"))
        QVERIFY(QDir(dir_->path()).mkdir(blocker));
    if (blockerKind == QLatin1String("pipe"))
        QVERIFY(::mkfifo(QFile::encodeName(path(blocker)).constData(), 0600) == 0);
    // Taken after the blocker is in place, so the later comparison shows only what open() and
    // commit() did.
    const QStringList before = entries(dir_->path());

    StagedFile file(path(target));
    QVERIFY(!file.open());
    // A commit after a refused open() must fail as well, without touching the folder.
    QVERIFY(!file.commit());
    QCOMPARE(entries(dir_->path()), before);
    // Only the regular file has content to compare; reading the pipe would wait for a writer.
    if (blockerKind == QLatin1String("file"))
        QCOMPARE(wz::test::readFile(path(blocker)), oldContent);
}

// SQLite and the like open the staged file by name and close it before the commit.
void TestStagedFile::writerByName()
{
    wz::test::writeFile(path(), oldContent);
    StagedFile file(path());
    QVERIFY(file.open());
    {
        // The block closes this second handle, and so flushes it, before commit(). Nothing goes
        // through device(), so the content can only come from the write by name.
        QFile byName(file.stagedPath());
        // Append opens the staged file without truncating it.
        QVERIFY(byName.open(QIODevice::WriteOnly | QIODevice::Append));
        QCOMPARE(byName.write(newContent), qint64(newContent.size()));
    }
    QVERIFY(file.commit());
    QCOMPARE(wz::test::readFile(path()), newContent);
    QCOMPARE(entries(dir_->path()), QStringList(QStringLiteral("chart.piechart")));
}

WZ_TEST_CORE_MAIN(TestStagedFile)
#include "tst_StagedFile.moc"
