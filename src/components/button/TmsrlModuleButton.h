#pragma once

#include "wysiwyg/module/TmsrlModuleGeneric.h"
#include "wysiwyg/sheets/InspectorModuleFields.h"

#include <QImage>
#include <QPointer>

class AsyncImage;
class TmsrlDataButton;

// The canvas side of a button: it shows the normal state of the button's
// style, rendered once per change from the state's background picture and
// pictogram (read synchronously, scaled to the component's larger side),
// with the style's drop shadow under it. A large button is rendered in a
// worker (LargeImageWork).
class TmsrlModuleButton : public TmsrlModuleGeneric, public InspectorModuleFields
{
    Q_OBJECT
public:
    TmsrlModuleButton();
    ~TmsrlModuleButton() override;

    TmsrlDataButton *buttonData() const;

    // Renders the normal state (and its shadow when the style has one).
    void renderButtonImage(TmsrlDataButton *data);
    // Loads one picture and renders; an empty reference renders without it.
    void loadImage(AsyncImage *loader, const QString &reference);
    // Both pictures of the normal state, or an immediate rendering when
    // there are none.
    void loadNormalStateImages(TmsrlDataButton *data);

    // The face and its shadow as last rendered; a rendering still owed is
    // made first.
    const QImage &buttonImage();
    const QImage &shadowImage();

    // With newComponent: a user's new button gets its size and sample label.
    void reload(bool newComponent) override;
    void onDataChanged(const QString &previous) override;
    bool applyPropertyChange(QObject *sender, WysiwygComponentData *data,
                             WysiwygComponentData *workingCopy) override;
    void paint(QPainter *painter) override;
    bool canRotate() const override { return true; }
    void prepareRefresh() override;
    void updateBackground() override;
    QStringList sheetNames() const override;
    QString title() const override;

    // The link sheet edits the style's link.
    HyperLink *linkField(WysiwygComponentData *workingCopy) override;
    bool linkShowsCartCountNote() const override { return true; }

public slots:
    void imageButtonUpdated();

private:
    QPointer<AsyncImage> m_backgroundLoader;
    QPointer<AsyncImage> m_pictogramLoader;
    QImage m_buttonImage;
    QImage m_shadowImage;
    ImageRequests m_faceImages;   // renderings of m_buttonImage and its shadow
    // The face is rendered when first shown (or asked for), not when the
    // button is made: a page opened or pasted renders only what is seen.
    bool m_renderOwed = false;

    void renderOwedImage();
};
