#pragma once

#include <QHash>
#include <QSet>
#include <QListWidget>
#include <QListWidgetItem>
#include <QTimer>
#include <QVector>

#include <functional>
#include <optional>

class AsyncImageLoader;
struct AsyncImageLoadJob;
class VirtualTreeView;
class VirtualTreeViewItem;

// One entry of a preview list: the text shown, the key of the tree item,
// the image file, and what makes that file when it may be missing (run by
// the loader's thread before the file is read; it holds its values itself).
struct PreviewEntry
{
    QString text;
    QString key;
    QString path;
    std::function<void()> prepare = {};
};

class PreviewImageItem : public QListWidgetItem
{
public:
    PreviewImageItem();
    ~PreviewImageItem() override;
    QString key() const { return m_key; }
    void setKey(const QString &key) { m_key = key; }
    QString path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }

private:
    QString m_key;
    QString m_path;
};

// An icon view of the thumbnails of the images of a VirtualTreeView's
// current folder; selection and current item follow the tree's and the
// reverse. Thumbnails are decoded off the interface thread by an
// AsyncImageLoader and drawn centred in a transparent icon with a thin grey
// outline. Double-click, Delete and Return are reported as signals.
class PreviewImagesWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit PreviewImagesWidget(QWidget *parent = nullptr);
    ~PreviewImagesWidget() override;

    void setThumbnailSize(const QSize &size);
    QSize thumbnailSize() const { return m_thumbnailSize; }
    void synchronizeWith(VirtualTreeView *tree);
    void invalidate();
    // Shows nothing, as a closing site's list does: the entries, their items
    // and the index of items all go (the list's own clear() would leave the
    // index pointing at deleted items), and the next setEntries() fills the
    // list whatever its generation.
    void clearEntries();
    // Shows the entries unless this generation is already shown; true when
    // the list is rebuilt. The items are made a slice of a few milliseconds
    // at a time (the first slice at once, so a short list is complete on
    // return), and the thumbnails are loaded once all are made.
    bool setEntries(const QVector<PreviewEntry> &entries, quint64 generation);
    bool isFilling() const { return m_nextEntry < m_incoming.size(); }
    // The generation shown (entries set and not invalidated since).
    bool shows(quint64 generation) const { return m_generationValid && m_generation == generation; }
    // One entry put at a row, or taken away, in the generation shown (a
    // list still filling makes it, or leaves it out, in its turn): the
    // others stay as they are, and so does their thumbnail. False when the
    // key is shown already, or is not there to take away.
    bool insertEntry(int row, const PreviewEntry &entry);
    bool removeEntry(const QString &key);
    void selectKeys(const QStringList &keys);
    QStringList selectedKeys() const;
    PreviewImageItem *findItem(const QString &key) const;
    // The keys of the items made (in no particular order).
    QStringList shownKeys() const;
    // The thumbnail of key shows text as its name (after a rename).
    void renameItem(const QString &key, const QString &text);
    void setCustomItemPainting(bool on);
    AsyncImageLoader *loader() const { return m_loader; }

    // Completes an entry as its item is made (an image's path is known
    // already); false leaves the entry out.
    virtual bool completeEntry(PreviewEntry &entry);
    virtual void fillItem(const PreviewEntry &entry, PreviewImageItem *item);
    virtual void entryFromTreeItem(VirtualTreeViewItem *treeItem, PreviewEntry &entry);

    // The thumbnail of an image in an icon of iconSize: fitted, centred,
    // outlined.
    static QImage thumbnailCanvas(const QImage &image, const QSize &iconSize);

signals:
    void virtualItemSelectionChanged();
    void sig_keyDoubleClic();
    void sig_keyDelete();
    void sig_keyReturn();

public slots:
    virtual void refreshImageItem(const QString &key);
    void onSynchronizedTreeViewSelectionChanged(bool force);
    void onSynchronizedTreeViewSelectionChanged();

protected slots:
    void onTemporizedItemDoubleClicked();
    void onItemDoubleClicked(QListWidgetItem *it);
    void currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void startLoading();
    void finishLoading();
    void loaded(const QString &key, const QImage &image);
    void onPreviewImagesSelectionChanged();

protected:
    // The thumbnail of an entry shown made again from its file, off the
    // interface thread, beside the list's own load (which goes on): what is
    // asked while a batch loads follows in the next batch, so a template's
    // save that changes every page's thumbnail costs the window one entry
    // each, not a drawing each.
    void reloadThumbnail(const PreviewEntry &entry);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setMousePressed(bool pressed);
    void startReloads();
    QVector<AsyncImageLoadJob> thumbnailJobs(const QVector<PreviewEntry> &entries) const;
    void internal_fillSlice(int atLeast);
    // Empties the entries and the index of items, destroyed by a worker.
    void releaseEntries();
    void applySelection(const QStringList &keys);

    QTimer m_loadingTimer;
    bool m_mousePressed = false;
    AsyncImageLoader *m_loader = nullptr;
    // The thumbnails made again, and those asked while it loads a batch.
    AsyncImageLoader *m_reloader = nullptr;
    QVector<PreviewEntry> m_reloads;
    // The row of each key in m_reloads.
    QHash<QString, qsizetype> m_reloadRows;
    bool m_reloading = false;
    // The entries shown (completed), and those set still to be made.
    QVector<PreviewEntry> m_entries;
    QVector<PreviewEntry> m_incoming;
    // Entries still to make that were taken away meanwhile.
    QSet<QString> m_dropped;
    qsizetype m_nextEntry = 0;
    QTimer m_fillTimer;
    // A selection asked while filling, made at its end.
    std::optional<QStringList> m_pendingSelection;
    // The item of each key: a thumbnail arriving finds its item without
    // walking the list.
    QHash<QString, PreviewImageItem *> m_items;
    quint64 m_generation = 0;
    bool m_generationValid = false;
    VirtualTreeView *m_synchronizedTree = nullptr;
    QSize m_iconSize{100, 80};
    QSize m_thumbnailSize{100, 100};
    bool m_customItemPainting = false;
};
