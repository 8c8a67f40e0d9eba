#include "wysiwyg/pageview/WidgetSite.h"

#include "model/color/ColorPalette.h"
#include "project/core/WebProject.h"
#include "widgets/colors/WidgetPalette.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

#include <QPointer>
#include <QWidget>

namespace {

const char *const lentSiteName = "pavoline_lent_site";

// The site lent to a widget, kept as its child so that it goes with it.
class LentSite : public QObject
{
public:
    LentSite(QWidget *owner, WebProject *site)
        : QObject(owner)
        , site(site)
    {
        setObjectName(QLatin1String(lentSiteName));
    }
    QPointer<WebProject> site;
};

LentSite *lentTo(const QObject *object)
{
    return dynamic_cast<LentSite *>(
        object->findChild<QObject *>(QLatin1String(lentSiteName), Qt::FindDirectChildrenOnly));
}

// A colour widget shows the theme of the site it works on.
ColorPalette paletteOf(const QWidget *widget)
{
    if (const WebProject *site = WidgetSite::of(widget))
        return site->palette();
    ColorPalette palette;
    palette.setDefaultColors();
    return palette;
}

// Installed as this library loads: no colour widget is shown before.
const bool paletteFinderInstalled = (WidgetPalette::install(&paletteOf), true);

} // namespace

namespace WidgetSite {

void lend(QWidget *widget, WebProject *site)
{
    if (!widget)
        return;
    LentSite *lent = lentTo(widget);
    if (!site) {
        delete lent;
        return;
    }
    if (lent)
        lent->site = site;
    else
        new LentSite(widget, site);
}

WebProject *of(const QObject *object)
{
    for (const QObject *o = object; o; o = o->parent()) {
        if (const auto *view = qobject_cast<const WysiwygTamsorelView *>(o)) {
            if (WebProject *site = view->openSite())
                return site;
        } else if (const auto *sheet = qobject_cast<const WysiwygInspectorSheet *>(o)) {
            // The sheet asks its view and its own parents.
            return sheet->site();
        }
        if (const LentSite *lent = lentTo(o); lent && lent->site)
            return lent->site.data();
    }
    return nullptr;
}

} // namespace WidgetSite
