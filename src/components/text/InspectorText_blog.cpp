#include "components/text/InspectorText_blog.h"

#include "components/blog/BlogServices.h"
#include "components/blog/UIBlogCommentsManager.h"
#include "components/text/TmsrlDataText.h"
#include "components/text/TmsrlModuleText.h"
#include "widgets/colors/ColorControlPicker.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <type_traits>

namespace {

const bool textBlogSheetRegistered =
    (WysiwygInspectorSheetFactory::registerSheet<InspectorText_blog>(), true);

const char *const textBlogCompactStyle = "*{font-size:11px;font-weight:normal}";

// The texts of this form, kept in the catalogue under the form's context.
struct TextBlogTexts
{
    Q_DECLARE_TR_FUNCTIONS(inspect_text_blogClass)
};

InspectorText_blog::CommentsOpener &textBlogCommentsOpener()
{
    static InspectorText_blog::CommentsOpener opener =
        [](QWidget *parent, const QString &login, const QString &address, const QString &blogId) {
            UIBlogCommentsManager::runForProject(parent, login, address, blogId);
        };
    return opener;
}

QGroupBox *textBlogGroup(QWidget *parent, const char *name, const QString &title, const QRect &geometry)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    box->setFlat(true);
    box->setGeometry(geometry);
    return box;
}

template <typename W>
W *textBlogWidget(QWidget *parent, const char *name, const char *text, const QRect &geometry)
{
    auto *widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    if constexpr (!std::is_same_v<W, QLineEdit>)
        widget->setText(TextBlogTexts::tr(text));
    widget->setGeometry(geometry);
    widget->setStyleSheet(followSystemFont(QLatin1String(textBlogCompactStyle)));
    return widget;
}

ColorControlPicker *textBlogColor(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *picker = new ColorControlPicker(parent, QColor(), false, name);
    picker->setObjectName(QLatin1String(name));
    picker->setHasAlphaChoice(false);
    picker->setGeometry(geometry);
    return picker;
}

} // namespace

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
    m_enabled->setMinimumHeight(430);
    layout->addWidget(m_enabled);

    QGroupBox *button = textBlogGroup(m_enabled, "groupBox", TextBlogTexts::tr("Blog Button"), QRect(0, 25, 201, 150));
    auto *backgroundLabel = textBlogWidget<QLabel>(button, "label_6", QT_TRANSLATE_NOOP("inspect_text_blogClass", "Background"), QRect(10, 22, 100, 30));
    backgroundLabel->setMaximumHeight(40);
    backgroundLabel->setWordWrap(true);
    m_background = textBlogColor(button, "blog_buttton_col_bg1", QRect(115, 25, 25, 24));
    m_gloss = textBlogColor(button, "blog_buttton_col_gloss", QRect(145, 25, 25, 24));
    auto *textLabel = textBlogWidget<QLabel>(button, "label_5", QT_TRANSLATE_NOOP("inspect_text_blogClass", "Text color"), QRect(10, 57, 100, 30));
    textLabel->setMaximumHeight(40);
    textLabel->setWordWrap(true);
    m_text = textBlogColor(button, "blog_buttton_col_text", QRect(115, 60, 25, 24));
    m_3dEffect = textBlogWidget<QCheckBox>(button, "cb_blog_button_3d_effect", QT_TRANSLATE_NOOP("inspect_text_blogClass", "3D effect"), QRect(10, 92, 181, 21));
    m_shadow = textBlogWidget<QCheckBox>(button, "cb_blog_button_shadow", QT_TRANSLATE_NOOP("inspect_text_blogClass", "Has shadow"), QRect(10, 117, 181, 21));

    QGroupBox *form = textBlogGroup(m_enabled, "groupBox_3", TextBlogTexts::tr("Message Form"), QRect(0, 180, 201, 50));
    m_url = textBlogWidget<QCheckBox>(form, "cb_display_url_on_message_form", QT_TRANSLATE_NOOP("inspect_text_blogClass", "Display url field"), QRect(10, 22, 181, 21));

    QGroupBox *messages = textBlogGroup(m_enabled, "groupBox_4", TextBlogTexts::tr("Blog messages"), QRect(0, 235, 201, 55));
    m_messages = textBlogWidget<QPushButton>(messages, "bt_manage_messages", QT_TRANSLATE_NOOP("inspect_text_blogClass", "Messages management"), QRect(10, 22, 181, 25));
    connect(m_messages, &QPushButton::clicked, this, &InspectorText_blog::on_bt_manage_messages_clicked);

    QGroupBox *id = textBlogGroup(m_enabled, "groupBox_2", TextBlogTexts::tr("Blog id"), QRect(0, 295, 201, 130));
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
    m_blogId->setValidator(m_validator);
    m_blogId->setMaxLength(16);

    for (QGroupBox *box : findChildren<QGroupBox *>())
        setWidgetFont(box, 11, true);
    setWidgetFont(m_enabled, 11, true);
}

void InspectorText_blog::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    m_workingCopy = nullptr;
    auto *data = dynamic_cast<TmsrlDataText *>(workingCopy);
    if (!qobject_cast<TmsrlModuleText *>(module) || !data)
        return;
    m_workingCopy = data;
    WysiwygPropertiesManager *bindings = manager();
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
    const BlogServices::CurrentSite site = BlogServices::currentSite();
    QWidget *parent = view() ? static_cast<QWidget *>(view()) : this;
    textBlogCommentsOpener()(parent, site.login, site.address, m_workingCopy->blogId());
}

void InspectorText_blog::bindingsCleared()
{
    m_workingCopy = nullptr;
}
