/*
 * Builds the general sheet of a text component and ties its controls to fields of the component's
 * working copy. The constructor creates the controls once, lays them out and fills the combos,
 * without reference to a component. refresh() then hands the properties manager each control
 * together with the address of its field. The combos have to be filled before that, so that a
 * bound value can find its item.
 */
#include "components/text/InspectorText_general.h"

#include "components/text/TmsrlDataText.h"
#include "components/text/TmsrlModuleText.h"
#include "widgets/colors/ColorControlPicker.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The call is made for its side effect while static objects are initialised; the comma expression
// only supplies a value for the constant.
const bool textGeneralSheetRegistered =
    (WysiwygInspectorSheetFactory::registerSheet<InspectorText_general>(), true);

const char *const textGeneralCompactStyle = "*{font-size:11px;font-weight:normal}";

// The texts of this form, kept in the catalogue under the form's context.
struct TextGeneralTexts
{
    // Supplies a static tr() whose context is inspect_text_generalClass. The sheet's own tr(),
    // used for the combo entries, looks under the class name instead, so moving a text from one to
    // the other changes where its translation is sought.
    Q_DECLARE_TR_FUNCTIONS(inspect_text_generalClass)
};

// The parent owns the new widget. W needs a constructor that takes only a parent, so any text is
// set afterwards by the wrappers below.
template <typename W>
W *textGeneralWidget(QWidget *parent, const char *name)
{
    auto *widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setStyleSheet(followSystemFont(QLatin1String(textGeneralCompactStyle)));
    return widget;
}

QGroupBox *textGeneralGroup(QWidget *parent, const char *name, const QString &title)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    box->setFlat(true);
    return box;
}

QLabel *textGeneralLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = textGeneralWidget<QLabel>(parent, name);
    label->setText(text);
    return label;
}

QCheckBox *textGeneralCheck(QWidget *parent, const char *name, const QString &text)
{
    auto *check = textGeneralWidget<QCheckBox>(parent, name);
    check->setText(text);
    return check;
}

ColorControlPicker *textGeneralColor(QWidget *parent, const char *name)
{
    auto *picker = new ColorControlPicker(parent, QColor(), false, name);
    picker->setObjectName(QLatin1String(name));
    picker->setFixedSize(25, 24);
    picker->setHasAlphaChoice(false);
    return picker;
}

} // namespace

