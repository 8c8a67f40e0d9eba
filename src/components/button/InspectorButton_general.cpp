/*
 * Builds the form for a button's look and ties its widgets to the style of the selected component.
 * The constructor creates the widgets once and fills the lists; refresh() then asks
 * ButtonSheetTarget for the style, shows or hides what the kind of component has, and hands the
 * style's fields to the properties manager. The widgets of the three states sit in m_states,
 * filled by the two tab builders and read by bindState(), so the tabs must be built before
 * anything walks that array.
 */
#include "components/button/InspectorButton_general.h"

#include "components/button/ButtonSheetTarget.h"
#include "components/buttonstyle/ButtonProperties.h"
#include "widgets/colors/ColorControlPicker.h"
#include "widgets/imagepicker/PickerImageWidget.h"
#include "widgets/pickers/PickerBoolWidgets.h"
#include "widgets/pickers/PickerColorWidget.h"
#include "widgets/pickers/PickerValueWidgets.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/sheets/InspectorHyperlink.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Registers the sheet during static initialisation. The comma expression drops the result of the
// call and gives the constant its value.
const bool generalButtonSheetRegistered =
    (WysiwygInspectorSheetFactory::registerSheet<InspectorButton_general>(), true);

// The texts of this form, kept in the catalogue under the form's context.
struct ButtonGeneralTexts
{
    Q_DECLARE_TR_FUNCTIONS(inspect_button_generalClass)
};

// Links a button may lead to: page, file, web address, e-mail, language
// switch and shop cart, "No link" offered.
constexpr int buttonLinkTypes = 239;

// Makes a flat titled group. A checkable one is a PickerBoolGroupWidget, handed back as a plain
// QGroupBox so that callers and bindings treat both alike.
QGroupBox *generalGroup(QWidget *parent, const char *name, const QString &title, bool checkable)
{
    QGroupBox *group = checkable ? new PickerBoolGroupWidget(parent) : new QGroupBox(parent);
    group->setObjectName(QLatin1String(name));
    group->setTitle(title);
    group->setFlat(true);
    group->setCheckable(checkable);
    return group;
}

