#pragma once

// A walk through everything the main window can show, for the tests that
// read the interface's words: every menu and every command of the menus
// (each window, dialog and message box a command shows is read, its own
// buttons pressed once, then closed or cancelled), a component of every kind
// inserted (its inspector sheets read, their buttons pressed, its context
// menu read), the profile chooser, the pages panel's context menu and its
// refusals. What was shown is kept with the window it was shown in.

#include "core/modal/ModalSeam.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

class MainWindow;
class QAction;
class QDialog;
class QMenu;
class QWidget;

// Every text a widget and its children can show, with the window it is in.
class ShownTexts
{
public:
    void add(const QString &text, const QString &where);
    void addMenu(QMenu *menu, const QString &where, int depth = 0);
    void addAction(QAction *action, const QString &where);
    void addWidget(QWidget *root);
    void addQuestion(const ModalQuestion &question);
    const QHash<QString, QString> &texts() const { return m_texts; }
    // Only what a user can see or reach: no hidden widget, no hidden command,
    // no command that is in no menu, tool bar or context menu.
    void setReachableOnly(bool only) { m_reachableOnly = only; }
    // With reachableOnly: the texts of the commands the walk met that no one
    // can see (hidden, or in no menu, tool bar or button).
    const QSet<QString> &hiddenTexts() const { return m_hidden; }

private:
    bool reachable(QWidget *widget, QWidget *root) const;

    QHash<QString, QString> m_texts; // text -> where it was shown
    QSet<QString> m_hidden;
    bool m_reachableOnly = false;
    bool m_intoHidden = false; // what is added now is hidden
};

// Answers every question after reading it: cancel, no, nothing chosen.
class ReadingAnswerer : public ModalAnswerer
{
public:
    explicit ReadingAnswerer(ShownTexts *texts);
    ~ReadingAnswerer() override;
    ModalAnswer answer(const ModalQuestion &question) override;
    int asked = 0;

private:
    void pressButtonsOf(QDialog *dialog);

    ShownTexts *m_texts;
    ModalAnswerer *m_previous = nullptr;
    int m_depth = 0;
};

// Reads every menu and dialog that shows itself without the seam (a context
// menu, a window opened with exec()) and closes it, so nothing blocks.
class ShownWindowReader : public QObject
{
public:
    explicit ShownWindowReader(ShownTexts *texts);
    ~ShownWindowReader() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ShownTexts *m_texts;
};

namespace InterfaceWalk {

// The program as it runs for a new user of the folder `home`: its data
// folder there, the site build and the real services installed, and a first
// start that makes the profile `login` and a site from the model.
void prepareProgram(const QString &home, const QString &login);

// Walks the window (shown, its site open) with the real dialogs installed,
// reading into `texts`. Fails the running test where the walk cannot go on.
void walk(MainWindow &window, ShownTexts &texts);

} // namespace InterfaceWalk
