/*
 * Edits a form's number of fields, one field at a time, and its mail settings. The count and mail
 * widgets are bound directly to the working copy, while the field editors work on m_field, a copy
 * of the record at m_current. showCurrentField loads that copy and fills the editors;
 * onItemChanged writes the copy and the texts of the language m_language back to the form and
 * reports a change. Filling must not look like typing, so signals are blocked or m_updating is set
 * meanwhile. Without a module, form() gives null and the slots do nothing.
 */
#include "components/form/InspectorForm_general.h"

#include "components/form/TmsrlDataForm.h"
#include "components/form/TmsrlModuleForm.h"
#include "widgets/pickers/PickerBoolWidgets.h"
#include "widgets/pickers/PickerValueWidgets.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const char *const generalFormContext = "inspect_form_generalClass";
const QString generalFieldStyle = QStringLiteral("*{font-size:11px;font-weight:normal;}");

// The texts of this form, kept in the catalogue under the form's context.
struct FormGeneralTexts
{
    // Gives a tr() in this context, apart from the sheet's own tr(), which looks in the context of
    // InspectorForm_general. The kind names and "Field n° %1" use the latter, so moving a text
    // from one tr() to the other loses its translation.
    Q_DECLARE_TR_FUNCTIONS(inspect_form_generalClass)
};

QLabel *generalLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(followSystemFont(generalFieldStyle));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

