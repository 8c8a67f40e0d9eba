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
#include <QGroupBox>
#include <QToolButton>

using namespace FormDesignWidgets;

namespace {
const char *const textDesignContext = "inspect_form_text_designClass";
}

InspectorForm_text_design::InspectorForm_text_design(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    setObjectName(QLatin1String(textDesignContext));
    resize(200, 330);
    group(this, textDesignContext, QT_TRANSLATE_NOOP("inspect_form_text_designClass", "Form fields"), "groupBox_3", 0, 0, 191, 24);
    label(this, textDesignContext, QT_TRANSLATE_NOOP("inspect_form_text_designClass", "Background"), "label_4", 10, 30, 98, 24);
    m_cellColor = colorButton(this, "bt_field_bg_color", 110, 30, 25, 24);
    label(this, textDesignContext, QT_TRANSLATE_NOOP("inspect_form_text_designClass", "Border"), "label_5", 10, 55, 99, 24);
    m_borderColor = colorButton(this, "bt_field_border_color", 110, 55, 25, 24);

    QGroupBox *labels = group(this, textDesignContext, QT_TRANSLATE_NOOP("inspect_form_text_designClass", "Text label style"), "groupBox_4", 0, 96, 191, 84);
    m_font = fontCombo(labels, "comboFont_1", 10, 22, 177, 22);
    m_bold = checkButton(labels, QStringLiteral(":/text/bold_en.png"), "bt_bold_1", 10, 51, 25, 24);
    m_italic = checkButton(labels, QStringLiteral(":/text/italic_en.png"), "bt_italic_1", 36, 51, 25, 24);
    m_underline = checkButton(labels, QStringLiteral(":/text/underline_en.png"), "bt_underline_1", 62, 51, 25, 24);
    m_textColor = colorButton(labels, "bt_text_color_1", 99, 51, 25, 24);
    m_size = sizeCombo(labels, "comboSize_1", 132, 51, 55, 22);

    QGroupBox *inputs = group(this, textDesignContext, QT_TRANSLATE_NOOP("inspect_form_text_designClass", "Text edit style"), "groupBox_5", 0, 188, 191, 83);
    m_inputColor = colorButton(inputs, "bt_text_color_2", 19, 27, 25, 24);
    m_inputSize = sizeCombo(inputs, "comboSize_2", 52, 28, 55, 22);

    m_vector = new QCheckBox(QCoreApplication::translate("inspect_form_text_designClass", "Active text vectorization"), this);
    m_vector->setObjectName(QStringLiteral("cb_text_vectorization"));
    m_vector->setGeometry(10, 280, 196, 41);
    m_vector->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;font-weight:normal}")));
}

void InspectorForm_text_design::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    auto *form = dynamic_cast<TmsrlDataForm *>(workingCopy);
    if (!qobject_cast<TmsrlModuleForm *>(module) || !form)
        return;
    WysiwygPropertiesManager *m = manager();
    m->bindColor(m_cellColor, &form->fieldBgColor);
    m->bindColor(m_borderColor, &form->fieldBorderColor);
    m->bindComboString(m_font, form->fieldTextStyle.familyField());
    m->bindComboInt(m_size, form->fieldTextStyle.sizeField());
    m->bindColor(m_textColor, form->fieldTextStyle.colorField());
    m->bindCheckButton(m_bold, form->fieldTextStyle.boldField());
    m->bindCheckButton(m_italic, form->fieldTextStyle.italicField());
    m->bindCheckButton(m_underline, form->fieldTextStyle.underlineField());
    m->bindComboInt(m_inputSize, form->fieldEditTextStyle.sizeField());
    m->bindColor(m_inputColor, form->fieldEditTextStyle.colorField());
    m->bindCheckBox(m_vector, form->textVectorField());
}
