/*
 * Builds the property form of an image and ties it to the working copy of the selected component.
 * The constructor creates the widgets and connections once; refresh then binds them to the fields
 * of the copy it is given and fills in the tooltip itself. The slots reach that copy through
 * current() and do nothing while it is null. A new normal picture runs refreshGifCheckbox, which
 * calls refreshWidgetWithAnimatedGif, which calls onEffectChanged, so each step leaves the
 * controls after it up to date.
 */
#include "components/image/InspectorImage_general.h"

#include "components/image/TmsrlDataImage.h"
#include "components/image/TmsrlLanguageDataImage.h"
#include "components/image/TmsrlModuleImage.h"
#include "widgets/colors/ColorControlPicker.h"
#include "widgets/colors/TransparencySlider.h"
#include "widgets/imagepicker/PickerImageWidget.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/sheets/InspectorHyperlink.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "wysiwyg/sheets/WysiwygInspectorGeometry.h"
#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"
#include "widgets/styled/WidgetUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The same text as the translation context below, used here as the form's object name.
const char *const imageFormContext = "inspect_image_generalClass";

// The texts of this form, kept in the catalogue under the form's context.
struct ImageFormTexts
{
    Q_DECLARE_TR_FUNCTIONS(inspect_image_generalClass)
};

QLabel *imageFormLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;}")));
    return label;
}

QComboBox *imageNumberCombo(QWidget *parent, const char *name, const QList<int> &values)
{
    // Each number is stored as the item's data as well as its text, because row and value drift
    // apart: in cb_border_size, row 11 holds 15.
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    for (int value : values)
        combo->addItem(QString::number(value), value);
    return combo;
}

// Both ends are included when the step lands on them: 15, 50, 5 gives 15, 20 and so on up to 50.
// The step must be positive, or the loop would not end.
QList<int> imageRange(int from, int to, int step)
{
    QList<int> values;
    for (int v = from; v <= to; v += step)
        values.append(v);
    return values;
}

// Registered with the inspector's sheets when the program starts.
const bool imageSheetRegistered = [] {
    WysiwygInspectorSheetFactory::registerSheet<InspectorImage_general>();
    return true;
}();

} // namespace

