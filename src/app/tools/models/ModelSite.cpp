/*
 * Builds a complete model site in a folder through the project's own classes and then draws its
 * page pictures. The constructor opens the project and sets its languages; the page and component
 * makers fill it, and addPage records each page for finish. Per-language lists are matched by
 * index to m_languages throughout. Finish goes last and in a fixed order: pages, tree names,
 * project file, model texts, snapshots, closing. The snapshots need a running QApplication, since
 * they are drawn on a real widget.
 */
#include "ModelSite.h"
#include "components/button/TmsrlDataButton.h"
#include "components/button/TmsrlLanguageDataButton.h"

#include "components/colorzone/TmsrlDataColorZone.h"
#include "components/dynmenu/TmsrlDataDynMenu.h"
#include "components/dynmenu/TmsrlLanguageDataDynMenu.h"
#include "components/form/TmsrlDataForm.h"
#include "components/form/TmsrlLanguageDataForm.h"
#include "components/text/TmsrlDataText.h"
#include "components/text/TmsrlLanguageDataText.h"
#include "core/locale/LanguageNames.h"
#include "core/web/HtmlText.h"
#include "model/language/LanguageDependantDataPage.h"
#include "model/language/LanguageDependantDataProject.h"
#include "model/component/TmsrlDataGeneric.h"
#include "model/language/ModelTexts.h"
#include "model/language/ProjectLanguages.h"
#include "model/link/HyperLink.h"
#include "core/general/LongWorkPool.h"
#include "core/painting/LargeImageWork.h"
#include "project/core/ProjectPageView.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProjectSignals.h"
#include "project/libraries/WebLibraries.h"
#include "project/virtualdir/VirtualDir.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <QTimer>

namespace {

// What the page view tells the main window; nobody listens here.
class SilentMainWindow : public QObject, public ProjectMainWindow
{
public:
    // Nothing has to follow a save here, while warnings go to the log because there is no window
    // to show them.
    void onPageSaved(const QString &) override {}
    void displayWarning(const QString &title, const QString &text) override
    {
        qWarning("%s: %s", qPrintable(title), qPrintable(text));
    }
};

// Lets the canvas finish what it makes in the background (pictures read and
// large images made by the site's workers, texts laid out again).
void settle(WebProject &project)
{
    // Several rounds are needed because handling events can start new background work, and
    // finished work can post new events. With all three pools busy the rounds wait at most about 3
    // seconds; idle pools return at once.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        QThreadPool::globalInstance()->waitForDone(50);
        longWorkPool()->waitForDone(50);
        imageWorkers(&project)->waitForDone(50);
    }
    // Delivers what the last round's workers posted.
    QCoreApplication::processEvents();
}

} // namespace

bool drawPageSnapshots(WebProject &project, const QStringList &pageIds, const QString &language, QString *error)
{
    // Drawn by the canvas the user edits the pages on: master pages first,
    // since a page's picture is laid over its master page's.
    SilentMainWindow mainWindow;
    QWidget window;
    window.resize(1000, 700);
    // The window is the parent and deletes the view, so the early returns below need no clean-up.
    auto *view = new WysiwygTamsorelView(&window);
    view->resize(1000, 700);
    view->init(&window);
    QString shownLanguage = language;
    view->setCurrentLanguageSource(&shownLanguage);
    connectWebProjectSignals(&project, &mainWindow, view);
    QStringList ordered;
    // Master pages are put in front and the others behind: home, club.wtml, news becomes
    // club.wtml, home, news. Several master pages end up in reverse order.
    for (const QString &id : pageIds)
        (id.endsWith(QStringLiteral(".wtml")) ? ordered.prepend(id) : ordered.append(id));
    for (const QString &id : std::as_const(ordered)) {
        if (!project.openPage(id, false)) {
            *error = QStringLiteral("the page could not be shown: ") + id;
            return false;
        }
        settle(project);
        // The picture is written by the site's writer: the view tells when
        // it is there (or could not be written).
        QEventLoop written;
        // The signal may arrive while createSnapShot is still running. A quit before exec has no
        // effect on the loop, so without this flag the wait would last the full minute.
        bool told = false;
        const QMetaObject::Connection telling =
            QObject::connect(view, &WysiwygTamsorelView::sig_snapShotWebPageChanged, &written,
                             [&written, &told, &id](const QString &shown) {
                                 // The view may report another page's picture; only the one asked
                                 // for ends the wait.
                                 if (shown != id)
                                     return;
                                 told = true;
                                 written.quit();
                             });
        // Ends the wait after 60 seconds if no signal comes. The loop is the timer's context
        // object, so a timer still pending is dropped when this round's loop is destroyed.
        QTimer::singleShot(60000, &written, &QEventLoop::quit);
        view->createSnapShot(project.page(id, true), true);
        if (!told)
            written.exec();
        QObject::disconnect(telling);
        // The file decides, not the signal: a failed write and a time-out both end here when there
        // is no picture.
        if (!QFileInfo::exists(view->snapshotPath(id))) {
            *error = QStringLiteral("no snapshot of ") + id;
            return false;
        }
    }
    // A page's picture laid over its master page's, as the chooser and the
    // page pickers show it: made now, so the installation holds it.
    for (const QString &id : std::as_const(ordered)) {
        // This is a second pass because a page's combined picture needs its master page's
        // snapshot, which the first pass has made by now.
        const WebPageData *page = project.page(id, true);
        if (!page || !QFileInfo::exists(page->snapshotFilePath())) {
            *error = QStringLiteral("no picture of ") + id;
            return false;
        }
    }
    return true;
}

