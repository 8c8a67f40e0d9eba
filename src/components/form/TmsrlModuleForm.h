#pragma once

#include "components/buttonstyle/ButtonPictureCache.h"
#include "wysiwyg/module/TmsrlModuleGeneric.h"

#include <QSize>

class OpenSite;
class TmsrlDataForm;

// The canvas side of a form: paints a preview of the fields and buttons,
// gives the item its smallest size, fills a form the user has just added
// with a sample form, and renews the form's mail script when what the
// script holds (subject, recipients, fields and labels) changed.
class TmsrlModuleForm : public TmsrlModuleGeneric
{
    Q_OBJECT
public:
    TmsrlModuleForm() = default;

    // newlyAdded: the user has just inserted the form.
    void reload(bool newlyAdded) override;
    void onDataChanged(const QString &previous) override;
    void paint(QPainter *painter) override;
    QStringList sheetNames() const override;
    QString title() const override;

    QSize minimumSize() const;
    // The space kept around the fields: the larger of 5 and corner + border.
    static int frameMargin(const TmsrlDataForm &form);
    static QSize minimumSizeOf(const TmsrlDataForm &form);
    // The sample contents of a new form, with the labels in that language.
    static void fillSample(TmsrlDataForm &form, const QStringList &languages, const OpenSite *site);

private:
    TmsrlDataForm *form() const;

    ButtonPictureCache m_buttonPictures; // submit and reset
};
