/*
 * Builds one inspector sheet for the look of a form and ties its widgets to the form's data. The
 * constructor only creates and lays out the widgets, so until refresh() runs they are connected to
 * no data. refresh() then hands each editing widget, with the matching member of the working copy,
 * to the properties manager. No signal is connected here: edits travel through those bindings. A
 * new setting therefore needs both a widget in the constructor and a bind call in refresh().
 */
#include "components/form/InspectorForm_text_design.h"

#include "components/form/FormDesignWidgets.h"
#include "components/form/TmsrlDataForm.h"
#include "components/form/TmsrlModuleForm.h"
#include "widgets/colors/ColorControlPicker.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"
#include "widgets/styled/WidgetUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace FormDesignWidgets;

namespace {
// The translation context has to equal the literal repeated in each QT_TRANSLATE_NOOP below. The
// macro only marks a text for extraction and needs a literal, while the lookup at run time goes by
// this constant. If the two differ, Qt finds no translation and falls back to the source text.
const char *const textDesignContext = "inspect_form_text_designClass";
}

InspectorForm_text_design::InspectorForm_text_design(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    setObjectName(QLatin1String(textDesignContext));
    setWindowTitle(QCoreApplication::translate("inspect_form_text_designClass", "inspect_form_text_designClass"));
    resize(200, 330);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // The fields' colours, under a heading.
    layout->addWidget(group(this, textDesignContext, QT_TRANSLATE_NOOP("inspect_form_text_designClass", "Form fields"), "groupBox_3"));
    auto *colours = new QGridLayout;
    colours->setContentsMargins(10, 0, 6, 0);
    colours->setVerticalSpacing(1);
    colours->addWidget(label(this, textDesignContext, QT_TRANSLATE_NOOP("inspect_form_text_designClass", "Background"), "label_4"), 0, 0);
    m_cellColor = colorButton(this, "bt_field_bg_color");
    colours->addWidget(m_cellColor, 0, 1);
    colours->addWidget(label(this, textDesignContext, QT_TRANSLATE_NOOP("inspect_form_text_designClass", "Border"), "label_5"), 1, 0);
    m_borderColor = colorButton(this, "bt_field_border_color");
    colours->addWidget(m_borderColor, 1, 1);
    // The caption column takes all the spare width, which keeps both colour buttons at the right
    // edge when the sheet is widened.
    colours->setColumnStretch(0, 1);
    layout->addLayout(colours);

    QGroupBox *labels = group(this, textDesignContext, QT_TRANSLATE_NOOP("inspect_form_text_designClass", "Text label style"), "groupBox_4");
    auto *labelsLayout = new QVBoxLayout(labels);
    labelsLayout->setContentsMargins(10, 8, 6, 6);
    m_font = fontCombo(labels, "comboFont_1");
    labelsLayout->addWidget(m_font);
    auto *labelRow = new QHBoxLayout;
    labelRow->setSpacing(1);
    m_bold = checkButton(labels, boldIcon(), "bt_bold_1");
    m_italic = checkButton(labels, QStringLiteral(":/text/italic_en.png"), "bt_italic_1");
    m_underline = checkButton(labels, QStringLiteral(":/text/underline_en.png"), "bt_underline_1");
    m_textColor = colorButton(labels, "bt_text_color_1");
    m_size = sizeCombo(labels, "comboSize_1");
    for (QWidget *w : { static_cast<QWidget *>(m_bold), static_cast<QWidget *>(m_italic),
                        static_cast<QWidget *>(m_underline) })
        labelRow->addWidget(w);
    labelRow->addSpacing(10);
    labelRow->addWidget(m_textColor);
    // The stretch sits between the colour button and the size box, so the style buttons stay on
    // the left and the size box on the right.
    labelRow->addStretch(1);
    labelRow->addWidget(m_size);
    labelsLayout->addLayout(labelRow);
    layout->addWidget(labels);

    QGroupBox *inputs = group(this, textDesignContext, QT_TRANSLATE_NOOP("inspect_form_text_designClass", "Text edit style"), "groupBox_5");
    auto *inputRow = new QHBoxLayout(inputs);
    inputRow->setContentsMargins(19, 8, 6, 6);
    // Typed text gets only a colour and a size here, because TmsrlDataForm::normaliseEditStyle()
    // resets its family, bold, italic and underline whenever the data is mapped or copied.
    m_inputColor = colorButton(inputs, "bt_text_color_2");
    m_inputSize = sizeCombo(inputs, "comboSize_2");
    inputRow->addWidget(m_inputColor);
    inputRow->addWidget(m_inputSize);
    inputRow->addStretch(1);
    layout->addWidget(inputs);

    m_vector = new QCheckBox(QCoreApplication::translate("inspect_form_text_designClass", "Active text vectorization"), this);
    m_vector->setObjectName(QStringLiteral("cb_text_vectorization"));
    m_vector->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;font-weight:normal}")));
    auto *vectorRow = new QHBoxLayout;
    vectorRow->setContentsMargins(10, 6, 0, 0);
    vectorRow->addWidget(m_vector);
    layout->addLayout(vectorRow);
    // Spare height collects below the last row instead of spreading the groups apart.
    layout->addStretch(1);
}

void InspectorForm_text_design::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    // Both casts give null for a null pointer as well as for another kind of component. In either
    // case the method returns before the first bind call and binds nothing.
    auto *form = dynamic_cast<TmsrlDataForm *>(workingCopy);
    if (!qobject_cast<TmsrlModuleForm *>(module) || !form)
        return;
    WysiwygPropertiesManager *m = manager();
    // The bindings are given members of this very working copy, not values read from it, so they
    // serve this copy alone. Another copy needs its own refresh().
    m->bindColor(m_cellColor, &form->fieldBgColor);
    m->bindColor(m_borderColor, &form->fieldBorderColor);
    m->bindFontFamilyCombo(m_font, form->fieldTextStyle.familyField());
    m->bindComboInt(m_size, form->fieldTextStyle.sizeField());
    m->bindColor(m_textColor, form->fieldTextStyle.colorField());
    m->bindCheckButton(m_bold, form->fieldTextStyle.boldField());
    m->bindCheckButton(m_italic, form->fieldTextStyle.italicField());
    m->bindCheckButton(m_underline, form->fieldTextStyle.underlineField());
    m->bindComboInt(m_inputSize, form->fieldEditTextStyle.sizeField());
    m->bindColor(m_inputColor, form->fieldEditTextStyle.colorField());
    m->bindCheckBox(m_vector, form->textVectorField());
}

#include "moc_InspectorForm_text_design.cpp"
