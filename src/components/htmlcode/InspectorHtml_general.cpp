/*
 * Builds the property sheet of the HTML code component and ties it to the selected component. The
 * constructor creates the widgets once; each refresh then rebuilds the attached files and binds
 * the widgets to fields of the working copy. The add-file button edits the text through the
 * editor's cursor, after which the links are rebuilt from the record's code and the change is
 * announced. That rebuild reads the record, not the editor, so it relies on the binding to have
 * carried the new text over.
 */
#include "components/htmlcode/InspectorHtml_general.h"

#include "components/htmlcode/HtmlCodeHighlighter.h"
#include "components/htmlcode/TmsrlDataHtml.h"
#include "components/htmlcode/TmsrlModuleHtml.h"
#include "model/site/OpenSite.h"
#include "project/core/WebProject.h"
#include "widgets/code/PlainTextHighlighter.h"
#include "widgets/pickers/PickerBoolWidgets.h"
#include "widgets/styled/StylizedButton.h"
#include "widgets/styled/StylizedGroupButton.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/links/TmsrlLinkServices.h"
#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// The texts of this file and the catalogue context they are kept under.
struct HtmlFormTexts
{
    // Gives a tr that looks texts up under this context; the sheet's own tr would search under
    // InspectorHtml_general.
    Q_DECLARE_TR_FUNCTIONS(inspect_html_generalClass)
};

const char *const htmlFormContext = "inspect_html_generalClass";

// Registers the sheet during static initialisation; the value itself is not used.
const bool htmlSheetRegistered = [] {
    WysiwygInspectorSheetFactory::registerSheet<InspectorHtml_general>();
    return true;
}();

} // namespace

InspectorHtml_general::InspectorHtml_general(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    setObjectName(QLatin1String(htmlFormContext));
    setWindowTitle(HtmlFormTexts::tr("inspect_html_generalClass"));
    const QString small = followSystemFont(QStringLiteral("*{font-size:11px;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(HtmlFormTexts::tr("Title"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setMaximumHeight(40);
    label->setStyleSheet(small);
    layout->addWidget(label);
    html_description = new QLineEdit(this);
    html_description->setObjectName(QStringLiteral("html_description"));
    html_description->setStyleSheet(small);
    layout->addWidget(html_description);
    cb_enabled_preview = new PickerBoolCheckWidget(this);
    cb_enabled_preview->setObjectName(QStringLiteral("cb_enabled_preview"));
    cb_enabled_preview->setText(HtmlFormTexts::tr("Enable preview"));
    cb_enabled_preview->setStyleSheet(small);
    layout->addWidget(cb_enabled_preview);
    layout->addSpacerItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));

    main_box = new QGroupBox(HtmlFormTexts::tr("activate code"), this);
    main_box->setObjectName(QStringLiteral("main_box"));
    main_box->setFlat(true);
    // The check mark of the box is the switch for the code: refresh binds it to the record's
    // active field.
    main_box->setCheckable(true);
    auto *inner = new QVBoxLayout(main_box);
    inner->setObjectName(QStringLiteral("vboxLayout"));
    inner->setContentsMargins(0, 12, 0, 0);
    group_button_html = new StylizedGroupButton(main_box, Qt::Horizontal);
    group_button_html->setObjectName(QStringLiteral("group_button_html"));
    group_button_html->setMinimumSize(0, 30);
    inner->addWidget(group_button_html, 0, Qt::AlignLeft);
    code_edit = new PlainTextHighlighter(main_box);
    code_edit->setObjectName(QStringLiteral("code_edit"));
    code_edit->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;font-weight: normal}")));
    inner->addWidget(code_edit);
    layout->addWidget(main_box);
    // Connects slots named in the on_object_signal form, so the children need their object names
    // by now. onInsertUrl does not have that form, which is why its button is connected by hand
    // below.
    QMetaObject::connectSlotsByName(this);

    // Created after the editor got its style sheet, since the highlighter derives its formats from
    // the editor's current character format.
    highlighter = new HtmlCodeHighlighter(code_edit);
    auto *addFile = new StylizedButton(group_button_html);
    addFile->setObjectName(QStringLiteral("but_add_file"));
    addFile->setToolTip(HtmlFormTexts::tr("Add the url of a file in your HTML code"));
    addFile->setPixmap(QPixmap(QStringLiteral(":/normal_mac_icones/add_file.png")));
    connect(addFile, &QAbstractButton::clicked, this, &InspectorHtml_general::onInsertUrl);
    group_button_html->setOrientation(Qt::Horizontal);
    group_button_html->addButton(addFile);
    setWidgetFont(main_box, 11, true);
}

