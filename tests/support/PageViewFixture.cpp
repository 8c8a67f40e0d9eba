/*
 * Keeps a project in a temporary folder and a page view in a shown window, and ties the two
 * together with the project's signals. writePage saves pages through the project's data classes,
 * not through the view, while items and scene read what the view currently shows. The view is held
 * as a raw pointer and goes away with the window.
 */
#include "PageViewFixture.h"

#include "TestComponentKind.h"

#include "project/core/ProjectPageView.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/core/WebProjectSignals.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include <algorithm>

namespace {

// Takes the main window's place in the signal wiring: page-saved notices and warnings are dropped,
// so no message box can hold up a test.
class StubMainWindow : public QObject, public ProjectMainWindow
{
public:
    void onPageSaved(const QString &) override {}
    void displayWarning(const QString &, const QString &) override {}
};

} // namespace

PageViewFixture::PageViewFixture()
    : m_mainWindow(std::make_unique<StubMainWindow>())
    , m_project(std::make_unique<WebProject>())
    , m_window(std::make_unique<QWidget>())
{
    m_project->open(m_dir.path(), true);
    // The virtual folders, as opening a site through the loader makes them.
    m_project->updateReferences(false);
    m_window->resize(1000, 700);
    m_view = new WysiwygTamsorelView(m_window.get());
    m_view->resize(1000, 700);
    m_view->init(m_window.get());
    // The view gets the address of the public language member, so a test changes the edited
    // language by assigning to it.
    m_view->setCurrentLanguageSource(&language);
    connectWebProjectSignals(m_project.get(), m_mainWindow.get(), m_view);
    m_window->show();
}

PageViewFixture::~PageViewFixture()
{
    // The window goes first and takes the view with it, so the view is never left with a destroyed
    // project.
    m_window.reset();
    m_project.reset();
}

WysiwygTmsrlScene *PageViewFixture::scene() const
{
    return m_view->pageScene();
}

bool PageViewFixture::writePage(const QString &id, const QList<PageBox> &boxes, const QString &templateName,
                                bool multilanguage)
{
    WebPageData page(m_project.get(), id);
    page.pageProperties().setTemplateName(templateName);
    page.multilanguageSupport().setEnabled(multilanguage);
    for (const PageBox &b : boxes) {
        auto data = std::make_unique<TmsrlDataTestBox>();
        data->geometry().pos = QPoint(b.x, b.y);
        data->geometry().size = QSize(b.w, b.h);
        data->geometry().z = b.z;
        // The caption entry is created on demand (true) under the empty language code, which is
        // where testBoxCaption looks by default.
        data->captionData(QString(), true)->caption = b.caption;
        page.addComponent(std::move(data));
    }
    return page.save();
}

QList<WysiwygComponent *> PageViewFixture::items(bool editable) const
{
    QList<WysiwygComponent *> found;
    const QList<WysiwygComponent *> all = scene()->componentItems();
    for (WysiwygComponent *item : all)
        if (item->isEditable() == editable)
            found.append(item);
    // A stable sort leaves boxes of equal z in the order the scene lists them, so results stay
    // repeatable.
    std::stable_sort(found.begin(), found.end(), WysiwygScene::componentZLess);
    return found;
}

void PageViewFixture::setLanguages(const QStringList &codes)
{
    ProjectLanguages languages;
    languages.setMultilanguage(true);
    languages.setLanguages(codes);
    m_project->setLanguages(languages);
}

QString testBoxCaption(const WysiwygComponent *item, const QString &code)
{
    // An item of another kind and a language without an entry both give an empty string; false
    // keeps the lookup from adding an entry.
    auto *data = dynamic_cast<TmsrlDataTestBox *>(item->componentData());
    TmsrlLanguageDataTestBox *entry = data ? data->captionData(code, false) : nullptr;
    return entry ? entry->caption : QString();
}
