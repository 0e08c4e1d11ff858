// Registered as expected to fail: an unexpected warning must fail the test it occurs in.
#include "tests/support/TestMain.h"

#include <QObject>

class WarningGuardFails : public QObject {
    Q_OBJECT

private slots:
    void unexpectedWarningFails() { qWarning("a warning nobody expected"); }
};

WZ_TEST_CORE_MAIN(WarningGuardFails)
#include "tst_WarningGuardFails.moc"
