/*
 * Builds the two-tab sheet for the menu's look and ties its widgets to the menu being edited. The
 * constructor has buildPage create the widgets of each level and keep their pointers in m_pages,
 * then fills the combos and sets the icons from the language and font lists. refresh goes over the
 * same two entries and hands each widget to the properties manager together with the field it
 * edits. No widget signal is connected by hand, so reading and storing values is left to those
 * bindings. Both pages must have been built before refresh runs, because it uses the pointers
 * unchecked.
 */
#include "InspectorDynMenu_design.h"

#include "components/dynmenu/TmsrlDataDynMenu.h"
#include "components/dynmenu/TmsrlModuleDynMenu.h"
#include "core/locale/Translators.h"
#include "model/text/TextStyle.h"
#include "widgets/colors/ColorControlPicker.h"
#include "widgets/gradient/PickerGradientWidget.h"
#include "widgets/pickers/GroupTextAlignmentButtonWidget.h"
#include "widgets/pickers/PickerBoolWidgets.h"
#include "widgets/pickers/PickerValueWidgets.h"
#include "widgets/styled/ScaledIcon.h"
#include "widgets/styled/StandardButtonText.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"
#include "widgets/styled/WidgetUtils.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

namespace {
// Initialising this constant runs the registration while the program loads, so nobody has to call
// it. The value itself carries no information.
const bool dynMenuDesignRegistered = [] {
    WysiwygInspectorSheetFactory::registerSheet<InspectorDynMenu_design>();
    return true;
}();

// The normal weight matters inside the group boxes: the constructor gives those a bold font, which
// their child widgets would otherwise inherit.
const QString dynMenuLabelStyle = QStringLiteral("*{font-size:11px;font-weight:normal}");

QLabel *dynMenuLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(followSystemFont(dynMenuLabelStyle));
    return label;
}

// Its icon comes with the interface's language (buildPage).
QToolButton *dynMenuStyleButton(const QString &objectName, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setCheckable(true);
    return button;
}
} // namespace

QString InspectorDynMenu_design::noText()
{
    // Getting "&No" back unchanged is taken to mean that no translation was found, and the sheet's
    // own catalogue is asked next. In English both steps end in the same word.
    QString text = standardButtonText("&No");
    if (text == QLatin1String("&No"))
        text = tr("&No");
    // The ampersand marks a keyboard mnemonic on a button, but the word is used as a combo entry.
    // "&No" becomes "No"; an ampersand further inside the text goes too.
    text.remove(QLatin1Char('&'));
    return text;
}

InspectorDynMenu_design::InspectorDynMenu_design(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    setObjectName(QStringLiteral("inspect_dynmenu_designClass"));
    setWindowTitle(tr("inspect_dynmenu_designClass"));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget_2"));
    m_tabs->setTabPosition(QTabWidget::North);
    // With the scroll buttons switched off below, titles too wide for the tab bar are cut at the
    // right with an ellipsis.
    m_tabs->setElideMode(Qt::ElideRight);
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px}")));
    // buildPage returns a widget without a parent; addTab below takes ownership of it. It also
    // sets the pointers in m_pages that the loop at the end of the constructor needs.
    QWidget *mainPage = buildPage(0);
    mainPage->setObjectName(QStringLiteral("tab_graphics_main_menu"));
    QWidget *subPage = buildPage(1);
    subPage->setObjectName(QStringLiteral("tab_graphics_sub_menu"));
    m_tabs->addTab(mainPage, tr("tab:Main menu"));
    m_tabs->addTab(subPage, tr("tab:Sub menu"));
    m_tabs->setCurrentIndex(0);

    m_vectorization = new QCheckBox(tr("Active text vectorization"), this);
    m_vectorization->setObjectName(QStringLiteral("cb_text_vectorization"));
    m_vectorization->setStyleSheet(followSystemFont(dynMenuLabelStyle));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_tabs);
    outer->addWidget(m_vectorization);

    // Applied only after both pages are in the tab widget: findChildren walks down from this
    // sheet, and a page without a parent would not be found.
    QFont titleFont = font();
    titleFont.setPointSizeF(pointsBesideSystemFont(11));
    titleFont.setBold(true);
    for (QGroupBox *box : findChildren<QGroupBox *>())
        box->setFont(titleFont);

    const QString noLabel = noText();
    // Only French has icons of its own, other languages share the English ones: "fr" gives
    // ":/text/bold_fr.png", "de" gives ":/text/bold_en.png".
    const QString language = currentLanguage() == QLatin1String("fr") ? QStringLiteral("_fr.png")
                                                                       : QStringLiteral("_en.png");
    for (LevelPage &page : m_pages) {
        // The combo gets eleven entries: value 0 shown as the word for "No", then 1 to 10 shown as
        // pixels. The number passed along with the text is the value, so the wording can change
        // with the language without touching stored sizes.
        page.corner->addItem(noLabel, 0);
        for (int px = 1; px <= 10; ++px)
            page.corner->addItem(tr("%1 px").arg(px), px);
        // The family name serves as text and as value, so it must not be translated.
        for (const QString &family : TextStyle::fontFamilies())
            page.font->addItem(family, family);
        for (int size : TextStyle::standardSizes())
            page.size->addItem(QString::number(size), size);
        // Drawn for the screen's scale, not the bitmaps enlarged.
        page.bold->setIcon(iconAtEveryScale(QStringLiteral(":/text/bold") + language));
        page.underline->setIcon(iconAtEveryScale(QStringLiteral(":/text/underline") + language));
        // The italic icon is the same file for every language, so the suffix chosen above is left
        // out.
        page.italic->setIcon(iconAtEveryScale(QStringLiteral(":/text/italic_en.png")));
        page.gradient->setText(tr("Has gradient"));
    }
}

