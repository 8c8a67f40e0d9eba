#pragma once

#include <QWebEnginePage>

// The page a preview is drawn in. Nothing on it may speak to the user: the
// script dialogs and file choosers that a page's code opens would otherwise pop
// up over the editor (outside the program's one way of asking questions) while
// the preview is drawn in the background. They are all answered "no".
class PreviewPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    void javaScriptAlert(const QUrl &, const QString &) override {}
    bool javaScriptConfirm(const QUrl &, const QString &) override { return false; }
    bool javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *) override { return false; }
    QStringList chooseFiles(FileSelectionMode, const QStringList &, const QStringList &) override { return {}; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}
};
