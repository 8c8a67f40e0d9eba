#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class TmsrlDataGeneric;

// What the link editor embeds or asks from the parts of the program built
// above the canvas: the trees of the site's pages and files and the
// language box (resource library and dialogs), the resource file chooser,
// whether the main window's page is saved, and the published name of a
// frame component. The resource library installs the real ones at start-up
// (tests may install their own); until then the editor uses plain
// stand-ins: empty trees, a box of the site's language codes, no chooser,
// a page that counts as unsaved and no frame names.

// A tree of the open site's pages or files as the link editor uses it. The
// object is a child of its widget, so it goes when the widget goes.
class TmsrlLinkTree : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QWidget *widget() const = 0;
    // Reads the site's pages or files again.
    virtual void reload() = 0;
    // Makes the entry of that key current (none for an unknown or empty
    // key) without reporting it.
    virtual void setCurrentKey(const QString &key) = 0;
    virtual void setPageSaved(bool saved) = 0;
    virtual void setDragAllowed(bool allowed) = 0;

signals:
    // The user made an entry current: its key, and whether it is a folder.
    void currentKeyChanged(const QString &key, bool isFolder);
    void keyDoubleClicked();
};

// The box of the open site's languages. A child of its widget.
class TmsrlLinkLanguageBox : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QWidget *widget() const = 0;
    // Refills it from the open site (with a first entry for the default
    // language when asked); shown only while the site is multilingual.
    virtual void fill(bool withDefault) = 0;
    // Selects the code, added when the box does not list it.
    virtual void setCurrentLanguage(const QString &code) = 0;

signals:
    void langChanged(const QString &code);
};

namespace TmsrlLinkServices {

using TreeFactory = std::function<TmsrlLinkTree *(QWidget *parent)>;
using LanguageBoxFactory = std::function<TmsrlLinkLanguageBox *(QWidget *parent)>;
// (parent, window title, preselected key, name filters) -> chosen file key,
// empty when cancelled.
using FileChooser = std::function<QString(QWidget *, const QString &, const QString &, const QStringList &)>;
using PageSavedQuery = std::function<bool()>;
// The name under which a frame component is published ("frm-..."), empty
// when the data is not a frame.
using FrameNamer = std::function<QString(const TmsrlDataGeneric *)>;

void setPagesTreeFactory(TreeFactory factory);
void setFilesTreeFactory(TreeFactory factory);
void setLanguageBoxFactory(LanguageBoxFactory factory);
void setFileChooser(FileChooser chooser);
void setPageSavedQuery(PageSavedQuery query);
void setFrameNamer(FrameNamer namer);
// Whether the resource library's trees, language box and file chooser are
// installed (the program checks it at start-up).
bool installed();

TmsrlLinkTree *createPagesTree(QWidget *parent);
TmsrlLinkTree *createFilesTree(QWidget *parent);
TmsrlLinkLanguageBox *createLanguageBox(QWidget *parent);
QString chooseFile(QWidget *parent, const QString &title, const QString &key, const QStringList &filters);
bool isPageSaved();
QString frameName(const TmsrlDataGeneric *data);

} // namespace TmsrlLinkServices