InspectorDynMenu_design::~InspectorDynMenu_design() = default;

// Creates the widgets of one level, 0 or 1, and stores them in m_pages[index]. Any other index
// would write past the two entries. The combos stay empty and the style buttons without icons
// until the constructor fills both pages in one loop.
QWidget *InspectorDynMenu_design::buildPage(int index)
{
    // Object names count from 1: index 0 gives "comboFont_1", index 1 gives "comboFont_2". The
    // names therefore stay distinct although both pages use the same code.
    const QString n = QString::number(index + 1);
    LevelPage &page = m_pages[index];
    auto *widget = new QWidget;
    auto *layout = new QVBoxLayout(widget);

    page.font = new QComboBox(widget);
    page.font->setObjectName(QStringLiteral("comboFont_") + n);
    page.size = new QComboBox(widget);
    page.size->setObjectName(QStringLiteral("comboSize_") + n);
    auto *fontRow = new QHBoxLayout;
    // The stretch factor lets the family combo take the spare width, while the size combo keeps
    // its own.
    fontRow->addWidget(page.font, 1);
    fontRow->addWidget(page.size);
    layout->addLayout(fontRow);

    page.align = new GroupTextAlignmentButtonWidget(widget);
    page.align->setObjectName(QStringLiteral("group_text_align_") + n);
    page.bold = dynMenuStyleButton(QStringLiteral("bt_bold_") + n, widget);
    page.italic = dynMenuStyleButton(QStringLiteral("bt_italic_") + n, widget);
    page.underline = dynMenuStyleButton(QStringLiteral("bt_underline_") + n, widget);
    page.textColor = new ColorControlPicker(widget);
    page.textColor->setObjectName(QStringLiteral("bt_text_color_") + n);
    auto *styleRow = new QHBoxLayout;
    styleRow->addWidget(page.align);
    styleRow->addWidget(page.bold);
    styleRow->addWidget(page.italic);
    styleRow->addWidget(page.underline);
    styleRow->addWidget(page.textColor);
    styleRow->addStretch();
    layout->addLayout(styleRow);

    auto *background = new QGroupBox(tr("Background"), widget);
    background->setFlat(true);
    auto *backgroundLayout = new QVBoxLayout(background);
    page.gradient = new PickerGradientWidget(background);
    page.gradient->setObjectName(QStringLiteral("gradient_bg_menu_") + n);
    backgroundLayout->addWidget(page.gradient);
    layout->addWidget(background);

    page.overBox = new PickerBoolGroupWidget(widget);
    page.overBox->setObjectName(QStringLiteral("cb_over_style_box_") + n);
    page.overBox->setTitle(tr("Has custom over style"));
    page.overBox->setFlat(true);
    // The tick in the box's title is itself a setting: refresh binds it to the over style's
    // enabled field, apart from the three values inside the box.
    page.overBox->setCheckable(true);
    auto *overLayout = new QFormLayout(page.overBox);
    page.overTextColor = new ColorControlPicker(page.overBox);
    page.overTextColor->setObjectName(QStringLiteral("bt_over_text_color_") + n);
    page.overBgColor = new ColorControlPicker(page.overBox);
    page.overBgColor->setObjectName(QStringLiteral("bt_over_bg_color_") + n);
    page.overUnderlined = new PickerBoolCheckWidget(page.overBox);
    page.overUnderlined->setObjectName(QStringLiteral("cb_over_text_underlined_") + n);
    page.overUnderlined->setText(tr("Underlined"));
    page.overUnderlined->setStyleSheet(followSystemFont(dynMenuLabelStyle));
    overLayout->addRow(dynMenuLabel(tr("Text color"), page.overBox), page.overTextColor);
    overLayout->addRow(dynMenuLabel(tr("Background color"), page.overBox), page.overBgColor);
    overLayout->addRow(page.overUnderlined);
    layout->addWidget(page.overBox);

    auto *border = new QGroupBox(tr("Border"), widget);
    border->setFlat(true);
    auto *borderLayout = new QFormLayout(border);
    page.corner = new PickerComboListIntWidget(border);
    page.corner->setObjectName(QStringLiteral("cb_menu_corner_size_") + n);
    page.borderColor = new ColorControlPicker(border);
    page.borderColor->setObjectName(QStringLiteral("bt_menu_border_color_") + n);
    borderLayout->addRow(dynMenuLabel(tr("Corner"), border), page.corner);
    // The levels differ here. The first page shows corner, separator colour, border; the second
    // shows corner, border, shadow. The separator and shadow widgets exist once each, so they are
    // plain members instead of LevelPage fields, and each is set only by the call for its own
    // page.
    if (index == 0) {
        m_separatorColor = new ColorControlPicker(border);
        m_separatorColor->setObjectName(QStringLiteral("bt_separator_color_1"));
        borderLayout->addRow(dynMenuLabel(tr("Color separator"), border), m_separatorColor);
        borderLayout->addRow(dynMenuLabel(tr("Border"), border), page.borderColor);
    } else {
        borderLayout->addRow(dynMenuLabel(tr("Border"), border), page.borderColor);
        m_shadow = new PickerBoolCheckWidget(border);
        m_shadow->setObjectName(QStringLiteral("cb_sub_menu_has_shadow"));
        m_shadow->setText(tr("Shadow"));
        m_shadow->setStyleSheet(followSystemFont(dynMenuLabelStyle));
        borderLayout->addRow(m_shadow);
    }
    layout->addWidget(border);
    layout->addStretch();
    return widget;
}

