/*
 * Edits the blog options of a text component and opens the manager for its messages. The
 * constructor lays out the form, and refresh() binds the controls to the working copy and
 * remembers that copy for the messages button. The remembered pointer is dropped at the start of
 * the next refresh() and in bindingsCleared(), and the click handler does nothing without it. The
 * manager is reached through a replaceable function shared by all sheets of this class.
 */
#include "components/text/InspectorText_blog.h"

#include "components/blog/BlogServices.h"
#include "components/blog/UIBlogCommentsManager.h"
#include "components/text/TmsrlDataText.h"
#include "components/text/TmsrlModuleText.h"
#include "generation/sitefiles/ServerScriptValues.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "widgets/colors/ColorControlPicker.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <type_traits>

namespace {

// Registration is a side effect of initialising this constant; the comma operator then supplies
// true.
const bool textBlogSheetRegistered =
    (WysiwygInspectorSheetFactory::registerSheet<InspectorText_blog>(), true);

// The weight is spelled out so that these controls do not take theirs from the group box around
// them.
const char *const textBlogCompactStyle = "*{font-size:11px;font-weight:normal}";

// The texts of this form, kept in the catalogue under the form's context.
struct TextBlogTexts
{
    Q_DECLARE_TR_FUNCTIONS(inspect_text_blogClass)
};

// A function-local static is built on first use, so it does not depend on the order in which
// globals are initialised. It is returned by reference, which lets setCommentsOpener() replace it
// in place.
InspectorText_blog::CommentsOpener &textBlogCommentsOpener()
{
    static InspectorText_blog::CommentsOpener opener =
        [](QWidget *parent, const QString &login, const QString &address, const QString &blogId) {
            UIBlogCommentsManager::runForProject(parent, login, address, blogId);
        };
    return opener;
}

QGroupBox *textBlogGroup(QWidget *parent, const char *name, const QString &title)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    box->setFlat(true);
    return box;
}

// The text is translated here at run time, so callers mark the literal with QT_TRANSLATE_NOOP
// under the context "inspect_text_blogClass".
template <typename W>
W *textBlogWidget(QWidget *parent, const char *name, const char *text)
{
    auto *widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    // Decided at compile time: for a QLineEdit the text argument is ignored and the field starts
    // empty.
    if constexpr (!std::is_same_v<W, QLineEdit>)
        widget->setText(TextBlogTexts::tr(text));
    widget->setStyleSheet(followSystemFont(QLatin1String(textBlogCompactStyle)));
    return widget;
}

ColorControlPicker *textBlogColor(QWidget *parent, const char *name)
{
    auto *picker = new ColorControlPicker(parent, QColor(), false, name);
    picker->setObjectName(QLatin1String(name));
    picker->setHasAlphaChoice(false);
    picker->setFixedSize(25, 24);
    return picker;
}

} // namespace

// Replaces the opener for the whole process, not for one sheet; sheets that exist already use the
// new one at their next click.
void InspectorText_blog::setCommentsOpener(CommentsOpener opener)
{
    textBlogCommentsOpener() = std::move(opener);
}

