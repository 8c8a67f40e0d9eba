/*
 * Asks for one threshold and the amount that goes with it, in two spin boxes. The constructor
 * builds the form, takes labels, units and threshold precision from the options, and then fills in
 * the step being edited. Nothing is written back to the caller's step: the typed values stay in
 * the boxes, where threshold() and amount() read them.
 */
#include "market_settings/UIProgressiveValueEditor.h"

#include "widgets/styled/WidgetUtils.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>

UIProgressiveValueEditor::UIProgressiveValueEditor(const ProgressiveValuePair &step,
                                                   const ProgressiveValuesOptions &options, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("UIProgressiveValueEditor"));
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    m_lMore = new QLabel(this);
    m_lMore->setObjectName(QStringLiteral("lMore"));
    m_dsbMore = new QDoubleSpinBox(this);
    m_dsbMore->setObjectName(QStringLiteral("dsbMore"));
    m_lValue = new QLabel(this);
    m_lValue->setObjectName(QStringLiteral("lValue"));
    m_dsbValue = new QDoubleSpinBox(this);
    m_dsbValue->setObjectName(QStringLiteral("dsbValue"));
    for (QLabel *label : {m_lMore, m_lValue})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QDoubleSpinBox *box : {m_dsbMore, m_dsbValue}) {
        box->setDecimals(2);
        box->setRange(0, 1000000000);
    }
    m_dbbButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_dbbButtons->setObjectName(QStringLiteral("dbbButtons"));
    grid->addWidget(m_lMore, 0, 0);
    grid->addWidget(m_dsbMore, 0, 1);
    grid->addWidget(m_lValue, 1, 0);
    grid->addWidget(m_dsbValue, 1, 1);
    grid->addWidget(m_dbbButtons, 2, 0, 1, 2);
    connect(m_dbbButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_dbbButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    setWindowTitle(options.dialogTitle);
    // The standard sentence inserts thresholdLabel into rich text, so markup in that label is
    // interpreted, and amountLabel is unused. Otherwise both labels come from the options as
    // given.
    if (options.standardLabels) {
        m_lMore->setTextFormat(Qt::RichText);
        m_lMore->setText(tr("If <b>total %1</b> of the card is greater than").arg(options.thresholdLabel));
        m_lValue->setText(tr("then shipping amount is"));
    } else {
        m_lMore->setText(options.thresholdLabel);
        m_lValue->setText(options.amountLabel);
    }
    m_dsbMore->setSuffix(QLatin1Char(' ') + options.thresholdUnit);
    m_dsbValue->setSuffix(QLatin1Char(' ') + options.amountUnit);
    // Must come before setValue(), since a spin box rounds what it is given to its current
    // decimals.
    m_dsbMore->setDecimals(options.thresholdDecimals);
    // A -1 in either member marks a step without values: (-1, 5) leaves both boxes at 0.
    if (step.threshold != -1 && step.amount != -1) {
        m_dsbMore->setValue(step.threshold);
        m_dsbValue->setValue(step.amount);
    }
    fixDialogSize(this);
}

double UIProgressiveValueEditor::threshold() const
{
    return m_dsbMore->value();
}

double UIProgressiveValueEditor::amount() const
{
    return m_dsbValue->value();
}

#include "moc_UIProgressiveValueEditor.cpp"
