#pragma once

#include "components/form/FormFieldProperties.h"
#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

#include <QPointer>
#include <QStringList>

class PickerBoolCheckWidget;
class PickerComboListIntWidget;
class PickerEditStringWidget;
class PickerSpinBoxIntWidget;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTextEdit;
class TmsrlDataForm;

// The form's first sheet: the number of fields, one field at a time (type,
// texts in the language the canvas shows, height, longest length, mandatory
// flag) and the mail settings. Field edits are written into the working copy
// by the sheet itself, then handed to the properties manager as one change.
class InspectorForm_general : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorForm_general(QWidget *parent = nullptr);

    QString iconFileName() const override { return QStringLiteral("general_form.png"); }
    bool acceptsMultiSelection() const override { return false; }
    int preferredHeight() const override { return 480; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;

    int currentFieldIndex() const { return m_current; }

public slots:
    void onNbFieldsChanged(int index);
    void onCurrentFieldChanged(int index);
    void onItemTypeChanged();
    void onItemChanged();

private:
    void showCurrentField();
    void updateEditorVisibility();
    void fillEditors();
    void fillDefaultChoices(const QString &values, const QString &defaultValue);
    void bindingsCleared() override;

    // The bound form's current working copy; null once the bindings are gone
    // or its component is.
    TmsrlDataForm *form() const;

    QPointer<WysiwygModuleGeneric> m_module;
    QString m_language;
    int m_current = -1;
    FormFieldProperties m_field;
    bool m_updating = false;

    PickerComboListIntWidget *m_count;
    PickerComboListIntWidget *m_chooser;
    QGroupBox *m_fieldGroup;
    PickerComboListIntWidget *m_type;
    QLineEdit *m_label;
    QTextEdit *m_labelText;
    QLabel *m_valuesLabel;
    QLineEdit *m_values;
    QLabel *m_defaultLabel;
    QLineEdit *m_default;
    QLabel *m_defaultChoiceLabel;
    QComboBox *m_defaultChoice;
    PickerComboListIntWidget *m_height;
    QLabel *m_maxCharsLabel;
    PickerSpinBoxIntWidget *m_maxChars;
    PickerBoolCheckWidget *m_mandatory;
    PickerEditStringWidget *m_mailTitle;
    PickerEditStringWidget *m_mail;
};
