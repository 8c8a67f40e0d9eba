#pragma once

#include "wysiwyg/module/TmsrlModuleGeneric.h"
#include "wysiwyg/sheets/InspectorModuleFields.h"

#include <QImage>
#include <QRect>
#include <QSize>

class TmsrlDataImage;
class WysiwygGeometry;

// The canvas item of an image component. It shows the normal picture scaled
// into the area inside the border, clipped to the rounded corners, with the
// border, the feathered edge, the opacity and the drop shadow; takes a
// picture file dropped on it; and fits the component to a newly chosen
// picture or border.
//
// The picture file is read, and its first composition made, by the site's
// image workers; an edit's composition is made at once. The images are kept at each stage so that an
// opacity change only re-applies the opacity and an effect change only
// remakes the shadow. Each load is numbered: a result that arrives after a
// later load was started is dropped, so a superseded picture never shows.
//
// The mouse-over picture and the reflection exist only in the generated page.
class TmsrlModuleImage : public TmsrlModuleGeneric, public InspectorModuleFields
{
    Q_OBJECT
public:
    TmsrlModuleImage();
    ~TmsrlModuleImage() override;

    TmsrlDataImage *imageData() const;

    void reload(bool fromCache) override;
    void onDataChanged(const QString &previous) override;
    void dropMimeData(QGraphicsSceneDragDropEvent *event) override;
    bool acceptsMimeData(const QMimeData *data) const override;
    bool applyPropertyChange(QObject *sender, WysiwygComponentData *data,
                             WysiwygComponentData *workingCopy) override;
    void paint(QPainter *painter) override;
    bool canRotate() const override;
    void updateBackground() override;
    QStringList sheetNames() const override;
    QString title() const override;
    int borderWidth(const WysiwygComponentData *data) const override;
    bool hasWebPreview() const override { return false; }

    // For the shared link and geometry sheets: the link, and the normal
    // picture whose own size the component can take.
    HyperLink *linkField(WysiwygComponentData *workingCopy) override;
    bool hasOriginalSize() const override { return true; }
    QString originalSizePicture(const WysiwygComponentData *workingCopy) const override;

    // How much to take from the position so that the centre of the turned
    // box stays when its size goes from before to after.
    static QPoint centreShift(const QSize &before, const QSize &after, int rotation);
    // The geometry of a component fitted to its picture's proportions:
    // ratio scaled into the area (or into 200 x 200 for a small component),
    // never beyond the picture's own size when known, kept on the page.
    static QSize fittedSize(const QSize &ratio, const QSize &currentSize, int border,
                            const QSize &naturalSize);
    // Where the picture goes while a resize handle of a component keeping its
    // ratio is dragged: the fitted size anchored at the corner opposite the
    // handle (0-7 clockwise from the top-left).
    static QRect keepRatioFrame(const QSize &size, const QSize &ratio, int border,
                                const QSize &minimum, int handle);

    // The stages of the picture, for the canvas and for tests.
    const QImage &picture() const { return m_picture; }
    const QImage &composite() const { return m_composite; }
    const QImage &shownImage() const { return m_shownImage; }
    const QImage &shadow() const { return m_shadow; }
    const QImage &shownShadow() const { return m_shownShadow; }
    // What the frame says when its picture file is missing or cannot be read
    // (empty otherwise): the user sees why the frame is empty.
    QString missingPictureNotice() const;
    // Loads started, results applied, composites built: how much work a
    // change cost.
    int loadsStarted() const { return m_loadsStarted; }
    int loadsApplied() const { return m_loadsApplied; }
    int compositesBuilt() const { return m_compositesBuilt; }
    // A composition handed to the workers has not come back yet.
    bool composing() const { return m_composites.pending(); }

public slots:
    void reloadImage(TmsrlDataImage *data);
    void buildImage();
    void imageUpdated2(const QImage &image, const QSize &size);

private:
    // Takes the picture and what was composed of it from source when it
    // shows the same picture the same way (picture file, size, border,
    // effect, opacity), loaded and composed, with no load or composition
    // under way; false, nothing changed, otherwise.
    bool takePictureOf(const WysiwygModuleGeneric *source);
    void updateShadowImages(const TmsrlDataImage *data);
    void applyOpacity(const TmsrlDataImage *data);
    QSize itemSize() const;
    // Inner size of the data: the area inside the border.
    static QSize innerSize(const TmsrlDataImage *data);

    QImage m_picture;
    QImage m_composite;
    QImage m_plainImage;
    QImage m_shownImage;
    QImage m_shadow;
    QImage m_shownShadow;
    int m_loadSerial = 0;
    bool m_loading = false;   // a load of the current picture is under way
    QString m_missingPicture; // the picture named that could not be read
    int m_loadsStarted = 0;
    int m_loadsApplied = 0;
    int m_compositesBuilt = 0;
    ImageRequests m_composites;   // compositions of m_composite and its shadow
};
