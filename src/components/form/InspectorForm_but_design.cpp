#include "components/form/InspectorForm_but_design.h"

#include "components/form/FormDesignWidgets.h"
#include "components/form/TmsrlDataForm.h"
#include "components/form/TmsrlModuleForm.h"
#include "core/locale/Translators.h"
#include "widgets/colors/ColorControlPicker.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"
#include "widgets/styled/WidgetUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace FormDesignWidgets;

namespace {
const char *const buttonDesignContext = "inspect_form_but_designClass";
}

InspectorForm_but_design::InspectorForm_but_design(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    setObjectName(QLatin1String(buttonDesignContext));
    resize(202, 360);
    QGroupBox *buttons = group(this, buttonDesignContext, QT_TRANSLATE_NOOP("inspect_form_but_designClass", "Form buttons"), "groupBox_5", 0, 0, 191, 171);
    m_shape = new QComboBox(buttons);
    m_shape->setObjectName(QStringLiteral("cb_button_shape"));
    m_shape->setGeometry(10, 30, 171, 22);
    m_shape->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;font-weight:normal}")));
    // The shape names are the button sheet's own.
    const std::pair<const char *, int> shapes[] = { { QT_TRANSLATE_NOOP("InspectorButton_general", "label_type_shape_round"), 3 },
                                                    { QT_TRANSLATE_NOOP("InspectorButton_general", "label_type_shape_rectangle"), 2 },
                                                    { QT_TRANSLATE_NOOP("InspectorButton_general", "label_type_shape_circle"), 1 },
                                                    { QT_TRANSLATE_NOOP("InspectorButton_general", "label_type_shape_rounded_rect"), 4 } };
    for (const auto &[key, shape] : shapes)
        m_shape->addItem(QCoreApplication::translate("InspectorButton_general", key), shape);
    label(buttons, buttonDesignContext, QT_TRANSLATE_NOOP("inspect_form_but_designClass", "Normal"), "label_7", 72, 65, 61, 20, true);
    label(buttons, buttonDesignContext, QT_TRANSLATE_NOOP("inspect_form_but_designClass", "Over"), "label_8", 133, 65, 61, 20, true);
    label(buttons, buttonDesignContext, QT_TRANSLATE_NOOP("inspect_form_but_designClass", "Background"), "label_4", 10, 90, 89, 24);
    label(buttons, buttonDesignContext, QT_TRANSLATE_NOOP("inspect_form_but_designClass", "Lighting"), "label_5", 10, 115, 89, 24);
    label(buttons, buttonDesignContext, QT_TRANSLATE_NOOP("inspect_form_but_designClass", "Text"), "label_6", 10, 140, 89, 24);
    m_colors[0][0] = colorButton(buttons, "bt_button_bg_color_1", 90, 90, 25, 24);
    m_colors[0][1] = colorButton(buttons, "bt_button_light_color_1", 90, 115, 25, 24);
    m_colors[0][2] = colorButton(buttons, "bt_button_text_color_1", 90, 140, 25, 24);
    m_colors[1][0] = colorButton(buttons, "bt_button_bg_color_2", 150, 91, 25, 24);
    m_colors[1][1] = colorButton(buttons, "bt_button_light_color_2", 150, 116, 25, 24);
    m_colors[1][2] = colorButton(buttons, "bt_button_text_color_2", 150, 141, 25, 24);

    QGroupBox *text = group(this, buttonDesignContext, QT_TRANSLATE_NOOP("inspect_form_but_designClass", "Buttons Text style"), "groupBox_4", 0, 180, 191, 84);
    m_font = fontCombo(text, "comboFont_1", 10, 22, 177, 22);
    const QString boldIcon = QStringLiteral(":/text/bold")
                             + (currentLanguage() == QLatin1String("fr") ? QStringLiteral("_fr.png")
                                                                         : QStringLiteral("_en.png"));
    m_bold = checkButton(text, boldIcon, "bt_bold_1", 10, 51, 25, 24);
    m_italic = checkButton(text, QStringLiteral(":/text/italic_en.png"), "bt_italic_1", 36, 51, 25, 24);
    m_size = sizeCombo(text, "comboSize_1", 132, 51, 55, 22);

    auto *flags = new QWidget(this);
    flags->setObjectName(QStringLiteral("widget"));
    flags->setGeometry(10, 270, 181, 73);
    auto *layout = new QVBoxLayout(flags);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto check = [&](const char *name, const char *caption) {
        auto *box = new QCheckBox(QCoreApplication::translate(buttonDesignContext, caption), flags);
        box->setObjectName(QLatin1String(name));
        layout->addWidget(box);
        return box;
    };
    m_effect = check("cb_3d_effect", QT_TRANSLATE_NOOP("inspect_form_but_designClass", "3D effect"));
    m_shadow = check("cb_shadow", QT_TRANSLATE_NOOP("inspect_form_but_designClass", "Has shadow"));
    m_reset = check("cb_display_reset_button", QT_TRANSLATE_NOOP("inspect_form_but_designClass", "Display reset button"));
}

void InspectorForm_but_design::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    auto *form = dynamic_cast<TmsrlDataForm *>(workingCopy);
    if (!qobject_cast<TmsrlModuleForm *>(module) || !form)
        return;
    WysiwygPropertiesManager *m = manager();
    ButtonProperties &style = form->formButtonProps;
    m->bindComboInt(m_shape, &style.shape());
    for (int state = 0; state < 2; ++state) {
        ButtonStateStyle &look = style.state(state == 0 ? ButtonProperties::NormalState : ButtonProperties::OverState);
        m->bindColor(m_colors[state][0], &look.background().color());
        m->bindColor(m_colors[state][1], &look.glowColor());
        m->bindColor(m_colors[state][2], &look.fontColor());
    }
    m->bindComboString(m_font, style.textStyle().familyField());
    m->bindComboInt(m_size, style.textStyle().sizeField());
    m->bindCheckButton(m_bold, style.textStyle().boldField());
    m->bindCheckButton(m_italic, style.textStyle().italicField());
    m->bindCheckBox(m_effect, &style.has3dEffect());
    m->bindCheckBox(m_shadow, &style.hasShadow());
    m->bindCheckBox(m_reset, &form->hasResetField);
}
