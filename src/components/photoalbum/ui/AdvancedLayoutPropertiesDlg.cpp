/*
 * Lets the user rearrange the zones of an album layout by dragging them in a scene, working on the
 * dialog's own copy of the settings. While dragging, the scene holds the current zones and
 * m_layout the last captured ones: captureZones() goes from scene to settings, rebuildScene() the
 * other way. A capture therefore has to come before a rebuild or before the dialog is accepted, or
 * the moves are lost. Zooming changes the view's transform and leaves the zones alone.
 */
#include "components/photoalbum/ui/AdvancedLayoutPropertiesDlg.h"

#include "components/photoalbum/ui/PhotoAlbumLayoutCustomScene.h"
#include "components/photoalbum/ui/PhotoAlbumZoneCapture.h"
#include "widgets/styled/WidgetUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

// The texts of this form, kept in the catalogue under the form's context.
struct AdvancedLayoutTexts
{
    Q_DECLARE_TR_FUNCTIONS(AdvancedLayoutPropertiesDlgClass)
};

// The multiples of ten from 10 to 100 must all stay, because fittedZoom() returns one of them and
// resizeEvent() looks it up here.
const int advancedLayoutZoomSteps[] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 150, 200, 300};

} // namespace

AdvancedLayoutPropertiesDlg::AdvancedLayoutPropertiesDlg(QWidget *parent, bool fullPage, const QSize &albumSize,
                                                         const PhotoAlbumLayoutSettings &layout,
                                                         const PhotoAlbumDesign *design)
    : QDialog(parent)
    , m_layout(layout)
    , m_fullPage(fullPage)
    , m_design(design)
    , m_albumSize(albumSize)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AdvancedLayoutPropertiesDlgClass"));
    resize(561, 475);
    setWindowTitle(AdvancedLayoutTexts::tr("AdvancedLayoutPropertiesDlg"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);
    auto *label = new QLabel(AdvancedLayoutTexts::tr("You can modify current layout by dragging element of the photo album"),
                             this);
    label->setObjectName(QStringLiteral("label"));
    label->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;}")));
    verticalLayout->addWidget(label);
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setSpacing(6);
    cb_zoom = new QComboBox(this);
    cb_zoom->setObjectName(QStringLiteral("cb_zoom"));
    horizontalLayout->addWidget(cb_zoom);
    cb_magnetic_grid = new QCheckBox(AdvancedLayoutTexts::tr("Enabled magnetic grid"), this);
    cb_magnetic_grid->setObjectName(QStringLiteral("cb_magnetic_grid"));
    cb_magnetic_grid->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;}")));
    horizontalLayout->addWidget(cb_magnetic_grid);
    horizontalLayout->addStretch(1);
    verticalLayout->addLayout(horizontalLayout);
    graphicsView = new PhotoAlbumLayoutCustomWidget(this);
    graphicsView->setObjectName(QStringLiteral("graphicsView"));
    verticalLayout->addWidget(graphicsView);
    auto *verticalLayout_2 = new QVBoxLayout;
    verticalLayout_2->setSpacing(6);
    cb_comment_is_included = new QCheckBox(AdvancedLayoutTexts::tr("Comment is included in image zone"), this);
    cb_comment_is_included->setObjectName(QStringLiteral("cb_comment_is_included"));
    cb_comment_is_included->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;}")));
    verticalLayout_2->addWidget(cb_comment_is_included);
    verticalLayout->addLayout(verticalLayout_2);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &AdvancedLayoutPropertiesDlg::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &AdvancedLayoutPropertiesDlg::reject);

    // The scene is created before the signals are connected, since the slots for the grid and the
    // comment option use it.
    m_scene = new PhotoAlbumLayoutCustomScene(this);
    graphicsView->setScene(m_scene);
    rebuildScene();

    for (int step : advancedLayoutZoomSteps)
        cb_zoom->addItem(QStringLiteral("%1%").arg(step), step);
    // Set before its signal is connected, so that opening the dialog does not trigger a capture
    // and a second rebuild.
    cb_comment_is_included->setChecked(m_layout.comment_is_included);

    connect(cb_zoom, &QComboBox::activated, this, &AdvancedLayoutPropertiesDlg::onZoomChanged);
    connect(cb_magnetic_grid, &QCheckBox::toggled, this, &AdvancedLayoutPropertiesDlg::enabledMagneticGrid);
    connect(cb_comment_is_included, &QCheckBox::toggled, this, &AdvancedLayoutPropertiesDlg::onCommentIsIncluded);
    // Set after the connection on purpose: the change from unchecked emits toggled(), which
    // switches the grid on in the scene.
    cb_magnetic_grid->setChecked(true);
}

