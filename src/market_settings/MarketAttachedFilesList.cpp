/*
 * Keeps a list of file links in a list widget and the three buttons in step with it. The items
 * themselves are the store: fill() puts a link and its text into an item, and links() reads the
 * links back in row order. The constructor connects just the list's selection, so button clicks
 * reach add(), remove() and edit() from outside this class. linksChanged() follows a user's
 * change, not setLinks().
 */
#include "market_settings/MarketAttachedFilesList.h"

#include "market_settings/MarketLinkEditing.h"
#include "project/core/WebProject.h"
#include "widgets/styled/StylizedButton.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QListWidget>

namespace {

// File links only, without the "No link" choice.
constexpr int attachedFileLinkTypes = 17;

} // namespace

MarketAttachedFilesList::MarketAttachedFilesList(QListWidget *list, StylizedButton *add, StylizedButton *remove,
                                                 StylizedButton *edit, QWidget *dialog)
    : QObject(dialog)
    , m_list(list)
    , m_add(add)
    , m_remove(remove)
    , m_edit(edit)
    , m_dialog(dialog)
{
    connect(m_list, &QListWidget::itemSelectionChanged, this, &MarketAttachedFilesList::selectionChanged);
}

void MarketAttachedFilesList::fill(QListWidgetItem *item, const HyperLink &link) const
{
    // The text is derived for display; the link under Qt::UserRole is what links() and edit()
    // read, so both roles must be written together.
    item->setData(Qt::DisplayRole, link.displayText(WidgetSite::of(m_dialog), true));
    item->setData(Qt::UserRole, QVariant::fromValue(link));
}

void MarketAttachedFilesList::setLinks(const QList<HyperLink> &links)
{
    m_list->clear();
    for (const HyperLink &link : links)
        fill(new QListWidgetItem(m_list), link);
    updateAddButton();
    // New items start unselected, so there is nothing to remove or edit yet.
    m_remove->setEnabled(false);
    m_edit->setEnabled(false);
}

QList<HyperLink> MarketAttachedFilesList::links() const
{
    QList<HyperLink> result;
    for (int row = 0; row < m_list->count(); ++row)
        result.append(m_list->item(row)->data(Qt::UserRole).value<HyperLink>());
    return result;
}

void MarketAttachedFilesList::updateAddButton()
{
    m_add->setEnabled(m_list->count() != maximumFiles);
}

void MarketAttachedFilesList::selectionChanged()
{
    updateAddButton();
    const bool selected = !m_list->selectedItems().isEmpty();
    m_remove->setEnabled(selected);
    m_edit->setEnabled(selected);
}

void MarketAttachedFilesList::add()
{
    HyperLink link;
    // The count is tested first, so a full list opens no link dialog. The types value 17 is 0x10 +
    // 0x01: files, without the "No link" choice.
    if (m_list->count() < maximumFiles && MarketLinkEditing::edit(m_dialog, link, attachedFileLinkTypes)) {
        auto *item = new QListWidgetItem(m_list);
        fill(item, link);
        m_list->setCurrentItem(item);
        m_list->scrollToItem(item);
        emit linksChanged();
    }
    updateAddButton();
}

void MarketAttachedFilesList::remove()
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    if (!selected.isEmpty()) {
        // Deleting a QListWidgetItem also takes it out of its list, so the count is already lower
        // when updateAddButton() runs.
        delete selected.first();
        emit linksChanged();
    }
    updateAddButton();
}

void MarketAttachedFilesList::edit()
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    HyperLink link = selected.first()->data(Qt::UserRole).value<HyperLink>();
    if (MarketLinkEditing::edit(m_dialog, link, attachedFileLinkTypes)) {
        fill(selected.first(), link);
        emit linksChanged();
    }
}

#include "moc_MarketAttachedFilesList.cpp"
