#include "components/text/TextRelayout.h"

#include "components/text/TextCompDocument.h"

#include "core/general/LongWorkPool.h"
#include "core/general/PoolTask.h"
#include "core/general/ThreadHandOff.h"

TextLayoutSetup TextLayoutSetup::of(const QTextDocument &document)
{
    TextLayoutSetup setup;
    setup.styleSheet = document.defaultStyleSheet();
    setup.font = document.defaultFont();
    setup.option = document.defaultTextOption();
    setup.width = document.pageSize().width();
    setup.margin = document.documentMargin();
    return setup;
}

void TextLayoutSetup::applyTo(QTextDocument &document) const
{
    document.setDefaultStyleSheet(styleSheet);
    document.setDefaultFont(font);
    document.setDefaultTextOption(option);
    document.setDocumentMargin(margin);
    document.setPageSize(QSizeF(width, -1));
}

bool TextLayoutSetup::operator==(const TextLayoutSetup &other) const
{
    // QTextOption has no comparison of its own: what it holds, one by one.
    const QTextOption &a = option;
    const QTextOption &b = other.option;
    const bool sameOption = a.alignment() == b.alignment() && a.wrapMode() == b.wrapMode() && a.flags() == b.flags()
                            && a.tabStopDistance() == b.tabStopDistance() && a.tabs() == b.tabs()
                            && a.textDirection() == b.textDirection()
                            && a.useDesignMetrics() == b.useDesignMetrics();
    return sameOption && styleSheet == other.styleSheet && font == other.font && width == other.width
           && margin == other.margin;
}

QString relaidOutMarkup(const QString &markup, const TextLayoutSetup &setup)
{
    TextCompDocument document;
    setup.applyTo(document);
    const QString html = TextCompDocument::qtHtml(markup);
    document.setHtml(html);
    QString stored = TextCompDocument::toMarkup(&document);
    // A markup of the same form reads back into this very document, whose
    // markup is then this one again: the second reading is spared.
    const QString again = TextCompDocument::qtHtml(stored);
    if (html.isEmpty() || again != html) {
        document.setHtml(again);
        stored = TextCompDocument::toMarkup(&document);
    }
    return stored;
}

std::shared_ptr<PendingText> PendingText::start(const QString &markup, const TextLayoutSetup &setup)
{
    auto pending = std::make_shared<PendingText>();
    pending->m_setup = setup;
    pending->m_future =
        PoolTask::run(longWorkPool(), [markup, setup] { return relaidOutMarkup(markup, setup); });
    return pending;
}

std::shared_ptr<PendingText> PendingText::start(const std::shared_ptr<PendingText> &earlier,
                                                const TextLayoutSetup &setup)
{
    if (!earlier)
        return nullptr;
    auto pending = std::make_shared<PendingText>();
    pending->m_setup = setup;
    // The earlier outcome is waited for by this worker, not by the window.
    pending->m_future =
        PoolTask::run(longWorkPool(), [earlier, setup] { return relaidOutMarkup(earlier->result(), setup); });
    return pending;
}

PendingText::~PendingText()
{
    // The last holder of the future destroys the worker's result with it.
    ThreadHandOff::takeOver();
}

QString PendingText::result() const
{
    QFuture<QString> future = m_future;
    future.waitForFinished();
    // The worker's result is read only once it is done with it.
    ThreadHandOff::takeOver();
    return future.result();
}
