#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <deque>
#include <functional>
#include <vector>

class QAction;
class QMainWindow;

namespace Vorlan::Viewer {
class PieChartItem;
class View;
} // namespace Vorlan::Viewer

namespace wz::test {

// One node of a test chart: its parent's id (empty for the root), name and own count.
struct ChartNode {
    QString id;
    QString parent;
    QString name;
    int count = 0;
};

// root 10 { alpha 5 { alpha1 5 { alpha1a 5 { alpha1ax 5 } } }, beta 40, gamma 30 }
QVector<ChartNode> smallChart();

// Writes the nodes as an ontology file, counted (without trimming) or not.
void writeChart(const QString& fileName, const QVector<ChartNode>& nodes, bool counted = true);
// An ontology file whose info table announces `nodes` nodes while its nodes table is empty.
void writeHollowChart(const QString& fileName, int nodes);
void writeText(const QString& fileName, const QByteArray& content);
QByteArray readFile(const QString& fileName);

// The action of that text in the menu of that title ("&File", "Open").
QAction* menuAction(QMainWindow& window, const QString& menu, const QString& text);

// The points of the view's viewport, on a grid of `step` pixels, where the slice is the
// topmost item.
QVector<QPoint> pointsOnSlice(
    Vorlan::Viewer::View& view, Vorlan::Viewer::PieChartItem* slice, int step = 2);

// Answers the modal dialogs that come up while it lives, in the order they were scripted.
// A dialog that was not scripted, or not of the scripted class, is rejected and noted, so
// a test fails instead of hanging. Of several scripts alive, the newest one answers.
class DialogScript {
public:
    struct Shown {
        QString className;
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };

    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // Types the path into the file dialog and accepts it.
    DialogScript& chooseFile(const QString& path);
    DialogScript& cancelFileDialog();
    DialogScript& pressButton(QMessageBox::StandardButton button);
    // Any other dialog; `answer` must close it.
    DialogScript& answer(const char* className, std::function<void(QWidget*)> answer);

    // Every scripted dialog came up and nothing else did.
    bool isComplete() const { return steps_.empty() && unexpected_.isEmpty(); }
    const QVector<Shown>& shown() const { return shown_; }
    // Dialogs that came up unscripted.
    const QStringList& unexpected() const { return unexpected_; }

private:
    struct Step {
        QString className;
        std::function<void(QWidget*)> answer;
    };

    void tick();

    static std::vector<DialogScript*> live_;

    QTimer timer_;
    std::deque<Step> steps_;
    QVector<Shown> shown_;
    QStringList unexpected_;
    QPointer<QWidget> answering_;
};

} // namespace wz::test
