/*
 * Builds the form for a page's background colour and image, workspace size and centering, and
 * footer page. Edits go straight into the PageProperties object handed to the constructor, so
 * there is no apply step and the object must outlive the widget's use. The two size boxes share
 * one path: they are filled from the stored size, and each later change is read back as a clamped
 * number and written to the workspace. The footer buttons store a page reference or an empty
 * string, then redraw the preview from the stored value.
 */
#include "dialogs/page/WebPageStandardBgPropsWidget.h"

#include "dialogs/shell/DialogsShell.h"
#include "model/background/PageProperties.h"
#include "model/reference/ImageTransformation.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "resources/preview/ImagePreview.h"
#include "widgets/imagepicker/PickerImageWidget.h"
#include "widgets/pickers/PickerColorWidget.h"
#include "widgets/styled/WidgetUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The texts of this form, kept in the catalogue under the form's context.
struct PageBackgroundTexts
{
    // Supplies tr() with this string as its context. Lookup needs an exact match of context and
    // key, and a key with no translation is shown as it stands.
    Q_DECLARE_TR_FUNCTIONS(WebPageStandardBgPropsWidgetClass)
};

// Used for width and height alike, both as the start of the offered steps and as the lowest number
// the boxes store.
constexpr int minimumWorkspaceSize = 100;

} // namespace

