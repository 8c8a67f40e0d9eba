/*
 * Builds the sheet for the look of a form's buttons and ties it to the form being edited. The
 * constructor creates the widgets without knowing any form; refresh then hands the manager each
 * widget together with the address of the member it edits. No slot here copies values back and
 * forth, so a new setting needs a widget in the constructor and a binding in refresh. The two
 * colour loops share one index order, state first and then row, and must stay in step.
 */
#include "components/form/InspectorForm_but_design.h"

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
// The lookups at run time use this constant, but QT_TRANSLATE_NOOP needs the context spelled out
// as a literal, because the translation tools read the source text. Both spellings must stay
// identical or the texts are not found.
const char *const buttonDesignContext = "inspect_form_but_designClass";
}

InspectorForm_but_design::InspectorForm_but_design(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    setObjectName(QLatin1String(buttonDesignContext));
    setWindowTitle(QCoreApplication::translate("inspect_form_but_designClass", "inspect_form_but_designClass"));
    resize(202, 360);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    QGroupBox *buttons = group(this, buttonDesignContext, QT_TRANSLATE_NOOP("inspect_form_but_designClass", "Form buttons"), "groupBox_5");
    auto *grid = new QGridLayout(buttons);
    grid->setContentsMargins(10, 8, 6, 6);
    grid->setVerticalSpacing(1);
    m_shape = new QComboBox(buttons);
    m_shape->setObjectName(QStringLiteral("cb_button_shape"));
    m_shape->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;font-weight:normal}")));
    // The shape names are the button sheet's own.
    const std::pair<const char *, int> shapes[] = { { QT_TRANSLATE_NOOP("InspectorButton_general", "label_type_shape_round"), 3 },
                                                    { QT_TRANSLATE_NOOP("InspectorButton_general", "label_type_shape_rectangle"), 2 },
                                                    { QT_TRANSLATE_NOOP("InspectorButton_general", "label_type_shape_circle"), 1 },
                                                    { QT_TRANSLATE_NOOP("InspectorButton_general", "label_type_shape_rounded_rect"), 4 } };
    // The list is not in numeric order: the first entry carries 3 and the third carries 1. The
    // shape number is therefore the entry's user data, never its position, and entries can be
    // moved freely if their numbers go with them.
    for (const auto &[key, shape] : shapes)
        m_shape->addItem(QCoreApplication::translate("InspectorButton_general", key), shape);
    grid->addWidget(m_shape, 0, 0, 1, 3);
    // Row 1 holds no widget; its minimum height is the gap between the shape list and the colour
    // table.
    grid->setRowMinimumHeight(1, 8);
    // A colour column for each state of the button, under its name.
    grid->addWidget(label(buttons, buttonDesignContext, QT_TRANSLATE_NOOP("inspect_form_but_designClass", "Normal"), "label_7", true), 2, 1);
    grid->addWidget(label(buttons, buttonDesignContext, QT_TRANSLATE_NOOP("inspect_form_but_designClass", "Over"), "label_8", true), 2, 2);
    const char *const rowNames[3][2] = { { QT_TRANSLATE_NOOP("inspect_form_but_designClass", "Background"), "label_4" },
                                         { QT_TRANSLATE_NOOP("inspect_form_but_designClass", "Lighting"), "label_5" },
                                         { QT_TRANSLATE_NOOP("inspect_form_but_designClass", "Text"), "label_6" } };
    // Indexed by state and then by row, as m_colors is.
    const char *const colourNames[2][3] = { { "bt_button_bg_color_1", "bt_button_light_color_1", "bt_button_text_color_1" },
                                            { "bt_button_bg_color_2", "bt_button_light_color_2", "bt_button_text_color_2" } };
    // The colour table starts at grid row 3, under the state names, and at column 1, beside the
    // row names. State 1 with row 2, for example, is "bt_button_text_color_2" at grid row 5,
    // column 2.
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(label(buttons, buttonDesignContext, rowNames[row][0], rowNames[row][1]), row + 3, 0);
        for (int state = 0; state < 2; ++state) {
            m_colors[state][row] = colorButton(buttons, colourNames[state][row]);
            grid->addWidget(m_colors[state][row], row + 3, state + 1, Qt::AlignCenter);
        }
    }
    // The column of row names takes the spare width, so the two colour columns stay together at
    // the right.
    grid->setColumnStretch(0, 1);
    layout->addWidget(buttons);

    QGroupBox *text = group(this, buttonDesignContext, QT_TRANSLATE_NOOP("inspect_form_but_designClass", "Buttons Text style"), "groupBox_4");
    auto *textLayout = new QVBoxLayout(text);
    textLayout->setContentsMargins(10, 8, 6, 6);
    m_font = fontCombo(text, "comboFont_1");
    textLayout->addWidget(m_font);
    auto *styleRow = new QHBoxLayout;
    styleRow->setSpacing(1);
    m_bold = checkButton(text, boldIcon(), "bt_bold_1");
    m_italic = checkButton(text, QStringLiteral(":/text/italic_en.png"), "bt_italic_1");
    m_size = sizeCombo(text, "comboSize_1");
    styleRow->addWidget(m_bold);
    styleRow->addWidget(m_italic);
    styleRow->addStretch(1);
    styleRow->addWidget(m_size);
    textLayout->addLayout(styleRow);
    layout->addWidget(text);

    auto *flags = new QWidget(this);
    flags->setObjectName(QStringLiteral("widget"));
    auto *flagsLayout = new QVBoxLayout(flags);
    flagsLayout->setContentsMargins(10, 0, 0, 0);
    // Makes a check box and appends it to the column, so the order of the calls is the order on
    // the sheet. The caption is translated here and has to be marked for translation by the
    // caller.
    const auto check = [&](const char *name, const char *caption) {
        auto *box = new QCheckBox(QCoreApplication::translate(buttonDesignContext, caption), flags);
        box->setObjectName(QLatin1String(name));
        flagsLayout->addWidget(box);
        return box;
    };
    m_effect = check("cb_3d_effect", QT_TRANSLATE_NOOP("inspect_form_but_designClass", "3D effect"));
    m_shadow = check("cb_shadow", QT_TRANSLATE_NOOP("inspect_form_but_designClass", "Has shadow"));
    m_reset = check("cb_display_reset_button", QT_TRANSLATE_NOOP("inspect_form_but_designClass", "Display reset button"));
    layout->addWidget(flags);
    // The stretch takes the spare height and keeps the groups together at the top.
    layout->addStretch(1);
}

