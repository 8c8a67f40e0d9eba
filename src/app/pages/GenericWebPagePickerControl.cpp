/*
 * Builds a dialog with a tree beside a preview, ties the two to each other, and fills the tree
 * before selecting the caller's id in it. The choice lives in m_selectedId: the tree gets its
 * address, accept() tests it and selectedId() returns it.
 */
#include "app/pages/GenericWebPagePickerControl.h"

#include "app/pages/PreviewPagesWidget.h"
#include "resources/pages/ResourcesPagesTreeView.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

GenericWebPagePickerControl::GenericWebPagePickerControl(QWidget *parent, int mode, const QString &selectedId)
    : QDialog(parent)
    , m_selectedId(selectedId)
{
    setObjectName(QStringLiteral("GenericWebPagePickerControlClass"));
    resize(549, 387);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(9, 9, 9, 9);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->setContentsMargins(0, 0, 0, 0);
    // Only mode 2 turns template mode on; 0, 1 or 3 all give false.
    m_tree = new ResourcesPagesTreeView(this, mode == 2);
    m_tree->setObjectName(QStringLiteral("page_view"));
    m_preview = new PreviewPagesWidget(this);
    m_preview->setObjectName(QStringLiteral("page_preview"));
    row->addWidget(m_tree);
    row->addWidget(m_preview);
    layout->addLayout(row);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &GenericWebPagePickerControl::accept);
    // Cancel skips the check in accept() and leaves m_selectedId as it is, so callers must test
    // the dialog's result before using selectedId().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setWindowTitle(tr("Choose a master"));

    m_tree->setTemplateMode(mode == 2);
    m_tree->synchronizeWith(m_preview);
    m_preview->synchronizeWith(m_tree);
    m_preview->invalidate();
    m_tree->setReadOnly(true);
    m_tree->setCurrentKeyTarget(&m_selectedId);
    m_tree->refreshAllItems();
    connect(m_tree, &VirtualTreeView::sig_keyDoubleClic, this, &GenericWebPagePickerControl::onTreeViewDoubleClicked);
    // Comes after the refill, so that the items exist when the key is looked for.
    m_tree->setCurrentKey(selectedId, true);
    m_preview->onSynchronizedTreeViewSelectionChanged(true);
}

// Null once the tree is destroyed, as m_tree is a QPointer.
ResourcesPagesTreeView *GenericWebPagePickerControl::tree() const
{
    return m_tree;
}

PreviewPagesWidget *GenericWebPagePickerControl::preview() const
{
    return m_preview;
}

void GenericWebPagePickerControl::accept()
{
    // With an empty id the dialog stays open and no result is set.
    if (m_selectedId.isEmpty())
        return;
    QDialog::accept();
}

void GenericWebPagePickerControl::onTreeViewDoubleClicked()
{
    accept();
}

#include "moc_GenericWebPagePickerControl.cpp"
