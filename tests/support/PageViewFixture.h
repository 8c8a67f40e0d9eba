#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

class WebProject;
class WysiwygComponent;
class WysiwygTamsorelView;
class WysiwygTmsrlScene;

// One test box of a page: place, size, stacking value and caption (of the
// empty language code).
struct PageBox
{
    int x, y, w, h, z;
    QString caption;
};

// A site in a temporary folder, open, shown in a page view
// wired to it as the main window wires them (inside a shown 1000 x 700
// window). Pages are written with test boxes.
class PageViewFixture
{
public:
    PageViewFixture();
    ~PageViewFixture();

    PageViewFixture(const PageViewFixture &) = delete;
    PageViewFixture &operator=(const PageViewFixture &) = delete;

    WebProject &project() { return *m_project; }
    WysiwygTamsorelView *view() const { return m_view; }
    WysiwygTmsrlScene *scene() const;
    QWidget *window() const { return m_window.get(); }
    // The main window's edited language, which the view reads.
    QString language;

    bool writePage(const QString &id, const QList<PageBox> &boxes, const QString &templateName = QString(),
                   bool multilanguage = false);
    // The editable (or template) component items in rising stacking order.
    QList<WysiwygComponent *> items(bool editable) const;
    // A multilingual site with these codes.
    void setLanguages(const QStringList &codes);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QObject> m_mainWindow;
    std::unique_ptr<WebProject> m_project;
    std::unique_ptr<QWidget> m_window;
    WysiwygTamsorelView *m_view = nullptr;
};

// The caption of a test box item in a language.
QString testBoxCaption(const WysiwygComponent *item, const QString &code = QString());
