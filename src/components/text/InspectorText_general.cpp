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
#include <QLabel>

namespace {

const bool textGeneralSheetRegistered =
    (WysiwygInspectorSheetFactory::registerSheet<InspectorText_general>(), true);

const char *const textGeneralCompactStyle = "*{font-size:11px;font-weight:normal}";

// The texts of this form, kept in the catalogue under the form's context.
struct TextGeneralTexts
{
    Q_DECLARE_TR_FUNCTIONS(inspect_text_generalClass)
};

template <typename W>
W *textGeneralWidget(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    widget->setStyleSheet(followSystemFont(QLatin1String(textGeneralCompactStyle)));
    return widget;
}

QGroupBox *textGeneralGroup(QWidget *parent, const char *name, const QString &title, const QRect &geometry)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    box->setFlat(true);
    box->setGeometry(geometry);
    return box;
}

QLabel *textGeneralLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *label = textGeneralWidget<QLabel>(parent, name, geometry);
    label->setText(text);
    return label;
}

QCheckBox *textGeneralCheck(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *check = textGeneralWidget<QCheckBox>(parent, name, geometry);
    check->setText(text);
    return check;
}

ColorControlPicker *textGeneralColor(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *picker = new ColorControlPicker(parent, QColor(), false, name);
    picker->setObjectName(QLatin1String(name));
    picker->setGeometry(geometry);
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

    QGroupBox *links = textGeneralGroup(this, "groupBox", TextGeneralTexts::tr("Links apparence"), QRect(0, 0, 201, 121));
    textGeneralLabel(links, "label_4", TextGeneralTexts::tr("Link style"), QRect(10, 20, 181, 21));
    m_linkColor = textGeneralColor(links, "bt_color_link", QRect(10, 40, 25, 24));
    m_linkUnderline = textGeneralCheck(links, "cb_link_underline", TextGeneralTexts::tr("Underlined"), QRect(40, 40, 121, 21));
    textGeneralLabel(links, "label_5", TextGeneralTexts::tr("Link style over"), QRect(10, 70, 181, 21));
    m_linkOverColor = textGeneralColor(links, "bt_color_link_over", QRect(10, 90, 25, 24));
    m_linkOverUnderline = textGeneralCheck(links, "cb_link_underline_over", TextGeneralTexts::tr("Underlined"), QRect(40, 90, 121, 21));

    QGroupBox *margin = textGeneralGroup(this, "groupBox_2", TextGeneralTexts::tr("Inner margin"), QRect(0, 130, 201, 51));
    m_margin = textGeneralWidget<QComboBox>(margin, "cb_inner_margin", QRect(10, 22, 104, 22));

    QGroupBox *scrollbar = textGeneralGroup(this, "groupBox_3", TextGeneralTexts::tr("Scrollbar"), QRect(0, 187, 201, 51));
    m_hideScrollbar = textGeneralCheck(scrollbar, "cb_hide_scrollbar_auto", TextGeneralTexts::tr("Hide automatically"), QRect(10, 24, 181, 21));

    m_scrolling = textGeneralGroup(this, "gb_text_scrolling", TextGeneralTexts::tr("Text scrolling"), QRect(0, 251, 201, 121));
    m_scrolling->setCheckable(true);
    textGeneralLabel(m_scrolling, "label_2", TextGeneralTexts::tr("Speed"), QRect(10, 20, 181, 21));
    m_speed = textGeneralWidget<QComboBox>(m_scrolling, "cb_text_scrolling_speed", QRect(10, 40, 104, 22));
    textGeneralLabel(m_scrolling, "label_3", TextGeneralTexts::tr("Orientation"), QRect(10, 65, 181, 21));
    m_orientation = textGeneralWidget<QComboBox>(m_scrolling, "cb_text_scrolling_orientation", QRect(10, 85, 104, 22));

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setGeometry(5, 380, 196, 16);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    m_optimize = textGeneralCheck(this, "cb_optimize_text_layout", TextGeneralTexts::tr("Optimize text layout"), QRect(5, 395, 181, 21));
    textGeneralLabel(this, "label", TextGeneralTexts::tr("(text won't be selectable)"), QRect(25, 410, 176, 18));
    m_vectorization = textGeneralCheck(this, "cb_text_vectorization", TextGeneralTexts::tr("Active text vectorization"), QRect(5, 435, 196, 41));

    for (int m = 0; m <= 10; ++m)
        m_margin->addItem(QString::number(m), m);
    for (int m = 15; m <= 50; m += 5)
        m_margin->addItem(QString::number(m), m);
    for (int s = 5; s <= 95; s += 5)
        m_speed->addItem(tr("%1 px/s").arg(s), s);
    m_orientation->addItem(tr("Vertical"), 0);
    m_orientation->addItem(tr("Horizontal"), 1);

    QFont title = m_scrolling->font();
    title.setBold(true);
    m_scrolling->setFont(title);
    for (QGroupBox *box : findChildren<QGroupBox *>())
        setWidgetFont(box, 11, true);
}

void InspectorText_general::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    auto *data = dynamic_cast<TmsrlDataText *>(workingCopy);
    if (!qobject_cast<TmsrlModuleText *>(module) || !data)
        return;
    WysiwygPropertiesManager *bindings = manager();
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
    bindings->bindCheckBox(m_optimize, &data->optimizedTextAdjustmentField());
    bindings->bindCheckBox(m_vectorization, data->textVectorField());
}
