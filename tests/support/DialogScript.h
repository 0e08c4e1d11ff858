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

class QWidget;

namespace wz::test {

// Answers the modal dialogs that come up while it lives, in the order they were scripted.
// A step names the dialog's class and, when it is not empty, its window title: a message
// box is a QDialog too, and only the title tells it from a plain dialog. A step that may
// not come up (a dialog that closes before it was seen) is skipped when a later one
// matches. A dialog that was not scripted is rejected and noted, so a test fails instead
// of hanging. Of several scripts alive, the newest one answers.
class DialogScript {
public:
    struct Shown {
        QString className;
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;

        // "class|title|text".
        QString description() const;
    };
    using Answer = std::function<void(QWidget*)>;

    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // Types the path into the file dialog and accepts it.
    DialogScript& chooseFile(const QString& path);
    // The same, as a step of an answer of one's own.
    static void typeFileAndAccept(QWidget* fileDialog, const QString& path);
    DialogScript& cancelFileDialog();
    DialogScript& pressButton(QMessageBox::StandardButton button);
    // Any other dialog; `answer` must close it.
    DialogScript& answer(const char* className, Answer answer);
    DialogScript& answer(const char* className, const QString& title, Answer answer);
    // A dialog that may close before it is seen.
    DialogScript& answerIfShown(const char* className, const QString& title, Answer answer);

    // Every scripted dialog that had to come up did, and nothing else did.
    bool isComplete() const;
    const QVector<Shown>& shown() const { return shown_; }
    // The description of each dialog answered, in order.
    QStringList shownDescriptions() const;
    // The descriptions of the dialogs that came up unscripted.
    const QStringList& unexpected() const { return unexpected_; }

private:
    struct Step {
        QString className;
        QString title;
        Answer answer;
        bool optional = false;

        bool matches(const QWidget& dialog) const;
    };

    void tick();
    // Drops the optional steps before the first one that matches, if only optional steps
    // come before it.
    bool reachStepFor(const QWidget& dialog);

    static std::vector<DialogScript*> live_;

    QTimer timer_;
    std::deque<Step> steps_;
    QVector<Shown> shown_;
    QStringList unexpected_;
    // A dialog stays answered while its answer runs: an answer that opens a further dialog
    // (a file dialog's overwrite question) shows this one again when that closes.
    QVector<QPointer<QWidget>> answered_;
};

} // namespace wz::test