// Null when the sheet has no data or the data is of another kind.
TmsrlDataHtml *InspectorHtml_general::current() const
{
    return dynamic_cast<TmsrlDataHtml *>(currentData());
}

void InspectorHtml_general::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    // Cleared before the checks, so that after a refused selection current() gives null and the
    // button no longer changes the component shown before.
    setCurrentData(nullptr, nullptr);
    auto *html = dynamic_cast<TmsrlDataHtml *>(workingCopy);
    if (!qobject_cast<TmsrlModuleHtml *>(module) || !html)
        return;
    setCurrentData(workingCopy, module);
    // The attached files follow the code as it stands; broken placeholders
    // are only marked in the editor, never rewritten.
    html->record().rebuildAttachedFiles();
    const OpenSite *pageSite = site();
    // Set before the editor is bound to the code. The call also drops remembered file lookups, so
    // files are checked afresh on each refresh.
    highlighter->setFilesFolder(pageSite ? pageSite->filesFolder() : QString());
    // The bindings hold addresses of fields inside the working copy, so they are good only as long
    // as that copy lives; another copy needs another refresh.
    manager()->bindCheckBox(cb_enabled_preview, &html->previewEnabled);
    manager()->bindGroupBox(main_box, html->record().activeField());
    manager()->bindPlainTextEdit(code_edit, html->record().codeField());
    manager()->bindLineEdit(html_description, &html->description);
}

bool InspectorHtml_general::placeholderAtSelection(int *start, int *end, QString *name) const
{
    const QTextCursor cursor = code_edit->textCursor();
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    // Plain text has one character for each cursor position, line ends included, so placeholder
    // offsets and cursor positions can be compared directly.
    for (const HtmlCodeRecord::Placeholder &p : HtmlCodeRecord::placeholders(code_edit->toPlainText())) {
        // Both comparisons are strict. For a placeholder from 0 to 20, a cursor at 5 is inside,
        // while one at 0 or 20 is not, and an insertion there goes beside it. On a match the three
        // pointers are written without a null test.
        if (p.start < from && p.start + p.length > to) {
            *start = p.start;
            *end = p.start + p.length;
            *name = p.name;
            return true;
        }
    }
    return false;
}

void InspectorHtml_general::onInsertUrl()
{
    int start = 0;
    int end = 0;
    QString preselected;
    const bool inside = placeholderAtSelection(&start, &end, &preselected);
    // The dialog belongs to the canvas view when there is one, else to the sheet, and starts from
    // the name of the surrounding placeholder.
    const QString chosen = TmsrlLinkServices::chooseFile(view() ? static_cast<QWidget *>(view()) : this,
                                                         QString(), preselected, QStringList());
    if (!chosen.isEmpty()) {
        QTextCursor cursor = code_edit->textCursor();
        if (inside) {
            // Selects the whole placeholder so that the insertion replaces it: choosing "b.png"
            // inside "PV_INTERN_URL[a.png]" gives "PV_INTERN_URL[b.png]" rather than one nested in
            // the other.
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
        }
        cursor.insertText(HtmlCodeRecord::placeholderName() + QLatin1Char('[') + chosen + QLatin1Char(']'));
        // textCursor returned a copy, so it is set back to move the visible cursor behind the
        // inserted text.
        code_edit->setTextCursor(cursor);
    }
    // Also reached when the dialog was cancelled; the list is then rebuilt from unchanged code.
    rebuildAttachedFiles();
}

void InspectorHtml_general::rebuildAttachedFiles()
{
    TmsrlDataHtml *html = current();
    if (!html)
        return;
    html->record().rebuildAttachedFiles();
    // Sent after the rebuild, so that whoever reacts finds the new list.
    manager()->notifyPropertyChanged();
}

#include "moc_InspectorHtml_general.cpp"
