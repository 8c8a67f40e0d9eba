#include "widgets/code/PlainTextHighlighter.h"

PlainTextHighlighter::PlainTextHighlighter(QWidget *parent) : QPlainTextEdit(parent)
{
    setupEditor();
}

PlainTextHighlighter::PlainTextHighlighter(const QString &text, QWidget *parent)
    : QPlainTextEdit(text, parent)
{
    setupEditor();
}

void PlainTextHighlighter::setupEditor()
{
    setTabStopDistance(30);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // The family name is kept as the program always spelled it; the hint makes
    // fontconfig fall back on a fixed-width font.
    QFont font(QStringLiteral("Courrier"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setItalic(false);
    setFont(font);
    QPalette p = palette();
    p.setBrush(QPalette::All, QPalette::Text, QBrush(Qt::blue));
    setPalette(p);
}

#include "moc_PlainTextHighlighter.cpp"