QString modelText(const QString &title, const QStringList &lines, int titleSize, int bodySize, const QColor &colour)
{
    QString markup = QStringLiteral("<tmsrl_text_02>");
    // QColor::name() gives the form #rrggbb, so any transparency of the colour is lost.
    const QString colourTag = QStringLiteral(" c=") + colour.name();
    if (!title.isEmpty()) {
        markup += QStringLiteral("<s=%1 b=1%2>").arg(titleSize).arg(colourTag) + htmlEntities(title);
        // Breaks go only between parts: a title with two lines gets two breaks, a title alone gets
        // none. They are added after htmlEntities has run on the words, so that the break code
        // itself is not escaped.
        if (!lines.isEmpty())
            markup += QStringLiteral("&#10;");
    }
    for (int i = 0; i < lines.size(); ++i) {
        markup += QStringLiteral("<s=%1 b=0%2>").arg(bodySize).arg(colourTag) + htmlEntities(lines.at(i));
        if (i + 1 < lines.size())
            markup += QStringLiteral("&#10;");
    }
    return markup;
}

ModelSite::ModelSite(const QString &folder, const QStringList &languages)
    : m_project(std::make_unique<WebProject>())
    , m_languages(languages)
{
    // The folder must exist before the project is opened in it. The pages and images folders can
    // only be made after that, since their paths come from the opened project's context.
    QDir().mkpath(folder);
    m_project->open(folder, true);
    // Every site made from the model makes its own secret: the installation
    // carries none anyone could read.
    m_project->webLibraries()->storeWithoutIdentifier();
    m_project->generalSettings().hasWebRenderingFlash = false;
    m_project->languages().setLanguages(languages);
    // A site with a single language is not marked as multilingual; addPage applies the same test
    // to each page.
    m_project->languages().setMultilanguage(languages.size() > 1);
    QDir().mkpath(m_project->context().pagesFolder());
    QDir().mkpath(m_project->context().imagesFolder());
    m_project->updateReferences(false);
}

ModelSite::~ModelSite() = default;

QString ModelSite::picture(const QString &name, const QSize &size,
                           const std::function<void(QPainter &, const QRect &)> &draw)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so what the draw function leaves out would otherwise
    // show as noise.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, image.rect());
    // The painter has to let go of the image before it is saved.
    painter.end();
    // A failed write is only logged and the name is returned all the same, so the page then refers
    // to a picture that is not there. The folder and the name are joined without a separator being
    // added.
    if (!image.save(m_project->context().imagesFolder() + name, "JPG", 88))
        qWarning("model site: picture not written: %s", qPrintable(name));
    return name;
}

void ModelSite::setSiteTitles(const QStringList &titles, const QStringList &descriptions)
{
    // A language without an entry gets an empty title and description here, unlike in addPage,
    // which falls back to the first title.
    for (int i = 0; i < m_languages.size(); ++i) {
        if (auto *texts = dynamic_cast<LanguageDependantDataProject *>(
                m_project->generalSettings().languageData(m_languages.at(i), true))) {
            texts->setTitle(titles.value(i));
            texts->setDescription(descriptions.value(i));
        }
    }
}

std::unique_ptr<TmsrlDataButton> ModelSite::button(const QRect &box, const QStringList &labels, const HyperLink &link) const
{
    static const QColor over(0xb3, 0x59, 0x00);
    auto button = std::make_unique<TmsrlDataButton>();
    button->geometry().pos = box.topLeft();
    button->geometry().size = box.size();
    button->style().setShape(ButtonProperties::Rounded);
    button->style().setEnabledOver(true);
    ButtonStateStyle &overState = button->style().state(ButtonProperties::OverState);
    overState.background().color().setColor(over);
    overState.glowColor().setColor(over);
    button->style().link() = link;
    // The shorter list ends the loop: surplus labels are ignored, and languages without a label
    // keep what the button starts with.
    for (int i = 0; i < labels.size() && i < m_languages.size(); ++i)
        button->languageData(m_languages.at(i), true)->setLabel(labels.at(i));
    return button;
}

