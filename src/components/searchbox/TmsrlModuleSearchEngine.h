#pragma once

#include "components/buttonstyle/ButtonPictureCache.h"
#include "wysiwyg/module/TmsrlModuleGeneric.h"

class TmsrlDataSearchEngine;

// The canvas side of a search box: a white field with a sample text, and the
// button's normal state beside it.
class TmsrlModuleSearchEngine : public TmsrlModuleGeneric
{
    Q_OBJECT
public:
    TmsrlModuleSearchEngine() = default;

    TmsrlDataSearchEngine *searchData() const;

    // With newComponent: a user's new box gets its size, look and label.
    void reload(bool newComponent) override;
    void onDataChanged(const QString &previous) override;
    bool applyPropertyChange(QObject *sender, WysiwygComponentData *data,
                             WysiwygComponentData *workingCopy) override;
    void paint(QPainter *painter) override;
    QStringList sheetNames() const override;
    QString title() const override;

private:
    ButtonPictureCache m_buttonPicture;
};
