/*
 * Answers modal dialogs from a 10 ms timer, which keeps firing while the tested code is blocked in
 * a dialog's own event loop. The builder methods queue steps; tick() looks at the active modal
 * window, reachStepFor() brings its step to the front of the queue, and the step's answer then
 * runs from a timer of its own. Steps are used up as dialogs arrive, so what remains tells
 * isComplete() what never came up. A script must exist before the call that opens the dialog,
 * since that call does not return until the dialog closes.
 */
#include "tests/support/DialogScript.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace wz::test {

std::vector<DialogScript*> DialogScript::live_;

QString DialogScript::Shown::description() const
{
    return className + QLatin1Char('|') + title + QLatin1Char('|') + text;
}

bool DialogScript::Step::matches(const QWidget& dialog) const
{
    return dialog.inherits(qPrintable(className))
        && (title.isEmpty() || title == dialog.windowTitle());
}

DialogScript::DialogScript()
{
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    timer_.start(10);
    live_.push_back(this);
}

DialogScript::~DialogScript()
{
    // Searched for instead of popped, so scripts may be destroyed in any order.
    live_.erase(std::find(live_.begin(), live_.end(), this));
}

DialogScript& DialogScript::chooseFile(const QString& path)
{
    return answer("QFileDialog", [path](QWidget* widget) { typeFileAndAccept(widget, path); });
}

// Typed, not selected: QFileDialog::selectFile leaves the name field alone while it has
// the focus, and the dialog would then not close.
void DialogScript::typeFileAndAccept(QWidget* fileDialog, const QString& path)
{
    fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
    // QFileDialog hides its accept(); through QDialog it still checks the file.
    static_cast<QDialog*>(fileDialog)->accept();
}

DialogScript& DialogScript::cancelFileDialog()
{
    return answer("QFileDialog", [](QWidget* widget) { static_cast<QDialog*>(widget)->reject(); });
}

DialogScript& DialogScript::pressButton(QMessageBox::StandardButton button)
{
    // The box must have this standard button: button() returns null for one it lacks.
    return answer("QMessageBox",
        [button](QWidget* widget) { static_cast<QMessageBox*>(widget)->button(button)->click(); });
}

DialogScript& DialogScript::answer(const char* className, Answer answer)
{
    return this->answer(className, QString(), std::move(answer));
}

DialogScript& DialogScript::answer(const char* className, const QString& title, Answer answer)
{
    steps_.push_back({ QString::fromLatin1(className), title, std::move(answer), false });
    return *this;
}

DialogScript& DialogScript::answerIfShown(
    const char* className, const QString& title, Answer answer)
{
    steps_.push_back({ QString::fromLatin1(className), title, std::move(answer), true });
    return *this;
}

bool DialogScript::isComplete() const
{
    // Optional steps may be left over. With no steps at all, a script is complete as long as no
    // dialog came up.
    return unexpected_.isEmpty() && std::all_of(steps_.begin(), steps_.end(), [](const Step& step) {
        return step.optional;
    });
}

QStringList DialogScript::shownDescriptions() const
{
    QStringList descriptions;
    for (const Shown& shown : shown_)
        descriptions << shown.description();
    return descriptions;
}

bool DialogScript::reachStepFor(const QWidget& dialog)
{
    // Stops at the first step that matches or is required. With optional A, optional B and
    // required C queued, dialog C stops at C and drops A and B; an unknown dialog stops at C too,
    // does not match, and leaves the queue as it was.
    const auto step = std::find_if(steps_.begin(), steps_.end(), [&dialog](const Step& candidate) {
        return candidate.matches(dialog) || !candidate.optional;
    });
    if (step == steps_.end() || !step->matches(dialog))
        return false;
    // The matching step itself stays, now at the front, where tick() takes it.
    steps_.erase(steps_.begin(), step);
    return true;
}

void DialogScript::tick()
{
    if (live_.back() != this)
        return;
    QWidget* modal = QApplication::activeModalWidget();
    // The entries are QPointers, which turn null when their dialog is destroyed, so a new dialog
    // at the same address is not taken for an answered one.
    if (!modal || answered_.contains(modal))
        return;
    // Noted before the answer runs, because further ticks see the same dialog until it closes.
    answered_.append(modal);
    Shown shown;
    shown.className = QString::fromLatin1(modal->metaObject()->className());
    shown.title = modal->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        shown.text = box->text();
        shown.icon = box->icon();
    }
    if (!reachStepFor(*modal)) {
        unexpected_.append(shown.description());
        QTimer::singleShot(0, modal, [modal] { modal->close(); });
        return;
    }
    shown_.append(shown);
    // Moved out first, since pop_front() destroys the step.
    Answer answer = std::move(steps_.front().answer);
    steps_.pop_front();
    // Answered from a timer of its own: an answer that opens a further dialog waits in
    // that dialog's event loop, where this tick must run again.
    QTimer::singleShot(0, modal, [answer, modal] { answer(modal); });
}

} // namespace wz::test
