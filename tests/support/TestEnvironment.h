#pragma once

#include <QTemporaryDir>

namespace wz::test {

// Points the settings store and the temporary folder at a fresh folder of the test's own,
// so no test reads or writes the user's files. Must exist before the application object.
class TestEnvironment {
public:
    TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    QString rootPath() const;

private:
    QTemporaryDir root_;
};

} // namespace wz::test
