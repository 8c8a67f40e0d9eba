/*
 * Shows a picture's dimmed preview under a bright crop frame and edits a private copy of the
 * picture, m_image. The crop is in percent in m_image but in scene pixels on the frame:
 * refreshCroppingZone turns percent into pixels and storeCrop turns them back. The two texts
 * travel between the editors and m_image for the language in m_language, on a language switch and
 * on OK. A dragged frame or typed text therefore lives only in the widgets until storeCrop or
 * storeTexts runs, while turns and an accepted link reach m_image at once.
 */
#include "components/photoalbum/ui/PhotoAlbumThumbnailPropertiesDlg.h"

#include "components/photoalbum/ui/PhotoAlbumLanguageBox.h"
#include "core/image/ImageLoadRequest.h"
#include "core/general/GeometryFunctions.h"
#include "core/modal/ModalSeam.h"
#include "project/core/WebProject.h"
#include "widgets/pickers/PickerBoolWidgets.h"
#include "widgets/pickers/PickerValueWidgets.h"
#include "widgets/styled/StylizedButton.h"
#include "widgets/styled/StylizedGroupButton.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/links/TmsrlLinkDialog.h"
#include "wysiwyg/links/TmsrlLinkWidget.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The texts of this form, kept in the catalogue under the form's context.
struct ThumbnailFormTexts
{
    // The macro gives the struct a static tr() that looks texts up under this name; a changed name
    // no longer matches the catalogue, and the labels fall back to their source text.
    Q_DECLARE_TR_FUNCTIONS(PhotoAlbumThumbnailPropertiesDlgClass)
};

// The texts of this form, kept in the catalogue under the form's context.
struct ThumbnailDialogTexts
{
    // Serves the texts set in the constructor, while the struct above serves buildForm; a text
    // moved between them is looked up under the other context.
    Q_DECLARE_TR_FUNCTIONS(PhotoAlbumThumbnailPropertiesDlg)
};

// Rounds halves upwards for either sign: 2.5 gives 3 and -2.5 gives -2.
int thumbnailRounded(qreal value)
{
    return int(std::floor(value + 0.5));
}

} // namespace

PhotoAlbumCropRectItem::PhotoAlbumCropRectItem(QGraphicsScene *scene)
{
    setFlag(ItemIsMovable, true);
    setFlag(ItemIsSelectable, true);
    setFlag(ItemIsFocusable, false);
    // Qt reports position changes to itemChange only with this flag; without it the frame could be
    // dragged out of the picture.
    setFlag(ItemSendsGeometryChanges, true);
    setCursor(Qt::SizeAllCursor);
    if (scene)
        scene->addItem(this);
}

// The size goes into the local rectangle, which starts at 0,0, and the place into pos(). The size
// comes first because setPos runs through itemChange, which needs the new size to keep the frame
// inside the scene.
void PhotoAlbumCropRectItem::setSceneGeometry(const QRectF &geometry)
{
    setRect(0, 0, geometry.width(), geometry.height());
    setPos(geometry.topLeft());
}

// Built from pos() and rect() rather than the bounding rectangle, which would add the pen's margin
// to the crop. It gives scene coordinates because the frame has no parent item.
QRectF PhotoAlbumCropRectItem::sceneGeometry() const
{
    return QRectF(pos().x(), pos().y(), rect().width(), rect().height());
}

QRectF PhotoAlbumCropRectItem::constrainedGeometry(QPointF &proposed) const
{
    const QRectF box(proposed.x(), proposed.y(), rect().width(), rect().height());
    if (!scene())
        return box;
    const QRectF s = scene()->sceneRect();
    // Whole-pixel bounds, as the preview pixmap is also sized with thumbnailRounded.
    const QRectF bounds(thumbnailRounded(s.x()), thumbnailRounded(s.y()), thumbnailRounded(s.width()),
                        thumbnailRounded(s.height()));
    QPointF shift(0, 0);
    if (!clampMoveInsideF(bounds, box, shift))
        proposed += shift;
    return QRectF(proposed.x(), proposed.y(), box.width(), box.height());
}

QVariant PhotoAlbumCropRectItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Qt moves the item to the value returned here, so a drag and a setPos both end at the
    // corrected position.
    if (change == ItemPositionChange && scene()) {
        QPointF proposed = value.toPointF();
        const QRectF box = constrainedGeometry(proposed);
        ensureVisible(box, 50, 50);
        return proposed;
    }
    return QGraphicsRectItem::itemChange(change, value);
}

void PhotoAlbumCropRectItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QRectF r = rect();
    QBrush brush(m_pixmap);
    // Shifts the texture back by the frame's position so that it lines up with the background at
    // 0,0: with the frame at 40,30, its local point 3,3 shows picture pixel 43,33.
    brush.setTransform(QTransform::fromTranslate(-pos().x(), -pos().y()));
    // The inset of 3 pixels leaves a dimmed strip between the bright part and the white outline.
    painter->fillRect(QRectF(r.x() + 3, r.y() + 3, r.width() - 6, r.height() - 6), brush);
    painter->setPen(Qt::white);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(r);
}

PhotoAlbumThumbnailPropertiesDlg::PhotoAlbumThumbnailPropertiesDlg(QWidget *parent, const QString &languageCode,
                                                                   const PhotoAlbumImage &image)
    : QDialog(parent)
    , m_image(image)
    , m_language(languageCode)
{
    buildForm();
    setWidgetFont(cb_customize_img_tooltip, 11, false);
    // Selected before the signal is connected: onLangChanged would first store the still empty
    // editors over the picture's texts.
    cb_language->setCurrentLanguage(languageCode);
    connect(cb_language, &PhotoAlbumLanguageBox::langChanged, this, &PhotoAlbumThumbnailPropertiesDlg::onLangChanged);
    loadTexts(languageCode);

    // Without a project nothing is loaded: m_source stays null and m_pictureSize stays -1,-1,
    // which refreshCroppingZone treats as an empty preview.
    WebProject *project = WidgetSite::of(this);
    if (project)
        m_source = loadImagePixmap(project->context().imagesFolder() + m_image.imageName(), QSize(300, 300),
                                   &m_pictureSize);

    m_scene = new QGraphicsScene(this);
    graphicsView->setScene(m_scene);
    graphicsView->setCursor(Qt::ArrowCursor);

    m_cropPercent = -1;
    // The resting entry: its -1 is below the lowest percent that applySquareCrop accepts, so
    // choosing it changes nothing.
    cb_crop_size->addItem(ThumbnailDialogTexts::tr("Choose a new format"), -1);
    for (int percent : {20, 40, 60, 80, 100})
        cb_crop_size->addItem(QStringLiteral("%1%").arg(percent), percent);
    cb_crop_size->bindValue(&m_cropPercent, this, [this] { onPercentCropSizeChanged(); });

    m_crop = new PhotoAlbumCropRectItem(m_scene);
    // Above the background's 0, so the frame's bright part covers the dimmed picture.
    m_crop->setZValue(10);
    m_background = new QGraphicsPixmapItem;
    m_background->setCursor(Qt::ArrowCursor);
    m_background->setZValue(0);
    m_scene->addItem(m_background);

    connect(bt_reset_crop_size, &QPushButton::clicked, this, &PhotoAlbumThumbnailPropertiesDlg::onResetCropSize);

    grp_button_thumbnail->m_alignment = Qt::AlignTop;
    grp_button_thumbnail->updateLayout();
    const QPixmap rotation(QStringLiteral(":/mini_icones/mini_rotation.png"));
    auto *clockwise = new StylizedButton(this);
    clockwise->setToolTip(ThumbnailDialogTexts::tr("Rotate clockwise"));
    clockwise->setPixmap(rotation);
    connect(clockwise, &StylizedButton::clicked, this, &PhotoAlbumThumbnailPropertiesDlg::rotateClockwise);
    auto *anticlockwise = new StylizedButton(this);
    anticlockwise->setToolTip(ThumbnailDialogTexts::tr("Rotate anticlockwise"));
    // A left-right flip of the same icon gives the arrow for the other direction.
    anticlockwise->setPixmap(QPixmap::fromImage(rotation.toImage().mirrored(true, false)));
    connect(anticlockwise, &StylizedButton::clicked, this, &PhotoAlbumThumbnailPropertiesDlg::rotateAntiClockwise);
    grp_button_thumbnail->addButton(anticlockwise);
    grp_button_thumbnail->addButton(clockwise);

    cb_customize_img_tooltip->bindValue(&m_image.has_custom_tooltip);

    const QRectF crop = m_image.thumbnailCrop();
    // A picture without a crop gets the largest centred square. The refresh comes first because
    // the square is measured on the background, and storeCrop must follow because the reset
    // empties the crop in m_image; otherwise the deferred preview below would shrink the frame to
    // nothing.
    if (crop.width() <= 0 || crop.height() <= 0) {
        refreshCroppingZone();
        onResetCropSize();
        storeCrop();
    }
    // The preview is fitted to the view's size, which the layout settles only when the dialog is
    // shown, so it is fitted again from the event loop. The crop survives the new size because it
    // is kept in percent.
    QTimer::singleShot(0, this, &PhotoAlbumThumbnailPropertiesDlg::updatePreview);
    showLinkText();
    bt_reset_crop_size->setText(QCoreApplication::translate("QDialogButtonBox", "Reset"));
}