WebPageData *ModelSite::addPage(const QString &id, const QStringList &titles, const QString &masterPage)
{
    // The project takes ownership of the page. The pointer kept in m_pages and returned to the
    // caller is only borrowed and must not be deleted.
    WebPageData *page = m_project->addPage(std::make_unique<WebPageData>(m_project.get(), id));
    page->multilanguageSupport().setEnabled(m_languages.size() > 1);
    if (!masterPage.isEmpty())
        page->pageProperties().setTemplateName(masterPage);
    for (int i = 0; i < m_languages.size(); ++i) {
        // With the titles {"Club"} and the languages en and fr, both languages get "Club".
        if (auto *texts = dynamic_cast<LanguageDependantDataPage *>(page->languageData(m_languages.at(i), true)))
            texts->setWebTitle(titles.value(i, titles.value(0)));
    }
    m_pages.append(page);
    // m_pages and m_titles grow together, because finish pairs them by index. Only the first
    // language's title is kept for the pages tree.
    m_titles.append(titles.value(0));
    return page;
}

std::unique_ptr<TmsrlDataText> ModelSite::text(const QRect &box, const QStringList &perLanguage) const
{
    auto text = std::make_unique<TmsrlDataText>();
    text->geometry().pos = box.topLeft();
    text->setSize(box.size());
    // Languages beyond the given texts are left untouched; there is no fallback to the first text
    // as in addPage.
    for (int i = 0; i < m_languages.size() && i < perLanguage.size(); ++i)
        text->languageData(m_languages.at(i), true)->setText(perLanguage.at(i));
    return text;
}

std::unique_ptr<TmsrlDataColorZone> ModelSite::band(const QRect &box, const QColor &from, const QColor &to, int corner)
{
    auto zone = std::make_unique<TmsrlDataColorZone>();
    zone->geometry().pos = box.topLeft();
    zone->geometry().size = box.size();
    zone->background().gradient().col1.setColor(from);
    zone->background().gradient().col2.setColor(to);
    // The plain colour is set below in either case, so a band with equal colours is simply filled
    // with the first one.
    zone->background().gradient().has_gradient = from != to;
    zone->background().setColor(from);
    zone->background().setCornerSize(corner);
    return zone;
}

std::unique_ptr<TmsrlDataForm> ModelSite::contactForm(const QRect &box, const QList<QStringList> &labels,
                                                      const QString &email) const
{
    auto form = std::make_unique<TmsrlDataForm>();
    form->geometry().pos = box.topLeft();
    form->setSize(box.size());
    // Each pair is a field's type and its height. The order is what callers' labels rely on: the
    // first two labels name single-line fields, the third the text area.
    const QList<std::pair<int, int>> fields{{FormFieldProperties::EditText, 25},
                                            {FormFieldProperties::EditText, 25},
                                            {FormFieldProperties::TextArea, 90}};
    for (const auto &[type, height] : fields) {
        FormFieldProperties record;
        record.type = type;
        record.isMandatory = true;
        record.height = height;
        form->formItems.append(record);
    }
    form->nbFormFields = int(fields.size());
    // One empty string per field, so that the default values and the values have as many entries
    // as there are fields.
    const QStringList empty(int(fields.size()), QString());
    for (int l = 0; l < m_languages.size(); ++l) {
        TmsrlLanguageDataForm *texts = form->languageData(m_languages.at(l));
        // A language without its own list of labels gets the first language's whole list.
        texts->setLabels(labels.value(l, labels.value(0)));
        texts->setDefaultValues(empty);
        texts->setValues(empty);
    }
    // The field colours a form gets when the editor creates it.
    form->fieldBgColor = TmsrlColor(QColor(255, 255, 255, 125));
    form->fieldBorderColor = TmsrlColor(QColor(0, 0, 0, 125));
    form->formEmail = email;
    // Called after the fields, their texts, the colours and the address are set; a later change to
    // them would need another call.
    form->refreshPostScript();
    return form;
}

HyperLink ModelSite::pageLink(const QString &pageId)
{
    HyperLink link;
    link.setType(HyperLink::PageLink);
    link.setUrl(pageId);
    return link;
}

