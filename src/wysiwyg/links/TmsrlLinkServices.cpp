/*
 * Keeps one set of installed callbacks for the link editor and falls back to simple behaviour
 * where one is absent. The setters store into a shared static record, and the create and query
 * functions read it at the moment of the call. An editor therefore keeps the trees and boxes it
 * was built with, even if another factory is installed afterwards.
 */
#include "wysiwyg/links/TmsrlLinkServices.h"

#include "model/language/ProjectLanguages.h"
#include "project/core/WebProject.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QComboBox>
#include <QDebug>
#include <QHeaderView>
#include <QTreeWidget>

#include <utility>

namespace {

struct LinkServicesInstalled
{
    TmsrlLinkServices::TreeFactory pagesTree;
    TmsrlLinkServices::TreeFactory filesTree;
    TmsrlLinkServices::LanguageBoxFactory languageBox;
    TmsrlLinkServices::FileChooser fileChooser;
    TmsrlLinkServices::PageSavedQuery pageSaved;
    TmsrlLinkServices::FrameNamer frameNamer;
};

// A function-local static is built on first use, so a setter may run during start-up without
// depending on the order of other statics.
LinkServicesInstalled &linkServices()
{
    static LinkServicesInstalled installed;
    return installed;
}

// An empty tree: without the resource library there is nothing to choose.
class StandInLinkTree : public TmsrlLinkTree
{
public:
    // The tree widget is the QObject parent, so deleting the widget deletes this object too and
    // m_tree does not outlive it.
    explicit StandInLinkTree(QTreeWidget *tree)
        : TmsrlLinkTree(tree)
        , m_tree(tree)
    {
        tree->header()->hide();
    }
    QWidget *widget() const override { return m_tree; }
    void reload() override {}
    void setCurrentKey(const QString &) override { m_tree->setCurrentItem(nullptr); }
    void setPageSaved(bool) override {}
    void setDragAllowed(bool) override {}

private:
    QTreeWidget *m_tree;
};

// The site's language codes, shown only while the site is multilingual.
class StandInLinkLanguageBox : public TmsrlLinkLanguageBox
{
public:
    explicit StandInLinkLanguageBox(QComboBox *box)
        : TmsrlLinkLanguageBox(box)
        , m_box(box)
    {
        // activated comes from the user's choice and not from setCurrentIndex(), so fill() and
        // setCurrentLanguage() do not emit langChanged.
        QObject::connect(box, &QComboBox::activated, this, [this](int index) {
            emit langChanged(m_box->itemData(index).toString());
        });
    }
    QWidget *widget() const override { return m_box; }
    void fill(bool withDefault) override
    {
        // With no site the box keeps its entries and its visibility.
        const WebProject *project = WidgetSite::of(m_box);
        if (!project)
            return;
        m_box->clear();
        // The default entry has empty data, so setCurrentLanguage() with an empty code finds it.
        if (withDefault)
            m_box->addItem(QString(), QString());
        for (const QString &code : project->languages().languageCodes())
            m_box->addItem(code, code);
        m_box->setVisible(project->languages().isMultilanguage());
    }
    void setCurrentLanguage(const QString &code) override
    {
        // With the entries default, "fr" and "en", the code "de" gives -1, is appended as the
        // fourth entry and is selected at 4 - 1 = 3. The stored language thus stays visible even
        // when the site does not list it.
        int index = m_box->findData(code);
        if (index < 0) {
            m_box->addItem(code, code);
            index = m_box->count() - 1;
        }
        m_box->setCurrentIndex(index);
    }

private:
    QComboBox *m_box;
};

} // namespace

namespace TmsrlLinkServices {

void setPagesTreeFactory(TreeFactory factory)
{
    linkServices().pagesTree = std::move(factory);
}

void setFilesTreeFactory(TreeFactory factory)
{
    linkServices().filesTree = std::move(factory);
}

void setLanguageBoxFactory(LanguageBoxFactory factory)
{
    linkServices().languageBox = std::move(factory);
}

void setFileChooser(FileChooser chooser)
{
    linkServices().fileChooser = std::move(chooser);
}

void setPageSavedQuery(PageSavedQuery query)
{
    linkServices().pageSaved = std::move(query);
}

void setFrameNamer(FrameNamer namer)
{
    linkServices().frameNamer = std::move(namer);
}

// The page-saved query and the frame namer are not part of this test; isPageSaved() and
// frameName() have their own fallback.
bool installed()
{
    const auto &services = linkServices();
    return services.pagesTree && services.filesTree && services.languageBox && services.fileChooser;
}

TmsrlLinkTree *createPagesTree(QWidget *parent)
{
    if (linkServices().pagesTree) {
        if (TmsrlLinkTree *tree = linkServices().pagesTree(parent))
            return tree;
    }
    return new StandInLinkTree(new QTreeWidget(parent));
}

TmsrlLinkTree *createFilesTree(QWidget *parent)
{
    if (linkServices().filesTree) {
        if (TmsrlLinkTree *tree = linkServices().filesTree(parent))
            return tree;
    }
    return new StandInLinkTree(new QTreeWidget(parent));
}

TmsrlLinkLanguageBox *createLanguageBox(QWidget *parent)
{
    if (linkServices().languageBox) {
        if (TmsrlLinkLanguageBox *box = linkServices().languageBox(parent))
            return box;
    }
    return new StandInLinkLanguageBox(new QComboBox(parent));
}

QString chooseFile(QWidget *parent, const QString &title, const QString &key, const QStringList &filters)
{
    // Without a chooser the result is the same empty key as a cancelled choice, so callers need
    // one test for both.
    if (!linkServices().fileChooser) {
        qDebug() << "Link editor: no resource file chooser is installed";
        return QString();
    }
    return linkServices().fileChooser(parent, title, key, filters);
}

bool isPageSaved()
{
    return linkServices().pageSaved ? linkServices().pageSaved() : false;
}

QString frameName(const TmsrlDataGeneric *data)
{
    return linkServices().frameNamer ? linkServices().frameNamer(data) : QString();
}

} // namespace TmsrlLinkServices

#include "moc_TmsrlLinkServices.cpp"
