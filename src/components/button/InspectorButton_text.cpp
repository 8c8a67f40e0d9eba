/*
 * Edits the font, alignment, margin and texts of the selected buttons and search boxes. Each
 * refresh() adds one component to m_edited, and showCommonValues() then shows what the listed
 * components share. A change of font, alignment or vectorization goes through changeAll() to the
 * whole list, while the margin is bound through the manager, and label and tooltip are written
 * only to the component refreshed last. bindingsCleared() drops the stored pointers.
 */
#include "components/button/InspectorButton_text.h"

#include "components/button/ButtonSheetTarget.h"
#include "components/buttonstyle/ButtonProperties.h"
#include "core/locale/Translators.h"
#include "model/component/TmsrlDataGeneric.h"
#include "model/text/TextStyle.h"
#include "widgets/pickers/GroupTextAlignmentButtonWidget.h"
#include "widgets/styled/ScaledIcon.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/module/TmsrlModuleGeneric.h"
#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const bool textButtonSheetRegistered =
    (WysiwygInspectorSheetFactory::registerSheet<InspectorButton_text>(), true);

// The texts of this form, kept in the catalogue under the form's context.
struct ButtonTextTexts
{
    Q_DECLARE_TR_FUNCTIONS(inspect_button_textClass)
};

// Names the widget and returns it with its type unchanged, so that it can be created inside an
// assignment or an addWidget() call.
template <typename Widget>
Widget *textNamed(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

// Builds the form, fills the lists and connects the controls. The handlers work on m_edited and
// the current component, both of which refresh() supplies later.
InspectorButton_text::InspectorButton_text(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    Q_UNUSED(textButtonSheetRegistered);
    setObjectName(QStringLiteral("inspect_button_textClass"));
    setWindowTitle(tr("Text"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto *fontGroup = textNamed(new QGroupBox(ButtonTextTexts::tr("Font & layout"), this), "groupBox");
    fontGroup->setFlat(true);
    auto *grid = new QGridLayout(fontGroup);
    m_font = textNamed(new QFontComboBox(fontGroup), "comboFont");
    m_size = textNamed(new QComboBox(fontGroup), "comboSize");
    m_size->setMaximumSize(55, 25);
    m_bold = textNamed(new QToolButton(fontGroup), "bt_bold");
    // Checkable, so that clicked carries the new state of the button to the handlers below.
    m_bold->setCheckable(true);
    m_italic = textNamed(new QToolButton(fontGroup), "bt_italic");
    m_italic->setCheckable(true);
    m_align = textNamed(new GroupTextAlignmentButtonWidget(fontGroup), "group_text_align");
    auto *marginLabel = textNamed(new QLabel(ButtonTextTexts::tr("Inner margin"), fontGroup), "label_6");
    m_margin = textNamed(new QComboBox(fontGroup), "cb_text_margin");
    grid->addWidget(m_font, 0, 0, 1, 3);
    grid->addWidget(m_size, 0, 3);
    auto *styleRow = new QHBoxLayout;
    styleRow->addWidget(m_bold);
    styleRow->addWidget(m_italic);
    styleRow->addWidget(m_align);
    styleRow->addStretch();
    grid->addLayout(styleRow, 1, 0, 1, 4);
    grid->addWidget(marginLabel, 2, 0);
    grid->addWidget(m_margin, 2, 1);
    layout->addWidget(fontGroup);

    auto *textGroup = textNamed(new QGroupBox(ButtonTextTexts::tr("Button text"), this), "groupBox_2");
    textGroup->setFlat(true);
    auto *texts = new QGridLayout(textGroup);
    texts->addWidget(textNamed(new QLabel(ButtonTextTexts::tr("Button label"), textGroup), "label"), 0, 0);
    m_label = textNamed(new QLineEdit(textGroup), "edit_button_label");
    texts->addWidget(m_label, 0, 1);
    texts->addWidget(textNamed(new QLabel(ButtonTextTexts::tr("Tooltip"), textGroup), "label_5"), 1, 0);
    m_tooltip = textNamed(new QLineEdit(textGroup), "edit_tooltip");
    texts->addWidget(m_tooltip, 1, 1);
    layout->addWidget(textGroup);

    auto *line = textNamed(new QFrame(this), "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    m_vector = textNamed(new QCheckBox(ButtonTextTexts::tr("Active text vectorization"), this), "cb_text_vectorization");
    layout->addWidget(m_vector);
    layout->addStretch();

    // Every family, then every family with each of its styles.
    for (const QString &family : TextStyle::fontFamilies())
        m_font->addItem(family, family);
    // 8 to 28 pixels, then the large sizes.
    QList<int> sizes;
    // Twenty-one sizes one pixel apart; with the six large ones the list has 27 entries.
    for (int size = 8; size <= 28; ++size)
        sizes << size;
    sizes << 36 << 48 << 60 << 72 << 84 << 96;
    for (int size : std::as_const(sizes))
        m_size->addItem(QString::number(size), size);
    // The bold icon depends on the language: French has its own picture, and any other language
    // gets the English one. Italic uses a single picture.
    const QString boldLanguage = currentLanguage() == QLatin1String("fr") ? QStringLiteral("_fr.png")
                                                                          : QStringLiteral("_en.png");
    m_bold->setIcon(iconAtEveryScale(QStringLiteral(":/text/bold") + boldLanguage));
    m_italic->setIcon(iconAtEveryScale(QStringLiteral(":/text/italic_en.png")));
    // Eleven margins, 0% to 50%. The number stored as item data is what the margin's binding in
    // refresh() works with.
    for (int v = 0; v <= 50; v += 5)
        m_margin->addItem(QStringLiteral("%1%").arg(v), v);
    // activated follows a user's choice only, so showing another component's font does not write
    // it back. An entry without a style is passed over.
    connect(m_font, &QComboBox::activated, this, [this](int index) {
        const QString family = m_font->itemData(index).toString();
        changeAll([&](const Edited &e) { if (e.style) e.style->setFamily(family); });
    });
    connect(m_size, &QComboBox::activated, this, [this](int index) {
        const int size = m_size->itemData(index).toInt();
        changeAll([&](const Edited &e) { if (e.style) e.style->setSize(size); });
    });
    connect(m_align, &GroupTextAlignmentButtonWidget::valueChanged, this, [this](int align) {
        changeAll([&](const Edited &e) { if (e.style) e.style->setAlign(align); });
    });
    // clicked, unlike toggled, is not sent when code calls setChecked(), so showing a style does
    // not change it.
    connect(m_bold, &QToolButton::clicked, this, [this](bool on) {
        changeAll([&](const Edited &e) { if (e.style) e.style->setBold(on); });
    });
    connect(m_italic, &QToolButton::clicked, this, [this](bool on) {
        changeAll([&](const Edited &e) { if (e.style) e.style->setItalic(on); });
    });
    // A click on the half-ticked box of a mixed selection ticks it, so every listed component gets
    // true. Turning the third state off then leaves later clicks with ticked and unticked only.
    // The data is used without a test because refresh() lists only entries that have it.
    connect(m_vector, &QCheckBox::clicked, this, [this](bool on) {
        m_vector->setTristate(false);
        changeAll([&](const Edited &e) { e.data->setTextVector(on); });
    });
    // textChanged also fires when code sets the text, so refresh() has to block it while it fills
    // the fields.
    connect(m_label, &QLineEdit::textChanged, this, &InspectorButton_text::onLabelChanged);
    connect(m_tooltip, &QLineEdit::textChanged, this, &InspectorButton_text::onTooltipChanged);
    const QList<QGroupBox *> groups = findChildren<QGroupBox *>();
    for (QGroupBox *group : groups)
        setWidgetFont(group, 11, true);
}

// Runs once for each component of a pass and gathers them in m_edited, so the common values are
// worked out anew as the list grows.
void InspectorButton_text::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    WysiwygPropertiesManager *m = manager();
    // The first module of a refresh pass starts a new list of edited components.
    if (m->moduleCount() <= 1)
        m_edited.clear();
    // Cleared first, so that a component which is no target leaves label and tooltip without
    // anything to write to.
    m_currentData = nullptr;
    m_currentModule = nullptr;
    const ButtonSheetTarget target = ButtonSheetTarget::of(workingCopy, module);
    if (target.style) {
        m_currentData = workingCopy;
        m_currentModule = module;
        // If the module is of another class, the language of the previous refresh stays in use.
        if (auto *generic = dynamic_cast<TmsrlModuleGeneric *>(module))
            m_editedLanguage = generic->getCurrentLangCode();
        m->addSingleSelectionWidget(m_label);
        m->addSingleSelectionWidget(m_tooltip);
        {
            // Without the blocker, filling the field would call onLabelChanged(), which would
            // store the text again and report a change nobody made.
            const QSignalBlocker blockLabel(m_label);
            m_label->setText(target.label(m_editedLanguage));
        }
        {
            const QSignalBlocker blockTooltip(m_tooltip);
            m_tooltip->setText(target.tooltip(m_editedLanguage));
        }
        m->bindComboInt(m_margin, &target.style->textMargin());
    }
    // A component that is neither button nor search box is listed too, with a null style: it takes
    // part in the vectorization box but not in the font controls.
    if (auto *generic = dynamic_cast<TmsrlDataGeneric *>(workingCopy))
        m_edited.append({module, generic, target.style ? &target.style->textStyle() : nullptr});
    m_vector->show();
    showCommonValues();
}

// Compares the listed components and shows a value where they agree, and an empty or undecided
// control where they differ. With sizes 12, 12 and 14, the first is the reference, the third sets
// sizeMixed, and the size list shows no entry.
void InspectorButton_text::showCommonValues()
{
    bool first = true;
    bool vectorMixed = false;
    bool vector = false;
    const TextStyle *style = nullptr;
    bool familyMixed = false, sizeMixed = false, alignMixed = false, boldMixed = false, italicMixed = false;
    for (const Edited &edited : std::as_const(m_edited)) {
        if (!edited.module)
            continue;
        // Vectorization belongs to the component's data, so it is compared before entries without
        // a style are skipped.
        if (first)
            vector = edited.data->textVector();
        else if (vector != edited.data->textVector())
            vectorMixed = true;
        first = false;
        if (!edited.style)
            continue;
        // The first style found becomes the reference for the ones after it.
        if (!style) {
            style = edited.style;
            continue;
        }
        familyMixed |= style->family() != edited.style->family();
        sizeMixed |= style->size() != edited.style->size();
        alignMixed |= style->align() != edited.style->align();
        boldMixed |= style->bold() != edited.style->bold();
        italicMixed |= style->italic() != edited.style->italic();
    }
    // The blockers last until the function returns and keep the controls from reporting what is
    // shown here as an edit.
    const QSignalBlocker blockVector(m_vector);
    // The third state is allowed only while the values differ, so a uniform selection gets a plain
    // two-state box.
    m_vector->setTristate(vectorMixed);
    m_vector->setCheckState(vectorMixed ? Qt::PartiallyChecked : (vector ? Qt::Checked : Qt::Unchecked));
    // With no style in the list the font controls keep what they showed; the vectorization box is
    // already up to date.
    if (!style)
        return;
    const QSignalBlocker blockFont(m_font);
    const QSignalBlocker blockSize(m_size);
    const QSignalBlocker blockAlign(m_align);
    const QSignalBlocker blockBold(m_bold);
    const QSignalBlocker blockItalic(m_italic);
    if (familyMixed) {
        m_font->setCurrentIndex(-1);
    } else {
        // A family this system lacks is still named.
        m_font->setCurrentIndex(m_font->findData(style->family()));
        if (m_font->currentIndex() < 0)
            m_font->setEditText(style->family());
    }
    // A size that is not in the list, such as 30, is not found either and leaves the choice empty,
    // just as a mixed one does.
    m_size->setCurrentIndex(sizeMixed ? -1 : m_size->findData(int(style->size())));
    m_align->setValue(alignMixed ? -1 : style->align());
    // A mixed selection shows the button released, so the first click turns bold on for all.
    // Italic works alike.
    m_bold->setChecked(!boldMixed && style->bold());
    m_italic->setChecked(!italicMixed && style->italic());
}

// Applies the change to each entry that still has a module, then notifies the manager once for the
// whole list, or not at all when no entry was left.
template <typename Change>
void InspectorButton_text::changeAll(Change change)
{
    bool changed = false;
    for (const Edited &edited : std::as_const(m_edited)) {
        if (edited.module) {
            change(edited);
            changed = true;
        }
    }
    if (changed)
        manager()->notifyPropertyChanged();
}

// Runs at each keystroke. It builds the target afresh from the current component and writes the
// label in the language that refresh() noted.
void InspectorButton_text::onLabelChanged(const QString &text)
{
    if (!m_currentModule || !m_currentData)
        return;
    ButtonSheetTarget::of(m_currentData, m_currentModule).setLabel(m_editedLanguage, text);
    manager()->notifyPropertyChanged();
}

void InspectorButton_text::onTooltipChanged(const QString &text)
{
    if (!m_currentModule || !m_currentData)
        return;
    ButtonSheetTarget::of(m_currentData, m_currentModule).setTooltip(m_editedLanguage, text);
    manager()->notifyPropertyChanged();
}

// The entries point into the components' data and styles, so they must not be kept once the
// bindings are gone. Afterwards the handlers find nothing to edit and do nothing until the next
// refresh().
void InspectorButton_text::bindingsCleared()
{
    m_edited.clear();
    m_currentData = nullptr;
    m_currentModule = nullptr;
}

#include "moc_InspectorButton_text.cpp"