template <typename W>
W *named(W *widget, const char *name)
{
    // Returning the widget with its own type lets the name be set around the new expression,
    // without a cast.
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

InspectorForm_general::InspectorForm_general(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    setObjectName(QStringLiteral("inspect_form_generalClass"));
    setWindowTitle(FormGeneralTexts::tr("inspect_form_generalClass"));
    resize(289, 574);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 6);

    auto *countRow = new QHBoxLayout;
    auto *countLabel = named(new QLabel(FormGeneralTexts::tr("Form zones"), this), "label");
    countLabel->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px}")));
    m_count = named(new PickerComboListIntWidget(this), "cb_nb_form_fields");
    m_count->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;font-weight:bold;}")));
    // The entry's data is the count itself: position 0 carries 1 and position 19 carries 20.
    // onNbFieldsChanged reads the data, not the position.
    for (int i = 1; i <= 20; ++i)
        m_count->addItem(QString::number(i), i);
    countRow->addWidget(countLabel);
    countRow->addWidget(m_count);
    layout->addLayout(countRow);

    // Stays empty here; showCurrentField fills it with as many entries as the form has fields.
    m_chooser = named(new PickerComboListIntWidget(this), "cb_index_current_field");
    m_chooser->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;font-weight:bold;}")));
    layout->addWidget(m_chooser);

    m_fieldGroup = named(new QGroupBox(this), "groupBox");
    m_fieldGroup->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;}")));
    auto *field = new QVBoxLayout(m_fieldGroup);
    field->setContentsMargins(6, 6, 6, 6);
    field->addWidget(generalLabel(FormGeneralTexts::tr("Element Type"), "label_2", m_fieldGroup));
    m_type = named(new PickerComboListIntWidget(m_fieldGroup), "cb_current_field_type");
    // The data of these entries are the values of FormFieldProperties::Type, and m_field.type is
    // looked up among them.
    m_type->addItem(tr("Type label"), 0);
    m_type->addItem(tr("Type edit text"), 1);
    m_type->addItem(tr("Type list"), 2);
    m_type->addItem(tr("Type text area"), 3);
    field->addWidget(m_type);
    // A field's label has two editors, this line for inputs and lists and the multi-line box below
    // for the label kind. Both are loaded with the same text, and the kind decides which one is
    // shown and read.
    m_label = named(new QLineEdit(m_fieldGroup), "edit_current_label");
    field->addWidget(m_label);
    m_labelText = named(new QTextEdit(m_fieldGroup), "edit_current_textarea");
    m_labelText->setMaximumHeight(100);
    m_labelText->setAcceptRichText(false);
    field->addWidget(m_labelText);
    m_valuesLabel = generalLabel(FormGeneralTexts::tr("List values (separated by commas)"), "label_list_values", m_fieldGroup);
    m_valuesLabel->setWordWrap(true);
    field->addWidget(m_valuesLabel);
    m_values = named(new QLineEdit(m_fieldGroup), "edit_list_values");
    field->addWidget(m_values);
    m_defaultLabel = generalLabel(FormGeneralTexts::tr("Default value"), "label_current_default_value", m_fieldGroup);
    field->addWidget(m_defaultLabel);
    m_default = named(new QLineEdit(m_fieldGroup), "edit_current_label_default_val");
    field->addWidget(m_default);
    m_defaultChoiceLabel = generalLabel(FormGeneralTexts::tr("Default selected item"), "label_default_selected_value", m_fieldGroup);
    m_defaultChoiceLabel->setWordWrap(true);
    field->addWidget(m_defaultChoiceLabel);
    m_defaultChoice = named(new QComboBox(m_fieldGroup), "cb_default_selected_value");
    field->addWidget(m_defaultChoice);
    field->addWidget(generalLabel(FormGeneralTexts::tr("Element Height"), "label_4", m_fieldGroup));
    m_height = named(new PickerComboListIntWidget(m_fieldGroup), "cb_current_field_height");
    // Steps of five pixels, so a new record's height of 25 is the fourth entry.
    for (int h = 10; h <= 250; h += 5)
        m_height->addItem(QStringLiteral("%1px").arg(h), h);
    field->addWidget(m_height);
    m_maxCharsLabel = generalLabel(FormGeneralTexts::tr("Max chars"), "label_maxchars", m_fieldGroup);
    field->addWidget(m_maxCharsLabel);
    m_maxChars = named(new PickerSpinBoxIntWidget(m_fieldGroup), "edit_maxchars");
    // Wide enough for the sample text area's 10000, which must survive an edit
    // of its other settings.
    m_maxChars->setRange(0, 10000);
    m_maxChars->setMaximumWidth(60);
    // Without keyboard tracking the value changes when typing is finished: entering 512 commits
    // once, not for 5, 51 and 512.
    m_maxChars->setKeyboardTracking(false);
    field->addWidget(m_maxChars);
    m_mandatory = named(new PickerBoolCheckWidget(m_fieldGroup), "cb_is_mandatory");
    m_mandatory->setText(FormGeneralTexts::tr("is mandatory"));
    field->addWidget(m_mandatory);
    field->addStretch();
    // The casts give the braced list one element type, which the loop cannot deduce from differing
    // widget classes.
    for (QWidget *w : { static_cast<QWidget *>(m_type), static_cast<QWidget *>(m_label),
                        static_cast<QWidget *>(m_labelText), static_cast<QWidget *>(m_values),
                        static_cast<QWidget *>(m_default), static_cast<QWidget *>(m_defaultChoice),
                        static_cast<QWidget *>(m_height), static_cast<QWidget *>(m_maxChars),
                        static_cast<QWidget *>(m_mandatory) })
        w->setStyleSheet(followSystemFont(generalFieldStyle));
    layout->addWidget(m_fieldGroup);

    auto *mailGroup = named(new QGroupBox(FormGeneralTexts::tr("Email"), this), "groupBox_3");
    mailGroup->setFlat(true);
    mailGroup->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px}")));
    auto *mail = new QVBoxLayout(mailGroup);
    mail->setSpacing(6);
    mail->setContentsMargins(0, 6, 0, 0);
    mail->addWidget(generalLabel(FormGeneralTexts::tr("Mail title"), "label_5", mailGroup));
    m_mailTitle = named(new PickerEditStringWidget(mailGroup), "edit_email_title");
    m_mailTitle->setStyleSheet(followSystemFont(generalFieldStyle));
    mail->addWidget(m_mailTitle);
    mail->addWidget(generalLabel(FormGeneralTexts::tr("Email address"), "label_3", mailGroup));
    m_mail = named(new PickerEditStringWidget(mailGroup), "edit_email");
    m_mail->setStyleSheet(followSystemFont(generalFieldStyle));
    mail->addWidget(m_mail);
    layout->addWidget(mailGroup);
    layout->addStretch();
    setWidgetFont(m_fieldGroup, 11, true);
    setWidgetFont(mailGroup, 11, true);

    // A combo's activated signal comes only from the user's choice, so filling the combos in code
    // does not reach these slots. valueChanged, toggled and textChanged also fire when code sets a
    // value, which is why fillEditors has to guard against them.
    connect(m_count, &QComboBox::activated, this, &InspectorForm_general::onNbFieldsChanged);
    connect(m_chooser, &QComboBox::activated, this, &InspectorForm_general::onCurrentFieldChanged);
    connect(m_height, &QComboBox::activated, this, &InspectorForm_general::onItemChanged);
    connect(m_maxChars, &QSpinBox::valueChanged, this, &InspectorForm_general::onItemChanged);
    connect(m_mandatory, &QCheckBox::toggled, this, &InspectorForm_general::onItemChanged);
    connect(m_label, &QLineEdit::textChanged, this, &InspectorForm_general::onItemChanged);
    connect(m_values, &QLineEdit::textChanged, this, &InspectorForm_general::onItemChanged);
    connect(m_default, &QLineEdit::textChanged, this, &InspectorForm_general::onItemChanged);
    connect(m_labelText, &QTextEdit::textChanged, this, &InspectorForm_general::onItemChanged);
    connect(m_defaultChoice, &QComboBox::activated, this, &InspectorForm_general::onItemChanged);
    // Bound once for the life of the sheet: the address is that of the member m_field, and moving
    // to another field assigns new contents to it without changing the address.
    m_type->bindValue(&m_field.type, this, [this] { onItemTypeChanged(); });
    // Run before any form is known, so that the sheet does not start with the editors of all kinds
    // at once.
    updateEditorVisibility();
}