InspectorImage_general::InspectorImage_general(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_form = new QWidget(this);
    m_form->setObjectName(QLatin1String(imageFormContext));
    outer->addWidget(m_form);
    auto *layout = new QVBoxLayout(m_form);

    auto *pictures = new QGridLayout;
    pictures->addWidget(imageFormLabel(m_form, "label_4", ImageFormTexts::tr("Normal")), 0, 0);
    pictures->addWidget(imageFormLabel(m_form, "label_6", ImageFormTexts::tr("Over")), 0, 1);
    bt_image_0 = new PickerImageWidget(m_form);
    bt_image_0->setObjectName(QStringLiteral("bt_image_0"));
    bt_image_0->setFixedSize(60, 60);
    bt_image_1 = new PickerImageWidget(m_form);
    bt_image_1->setObjectName(QStringLiteral("bt_image_1"));
    bt_image_1->setFixedSize(60, 60);
    pictures->addWidget(bt_image_0, 1, 0);
    pictures->addWidget(bt_image_1, 1, 1);
    layout->addLayout(pictures);

    layout->addWidget(imageFormLabel(m_form, "label_5", ImageFormTexts::tr("Tooltip")));
    edit_tooltip = new QLineEdit(m_form);
    edit_tooltip->setObjectName(QStringLiteral("edit_tooltip"));
    layout->addWidget(edit_tooltip);

    groupBox = new QGroupBox(ImageFormTexts::tr("Border"), m_form);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox->setFlat(true);
    groupBox->setMaximumHeight(111);
    groupBox->setStyleSheet(followSystemFont(QStringLiteral(".QGroupBox{font-size:11px;font-weight:bold;}")));
    QFont bold = groupBox->font();
    bold.setBold(true);
    groupBox->setFont(bold);
    auto *border = new QGridLayout(groupBox);
    // The steps widen as the radius grows: 11 entries from 0 to 10, 8 from 15 to 50 and 14 from 60
    // to 190, 33 in all.
    QList<int> corners = imageRange(0, 10, 1) + imageRange(15, 50, 5) + imageRange(60, 190, 10);
    cb_corner = imageNumberCombo(groupBox, "cb_corner", corners);
    cb_border_size = imageNumberCombo(groupBox, "cb_border_size", imageRange(0, 10, 1) + imageRange(15, 45, 5));
    cb_blur = imageNumberCombo(groupBox, "cb_blur", imageRange(0, 20, 1));
    border->addWidget(imageFormLabel(groupBox, "label", ImageFormTexts::tr("Corner")), 0, 0);
    border->addWidget(cb_corner, 0, 1);
    border->addWidget(imageFormLabel(groupBox, "label_2", ImageFormTexts::tr("Border")), 1, 0);
    border->addWidget(cb_border_size, 1, 1);
    border->addWidget(imageFormLabel(groupBox, "label_3", ImageFormTexts::tr("Blur")), 2, 0);
    border->addWidget(cb_blur, 2, 1);
    bt_color_border = new ColorControlPicker(groupBox, QColor(), true);
    bt_color_border->setObjectName(QStringLiteral("bt_color_border"));
    bt_color_border->setText(QString());
    border->addWidget(bt_color_border, 0, 2, 3, 1);
    layout->addWidget(groupBox);

    auto *effectRow = new QHBoxLayout;
    effectRow->addWidget(imageFormLabel(m_form, "label_7", ImageFormTexts::tr("Effect")));
    cb_effect = new QComboBox(m_form);
    cb_effect->setObjectName(QStringLiteral("cb_effect"));
    // The item data, not the translated text, carries the effect's number. These three texts are
    // looked up under this class's own context, unlike the rest of the form.
    cb_effect->addItem(tr("None"), 0);
    cb_effect->addItem(tr("Has shadow"), 1);
    cb_effect->addItem(tr("Reflect"), 2);
    effectRow->addWidget(cb_effect, 1);
    layout->addLayout(effectRow);

    slider_opacity = new TransparencySlider(m_form);
    slider_opacity->setObjectName(QStringLiteral("slider_opacity"));
    layout->addWidget(slider_opacity);

    cb_animated_gif = new QCheckBox(ImageFormTexts::tr("Enable gif animation"), m_form);
    cb_animated_gif->setObjectName(QStringLiteral("cb_animated_gif"));
    layout->addWidget(cb_animated_gif);
    layout->addStretch(1);

    connect(bt_image_0, &PickerImageWidget::valueChanged, this, &InspectorImage_general::refreshGifCheckbox,
            Qt::DirectConnection);
    // Queued because the slot reads has_animated_gif from the working copy, not from the check
    // box: it runs only after the click's direct handlers have finished.
    connect(cb_animated_gif, &QCheckBox::clicked, this, &InspectorImage_general::refreshWidgetWithAnimatedGif,
            Qt::QueuedConnection);
    connect(edit_tooltip, &QLineEdit::textChanged, this, &InspectorImage_general::onTooltipChanged,
            Qt::DirectConnection);
    // Queued for the same reason: onEffectChanged ignores the index it receives and reads
    // type_effect from the working copy.
    connect(cb_effect, &QComboBox::activated, this, &InspectorImage_general::onEffectChanged,
            Qt::QueuedConnection);
}

InspectorImage_general::~InspectorImage_general() = default;

QString InspectorImage_general::iconFileName() const
{
    return QStringLiteral("general_image.png");
}

TmsrlDataImage *InspectorImage_general::current() const
{
    // The QPointer turns null when the module is destroyed, so a queued slot that arrives late
    // finds no copy and returns.
    return m_currentModule ? dynamic_cast<TmsrlDataImage *>(m_currentModule->workingCopy()) : nullptr;
}

int InspectorImage_general::selectionCount() const
{
    // Asked at each image a selection binds: counted, not listed.
    if (WysiwygInspector *window = inspector())
        return window->selectedModuleCount();
    // Without an inspector window the count comes from the manager.
    return int(manager()->moduleCount());
}

