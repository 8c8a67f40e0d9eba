#pragma once

#include <QAbstractItemView>
#include <QDialog>
#include <QStringList>

class PreviewImagesWidget;
class QDialogButtonBox;
class QPushButton;
class QTabWidget;
class ResourcesFilesTreeView;
class ResourcesImagesTreeView;
class StylizedButton;
class StylizedGroupButton;

// The one dialog in which the user manages the project's images (a tree
// beside its thumbnails) and files, and through which the rest of the
// application lets the user pick them. Four entry points run it modally.
class ResourcesManagerDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ResourcesManagerDialog(QWidget *parent = nullptr);
    ~ResourcesManagerDialog() override;

    // Both tabs, no OK button; tab "files" opens on the files.
    static void showManager(QWidget *parent, const QString &tab);
    static QStringList selectImages(QWidget *parent, const QString &title, const QString &key);
    static QString selectImage(QWidget *parent, const QString &title, const QString &key,
                               const QString &importFolder);
    static QString selectFile(QWidget *parent, const QString &title, const QString &key,
                              const QStringList &nameFilters);
    // Offers selectImage to the image pickers.
    static void registerServices();

    enum Mode { ManagerMode = 0, ImagesMode = 1, FilesMode = 2 };
    void setMode(int mode);
    int mode() const { return m_mode; }
    void setSelectionMode(QAbstractItemView::SelectionMode mode);
    void setPageSaved(bool saved);
    void ensureTitle();
    void selectTab(const QString &name);
    void setFileFilters(const QStringList &filters);
    void setImportFolder(const QString &folder);
    void preselectKey(const QString &key);
    QStringList selectedKeys() const { return m_selectedKeys; }
    static bool isMainWindowPageSaved();

    QTabWidget *tabWidget = nullptr;
    QWidget *tab_images = nullptr;
    QWidget *tab_files = nullptr;
    QPushButton *bt_add_images = nullptr;
    QPushButton *bt_clean_images = nullptr;
    StylizedGroupButton *sgbPictures = nullptr;
    ResourcesImagesTreeView *treeWidget_images = nullptr;
    PreviewImagesWidget *preview_images = nullptr;
    QPushButton *bt_add_files = nullptr;
    QPushButton *bt_clean_files = nullptr;
    StylizedGroupButton *sgbFiles = nullptr;
    ResourcesFilesTreeView *treeWidget_files = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
    StylizedButton *imagesDeleteButton = nullptr;
    StylizedButton *imagesNewFolderButton = nullptr;
    StylizedButton *filesDeleteButton = nullptr;
    StylizedButton *filesNewFolderButton = nullptr;
    StylizedButton *filesReloadButton = nullptr;

public slots:
    void onCurrentSeletedKey();
    void acceptDoubleClic();
    void doAccept();

private:
    void setupForm();

    QStringList m_selectedKeys;
    int m_mode = ManagerMode;
    bool m_pageSaved = false;
};