// Returns the widget with its own type, so that creating, naming and storing it fit in one
// statement.
template <typename Widget>
Widget *generalNamed(Widget *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

// Leaves the form without a style: nothing is bound until refresh() runs with a component.
InspectorButton_general::InspectorButton_general(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    Q_UNUSED(generalButtonSheetRegistered);
    setObjectName(QStringLiteral("inspect_button_generalClass"));
    // Plain tr() looks in this class's own context, while ButtonGeneralTexts::tr() uses the
    // form's. A text moved from one to the other is looked up under another context and can lose
    // its translation.
    setWindowTitle(tr("Button"));
    QFont formFont = font();
    formFont.setPointSizeF(pointsBesideSystemFont(11));
    setFont(formFont);
    setStyleSheet(followSystemFont(QStringLiteral("QComboBox, QCheckBox, QLabel {font-size:11px;font-weight:normal}")));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    QGroupBox *appearance = generalGroup(this, "groupBox_4", ButtonGeneralTexts::tr("Button apparence"), false);
    auto *grid = new QGridLayout(appearance);
    m_shape = generalNamed(new QComboBox(appearance), QStringLiteral("cb_button_shape"));
    // Takes no keyboard focus by Tab or by click.
    m_shape->setFocusPolicy(Qt::NoFocus);
    m_3dEffect = generalNamed(new QCheckBox(ButtonGeneralTexts::tr("3D effect"), appearance), QStringLiteral("cb_3d_effect"));
    m_shadow = generalNamed(new QCheckBox(ButtonGeneralTexts::tr("Has shadow"), appearance), QStringLiteral("cb_shadow"));
    m_cornerLabel = generalNamed(new QLabel(ButtonGeneralTexts::tr("Corner"), appearance), QStringLiteral("label_corner_button"));
    m_corner = generalNamed(new QComboBox(appearance), QStringLiteral("cb_corner_button"));
    grid->addWidget(m_shape, 0, 0, 1, 2);
    grid->addWidget(m_3dEffect, 1, 0);
    grid->addWidget(m_shadow, 1, 1);
    grid->addWidget(m_cornerLabel, 2, 0);
    grid->addWidget(m_corner, 2, 1);
    layout->addWidget(appearance);

    m_tabs = generalNamed(new QTabWidget(this), QStringLiteral("tab_button"));
    setWidgetFont(m_tabs, 11, false);
    QWidget *normal = buildNormalTab();
    m_tabs->addTab(normal, ButtonGeneralTexts::tr("Normal"));
    QWidget *over = buildSwitchedTab(ButtonProperties::OverState, QStringLiteral("state_over_"),
                                     ButtonGeneralTexts::tr("Overed effect enabled"), QStringLiteral("label_6"));
    over->setObjectName(QStringLiteral("tab_2"));
    m_tabs->addTab(over, ButtonGeneralTexts::tr("Over"));
    // Kept in a member because refresh() takes this page out of the tabs and puts it back, and
    // needs the pointer while the page is outside.
    m_activeTab = buildSwitchedTab(ButtonProperties::ActiveState, QStringLiteral("state_active_"),
                                   ButtonGeneralTexts::tr("Active effect enabled"), QStringLiteral("label_7"));
    m_activeTab->setObjectName(QStringLiteral("tab_3"));
    m_tabs->addTab(m_activeTab, ButtonGeneralTexts::tr("Active"));
    // The tab remembers its title so that it can come back after a search
    // box's refresh removed it.
    m_activeTab->setWindowTitle(m_tabs->tabText(2));
    layout->addWidget(m_tabs, 1);

    // The number stored with each entry is the shape, and it differs from the row: row 0 holds 3
    // and row 2 holds 1. Code that reads the choice must go through the item data.
    m_shape->addItem(QIcon(), tr("label_type_shape_round"), 3);
    m_shape->addItem(QIcon(), tr("label_type_shape_rectangle"), 2);
    m_shape->addItem(QIcon(), tr("label_type_shape_circle"), 1);
    m_shape->addItem(QIcon(), tr("label_type_shape_rounded_rect"), 4);
    // Uses the widgets of each state without a null test, so it has to follow both tab builders.
    // The sizes run from 5% to 100% in steps of 5, each entry storing its bare number, 5 for "5%".
    for (const StateWidgets &state : m_states) {
        for (int v = 5; v <= 100; v += 5)
            state.pictogramSize->addItem(QStringLiteral("%1%").arg(v), v);
        state.textColor->setHasAlphaChoice(false);
    }
    // The search goes down through the whole form and finds the groups inside the tabs only
    // because the pages already belong to the tab widget. Run before the addTab() calls, it would
    // miss them.
    const QList<QGroupBox *> groups = findChildren<QGroupBox *>();
    for (QGroupBox *group : groups)
        setWidgetFont(group, 11, true);
    // A picture picker without a picture still needs room to be clicked.
    const QList<PickerImageWidget *> pickers = findChildren<PickerImageWidget *>();
    for (PickerImageWidget *picker : pickers)
        picker->setMinimumSize(48, 32);
    // activated comes from a user's choice and not from a change made in code, which is why
    // refresh() sets the corner's state itself.
    connect(m_shape, &QComboBox::activated, this, &InspectorButton_general::onComboShapeChanged);
    // Ten entries, "10 %" to "100 %", each with its number as data for the binding of the corner.
    for (int v = 10; v <= 100; v += 10)
        m_corner->addItem(QStringLiteral("%1 %").arg(v), v);
}

// Fills the normal state's widgets and returns the page, which has no parent until addTab() takes
// it. The switches enabled, ownBackground, ownPictogram and ownText stay null here, and
// bindState() relies on that to tell that there is nothing to bind for them.
QWidget *InspectorButton_general::buildNormalTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("tab"));
    auto *layout = new QVBoxLayout(tab);
    // A reference into the shared array: the assignments below are what bindState() and refresh()
    // later read.
    StateWidgets &w = m_states[ButtonProperties::NormalState];

    QGroupBox *background = generalGroup(tab, "groupBox_3", ButtonGeneralTexts::tr("Background"), false);
    auto *bg = new QGridLayout(background);
    w.backgroundColor = new ColorControlPicker(background);
    w.backgroundColor->setObjectName(QStringLiteral("state_normal_bt_bg_color"));
    w.lightingLabel = generalNamed(new QLabel(ButtonGeneralTexts::tr("Lighting"), background), QStringLiteral("label_5"));
    w.glowColor = new ColorControlPicker(background);
    w.glowColor->setObjectName(QStringLiteral("state_normal_glow_color"));
    w.backgroundImage = generalNamed(new PickerImageWidget(background), QStringLiteral("state_normal_bt_bg_img"));
    bg->addWidget(w.backgroundColor, 0, 0);
    bg->addWidget(w.lightingLabel, 0, 1);
    bg->addWidget(w.glowColor, 0, 2);
    // Spans two rows, so the picture can be taller than the colour pickers beside it.
    bg->addWidget(w.backgroundImage, 0, 3, 2, 1);
    layout->addWidget(background);

    // Held in a member because the normal state has no ownPictogram group through which refresh()
    // could hide the pictogram for a search box.
    m_normalPictogramGroup = generalGroup(tab, "groupBox_normal_picto", ButtonGeneralTexts::tr("Pictogramm"), false);
    auto *picto = new QHBoxLayout(m_normalPictogramGroup);
    w.pictogram = generalNamed(new PickerImageWidget(m_normalPictogramGroup), QStringLiteral("state_normal_bt_picto"));
    w.pictogramSize = generalNamed(new QComboBox(m_normalPictogramGroup), QStringLiteral("state_normal_cb_size_picto"));
    picto->addWidget(w.pictogram);
    picto->addWidget(w.pictogramSize);
    picto->addStretch();
    layout->addWidget(m_normalPictogramGroup);

    QGroupBox *text = generalGroup(tab, "groupBox_2", ButtonGeneralTexts::tr("Text properties"), false);
    auto *textLayout = new QGridLayout(text);
    w.textColor = new ColorControlPicker(text);
    w.textColor->setObjectName(QStringLiteral("state_normal_bt_color_text"));
    w.textShadow = generalNamed(new QCheckBox(ButtonGeneralTexts::tr("Has shadow"), text), QStringLiteral("state_normal_cb_has_shadow_text"));
    w.underline = generalNamed(new QCheckBox(ButtonGeneralTexts::tr("Underlined"), text), QStringLiteral("state_normal_cb_font_underlined"));
    textLayout->addWidget(w.textColor, 0, 0, 2, 1);
    textLayout->addWidget(w.textShadow, 0, 1);
    textLayout->addWidget(w.underline, 1, 1);
    layout->addWidget(text);
    layout->addStretch();
    return tab;
}

