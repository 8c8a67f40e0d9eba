/*
 * Wraps a step editor in a dialog with OK and Cancel and sets it up for price or weight steps. The
 * constructor derives labels, units and decimals from the shipping mode, gives them to the editor
 * and then loads the steps. The editor holds the edited steps, and values() reads them straight
 * from it, so the caller has to decide by the dialog's result whether to use them.
 */
#include "market_settings/UIExtraShippingEdit.h"

#include "market_settings/ProgressiveValuesEditor.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QVBoxLayout>

UIExtraShippingEdit::UIExtraShippingEdit(int shippingMode, const QPair<QString, QString> &units,
                                         const ProgressiveValuePairList &values, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("UIExtraShippingEdit"));
    setWindowTitle(tr("Edit extra shipping"));
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    m_pveValues = new ProgressiveValuesEditor(this);
    m_pveValues->setObjectName(QStringLiteral("pveValues"));
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    column->addWidget(m_pveValues);
    column->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    ProgressiveValuesOptions options;
    options.defaultToolTips = true;
    options.standardLabels = true;
    // Mode 1 means price and any other value means weight. The words are looked up in the
    // UIMarketOptions context, so they share that dialog's translations.
    options.thresholdLabel = shippingMode == 1 ? QCoreApplication::translate("UIMarketOptions", "price")
                                               : QCoreApplication::translate("UIMarketOptions", "weight");
    options.thresholdUnit = units.first;
    // Prices are compared with two decimals, weights with three: 1.250 kg keeps its grams.
    options.thresholdDecimals = shippingMode == 1 ? 2 : 3;
    options.amountUnit = units.second;
    m_pveValues->setOptions(options);
    m_pveValues->setValues(values);
}

ProgressiveValuePairList UIExtraShippingEdit::values() const
{
    return m_pveValues->values();
}

#include "moc_UIExtraShippingEdit.cpp"
