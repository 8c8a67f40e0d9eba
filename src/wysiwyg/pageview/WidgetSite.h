#pragma once

class QObject;
class QWidget;
class WebProject;

// The site a widget works on, found where it sits: the page view it is in
// (the site the window wired it to), the inspector sheet it is in (the site
// of the page the sheet edits), or the site lent to it or to a parent (a
// window, or a dialog opened outside any page view). It is asked each time
// it is needed, so that a widget kept across a site switch works on the site
// its window shows now; nothing asks "the current site" of the process.
namespace WidgetSite {

// Lends a site to a widget and everything inside it; null takes it back.
// The lent site may be destroyed: it is then no longer found.
void lend(QWidget *widget, WebProject *site);

// The site of object (a widget, or a view's scene item's module asks
// through its view): the first page view, sheet or lent site met from the
// object up through its parents; null when there is none.
WebProject *of(const QObject *object);

} // namespace WidgetSite
