#pragma once

#include "components/flashvars/FlashVariable.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class StylizedButton;
class StylizedGroupButton;

// The editor of a list of Flash variables: a two-column table (name, value)
// with add and remove buttons. It edits a list of its own: embedded in a
// sheet it is bound to the working copy's list through the sheet's
// properties manager (setXmlValue / valueXmlChanged), so an edit reaches
// only the component bound at that moment; as a dialog the caller reads the
// edited list back on OK.
//
// The table is the editing state and the list its mirror: every change
// rebuilds the whole list from the rows.
class UIFlashVariablesEditor : public QDialog
{
    Q_OBJECT
public:
    UIFlashVariablesEditor(QWidget *parent, bool dialog);
    ~UIFlashVariablesEditor() override;

    // Shows a copy of the list; the editor never keeps the caller's list.
    void setVariables(const FlashVariableList &variables);
    const FlashVariableList &variables() const { return m_variables; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }
    void setColumnWidth(int column, int width);
    QTreeWidget *tree() const { return m_tree; }
    StylizedButton *addButton() const { return m_addButton; }
    StylizedButton *removeButton() const { return m_removeButton; }

    static QTreeWidgetItem *createItem(const QString &name, const QString &value);
    static FlashVariable variableFromItem(const QTreeWidgetItem *item);

signals:
    void notifyPropertyChanged();
    // The edited list in its stored form, after every change.
    void valueXmlChanged(const QString &xml);

public slots:
    // The list in its stored form; an empty text shows an empty list.
    void setXmlValue(const QString &xml);
    void setLabelText(const QString &text);
    void setButtonBoxVisible(bool visible);
    void updateTree();
    void updateVariables();
    void addVariable();
    void removeVariable();
    void on_twVariables_itemChanged(QTreeWidgetItem *item, int column);
    void on_twVariables_itemSelectionChanged();

private:
    void buildForm();

    FlashVariableList m_variables;
    QVBoxLayout *m_layout = nullptr;
    QLabel *m_label = nullptr;
    StylizedGroupButton *m_buttons = nullptr;
    QTreeWidget *m_tree = nullptr;
    QWidget *m_buttonRow = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    StylizedButton *m_addButton = nullptr;
    StylizedButton *m_removeButton = nullptr;
};