InspectorText_general::InspectorText_general(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    setObjectName(QStringLiteral("inspect_text_generalClass"));
    setWindowTitle(TextGeneralTexts::tr("inspect_text_generalClass"));
    resize(211, 489);

    // Laid out rather than placed: the texts follow the user's font and
    // take the room they need.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // Creates the group's one layout. Qt refuses a second layout on the same widget, so call this
    // once per group and keep the result if more rows follow.
    auto groupLayout = [](QGroupBox *group) {
        auto *inside = new QVBoxLayout(group);
        inside->setContentsMargins(10, 8, 6, 6);
        inside->setSpacing(3);
        return inside;
    };
    // A colour button beside its check box.
    auto linkRow = [](QVBoxLayout *inside, ColorControlPicker *colour, QCheckBox *underline) {
        // The row starts without a parent; addLayout() gives it to the group's layout. The stretch
        // of 1 hands spare width to the check box, while the picker keeps its fixed size.
        auto *row = new QHBoxLayout;
        row->addWidget(colour);
        row->addWidget(underline, 1);
        inside->addLayout(row);
    };

    QGroupBox *links = textGeneralGroup(this, "groupBox", TextGeneralTexts::tr("Links apparence"));
    QVBoxLayout *inside = groupLayout(links);
    inside->addWidget(textGeneralLabel(links, "label_4", TextGeneralTexts::tr("Link style")));
    m_linkColor = textGeneralColor(links, "bt_color_link");
    m_linkUnderline = textGeneralCheck(links, "cb_link_underline", TextGeneralTexts::tr("Underlined"));
    linkRow(inside, m_linkColor, m_linkUnderline);
    inside->addWidget(textGeneralLabel(links, "label_5", TextGeneralTexts::tr("Link style over")));
    m_linkOverColor = textGeneralColor(links, "bt_color_link_over");
    m_linkOverUnderline = textGeneralCheck(links, "cb_link_underline_over", TextGeneralTexts::tr("Underlined"));
    linkRow(inside, m_linkOverColor, m_linkOverUnderline);
    layout->addWidget(links);

    QGroupBox *margin = textGeneralGroup(this, "groupBox_2", TextGeneralTexts::tr("Inner margin"));
    m_margin = textGeneralWidget<QComboBox>(margin, "cb_inner_margin");
    // The alignment keeps the combo at its natural width; without it the layout would stretch it
    // across the group.
    groupLayout(margin)->addWidget(m_margin, 0, Qt::AlignLeft);
    layout->addWidget(margin);

    QGroupBox *scrollbar = textGeneralGroup(this, "groupBox_3", TextGeneralTexts::tr("Scrollbar"));
    m_hideScrollbar = textGeneralCheck(scrollbar, "cb_hide_scrollbar_auto", TextGeneralTexts::tr("Hide automatically"));
    groupLayout(scrollbar)->addWidget(m_hideScrollbar);
    layout->addWidget(scrollbar);

    m_scrolling = textGeneralGroup(this, "gb_text_scrolling", TextGeneralTexts::tr("Text scrolling"));
    // A checkable group disables its children while unchecked, so speed and orientation can be
    // edited only when scrolling is on. refresh() binds this check mark to the marquee field.
    m_scrolling->setCheckable(true);
    inside = groupLayout(m_scrolling);
    inside->addWidget(textGeneralLabel(m_scrolling, "label_2", TextGeneralTexts::tr("Speed")));
    m_speed = textGeneralWidget<QComboBox>(m_scrolling, "cb_text_scrolling_speed");
    inside->addWidget(m_speed, 0, Qt::AlignLeft);
    inside->addWidget(textGeneralLabel(m_scrolling, "label_3", TextGeneralTexts::tr("Orientation")));
    m_orientation = textGeneralWidget<QComboBox>(m_scrolling, "cb_text_scrolling_orientation");
    inside->addWidget(m_orientation, 0, Qt::AlignLeft);
    layout->addWidget(m_scrolling);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    m_optimize = textGeneralCheck(this, "cb_optimize_text_layout", TextGeneralTexts::tr("Optimize text layout"));
    layout->addWidget(m_optimize);
    QLabel *unselectable = textGeneralLabel(this, "label", TextGeneralTexts::tr("(text won't be selectable)"));
    unselectable->setWordWrap(true);
    unselectable->setContentsMargins(20, 0, 0, 0);
    layout->addWidget(unselectable);
    m_vectorization = textGeneralCheck(this, "cb_text_vectorization", TextGeneralTexts::tr("Active text vectorization"));
    layout->addWidget(m_vectorization);
    // Takes up spare height at the bottom, so the groups stay packed at the top when the sheet is
    // taller than its contents.
    layout->addStretch(1);

    // Margins run in steps of 1 up to 10, then in steps of 5 from 15 to 50. Each item also carries
    // its number as data; a margin such as 12 has no entry.
    for (int m = 0; m <= 10; ++m)
        m_margin->addItem(QString::number(m), m);
    for (int m = 15; m <= 50; m += 5)
        m_margin->addItem(QString::number(m), m);
    // The label is translated and holds the unit, so the plain number travels as item data: 5, 10
    // and so on up to 95.
    for (int s = 5; s <= 95; s += 5)
        m_speed->addItem(tr("%1 px/s").arg(s), s);
    // The data, 0 for vertical and 1 for horizontal, belongs to the orientation field bound in
    // refresh(); the order of the items may change, these numbers may not.
    m_orientation->addItem(tr("Vertical"), 0);
    m_orientation->addItem(tr("Horizontal"), 1);

    QFont title = m_scrolling->font();
    title.setBold(true);
    m_scrolling->setFont(title);
    // Runs last because findChildren() only reaches groups that already exist.
    for (QGroupBox *box : findChildren<QGroupBox *>())
        setWidgetFont(box, 11, true);
}

// Binds nothing unless both the module and the data are of the text kind. Null arguments fail the
// casts too and return the same way.
void InspectorText_general::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    auto *data = dynamic_cast<TmsrlDataText *>(workingCopy);
    if (!qobject_cast<TmsrlModuleText *>(module) || !data)
        return;
    WysiwygPropertiesManager *bindings = manager();
    // Must stay a reference: the bindings receive addresses of its fields, and those of a local
    // copy would dangle once this method returns. The working copy likewise has to outlive the
    // bindings.
    TextAreaStyle &style = data->areaStyle();
    bindings->bindComboInt(m_margin, &style.textMargin);
    bindings->bindColor(m_linkColor, &style.normalLinkColor);
    bindings->bindCheckBox(m_linkUnderline, &style.normalLinkUnderlined);
    bindings->bindColor(m_linkOverColor, &style.overLinkColor);
    bindings->bindCheckBox(m_linkOverUnderline, &style.overLinkUnderlined);
    bindings->bindGroupBox(m_scrolling, &style.marquee);
    bindings->bindComboInt(m_speed, &style.marqueeSpeed);
    bindings->bindComboInt(m_orientation, &style.orientation);
    bindings->bindCheckBox(m_hideScrollbar, &style.hideScrollbarAutomatically);
    // This accessor yields the field itself, so its address is taken here, whereas
    // textVectorField() already returns a pointer.
    bindings->bindCheckBox(m_optimize, &data->optimizedTextAdjustmentField());
    bindings->bindCheckBox(m_vectorization, data->textVectorField());
}

#include "moc_InspectorText_general.cpp"
