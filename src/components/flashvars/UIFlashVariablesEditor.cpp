/*
 * Shows name and value pairs as editable rows and reports the list again after an edit. A list
 * comes in through setVariables, or as XML through setXmlValue, and is copied into m_variables,
 * from which updateTree fills the rows. Edits go the other way: a changed cell or one of the two
 * buttons leads to updateVariables, which rebuilds m_variables from the rows and then emits. The
 * constructor calls buildForm first, because the two buttons are placed in the group created
 * there.
 */
#include "components/flashvars/UIFlashVariablesEditor.h"

#include "widgets/styled/StylizedButton.h"
#include "widgets/styled/StylizedGroupButton.h"
#include "widgets/styled/WidgetUtils.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

UIFlashVariablesEditor::UIFlashVariablesEditor(QWidget *parent, bool dialog)
    : QDialog(parent)
{
    buildForm();
    m_addButton = new StylizedButton(m_buttons);
    m_addButton->setPicture(QStringLiteral(":/normal_mac_icones/add.png"));
    m_addButton->setToolTip(tr("Add a new variable"));
    connect(m_addButton, &StylizedButton::clicked, this, &UIFlashVariablesEditor::addVariable);
    m_removeButton = new StylizedButton(m_buttons);
    m_removeButton->setPicture(QStringLiteral(":/normal_mac_icones/minus.png"));
    m_removeButton->setToolTip(tr("Remove the current variable"));
    // The table is still empty; on_twVariables_itemSelectionChanged enables the button once a row
    // is current.
    m_removeButton->setEnabled(false);
    connect(m_removeButton, &StylizedButton::clicked, this, &UIFlashVariablesEditor::removeVariable);
    m_buttons->m_alignment = Qt::AlignLeft;
    m_buttons->updateLayout();
    m_buttons->setOrientation(Qt::Horizontal);
    m_buttons->addButton(m_addButton);
    m_buttons->addButton(m_removeButton);

    if (dialog) {
        setWindowTitle(tr("Edit variables..."));
        m_tree->setColumnWidth(0, 150);
    } else {
        // A QDialog is a window of its own even with a parent. Clearing the flags turns it into a
        // plain child widget that the sheet's layout can place.
        setWindowFlags(Qt::WindowFlags());
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_tree->setColumnWidth(0, 90);
        m_buttonRow->hide();
    }
}

UIFlashVariablesEditor::~UIFlashVariablesEditor() = default;

void UIFlashVariablesEditor::buildForm()
{
    setObjectName(QStringLiteral("UIFlashVariablesEditor"));
    resize(515, 365);
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("vlDialog"));
    QMargins margins = m_layout->contentsMargins();
    margins.setBottom(6);
    m_layout->setContentsMargins(margins);

    const QString smallText = followSystemFont(QStringLiteral("*{font-size:11px;font-weight:normal}"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("lText"));
    QFont labelFont = m_label->font();
    labelFont.setWeight(QFont::Normal);
    m_label->setFont(labelFont);
    m_label->setStyleSheet(smallText);
    m_layout->addWidget(m_label);

    m_buttons = new StylizedGroupButton(this, Qt::Horizontal);
    m_buttons->setObjectName(QStringLiteral("sgbButtons"));
    m_buttons->setMinimumSize(0, 30);
    m_layout->addWidget(m_buttons);

    m_tree = new QTreeWidget(this);
    // Must match the middle part of the slot names on_twVariables_..., and must be set before
    // connectSlotsByName runs; otherwise edits in the table would no longer reach the list.
    m_tree->setObjectName(QStringLiteral("twVariables"));
    m_tree->setColumnCount(2);
    m_tree->setHeaderLabels({ tr("Name"), tr("Value") });
    m_tree->setMouseTracking(true);
    m_tree->setFocusPolicy(Qt::NoFocus);
    m_tree->setStyleSheet(smallText);
    // A cell opens for editing as soon as it becomes current, without a double click.
    m_tree->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_tree->setTabKeyNavigation(true);
    m_tree->setAlternatingRowColors(true);
    m_tree->setIndentation(2);
    m_tree->setRootIsDecorated(false);
    m_tree->setItemsExpandable(false);
    m_tree->setAnimated(false);
    m_tree->setAllColumnsShowFocus(false);
    m_layout->addWidget(m_tree);

    m_buttonRow = new QWidget(this);
    m_buttonRow->setObjectName(QStringLiteral("wButtons"));
    auto *row = new QHBoxLayout(m_buttonRow);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setContentsMargins(0, 0, 0, 0);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, m_buttonRow);
    m_buttonBox->setObjectName(QStringLiteral("dbbButtons"));
    row->addWidget(m_buttonBox);
    m_layout->addWidget(m_buttonRow);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The Part's form connects the table's slots by their names.
    QMetaObject::connectSlotsByName(this);
}

