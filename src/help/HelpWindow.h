#pragma once

#include "help/HelpWindowForm.h"

#include <QDialog>
#include <QHelpLink>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

class QHelpEngine;
class QModelIndex;


// The help dialog over Qt's help engine: contents ("Summary"), keyword index
// and full-text search on the left, the page on the right, a tool bar (history,
// home, copy, print, find, zoom, compile, view), a find bar and buttons for the
// previous and next topic. The minimal view hides the tabs and most tools to
// show a page alone.
//
// One shared, non-modal window per process is reached through instance(); the
// help entry points also build short-lived modal windows on one topic. The
// compile action rebuilds the manual from its sources and reloads the window.
class HelpWindow : public QDialog
{
    Q_OBJECT

public:
    HelpWindow(const QString &collectionFile, QWidget *parent = nullptr);
    ~HelpWindow() override;

    static HelpWindow *instance(const QString &collectionFile, QWidget *parent);
    static bool hasInstance();
    static bool showMinimalTopic(const QString &topic);

    void setDocumentationSourceFolder(const QString &folder);
    QString documentationSourceFolder() const { return m_documentationSourceFolder; }
    void setInstallationFolder(const QString &folder);
    QString installationFolder() const { return m_installationFolder; }

    bool isFullView() const { return m_fullView; }
    QUrl pendingUrl() const { return m_pendingUrl; }
    QHelpEngine *helpEngine() const { return m_engine; }

    // The collection's help filters (declared by its help projects).
    QString currentFilter() const;
    void setCurrentFilter(const QString &name);
    QStringList customFilters() const;

    // The full-text query with "*" after every word that has none, so that a
    // word also finds the longer words it begins.
    static QString prefixQuery(const QString &input);

public slots:
    void setCollectionFile(const QString &file);
    void showMinimalHelp(const QUrl &url);
    void showHelp(const QUrl &url);
    void setSource(const QUrl &url);
    void showHome();
    void setFullView(bool full);

protected slots:
    void findNext();
    void findPrevious();
    void findCurrentText(const QString &text);
    void internal_contentsCreated();
    void internal_search();
    void internal_indexingFinished();
    void internal_indexingStarted();
    void internal_searchingFinished(int hits);
    void internal_searchingStarted();
    void internal_contentWidget_pressed(const QModelIndex &index);
    void internal_indexWidget_linksActivated(const QList<QHelpLink> &links, const QString &keyword);
    void on_aPrint_triggered();
    void on_aFind_triggered();
    void on_aCompile_triggered();
    void on_hvHelp_sourceChanged(const QUrl &url);
    void on_pbPreviousTopic_clicked();
    void on_pbNextTopic_clicked();

protected:
    void showEvent(QShowEvent *event) override;
    // A switch of the interface language while the window is open reaches
    // its own texts; Qt's parts of it follow by themselves.
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    QWidget *createContentsTab();
    QWidget *createIndexTab();
    QWidget *createSearchTab();
    QUrl homeUrl() const;
    void find(const QString &text, bool forward, bool backward);
    void updateTopicButtons();
    void goToSibling(int offset);
    void showPendingNowIfReady();
    void adjustWindowSize();
    // Deletes the engine and its copy of the collection.
    void dropEngine();

    Ui_HelpWindow ui;
    QHelpEngine *m_engine = nullptr;
    // The folder of the engine's own copy of the collection, removed with it.
    std::unique_ptr<QTemporaryDir> m_workingCopy;
    QWidget *m_contentsTab = nullptr;
    QWidget *m_indexTab = nullptr;
    QLabel *m_lookForLabel = nullptr;
    QWidget *m_searchTab = nullptr;
    bool m_fullView = true;
    bool m_firstShow = true;
    QUrl m_pendingUrl;
    QString m_documentationSourceFolder;
    QString m_installationFolder;
};