PhotoAlbumThumbnailPropertiesDlg::~PhotoAlbumThumbnailPropertiesDlg() = default;

void PhotoAlbumThumbnailPropertiesDlg::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PhotoAlbumThumbnailPropertiesDlgClass"));
    resize(356, 677);
    setWindowTitle(ThumbnailFormTexts::tr("PhotoAlbumThumbnailPropertiesDlg"));
    const QString small = followSystemFont(QStringLiteral("*{font-size:11px;}"));

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);

    auto *hboxLayout = new QHBoxLayout;
    hboxLayout->setSpacing(6);
    cb_language = new PhotoAlbumLanguageBox(this);
    cb_language->setObjectName(QStringLiteral("cb_language"));
    cb_language->setStyleSheet(small);
    hboxLayout->addWidget(cb_language);
    hboxLayout->addStretch(1);
    verticalLayout->addLayout(hboxLayout);

    auto *horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setSpacing(6);
    graphicsView = new QGraphicsView(this);
    graphicsView->setObjectName(QStringLiteral("graphicsView"));
    graphicsView->setMinimumSize(250, 199);
    // Equal minimum and maximum widths fix the view at 250 pixels, so a preview is at most 240
    // wide; 16777215 is Qt's value for no limit.
    graphicsView->setMaximumSize(250, 16777215);
    graphicsView->setFrameShape(QFrame::StyledPanel);
    graphicsView->setFrameShadow(QFrame::Plain);
    graphicsView->setLineWidth(0);
    graphicsView->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                                 QPainter::SmoothPixmapTransform);
    horizontalLayout_2->addWidget(graphicsView);
    grp_button_thumbnail = new StylizedGroupButton(this, Qt::Horizontal);
    grp_button_thumbnail->setObjectName(QStringLiteral("grp_button_thumbnail"));
    grp_button_thumbnail->setMinimumSize(60, 25);
    horizontalLayout_2->addWidget(grp_button_thumbnail);
    horizontalLayout_2->addStretch(1);
    verticalLayout->addLayout(horizontalLayout_2);

    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setSpacing(10);
    cb_crop_size = new PickerComboListIntWidget(this);
    cb_crop_size->setObjectName(QStringLiteral("cb_crop_size"));
    cb_crop_size->setStyleSheet(small);
    horizontalLayout->addWidget(cb_crop_size);
    bt_reset_crop_size = new QPushButton(this);
    bt_reset_crop_size->setObjectName(QStringLiteral("bt_reset_crop_size"));
    bt_reset_crop_size->setMaximumSize(1000, 20);
    bt_reset_crop_size->setStyleSheet(small);
    horizontalLayout->addWidget(bt_reset_crop_size);
    horizontalLayout->addStretch(1);
    verticalLayout->addLayout(horizontalLayout);

    auto *groupBox = new QGroupBox(ThumbnailFormTexts::tr("Description"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox->setFlat(true);
    auto *hgjhgfj = new QVBoxLayout(groupBox);
    edit_description = new QTextEdit(groupBox);
    edit_description->setObjectName(QStringLiteral("edit_description"));
    edit_description->setStyleSheet(small);
    // The texts are read back with toPlainText, so pasted formatting would be lost anyway.
    edit_description->setAcceptRichText(false);
    hgjhgfj->addWidget(edit_description);
    verticalLayout->addWidget(groupBox);

    cb_customize_img_tooltip = new PickerBoolGroupWidget(this);
    cb_customize_img_tooltip->setObjectName(QStringLiteral("cb_customize_img_tooltip"));
    cb_customize_img_tooltip->setTitle(ThumbnailFormTexts::tr("Customize tooltip"));
    cb_customize_img_tooltip->setFlat(true);
    cb_customize_img_tooltip->setCheckable(true);
    cb_customize_img_tooltip->setStyleSheet(small);
    auto *verticalLayout_3 = new QVBoxLayout(cb_customize_img_tooltip);
    edit_tooltip = new QTextEdit(cb_customize_img_tooltip);
    edit_tooltip->setObjectName(QStringLiteral("edit_tooltip"));
    edit_tooltip->setMinimumSize(0, 40);
    edit_tooltip->setAcceptRichText(false);
    verticalLayout_3->addWidget(edit_tooltip);
    verticalLayout->addWidget(cb_customize_img_tooltip);

    auto *groupBox_2 = new QGroupBox(ThumbnailFormTexts::tr("Link"), this);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    groupBox_2->setFlat(true);
    auto *verticalLayout_2 = new QVBoxLayout(groupBox_2);
    auto *horizontalLayout_3 = new QHBoxLayout;
    pbLinkEdit = new QPushButton(ThumbnailFormTexts::tr("Edit link"), groupBox_2);
    pbLinkEdit->setObjectName(QStringLiteral("pbLinkEdit"));
    pbLinkEdit->setMaximumSize(16777215, 32);
    pbLinkEdit->setStyleSheet(small);
    horizontalLayout_3->addWidget(pbLinkEdit);
    horizontalLayout_3->addStretch(1);
    verticalLayout_2->addLayout(horizontalLayout_3);
    lLink = new QLabel(groupBox_2);
    lLink->setObjectName(QStringLiteral("lLink"));
    lLink->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    lLink->setStyleSheet(small);
    lLink->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lLink->setWordWrap(true);
    verticalLayout_2->addWidget(lLink);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, groupBox_2);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout_2->addWidget(buttonBox);
    verticalLayout->addWidget(groupBox_2);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &PhotoAlbumThumbnailPropertiesDlg::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &PhotoAlbumThumbnailPropertiesDlg::reject);
    // Connected by hand; calling QMetaObject::connectSlotsByName as well would match the slot's
    // name and open the link dialog twice per click.
    connect(pbLinkEdit, &QPushButton::clicked, this, &PhotoAlbumThumbnailPropertiesDlg::on_pbLinkEdit_clicked);
}