// The properties pointer is dereferenced without a check and must not be null. The project may be
// null: the size limit then stays at its lower default and no footer page is looked up.
WebPageStandardBgPropsWidget::WebPageStandardBgPropsWidget(QWidget *parent, PageProperties *properties,
                                                           WebProject *project)
    : QWidget(parent), m_project(project), m_properties(properties)
{
    setObjectName(QStringLiteral("WebPageStandardBgPropsWidgetClass"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *boxBgImage = new QGroupBox(PageBackgroundTexts::tr("title_bg"), this);
    boxBgImage->setObjectName(QStringLiteral("boxBgImage"));
    boxBgImage->setFlat(true);
    setWidgetFont(boxBgImage, 11, true);
    auto *bgRow = new QHBoxLayout(boxBgImage);
    m_butColorBg = new PickerColorWidget(boxBgImage);
    m_butColorBg->setObjectName(QStringLiteral("but_color_bg"));
    m_butColorBg->setMinimumSize(71, 71);
    bgRow->addWidget(m_butColorBg);
    m_butImgBg = new PickerImageWidget(boxBgImage);
    m_butImgBg->setObjectName(QStringLiteral("but_img_bg"));
    m_butImgBg->setMinimumSize(71, 71);
    bgRow->addWidget(m_butImgBg);
    bgRow->addStretch();
    layout->addWidget(boxBgImage);

    auto *groupBox = new QGroupBox(PageBackgroundTexts::tr("workspace_title"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox->setFlat(true);
    auto *grid = new QGridLayout(groupBox);
    auto *labelWidth = new QLabel(PageBackgroundTexts::tr("label_width"), groupBox);
    labelWidth->setObjectName(QStringLiteral("label_width"));
    m_cbWidth = new QComboBox(groupBox);
    m_cbWidth->setObjectName(QStringLiteral("cb_width"));
    auto *labelHeight = new QLabel(PageBackgroundTexts::tr("label_height"), groupBox);
    labelHeight->setObjectName(QStringLiteral("label_height"));
    m_cbHeight = new QComboBox(groupBox);
    m_cbHeight->setObjectName(QStringLiteral("cb_height"));
    m_checkboxCentered = new QCheckBox(PageBackgroundTexts::tr("checkbox_centered"), groupBox);
    m_checkboxCentered->setObjectName(QStringLiteral("checkbox_centered"));
    grid->addWidget(labelWidth, 0, 0);
    grid->addWidget(m_cbWidth, 0, 1);
    grid->addWidget(labelHeight, 0, 2);
    grid->addWidget(m_cbHeight, 0, 3);
    grid->addWidget(m_checkboxCentered, 1, 0, 1, 4);
    layout->addWidget(groupBox);

    auto *boxFooter = new QGroupBox(PageBackgroundTexts::tr("footer_page_title"), this);
    boxFooter->setObjectName(QStringLiteral("boxFooter"));
    boxFooter->setFlat(true);
    setWidgetFont(boxFooter, 11, true);
    auto *footerGrid = new QGridLayout(boxFooter);
    auto *description = new QLabel(PageBackgroundTexts::tr("decription_footer"), boxFooter);
    description->setObjectName(QStringLiteral("decriptionFooter"));
    description->setWordWrap(true);
    setWidgetFont(description, 11, false);
    footerGrid->addWidget(description, 0, 0, 1, 2);
    auto *buttons = new QVBoxLayout;
    m_butChooseFooterPage = new QPushButton(PageBackgroundTexts::tr("choose_footer_page"), boxFooter);
    m_butChooseFooterPage->setObjectName(QStringLiteral("but_ChooseFooterPage"));
    m_butChooseFooterPage->setMaximumHeight(32);
    setWidgetFont(m_butChooseFooterPage, 11, false);
    m_butRemoveFooterPage = new QPushButton(PageBackgroundTexts::tr("remove_footer_page"), boxFooter);
    m_butRemoveFooterPage->setObjectName(QStringLiteral("but_RemoveFooterPage"));
    m_butRemoveFooterPage->setMaximumHeight(32);
    setWidgetFont(m_butRemoveFooterPage, 11, false);
    buttons->addWidget(m_butChooseFooterPage);
    buttons->addWidget(m_butRemoveFooterPage);
    buttons->addStretch();
    footerGrid->addLayout(buttons, 1, 0);
    layout->addWidget(boxFooter);

    m_butColorBg->setHasAlphaChoice(false);
    // The pickers receive addresses of members inside the properties object, not values, so that
    // object has to stay in place while they use them.
    m_butColorBg->bindDynamicColor(&m_properties->color());
    m_butImgBg->bindValue(&m_properties->image());
    // Opening the form is enough to change this property, before any input from the user.
    m_properties->setFixedBackground(false);

    const QSize size = m_properties->workspace().size();
    // Filling comes before the connections because adding the first item and setting the text both
    // emit signals. Connected earlier, the slots would write to the workspace during setup, and a
    // stored width of 50 would become 100 merely by opening the form.
    fillSizeBox(m_cbWidth, minimumWorkspaceSize, size.width());
    connect(m_cbWidth, &QComboBox::currentIndexChanged, this, &WebPageStandardBgPropsWidget::onWorkspaceWidthChange);
    // Both signals are needed. After filling, the current index is still 0 while the text may read
    // 1024, so picking the first item changes the text but not the index. When both fire, the same
    // value is written twice.
    connect(m_cbWidth, &QComboBox::editTextChanged, this, &WebPageStandardBgPropsWidget::onEditWidthChanged);
    fillSizeBox(m_cbHeight, minimumWorkspaceSize, size.height());
    connect(m_cbHeight, &QComboBox::currentIndexChanged, this, &WebPageStandardBgPropsWidget::onWorkspaceHeightChange);
    connect(m_cbHeight, &QComboBox::editTextChanged, this, &WebPageStandardBgPropsWidget::onEditHeightChanged);

    connect(m_checkboxCentered, &QCheckBox::toggled, this, &WebPageStandardBgPropsWidget::checkboxCenteredChange);
    m_checkboxCentered->setChecked(m_properties->workspace().isCentered());
    connect(m_butChooseFooterPage, &QPushButton::clicked, this, &WebPageStandardBgPropsWidget::chooseFooterPage);
    connect(m_butRemoveFooterPage, &QPushButton::clicked, this, &WebPageStandardBgPropsWidget::removeFooterPage);

    // The preview's callback opens the same picker as the choose button. The first refresh has to
    // follow this creation, and also that of the remove button, which it enables or disables.
    m_footerPreview = new ImagePreview(boxFooter, "preview_footerPage", [this] { chooseFooterPage(); });
    m_footerPreview->setMinimumSize(111, 91);
    footerGrid->addWidget(m_footerPreview, 1, 1, Qt::AlignTop | Qt::AlignHCenter);
    updateFooterPreview();
}

int WebPageStandardBgPropsWidget::maximumSize(int current, const WebProject *site)
{
    int maximum = 2880;
    if (site) {
        const ProjectGeneralSettings &settings = site->generalSettings();
        // An HTML site (its main rendering is not Flash) has no Flash stage limit.
        if (!settings.hasWebRenderingFlash)
            maximum = 30000;
    }
    // A stored size above the limit raises the limit to itself: 3500 under a limit of 2880 gives
    // 3500, so the existing value stays within range.
    return qMax(maximum, current);
}

// Lists steps of 100 from the minimum, with the current value in its sorted place and the maximum
// last. For 100, 2880 and 1024 the result is 100, 200, up to 1000, 1024, 1100, up to 2800, 2880.
QList<int> WebPageStandardBgPropsWidget::sizeItems(int minimum, int maximum, int current)
{
    QList<int> items;
    if (current < minimum)
        items.append(current);
    for (int v = minimum; v < maximum; v += 100) {
        items.append(v);
        // Strict comparisons keep a value that is already a step, such as 1000, from being listed
        // twice.
        if (v < current && current < v + 100)
            items.append(current);
    }
    // The current value may equal the maximum and have been added by the loop, as 2880 is after
    // 2800, so it is checked for first.
    if (!items.contains(maximum))
        items.append(maximum);
    return items;
}

void WebPageStandardBgPropsWidget::fillSizeBox(QComboBox *box, int minimum, int value)
{
    const int maximum = maximumSize(value, m_project);
    // Must come first: the validator, completer and edit text all act on the line edit, which
    // exists only in an editable box.
    box->setEditable(true);
    box->setValidator(new QIntValidator(minimum, maximum, box));
    // Without this, the default completer would extend typed digits to a listed size, and the
    // extended number would be stored.
    box->setCompleter(nullptr);
    for (int item : sizeItems(minimum, maximum, value))
        box->addItem(QString::number(item), item);
    // The first item added to an empty box becomes current, so the text is set last to show the
    // stored size instead.
    box->setEditText(QString::number(value));
}

// Turns whatever is in the box into a storable size, even in mid-typing. Empty or non-numeric text
// counts as 0 and so gives the minimum; typing 1024 yields 100, 100, 102 and then 1024.
int WebPageStandardBgPropsWidget::clampedValue(const QComboBox *box)
{
    bool ok = false;
    int value = box->currentText().toInt(&ok);
    if (!ok)
        value = 0;
    if (const auto *validator = qobject_cast<const QIntValidator *>(box->validator()))
        value = qBound(validator->bottom(), value, validator->top());
    return value;
}

void WebPageStandardBgPropsWidget::applyWorkspaceWidth()
{
    // Taken by reference, so that setSize changes the stored workspace and not a copy.
    PageWorkspace &workspace = m_properties->workspace();
    // The height comes from the stored size and not from the other box, so editing the width never
    // clamps or alters the height.
    workspace.setSize(QSize(clampedValue(m_cbWidth), workspace.size().height()));
}

void WebPageStandardBgPropsWidget::applyWorkspaceHeight()
{
    PageWorkspace &workspace = m_properties->workspace();
    workspace.setSize(QSize(workspace.size().width(), clampedValue(m_cbHeight)));
}

void WebPageStandardBgPropsWidget::onWorkspaceWidthChange(int)
{
    applyWorkspaceWidth();
}

void WebPageStandardBgPropsWidget::onWorkspaceHeightChange(int)
{
    applyWorkspaceHeight();
}

void WebPageStandardBgPropsWidget::onEditWidthChanged(const QString &)
{
    applyWorkspaceWidth();
}

void WebPageStandardBgPropsWidget::onEditHeightChanged(const QString &)
{
    applyWorkspaceHeight();
}

void WebPageStandardBgPropsWidget::checkboxCenteredChange(bool on)
{
    m_properties->workspace().setCentered(on);
}

void WebPageStandardBgPropsWidget::chooseFooterPage()
{
    QString chosen;
    // A false result leaves the stored footer and its preview untouched.
    if (!DialogsShell::pickPage(this, 2, m_properties->pageFooter(), &chosen))
        return;
    m_properties->setPageFooter(chosen);
    updateFooterPreview();
}

void WebPageStandardBgPropsWidget::removeFooterPage()
{
    // An empty string means no footer; the refresh then empties the preview and disables the
    // remove button.
    m_properties->setPageFooter(QString());
    updateFooterPreview();
}

void WebPageStandardBgPropsWidget::updateFooterPreview()
{
    if (m_footerPreview) {
        // Clearing first ensures that no earlier picture remains when the footer is empty, the
        // project is gone or the page is not found.
        m_footerPreview->clear();
        const QString footer = m_properties->pageFooter();
        if (!footer.isEmpty() && m_project)
            if (WebPageData *page = m_project->page(footer, true))
                m_footerPreview->setImage(page->snapshotFilePath(), ImageTransformation());
    }
    // Depends on the stored reference, not on finding its page, so a footer whose page cannot be
    // found can still be removed.
    m_butRemoveFooterPage->setEnabled(!m_properties->pageFooter().isEmpty());
}

#include "moc_WebPageStandardBgPropsWidget.cpp"