AdvancedLayoutPropertiesDlg::~AdvancedLayoutPropertiesDlg() = default;

void AdvancedLayoutPropertiesDlg::rebuildScene()
{
    // Lays the zones out from m_layout, so moves not yet captured are gone after this.
    m_scene->setup(m_albumSize, &m_layout, m_design);
    m_scene->updateZoneVisibility(m_layout);
}

// Rounds down to a step of ten so that the album still fits. An album of 800 by 600 is padded to
// 810 by 610; in a view of 500 by 300 it scales to 398 by 300, which is 49 percent and gives 40.
// The result stays between 10 and 100, so small albums are not enlarged and very large ones may
// exceed the view.
int AdvancedLayoutPropertiesDlg::fittedZoom(const QSize &viewSize, const QSize &albumSize)
{
    const QSize padded = albumSize + QSize(10, 10);
    // An empty or invalid size would lead to a division by zero below.
    if (padded.width() <= 0 || padded.height() <= 0)
        return 100;
    const QSize scaled = padded.scaled(viewSize, Qt::KeepAspectRatio);
    const int percent = int(double(scaled.width()) / padded.width() * 100);
    int step = (percent / 10) * 10;
    if (step > 100)
        step = 100;
    if (step < 10)
        step = 10;
    return step;
}

void AdvancedLayoutPropertiesDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Resizing fits the zoom again and replaces a step the user has chosen.
    const int step = fittedZoom(graphicsView->size(), m_albumSize);
    const int index = cb_zoom->findData(step);
    if (index >= 0) {
        cb_zoom->setCurrentIndex(index);
        // activated() is emitted for the user's choices, not for setCurrentIndex(), so the new
        // zoom has to be applied by hand.
        onZoomChanged(index);
    }
}

void AdvancedLayoutPropertiesDlg::onZoomChanged(int index)
{
    // The item data is the percentage, so 150 gives a scale of 1.5. The transform replaces the
    // previous one, so zooms do not add up.
    const qreal scale = cb_zoom->itemData(index).toInt() / 100.0;
    graphicsView->setTransform(QTransform::fromScale(scale, scale));
}

void AdvancedLayoutPropertiesDlg::enabledMagneticGrid(bool on)
{
    // The negative size stands for no grid.
    m_scene->movementManager()->setGridStep(on ? QSize(10, 10) : QSize(-1, -1));
}

void AdvancedLayoutPropertiesDlg::onCommentIsIncluded(bool included)
{
    // The user's moves are saved first, while the scene still shows the zones under the old
    // setting; the rebuild then starts from them.
    captureZones();
    m_layout.comment_is_included = included;
    rebuildScene();
}

void AdvancedLayoutPropertiesDlg::captureZones()
{
    const QRect selector = m_scene->zoneGeometry(0).toRect();
    const QRect image = m_scene->zoneGeometry(1).toRect();
    // Where the selector lies relative to the picture decides how both are expressed in the
    // settings, so the side is worked out from the scene's pixels before either zone is read. The
    // scene's indexes are 0 for the selector, 1 for the picture and 2 for the text.
    const PhotoAlbumSelectorSide side =
        photoAlbumSelectorSide(selector, image, m_layout.selector_keep_size_when_window_resizing);
    auto read = [this](int index, const PhotoAlbumZoneTextRequest &r) {
        return m_scene->zoneRectFromItem(index, r.relative, r.align, r.alignX, r.alignY, r.widthInPixels,
                                         r.heightInPixels);
    };
    // The text zone uses the default request, as it does not depend on the selector's side.
    m_layout.conf_rect_text = read(2, PhotoAlbumZoneTextRequest());
    m_layout.conf_rect_selector = read(0, photoAlbumSelectorRequest(side));
    m_layout.conf_rect_img = read(1, photoAlbumImageRequest(side));
}

void AdvancedLayoutPropertiesDlg::accept()
{
    // The zones are captured before the dialog closes, so that the settings are complete once it
    // is accepted. Cancelling has no such step.
    captureZones();
    QDialog::accept();
}

#include "moc_AdvancedLayoutPropertiesDlg.cpp"
