#pragma once

#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

#include <QPointer>

class DynMenuTreeItem;
class DynMenuTreeView;
class PickerComboListIntWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;
class StylizedButton;
class StylizedGroupButton;
class TmsrlDataDynMenu;

// The dynamic menu's first sheet: the orientation of the bar and the entries
// in their tree, with the label and the link of the selected entry. Shown for
// one menu at a time. The tree writes every edit back into the working copy
// and hands the result to the sheet's binding as one undo step.
class InspectorDynMenu_general : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorDynMenu_general(QWidget *parent = nullptr);
    ~InspectorDynMenu_general() override;

    bool handleShortcut(const QKeySequence &keys) override;
    QString iconFileName() const override { return QStringLiteral("general_dynmenu.png"); }
    bool acceptsMultiSelection() const override { return false; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;
    int preferredHeight() const override { return 455; }

    DynMenuTreeView *tree() const { return m_tree; }
    PickerComboListIntWidget *orientationCombo() const { return m_orientation; }
    QLineEdit *labelEdit() const { return m_labelEdit; }
    QLineEdit *linkDescription() const { return m_linkDescription; }
    QPushButton *linkButton() const { return m_linkButton; }
    StylizedButton *addButton() const { return m_add; }
    StylizedButton *removeButton() const { return m_remove; }
    StylizedButton *upButton() const { return m_up; }
    StylizedButton *downButton() const { return m_down; }

public slots:
    void onNewFolder();
    void onRemoveItem();
    void onItemUp();
    void onItemDown();
    void on_treeWidget_menu_itemSelectionChanged();
    void onTextChanged(const QString &text);
    void currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void onModifyLink();

private:
    void updateItemPanel();
    void moveCurrentItem(int step);
    // The entry being edited: the current item unless it is ROOT.
    DynMenuTreeItem *currentEntry() const;
    // The working copy is edited only while its module lives.
    bool hasData() const;

    QString m_language;
    // The working copy's pointers go with the bindings.
    void bindingsCleared() override;
    TmsrlDataDynMenu *m_data = nullptr;
    PickerComboListIntWidget *m_orientation = nullptr;
    DynMenuTreeView *m_tree = nullptr;
    StylizedGroupButton *m_buttons = nullptr;
    StylizedButton *m_add = nullptr;
    StylizedButton *m_remove = nullptr;
    StylizedButton *m_up = nullptr;
    StylizedButton *m_down = nullptr;
    QLabel *m_labelTitle = nullptr;
    QLineEdit *m_labelEdit = nullptr;
    QPushButton *m_linkButton = nullptr;
    QLineEdit *m_linkDescription = nullptr;
};