// Builds the page of a state that can be switched on, for the mouse-over and the active state. It
// mirrors the normal page, but each part sits in a checkable group of its own inside the group
// that enables the whole state. The lighting label's name is passed apart because it does not
// follow the prefix.
QWidget *InspectorButton_general::buildSwitchedTab(int index, const QString &prefix,
                                                   const QString &enabledTitle, const QString &lightingName)
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    StateWidgets &w = m_states[index];
    // Joins prefix and suffix: "state_over_" and "bt_picto" give "state_over_bt_picto". It
    // captures by reference, so it must not outlive this call.
    auto name = [&](const char *suffix) { return prefix + QLatin1String(suffix); };

    // The empty name is a placeholder, replaced on the next line by the prefixed one. The inner
    // groups are children of this one, so unticking it disables them all, whatever their own ticks
    // say.
    w.enabled = generalGroup(tab, "", enabledTitle, true);
    w.enabled->setObjectName(name("enabled"));
    auto *inner = new QVBoxLayout(w.enabled);

    w.ownBackground = generalGroup(w.enabled, "", ButtonGeneralTexts::tr("Background"), true);
    w.ownBackground->setObjectName(name("bg_personalized"));
    auto *bg = new QGridLayout(w.ownBackground);
    // The switched pages use Picker widgets where the normal page has plain boxes and lists.
    // StateWidgets stores them through the base types, which lets bindState() serve all the
    // states.
    w.backgroundColor = generalNamed(new PickerColorWidget(w.ownBackground), name("bt_bg_color"));
    w.lightingLabel = generalNamed(new QLabel(ButtonGeneralTexts::tr("Lighting"), w.ownBackground), lightingName);
    w.glowColor = generalNamed(new PickerColorWidget(w.ownBackground), name("glow_color"));
    w.backgroundImage = generalNamed(new PickerImageWidget(w.ownBackground), name("bt_bg_img"));
    bg->addWidget(w.backgroundColor, 0, 0);
    bg->addWidget(w.lightingLabel, 0, 1);
    bg->addWidget(w.glowColor, 0, 2);
    bg->addWidget(w.backgroundImage, 0, 3, 2, 1);
    inner->addWidget(w.ownBackground);

    w.ownPictogram = generalGroup(w.enabled, "", ButtonGeneralTexts::tr("Pictogramm"), true);
    w.ownPictogram->setObjectName(name("picto_personalized"));
    auto *picto = new QHBoxLayout(w.ownPictogram);
    w.pictogram = generalNamed(new PickerImageWidget(w.ownPictogram), name("bt_picto"));
    w.pictogramSize = generalNamed(new PickerComboListIntWidget(w.ownPictogram), name("cb_size_picto"));
    picto->addWidget(w.pictogram);
    picto->addWidget(w.pictogramSize);
    picto->addStretch();
    inner->addWidget(w.ownPictogram);

    w.ownText = generalGroup(w.enabled, "", ButtonGeneralTexts::tr("Text properties"), true);
    w.ownText->setObjectName(name("text_personalized"));
    auto *text = new QGridLayout(w.ownText);
    w.textColor = generalNamed(new PickerColorWidget(w.ownText), name("bt_color_text"));
    w.textShadow = generalNamed(new PickerBoolCheckWidget(w.ownText), name("cb_has_shadow_text"));
    w.textShadow->setText(ButtonGeneralTexts::tr("Has shadow"));
    w.underline = generalNamed(new PickerBoolCheckWidget(w.ownText), name("cb_font_underlined"));
    w.underline->setText(ButtonGeneralTexts::tr("Underlined"));
    text->addWidget(w.textColor, 0, 0, 2, 1);
    text->addWidget(w.textShadow, 0, 1);
    text->addWidget(w.underline, 1, 1);
    inner->addWidget(w.ownText);

    layout->addWidget(w.enabled);
    layout->addStretch();
    return tab;
}