// Stores what still lives only in the widgets before the dialog closes, so that image() is
// complete when the caller gets the result. Cancel skips this, yet turns, links and texts of
// languages left earlier may already have changed the copy.
void PhotoAlbumThumbnailPropertiesDlg::accept()
{
    storeCrop();
    storeTexts(m_language);
    QDialog::accept();
}

void PhotoAlbumThumbnailPropertiesDlg::onLangChanged(const QString &code)
{
    // The editors still hold the old language's texts, so they are stored under the old code
    // before m_language changes; the other way round, French texts would overwrite the English
    // ones.
    storeTexts(m_language);
    m_language = code;
    loadTexts(code);
}

void PhotoAlbumThumbnailPropertiesDlg::updatePreview()
{
    refreshCroppingZone();
}

// Turns the picture, fits it to the view less 10 pixels, and places the frame from the stored
// percentages. A 4000 x 3000 picture turned by 90 counts as 3000 x 4000; in an area of 240 x 200
// it becomes 150 x 200, and a crop x of 10 percent lands at pixel 15. A frame dragged since the
// last storeCrop goes back to the stored crop.
void PhotoAlbumThumbnailPropertiesDlg::refreshCroppingZone()
{
    // Each refresh starts from the untouched source, so repeated turns do not add up their
    // smoothing losses.
    QPixmap turned = m_source;
    const int rotation = m_image.rotation();
    if (rotation != 0 && !turned.isNull())
        turned = turned.transformed(QTransform().rotate(rotation), Qt::SmoothTransformation);
    QSizeF picture(m_pictureSize.width(), m_pictureSize.height());
    // A quarter turn swaps the sides, and the size must follow the turned pixmap or the fit would
    // use the wrong ratio.
    if (rotation == 90 || rotation == 270)
        picture.transpose();
    const QSizeF area(graphicsView->width() - 10, graphicsView->height() - 10);
    QSizeF fitted = picture;
    // The scaling also enlarges: 60 x 40 in an area of 240 x 200 becomes 240 x 160. A picture of
    // unknown size gives 0 x 0 instead.
    if (!picture.isEmpty() && !area.isEmpty())
        fitted.scale(area, Qt::KeepAspectRatio);
    else
        fitted = QSizeF(0, 0);
    QPixmap bright;
    // Under one pixel the pixmap stays null and the background has no size, which storeCrop takes
    // as a reason to leave the crop alone.
    if (!turned.isNull() && fitted.width() >= 1 && fitted.height() >= 1)
        bright = turned.scaled(QSize(thumbnailRounded(fitted.width()), thumbnailRounded(fitted.height())),
                               Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap dimmed = bright;
    if (!dimmed.isNull()) {
        // Painting detaches this copy from bright, which keeps its full colours for the frame.
        QPainter painter(&dimmed);
        painter.fillRect(dimmed.rect(), QColor(0, 0, 0, 70));
    }
    m_background->setPixmap(dimmed);
    // Set before the frame is placed, since setSceneGeometry moves it through the clamp against
    // this rectangle.
    m_scene->setSceneRect(0, 0, int(fitted.width()), int(fitted.height()));
    const QSizeF b = m_background->boundingRect().size();
    const QRectF crop = m_image.thumbnailCrop();
    m_crop->setPixmap(bright);
    m_crop->setSceneGeometry(QRectF(crop.x() * b.width() / 100, crop.y() * b.height() / 100,
                                    crop.width() * b.width() / 100, crop.height() * b.height() / 100));
}

// Centres a square on the preview and empties the stored crop, so the new crop exists only on the
// frame until storeCrop runs; a refresh in between would lose it.
void PhotoAlbumThumbnailPropertiesDlg::applySquareCrop(int percent)
{
    if (percent < 1)
        return;
    m_image.setThumbnailCrop(QRectF(0, 0, 0, 0));
    const QSizeF b = m_background->boundingRect().size();
    // Measured on the shorter side, less 2 pixels so that even 100 percent leaves a one-pixel
    // margin. On a preview of 150 x 200, 60 percent gives a side of 88 at 31,56.
    const qreal side = percent * std::min(b.width(), b.height()) / 100 - 2;
    m_crop->setSceneGeometry(QRectF((b.width() - side) / 2, (b.height() - side) / 2, side, side));
    // Back to the resting entry, so the same percent can be chosen again; a change reported with
    // its -1 ends at the check above.
    cb_crop_size->setCurrentIndex(0);
}

void PhotoAlbumThumbnailPropertiesDlg::onResetCropSize()
{
    applySquareCrop(100);
}

void PhotoAlbumThumbnailPropertiesDlg::onPercentCropSizeChanged()
{
    applySquareCrop(m_cropPercent);
}

void PhotoAlbumThumbnailPropertiesDlg::storeCrop()
{
    const QSizeF b = m_background->boundingRect().size();
    // An unreadable picture has no preview: its crop stays as it was rather
    // than becoming a division by zero.
    if (b.width() <= 0 || b.height() <= 0)
        return;
    const QRectF g = m_crop->sceneGeometry();
    // The reverse of refreshCroppingZone, each axis against its own length: a square of 75 at
    // 15,20 on 150 x 200 is stored as x 10, y 10, width 50 and height 37.5 percent.
    m_image.setThumbnailCrop(QRectF(g.x() * 100 / b.width(), g.y() * 100 / b.height(), g.width() * 100 / b.width(),
                                    g.height() * 100 / b.height()));
}

// The refresh must come before the reset, which measures the background in its new orientation.
// The earlier crop is dropped, as its percentages belonged to the other orientation.
void PhotoAlbumThumbnailPropertiesDlg::rotate(int step)
{
    m_image.rotate(step);
    updatePreview();
    onResetCropSize();
}

void PhotoAlbumThumbnailPropertiesDlg::rotateClockwise()
{
    rotate(-90);
}

void PhotoAlbumThumbnailPropertiesDlg::rotateAntiClockwise()
{
    rotate(90);
}

// Overwrites both editors, so anything typed must have been stored first, as onLangChanged does.
void PhotoAlbumThumbnailPropertiesDlg::loadTexts(const QString &code)
{
    const PhotoAlbumImageTexts texts = m_image.texts(code);
    edit_description->setPlainText(texts.description());
    edit_tooltip->setPlainText(texts.tooltip());
}

void PhotoAlbumThumbnailPropertiesDlg::storeTexts(const QString &code)
{
    // Starts from the language's present entry, so whatever else it holds is written back with the
    // two edited texts.
    PhotoAlbumImageTexts texts = m_image.texts(code);
    texts.setDescription(edit_description->toPlainText());
    texts.setTooltip(edit_tooltip->toPlainText());
    m_image.setTexts(code, texts);
}

void PhotoAlbumThumbnailPropertiesDlg::showLinkText()
{
    lLink->setText(m_image.img_link.displayText(WidgetSite::of(this), false));
}

void PhotoAlbumThumbnailPropertiesDlg::on_pbLinkEdit_clicked()
{
    const int kinds = TmsrlLinkWidget::AllowPage | TmsrlLinkWidget::AllowFile | TmsrlLinkWidget::AllowWeb;
    TmsrlLinkDialog dialog(this, m_image.img_link, kinds);
    // Unless the dialog is accepted, the picture's link and the label stay as they were.
    if (ModalSeam::exec(&dialog, QStringLiteral("TmsrlLinkDialog")) != QDialog::Accepted)
        return;
    m_image.img_link = dialog.link;
    showLinkText();
}

#include "moc_PhotoAlbumThumbnailPropertiesDlg.cpp"
