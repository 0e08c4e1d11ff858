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
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return painted;
}

QImage renderSvg(QSvgRenderer& renderer, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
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
        QStringLiteral("format-text-bold"), QStringLiteral("go-down"), QStringLiteral("go-top"),
        QStringLiteral("go-up"), QStringLiteral("icon-color"), QStringLiteral("launch-editor"),
        QStringLiteral("preferences-desktop"), QStringLiteral("vorlan-piechart") };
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
        QVERIFY(paintedPixels(image) > 32 * 32 / 10);

        // Actions and buttons load them through the icon engine.
        const QIcon icon(path);
        QVERIFY(!icon.pixmap(22, 22).isNull());
    }

    // A new icon must be added to the list above, so that it is checked too.
    void everyIconIsListed()
    {
        QStringList listed;
        for (const QString& name : iconNames())
            listed << name + QStringLiteral(".svg");
        listed.sort();
        QCOMPARE(QDir(QStringLiteral(":/icons")).entryList(QDir::Files, QDir::Name), listed);
    }

    void logo()
    {
        const QImage logo(QStringLiteral(":/images/qel.png"));
        QVERIFY(!logo.isNull());
        QCOMPARE(logo.size(), QSize(128, 48));
        QVERIFY(logo.hasAlphaChannel());
        QVERIFY(paintedPixels(logo) > logo.width() * logo.height() / 10);
    }

    void initIsRepeatable()
    {
        wz::initResources();
        QVERIFY(QFile::exists(QStringLiteral(":/images/qel.png")));
    }
};

WZ_TEST_MAIN(TestResources)
#include "tst_Resources.moc"