void InspectorForm_but_design::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    auto *form = dynamic_cast<TmsrlDataForm *>(workingCopy);
    // Both casts give null for a null pointer as well as for another type, so a selection that is
    // not a form binds nothing here.
    if (!qobject_cast<TmsrlModuleForm *>(module) || !form)
        return;
    WysiwygPropertiesManager *m = manager();
    // A reference, not a copy: the addresses given to the manager below must point into the form's
    // own style.
    ButtonProperties &style = form->formButtonProps;
    m->bindComboInt(m_shape, &style.shape());
    for (int state = 0; state < 2; ++state) {
        // State 0 is the left column and state 1 the right one, as in the constructor. The three
        // rows are background, glow and font colour in that order; swapping them in one place
        // alone would tie a button to the colour of another row.
        ButtonStateStyle &look = style.state(state == 0 ? ButtonProperties::NormalState : ButtonProperties::OverState);
        m->bindColor(m_colors[state][0], &look.background().color());
        m->bindColor(m_colors[state][1], &look.glowColor());
        m->bindColor(m_colors[state][2], &look.fontColor());
    }
    // Font, size, bold and italic belong to the style as a whole, so unlike the colours they are
    // bound once and not for each state.
    m->bindFontFamilyCombo(m_font, style.textStyle().familyField());
    m->bindComboInt(m_size, style.textStyle().sizeField());
    m->bindCheckButton(m_bold, style.textStyle().boldField());
    m->bindCheckButton(m_italic, style.textStyle().italicField());
    m->bindCheckBox(m_effect, &style.has3dEffect());
    m->bindCheckBox(m_shadow, &style.hasShadow());
    // Whether the reset button is shown is a member of the form itself, not of the button style.
    m->bindCheckBox(m_reset, &form->hasResetField);
}

#include "moc_InspectorForm_but_design.cpp"
