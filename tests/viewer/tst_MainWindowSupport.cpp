/*
 * Supplies the window tests with chart data, with a SQLite file whose two tables disagree, and
 * with the places where a slice can be seen.
 */
#include "tests/viewer/tst_MainWindowSupport.h"

#include "viewer/PieChartItem.h"
#include "viewer/View.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace wz::test {

std::vector<ChartNode> smallChart()
{
    // Parents stand before their children. A count is not the sum of the branches below: root has
    // 10, its three branches 75 together.
    return {
        { "1", "", 10, QStringLiteral("root") },
        { "2", "1", 5, QStringLiteral("alpha") },
        { "3", "2", 5, QStringLiteral("alpha1") },
        { "4", "3", 5, QStringLiteral("alpha1a") },
        { "5", "4", 5, QStringLiteral("alpha1ax") },
        { "6", "1", 40, QStringLiteral("beta") },
        { "7", "1", 30, QStringLiteral("gamma") },
    };
}

void writeHollowChart(const QString& fileName, int nodes)
{
    // The inner scope destroys the query and the database handle before removeDatabase(), which
    // warns of a connection still in use while either lives.
    const QString connectionName = QStringLiteral("hollow-chart");
    {
        QSqlDatabase database
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        database.setDatabaseName(fileName);
        if (!database.open())
            qFatal("cannot write %s", qPrintable(fileName));
        QSqlQuery query(database);
        for (const QString& statement :
            { QStringLiteral("CREATE TABLE nodes( id TEXT, count INTEGER, data TEXT)"),
                QStringLiteral("CREATE TABLE info( key TEXT PRIMARY KEY, value TEXT)"),
                QStringLiteral("INSERT INTO info VALUES ('nodes', '%1')").arg(nodes),
                QStringLiteral("INSERT INTO info VALUES ('counted', '1')") }) {
            if (!query.exec(statement))
                qFatal("cannot write %s", qPrintable(fileName));
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
}

QVector<QPoint> pointsOnSlice(
    Vorlan::Viewer::View& view, Vorlan::Viewer::PieChartItem* slice, int step)
{
    QVector<QPoint> points;
    const QRect area = view.viewport()->rect();
    for (int y = area.top(); y <= area.bottom(); y += step) {
        for (int x = area.left(); x <= area.right(); x += step) {
            const QPointF scenePoint = view.mapToScene(QPoint(x, y));
            // Items come topmost first, so the first pie item decides the point and the loop stops
            // there. Items of other types lying above it, such as a label, are passed over and do
            // not hide the slice.
            for (QGraphicsItem* item :
                view.scene()->items(scenePoint, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
                if (auto* topmost = dynamic_cast<Vorlan::Viewer::PieChartItem*>(item)) {
                    if (topmost == slice)
                        points.append(QPoint(x, y));
                    break;
                }
            }
        }
    }
    return points;
}

} // namespace wz::test
