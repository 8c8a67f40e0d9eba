#pragma once

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QGroupBox;
class WebProject;

// The site's choices about what goes into its search index, opened from the
// search box's settings button. Accepting stores the choices in the open
// site's general settings, renews the index file's stamp so the next
// publication rebuilds the index, and saves the site. The site is the one the
// search box's sheet shows; without it the dialog shows its initial states
// and OK only closes it.
class UISearchSettings : public QDialog
{
    Q_OBJECT
public:
    explicit UISearchSettings(WebProject *site, QWidget *parent = nullptr);

public slots:
    void accept() override;

private:
    QGroupBox *m_gbImagesIndexation = nullptr;
    QCheckBox *m_cbImagesFileNameIndexation = nullptr;
    QCheckBox *m_cbOnlyFromHomePage = nullptr;
    QCheckBox *m_cbMetaTitles = nullptr;
    QCheckBox *m_cbMetaKeywords = nullptr;
    QCheckBox *m_cbMetaDescription = nullptr;
    QPointer<WebProject> m_site;
};
