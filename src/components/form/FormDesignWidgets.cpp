/*
 * Creates small ready-styled controls for design sheets, so that they look alike wherever they are
 * used. The functions keep no state: a caller passes the parent, which owns the new widget, and an
 * object name, then places the widget in a layout and connects it itself.
 */
#include "components/form/FormDesignWidgets.h"

#include "core/locale/Translators.h"
#include "model/text/TextStyle.h"
#include "widgets/colors/ColorControlPicker.h"
#include "widgets/styled/ScaledIcon.h"
#include "widgets/styled/WidgetUtils.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QToolButton>

namespace FormDesignWidgets {

namespace {
// Sets the weight as well as the size, so that a label or combo box keeps normal text inside a
// parent with a bold font.
const QString designFieldStyle = QStringLiteral("*{font-size:11px;font-weight:normal;}");
}

QLabel *label(QWidget *parent, const char *context, const char *text, const char *name, bool centred)
{
    // The text is looked up in the caller's translation context, so the pair has to exist there;
    // without a translation the text appears as given.
    auto *label = new QLabel(QCoreApplication::translate(context, text), parent);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(followSystemFont(designFieldStyle));
    label->setAlignment(centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QGroupBox *group(QWidget *parent, const char *context, const char *title, const char *name)
{
    auto *box = new QGroupBox(QCoreApplication::translate(context, title), parent);
    box->setObjectName(QLatin1String(name));
    box->setFlat(true);
    box->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px}")));
    setWidgetFont(box, 11, true);
    return box;
}

ColorControlPicker *colorButton(QWidget *parent, const char *name)
{
    // Starts with an invalid QColor, which means no colour has been set yet.
    auto *button = new ColorControlPicker(parent, QColor(), false, name);
    button->setObjectName(QLatin1String(name));
    // The same size as checkButton gives, so both kinds line up in one row.
    button->setFixedSize(25, 24);
    return button;
}

QString boldIcon()
{
    // French has its own picture and other languages share the English one: "fr" gives
    // ":/text/bold_fr.png", "de" gives ":/text/bold_en.png".
    return QStringLiteral(":/text/bold")
           + (currentLanguage() == QLatin1String("fr") ? QStringLiteral("_fr.png") : QStringLiteral("_en.png"));
}

QToolButton *checkButton(QWidget *parent, const QString &icon, const char *name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(25, 24);
    button->setCheckable(true);
    // Drawn for the screen's scale, not the bitmap enlarged.
    button->setIcon(iconAtEveryScale(icon));
    return button;
}

QComboBox *fontCombo(QWidget *parent, const char *name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    // Long font names must not widen the sheet: the list shows them whole.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Under this policy the width follows from these 12 characters, not from the longest family.
    combo->setMinimumContentsLength(12);
    combo->setStyleSheet(followSystemFont(designFieldStyle));
    for (const QString &family : TextStyle::fontFamilies())
        combo->addItem(family, family);
    return combo;
}

QComboBox *sizeCombo(QWidget *parent, const char *name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setStyleSheet(followSystemFont(designFieldStyle));
    QList<int> sizes;
    // The steps of one from 8 to 28 make 21 entries, and the six larger sizes bring the list to
    // 27, so 36 sits at index 21. The sizes are stored as int data; findData for one outside the
    // list, such as 30, returns -1.
    for (int size = 8; size <= 28; ++size)
        sizes << size;
    sizes << 36 << 48 << 60 << 72 << 84 << 96;
    for (const int size : sizes)
        combo->addItem(QString::number(size), size);
    return combo;
}

} // namespace FormDesignWidgets
