/*
 * Each report makes the list of blocks end at its level, is stored in the last block, and then
 * moves the bars above it. Blocks are child widgets that come and go with the levels, so a pointer
 * from getBlock may dangle after the next report.
 */
#include "app/MultiProgressWidget.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace wz {

namespace {

// A level's done share in units of the bar's range; values outside 0..max are clamped, so a
// report past the total fills the bar instead of being dropped by it.
double shareOf(int value, int max, double units)
{
    return units * std::clamp(value, 0, max) / max;
}

} // namespace

MultiProgressWidget::Block::Block(QWidget* parent)
    : QWidget(parent)
    , layout_(new QVBoxLayout(this))
    , label_(new QLabel(this))
    , bar_(new QProgressBar(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    bar_->setRange(0, barRange);
    layout_->addWidget(label_);
    layout_->addWidget(bar_);
}

void MultiProgressWidget::Block::setProgress(int value, int max, const QString& message)
{
    value_ = value;
    max_ = max;
    label_->setText(message);
    setSubProgress(0, 0);
}

void MultiProgressWidget::Block::setSubProgress(int childValue, int childMax)
{
    // Without a positive total the bar stays where it was, and shareOf is kept from dividing by
    // zero.
    if (max_ <= 0)
        return;
    // The bar length of one step of this level. At 1 of 4 with a child at 1 of 2, the unit is 2500
    // and the bar shows 2500 + 1250 = 3750.
    const double unit = double(barRange) / max_;
    double shown = shareOf(value_, max_, barRange);
    if (childMax > 0)
        shown += shareOf(childValue, childMax, unit);
    // A full level whose child still reports would overshoot: 4 of 4 plus half a step is 11250,
    // cut to 10000.
    bar_->setValue(std::min(barRange, int(shown)));
}

int MultiProgressWidget::Block::getValue() const
{
    return value_;
}

int MultiProgressWidget::Block::getMax() const
{
    return max_;
}

const QLabel* MultiProgressWidget::Block::getLabel() const
{
    return label_;
}

const QProgressBar* MultiProgressWidget::Block::getBar() const
{
    return bar_;
}

MultiProgressWidget::MultiProgressWidget(QWidget* parent)
    : QWidget(parent)
    , layout_(new QVBoxLayout(this))
{
    createToLevel(0);
}

void MultiProgressWidget::createToLevel(int level)
{
    while (blocks_.size() <= level) {
        blocks_.append(new Block(this));
        layout_->addWidget(blocks_.last());
    }
}

void MultiProgressWidget::deleteToLevel(int level)
{
    // Level 0 survives even a negative argument. Deleting a block also takes it out of the layout.
    while (blocks_.size() > std::max(level, 0) + 1)
        delete blocks_.takeLast();
}

int MultiProgressWidget::getLevelCount() const
{
    return blocks_.size();
}

const MultiProgressWidget::Block* MultiProgressWidget::getBlock(int level) const
{
    return level >= 0 && level < blocks_.size() ? blocks_[level] : nullptr;
}

void MultiProgressWidget::slotProgressChanged(int level, int value, int max, const QString& message)
{
    if (level < 0)
        return;
    createToLevel(level);
    deleteToLevel(level);
    blocks_[level]->setProgress(value, max, message);
    // Each bar adds only the stored value of the block directly below, not that block's combined
    // bar, so a report on level 2 moves bar 1 but adds nothing to bar 0.
    for (int i = level - 1; i >= 0; --i)
        blocks_[i]->setSubProgress(blocks_[i + 1]->getValue(), blocks_[i + 1]->getMax());
}

} // namespace wz
