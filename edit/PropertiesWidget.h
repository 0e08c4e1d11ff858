#pragma once

#include "edit/PropertyItem.h"

#include <QVariant>
#include <QWidget>

#include <memory>
#include <vector>

class QTreeWidgetItem;

namespace wz::edit {

class UndoManager;
class Ui_PropertiesWidget;

// The property sheet: a tree of the shown item's properties by name, with an edit widget for
// each leaf the sheet may show. A finished edit is written into the item as one undo step.
// Every selection and update rebuilds the tree from a fresh wrapper of the item.
class PropertiesWidget : public QWidget {
    Q_OBJECT

public:
    // The item manager is the one the undo manager was built on.
    explicit PropertiesWidget(UndoManager& undoManager, QWidget* parent = nullptr);
    ~PropertiesWidget() override;

    // Builds the tree for the stored item.
    void select();
    // Empties and disables the sheet.
    void deselect();

public slots:
    // Shows the item with that id, or nothing when there is none.
    void slotSetSelection(wz::edit::PropertyItem::Id selection);
    void slotUpdate();
    // Writes each value whose widget the user changed since it was filled, as one undo step;
    // a value the widget cannot show, and every other value, stays as it is.
    void applyProperties();

signals:
    void signalChangeApplied();

private:
    // A leaf's row with what its widget showed when it was filled or last applied.
    struct Row {
        QTreeWidgetItem* row;
        QWidget* widget;
        QVariant shown;
    };

    // Drops the rows; their widgets report nothing more, so an edit left unfinished never
    // reaches an item that may be gone.
    void clearRows();
    // A leaf the sheet may not show gets no row.
    void addLeafRow(QTreeWidgetItem* parent, const PropertyBasic& leaf);

    UndoManager& undoManager_;
    PropertyItem::Id selection_ = 0;
    std::shared_ptr<PropertyItem> item_;
    std::unique_ptr<Ui_PropertiesWidget> ui_;
    std::vector<Row> rows_;
};

} // namespace wz::edit
