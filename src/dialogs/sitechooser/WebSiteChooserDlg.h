#pragma once

#include <QDialog>

class PreviewSitesWidget;
class QDialogButtonBox;
class QItemSelection;
class QLabel;
class QPushButton;
class QSplitter;
class QTabWidget;
class ResourcesPagesTreeView;

// Lets the user pick the model site a new site starts from: the models of the
// installation in a tree, with a thumbnail of each model's home page. The
// "empty" model is preselected. Returns the chosen model's folder.
class WebSiteChooserDlg : public QDialog
{
    Q_OBJECT

public:
    WebSiteChooserDlg(QWidget *parent, const QString &title);

    // The model-sites folder followed by the chosen key, without final "/".
    QString selectedPath() const;
    QString selectedKey() const { return m_selectedKey; }
    QString sitesFolder() const { return m_sitesFolder; }
    // "projects_fr" for a French interface, else "projects_en".
    static QString virtualFolderKey(const QString &applicationLanguage);

    ResourcesPagesTreeView *treeView() const { return m_treeView; }
    PreviewSitesWidget *preview() const { return m_preview; }
    QPushButton *okButton() const;

public slots:
    void onProjectTreeViewDoubleClicked();
    void onPreviewSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void accept() override;

private:
    QString m_selectedKey;
    QString m_sitesFolder;
    QLabel *m_lLogo = nullptr;
    QLabel *m_lInformations = nullptr;
    QLabel *m_lSmallInformations = nullptr;
    QTabWidget *m_tabWidget = nullptr;
    QSplitter *m_splitter = nullptr;
    ResourcesPagesTreeView *m_treeView = nullptr;
    PreviewSitesWidget *m_preview = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};