// Turns the row into the stored shape number before passing it on: row 3 gives 4.
void InspectorButton_general::onComboShapeChanged(int index)
{
    updateCornerEnabled(m_shape->itemData(index).toInt());
}

// Expects a shape number, not a row of the list. The corner is greyed out for other shapes but
// keeps its value, since only the widgets' enabled state changes.
void InspectorButton_general::updateCornerEnabled(int shape)
{
    const bool corner = shape == ButtonProperties::RoundedRect;
    m_cornerLabel->setEnabled(corner);
    m_corner->setEnabled(corner);
}

// Binds the widgets of one state to the matching fields of the style. The manager is given the
// addresses of the fields themselves, not copies, so the state must be part of the component's
// data and not a temporary. The switch for the whole state is left to refresh(), because its flag
// lies in ButtonProperties and not in the state.
void InspectorButton_general::bindState(ButtonStateStyle &state, const StateWidgets &widgets)
{
    WysiwygPropertiesManager *m = manager();
    m->bindColor(widgets.backgroundColor, &state.background().color());
    m->bindXmlValue(widgets.backgroundImage, &state.background().image());
    // Null on the normal page, which has no choice between own and inherited values. The two tests
    // below have the same reason.
    if (widgets.ownBackground)
        m->bindGroupBox(widgets.ownBackground, &state.ownBackground());
    m->bindColor(widgets.glowColor, &state.glowColor());
    if (widgets.ownPictogram)
        m->bindGroupBox(widgets.ownPictogram, &state.ownPictogram());
    m->bindXmlValue(widgets.pictogram, &state.pictogram());
    m->bindComboInt(widgets.pictogramSize, &state.pictogramSize());
    if (widgets.ownText)
        m->bindGroupBox(widgets.ownText, &state.ownText());
    m->bindColor(widgets.textColor, &state.fontColor());
    m->bindCheckBox(widgets.textShadow, &state.fontShadow());
    m->bindCheckBox(widgets.underline, &state.fontUnderline());
}

