/*
 * Builds the editing form for a video and connects it to the settings of the working copy. The
 * constructor lays out a type selector above two stacked pages, fills the selectors and only then
 * connects the type change to the page switch. refresh hands the widgets and the matching settings
 * fields to the properties manager, then picks the page for the stored type. The pages are found
 * by object name, so the names given to them in the constructor are part of the logic.
 */
#include "components/video/InspectorVideo_general.h"

#include "components/video/TmsrlDataVideo.h"
#include "components/video/TmsrlModuleVideo.h"
#include "widgets/code/HTMLSyntaxHighlighter.h"
#include "widgets/code/PlainTextHighlighter.h"
#include "widgets/pickers/PickerBoolWidgets.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/links/TmsrlLinkWidget.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const char *const videoGeneralContext = "inspect_video_general";
const QString videoSmallStyle = QStringLiteral("*{font-size:11px;}");

// The texts of this form, kept in the catalogue under the form's context.
struct VideoGeneralTexts
{
    Q_DECLARE_TR_FUNCTIONS(inspect_video_general)
};

} // namespace

InspectorVideo_general::InspectorVideo_general(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("inspect_video_generalClass"));
    resize(216, 559);
    setWindowTitle(VideoGeneralTexts::tr("inspect_video_general"));
    auto *main = new QVBoxLayout(this);
    main->setObjectName(QStringLiteral("verticalLayout_3"));
    main->setContentsMargins(3, 3, 3, 0);
    cb_type_video = new QComboBox(this);
    cb_type_video->setObjectName(QStringLiteral("cb_type_video"));
    cb_type_video->setStyleSheet(followSystemFont(videoSmallStyle));
    main->addWidget(cb_type_video);
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    main->addWidget(stackedWidget);

    auto *flv = new QWidget;
    flv->setObjectName(QStringLiteral("page_video_flv"));
    auto *flvLayout = new QVBoxLayout(flv);
    flvLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    const QMargins defaults = flvLayout->contentsMargins();
    flvLayout->setContentsMargins(3, defaults.top(), 3, 3);
    tabWidget = new QTabWidget(flv);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    flvLayout->addWidget(tabWidget);

    auto *general = new QWidget;
    general->setObjectName(QStringLiteral("tab"));
    auto *generalLayout = new QVBoxLayout(general);
    generalLayout->setObjectName(QStringLiteral("verticalLayout"));
    generalLayout->setContentsMargins(5, generalLayout->contentsMargins().top(), 5, 5);
    link_widget = new TmsrlLinkWidget(general, 111);
    link_widget->setObjectName(QStringLiteral("link_widget"));
    link_widget->setMinimumHeight(200);
    generalLayout->addWidget(link_widget);
    option_play_at_startup = new PickerBoolCheckWidget(general);
    option_play_at_startup->setObjectName(QStringLiteral("option_play_at_startup"));
    option_play_at_startup->setText(VideoGeneralTexts::tr("Play at startup"));
    option_play_at_startup->setStyleSheet(followSystemFont(videoSmallStyle));
    generalLayout->addWidget(option_play_at_startup);
    option_loop_play = new PickerBoolCheckWidget(general);
    option_loop_play->setObjectName(QStringLiteral("option_loop_play"));
    option_loop_play->setText(VideoGeneralTexts::tr("Loop play"));
    option_loop_play->setStyleSheet(followSystemFont(videoSmallStyle));
    generalLayout->addWidget(option_loop_play);
    auto *volumeLabel = new QLabel(VideoGeneralTexts::tr("Default volume"), general);
    volumeLabel->setObjectName(QStringLiteral("label"));
    volumeLabel->setStyleSheet(followSystemFont(videoSmallStyle));
    generalLayout->addWidget(volumeLabel);
    cb_default_volume = new QComboBox(general);
    cb_default_volume->setObjectName(QStringLiteral("cb_default_volume"));
    cb_default_volume->setMaximumWidth(100);
    cb_default_volume->setStyleSheet(followSystemFont(videoSmallStyle));
    generalLayout->addWidget(cb_default_volume);
    generalLayout->addItem(new QSpacerItem(20, 16, QSizePolicy::Minimum, QSizePolicy::Expanding));
    tabWidget->addTab(general, VideoGeneralTexts::tr("General"));

    auto *design = new QWidget;
    design->setObjectName(QStringLiteral("tab_2"));
    navbar = std::make_unique<NavbarDesignWidgets>(
        design, NavbarDesignWidgets::Form{QT_TRANSLATE_NOOP("NavbarDesignWidgets", "Buttons Color"),
                                          {"label_2", "label_4", "label_3", "label_5", "label_7"}, true});
    auto *designLayout = new QVBoxLayout(design);
    designLayout->setContentsMargins(5, 5, 5, 5);
    designLayout->addWidget(navbar->display_navbar);
    tabWidget->addTab(design, VideoGeneralTexts::tr("Design"));
    // The page had no parent until now: addWidget makes it a child of the stack, which gives it an
    // owner and lets findChild reach it later.
    stackedWidget->addWidget(flv);

    auto *online = new QWidget;
    online->setObjectName(QStringLiteral("page_video_online"));
    auto *onlineLayout = new QVBoxLayout(online);
    onlineLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    auto *paste = new QLabel(VideoGeneralTexts::tr("Paste below the code of your video"), online);
    paste->setObjectName(QStringLiteral("label_6"));
    paste->setStyleSheet(followSystemFont(videoSmallStyle));
    paste->setWordWrap(true);
    onlineLayout->addWidget(paste);
    edit_online_code = new PlainTextHighlighter(online);
    edit_online_code->setObjectName(QStringLiteral("edit_online_code"));
    edit_online_code->setStyleSheet(followSystemFont(videoSmallStyle));
    onlineLayout->addWidget(edit_online_code);
    stackedWidget->addWidget(online);
    // The stack holds the Flash page at 0 and the online page at 1, the reverse of the type
    // selector's rows. Starting on 1 matches the selector's first row, Online video, which becomes
    // current when it is added below.
    stackedWidget->setCurrentIndex(1);
    tabWidget->setCurrentIndex(0);

    HTMLSyntaxHighlighter::attach(QStringLiteral("html"), edit_online_code);
    link_widget->setFileFilters({QStringLiteral("*.flv"), QStringLiteral("*.mp4"), QStringLiteral("*.m4v"),
                                 QStringLiteral("*.webm"), QStringLiteral("*.ogv")});
    link_widget->setAllowedLinkTypes(TmsrlLinkWidget::AllowFile | TmsrlLinkWidget::AllowWeb);
    link_widget->setInspector(qobject_cast<WysiwygInspector *>(parent));
    // Gives 21 rows from 0% to 100% in steps of 5. The text carries the percent sign and the item
    // data the bare number, so the row 35% holds 35.
    for (int volume = 0; volume <= 100; volume += 5)
        cb_default_volume->addItem(QStringLiteral("%1%").arg(volume), volume);
    // Runs after both pages are in the stack, since findChildren would not see group boxes on a
    // page without a parent.
    for (QGroupBox *group : findChildren<QGroupBox *>())
        setWidgetFont(group, 11, true);
    // These two texts are looked up under the context InspectorVideo_general, while the form's
    // other texts use inspect_video_general; moving them to VideoGeneralTexts::tr would change
    // where their translations are sought. The row order matters too: onChangeTypeVideo takes row
    // 0 as online and row 1 as Flash.
    cb_type_video->addItem(QCoreApplication::translate("InspectorVideo_general", "Online video"),
                           int(VideoSettings::OnlineVideo));
    cb_type_video->addItem(QCoreApplication::translate("InspectorVideo_general", "Flash video"),
                           int(VideoSettings::FlashVideo));
    // Connected after the rows are added: the first row put into an empty combo box moves its
    // index from -1 to 0, which would already call the slot.
    connect(cb_type_video, &QComboBox::currentIndexChanged, this, &InspectorVideo_general::onChangeTypeVideo);
}

