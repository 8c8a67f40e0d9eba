#pragma once

#include <QDialog>
#include <QPointer>

class PreviewPagesWidget;
class ResourcesPagesTreeView;
class QDialogButtonBox;

// The modal chooser of one page (or, in mode 2, one template) of the open
// site: a tree and the snapshots of its current folder. It cannot be
// accepted without a choice; a double click chooses.
class GenericWebPagePickerControl : public QDialog
{
    Q_OBJECT
public:
    GenericWebPagePickerControl(QWidget *parent, int mode, const QString &selectedId);

    QString selectedId() const { return m_selectedId; }
    ResourcesPagesTreeView *tree() const;
    PreviewPagesWidget *preview() const;

public slots:
    void accept() override;
    void onTreeViewDoubleClicked();

private:
    QPointer<ResourcesPagesTreeView> m_tree;
    QPointer<PreviewPagesWidget> m_preview;
    QString m_selectedId;
};
