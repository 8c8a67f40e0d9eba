#include "model/notice/ModelNotice.h"

#include <QDebug>

#include "widgets/messagebox/StylizedMessageBox.h"

#include <QApplication>
#include <QThread>

bool ModelNotice::show(const QString &text)
{
    QCoreApplication *app = QCoreApplication::instance();
    const bool uiThread = app && qobject_cast<QApplication *>(app)
                          && QThread::currentThread() == app->thread();
    if (!uiThread) {
        qWarning().noquote() << "model notice:" << text;
        return false;
    }
    StylizedMessageBox::showMessage(nullptr, QString(), text, QString(), QString(),
                                    QDialogButtonBox::Ok);
    return true;
}
