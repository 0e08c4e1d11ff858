#pragma once

#include "editor/GraphicsItemManager.h"
#include "editor/JsonDataFile.h"
#include "editor/Scene.h"

#include <QString>

#include <memory>

class QGraphicsSceneMouseEvent;

namespace wz::graphics {
class PieChartTextItem;
}

namespace wz::graphics::operation {
class PaintTreeWidget;
}

namespace Vorlan::Viewer {
class PieChartItem;
}

namespace Vorlan::Edit {

// The scene of one editor window: the cursor mode decides what a press does (select, paint a
// subtree, or add an annotation), and a viewer chart is taken over as editable slices.
class Scene : public wz::edit::Scene {
    Q_OBJECT

public:
    // The registry of the editor's six item kinds.
    class ItemManager : public wz::edit::GraphicsItemManager {
    public:
        ItemManager();
    };

    static const QString DESCRIPTOR;
    static constexpr int VERSION = 1;

    explicit Scene(QObject* parent = nullptr);

    // Not owned: the window's tool options hold it.
    void setToolOptionPaintTreeWidget(wz::graphics::operation::PaintTreeWidget* widget);
    // Paints the subtree of slices below item with the options' gradient, as one undo step.
    void paintTree(wz::graphics::PieChartTextItem* item);

    static wz::JsonDataFile::Info getFileInfo(const QString& fileName);

public slots:
    void setCursorModeSelection();
    void setCursorModePaint();
    void setCursorModeAddArcBracket();
    void setCursorModeAddArcText();
    void setCursorModeAddRectText();
    void setCursorModeAddElbowText();
    void setCursorModeAddLine();
    void setCursorModeAddSubSpace();
    // Copies the chart below root as editable slices, records nothing for undo and shows the
    // new root selected; a null root only fits the canvas.
    void slotCreatePieChart(Vorlan::Viewer::PieChartItem* root);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    enum CursorMode {
        Selection,
        Paint,
        AddArcBracket,
        AddArcText,
        AddRectText,
        AddElbowText,
        AddLine,
        AddSubSpace,
    };

    // Any mode but selection drops the handles and empties the property sheet.
    void setCursorModeClearingSelection(CursorMode mode);
    void paintAt(const QPointF& position);
    void addAt(const QPointF& position);
    std::shared_ptr<wz::edit::PropertyItem> copyRoot(Vorlan::Viewer::PieChartItem* root);
    void copySlice(Vorlan::Viewer::PieChartItem* slice, wz::edit::PropertyItem& parent);

    CursorMode cursorMode_ = Selection;
    wz::graphics::operation::PaintTreeWidget* paintTreeWidget_ = nullptr;
};

} // namespace Vorlan::Edit
