/*
 * Lets the user choose between no tax and a custom percentage. The list row serves directly as the
 * tax type, and selecting a row decides whether the rate panel is enabled. taxType() and taxRate()
 * read the widgets, so the TaxOption passed in is left unchanged.
 */
#include "market_settings/UITVAOptions.h"

#include "widgets/styled/WidgetUtils.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

UITVAOptions::UITVAOptions(const TaxOption &option, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("UITVAOptions"));
    setWindowTitle(tr("Edit TVA"));
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));

    m_lwTypes = new QListWidget(this);
    m_lwTypes->setObjectName(QStringLiteral("lwTypes"));
    // The order of these rows matters: row numbers are exchanged with TaxOption values in the
    // constructor and in taxType(), and row 1 enables the rate.
    m_lwTypes->addItem(tr("No Taxe"));
    m_lwTypes->addItem(tr("Personnaized Taxe"));
    grid->addWidget(m_lwTypes, 0, 0);

    m_wTVA = new QWidget(this);
    m_wTVA->setObjectName(QStringLiteral("wTVA"));
    m_wTVA->setEnabled(false);
    // Label and spin box are children of m_wTVA, so enabling or disabling that panel covers both.
    auto *column = new QVBoxLayout(m_wTVA);
    column->setObjectName(QStringLiteral("verticalLayout"));
    m_lPersoTVA = new QLabel(tr("Personnalized Taxe:"), m_wTVA);
    m_lPersoTVA->setObjectName(QStringLiteral("lPersoTVA"));
    m_dsbPersoTVA = new QDoubleSpinBox(m_wTVA);
    m_dsbPersoTVA->setObjectName(QStringLiteral("dsbPersoTVA"));
    m_dsbPersoTVA->setSuffix(QStringLiteral(" %"));
    m_dsbPersoTVA->setRange(0, 100);
    m_dsbPersoTVA->setDecimals(2);
    m_lPersoTVA->setBuddy(m_dsbPersoTVA);
    column->addWidget(m_lPersoTVA);
    column->addWidget(m_dsbPersoTVA);
    column->addStretch();
    grid->addWidget(m_wTVA, 0, 1);

    m_dbbButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_dbbButtons->setObjectName(QStringLiteral("dbbButtons"));
    grid->addWidget(m_dbbButtons, 1, 0, 1, 2);
    connect(m_dbbButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_dbbButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    const QString small = followSystemFont(QStringLiteral("*{font-size:11px;font-weight:normal}"));
    m_lwTypes->setStyleSheet(small);
    m_wTVA->setStyleSheet(small);
    connect(m_lwTypes, &QListWidget::itemSelectionChanged, this, &UITVAOptions::on_lwTypes_itemSelectionChanged);

    // Another type, such as DefaultTax, has no row here and leaves the list without a choice.
    if (option.type == TaxOption::NoTax || option.type == TaxOption::OwnRate)
        m_lwTypes->setCurrentRow(option.type);
    m_dsbPersoTVA->setValue(option.rate);
    // Called directly because no selection signal comes when no row was set above.
    on_lwTypes_itemSelectionChanged();
    fixDialogSize(this);
}

int UITVAOptions::taxType() const
{
    const int row = m_lwTypes->currentRow();
    // Without a current row the answer is DefaultTax, so accepting an untouched default keeps it.
    return row < 0 ? int(TaxOption::DefaultTax) : row;
}

// Returns the number in the box even when the panel is disabled; it is meaningful together with
// taxType().
double UITVAOptions::taxRate() const
{
    return m_dsbPersoTVA->value();
}

// Disabling the panel does not clear the rate, so it is still there when the user returns to row
// 1.
void UITVAOptions::on_lwTypes_itemSelectionChanged()
{
    m_wTVA->setEnabled(m_lwTypes->currentRow() == 1);
}

#include "moc_UITVAOptions.cpp"
