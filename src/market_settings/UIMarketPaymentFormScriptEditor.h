#pragma once

#include "model/link/HyperLink.h"

#include <QDialog>
#include <QList>

class PlainTextHighlighter;
class QPlainTextEdit;
class QPushButton;
class QSplitter;

// Edits the code of the shop's custom payment form under a help pane listing
// the attached resources (include or image lines) and the PHP variables; the
// code can be reset from the installation's template.
class UIMarketPaymentFormScriptEditor : public QDialog
{
    Q_OBJECT

public:
    // attachments: the files attached in the dialog being edited.
    UIMarketPaymentFormScriptEditor(const QString &code, const QList<HyperLink> &attachments, QWidget *parent);

    QString script() const;

    // The installation's payment form template.
    static QString templatePath();
    // A template's text: the bytes before the first zero byte, as UTF-8 when
    // they are valid UTF-8, else as Latin-1. ok false when it cannot be read.
    static QString readTemplate(const QString &path, bool *ok);

    QPlainTextEdit *helpPane() const { return m_help; }
    PlainTextHighlighter *scriptEdit() const { return m_script; }
    QPushButton *resetButton() const { return m_reset; }

public slots:
    void onResetFormCode();

private:
    QSplitter *m_splitter = nullptr;
    QPlainTextEdit *m_help = nullptr;
    PlainTextHighlighter *m_script = nullptr;
    QPushButton *m_reset = nullptr;
};
