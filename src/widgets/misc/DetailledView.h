#pragma once

#include <QFrame>
#include <QIcon>
#include <QPointer>
#include <QTimeLine>

class QLabel;
class QToolButton;
class QVBoxLayout;

// A header line (arrow button and caption) over one detail widget shown or
// hidden by a click on either; the window then fits itself to the change, or
// its owner does it on updateGeometryRequested().
class DetailledView : public QFrame
{
    Q_OBJECT

public:
    explicit DetailledView(QWidget *parent = nullptr);
    ~DetailledView() override;

    void setDetailWidget(QWidget *widget);
    QWidget *detailWidget() const { return m_detail; }
    void setText(const QString &text);
    QString text() const;
    bool isDetailled() const;
    void setResizeWindow(bool resize) { m_resizeWindow = resize; }
    QToolButton *button() const { return m_button; }
    QLabel *label() const { return m_label; }

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void detailledChanged(bool collapsed);
    void updateGeometryRequested();

public slots:
    void setDetailled(bool expanded);
    void setTimeLineValue(int value);
    void internalUpdateGeometry();
    void updateView(bool expanded);
    void manualUpdateView(bool expanded);
    void updateGeometry();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *m_button = nullptr;
    QLabel *m_label = nullptr;
    QIcon m_collapsedIcon;
    QIcon m_expandedIcon;
    bool m_geometryPending = false;
    bool m_resizeWindow = true;
    QPointer<QWidget> m_detail;
    QTimeLine m_timeLine;
    QVBoxLayout *m_layout = nullptr;
};
