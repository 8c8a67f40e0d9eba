#pragma once

#include <QPlainTextEdit>

// A plain-text editor set up for code: tab stops every 30 pixels, no line
// wrapping, a fixed-width font and blue text.
class PlainTextHighlighter : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit PlainTextHighlighter(QWidget *parent = nullptr);
    PlainTextHighlighter(const QString &text, QWidget *parent = nullptr);

private:
    void setupEditor();
};
