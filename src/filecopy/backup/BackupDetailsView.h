#pragma once

#include <QFrame>

class QToolButton;
class QVBoxLayout;

// A caption with a toggle that shows or hides one content widget (collapsed
// at first). Stands in for the widget toolkit's details frame in the backup
// dialogs.
class BackupDetailsView : public QFrame
{
    Q_OBJECT

public:
    explicit BackupDetailsView(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;
    void setDetailWidget(QWidget *widget);
    QWidget *detailWidget() const { return m_detail; }
    bool isExpanded() const;
    void setExpanded(bool expanded);

private:
    QToolButton *m_toggle;
    QVBoxLayout *m_layout;
    QWidget *m_detail = nullptr;
};
