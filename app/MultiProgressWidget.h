#pragma once

#include <QVector>
#include <QWidget>

class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace wz {

// Shows the nested progress levels of a task: one text and one bar per level, top to
// bottom, each bar also counting the finished share of the level just below it.
class MultiProgressWidget : public QWidget {
    Q_OBJECT

public:
    // One level: its message above a bar in ten-thousandths of the level's total.
    class Block : public QWidget {
    public:
        static constexpr int barRange = 10000;

        explicit Block(QWidget* parent = nullptr);

        void setProgress(int value, int max, const QString& message);
        void setSubProgress(int childValue, int childMax);
        int getValue() const;
        int getMax() const;
        const QLabel* getLabel() const;
        const QProgressBar* getBar() const;

    private:
        int value_ = 0;
        int max_ = 0;
        QVBoxLayout* layout_;
        QLabel* label_;
        QProgressBar* bar_;
    };

    explicit MultiProgressWidget(QWidget* parent = nullptr);

    // Makes the blocks go exactly down to the level (there is always level 0).
    void createToLevel(int level);
    void deleteToLevel(int level);
    int getLevelCount() const;
    const Block* getBlock(int level) const;

public slots:
    void slotProgressChanged(int level, int value, int max, const QString& message);

private:
    QVector<Block*> blocks_;
    QVBoxLayout* layout_;
};

} // namespace wz