void InspectorForm_general::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    // Reset before the checks, so that another kind of module leaves the sheet detached instead of
    // still pointing at the last form. The index -1 also makes showCurrentField start at the first
    // field after each refresh.
    m_current = -1;
    m_module = nullptr;
    if (!qobject_cast<TmsrlModuleForm *>(module) || !dynamic_cast<TmsrlDataForm *>(workingCopy))
        return;
    // Has to be set before form() is called, which finds the working copy through it.
    m_module = module;
    TmsrlDataForm *form = this->form();
    m_language = static_cast<TmsrlModuleForm *>(module)->getCurrentLangCode();
    manager()->bindComboInt(m_count, &form->nbFormFields);
    showCurrentField();
    manager()->bindLineEdit(m_mailTitle, &form->formEmailTitle);
    manager()->bindLineEdit(m_mail, &form->formEmail);
}

TmsrlDataForm *InspectorForm_general::form() const
{
    // Asked anew at each use, so the sheet keeps no pointer to a working copy of its own. Callers
    // have to expect null.
    return m_module ? dynamic_cast<TmsrlDataForm *>(m_module->workingCopy()) : nullptr;
}

void InspectorForm_general::bindingsCleared()
{
    // From here on form() gives null, so a late signal from an editor changes nothing.
    m_module = nullptr;
    m_current = -1;
}

void InspectorForm_general::showCurrentField()
{
    TmsrlDataForm *form = this->form();
    if (!form)
        return;
    // Covers the -1 set by refresh and a count that has shrunk: with field 5 shown (index 4) and
    // the count lowered to 3, the sheet goes back to the first field.
    if (m_current < 0 || m_current >= form->nbFormFields)
        m_current = 0;
    // A stored form may hold fewer records than its count: a missing record
    // shows as a new one and is added when the field is committed.
    m_field = m_current < form->formItems.count() ? form->formItems.at(m_current) : FormFieldProperties();
    {
        // Clearing and refilling moves the combo's current index; the blocker keeps these passing
        // states from being announced.
        const QSignalBlocker blocker(m_chooser);
        m_chooser->clear();
        for (int i = 0; i < form->nbFormFields; ++i)
            m_chooser->addItem(tr("Field n° %1").arg(i + 1), i);
        m_chooser->setCurrentIndex(m_chooser->findData(m_current));
    }
    // Both calls read m_field, so they come after it has been loaded.
    updateEditorVisibility();
    fillEditors();
}

