/*
 * Creates a fresh temporary folder and points the XDG variables and TMPDIR at subfolders of it.
 * The root is made before TMPDIR changes, so it lies in the temporary folder that applied until
 * then, and later temporary files land inside it. QTemporaryDir removes the whole tree when the
 * object goes.
 */
#include "tests/support/TestEnvironment.h"

#include <QDir>

#include <cstdlib>

namespace wz::test {

namespace {

void pointVariableAt(const char* name, const QString& path)
{
    // Setting a variable creates no folder, so it is made here.
    QDir().mkpath(path);
    qputenv(name, QFile::encodeName(path));
}

} // namespace

TestEnvironment::TestEnvironment()
    : root_(QDir::tempPath() + QStringLiteral("/wz-test-XXXXXX"))
{
    if (!root_.isValid()) {
        std::fprintf(
            stderr, "cannot create the test folder: %s\n", qPrintable(root_.errorString()));
        std::exit(1);
    }
    pointVariableAt("XDG_CONFIG_HOME", root_.filePath(QStringLiteral("config")));
    pointVariableAt("XDG_DATA_HOME", root_.filePath(QStringLiteral("data")));
    pointVariableAt("XDG_CACHE_HOME", root_.filePath(QStringLiteral("cache")));
    pointVariableAt("TMPDIR", root_.filePath(QStringLiteral("tmp")));
}

QString TestEnvironment::rootPath() const
{
    return root_.path();
}

} // namespace wz::test
