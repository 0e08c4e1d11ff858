/*
 * Puts one modal question and turns the answer into leave to close; pressing Escape counts as
 * Cancel.
 */
#include "app/AskToSave.h"

#include <QMessageBox>

namespace wz {

bool askToSave(QWidget* window, const QString& title, const QString& question,
    const std::function<bool()>& save)
{
    const QMessageBox::StandardButton answer = QMessageBox::question(
        window, title, question, QMessageBox::Save | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return false;
    // The save runs only on Save; if it gives false, closing stops.
    return answer != QMessageBox::Save || save();
}

} // namespace wz