InspectorVideo_general::~InspectorVideo_general() = default;

// Maps a selector row to its page by object name rather than by stack position, because the two
// orders differ: row 0 shows the page at stack index 1. Any other index, such as -1 for no
// selection, leaves the current page in place.
void InspectorVideo_general::onChangeTypeVideo(int index)
{
    if (index == 0)
        stackedWidget->setCurrentWidget(findChild<QWidget *>(QStringLiteral("page_video_online")));
    else if (index == 1)
        stackedWidget->setCurrentWidget(findChild<QWidget *>(QStringLiteral("page_video_flv")));
}

void InspectorVideo_general::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    link_widget->reload();
    auto *video = dynamic_cast<TmsrlDataVideo *>(workingCopy);
    if (!qobject_cast<TmsrlModuleVideo *>(module) || !video)
        return;
    WysiwygPropertiesManager *m = manager();
    VideoSettings &settings = video->settings();
    // The module serves only for the type check above; the bindings point at fields of the working
    // copy.
    m->bindComboInt(cb_type_video, &settings.type);
    m->bindPlainTextEdit(edit_online_code, &settings.online_code);
    m->bindXmlValue(link_widget, &settings.file);
    m->bindCheckBox(option_play_at_startup, &settings.option_autoplay);
    m->bindCheckBox(option_loop_play, &settings.option_loop);
    bindVolumeCombo(m, cb_default_volume, &settings.default_volume);
    navbar->bind(m, settings.navbar_graphic);
    // Called directly because currentIndexChanged is not emitted when binding leaves the row as it
    // was. The stored type is used as a row number, so this depends on the enum values of
    // VideoSettings being the same as the selector's rows.
    onChangeTypeVideo(settings.type);
}

#include "moc_InspectorVideo_general.cpp"
