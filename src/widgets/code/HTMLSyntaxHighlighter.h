#pragma once

#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QVector>

class QPlainTextEdit;
class QTextEdit;

// Colours HTML with embedded PHP: tag punctuation, PHP variables, one-line
// comments inside PHP blocks, whole PHP blocks and HTML comments (both may
// span lines). Optional: a format for every non-ASCII character and a capture
// rule marking a pattern's matches and their first captured text.
class HTMLSyntaxHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    enum BlockState { Outside = -1, InPhp = 1, InComment = 4 };

    explicit HTMLSyntaxHighlighter(QPlainTextEdit *editor);
    explicit HTMLSyntaxHighlighter(QTextEdit *editor);
    explicit HTMLSyntaxHighlighter(QTextDocument *document);
    explicit HTMLSyntaxHighlighter(QObject *parent);

    static HTMLSyntaxHighlighter *create(const QString &language);
    static HTMLSyntaxHighlighter *attach(const QString &language, QPlainTextEdit *editor);
    static HTMLSyntaxHighlighter *attach(const QString &language, QTextEdit *editor);

    void setNonAsciiFormat(const QTextCharFormat &format);
    void setCaptureRule(const QRegularExpression &expression, const QTextCharFormat &captureFormat,
                        const QTextCharFormat &capturedTextFormat);

protected:
    void highlightBlock(const QString &text) override;

private:
    struct Rule
    {
        QRegularExpression expression;
        QTextCharFormat format;
        bool insidePhpOnly = false;
    };

    static HTMLSyntaxHighlighter *attachTo(const QString &language, QObject *editor,
                                           QTextDocument *document);
    void setupRules();
    void applyRule(const Rule &rule, const QString &text, int from, int regionEnd);

    QVector<Rule> m_rules;
    QTextCharFormat m_nonAsciiFormat;
    QRegularExpression m_captureExpression;
    QTextCharFormat m_captureFormat;
    QTextCharFormat m_capturedTextFormat;
    QTextCharFormat m_tagFormat;
    QRegularExpression m_phpStart;
    QRegularExpression m_phpEnd;
    QTextCharFormat m_phpFormat;
    QTextCharFormat m_lineCommentFormat;
    QTextCharFormat m_variableFormat;
    QTextCharFormat m_doubleDollarFormat;
    QRegularExpression m_commentStart;
    QRegularExpression m_commentEnd;
    QTextCharFormat m_commentFormat;
};
