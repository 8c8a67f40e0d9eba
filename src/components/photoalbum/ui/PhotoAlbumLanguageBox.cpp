/*
 * Lists a site's languages in a combo box and reports the user's choice, while m_current keeps the
 * wanted code across reloads, even when the list lacks it.
 */
#include "components/photoalbum/ui/PhotoAlbumLanguageBox.h"

#include "core/locale/LanguageNames.h"
#include "project/core/WebProject.h"
#include "wysiwyg/pageview/WidgetSite.h"

PhotoAlbumLanguageBox::PhotoAlbumLanguageBox(QWidget *parent)
    : QComboBox(parent)
{
    // Qt sends activated only for a choice by the user, so setCurrentIndex() calls made in code do
    // not emit langChanged.
    connect(this, &QComboBox::activated, this, &PhotoAlbumLanguageBox::onActivated);
    reload();
}

void PhotoAlbumLanguageBox::reload()
{
    clear();
    WebProject *project = WidgetSite::of(this);
    const QStringList codes = project ? project->languages().languageCodes() : QStringList();
    for (const QString &code : codes)
        addItem(languageDisplayName(code), code);
    setVisible(codes.size() > 1);
    setCurrentLanguage(m_current);
}

void PhotoAlbumLanguageBox::setCurrentLanguage(const QString &code)
{
    m_current = code;
    const int index = findData(code);
    if (index >= 0)
        setCurrentIndex(index);
}

void PhotoAlbumLanguageBox::onActivated(int index)
{
    const QString code = itemData(index).toString();
    // Picking the language already in force reports nothing.
    if (code == m_current)
        return;
    m_current = code;
    emit langChanged(code);
}

#include "moc_PhotoAlbumLanguageBox.cpp"