std::unique_ptr<TmsrlDataDynMenu> ModelSite::languageSwitch(const QRect &box) const
{
    auto menu = std::make_unique<TmsrlDataDynMenu>();
    menu->geometry().pos = box.topLeft();
    menu->geometry().size = box.size();
    DynMenuTree &tree = menu->menuData();
    QStringList names;
    for (const QString &code : m_languages) {
        // Each language is listed under its own name, so the labels are the same whichever
        // language the page is shown in.
        names << languageOwnName(code);
        tree.addNode(TmsrlDataDynMenu::languageSwitchEntry(code));
    }
    DynMenuGraphics &graphics = menu->menuGraphics();
    graphics.measureRowHeights();
    for (const QString &code : m_languages) {
        TmsrlLanguageDataDynMenu *items = menu->languageData(code);
        // One tree serves all languages in turn. Storing first gives this language's items the
        // tree's entries to label; the labelled items are then loaded back, so that the layout is
        // computed with this language's words, and stored again with the result. Computing before
        // loading would measure the wrong labels.
        tree.storeItems(items);
        for (int i = 0; i < items->items().size() && i < names.size(); ++i)
            items->items()[i].setLabel(names.at(i));
        tree.loadItems(items);
        tree.computeLayout(graphics, box.width(), box.height(), items);
        tree.storeItems(items);
    }
    return menu;
}

std::unique_ptr<TmsrlDataDynMenu> ModelSite::menu(const QRect &box, const QList<ModelMenuEntry> &entries) const
{
    auto menu = std::make_unique<TmsrlDataDynMenu>();
    menu->geometry().pos = box.topLeft();
    menu->geometry().size = box.size();
    DynMenuTree &tree = menu->menuData();
    for (const ModelMenuEntry &entry : entries) {
        DynMenuNode node;
        // The first language's label is only a start; the loop over the languages below sets the
        // label for each of them.
        node.setItem(DynMenuItem(entry.labels.value(0)));
        node.linkData().setLink(pageLink(entry.page));
        tree.addNode(node);
    }
    DynMenuGraphics &graphics = menu->menuGraphics();
    graphics.measureRowHeights();
    for (int l = 0; l < m_languages.size(); ++l) {
        TmsrlLanguageDataDynMenu *items = menu->languageData(m_languages.at(l));
        tree.storeItems(items);
        for (int i = 0; i < items->items().size() && i < entries.size(); ++i)
            items->items()[i].setLabel(entries.at(i).labels.value(l, entries.at(i).labels.value(0)));
        tree.loadItems(items);
        tree.computeLayout(graphics, box.width(), box.height(), items);
        tree.storeItems(items);
    }
    return menu;
}

bool ModelSite::finish(const QString &homePage, QString *error)
{
    // The first page that fails ends the work, and pages saved before it stay on disk. The project
    // is closed only at the very end, so after any failure it stays open until this object goes.
    for (WebPageData *page : std::as_const(m_pages)) {
        page->setModified();
        if (!page->save(error))
            return false;
    }
    m_project->context().setHomePage(homePage);
    m_project->updateReferences(false);
    // The names the pages tree shows.
    for (int i = 0; i < m_pages.size(); ++i) {
        const QString id = m_pages.at(i)->id();
        VirtualDir *tree = id.endsWith(QStringLiteral(".wtml")) ? m_project->templatesVirtualDir()
                                                                : m_project->pagesVirtualDir();
        // A page that is not found in its tree just keeps the name it has there. The names are set
        // before the project is saved, so that they are part of what is saved.
        if (VirtualDir *node = tree ? tree->findFile(id) : nullptr)
            node->setName(m_titles.at(i));
    }
    if (!m_project->save()) {
        *error = QStringLiteral("the project file could not be written in ") + m_project->context().folder();
        return false;
    }
    // The model's words, so that a site made from it tells which of them the
    // user has not replaced yet.
    ModelTexts texts;
    // Gathers the words of the pages, of their components and of the site's general settings, in
    // the languages they hold.
    for (const WebPageData *page : std::as_const(m_pages)) {
        texts.addTexts(page->languageDataList());
        for (const TmsrlDataGeneric *component : page->components())
            texts.addComponent(*component);
    }
    texts.addTexts(m_project->generalSettings().languageDataList());
    if (!texts.write(m_project->context().folder())) {
        *error = QStringLiteral("the model's texts could not be written in ") + m_project->context().folder();
        return false;
    }

    QStringList ids;
    for (WebPageData *page : std::as_const(m_pages))
        ids.append(page->id());
    // Pictures are drawn in the first language only. This needs the project still open, so closing
    // it comes after.
    if (!drawPageSnapshots(*m_project, ids, m_languages.value(0), error))
        return false;
    m_project->closeProject(0);
    return true;
}