InspectorText_blog::InspectorText_blog(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    setObjectName(QStringLiteral("inspect_text_blogClass"));
    setWindowTitle(TextBlogTexts::tr("inspect_text_blogClass"));
    resize(206, 449);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_enabled = new QGroupBox(TextBlogTexts::tr("Active blog"), this);
    m_enabled->setObjectName(QStringLiteral("gb_enabled_blog"));
    m_enabled->setFlat(true);
    m_enabled->setCheckable(true);
    layout->addWidget(m_enabled);
    // The stretch takes the height the form does not need and so keeps the group at the top.
    layout->addStretch(1);
    // Laid out rather than placed: the texts follow the user's font and
    // take the room they need.
    auto *groups = new QVBoxLayout(m_enabled);
    groups->setContentsMargins(0, 8, 0, 0);
    groups->setSpacing(5);

    QGroupBox *button = textBlogGroup(m_enabled, "groupBox", TextBlogTexts::tr("Blog Button"));
    auto *buttonGrid = new QGridLayout(button);
    buttonGrid->setContentsMargins(10, 8, 6, 6);
    auto *backgroundLabel = textBlogWidget<QLabel>(button, "label_6", QT_TRANSLATE_NOOP("inspect_text_blogClass", "Background"));
    backgroundLabel->setWordWrap(true);
    buttonGrid->addWidget(backgroundLabel, 0, 0);
    m_background = textBlogColor(button, "blog_buttton_col_bg1");
    buttonGrid->addWidget(m_background, 0, 1);
    m_gloss = textBlogColor(button, "blog_buttton_col_gloss");
    buttonGrid->addWidget(m_gloss, 0, 2);
    auto *textLabel = textBlogWidget<QLabel>(button, "label_5", QT_TRANSLATE_NOOP("inspect_text_blogClass", "Text color"));
    textLabel->setWordWrap(true);
    buttonGrid->addWidget(textLabel, 1, 0);
    m_text = textBlogColor(button, "blog_buttton_col_text");
    buttonGrid->addWidget(m_text, 1, 1);
    // Column 0 holds the labels and takes the spare width, which leaves the fixed-size colour
    // pickers at the right.
    buttonGrid->setColumnStretch(0, 1);
    m_3dEffect = textBlogWidget<QCheckBox>(button, "cb_blog_button_3d_effect", QT_TRANSLATE_NOOP("inspect_text_blogClass", "3D effect"));
    // Spans the three columns, the label and both picker columns, so that a long translation has
    // the full width.
    buttonGrid->addWidget(m_3dEffect, 2, 0, 1, 3);
    m_shadow = textBlogWidget<QCheckBox>(button, "cb_blog_button_shadow", QT_TRANSLATE_NOOP("inspect_text_blogClass", "Has shadow"));
    buttonGrid->addWidget(m_shadow, 3, 0, 1, 3);
    groups->addWidget(button);

    QGroupBox *form = textBlogGroup(m_enabled, "groupBox_3", TextBlogTexts::tr("Message Form"));
    auto *formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(10, 8, 6, 6);
    m_url = textBlogWidget<QCheckBox>(form, "cb_display_url_on_message_form", QT_TRANSLATE_NOOP("inspect_text_blogClass", "Display url field"));
    formLayout->addWidget(m_url);
    groups->addWidget(form);

    QGroupBox *messages = textBlogGroup(m_enabled, "groupBox_4", TextBlogTexts::tr("Blog messages"));
    auto *messagesLayout = new QVBoxLayout(messages);
    messagesLayout->setContentsMargins(10, 8, 6, 6);
    m_messages = textBlogWidget<QPushButton>(messages, "bt_manage_messages", QT_TRANSLATE_NOOP("inspect_text_blogClass", "Messages management"));
    messagesLayout->addWidget(m_messages);
    // The connection has to be made here: a slot named in the on_..._clicked style is connected
    // automatically only by connectSlotsByName(), which this constructor does not call.
    connect(m_messages, &QPushButton::clicked, this, &InspectorText_blog::on_bt_manage_messages_clicked);
    groups->addWidget(messages);

    QGroupBox *id = textBlogGroup(m_enabled, "groupBox_2", TextBlogTexts::tr("Blog id"));
    groups->addWidget(id);
    auto *idLayout = new QVBoxLayout(id);
    idLayout->setContentsMargins(9, 18, 3, 3);
    auto *description = new QLabel(TextBlogTexts::tr("Description blog ID"), id);
    description->setObjectName(QStringLiteral("label_3"));
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    description->setStyleSheet(followSystemFont(QLatin1String(textBlogCompactStyle)));
    idLayout->addWidget(description);
    m_blogId = new QLineEdit(id);
    m_blogId->setObjectName(QStringLiteral("edit_blog_id"));
    m_blogId->setStyleSheet(followSystemFont(QLatin1String(textBlogCompactStyle)));
    idLayout->addWidget(m_blogId);
    idLayout->addStretch(1);

    // Word characters of every script (accented letters too), "|" and "-".
    m_validator = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\w|\\-]+"), QRegularExpression::UseUnicodePropertiesOption),
        this);
    // Typing "été|2-b" is accepted, while the space in "my blog" is refused. The pattern asks for
    // at least one character, so an emptied field counts as unfinished input: the user can clear
    // it to type another id, but it is not acceptable as it stands.
    m_blogId->setValidator(m_validator);
    m_blogId->setMaxLength(16);

    // Has to follow the creation of the groups, since findChildren() searches the existing widgets
    // at all depths.
    for (QGroupBox *box : findChildren<QGroupBox *>())
        setWidgetFont(box, 11, true);
    setWidgetFont(m_enabled, 11, true);
}

void InspectorText_blog::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    // Cleared before the checks, so that selecting something other than a text does not leave the
    // pointer of the previous selection behind for the messages button.
    m_workingCopy = nullptr;
    auto *data = dynamic_cast<TmsrlDataText *>(workingCopy);
    if (!qobject_cast<TmsrlModuleText *>(module) || !data)
        return;
    m_workingCopy = data;
    WysiwygPropertiesManager *bindings = manager();
    // The manager gets the addresses of fields in the working copy. A new control needs its line
    // here, after the kind check, because the fields belong to TmsrlDataText.
    bindings->bindGroupBox(m_enabled, &data->blogEnabledField());
    bindings->bindColor(m_background, &data->blogButtonBackground());
    bindings->bindColor(m_gloss, &data->blogButtonGloss());
    bindings->bindCheckBox(m_shadow, &data->blogButtonShadowField());
    bindings->bindColor(m_text, &data->blogButtonText());
    bindings->bindCheckBox(m_3dEffect, &data->blog3dEffectField());
    bindings->bindLineEdit(m_blogId, &data->blogIdField());
    bindings->bindCheckBox(m_url, &data->blogFormHasUrlField());
}

void InspectorText_blog::on_bt_manage_messages_clicked()
{
    // The working copy is only handed out while its module lives.
    if (!m_workingCopy || !currentData())
        return;
    const BlogServices::CurrentSite site = BlogServices::siteOf(this);
    // The manager opens over the view when there is one, otherwise over this sheet.
    QWidget *parent = view() ? static_cast<QWidget *>(view()) : this;
    // The blog of a protected page is published under an id of its own.
    QString blogId = m_workingCopy->blogId();
    const auto *pageView = qobject_cast<WysiwygTamsorelView *>(view());
    // The page stays null when the view is of another class or has no current page; the id is then
    // worked out as for an unprotected page.
    const WebPageData *page = pageView ? pageView->currentPage() : nullptr;
    // The class name is required: the local variable "site" declared above hides the inherited
    // function of the same name. Without a project, the id goes on exactly as the working copy
    // holds it.
    if (const WebProject *project = WysiwygInspectorSheet::site())
        blogId = ServerScriptValues::publishedBlogId(*project, blogId, page && page->isPasswordProtected());
    textBlogCommentsOpener()(parent, site.login, site.address, blogId);
}

// Forgets the working copy along with the bindings, so a later click on the messages button
// returns at once instead of reading data that may be gone.
void InspectorText_blog::bindingsCleared()
{
    m_workingCopy = nullptr;
}

#include "moc_InspectorText_blog.cpp"