void InspectorDynMenu_design::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    // Both arguments must be of the dynamic menu's types. A null pointer fails the cast as well,
    // and in either case the method returns before any binding is made.
    auto *menu = dynamic_cast<TmsrlDataDynMenu *>(workingCopy);
    if (!menu || !dynamic_cast<TmsrlModuleDynMenu *>(module))
        return;
    // These are references into the working copy, and the bindings below receive addresses of its
    // fields. Taking a copy here would make the widgets edit a temporary object.
    DynMenuGraphics &g = menu->menuGraphics();
    WysiwygPropertiesManager *m = manager();
    for (int i = 0; i < 2; ++i) {
        LevelPage &page = m_pages[i];
        DynMenuLevelStyle &level = i == 0 ? g.rootStyle() : g.submenuStyle();
        TextStyle &text = level.textStyle();
        HyperlinkStyle &over = level.overStyle();
        m->bindFontFamilyCombo(page.font, text.familyField());
        m->bindComboInt(page.size, text.sizeField());
        m->bindInt(page.align, text.alignField());
        m->bindCheckButton(page.bold, text.boldField());
        m->bindCheckButton(page.italic, text.italicField());
        m->bindCheckButton(page.underline, text.underlineField());
        m->bindColor(page.textColor, text.colorField());
        // The gradients, corner sizes and border colours are separate fields of the graphics
        // object instead of parts of the level style, so they are picked by index.
        m->bindXmlValue(page.gradient, i == 0 ? &g.gradientBgMainMenu : &g.gradientBgSubMenu);
        m->bindGroupBox(page.overBox, over.enabledField());
        m->bindColor(page.overTextColor, &over.textColor());
        m->bindColor(page.overBgColor, &over.backgroundColor());
        m->bindCheckBox(page.overUnderlined, over.underlineField());
        if (i == 0) {
            m->bindComboInt(page.corner, &g.mainMenuCornerSize);
            m->bindColor(m_separatorColor, &g.colorSeparator);
            m->bindColor(page.borderColor, &g.mainMenuBorderColor);
        } else {
            m->bindComboInt(page.corner, &g.subMenuCornerSize);
            m->bindColor(page.borderColor, &g.subMenuBorderColor);
            m->bindCheckBox(m_shadow, &g.subMenuHasShadow);
        }
    }
    // The flag belongs to the menu as a whole, not to a level, so it is bound once outside the
    // loop.
    m->bindCheckBox(m_vectorization, menu->textVectorField());
}

#include "moc_InspectorDynMenu_design.cpp"
