/*
 * Routes each modal question to one of two installed answerers and hands back the answer. The
 * shorthands pack their arguments into a ModalQuestion and end in ask(), which checks the calling
 * thread, prefers g_answerer, and otherwise needs a QApplication and g_windowAnswerer. When one of
 * these checks fails, the question is logged and gets the answer built by cancelled(), so the
 * caller still receives a value.
 */
#include "core/modal/ModalSeam.h"

#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QThread>

namespace {

// Neither pointer is owned: reset it to null before the answerer it points to is destroyed.
ModalAnswerer *g_answerer = nullptr;
ModalAnswerer *g_windowAnswerer = nullptr;

// A dialog without a parent yields null here, not the active window.
QWidget *parentOf(const ModalQuestion &q)
{
    return q.dialog ? q.dialog->parentWidget() : QApplication::activeWindow();
}

// files and color keep their defaults, so a refused chooser returns an empty list or an invalid
// colour, while a message returns its default button.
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

void setWindowAnswerer(ModalAnswerer *answerer) { g_windowAnswerer = answerer; }

ModalAnswerer *windowAnswerer() { return g_windowAnswerer; }

// False as well before an application object exists, so ask() then cancels.
bool onUserInterfaceThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

ModalAnswer ask(const ModalQuestion &question)
{
    // Checked before g_answerer, so an installed answerer is not called from a worker thread
    // either.
    if (!onUserInterfaceThread()) {
        qWarning() << "modal question asked outside the user-interface thread, not shown:"
                   << question.id << question.title << question.text;
        return cancelled(question);
    }
    if (g_answerer)
        return g_answerer->answer(question);
    // parentOf() and real windows need a QApplication; a plain QCoreApplication fails this cast.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qWarning() << "modal question without a user interface, not shown:" << question.id
                   << question.title << question.text;
        return cancelled(question);
    }
    if (!g_windowAnswerer) {
        qWarning() << "modal question without a window answerer, not shown:" << question.id
                   << question.title << question.text;
        return cancelled(question);
    }
    // The question is const, so a missing parent is filled in on a copy; g_answerer above gets the
    // question unchanged.
    ModalQuestion shown = question;
    if (!shown.parent)
        shown.parent = parentOf(question);
    return g_windowAnswerer->answer(shown);
}

namespace {
ModalAnswer askWithParent(ModalQuestion q, QWidget *parent)
{
    q.parent = parent;
    return ask(q);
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
    // value(0) turns the empty list of a cancelled chooser into an empty string.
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
    // No parent is set, which leaves parentOf() to take the dialog's own.
    return ask(q).code;
}

} // namespace ModalSeam
