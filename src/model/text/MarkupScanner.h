#pragma once

#include <QByteArray>
#include <QString>

// Cuts a rich-text markup text into tokens. Each scanner keeps its own token
// buffer, so any number of texts can be read at the same time.
//
// The text is read as Latin-1 (a character outside Latin-1 becomes "?") up to
// its first NUL. At each position the longest tag wins; raw blanks, tabs and
// line feeds are skipped; every other character joins the pending text run,
// which is returned as one Text token before the next tag (or the end).
class MarkupScanner
{
public:
    enum Token {
        EndOfInput = 0,
        Text = 257,
        Br = 258,
        Div = 259,
        DivCenter = 260,
        DivRight = 261,
        DivLeft = 262,
        DivEnd = 263,
        FontStyle = 264,
        FontEnd = 265,
        TagClose = 266,
        EndMark = 267,
        SoftBreak = 268,
        AHref = 269,
        AEnd = 270,
        String = 271,
        Nbsp = 272,
        DivJustify = 273,
    };

    explicit MarkupScanner(const QString &markup);

    int nextToken();
    // The value of the last Text token (the run, Latin-1 bytes) or String
    // token (the text between the quotes).
    const QByteArray &tokenText() const { return m_token; }

    // The markup text as the scanner reads it.
    static QByteArray scannedBytes(const QString &markup);

private:
    // The token that starts at m_pos and its length; Text with length 0 when
    // none does, -1 for a run of white space.
    int match(qsizetype *length) const;

    QByteArray m_input;
    qsizetype m_pos = 0;
    QByteArray m_pending;
    QByteArray m_token;
    int m_heldToken = -1;
    QByteArray m_heldText;
};
