/*
 * Builds the counter's sheet as a stack of two pages and chooses between them at refresh: a combo
 * of looks when the host's definition is valid, a plain text editor for the user's HTML otherwise.
 * The constructor makes both pages once, without component data. refresh() then takes the
 * definition from the selected module and has the manager bind the chosen page's widget to a field
 * of the working copy, so the class needs no slots of its own for edits.
 */
#include "components/counter/InspectorCounter_general.h"

#include "components/counter/TmsrlDataCounter.h"
#include "components/counter/TmsrlModuleCounter.h"
#include "widgets/code/HTMLSyntaxHighlighter.h"
#include "widgets/code/PlainTextHighlighter.h"
#include "widgets/pickers/PickerValueWidgets.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"
#include "widgets/styled/WidgetUtils.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The texts of this file and the catalogue context they are kept under.
struct CounterFormTexts
{
    Q_DECLARE_TR_FUNCTIONS(inspect_counter_generalClass)
};

const char *const counterFormContext = "inspect_counter_generalClass";

// Runs during static initialisation: the constant exists only for the side effect of its
// initialiser, which registers the sheet with the factory. TmsrlModuleCounter::sheetNames() lists
// the same class name as its first sheet.
const bool counterSheetRegistered = [] {
    WysiwygInspectorSheetFactory::registerSheet<InspectorCounter_general>();
    return true;
}();

} // namespace

InspectorCounter_general::InspectorCounter_general(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    setObjectName(QLatin1String(counterFormContext));
    setWindowTitle(CounterFormTexts::tr("inspect_counter_generalClass"));
    const QString small = followSystemFont(QStringLiteral("*{font-size:11px;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    layout->addWidget(stackedWidget);

    // Created without a parent: addWidget() below hands the page to the stack, which then owns it.
    // The HTML page is made the same way.
    page_predefined_counter = new QWidget;
    page_predefined_counter->setObjectName(QStringLiteral("page_predefined_counter"));
    auto *grid = new QGridLayout(page_predefined_counter);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto *label = new QLabel(CounterFormTexts::tr("label aspect code"), page_predefined_counter);
    label->setObjectName(QStringLiteral("label_aspect"));
    label->setStyleSheet(small);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setWordWrap(true);
    grid->addWidget(label, 0, 0, 1, 3);
    main_aspect_list = new PickerComboListStringWidget(page_predefined_counter);
    main_aspect_list->setObjectName(QStringLiteral("main_aspect_list"));
    main_aspect_list->setFocusPolicy(Qt::NoFocus);
    main_aspect_list->setStyleSheet(small);
    grid->addWidget(main_aspect_list, 1, 0, 1, 3);
    // The expanding spacers in columns 0 and 2 share the spare width and keep the fixed 131 x 100
    // label centred between them; the one in row 3 takes the spare height, so the rows above stay
    // at the top.
    grid->addItem(new QSpacerItem(8, 97, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 0);
    snapshot = new QLabel(page_predefined_counter);
    snapshot->setObjectName(QStringLiteral("snapshot"));
    snapshot->setFixedSize(131, 100);
    snapshot->setScaledContents(true);
    snapshot->setWordWrap(true);
    grid->addWidget(snapshot, 2, 1);
    grid->addItem(new QSpacerItem(9, 97, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 1);
    stackedWidget->addWidget(page_predefined_counter);

    page_html_counter = new QWidget;
    page_html_counter->setObjectName(QStringLiteral("page_html_counter"));
    auto *htmlLayout = new QVBoxLayout(page_html_counter);
    htmlLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *htmlLabel = new QLabel(CounterFormTexts::tr("Html code"), page_html_counter);
    htmlLabel->setObjectName(QStringLiteral("label"));
    htmlLabel->setStyleSheet(small);
    htmlLayout->addWidget(htmlLabel);
    edit_html = new PlainTextHighlighter(page_html_counter);
    edit_html->setObjectName(QStringLiteral("edit_html"));
    htmlLayout->addWidget(edit_html);
    stackedWidget->addWidget(page_html_counter);
    stackedWidget->setCurrentWidget(page_html_counter);
    // Matches slots to child widgets by object name, so it has to come after the widgets are named
    // and both pages have joined the stack.
    QMetaObject::connectSlotsByName(this);

    HTMLSyntaxHighlighter::attach(QStringLiteral("html"), edit_html);
}

// Does nothing unless both arguments are of the counter kind; the two casts also turn null
// pointers away. The definition comes from the module, which loads it with its sample image, so
// this method reads no definitions file itself.
void InspectorCounter_general::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    auto *counterModule = qobject_cast<TmsrlModuleCounter *>(module);
    auto *counter = dynamic_cast<TmsrlDataCounter *>(workingCopy);
    if (!counterModule || !counter)
        return;
    const CounterPluginDefinition &definition = counterModule->definition();
    if (!definition.isValid()) {
        stackedWidget->setCurrentWidget(page_html_counter);
        // Binds to the address of the working copy's own string, so that copy has to outlive the
        // binding.
        manager()->bindPlainTextEdit(edit_html, &counter->html);
        return;
    }
    stackedWidget->setCurrentWidget(page_predefined_counter);
    // The same sheet is refreshed again and again, and the looks can differ from host to host:
    // without clearing, the new codes would pile up behind the old ones. Each code serves as both
    // the shown text and the stored value.
    main_aspect_list->clear();
    for (const QString &code : definition.aspectList())
        main_aspect_list->addItem(code, code);
    manager()->bindComboString(main_aspect_list, counter->aspect().codeField());
}

#include "moc_InspectorCounter_general.cpp"
