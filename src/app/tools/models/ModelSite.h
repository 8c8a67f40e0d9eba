#pragma once

// One model site of the installation, made the way the editor makes a site:
// a site folder opened by the project, pictures in its images folder, pages
// of real components saved by the page writer, the project file, virtual
// folders and page snapshots written by the program itself. A model maker
// fills the pages; finish() writes what the new-site chooser and a new site
// read (project file, page names, home page, the snapshot of every page).

#include "project/core/WebProject.h"

#include <QColor>
#include <QRect>
#include <QStringList>

#include <functional>
#include <memory>

class HyperLink;
class QPainter;
class TmsrlDataButton;
class TmsrlDataColorZone;
class TmsrlDataDynMenu;
class TmsrlDataForm;
class TmsrlDataText;
class WebPageData;

// An entry of a model's menu: its label in each of the site's languages and
// the page it opens.
struct ModelMenuEntry
{
    QStringList labels;
    QString page;
};

class ModelSite
{
public:
    // Opens (creating) the site folder, multilingual when more than one
    // language is given; the first language is the main one.
    ModelSite(const QString &folder, const QStringList &languages);
    ~ModelSite();
    ModelSite(const ModelSite &) = delete;
    ModelSite &operator=(const ModelSite &) = delete;

    WebProject &project() { return *m_project; }
    QStringList languages() const { return m_languages; }

    // A picture drawn into the site's images folder as a JPEG; its name.
    QString picture(const QString &name, const QSize &size, const std::function<void(QPainter &, const QRect &)> &draw);
    // The site's title and description in each of its languages.
    void setSiteTitles(const QStringList &titles, const QStringList &descriptions);
    // A new page (or master page, for an id ending in ".wtml"), multilingual
    // with the site: its title in each language, the first one also the name
    // the pages tree shows.
    WebPageData *addPage(const QString &id, const QStringList &titles, const QString &masterPage = QString());
    // A text box holding the program's text markup, one text per language in
    // the site's order.
    std::unique_ptr<TmsrlDataText> text(const QRect &box, const QStringList &perLanguage) const;
    // A band of colour fading from 'from' to 'to', with rounded corners.
    static std::unique_ptr<TmsrlDataColorZone> band(const QRect &box, const QColor &from, const QColor &to,
                                                    int corner = 0);
    // The site's menu, laid out in every language as the canvas lays it out.
    std::unique_ptr<TmsrlDataDynMenu> menu(const QRect &box, const QList<ModelMenuEntry> &entries) const;
    // The switch between the site's languages: a bar with an entry for each,
    // named in that language itself, that opens the page shown in it. On
    // the master page, it leads the visitor of the home page to every
    // language; a language added to the site joins it.
    std::unique_ptr<TmsrlDataDynMenu> languageSwitch(const QRect &box) const;
    // A contact form: a name, an address and a message, the labels given per
    // language (three each), mailed to 'email'.
    std::unique_ptr<TmsrlDataForm> contactForm(const QRect &box, const QList<QStringList> &labels,
                                               const QString &email) const;
    // A link to a page of the site.
    static HyperLink pageLink(const QString &pageId);
    // A button of the models' look: a rounded button whose label stays
    // readable under the mouse (white on a dark orange, 4.8:1, where the
    // button's own orange gives 2.75:1 and its glow 1.67:1); its label in
    // each of the site's languages.
    std::unique_ptr<TmsrlDataButton> button(const QRect &box, const QStringList &labels, const HyperLink &link) const;

    // Saves every page, the project and its virtual folders, then draws the
    // pages' snapshots through the page view. False with a message.
    bool finish(const QString &homePage, QString *error);

private:
    std::unique_ptr<WebProject> m_project;
    QStringList m_languages;
    QList<WebPageData *> m_pages;
    QStringList m_titles;
};

// The program's text markup: a title line in bold, then body lines.
QString modelText(const QString &title, const QStringList &lines, int titleSize = 18, int bodySize = 12,
                  const QColor &colour = QColor(40, 40, 40));

// Draws the snapshots of these pages of an open site (the pictures the page
// pickers and the new-site chooser show), each page shown in 'language'.
bool drawPageSnapshots(WebProject &project, const QStringList &pageIds, const QString &language, QString *error);