void InspectorImage_general::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    // Cleared first, so that after an early return the slots find no copy instead of changing the
    // previously shown image.
    m_currentModule = nullptr;
    auto *copy = dynamic_cast<TmsrlDataImage *>(workingCopy);
    if (!copy || !qobject_cast<TmsrlModuleImage *>(module))
        return;
    // Every link type, and "No link".
    allowLinkTypes(239);

    // Set only once both the copy and the module have proved to be of the image kind; the
    // static_cast below relies on that check.
    m_currentModule = module;
    m_langCode = static_cast<TmsrlModuleImage *>(module)->getCurrentLangCode();
    TmsrlLanguageDataImage *texts = copy->languageData(m_langCode);

    WysiwygPropertiesManager *binder = manager();
    BackgroundProperties &background = copy->background();
    // The bindings take the addresses of fields inside this working copy, so they have to be made
    // anew for each copy that refresh receives.
    binder->bindCheckBox(cb_animated_gif, &copy->has_animated_gif);
    binder->bindComboInt(cb_effect, &copy->type_effect);
    binder->bindComboInt(cb_corner, background.cornerSizeField());
    binder->bindComboInt(cb_border_size, background.borderSizeField());
    binder->bindColor(bt_color_border, &background.borderColor());
    binder->bindComboInt(cb_blur, background.borderBlurField());
    binder->bindInt(slider_opacity, &copy->roll_over.opacity);

    bt_image_0->forbidRemoval();
    binder->bindXmlValue(bt_image_0, &copy->roll_over.img);
    binder->bindXmlValue(bt_image_1, &copy->roll_over.img_over);
    binder->addSingleSelectionWidget(bt_image_0);
    binder->addSingleSelectionWidget(bt_image_1);

    {
        // Without the blocker, setText would emit textChanged, and onTooltipChanged would write
        // the text back and report a change although the user had typed nothing.
        const QSignalBlocker blocker(edit_tooltip);
        edit_tooltip->setText(texts ? texts->toolip : QString());
    }
    binder->addSingleSelectionWidget(edit_tooltip);

    onEffectChanged(0);
    // Filling the form need not fire the slots, so the dependent states are worked out here, once
    // everything is bound.
    refreshGifCheckbox();
}

void InspectorImage_general::onTooltipChanged(const QString &text)
{
    TmsrlDataImage *copy = current();
    if (!copy)
        return;
    // The text goes to the language noted at the last refresh; a change of language needs another
    // refresh before typing.
    if (TmsrlLanguageDataImage *texts = copy->languageData(m_langCode))
        texts->toolip = text;
    // The tooltip is not bound through the manager like the other fields, so its change is
    // reported by hand.
    manager()->notifyPropertyChanged();
}

void InspectorImage_general::onEffectChanged(int)
{
    const TmsrlDataImage *copy = current();
    if (!copy)
        return;
    // One image with a shadow disables the blur box; one without an effect enables it. With two or
    // more selected it stays enabled whatever their effects, since this copy speaks for only one
    // of them.
    cb_blur->setEnabled(!(selectionCount() == 1 && copy->type_effect != TmsrlDataImage::NoEffect));
}

void InspectorImage_general::refreshGifCheckbox()
{
    const TmsrlDataImage *copy = current();
    if (!copy)
        return;
    // Shown only for a single GIF. Hiding the box leaves has_animated_gif as it was, which is why
    // the test below asks isGif() again.
    cb_animated_gif->setVisible(selectionCount() == 1 && copy->isGif());
    refreshWidgetWithAnimatedGif();
}

void InspectorImage_general::refreshWidgetWithAnimatedGif()
{
    const TmsrlDataImage *copy = current();
    if (!copy)
        return;
    // False only for one selected GIF with its animation on. A PNG that still carries the flag, or
    // a selection of three images, gives true.
    const bool enabled = !(selectionCount() == 1 && copy->isGif() && copy->has_animated_gif);
    for (QWidget *w : { static_cast<QWidget *>(bt_image_1), static_cast<QWidget *>(cb_corner),
                        static_cast<QWidget *>(cb_border_size), static_cast<QWidget *>(bt_color_border),
                        static_cast<QWidget *>(slider_opacity), static_cast<QWidget *>(cb_effect) })
        w->setEnabled(enabled);
    onEffectChanged(0);
    // Called with true as well as false, so that rotation hidden for an animated GIF comes back
    // for the next ordinary image.
    showRotationControls(enabled);
}

void InspectorImage_general::allowLinkTypes(int types)
{
    WysiwygInspector *window = inspector();
    // The cast of a null sheet gives null, so a missing window or a missing sheet is passed over.
    if (auto *links = qobject_cast<InspectorHyperlink *>(window ? window->sheet(QStringLiteral("InspectorHyperlink")) : nullptr))
        links->setAllowedLinkTypes(types);
}

void InspectorImage_general::showRotationControls(bool visible)
{
    WysiwygInspector *window = inspector();
    if (auto *geometry
        = qobject_cast<WysiwygInspectorGeometry *>(window ? window->sheet(QStringLiteral("InspectorGeometry")) : nullptr))
        geometry->setRotationVisible(visible);
}

#include "moc_InspectorImage_general.cpp"