void InspectorForm_general::updateEditorVisibility()
{
    // The editors that depend on the kind. The kind and height combos are missing on purpose of
    // the loop: they apply to all kinds and stay visible.
    const QList<QWidget *> editors{ m_maxCharsLabel, m_maxChars, m_mandatory, m_label, m_labelText,
                                    m_defaultLabel, m_default, m_valuesLabel, m_values,
                                    m_defaultChoiceLabel, m_defaultChoice };
    for (QWidget *w : editors)
        w->hide();
    QList<QWidget *> shown;
    switch (m_field.type) {
    case FormFieldProperties::Label:
        shown = { m_labelText };
        break;
    case FormFieldProperties::EditText:
        shown = { m_label, m_maxCharsLabel, m_maxChars, m_mandatory, m_defaultLabel, m_default };
        break;
    case FormFieldProperties::List:
        // A list shows no length editor, yet m_maxChars is still filled and read back, so the
        // stored length survives edits of a list.
        shown = { m_label, m_valuesLabel, m_values, m_mandatory, m_defaultChoiceLabel, m_defaultChoice };
        break;
    case FormFieldProperties::TextArea:
        // No label editor for a text area; onItemChanged accordingly stores an empty label for
        // this kind.
        shown = { m_maxCharsLabel, m_maxChars, m_mandatory, m_defaultLabel, m_default };
        break;
    default:
        break;
    }
    for (QWidget *w : shown)
        w->show();
}

void InspectorForm_general::fillEditors()
{
    TmsrlDataForm *form = this->form();
    if (!form || m_current < 0)
        return;
    // May be null when the form has no texts in this language; the editors are then emptied.
    const TmsrlLanguageDataForm *texts = form->findLanguageData(m_language);
    const QString label = texts ? TmsrlLanguageDataForm::entry(texts->labels(), m_current) : QString();
    const QString defaultValue = texts ? TmsrlLanguageDataForm::entry(texts->defaultValues(), m_current) : QString();
    const QString values = texts ? TmsrlLanguageDataForm::entry(texts->values(), m_current) : QString();
    {
        // Each setText would otherwise run onItemChanged while the other editors still hold the
        // previous field's texts, and store those in the field being loaded.
        const QSignalBlocker b1(m_labelText);
        const QSignalBlocker b2(m_label);
        const QSignalBlocker b3(m_default);
        const QSignalBlocker b4(m_values);
        m_labelText->setPlainText(label);
        m_label->setText(label);
        m_default->setText(defaultValue);
        m_values->setText(values);
    }
    fillDefaultChoices(values, defaultValue);
    // Guards the setters below, whose signals are not blocked. Without it setValue would run
    // onItemChanged, which copies the previous field's check mark into m_field before setChecked
    // has read the right one.
    m_updating = true;
    m_type->setCurrentIndex(m_type->findData(m_field.type));
    // A height without an entry, such as 27, gives -1 and leaves the combo without a selection;
    // onItemChanged relies on that to keep the stored height.
    m_height->setCurrentIndex(m_height->findData(m_field.height));
    m_maxChars->setValue(m_field.maxChar);
    m_mandatory->setChecked(m_field.isMandatory);
    m_updating = false;
}

void InspectorForm_general::fillDefaultChoices(const QString &values, const QString &defaultValue)
{
    const QSignalBlocker blocker(m_defaultChoice);
    m_defaultChoice->clear();
    // The empty first entry lets the user choose no default. Empty parts are skipped below, so
    // "a,,b" gives the empty entry, "a" and "b".
    m_defaultChoice->addItem(QString(), QString());
    for (const QString &choice : values.split(QLatin1Char(','), Qt::SkipEmptyParts))
        m_defaultChoice->addItem(choice, choice);
    // The match is exact and case-sensitive: a default of "red" does not select "Red". When
    // nothing matches, the index is -1 and currentText() is empty.
    m_defaultChoice->setCurrentIndex(m_defaultChoice->findData(defaultValue, Qt::UserRole, Qt::MatchExactly
                                                                                             | Qt::MatchCaseSensitive));
}

