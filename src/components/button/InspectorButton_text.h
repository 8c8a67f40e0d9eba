#pragma once

#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

#include <QList>
#include <QPointer>

class GroupTextAlignmentButtonWidget;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLineEdit;
class QToolButton;
class TextStyle;
class TmsrlDataGeneric;

// The label's sheet of a button (and of a search box's button): font, size,
// bold, italic, alignment and inner margin of the label, the label and the
// tooltip in the language being edited, and the component's vector-text
// switch.
class InspectorButton_text : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorButton_text(QWidget *parent = nullptr);

    QString iconFileName() const override { return QStringLiteral("text.png"); }
    bool acceptsMultiSelection() const override { return true; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;

    QString editedLanguage() const { return m_editedLanguage; }
    QLineEdit *labelEdit() const { return m_label; }
    QLineEdit *tooltipEdit() const { return m_tooltip; }
    QToolButton *boldButton() const { return m_bold; }
    QComboBox *sizeCombo() const { return m_size; }
    QComboBox *marginCombo() const { return m_margin; }
    QCheckBox *vectorCheck() const { return m_vector; }

public slots:
    void onLabelChanged(const QString &text);
    void onTooltipChanged(const QString &text);

private:
    // A selected component's working copy with the label style it edits.
    struct Edited
    {
        QPointer<WysiwygModuleGeneric> module;
        TmsrlDataGeneric *data = nullptr;
        TextStyle *style = nullptr;
    };

    // The label style and the vector-text switch are written here into
    // every selected component, then applied as one undo step.
    template <typename Change>
    void changeAll(Change change);
    void showCommonValues();

    QList<Edited> m_edited;
    QFontComboBox *m_font = nullptr;
    QComboBox *m_size = nullptr;
    QToolButton *m_bold = nullptr;
    QToolButton *m_italic = nullptr;
    GroupTextAlignmentButtonWidget *m_align = nullptr;
    QComboBox *m_margin = nullptr;
    QLineEdit *m_label = nullptr;
    QLineEdit *m_tooltip = nullptr;
    QCheckBox *m_vector = nullptr;

    // The working copy's pointers go with the bindings.
    void bindingsCleared() override;

    // The working copy of the component last refreshed, while it lives.
    WysiwygComponentData *m_currentData = nullptr;
    QPointer<WysiwygModuleGeneric> m_currentModule;
    QString m_editedLanguage;
};
