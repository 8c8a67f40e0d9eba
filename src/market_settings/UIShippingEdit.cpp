/*
 * Asks for a single shipping amount in a spin box that shows the unit as a suffix. The constructor
 * builds the form and sets the starting amount; amount() reads the box afterwards.
 */
#include "market_settings/UIShippingEdit.h"

#include "widgets/styled/WidgetUtils.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>

UIShippingEdit::UIShippingEdit(double amount, const QString &unit, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("UIShippingEdit"));
    setWindowTitle(tr("Edit country custom shipping"));
    auto *grid = new QGridLayout(this);
    auto *label = new QLabel(tr("Amount:"), this);
    label->setObjectName(QStringLiteral("lValue"));
    m_dsbShipping = new QDoubleSpinBox(this);
    m_dsbShipping->setObjectName(QStringLiteral("dsbShipping"));
    m_dsbShipping->setRange(0, 1000000000);
    m_dsbShipping->setDecimals(2);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("dbbButtons"));
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_dsbShipping, 0, 1);
    grid->addWidget(buttons, 1, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Needs the range set above: with a spin box's default maximum of 99.99, an amount of 250
    // would be cut. A negative amount becomes 0.
    m_dsbShipping->setValue(amount);
    m_dsbShipping->setSuffix(QLatin1Char(' ') + unit);
    // Last: the unit widens the field.
    fixDialogSize(this);
}

// Returns the box's value however the dialog was closed, so a caller needs the dialog result to
// recognise a cancelled edit.
double UIShippingEdit::amount() const
{
    return m_dsbShipping->value();
}

#include "moc_UIShippingEdit.cpp"
