/*
 * Wraps the link widget with OK and Cancel and copies each value the widget reports into the
 * public link. The starting link is stored first, so accepting without an edit hands it back.
 */
#include "wysiwyg/links/TmsrlLinkDialog.h"

#include "wysiwyg/links/TmsrlLinkWidget.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

TmsrlLinkDialog::TmsrlLinkDialog(QWidget *parent, const HyperLink &value, int allowedKinds,
                                 WysiwygInspector *inspector)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("TmsrlLinkDialogClass"));
    resize(286, 434);
    setStyleSheet(QString());
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(20);
    layout->setContentsMargins(6, 12, 6, 12);
    m_widget = new TmsrlLinkWidget(this, 111, nullptr);
    m_widget->setObjectName(QStringLiteral("link_widget"));
    layout->addWidget(m_widget);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    setWindowTitle(tr("Edit hyperlink"));
    link = value;
    m_widget->setInspector(inspector);
    // Connected before setValue(), which can itself cause a report when it fills a text field.
    connect(m_widget, &TmsrlLinkWidget::valueChanged, this, &TmsrlLinkDialog::onValueChanged);
    connect(m_widget, &TmsrlLinkWidget::sig_keyDoubleClic, this, &TmsrlLinkDialog::on_keyDoubleClic);
    // The kinds go in before the value, since setValue() compares them with the last rebuild to
    // decide whether to refill the list.
    m_widget->setAllowedLinkTypes(allowedKinds);
    m_widget->setValue(link);
}

void TmsrlLinkDialog::onValueChanged(const HyperLink &value)
{
    // Cancel does not restore the old link, so it counts only after acceptance.
    link = value;
}

void TmsrlLinkDialog::on_keyDoubleClic()
{
    accept();
}

#include "moc_TmsrlLinkDialog.cpp"
