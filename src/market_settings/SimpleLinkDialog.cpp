/*
 * Builds a small form from a link and a mask of allowed kinds, and hands back the edited link when
 * asked. The constructor keeps a copy of the link and fills the kind box and the target field from
 * it; link() then lays the current contents of both over that copy. The caller's own link is not
 * changed, so a cancelled dialog has no effect unless the caller reads link() anyway.
 */
#include "market_settings/SimpleLinkDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

SimpleLinkDialog::SimpleLinkDialog(QWidget *parent, const HyperLink &link, int allowedTypes)
    : QDialog(parent)
    , m_link(link)
{
    setObjectName(QStringLiteral("TmsrlLinkDialog"));
    setWindowTitle(tr("Edit hyperlink"));
    auto *form = new QFormLayout(this);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cbLinkType"));
    // Bit 0x10 works the other way round from the rest: setting it takes "No link" away. A mask of
    // 45 (32 + 8 + 4 + 1) thus offers No link, Page, File and Web address, but no E-mail; bit 32
    // is not tested here.
    if (!(allowedTypes & 0x10))
        m_type->addItem(tr("No link"), int(HyperLink::NoLink));
    if (allowedTypes & 0x04)
        m_type->addItem(tr("Page"), int(HyperLink::PageLink));
    if (allowedTypes & 0x01)
        m_type->addItem(tr("File"), int(HyperLink::FileLink));
    if (allowedTypes & 0x08)
        m_type->addItem(tr("Web address"), int(HyperLink::WebLink));
    if (allowedTypes & 0x02)
        m_type->addItem(tr("E-mail"), int(HyperLink::EmailLink));
    // findData() gives -1 when the link's kind is not among the allowed ones; the first entry is
    // then chosen.
    const int current = m_type->findData(link.type());
    m_type->setCurrentIndex(current >= 0 ? current : 0);
    m_target = new QLineEdit(link.rawUrl(), this);
    m_target->setObjectName(QStringLiteral("leLinkTarget"));
    form->addRow(tr("Link:"), m_type);
    form->addRow(tr("Target:"), m_target);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(420, sizeHint().height());
}

HyperLink SimpleLinkDialog::link() const
{
    // Starting from the stored copy keeps whatever else the link carries besides kind and target.
    HyperLink result = m_link;
    const int type = m_type->currentData().toInt();
    // With "No link" the typed target is dropped along with the rest of the link.
    if (type == HyperLink::NoLink) {
        result.clear();
        return result;
    }
    result.setType(type);
    result.setUrl(m_target->text().trimmed());
    return result;
}