void InspectorForm_general::onItemChanged()
{
    TmsrlDataForm *form = this->form();
    // Leaves while fillEditors is at work, and when no form or field is shown.
    if (m_updating || !form || m_current < 0)
        return;
    QString label;
    QString defaultValue;
    QString values;
    // Texts the kind has no use for stay empty and are stored so: a label field ends up without
    // default value and choices.
    switch (m_field.type) {
    case FormFieldProperties::Label:
        label = m_labelText->toPlainText();
        break;
    case FormFieldProperties::EditText:
        label = m_label->text();
        defaultValue = m_default->text();
        break;
    case FormFieldProperties::List:
        label = m_label->text();
        // Read before fillDefaultChoices, which clears the combo.
        defaultValue = m_defaultChoice->currentText();
        // Semicolons are accepted as separators too: "red;green" is stored as "red,green". The
        // line edit keeps what was typed.
        values = m_values->text().replace(QLatin1Char(';'), QLatin1Char(','));
        fillDefaultChoices(values, defaultValue);
        break;
    case FormFieldProperties::TextArea:
        defaultValue = m_default->text();
        break;
    default:
        break;
    }

    TmsrlLanguageDataForm *texts = form->languageData(m_language);
    QStringList labels = texts->labels();
    QStringList defaults = texts->defaultValues();
    QStringList choices = texts->values();
    // The three lists may be shorter than the field's index. With the fourth field shown (index 3)
    // and one stored entry, three empty ones are added, so the assignments below stay in range.
    for (QStringList *list : { &labels, &defaults, &choices }) {
        while (list->size() <= m_current)
            list->append(QString());
    }
    labels[m_current] = label;
    defaults[m_current] = defaultValue;
    choices[m_current] = values;
    // The lists are local copies; the changes reach the form through these setters.
    texts->setLabels(labels);
    texts->setDefaultValues(defaults);
    texts->setValues(choices);

    // A height no entry offers stays as it was stored.
    if (m_height->currentIndex() >= 0)
        m_field.height = m_height->currentData().toInt();
    m_field.maxChar = m_maxChars->value();
    m_field.isMandatory = m_mandatory->isChecked();
    // Records missing before this one are added with their default settings, so the index is valid
    // and the earlier fields keep their places.
    while (form->formItems.count() <= m_current)
        form->formItems.append(FormFieldProperties());
    form->formItems[m_current] = m_field;
    // Moving from field to field commits each time: only a real change
    // becomes an undo step.
    if (m_module && m_module->componentData() && form->isEqual(*m_module->componentData()))
        return;
    // Sent last, when texts and record are both in the working copy.
    manager()->notifyPropertyChanged();
}

void InspectorForm_general::onNbFieldsChanged(int index)
{
    TmsrlDataForm *form = this->form();
    if (index < 0 || !form)
        return;
    form->nbFormFields = m_count->itemData(index).toInt();
    // Records are added but not removed here: lowering the count from 5 to 3 and raising it again
    // brings back the settings of fields 4 and 5.
    while (form->formItems.count() < form->nbFormFields)
        form->formItems.append(FormFieldProperties());
    showCurrentField();
    manager()->notifyPropertyChanged();
}

void InspectorForm_general::onCurrentFieldChanged(int index)
{
    // Must come before m_current moves, since the editors still show the field being left;
    // afterwards its contents would be written to the newly chosen one.
    onItemChanged();
    if (index < 0)
        return;
    m_current = m_chooser->itemData(index).toInt();
    showCurrentField();
}

void InspectorForm_general::onItemTypeChanged()
{
    // Commits the field first and then swaps the editors. The texts are not loaded again, so the
    // editors that appear hold what they were last filled with.
    onItemChanged();
    updateEditorVisibility();
}

#include "moc_InspectorForm_general.cpp"
