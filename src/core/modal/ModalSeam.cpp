#include "core/modal/ModalSeam.h"

#include <QApplication>
#include <QColorDialog>
#include <QDebug>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QThread>

namespace {

ModalAnswerer *g_answerer = nullptr;

QMessageBox::Icon toMessageBoxIcon(ModalQuestion::Icon icon)
{
    switch (icon) {
    case ModalQuestion::Information: return QMessageBox::Information;
    case ModalQuestion::Warning: return QMessageBox::Warning;
    case ModalQuestion::Critical: return QMessageBox::Critical;
    case ModalQuestion::Question: return QMessageBox::Question;
    case ModalQuestion::NoIcon: break;
    }
    return QMessageBox::NoIcon;
}

QWidget *parentOf(const ModalQuestion &q)
{
    return q.dialog ? q.dialog->parentWidget() : QApplication::activeWindow();
}

// The real windows of the program.
ModalAnswer showInteractively(const ModalQuestion &q, QWidget *parent)
{
    ModalAnswer a;
    switch (q.kind) {
    case ModalQuestion::Message: {
        QMessageBox box(toMessageBoxIcon(q.icon), q.title, q.text,
                        QMessageBox::StandardButtons(q.buttons ? q.buttons : int(QMessageBox::Ok)), parent);
        if (!q.informativeText.isEmpty())
            box.setInformativeText(q.informativeText);
        if (q.defaultButton)
            box.setDefaultButton(QMessageBox::StandardButton(q.defaultButton));
        a.code = box.exec();
        break;
    }
    case ModalQuestion::OpenFile: {
        const QString f = QFileDialog::getOpenFileName(parent, q.text, q.directory, q.filter);
        if (!f.isEmpty())
            a.files << f;
        break;
    }
    case ModalQuestion::OpenFiles:
        a.files = QFileDialog::getOpenFileNames(parent, q.text, q.directory, q.filter);
        break;
    case ModalQuestion::SaveFile: {
        const QString f = QFileDialog::getSaveFileName(parent, q.text, q.directory, q.filter);
        if (!f.isEmpty())
            a.files << f;
        break;
    }
    case ModalQuestion::ExistingDirectory: {
        const QString f = QFileDialog::getExistingDirectory(parent, q.text, q.directory);
        if (!f.isEmpty())
            a.files << f;
        break;
    }
    case ModalQuestion::Color: {
        QColorDialog::ColorDialogOptions options;
        if (q.alpha)
            options |= QColorDialog::ShowAlphaChannel;
        a.color = QColorDialog::getColor(q.color, parent, q.title, options);
        break;
    }
    case ModalQuestion::Dialog:
        a.code = q.dialog ? q.dialog->exec() : 0;
        break;
    }
    return a;
}

ModalAnswer cancelled(const ModalQuestion &q)
{
    ModalAnswer a;
    a.code = q.kind == ModalQuestion::Message ? q.defaultButton : int(QDialog::Rejected);
    return a;
}

} // namespace

namespace ModalSeam {

void setAnswerer(ModalAnswerer *answerer) { g_answerer = answerer; }

ModalAnswerer *answerer() { return g_answerer; }

bool onUserInterfaceThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

ModalAnswer ask(const ModalQuestion &question)
{
    if (!onUserInterfaceThread()) {
        qWarning() << "modal question asked outside the user-interface thread, not shown:"
                   << question.id << question.title << question.text;
        return cancelled(question);
    }
    if (g_answerer)
        return g_answerer->answer(question);
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qWarning() << "modal question without a user interface, not shown:" << question.id
                   << question.title << question.text;
        return cancelled(question);
    }
    return showInteractively(question, parentOf(question));
}

namespace {
ModalAnswer askWithParent(ModalQuestion q, QWidget *parent)
{
    if (!onUserInterfaceThread() || g_answerer
        || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return ask(q);
    return showInteractively(q, parent);
}
} // namespace

int message(QWidget *parent, ModalQuestion::Icon icon, const QString &title, const QString &text,
            int buttons, int defaultButton, const QString &id)
{
    ModalQuestion q;
    q.kind = ModalQuestion::Message;
    q.icon = icon;
    q.title = title;
    q.text = text;
    q.buttons = buttons;
    q.defaultButton = defaultButton;
    q.id = id;
    return askWithParent(q, parent).code;
}

static QStringList chooseFiles(ModalQuestion::Kind kind, QWidget *parent, const QString &caption,
                               const QString &directory, const QString &filter, const QString &id)
{
    ModalQuestion q;
    q.kind = kind;
    q.text = caption;
    q.title = caption;
    q.directory = directory;
    q.filter = filter;
    q.id = id;
    return askWithParent(q, parent).files;
}

QString openFileName(QWidget *parent, const QString &caption, const QString &directory,
                     const QString &filter, const QString &id)
{
    return chooseFiles(ModalQuestion::OpenFile, parent, caption, directory, filter, id).value(0);
}

QStringList openFileNames(QWidget *parent, const QString &caption, const QString &directory,
                          const QString &filter, const QString &id)
{
    return chooseFiles(ModalQuestion::OpenFiles, parent, caption, directory, filter, id);
}

QString saveFileName(QWidget *parent, const QString &caption, const QString &directory,
                     const QString &filter, const QString &id)
{
    return chooseFiles(ModalQuestion::SaveFile, parent, caption, directory, filter, id).value(0);
}

QString existingDirectory(QWidget *parent, const QString &caption, const QString &directory,
                          const QString &id)
{
    return chooseFiles(ModalQuestion::ExistingDirectory, parent, caption, directory, QString(), id)
        .value(0);
}

QColor color(QWidget *parent, const QColor &initial, const QString &title, bool alpha,
             const QString &id)
{
    ModalQuestion q;
    q.kind = ModalQuestion::Color;
    q.title = title;
    q.color = initial;
    q.alpha = alpha;
    q.id = id;
    return askWithParent(q, parent).color;
}

int exec(QDialog *dialog, const QString &id)
{
    ModalQuestion q;
    q.kind = ModalQuestion::Dialog;
    q.dialog = dialog;
    q.id = id;
    if (dialog)
        q.title = dialog->windowTitle();
    return ask(q).code;
}

} // namespace ModalSeam
