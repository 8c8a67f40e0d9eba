#pragma once

#include "model/link/HyperLink.h"

#include <QDialog>
#include <QList>

class PlainTextHighlighter;
class QPlainTextEdit;
class QSplitter;

// Edits the PHP bank script of the custom payment method, under a help pane
// that lists the attached files as include lines and the PHP variables the
// shop's scripts provide.
class UIMarketBankScriptEditor : public QDialog
{
    Q_OBJECT

public:
    // attachments: the files attached in the dialog being edited.
    UIMarketBankScriptEditor(const QString &script, const QList<HyperLink> &attachments, QWidget *parent);

    QString script() const;

    QPlainTextEdit *helpPane() const { return m_help; }
    PlainTextHighlighter *scriptEdit() const { return m_script; }

private:
    QSplitter *m_splitter = nullptr;
    QPlainTextEdit *m_help = nullptr;
    PlainTextHighlighter *m_script = nullptr;
};
