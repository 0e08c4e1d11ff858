#include "tests/viewer/tst_MainWindowSupport.h"

#include "ontology/Builder.h"
#include "viewer/PieChartItem.h"
#include "viewer/View.h"

#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace wz::test {

QVector<ChartNode> smallChart()
{
    return {
        { "1", "", "root", 10 },
        { "2", "1", "alpha", 5 },
        { "3", "2", "alpha1", 5 },
        { "4", "3", "alpha1a", 5 },
        { "5", "4", "alpha1ax", 5 },
        { "6", "1", "beta", 40 },
        { "7", "1", "gamma", 30 },
    };
}

void writeChart(const QString& fileName, const QVector<ChartNode>& nodes, bool counted)
{
    Qel::Ontology::Builder builder(fileName);
    for (const ChartNode& node : nodes) {
        if (node.parent.isEmpty())
            builder.addRoot(node.id);
        else
            builder.addChild(node.parent, node.id);
        builder.addData(node.id, QStringLiteral("scientific name"), node.name);
        builder.addData(node.id, QStringLiteral("count"), QString::number(node.count));
    }
    if (counted)
        builder.count(false);
    builder.build();
}

void writeHollowChart(const QString& fileName, int nodes)
{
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

void writeText(const QString& fileName, const QByteArray& content)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(fileName));
}

QByteArray readFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QAction* menuAction(QMainWindow& window, const QString& menu, const QString& text)
{
    for (QAction* menuEntry : window.menuBar()->actions()) {
        if (menuEntry->text() != menu || !menuEntry->menu())
            continue;
        for (QAction* action : menuEntry->menu()->actions()) {
            if (action->text() == text)
                return action;
        }
    }
    qFatal("no action %s in menu %s", qPrintable(text), qPrintable(menu));
}

QVector<QPoint> pointsOnSlice(
    Vorlan::Viewer::View& view, Vorlan::Viewer::PieChartItem* slice, int step)
{
    QVector<QPoint> points;
    const QRect area = view.viewport()->rect();
    for (int y = area.top(); y <= area.bottom(); y += step) {
        for (int x = area.left(); x <= area.right(); x += step) {
            const QPointF scenePoint = view.mapToScene(QPoint(x, y));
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
