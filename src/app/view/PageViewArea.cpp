/*
 * Provides the central page area and the factory through which another library can supply the real
 * one. create() asks the installed factory and falls back to this class, which shows a label
 * naming the current page and language. The project events update m_pageId and the modified flag,
 * then rebuild that label. A subclass calls replacePlaceholder() to put its own widget in the
 * label's place, after which updatePlaceholder() does nothing.
 */
#include "app/view/PageViewArea.h"

#include "project/core/WebPageData.h"
#include "widgets/styled/WidgetUtils.h"

#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace {

PageViewArea::Factory &factory()
{
    // A local static is built on first use, so a factory can be set even while other global
    // objects are still being initialized.
    static PageViewArea::Factory installed;
    return installed;
}

} // namespace

PageViewArea::PageViewArea(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("graphicsView"));
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(followSystemFont(QStringLiteral("QLabel{background:#8a8f96;color:white;font-size:13px;}")));
    layout->addWidget(m_label);
    updatePlaceholder();
}

bool PageViewArea::hasFactory()
{
    return bool(factory());
}

void PageViewArea::setFactory(Factory made)
{
    factory() = std::move(made);
}

PageViewArea *PageViewArea::create(QWidget *parent)
{
    // A factory that returns null also leads to the placeholder, so the caller gets an area either
    // way.
    if (factory())
        if (PageViewArea *area = factory()(parent))
            return area;
    return new PageViewArea(parent);
}

void PageViewArea::init(QWidget *) {}

void PageViewArea::setModified(bool modified)
{
    // The signal reports changes only; setting the same value again is silent.
    if (m_modified == modified)
        return;
    m_modified = modified;
    // The parameter hides the signal of the same name, hence the explicit this.
    emit this->modified(modified);
}

void PageViewArea::enableGridAttraction(bool enabled, int step, int sensibility)
{
    // On a new area, the arguments false, -1, -1 switch the grid off and leave the step at 20 and
    // the sensibility at 5.
    m_grid = enabled;
    // -1 keeps the value: the grid is off and its settings stay for later.
    if (step != -1)
        m_gridStep = step;
    if (sensibility != -1)
        m_gridSensibility = sensibility;
}

void PageViewArea::fillDispositionMenu(QMenu *) {}
void PageViewArea::fillEditMenu(QMenu *) {}

void PageViewArea::addNewComponent(const QString &className, const QString &name)
{
    qDebug("page view: %s (%s) not added, no canvas", qPrintable(className), qPrintable(name));
}

void PageViewArea::onWebProject_closed()
{
    // Cleared before updatePlaceholder(), which reads it.
    m_pageId.clear();
    setModified(false);
    updatePlaceholder();
}

void PageViewArea::onWebProject_reading_page(WebPageData *page)
{
    m_pageId = page ? page->id() : QString();
    setModified(false);
    updatePlaceholder();
}

void PageViewArea::onWebProject_error_reading_page(const QString &) {}
void PageViewArea::onWebProject_error_occured(const QString &text)
{
    qWarning("page view: %s", qPrintable(text));
}

void PageViewArea::onWebProject_saving_page(WebPageData *, bool resetModifiedFlag)
{
    if (resetModifiedFlag)
        setModified(false);
}

void PageViewArea::onWebProject_page_not_saved(const QString &id)
{
    // Only the page still shown is marked again. The test for an empty id matters because
    // currentPageId() is empty too when no page is open.
    if (!id.isEmpty() && id == currentPageId())
        setModified(true);
}

void PageViewArea::onWebProject_create_new_page(WebPageData *, bool, bool &accept)
{
    accept = true;
}

void PageViewArea::onConfirmationClosingCurrentPage(bool &accept, bool &save)
{
    accept = true;
    // Closing is always allowed, and saving is asked for exactly when the page is modified.
    save = m_modified;
}

void PageViewArea::onConfirmationDeleteCurrentPage(const QString &, bool &accept)
{
    accept = true;
}

void PageViewArea::onSelectorLangChanged(const QString &)
{
    // The argument is not needed: the label reads the language through the stored pointer.
    updatePlaceholder();
}

void PageViewArea::replacePlaceholder(QWidget *content)
{
    // Deleting the label also takes it out of the layout and sets the QPointer to null, the state
    // updatePlaceholder() tests for.
    delete m_label;
    layout()->addWidget(content);
}

void PageViewArea::updatePlaceholder()
{
    if (!m_label)
        return;
    // Page "p12" in language "fr" gives three lines; with neither known, only this first one
    // remains.
    QString text = tr("The page canvas is not part of this build.");
    if (!m_pageId.isEmpty())
        text += QLatin1Char('\n') + tr("Page shown: %1").arg(m_pageId);
    if (m_language && !m_language->isEmpty())
        text += QLatin1Char('\n') + tr("Language: %1").arg(*m_language);
    m_label->setText(text);
}

#include "moc_PageViewArea.cpp"
