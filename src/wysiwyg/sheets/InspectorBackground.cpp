/*
 * Builds the form for a component's background and ties its controls to fields of that component's
 * working copy. The constructor makes the controls once, with nothing to edit yet. The inspector
 * then calls refresh for the selected components, and refresh hands the properties manager the
 * controls together with the fields they edit, so no value is stored here. The kind box only turns
 * the stacked page, which is why its entries must keep the order of the pages: colours at 0,
 * picture at 1.
 */
#include "wysiwyg/sheets/InspectorBackground.h"

#include "model/component/TmsrlDataGeneric.h"
#include "widgets/colors/ColorControlPicker.h"
#include "widgets/colors/TransparencySlider.h"
#include "widgets/gradient/PickerGradientWidget.h"
#include "widgets/imagepicker/PickerImageWidget.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/module/TmsrlModuleGeneric.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <array>

namespace {

// The texts of this form, kept in the catalogue under the form's context.
struct BackgroundSheetTexts
{
    // A text is looked up by this context and its source string together: changing either one
    // shows the untranslated source text.
    Q_DECLARE_TR_FUNCTIONS(inspect_backgroundClass)
};

const QString backgroundSheetSmallFont = QStringLiteral("*{font-size:11px;font-weight:normal}");

// Each item shows its number and carries it as its user data.
void fillBackgroundNumbers(QComboBox *box, std::initializer_list<std::array<int, 3>> ranges)
{
    // The upper bound is included when the step lands on it: { 15, 50, 5 } adds 15, 20 and so on
    // up to 50. The step must be above 0, or the loop would not end.
    for (const auto &[from, to, step] : ranges) {
        for (int n = from; n <= to; n += step)
            box->addItem(QString::number(n), n);
    }
}

QComboBox *makeBackgroundCombo(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setStyleSheet(followSystemFont(backgroundSheetSmallFont));
    return box;
}

QLabel *makeBackgroundLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(followSystemFont(backgroundSheetSmallFont));
    return label;
}

} // namespace

InspectorBackground::InspectorBackground(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    setObjectName(QStringLiteral("inspect_backgroundClass"));
    resize(218, 382);
    setAutoFillBackground(false);
    setStyleSheet(QString());
    setWindowTitle(BackgroundSheetTexts::tr("inspect_backgroundClass"));

    // Laid out rather than placed: the texts follow the user's font and
    // take the room they need.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *groupBox = new QGroupBox(BackgroundSheetTexts::tr("Background"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox->setFlat(true);
    layout->addWidget(groupBox);
    auto *groupLayout = new QVBoxLayout(groupBox);
    // Only the bottom margin is dropped; the other three stay as the style gives them.
    QMargins margins = groupLayout->contentsMargins();
    margins.setBottom(0);
    groupLayout->setContentsMargins(margins);
    m_kind = makeBackgroundCombo(groupBox, "cbBackground");
    // Filled before connectSlotsByName runs: the first item moves the box's index from -1 to 0,
    // and the slot would then read m_pages before it is set.
    m_kind->addItem(BackgroundSheetTexts::tr("Couleur(s)"));
    m_kind->addItem(BackgroundSheetTexts::tr("Image"));
    groupLayout->addWidget(m_kind);
    m_pages = new QStackedWidget(groupBox);
    m_pages->setObjectName(QStringLiteral("swBackground"));
    groupLayout->addWidget(m_pages);

    // Made without a parent because QStackedWidget::addWidget takes ownership. Added first, this
    // page gets index 0 and the picture page index 1, matching the entries of m_kind.
    auto *colourPage = new QWidget;
    colourPage->setObjectName(QStringLiteral("wDegradeColor"));
    auto *colourLayout = new QHBoxLayout(colourPage);
    colourLayout->setContentsMargins(0, 0, 0, 0);
    m_gradient = new PickerGradientWidget(colourPage);
    m_gradient->setObjectName(QStringLiteral("gradient_bg_box"));
    m_gradient->setStyleSheet(followSystemFont(backgroundSheetSmallFont));
    colourLayout->addWidget(m_gradient);
    m_pages->addWidget(colourPage);

    auto *imagePage = new QWidget;
    imagePage->setObjectName(QStringLiteral("wImage"));
    m_image = new PickerImageWidget(imagePage);
    m_image->setObjectName(QStringLiteral("bt_image_background"));
    m_image->setFixedSize(58, 58);
    auto *imageLayout = new QHBoxLayout(imagePage);
    imageLayout->setContentsMargins(0, 3, 0, 0);
    imageLayout->addWidget(m_image, 0, Qt::AlignHCenter | Qt::AlignTop);
    m_pages->addWidget(imagePage);

    auto *borderBox = new QGroupBox(BackgroundSheetTexts::tr("Border"), this);
    borderBox->setObjectName(QStringLiteral("groupBox_2"));
    borderBox->setFlat(true);
    layout->addWidget(borderBox);
    auto *borderLayout = new QGridLayout(borderBox);
    auto *numbers = new QGridLayout;
    numbers->addWidget(makeBackgroundLabel(borderBox, "label", BackgroundSheetTexts::tr("Corner")), 0, 0);
    m_corner = makeBackgroundCombo(borderBox, "cb_corner");
    numbers->addWidget(m_corner, 0, 1);
    numbers->addWidget(makeBackgroundLabel(borderBox, "label_2", BackgroundSheetTexts::tr("Border")), 1, 0);
    m_borderSize = makeBackgroundCombo(borderBox, "cb_border_size");
    numbers->addWidget(m_borderSize, 1, 1);
    numbers->addWidget(makeBackgroundLabel(borderBox, "label_3", BackgroundSheetTexts::tr("Blur")), 2, 0);
    m_blur = makeBackgroundCombo(borderBox, "cb_blur");
    numbers->addWidget(m_blur, 2, 1);
    borderLayout->addLayout(numbers, 0, 0, 3, 1);
    // The number boxes' grid spans three rows of the first column. In the second column, this
    // spacer and the one in the last row keep the colour button between them, in the middle row.
    borderLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    m_borderColor = new ColorControlPicker(borderBox);
    m_borderColor->setObjectName(QStringLiteral("bt_color_border"));
    borderLayout->addWidget(m_borderColor, 1, 1);
    borderLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);

    m_shadow = new QCheckBox(BackgroundSheetTexts::tr("Has shadow"), this);
    m_shadow->setObjectName(QStringLiteral("cb_shadow"));
    m_shadow->setStyleSheet(followSystemFont(backgroundSheetSmallFont));
    auto *shadowRow = new QHBoxLayout;
    shadowRow->setContentsMargins(10, 6, 0, 6);
    shadowRow->addWidget(m_shadow);
    layout->addLayout(shadowRow);

    m_opacity = new TransparencySlider(this);
    m_opacity->setObjectName(QStringLiteral("slider_opacity"));
    // Only as wide as the sheet's column: its height is what its texts need
    // in the user's font (a set height would squeeze them).
    m_opacity->setMinimumWidth(191);
    layout->addWidget(m_opacity, 0, Qt::AlignLeft);
    layout->addStretch(1);

    m_opacity->setAttribute(Qt::WA_MacSmallSize);
    // Small values go one by one and larger ones in wider steps: 0 to 10, then 15 to 50 by 5, then
    // 60 to 190 by 10, 33 entries in all. A value in between, such as 12, has no entry.
    fillBackgroundNumbers(m_corner, { { 0, 10, 1 }, { 15, 50, 5 }, { 60, 190, 10 } });
    fillBackgroundNumbers(m_borderSize, { { 0, 10, 1 }, { 15, 45, 5 } });
    fillBackgroundNumbers(m_blur, { { 0, 20, 1 } });
    m_borderColor->setHasAlphaChoice(true);
    // The gradient reaches the data only through its text binding.
    m_gradient->bindValue(nullptr, nullptr, nullptr, {});
    m_pages->setCurrentIndex(0);
    setWidgetFont(groupBox, 11, true);
    setWidgetFont(borderBox, 11, true);
    // Links the kind box to on_cbBackground_currentIndexChanged through its object name. Only
    // children that exist and are named by now are found, so this stays after the controls are
    // made; renaming the box or the slot breaks the link without a compile error.
    QMetaObject::connectSlotsByName(this);
}

