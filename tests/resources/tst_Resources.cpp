/*
 * Checks the pictures compiled into the program as Qt resources: that icons, cursors and the logo
 * can be found, load and really draw something. Two lists of names drive the tests: each _data
 * function turns a list into rows, and QtTest runs the function of the same name once per row. The
 * same lists are compared with the contents of the resource folders, so a file missing on either
 * side shows up. QtTest calls initTestCase() first, so the resources are set up before a ":/" path
 * is looked up.
 */
#include "resources/Resources.h"
#include "tests/support/WidgetTestMain.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

namespace {

// Pixels the picture covered; a valid but empty drawing counts as broken.
int paintedPixels(const QImage& image)
{
    // A pixel counts as soon as its alpha is above 0, however faint. A null image has no rows and
    // gives 0.
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return painted;
}

QImage renderSvg(QSvgRenderer& renderer, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised memory; without this fill, leftover alpha values would
    // count as painted pixels.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QStringList iconNames()
{
    return { QStringLiteral("app-exit"), QStringLiteral("dialog-apply"),
        QStringLiteral("dialog-close"), QStringLiteral("document-new"),
        QStringLiteral("document-open"), QStringLiteral("document-save-as"),
        QStringLiteral("edit-undo"), QStringLiteral("format-text-bold"), QStringLiteral("go-down"),
        QStringLiteral("go-top"), QStringLiteral("go-up"), QStringLiteral("icon-arcbracket"),
        QStringLiteral("icon-arctext"), QStringLiteral("icon-bucket"), QStringLiteral("icon-color"),
        QStringLiteral("icon-cursor"), QStringLiteral("icon-elbow"), QStringLiteral("icon-line"),
        QStringLiteral("icon-recttext"), QStringLiteral("icon-subspace"),
        QStringLiteral("icon-subspace-visible"), QStringLiteral("image-fit"),
        QStringLiteral("launch-editor"), QStringLiteral("preferences-desktop"),
        QStringLiteral("vorlan-piechart") };
}

QStringList cursorNames()
{
    return { QStringLiteral("arcbracket"), QStringLiteral("arctext"), QStringLiteral("elbowtext"),
        QStringLiteral("line"), QStringLiteral("simpletext"), QStringLiteral("subspace") };
}

QStringList sortedFileNames(const QStringList& names, const QString& suffix)
{
    // The suffix goes on before sorting because it changes the order: '-' sorts before '.', so
    // "icon-subspace-visible.svg" comes before "icon-subspace.svg", while the bare names sort the
    // other way round.
    QStringList files;
    for (const QString& name : names)
        files << name + suffix;
    files.sort();
    return files;
}

} // namespace

class TestResources : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { wz::initResources(); }

    void icon_data()
    {
        QTest::addColumn<QString>("path");
        for (const QString& name : iconNames())
            QTest::newRow(qPrintable(name)) << QStringLiteral(":/icons/%1.svg").arg(name);
    }

    void icon()
    {
        QFETCH(QString, path);
        QVERIFY2(QFile::exists(path), qPrintable(path));

        QSvgRenderer renderer(path);
        QVERIFY(renderer.isValid());
        QVERIFY(!renderer.defaultSize().isEmpty());
        const QImage image = renderSvg(renderer, QSize(32, 32));
        // Integer division makes the bound 102, so at least 103 of the 1024 pixels must be
        // painted.
        QVERIFY(paintedPixels(image) > 32 * 32 / 10);

        // Actions and buttons load them through the icon engine.
        const QIcon icon(path);
        // This goes through Qt's icon plugins instead of the renderer used above, so a drawing
        // that passed so far can still fail here.
        QVERIFY(!icon.pixmap(22, 22).isNull());
    }

    // A new icon or cursor must be added to the lists above, so that it is checked too.
    void everyResourceIsListed_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("icons") << QStringLiteral(":/icons")
                               << sortedFileNames(iconNames(), QStringLiteral(".svg"));
        QTest::newRow("cursors") << QStringLiteral(":/cursor")
                                 << sortedFileNames(cursorNames(), QStringLiteral(".png"));
    }

    void everyResourceIsListed()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, listed);
        // Whole lists are compared, so a missing file fails as well as an extra one. QDir::Name
        // gives the order that sortedFileNames() produces; without it the result could differ in
        // order alone.
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), listed);
    }

    void cursor_data()
    {
        QTest::addColumn<QString>("path");
        for (const QString& name : cursorNames())
            QTest::newRow(qPrintable(name)) << QStringLiteral(":/cursor/%1.png").arg(name);
    }

    // The editor's cursors take their hot spot at (0, 0): the arrow's tip must be there.
    void cursor()
    {
        QFETCH(QString, path);
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        // The fixed size also keeps pixel (0, 0) inside the image and fits the 32 * 32 in the
        // bound below.
        QCOMPARE(image.size(), QSize(32, 32));
        QVERIFY(image.hasAlphaChannel());
        QVERIFY(qAlpha(image.pixel(0, 0)) > 0);
        QVERIFY(paintedPixels(image) > 32 * 32 / 10);
    }

    void logo()
    {
        const QImage logo(QStringLiteral(":/images/qel.png"));
        QVERIFY(!logo.isNull());
        QCOMPARE(logo.size(), QSize(128, 48));
        QVERIFY(logo.hasAlphaChannel());
        // For 128 x 48 the bound is 6144 / 10 = 614, so at least 615 pixels must be painted.
        QVERIFY(paintedPixels(logo) > logo.width() * logo.height() / 10);
    }

    void initIsRepeatable()
    {
        // initTestCase() has already made this call once; the resources must still be found after
        // another.
        wz::initResources();
        QVERIFY(QFile::exists(QStringLiteral(":/images/qel.png")));
    }
};

WZ_TEST_MAIN(TestResources)
#include "tst_Resources.moc"
