/*
 * Shows a text in a modal box or writes it to the log, depending on the calling thread.
 */
#include "model/notice/ModelNotice.h"

#include <QDebug>

#include "core/modal/ModalSeam.h"

#include <QApplication>
#include <QThread>

bool ModelNotice::show(const QString &text)
{
    // Without an application object, or with one that has no widgets, the text goes to the log.
    QCoreApplication *app = QCoreApplication::instance();
    const bool uiThread = app && qobject_cast<QApplication *>(app)
                          && QThread::currentThread() == app->thread();
    if (!uiThread) {
        qWarning().noquote() << "model notice:" << text;
        return false;
    }
    ModalSeam::message(nullptr, ModalQuestion::Information, QString(), text, ModalQuestion::Ok, 0,
                       QStringLiteral("ModelNotice"));
    return true;
}