// Adapts the form to the kind of component, then binds its style. The layout comes first so that
// the bound form already shows the right parts; the order of the bindings follows the form.
void InspectorButton_general::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    // Done before the target is known, so the form goes back to its first page even for a
    // component it cannot edit.
    m_tabs->setCurrentIndex(0);
    const ButtonSheetTarget target = ButtonSheetTarget::of(workingCopy, module);
    if (!target.style)
        return;
    // A button has pictures, links and an active state; a search box's button has none of these in
    // the sheets.
    const bool pictures = target.kind == ButtonSheetTarget::Button;
    if (pictures) {
        // The inspector may be absent and the link sheet may not be in it, so both are tested
        // before the allowed links are set.
        if (WysiwygInspector *window = inspector()) {
            if (auto *linkSheet = qobject_cast<InspectorHyperlink *>(window->sheet(QStringLiteral("InspectorHyperlink"))))
                linkSheet->setAllowedLinkTypes(buttonLinkTypes);
        }
        // The page is added only when it is missing, as a second refresh for a button finds it
        // still there. addTab() appends, so it lands behind Normal and Over again.
        if (m_tabs->indexOf(m_activeTab) < 0)
            m_tabs->addTab(m_activeTab, m_activeTab->windowTitle());
    } else {
        // removeTab() takes the page out without deleting it. m_activeTab and its widgets stay
        // valid, which the bindings of the active state further down depend on.
        const int active = m_tabs->indexOf(m_activeTab);
        if (active >= 0)
            m_tabs->removeTab(active);
    }
    // Sets visibility on each refresh, in both directions, because the same form may go from a
    // search box back to a button. The active state needs no such line: its whole page comes and
    // goes.
    m_states[ButtonProperties::NormalState].backgroundImage->setVisible(pictures);
    m_normalPictogramGroup->setVisible(pictures);
    m_states[ButtonProperties::OverState].backgroundImage->setVisible(pictures);
    m_states[ButtonProperties::OverState].ownPictogram->setVisible(pictures);

    ButtonProperties &style = *target.style;
    WysiwygPropertiesManager *m = manager();
    m->bindComboInt(m_shape, &style.shape());
    m->bindCheckBox(m_shadow, &style.hasShadow());
    m->bindCheckBox(m_3dEffect, &style.has3dEffect());
    m->bindComboInt(m_corner, &style.corner());
    // Uses the shape from the style, since the list's signal does not report a value set by code.
    updateCornerEnabled(style.shape());
    bindState(style.state(ButtonProperties::NormalState), m_states[ButtonProperties::NormalState]);
    // The switch is bound next to its state, with the flag from the style as a whole. The active
    // state is bound in the same way even for a search box, whose page for it has been taken out.
    m->bindGroupBox(m_states[ButtonProperties::OverState].enabled, &style.enabledOver());
    bindState(style.state(ButtonProperties::OverState), m_states[ButtonProperties::OverState]);
    m->bindGroupBox(m_states[ButtonProperties::ActiveState].enabled, &style.enabledActive());
    bindState(style.state(ButtonProperties::ActiveState), m_states[ButtonProperties::ActiveState]);
}

#include "moc_InspectorButton_general.cpp"
