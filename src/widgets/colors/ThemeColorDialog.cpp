/*
 * Builds a dialog with hand-placed children in which a theme colour or shade is chosen, and passes
 * the choice straight to the colour picker it was opened for. A click in the colour strip reaches
 * onColorChanged, which updates the picker and accepts. The other ways out reject: Cancel leaves
 * the picker as it is, while the return button goes on to the picker's own onChooseColor.
 */
#include "widgets/colors/ThemeColorDialog.h"
#include "widgets/styled/WidgetUtils.h"

#include "widgets/colors/ColorControlPicker.h"
#include "widgets/colors/ColorCtrlFrame.h"
#include "widgets/colors/ThemeColorWidget.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

namespace {
const char *const dialogContext = "theme_color_dialogClass";
const QString dialogSmallFont = QStringLiteral("*{font-size:11px;}");
} // namespace

ThemeColorDialog::ThemeColorDialog(QWidget *parent, ColorControlPicker *picker)
    : QDialog(parent), m_picker(picker)
{
    setObjectName(QStringLiteral("theme_color_dialogClass"));
    resize(430, 317);

    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_buttonBox->setGeometry(320, 280, 106, 32);
    m_buttonBox->setStyleSheet(followSystemFont(dialogSmallFont));

    m_widgetColors = new ThemeColorWidget(this);
    m_widgetColors->setObjectName(QStringLiteral("widget_colors"));
    m_widgetColors->setGeometry(30, 140, 386, 111);

    m_btReturn = new QPushButton(this);
    m_btReturn->setObjectName(QStringLiteral("bt_return_to_classic_color"));
    m_btReturn->setGeometry(0, 5, 186, 32);
    m_btReturn->setStyleSheet(followSystemFont(dialogSmallFont));
    m_btReturn->setText(QCoreApplication::translate("theme_color_dialogClass", "Put classic color"));

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setGeometry(30, 40, 376, 81);
    m_label->setStyleSheet(followSystemFont(dialogSmallFont));
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setWordWrap(true);
    m_label->setText(QCoreApplication::translate("theme_color_dialogClass", "Choose a dynamic color from global web palette. You can change global "
                     "palette by clicking on menu Site web->Theme editor"));

    setCursor(Qt::ArrowCursor);
    // Without a picker or a dynamic colour the strip keeps its selected index of -1, which matches
    // no cell, so nothing is marked.
    if (m_picker && m_picker->hasDynamicColor())
        m_widgetColors->setSelectedColor(m_picker->paletteIndex(), m_picker->paletteRole());

    connect(m_btReturn, &QPushButton::clicked, this, &ThemeColorDialog::returnToClassicColor);
    connect(m_buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &QDialog::reject);
    connect(m_widgetColors, &ThemeColorWidget::colorChanged, this, &ThemeColorDialog::onColorChanged);
}

void ThemeColorDialog::onColorChanged(int n_col, QPalette::ColorRole role)
{
    // The picker is null here if it was destroyed while the dialog was open; the dialog still
    // accepts.
    if (m_picker) {
        m_picker->chooseThemeColor(n_col, role, 100);
        m_picker->update();
    }
    accept();
}

void ThemeColorDialog::returnToClassicColor()
{
    // Rejecting first hides this dialog before onChooseColor runs. If the dialog was started with
    // exec(), that call returns only after this slot has finished.
    reject();
    if (m_picker)
        m_picker->onChooseColor();
}

#include "moc_ThemeColorDialog.cpp"