void UIFlashVariablesEditor::setVariables(const FlashVariableList &variables)
{
    m_variables = variables;
    updateTree();
}

void UIFlashVariablesEditor::setXmlValue(const QString &xml)
{
    // Stays empty when there is no text to parse. The root name "dump" has to be the one
    // updateVariables writes.
    FlashVariableList list;
    if (!xml.isEmpty())
        list.fromXml(xml, QStringLiteral("dump"));
    setVariables(list);
}

void UIFlashVariablesEditor::setColumnWidth(int column, int width)
{
    m_tree->setColumnWidth(column, width);
}

QTreeWidgetItem *UIFlashVariablesEditor::createItem(const QString &name, const QString &value)
{
    auto *item = new QTreeWidgetItem;
    // Items are not editable by default, so ItemIsEditable is what lets the user type in the
    // cells. The new item belongs to no tree yet; the caller has to add it to one or delete it.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
    item->setText(0, name);
    item->setText(1, value);
    return item;
}

FlashVariable UIFlashVariablesEditor::variableFromItem(const QTreeWidgetItem *item)
{
    return FlashVariable(item->text(0), item->text(1));
}

void UIFlashVariablesEditor::setLabelText(const QString &text)
{
    m_label->setText(text);
}

void UIFlashVariablesEditor::setButtonBoxVisible(bool visible)
{
    m_buttonRow->setVisible(visible);
}

void UIFlashVariablesEditor::updateTree()
{
    // Filling the table is not an edit: with its signals blocked, no slot sends the list back to
    // where it came from. The rows still appear, because the view listens to its model, whose
    // signals are not blocked.
    const QSignalBlocker blocker(m_tree);
    m_tree->clear();
    for (const FlashVariable &variable : std::as_const(m_variables))
        m_tree->addTopLevelItem(createItem(variable.name, variable.value));
    // Called by hand, since the blocked table cannot report that clearing it took the current row
    // away.
    on_twVariables_itemSelectionChanged();
}

void UIFlashVariablesEditor::updateVariables()
{
    // Rebuilt in row order before either signal goes out, so a receiver that calls variables()
    // already sees the new list.
    m_variables.clear();
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        m_variables.append(variableFromItem(m_tree->topLevelItem(i)));
    emit notifyPropertyChanged();
    emit valueXmlChanged(m_variables.toXml(QStringLiteral("dump"), true));
}

void UIFlashVariablesEditor::addVariable()
{
    // Adding a row does not emit itemChanged, so the list is updated explicitly. The name skips
    // cleanName as well and therefore has its underscore already, while a value may hold blanks.
    // Pressing the button twice gives two "my_name" rows.
    m_tree->addTopLevelItem(createItem(QStringLiteral("my_name"), QStringLiteral("my value")));
    updateVariables();
}

void UIFlashVariablesEditor::removeVariable()
{
    if (QTreeWidgetItem *current = m_tree->currentItem())
        delete current;
    updateVariables();
    // The deletion may leave another row current or none, so the button's state is worked out
    // again.
    on_twVariables_itemSelectionChanged();
}

void UIFlashVariablesEditor::on_twVariables_itemChanged(QTreeWidgetItem *item, int column)
{
    if (!item)
        return;
    // Values in column 1 are kept as typed; just names are cleaned.
    if (column == 0) {
        const QString cleaned = FlashVariable::cleanName(item->text(0));
        // An unchanged text signals nothing; a changed one comes back here
        // once more and finds nothing left to clean.
        if (cleaned != item->text(0)) {
            item->setText(0, cleaned);
            // The nested call has already rebuilt the list, so going on would send both signals a
            // second time.
            return;
        }
    }
    updateVariables();
}

void UIFlashVariablesEditor::on_twVariables_itemSelectionChanged()
{
    m_removeButton->setEnabled(m_tree->currentItem() != nullptr);
}

#include "moc_UIFlashVariablesEditor.cpp"
