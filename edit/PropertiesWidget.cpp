/*
 * Shows one item's properties as a tree of edit widgets and writes the user's edits back as one
 * undoable change. A selected id is resolved to an item, select() builds the rows and notes what
 * each widget shows, and applyProperties() later writes only the rows whose shown value has moved.
 * The id is the lasting reference: the item is fetched again on each selection, update and edit.
 */
#include "edit/PropertiesWidget.h"

#include "edit/ItemManager.h"
#include "edit/PropertyBasic.h"
#include "edit/UndoManager.h"
#include "ui_PropertiesWidget.h"

#include <QMetaProperty>

#include <stack>

namespace wz::edit {

namespace {

constexpr int NameColumn = 0;
constexpr int WidgetColumn = 1;
// Beyond the header's two columns, so never displayed.
constexpr int PathColumn = 2;

// The value an edit widget shows: its user property.
QVariant shownValue(const QWidget& widget)
{
    return widget.metaObject()->userProperty().read(&widget);
}

bool same(const QVariant& left, const QVariant& right)
{
    // The types are compared first because QVariant's == may convert: int 1 and double 1.0 would
    // count as equal.
    return left.userType() == right.userType() && left == right;
}

QTreeWidgetItem* newRow(const Property& property)
{
    auto* row = new QTreeWidgetItem;
    row->setText(NameColumn, property.info.name);
    row->setText(PathColumn, property.info.path);
    return row;
}

} // namespace

PropertiesWidget::PropertiesWidget(UndoManager& undoManager, QWidget* parent)
    : QWidget(parent)
    , undoManager_(undoManager)
    , ui_(std::make_unique<Ui_PropertiesWidget>())
{
    ui_->setupUi(this);
}

PropertiesWidget::~PropertiesWidget()
{
    // Cuts the connections while the rows and the tree still exist.
    clearRows();
}

void PropertiesWidget::slotSetSelection(PropertyItem::Id selection)
{
    auto item = undoManager_.getItemManager().getItem(selection);
    if (!item) {
        deselect();
        return;
    }
    selection_ = selection;
    item_ = std::move(item);
    select();
}

void PropertiesWidget::slotUpdate()
{
    slotSetSelection(selection_);
}

void PropertiesWidget::select()
{
    clearRows();
    if (!item_) {
        deselect();
        return;
    }
    setEnabled(true);
    // The top is the row that new rows go under. A set pushes its own row and its end pops it,
    // leaving the invisible root at the bottom.
    std::stack<QTreeWidgetItem*> parents;
    parents.push(ui_->treeWidget->invisibleRootItem());
    for (auto walk = item_->getProperties(); !walk.atEnd(); ++walk) {
        if (walk.atSetEnd()) {
            parents.pop();
            continue;
        }
        const Property& property = *walk.current;
        if (property.isSet()) {
            auto* row = newRow(property);
            parents.top()->addChild(row);
            parents.push(row);
        } else {
            addLeafRow(parents.top(), static_cast<const PropertyBasic&>(property));
        }
    }
    ui_->treeWidget->expandAll();
}

void PropertiesWidget::addLeafRow(QTreeWidgetItem* parent, const PropertyBasic& leaf)
{
    if (!leaf.isWidgetAccessible())
        return;
    auto* row = newRow(leaf);
    // The row must be in the tree before setItemWidget() can attach a widget to it.
    parent->addChild(row);
    QWidget* widget = leaf.createWidget(this, SLOT(applyProperties()));
    ui_->treeWidget->setItemWidget(row, WidgetColumn, widget);
    // The baseline is what the widget shows, not the property's value, so a value the widget
    // rounds is not taken for an edit.
    rows_.push_back({ row, widget, shownValue(*widget) });
}

void PropertiesWidget::deselect()
{
    clearRows();
    item_.reset();
    selection_ = 0;
    setEnabled(false);
}

void PropertiesWidget::clearRows()
{
    // Disconnecting comes first, so a widget on its way out cannot trigger applyProperties().
    for (const Row& row : rows_)
        disconnect(row.widget, nullptr, this, nullptr);
    rows_.clear();
    ui_->treeWidget->clear();
}

void PropertiesWidget::applyProperties()
{
    // The item may have changed or gone since the rows were built: fetch it again.
    const auto item = undoManager_.getItemManager().getItem(selection_);
    if (!item)
        return;
    item_ = item;
    undoManager_.changeBegin();
    // The item is reported to the undo manager before any leaf is altered.
    undoManager_.changeItem(*item);
    for (Row& row : rows_) {
        const QVariant shown = shownValue(*row.widget);
        if (same(shown, row.shown))
            continue;
        if (const auto leaf = item->findBasicProperty(row.row->text(PathColumn)))
            leaf->updateFromWidget(row.widget);
        // Moves the baseline, so the next edit in another row does not write this one again.
        row.shown = shown;
    }
    undoManager_.changeEnd();
    emit signalChangeApplied();
}

} // namespace wz::edit
