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
// with add and remove buttons. Embedded in a sheet it edits the working
// copy's own list and signals every change; as a dialog it edits a copy that
// the caller takes back only on OK.
//
// The table is the editing state and the list its mirror: every change
// rebuilds the whole attached list from the rows.
class UIFlashVariablesEditor : public QDialog
{
    Q_OBJECT
public:
    UIFlashVariablesEditor(QWidget *parent, bool dialog);
    ~UIFlashVariablesEditor() override;

    // Not owned: the caller keeps the list alive while it is attached (or
    // attaches null before it goes).
    void setVariables(FlashVariableList *variables);
    FlashVariableList *variables() const { return m_variables; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }
    void setColumnWidth(int column, int width);
    QTreeWidget *tree() const { return m_tree; }
    StylizedButton *addButton() const { return m_addButton; }
    StylizedButton *removeButton() const { return m_removeButton; }

    static QTreeWidgetItem *createItem(const QString &name, const QString &value);
    static FlashVariable variableFromItem(const QTreeWidgetItem *item);

signals:
    void notifyPropertyChanged();

public slots:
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

    FlashVariableList *m_variables = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QLabel *m_label = nullptr;
    StylizedGroupButton *m_buttons = nullptr;
    QTreeWidget *m_tree = nullptr;
    QWidget *m_buttonRow = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    StylizedButton *m_addButton = nullptr;
    StylizedButton *m_removeButton = nullptr;
};
