// A text's stored form made again for a new box, away from the interface
// thread. The stored markup holds where each paragraph lies, which only a
// layout of the whole text at the box's width gives: for a long text that
// layout costs seconds, so a resize hands it to a worker and the text keeps
// the worker's outcome as its value (TmsrlLanguageDataText::setPendingText).
// The outcome is what laying the text out on the canvas and storing it gives,
// byte for byte.
#pragma once

#include <QFont>
#include <QFuture>
#include <QString>
#include <QTextDocument>
#include <QTextOption>

#include <memory>

// What a layout of the text depends on: the document's defaults and the
// width the text wraps at.
struct TextLayoutSetup
{
    QString styleSheet;
    QFont font;
    QTextOption option;
    qreal width = -1;
    qreal margin = 0;

    // The setup of a document, at the width it is laid out at.
    static TextLayoutSetup of(const QTextDocument &document);
    // Gives a document this setup.
    void applyTo(QTextDocument &document) const;
    bool operator==(const TextLayoutSetup &other) const;
};

// The text's markup once laid out in a document of that setup and stored:
// the markup of the document read from it, and of the document read from
// that markup when reading it gives another document.
QString relaidOutMarkup(const QString &markup, const TextLayoutSetup &setup);

// A stored form still being made by a worker, with the setup it is made
// for. Shared by the copies of the text that hold it (an undo state, a page
// being saved): the first to need the outcome waits for it, on its own
// thread, and the others then read it as it is.
class PendingText
{
public:
    // Starts making the stored form of markup, or of what an earlier pending
    // text will give.
    static std::shared_ptr<PendingText> start(const QString &markup, const TextLayoutSetup &setup);
    static std::shared_ptr<PendingText> start(const std::shared_ptr<PendingText> &earlier,
                                              const TextLayoutSetup &setup);
    PendingText() = default;
    ~PendingText();
    PendingText(const PendingText &) = delete;
    PendingText &operator=(const PendingText &) = delete;

    const TextLayoutSetup &setup() const { return m_setup; }
    bool isFinished() const { return m_future.isFinished(); }
    // The outcome; waits for it (or makes it here when no worker took it yet).
    QString result() const;
    const QFuture<QString> &future() const { return m_future; }

private:
    TextLayoutSetup m_setup;
    QFuture<QString> m_future;
};