// A bare file name: the inspector puts the skin's wysiwyg folder in front of it when it makes the
// sheet's button.
QString InspectorBackground::iconFileName() const
{
    return QStringLiteral("background.png");
}

// The range check also covers -1, which a combo box reports when it has no current entry: the page
// then stays as it is.
void InspectorBackground::on_cbBackground_currentIndexChanged(int index)
{
    // Only the page changes: the kind of background is not stored.
    if (index >= 0 && index < m_pages->count())
        m_pages->setCurrentIndex(index);
}

// The inspector clears the old bindings first, then calls this once per selected component, each
// time after adding its module. A module count of 1 therefore means that no other component has
// joined yet.
void InspectorBackground::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    // Null arguments and other kinds of data or module fail these casts, and the sheet then binds
    // nothing.
    auto *copy = dynamic_cast<TmsrlDataGeneric *>(workingCopy);
    if (!copy || !qobject_cast<TmsrlModuleGeneric *>(module))
        return;
    // A reference, not a copy: the bindings below are made on fields inside the working copy, so
    // they must be dropped before that copy goes away. The inspector does this with clearBindings.
    BackgroundProperties &background = copy->background();
    WysiwygPropertiesManager *m = manager();
    if (m->moduleCount() == 1) {
        // A value without an item must not show the entry of the component
        // shown before: start every number box with no entry.
        for (QComboBox *box : { m_corner, m_borderSize, m_blur }) {
            // Keeps the emptying from being taken for a choice made by the user. The blocker lasts
            // for one turn of the loop, so the box signals again afterwards.
            const QSignalBlocker blocker(box);
            box->setCurrentIndex(-1);
        }
    }
    m->bindCheckBox(m_shadow, background.shadowField());
    m->bindComboInt(m_corner, background.cornerSizeField());
    m->bindComboInt(m_borderSize, background.borderSizeField());
    m->bindColor(m_borderColor, &background.borderColor());
    m->bindComboInt(m_blur, background.borderBlurField());
    m->bindInt(m_opacity, background.opacityField());
    m->bindXmlValue(m_gradient, &background.gradient());
    m->bindXmlValue(m_image, &background.image());
    m->addSingleSelectionWidget(m_image);
    // The kind is worked out from the data: 1 when the picture has a reference, else 0, and the
    // slot turns the page to match. Further components of a multiple selection leave the page
    // alone.
    if (m->moduleCount() == 1)
        m_kind->setCurrentIndex(background.image().hasRef() ? 1 : 0);
}

#include "moc_InspectorBackground.cpp"
